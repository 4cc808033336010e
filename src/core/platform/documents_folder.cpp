#include "core/platform/documents_folder.h"

#include "core/platform/private_folder.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <unistd.h>

namespace zembrix {

QString PrepareDocumentsFolder(const QString& sharedTempFolder, QString* problem) {
    // One answer per temp folder for the whole run, so a name taken by someone else costs one
    // fresh folder, not one per call; it is checked again at every call all the same.
    static QMutex mutex;
    static QHash<QString, QString> made;
    const QMutexLocker lock(&mutex);
    const QString shared = QDir::cleanPath(sharedTempFolder);
    const QString known = made.value(shared);
    if (!known.isEmpty() && IsOwnPrivateFolder(QFile::encodeName(known)))
        return known + QLatin1Char('/');
    QString reason;
    const QString folder = MakePrivateFolder(
        (shared.endsWith(QLatin1Char('/')) ? shared : shared + QLatin1Char('/')) + QStringLiteral("Zembrix-") +
            QString::number(::geteuid()),
        &reason);
    if (folder.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("Cannot create a folder for documents in \"%1\": %2").arg(sharedTempFolder, reason);
        return {};
    }
    made.insert(shared, folder);
    return folder + QLatin1Char('/');
}

} // namespace zembrix
