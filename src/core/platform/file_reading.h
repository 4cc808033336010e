#pragma once
// Reading a whole file that the user names or that lies in a folder the user fills (a parts-list
// file, a customer data file). Only a file is read: a name that leads to a device, a pipe or a
// folder (also through a symbolic link) is refused at once instead of being read without end or
// waited on, and no more than a stated number of bytes is read, so that neither a huge file nor
// one that keeps growing can take the program's memory.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zembrix {

// The most a user's file (a parts list, a customer data file) may hold: far beyond any real one.
inline constexpr qint64 LargestUserFile = qint64(256) << 20;

// The bytes of the file at `path`, at most `limit` of them. Nothing, with `reason` saying why,
// when it cannot be opened or read (the system's reason: "No such file or directory"), is no
// regular file ("it is a pipe, not a file"), or holds more than `limit` bytes ("it is larger
// than 256 MB").
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 limit, QString* reason = nullptr);

} // namespace zembrix
