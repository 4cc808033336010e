#pragma once
// Reading a file the program has not written itself: one that the user names, that lies in a
// folder the user fills (a parts-list file, a customer data file) or that an installation places
// beside the program (its settings and tool files, pictures, archives). Only a file is read: a name that
// leads to a device, a pipe or a folder (also through a symbolic link) is refused at once instead of being
// read without end or waited on, and no more than a stated number of bytes is read, so that neither a huge
// file nor one that keeps growing can take the program's memory.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace zembrix {

// The most a user's or an installation's file (a parts list, a customer data file, a settings
// file, a picture) may hold: far beyond any real one.
inline constexpr qint64 LargestUserFile = qint64(256) << 20;

// The bytes of the file at `path`, at most `limit` of them. Nothing, with `reason` saying why,
// when it cannot be opened or read (the system's reason: "No such file or directory"), is no
// regular file ("it is a pipe, not a file"), or holds more than `limit` bytes ("it is larger
// than 256 MB").
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 limit, QString* reason = nullptr);

// Runs `hook` with the path before every file ReadWholeFile reads, on the reading thread; empty
// for none. Tests make a read as slow as a busy drive's with it. Set it only while no read runs.
void SetBeforeFileRead(std::function<void(const QString& path)> hook);

// The bytes of a file on disk, read as ReadWholeFile does up to LargestUserFile, or in the
// program's resources (a path beginning with ':'); nothing when there is no such file or it
// cannot be read. A compressed resource is uncompressed once, straight into the result; one
// stored uncompressed is handed out where it lies, without a copy (through QFile a resource
// would be copied into a second buffer).
std::optional<QByteArray> ReadFileBytes(const QString& path);

// Opens `file` for reading on the plain file at `path`, refusing as ReadWholeFile does (never
// waiting on a pipe). False, with `reason`, when it is no plain file or cannot be opened.
bool OpenPlainFile(const QString& path, QFile& file, QString* reason = nullptr);

// The name of the file in `folder` whose name is `name` without regard to case (of several, the
// first in name order), as Windows finds a file; `name` as it stands, not as a mask. Empty when
// there is none. Folders are left out.
QString FindFileNameIgnoringCase(const QString& folder, const QString& name);

// The first `bytes` bytes of the plain file at `path`; empty when it is none or cannot be read.
QByteArray ReadFileHead(const QString& path, qint64 bytes);

// The picture in the plain file at `path` (read as ReadWholeFile does, up to LargestUserFile);
// a null image, with `reason`, when it cannot be read or decoded.
QImage ReadImageFile(const QString& path, QString* reason = nullptr);

} // namespace zembrix
