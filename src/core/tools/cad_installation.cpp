/*
 * Locates the CAD manager on this machine and derives the paths the program needs from it.
 * LocateCadInstallation tries the registry places in order, then a copy beside the program. From
 * the folder it finds, it reads the data folder out of "start.env" by way of ReadIniExpanded,
 * which runs the "$" pass before the "%" pass. The remaining paths hang on that data folder, so
 * each early return leaves the later fields of the result empty. The expanders keep no state
 * between calls.
 */
#include "core/tools/cad_installation.h"

#include "core/platform/system_info.h"
#include "core/tools/tool_paths.h"

#include <QFileInfo>

namespace zembrix {

namespace {

bool IsNameChar(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Works left to right and calls itself on each value it finds, with `depth` counting the nesting.
// A key A holding "$A" is read 16 times and then comes out as "$A" instead of recursing forever.
QString ExpandDollarAt(const QString& text, const IniFile& ini, const QString& section, int depth) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'$') {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && IsNameChar(text.at(end)))
            ++end;
        const QString name = text.mid(i + 1, end - i - 1);
        if (name.isEmpty()) {
            out += c;
            ++i;
            continue;
        }
        // At the depth limit the value is left empty without reading the ini, so the branch for a
        // missing key writes the reference back.
        const QString value = depth < MaxExpansionDepth ? ini.ReadString(section, name) : QString();
        if (value.isEmpty())
            out += u'$' + name;
        else
            out += ExpandDollarAt(value, ini, section, depth + 1);
        // The character that ends the name is copied as it stands.
        if (end < text.size())
            out += text.at(end);
        // Scanning resumes behind the ending character, so a "$" that ends a name starts no new
        // reference: with A = "1", "$A$B" becomes "1$B".
        i = end + 1;
    }
    return out;
}

} // namespace

QString ExpandDollarVars(const QString& text, const IniFile& ini, const QString& section) {
    return ExpandDollarAt(text, ini, section, 0);
}

// One pass: an inserted value is not scanned again, so a "%" inside it stays literal.
QString ExpandPercentVars(const QString& text, const QList<QPair<QString, QString>>& variables,
                          const SystemInfo& system) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u'%', i + 1);
        if (close < 0) {
            // A lone "%" at the very end is dropped; a name without its closing "%" stays.
            if (i + 1 < text.size())
                out += text.mid(i);
            break;
        }
        const QString name = text.mid(i + 1, close - i - 1);
        if (name.isEmpty()) {
            out += u'%';
        } else {
            QString value;
            for (const auto& [variable, v] : variables)
                if (variable.compare(name, Qt::CaseInsensitive) == 0) {
                    value = v;
                    break;
                }
            // An empty entry in `variables` counts like a missing one and falls through to the
            // environment.
            if (value.isEmpty())
                value = EnvironmentValue(system, name.toUpper());
            out += value.isEmpty() ? u'%' + name + u'%' : value;
        }
        i = close + 1;
    }
    return out;
}

QString ReadIniExpanded(const IniFile& ini, const QString& iniPath, const QString& section, const QString& key,
                        const SystemInfo& system) {
    // "$" goes first so that a "%" reference inside a referenced key is still expanded below. A
    // "$" in the folder name or in APPDATA, inserted afterwards, stays untouched.
    const QString dollars = ExpandDollarVars(ini.ReadString(section, key), ini, section);
    const QString folder = QFileInfo(iniPath).absolutePath();
    return ExpandPercentVars(dollars,
                             {{QStringLiteral("DirOfThisFile"), folder},
                              {QStringLiteral("UserAppData"), EnvironmentValue(system, QStringLiteral("APPDATA"))}},
                             system);
}

QList<TRegistryValue> CadInstallationValues(const QString& version, const QString& installDir) {
    return {{CadRegistryKey, QStringLiteral("Version"), version},
            {CadRegistryKey + u'\\' + version, QStringLiteral("InstallDir"), installDir}};
}

