#include "core/platform/documents_folder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zembrix {

namespace {

// True when `path` is a folder (not a link to one) of this user's, left with owner-only access.
bool IsOwnPrivateFolder(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString PrepareDocumentsFolder(const QString& sharedTempFolder, QString* problem) {
    const QString base = WithSeparator(QDir::cleanPath(sharedTempFolder)) + QStringLiteral("Zembrix-") +
                         QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(base);
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) {
        if (IsOwnPrivateFolder(path))
            return base + QLatin1Char('/');
    }
    // The name is taken by something that is not ours (or cannot be made): a fresh folder.
    QByteArray unique = path + "-XXXXXX";
    if (::mkdtemp(unique.data()) != nullptr && IsOwnPrivateFolder(unique))
        return QFile::decodeName(unique) + QLatin1Char('/');
    if (problem)
        *problem = QStringLiteral("Cannot create a folder for documents in \"%1\": %2")
                       .arg(sharedTempFolder, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

} // namespace zembrix
