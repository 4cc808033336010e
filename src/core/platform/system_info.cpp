/*
 * Answers questions about folders, environment, arguments, network and locale by asking Qt at each
 * call; no method here stores a result. Most folder paths pass through WithTrailingSeparator, so a
 * caller can append a file name directly, while an unknown folder stays empty.
 */
#include "core/platform/system_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QNetworkInformation>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace zembrix {

QString WithTrailingSeparator(const QString& path) {
    // A slash added to an empty path would turn an unknown folder into the root. "/tmp" becomes
    // "/tmp/", while "/" is left alone.
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return path;
    return path + u'/';
}

QString DesktopSystemInfo::ProgramFolder() const {
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString DesktopSystemInfo::ProgramFile() const { return QCoreApplication::applicationFilePath(); }

bool DesktopSystemInfo::InternetConnected() const {
    // The reachability backend is loaded on first use; without one the state is unknown.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    // Fetched again because loading the backend creates the instance.
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Only a definite Disconnected counts as offline; Unknown, Local and Site all give true.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

QString DesktopSystemInfo::TempFolder() const { return WithTrailingSeparator(QDir::tempPath()); }

QString DesktopSystemInfo::AppDataFolder() const {
    return WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString DesktopSystemInfo::DownloadsFolder() const {
    return WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

QString DesktopSystemInfo::SettingsFilePath() const {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The home folder stands in for an empty location, which would otherwise leave a relative
    // path.
    return WithTrailingSeparator(config.isEmpty() ? QDir::homePath() : config) + QStringLiteral("Kavlo/Zembrix.ini");
}

QString DesktopSystemInfo::Environment(const QString& name) const {
    // An unset variable gives an empty string, just like one set to nothing.
    return QProcessEnvironment::systemEnvironment().value(name);
}

QList<QPair<QString, QString>> DesktopSystemInfo::EnvironmentVariables() const {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QList<QPair<QString, QString>> variables;
    for (const QString& name : env.keys())
        variables.append({name, env.value(name)});
    return variables;
}

QStringList DesktopSystemInfo::Arguments() const {
    QStringList args = QCoreApplication::arguments();
    // The first entry is the program itself; the list is empty when no application object exists.
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

QString DesktopSystemInfo::LocaleName() const { return QLocale::system().name(); }

} // namespace zembrix
