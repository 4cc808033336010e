#pragma once
// Where the program finds and keeps its files, and the installation file
// "AdditionalSettings.txt" beside the program: the quick-start buttons, the customer data
// folder, the window-title text and the addresses of the maker's services.
#include "core/settings/service_config.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace zembrix {

class IniFile;
class SettingsStore;
class SystemInfo;

inline constexpr int QuickStartSlotCount = 20;

// One "QuickStart" slot of the installation file.
struct QuickStartEntry {
    QString Command;          // "QuickStart" + i
    QString Description;      // "QuickStart" + i + "Description"
    bool CloseOnStart = true; // "CloseOnStart" + i: the program ends once the command started
};

struct AdditionalSettings {
    bool FileFound = false;
    std::array<QuickStartEntry, QuickStartSlotCount> QuickStart; // slot i at [i - 1]
    QString FolderLocation;                                      // the customer data folder
    QString Description;                                         // title text when FolderLocation exists
    QString DescriptionLocalUsage;                               // title text when it does not
    ServiceConfig Services; // [Services], each value defaulting to the build's
    QStringList Problems;   // values that were ignored, each with its reason
};

inline constexpr const char* AdditionalSettingsFileName = "AdditionalSettings.txt";

// The [Settings] and [Services] sections. A [Services] value that is missing or empty keeps
// the default; an address that is not an absolute http(s) address is ignored and noted in
// Problems.
AdditionalSettings ReadAdditionalSettings(const IniFile& ini, const ServiceConfig& defaults);
// The file in `programFolder`; a missing file gives the defaults and no slots.
AdditionalSettings ReadAdditionalSettingsFile(const QString& programFolder, const ServiceConfig& defaults);

// A quick-start button that is used: its hint (description, else the command) is not empty
// and its picture `ProgramFolder` + "QuickStart" + i + ".bmp" loads.
struct QuickStartButton {
    int Number = 0; // 1..20
    QString Command;
    QString Hint;
    bool CloseOnStart = true;
    QImage Glyph;
};
// The used slots in slot order. A picture that is missing leaves its slot unused; one that
// exists but cannot be loaded does too, and is noted in `problems`.
QList<QuickStartButton> LoadQuickStartButtons(const AdditionalSettings& settings,
                                              const QString& programFolder, QStringList* problems = nullptr);

// The folders of the installation and of the user.
struct InstallationFolders {
    QString ProgramFolder;      // the program file's folder, trailing separator
    QString ConfiguratorFolder; // ProgramFolder + "Configurator"
    QString DataFolder;         // customer data files: FolderLocation when it exists, else ProgramFolder
    QString TempFolder;         // trailing separator, never empty
    QString AppDataFolder;      // per-user application data + "Kavlo/Zembrix/"; empty when unknown
    QString ExportPath;         // "Export_Path", default the downloads folder
    QString WindowTitleSuffix;  // empty, or " " + the description of the data folder
};

// The "TEMP" environment variable (then "TMP") with a trailing separator; the system's temp
// folder when both are empty.
QString GetTempFolder(const SystemInfo& system);
// The user's application-data folder + "Kavlo/Zembrix/", or empty when that folder is unknown
// (never a relative path).
QString GetAppDataFolder(const SystemInfo& system);

// The data folder and the window-title suffix that "FolderLocation" gives.
struct DataFolderChoice {
    QString DataFolder;
    QString WindowTitleSuffix;
};
DataFolderChoice ChooseDataFolder(const QString& programFolder, const AdditionalSettings& settings);

InstallationFolders ResolveInstallationFolders(const SystemInfo& system, const SettingsStore& store,
                                               const AdditionalSettings& settings);

// `address` with its scheme, host and port replaced by those of `webSite` (a test or staging
// site); `address` unchanged when `webSite` is empty.
QString ReplaceWebSiteHost(const QString& address, const QString& webSite);

} // namespace zembrix
