#include "gui/web/web_profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace zembrix {

QWebEngineProfile* InitVKOrgBrowserEdge() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // Owned by the application, so it outlives every page made on it.
        profile = new QWebEngineProfile(QStringLiteral("ZB+"), QCoreApplication::instance());
        const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("ZB+"));
        profile->setPersistentStoragePath(folder);
        profile->setCachePath(QDir(folder).filePath(QStringLiteral("Cache")));
        // Neither window shows a page's icon: it is not fetched.
        profile->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    }
    return profile;
}

} // namespace zembrix
