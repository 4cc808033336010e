#pragma once
// Writing a whole file at once so that a reader never sees half of it and a failure loses nothing.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace zembrix {

// Writes `bytes` to `path` through a temporary file in the same folder and a rename over the
// target. A symbolic link at `path` is replaced, never followed. False (with `error`, naming the
// file) on any failure; an existing file then stays as it was and no temporary file is left.
// `vet`, when given, looks at the written temporary file before the rename and returns why it
// must not replace the target (empty: it may).
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error,
                        const std::function<QString(const QString& writtenPath)>& vet = {});
// The same with the content written by `write` into the open temporary file; it returns why it
// failed (empty: it wrote all).
bool WriteFileReplacing(const QString& path, const std::function<QString(QIODevice& file)>& write, QString* error,
                        const std::function<QString(const QString& writtenPath)>& vet = {});

} // namespace zembrix
