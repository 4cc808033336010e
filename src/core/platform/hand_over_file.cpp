/*
 * Writes bytes to a uniquely named file in a folder, closes it and returns its path; with
 * auto-removal off, the file outlives the QTemporaryFile that made it.
 */
#include "core/platform/hand_over_file.h"

#include <QDir>
#include <QTemporaryFile>

namespace zembrix {

QString WriteHandOverFile(const QString& folder, const QByteArray& bytes, QString* error) {
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("tmpXXXXXX.tmp")));
    file.setAutoRemove(false);
    auto fail = [&](const QString& reason) {
        const QString name = file.fileName().isEmpty() ? folder : QDir::toNativeSeparators(file.fileName());
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(name, reason);
        if (!file.fileName().isEmpty())
            file.remove();
        return QString();
    };
    // QTemporaryFile creates the file with O_EXCL: an existing file is never reused.
    if (!file.open())
        return fail(file.errorString());
    // A short write counts as failure, and the flush brings out errors that buffering would hide
    // until the close.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
    file.close();
    return QDir::toNativeSeparators(file.fileName());
}

} // namespace zembrix
