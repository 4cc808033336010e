/*
 * Works out where the program finds its services, its quick-start buttons and its folders.
 * ReadAdditionalSettings lays the values of the ini file over the given defaults; the result then
 * feeds LoadQuickStartButtons and, through ResolveInstallationFolders, ChooseDataFolder. Bad
 * entries do not stop the reading: they are noted as texts for the caller and the default, or no
 * button, takes their place. The program folder passed around must end with a separator, since
 * file names are appended to it directly.
 */
#include "core/settings/installation.h"

#include "core/platform/file_reading.h"
#include "core/platform/ini_file.h"
#include "core/platform/system_info.h"
#include "core/settings/value_table.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zembrix {

namespace {

const QString SettingsSection = QStringLiteral("Settings");
const QString ServicesSection = QStringLiteral("Services");

// Strict mode makes an address with characters that are not allowed invalid instead of repairing
// it. A text without a scheme or without a host is refused as well.
bool IsWebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// A [Services] address: missing or empty keeps the default; a bad one is noted and ignored.
void ReadAddress(const IniFile& ini, const char* key, QString& target, QStringList& problems) {
    // `target` already holds the default when this is called, so each early return keeps it.
    const QString value = ini.ReadString(ServicesSection, QLatin1String(key));
    if (value.isEmpty())
        return;
    if (!IsWebAddress(value)) {
        problems << QStringLiteral(
                        "%1: [Services] %2=%3 is not an http or https address; the default is used.")
                        .arg(QLatin1String(AdditionalSettingsFileName), QLatin1String(key), value);
        return;
    }
    target = value;
}

} // namespace

AdditionalSettings ReadAdditionalSettings(const IniFile& ini, const ServiceConfig& defaults) {
    AdditionalSettings s;
    // Must come before the reads below, which overwrite only the entries that the file gives.
    s.Services = defaults;
    for (int i = 1; i <= QuickStartSlotCount; ++i) {
        // Slots count from 1 in the file and from 0 in the array: "QuickStart1",
        // "QuickStart1Description" and "CloseOnStart1" go to QuickStart[0].
        QuickStartEntry& e = s.QuickStart[i - 1];
        const QString n = QString::number(i);
        e.Command = ini.ReadString(SettingsSection, QStringLiteral("QuickStart") + n);
        e.Description =
            ini.ReadString(SettingsSection, QStringLiteral("QuickStart") + n + QStringLiteral("Description"));
        e.CloseOnStart = ini.ReadBool(SettingsSection, QStringLiteral("CloseOnStart") + n, true);
    }
    s.FolderLocation = ini.ReadString(SettingsSection, QStringLiteral("FolderLocation"));
    s.Description = ini.ReadString(SettingsSection, QStringLiteral("Description"));
    s.DescriptionLocalUsage = ini.ReadString(SettingsSection, QStringLiteral("DescriptionLocalUsage"));

    ReadAddress(ini, "ApiGateway", s.Services.ApiGateway, s.Problems);
    ReadAddress(ini, "WebSite", s.Services.WebSite, s.Problems);
    ReadAddress(ini, "FileServer", s.Services.FileServer, s.Problems);
    ReadAddress(ini, "EplanPortal", s.Services.EplanPortal, s.Problems);
    ReadAddress(ini, "InternalApp", s.Services.InternalApp, s.Problems);
    ReadAddress(ini, "InternalShop", s.Services.InternalShop, s.Problems);
    ReadAddress(ini, "IntranetSearch", s.Services.IntranetSearch, s.Problems);
    ReadAddress(ini, "CpqCart", s.Services.CpqCart, s.Problems);
    ReadAddress(ini, "SelfUpdate", s.Services.SelfUpdate, s.Problems);
    const QString key = ini.ReadString(ServicesSection, QStringLiteral("ApiKey"));
    if (!key.isEmpty())
        s.Services.ApiKey = key;
    // The ids of the version query and of the download page: plain texts.
    for (auto [name, value] : {std::pair{"SoftwareId", &s.Services.SoftwareId}, std::pair{"DownloadId", &s.Services.DownloadId},
                               std::pair{"Directory", &s.Services.Directory}}) {
        // Trimmed before the test, so an id of blanks only counts as not given and keeps the
        // default.
        const QString text = ini.ReadString(ServicesSection, QLatin1String(name)).trimmed();
        if (!text.isEmpty())
            *value = text;
    }
    return s;
}

