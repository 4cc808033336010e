#include "gui/web/web_profile.h"

#include "core/platform/private_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace zembrix {

QString WebProfileFolder() {
    // The user's own cache folder, never the temp folder every user of the machine shares (where
    // another user could make the folder first and own its cookies and cache).
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    return MakePrivateFolder(QDir(cache).filePath(QStringLiteral("ZB+")));
}

QWebEngineProfile* InitVKOrgBrowserEdge() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // Owned by the application, so it outlives every page made on it.
        const QString folder = WebProfileFolder();
        if (folder.isEmpty()) {
            // No private folder: a profile in memory only, so nothing lands where others can reach it.
            profile = new QWebEngineProfile(QCoreApplication::instance());
        } else {
            profile = new QWebEngineProfile(QStringLiteral("ZB+"), QCoreApplication::instance());
            profile->setPersistentStoragePath(folder);
            profile->setCachePath(QDir(folder).filePath(QStringLiteral("Cache")));
        }
        // Neither window shows a page's icon: it is not fetched.
        profile->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    }
    return profile;
}

} // namespace zembrix
