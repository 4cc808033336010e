#pragma once
// A folder of the user's own that nobody else can read, write or replace, made inside a folder
// others may write to as well (the shared temp folder) or in the user's cache. Header only: the
// web module, which links none of the program's libraries, makes its profile folder with it too.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zembrix {

// True when `path` is a folder (not a link to one) of this user's, left with owner-only access.
inline bool IsOwnPrivateFolder(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

// The folder `path` (its parent exists), created with owner-only access when missing. An
// existing one is used only when it is a real folder owned by the user; its access is then
// narrowed to the owner. When the name is taken by anything else (a link, a file, another
// user's folder), a new owner-only folder of a unique name beside it ("<path>-XXXXXX") is
// made instead. Without a trailing separator; empty (with the system's reason in `problem`) when
// none can be made.
inline QString MakePrivateFolder(const QString& path, QString* problem = nullptr) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST) {
        if (IsOwnPrivateFolder(name))
            return path;
    }
    QByteArray unique = name + "-XXXXXX";
    if (::mkdtemp(unique.data()) != nullptr && IsOwnPrivateFolder(unique))
        return QFile::decodeName(unique);
    if (problem)
        *problem = QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

} // namespace zembrix
