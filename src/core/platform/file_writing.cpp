#include "core/platform/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zembrix {

namespace {

std::function<int()>& BeforeFileSync() {
    static std::function<int()> hook;
    return hook;
}

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The message of a failed write of `path`.
QString CannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

// The rename of a file in `target`'s folder reaches the disk with the folder.
void SyncFolderOf(const QFileInfo& target) {
    const int folder =
        ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        SyncToDisk(folder);
        ::close(folder);
    }
}

// The process's file-mode creation mask, read without changing it (umask(2) only reads it by
// setting it, which would race with files made meanwhile on other threads).
mode_t CurrentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    return 022;
}

// The mode of the regular file at `target`, which its replacement keeps; nothing when there is
// none (a new file, or a link or other kind of file that the rename replaces).
std::optional<mode_t> ReplacedFileMode(const QFileInfo& target) {
    struct stat old {};
    if (::lstat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    return std::nullopt;
}

// An open temporary file beside the target; removed on destruction unless kept.
class TemporaryBeside {
public:
    TemporaryBeside(const QFileInfo& target, FileAccess access, QString* reason) {
        const QByteArray folder = QFile::encodeName(target.absolutePath());
        const QByteArray name = QFile::encodeName(target.fileName());
        // The new file's mode: private files 0600; others what a new file gets from the umask,
        // or the mode of the regular file they replace.
        mode_t mode = access == FileAccess::Private ? 0600 : 0666;
        const std::optional<mode_t> oldMode =
            access == FileAccess::Shared ? ReplacedFileMode(target) : std::nullopt;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = folder + "/." + name + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36);
            fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0) {
            *reason = SystemReason(errno);
            return;
        }
        if (access == FileAccess::Private)
            ::fchmod(fd_, 0600);
        else if (oldMode)
            ::fchmod(fd_, *oldMode);
    }
    ~TemporaryBeside() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_ && !path_.isEmpty())
            ::unlink(path_.constData());
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    int Descriptor() const { return fd_; }
    QString Path() const { return QFile::decodeName(path_); }

    // Syncs and closes the file; the reason it failed, or empty.
    QString SyncAndClose() {
        if (SyncToDisk(fd_) != 0) {
            const int code = errno;
            return SystemReason(code);
        }
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0)
            return SystemReason(errno);
        return {};
    }

    // rename(2) replaces the name itself: a symbolic link there is replaced, not followed.
    QString RenameOver(const QFileInfo& target) {
        if (::rename(path_.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
            return SystemReason(errno);
        kept_ = true;
        SyncFolderOf(target);
        return {};
    }

private:
    QByteArray path_;
    int fd_ = -1;
    bool kept_ = false;
};

QString WriteAllBytes(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return SystemReason(errno);
        }
        if (n == 0)
            return SystemReason(ENOSPC);
        data += n;
        left -= n;
    }
    return {};
}

bool Replace(const QString& path, const std::function<QString(int fd)>& write, QString* error,
             const FileWriteOptions& options) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = CannotWrite(path, reason);
        return false;
    };
    const QFileInfo target(path);
    if (target.isDir() && !target.isSymLink())
        return fail(QStringLiteral("a folder of that name exists."));
    QString reason;
    TemporaryBeside temporary(target, options.access, &reason);
    if (!reason.isEmpty())
        return fail(reason);
    reason = write(temporary.Descriptor());
    if (reason.isEmpty())
        reason = temporary.SyncAndClose();
    if (reason.isEmpty() && options.vet)
        reason = options.vet(temporary.Path());
    if (reason.isEmpty())
        reason = temporary.RenameOver(target);
    if (!reason.isEmpty())
        return fail(reason);
    return true;
}

} // namespace

int SyncToDisk(int fd) {
    if (BeforeFileSync())
        if (const int code = BeforeFileSync()()) {
            errno = code;
            return -1;
        }
    return ::fsync(fd);
}

void SetBeforeFileSync(std::function<int()> hook) {
    BeforeFileSync() = std::move(hook);
}

bool PutFileInPlace(const QString& written, const QString& path, QString* error) {
    const QByteArray from = QFile::encodeName(written);
    auto fail = [&](const QString& reason) {
        ::unlink(from.constData());
        if (error)
            *error = CannotWrite(path, reason);
        return false;
    };
    const QFileInfo target(path);
    if (target.isDir() && !target.isSymLink())
        return fail(QStringLiteral("a folder of that name exists."));
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(SystemReason(errno));
    // The mode of a file written by WriteFileReplacing: the replaced regular file's, or what a
    // new file gets from the umask (a library's temporary file is made for its owner alone).
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    const mode_t mode = ReplacedFileMode(target).value_or(0666 & ~CurrentUmask());
    QString reason;
    if (::fchmod(fd, mode) != 0 || SyncToDisk(fd) != 0)
        reason = SystemReason(errno);
    ::close(fd);
    if (reason.isEmpty() && ::rename(from.constData(), to.constData()) != 0)
        reason = SystemReason(errno);
    if (!reason.isEmpty())
        return fail(reason);
    SyncFolderOf(target);
    return true;
}

bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error,
                        const FileWriteOptions& options) {
    return Replace(path, [&bytes](int fd) { return WriteAllBytes(fd, bytes); }, error, options);
}

bool WriteFileReplacing(const QString& path, const std::function<QString(QIODevice& file)>& write, QString* error,
                        const FileWriteOptions& options) {
    return Replace(
        path,
        [&write](int fd) {
            QFile file;
            if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
                return file.errorString();
            errno = 0;
            QString reason = write(file);
            // Writes below the buffer's size only fill it: the flush is where they can fail.
            if (reason.isEmpty() && (!file.flush() || file.error() != QFileDevice::NoError))
                reason = file.errorString();
            // A device opened on a descriptor says only "Unknown error": the system's reason.
            const int code = errno;
            if (!reason.isEmpty() && code != 0 && file.error() != QFileDevice::NoError)
                reason = SystemReason(code);
            file.close();
            return reason;
        },
        error, options);
}

} // namespace zembrix
