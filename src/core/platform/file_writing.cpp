#include "core/platform/file_writing.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace zembrix {

bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error,
                        const std::function<QString(const QString& writtenPath)>& vet) {
    return WriteFileReplacing(
        path,
        [&bytes](QIODevice& file) {
            return file.write(bytes) == bytes.size() ? QString() : file.errorString();
        },
        error, vet);
}

bool WriteFileReplacing(const QString& path, const std::function<QString(QIODevice& file)>& write, QString* error,
                        const std::function<QString(const QString& writtenPath)>& vet) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
        return false;
    };
    const QFileInfo target(path);
    if (target.isDir() && !target.isSymLink())
        return fail(QStringLiteral("a folder of that name exists."));
    // The temporary file lives beside the target, so the rename never crosses file systems.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return fail(temporary.errorString());
    if (const QString reason = write(temporary); !reason.isEmpty())
        return fail(reason);
    if (!temporary.flush())
        return fail(temporary.errorString());
    if (vet) {
        const QString refusal = vet(temporary.fileName());
        if (!refusal.isEmpty())
            return fail(refusal);
    }
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
    // rename(2) replaces the name itself: a symbolic link there is replaced, not followed.
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), failure);
    if (failure)
        return fail(QString::fromStdString(failure.message()));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace zembrix
