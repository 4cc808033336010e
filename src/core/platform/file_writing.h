#pragma once
// Writing a whole file at once so that a reader never sees half of it and a failure loses nothing.
// Every file the user keeps (settings, parts lists, exports, customer files, downloads) is
// written here: the content goes into a temporary file beside the target, every write, the
// flush and the close are checked, the data reaches the disk (fsync) before a rename puts the
// new file in place of the old one. On any failure the old file stays byte for byte and the
// temporary file is removed. A symbolic link at the target is replaced, never followed.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace zembrix {

// Who may read the file written.
enum class FileAccess {
    // A new file takes the process's umask; an existing file keeps its mode.
    Shared,
    // Only the user (0600), whatever the umask or the old file's mode: files holding tokens.
    Private,
};

struct FileWriteOptions {
    FileAccess access = FileAccess::Shared;
    // Looks at the written temporary file before the rename and returns why it must not
    // replace the target (empty: it may).
    std::function<QString(const QString& writtenPath)> vet;
};

// Writes `bytes` to `path`. False (with `error`: "Cannot write "<file>": <reason>") on any
// failure; an existing file then stays as it was and no temporary file is left.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error,
                        const FileWriteOptions& options = {});
// The same with the content written by `write` into the open temporary file; it returns why it
// failed (empty: it wrote all). Its writes may be buffered: the flush that follows is checked.
bool WriteFileReplacing(const QString& path, const std::function<QString(QIODevice& file)>& write, QString* error,
                        const FileWriteOptions& options = {});

// Puts the file `written`, which a library wrote itself beside `path`, in place of `path` as
// WriteFileReplacing would: with the mode a shared file gets, its data on the disk before the
// rename. False (with `error` as above) on any failure; `written` is then removed and an
// existing file at `path` stays as it was.
bool PutFileInPlace(const QString& written, const QString& path, QString* error);

// How a caller runs a run of file writes: a window's command hands them to a worker while the
// window paints and holds its commands back. `write` is run once, whole, before the call returns;
// an empty runner stands for running it in place.
using WriteRunner = std::function<void(const std::function<void()>& write)>;
inline void RunWrites(const WriteRunner& runner, const std::function<void()>& write) {
    if (runner)
        runner(write);
    else
        write();
}

// fsync(2) of the open file `fd`, as the writers here sync their files (after the hook below):
// for a file that is written by other means and must reach the disk all the same.
int SyncToDisk(int fd);

// Runs `hook` before every sync of a written file, on the writing thread; empty for none. Tests
// make the sync as slow as a busy disk's with it, or fail it: a non-zero error number returned
// fails the sync with that error. Set it only while no write runs.
void SetBeforeFileSync(std::function<int()> hook);

} // namespace zembrix
