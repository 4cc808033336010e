#pragma once
// Facts about the machine, the user and the installation that the program reads: folders, the
// environment, the command line and the user's locale. Tests put a fake in its place.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zembrix {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    // The program file's folder, with a trailing separator.
    virtual QString ProgramFolder() const = 0;
    // The user's temporary folder, with a trailing separator; never empty.
    virtual QString TempFolder() const = 0;
    // The per-user application-data folder (roaming), with a trailing separator; empty when unknown.
    virtual QString AppDataFolder() const = 0;
    // The user's downloads folder, with a trailing separator; empty when unknown.
    virtual QString DownloadsFolder() const = 0;
    // Where the settings store keeps its file.
    virtual QString SettingsFilePath() const = 0;
    // An environment variable; empty when unset.
    virtual QString Environment(const QString& name) const = 0;
    // Every environment variable: name and value.
    virtual QList<QPair<QString, QString>> EnvironmentVariables() const = 0;
    // The command-line arguments after the program name.
    virtual QStringList Arguments() const = 0;
    // The user's locale name, such as "de_DE".
    virtual QString LocaleName() const = 0;
    // The program file itself (in ProgramFolder()).
    virtual QString ProgramFile() const = 0;
    // False only when the machine reports that it has no network connection; true while that is
    // unknown.
    virtual bool InternetConnected() const = 0;
};

// The implementation for this machine: QStandardPaths, QProcessEnvironment and the
// application object.
class DesktopSystemInfo final : public SystemInfo {
public:
    QString ProgramFolder() const override;
    QString TempFolder() const override;
    QString AppDataFolder() const override;
    QString DownloadsFolder() const override;
    QString SettingsFilePath() const override;
    QString Environment(const QString& name) const override;
    QList<QPair<QString, QString>> EnvironmentVariables() const override;
    QStringList Arguments() const override;
    QString LocaleName() const override;
    QString ProgramFile() const override;
    bool InternetConnected() const override;
};

// Appends a separator unless the path is empty or already ends with one.
QString WithTrailingSeparator(const QString& path);

} // namespace zembrix
