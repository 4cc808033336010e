#include "core/platform/file_reading.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zembrix {

namespace {

std::function<void(const QString&)>& BeforeFileRead() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// Pieces of the file read at a time: a file that grows while it is read stops at the limit.
constexpr qint64 ReadPiece = qint64(1) << 20;

QString SizeText(qint64 bytes) {
    constexpr qint64 MB = qint64(1) << 20;
    return bytes >= MB ? QStringLiteral("%1 MB").arg(bytes / MB) : QStringLiteral("%1 bytes").arg(bytes);
}

bool Fail(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
    return false;
}

// Reads `file` (opened) to its end, refusing it once it holds more than `limit` bytes. The size
// the file has when it is opened is read into place; only a file that grew meanwhile is read on,
// a piece at a time, up to the limit (a file that keeps growing stops there).
bool ReadBounded(QFile& file, qint64 limit, QByteArray& bytes, QString* reason) {
    const qint64 size = file.size();
    if (size > limit)
        return Fail(reason, QStringLiteral("it is larger than %1").arg(SizeText(limit)));
    bytes.resize(qsizetype(size));
    qint64 have = 0;
    while (have < size) {
        const qint64 got = file.read(bytes.data() + have, size - have);
        if (got < 0)
            return Fail(reason, file.errorString());
        if (got == 0) // the file became shorter
            break;
        have += got;
    }
    bytes.resize(qsizetype(have));
    for (;;) {
        const QByteArray piece = file.read(qMin(ReadPiece, limit + 1 - bytes.size()));
        if (piece.isEmpty())
            return file.error() == QFileDevice::NoError || Fail(reason, file.errorString());
        bytes.append(piece);
        if (bytes.size() > limit)
            return Fail(reason, QStringLiteral("it is larger than %1").arg(SizeText(limit)));
    }
}

} // namespace

bool OpenPlainFile(const QString& path, QFile& file, QString* reason) {
#ifdef Q_OS_UNIX
    // Opened without waiting (a pipe would wait for a writer), then asked what it is: what is
    // looked at is what is read, even if the name is changed in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return Fail(reason, QString::fromLocal8Bit(std::strerror(code)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString kind = S_ISDIR(info.st_mode)                            ? QStringLiteral("a folder")
                             : S_ISFIFO(info.st_mode)                         ? QStringLiteral("a pipe")
                             : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? QStringLiteral("a device")
                             : S_ISSOCK(info.st_mode)                         ? QStringLiteral("a socket")
                                                                              : QString();
        ::close(fd);
        return Fail(reason, kind.isEmpty() ? QStringLiteral("it is not a plain file")
                                           : QStringLiteral("it is %1, not a file").arg(kind));
    }
    // A plain file reads alike with or without the flag; it is cleared all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(reason, file.errorString());
    }
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Fail(reason, info.isDir() ? QStringLiteral("it is a folder, not a file")
                                         : QStringLiteral("it is a device, not a file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(reason, file.errorString());
#endif
    return true;
}

void SetBeforeFileRead(std::function<void(const QString& path)> hook) {
    BeforeFileRead() = std::move(hook);
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 limit, QString* reason) {
    if (const auto& hook = BeforeFileRead())
        hook(path);
    QFile file;
    QByteArray bytes;
    if (!OpenPlainFile(path, file, reason) || !ReadBounded(file, limit, bytes, reason))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> ReadFileBytes(const QString& path) {
    if (path.startsWith(u':')) {
        const QResource resource(path);
        if (resource.isValid() && resource.data()) // a folder has no data
            return resource.uncompressedData();
    }
    return ReadWholeFile(path, LargestUserFile);
}

QByteArray ReadFileHead(const QString& path, qint64 bytes) {
    QFile file;
    return OpenPlainFile(path, file, nullptr) ? file.read(bytes) : QByteArray();
}

QImage ReadImageFile(const QString& path, QString* reason) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path, LargestUserFile, reason);
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader guesses the format from the bytes, as it would from the file.
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        Fail(reason, reader.errorString());
    return image;
}

QString FindFileNameIgnoringCase(const QString& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty())
        return {};
    QString first;
    for (const QString& entry :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (first.isEmpty() || entry < first)
            first = entry;
    }
    return first;
}

} // namespace zembrix