AdditionalSettings ReadAdditionalSettingsFile(const QString& programFolder, const ServiceConfig& defaults) {
    const QString path = programFolder + QLatin1String(AdditionalSettingsFileName);
    IniFile ini;
    QString error;
    const bool read = ini.Load(path, &error);
    // Runs even after a failed load, so the caller gets a filled result in either case. The load
    // error is then put in front of the notes about single addresses.
    AdditionalSettings s = ReadAdditionalSettings(ini, defaults);
    s.FileFound = QFileInfo::exists(path);
    if (!read)
        s.Problems.prepend(error);
    return s;
}

// A slot becomes a button only with a command or description and a picture that loads. Each button
// carries its slot number, so a skipped slot does not renumber the rest: with slot 2 empty, slots
// 1 and 3 still give buttons 1 and 3.
QList<QuickStartButton> LoadQuickStartButtons(const AdditionalSettings& settings,
                                              const QString& programFolder, QStringList* problems) {
    QList<QuickStartButton> buttons;
    for (int i = 1; i <= QuickStartSlotCount; ++i) {
        const QuickStartEntry& e = settings.QuickStart[i - 1];
        const QString hint = e.Description.isEmpty() ? e.Command : e.Description;
        if (hint.isEmpty())
            continue;
        const QString picture = programFolder + QStringLiteral("QuickStart%1.bmp").arg(i);
        // A missing picture just means no button and is not reported; a picture that exists but
        // does not load is.
        if (!QFileInfo::exists(picture))
            continue;
        QString reason;
        QImage glyph = ReadImageFile(picture, &reason);
        if (glyph.isNull()) {
            if (problems)
                *problems
                    << QStringLiteral("Quick-start picture \"%1\" cannot be loaded: %2").arg(picture, reason);
            continue;
        }
        buttons.append(QuickStartButton{i, e.Command, hint, e.CloseOnStart, std::move(glyph)});
    }
    return buttons;
}

QString GetTempFolder(const SystemInfo& system) {
    // The order matters: TEMP wins over TMP, and the system's own folder is asked only when both
    // are empty. Whether the folder exists is not checked here.
    for (const char* name : {"TEMP", "TMP"}) {
        const QString value = system.Environment(QLatin1String(name));
        if (!value.isEmpty())
            return WithTrailingSeparator(value);
    }
    return system.TempFolder();
}

QString GetAppDataFolder(const SystemInfo& system) {
    const QString base = system.AppDataFolder();
    // A relative base would depend on the current directory, so it is refused like a missing one;
    // callers must expect an empty result.
    if (base.isEmpty() || QDir::isRelativePath(base))
        return {};
    return WithTrailingSeparator(base) + QStringLiteral("Kavlo/Zembrix/");
}

// With no folder configured, the data lies in the program folder and the title gets no suffix. A
// configured folder is used only if it exists at this moment; otherwise the program folder steps
// in, and the other description tells the user so in the title. The suffix begins with a blank so
// that it can follow the title directly: "Server" gives " Server".
DataFolderChoice ChooseDataFolder(const QString& programFolder, const AdditionalSettings& settings) {
    if (settings.FolderLocation.isEmpty())
        return {programFolder, {}};
    const QString folder = WithTrailingSeparator(settings.FolderLocation);
    if (QFileInfo(folder).isDir())
        return {folder, QLatin1Char(' ') + settings.Description};
    return {programFolder, QLatin1Char(' ') + settings.DescriptionLocalUsage};
}

InstallationFolders ResolveInstallationFolders(const SystemInfo& system, const SettingsStore& store,
                                               const AdditionalSettings& settings) {
    InstallationFolders f;
    f.TempFolder = GetTempFolder(system);
    f.AppDataFolder = GetAppDataFolder(system);
    f.ExportPath = ReadExportPath(store, system.DownloadsFolder());
    // Set before the next lines, which build the configurator path and the data folder choice from
    // it.
    f.ProgramFolder = system.ProgramFolder();
    f.ConfiguratorFolder = f.ProgramFolder + QStringLiteral("Configurator");
    const DataFolderChoice data = ChooseDataFolder(f.ProgramFolder, settings);
    f.DataFolder = data.DataFolder;
    f.WindowTitleSuffix = data.WindowTitleSuffix;
    return f;
}

// Exchanges scheme, host and port and keeps the path, query and fragment of `address`; a path in
// `webSite` is not used.
QString ReplaceWebSiteHost(const QString& address, const QString& webSite) {
    if (webSite.isEmpty())
        return address;
    const QUrl site(webSite);
    QUrl url(address);
    url.setScheme(site.scheme());
    url.setHost(site.host());
    // A site without a port gives -1 here, which removes the port of `address`: one with port 8080
    // ends up with none, rather than with 8080 on the new host.
    url.setPort(site.port());
    return url.toString();
}

} // namespace zembrix
