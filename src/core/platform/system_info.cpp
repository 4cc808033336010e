#include "core/platform/system_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace zembrix {

QString WithTrailingSeparator(const QString& path) {
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return path;
    return path + u'/';
}

QString DesktopSystemInfo::ProgramFolder() const {
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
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
    return WithTrailingSeparator(config.isEmpty() ? QDir::homePath() : config) + QStringLiteral("Kavlo/Zembrix.ini");
}

QString DesktopSystemInfo::Environment(const QString& name) const {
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
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

QString DesktopSystemInfo::LocaleName() const { return QLocale::system().name(); }

} // namespace zembrix