// The whole trimmed text must be a number: " 2022 " is below, while "2022 SP1" and an empty text
// fail to parse and give false.
bool CadVersionBelow2023(const QString& version) {
    bool ok = false;
    const int year = version.trimmed().toInt(&ok);
    return ok && year < 2023;
}

TCadInstallation LocateCadInstallation(ToolRegistry& registry, const QString& programFolder,
                                       const SystemInfo& system) {
    TCadInstallation found;
    // `Bits` names the subfolder of "software\bin\x86" in which that search expects the assistant.
    struct Search {
        RegistryRoot Root;
        RegistryView View;
        const char* Bits;
    };
    QList<Search> searches{{RegistryRoot::CurrentUser, RegistryView::Default, "32"},
                           {RegistryRoot::LocalMachine, RegistryView::Default, "32"}};
    if (registry.IsWow64())
        searches.append({RegistryRoot::LocalMachine, RegistryView::Registry64, "64"});
    for (const Search& search : searches) {
        const QString version =
            registry.ReadText(search.Root, search.View, CadRegistryKey, QStringLiteral("Version")).value_or(QString());
        if (version.isEmpty())
            continue;
        const QString installDir =
            registry.ReadText(search.Root, search.View, CadRegistryKey + u'\\' + version, QStringLiteral("InstallDir"))
                .value_or(QString());
        const QString assistant = JoinToolPath(
            installDir, QStringLiteral("software\\bin\\x86\\%1\\assistantredirector.exe").arg(QLatin1String(search.Bits)));
        // `found` is filled after this check, so a stale registry record leaves nothing behind and
        // the next place is tried.
        if (installDir.isEmpty() || !QFileInfo(assistant).isFile())
            continue;
        found.Version = version;
        found.InstallDir = JoinToolPath(installDir);
        found.AssistantPath = assistant;
        break;
    }

    if (found.AssistantPath.isEmpty() &&
        ToolFileExists(programFolder, QStringLiteral("CAD\\data\\23d-libs\\kavlo\\script\\kxb\\") + CadApiIniName)) {
        // An installation beside the program: recorded for the next start.
        found.Version = QStringLiteral("2022");
        found.InstallDir = JoinToolPath(programFolder, QStringLiteral("CAD"));
        found.AssistantPath =
            JoinToolPath(found.InstallDir, QStringLiteral("software\\bin\\x86\\64\\assistantredirector.exe"));
        // A failed write does not reject the installation: this run uses it anyway, and the reason
        // is kept in `RecordError`.
        found.RecordedBesideProgram =
            registry.WriteTexts(CadInstallationValues(found.Version, found.InstallDir), &found.RecordError);
    }
    if (found.AssistantPath.isEmpty())
        return found;

    const QString startEnv = JoinToolPath(found.InstallDir, QStringLiteral("Software\\start.env"));
    IniFile ini;
    // A "start.env" that is missing or cannot be loaded leaves the data folder empty, which ends
    // the search below with the assistant's path still set.
    if (QFileInfo(startEnv).isFile() && ini.Load(startEnv))
        found.DataFolder =
            ReadIniExpanded(ini, startEnv, QStringLiteral("ENVIRONS"), QStringLiteral("CADENAS_DATA"), system);
    if (found.DataFolder.isEmpty())
        return found;
    found.DataFolder = JoinToolPath(found.DataFolder);
    if (ToolFolderExists(found.DataFolder, CadScriptSubFolder))
        found.ScriptFolder = JoinToolPath(found.DataFolder, CadScriptSubFolder);
    const QString vorbix = JoinToolPath(found.DataFolder, CadScriptSubFolder + QStringLiteral("\\vorbix.exe"));
    if (QFileInfo(vorbix).isFile() && CadVersionBelow2023(found.Version))
        found.VorbixProgram = vorbix;
    // The path is set even when the script is missing; `CompareScriptExists` tells the two cases
    // apart, unlike `ScriptFolder`, which stays empty without its folder.
    found.CompareScript = JoinToolPath(found.DataFolder, CadScriptSubFolder + QStringLiteral("\\compare.vbb"));
    found.CompareScriptExists = QFileInfo(found.CompareScript).isFile();
    return found;
}

} // namespace zembrix
