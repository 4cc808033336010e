#pragma once
// Finding the installed CAD part-data manager: the registry's record of the installation, its
// start environment file "start.env" with its "$" and "%" references, the assistant program,
// the data and script folders, and the basket tool and compare script beside them. One
// discovery serves the window's buttons at start and the API later.
#include "core/platform/ini_file.h"
#include "core/platform/tool_registry.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zembrix {

class SystemInfo;

// References deeper than this stay as written (a key that refers to itself would never end).
inline constexpr int MaxExpansionDepth = 16;

// "$" + a name of letters, digits and "_" is the value of that key in `section` of `ini`,
// itself expanded; a missing or empty key leaves "$" + name as written, and so does a reference
// nested deeper than MaxExpansionDepth. A "$" without a name stays; the character that ends a
// name is copied as it stands.
QString ExpandDollarVars(const QString& text, const IniFile& ini, const QString& section);

// "%" + name + "%" is the name's value in `variables` (names without regard to case), else the
// environment variable of the upper-cased name; when both are empty it stays as written. "%%"
// is "%"; a "%" with no closing one stays as written, except a lone "%" at the very end, which
// is dropped.
QString ExpandPercentVars(const QString& text, const QList<QPair<QString, QString>>& variables,
                          const SystemInfo& system);

// The value of `key` in `section` of the ini file at `iniPath` (`ini` holds its contents), "$"
// references expanded, then "%" references with "DirOfThisFile" (the file's folder) and
// "UserAppData" (the environment's APPDATA).
QString ReadIniExpanded(const IniFile& ini, const QString& iniPath, const QString& section, const QString& key,
                        const SystemInfo& system);

// The CAD part-data manager found at start.
struct TCadInstallation {
    QString Version;        // "Version" of its registry key ("2022")
    QString InstallDir;     // its installation folder
    QString AssistantPath;  // the assistant program; empty when none was found
    QString DataFolder;     // "CADENAS_DATA" of its start environment, expanded
    QString ScriptFolder;   // DataFolder + "23d-libs/kavlo/script/kxb" when that folder exists
    QString VorbixProgram;  // the CAD basket tool; empty when not offered
    QString CompareScript;  // DataFolder + ".../compare.vbb"; empty without a data folder
    bool CompareScriptExists = false;
    // Set when the installation beside the program was recorded in the current user's hive;
    // `RecordError` says why that failed.
    bool RecordedBesideProgram = false;
    QString RecordError;
};

// The CAD version text counts as a year below 2023 only when it is a number below 2023; any
// other text counts as not below (so the basket tool is not offered).
bool CadVersionBelow2023(const QString& version);

inline const QString CadRegistryKey = QStringLiteral("Software\\Kavlo\\CAD");
inline const QString CadScriptSubFolder = QStringLiteral("23d-libs\\kavlo\\script\\kxb");
inline const QString CadApiIniName = QStringLiteral("Kavlo.PartDataMgr.Api.ini");

// The values that record an installation of `version` in `installDir` for the current user:
// "Version" under the CAD key, "InstallDir" under its version's key. They are written together,
// so that a failed write never leaves a version that names no folder.
QList<TRegistryValue> CadInstallationValues(const QString& version, const QString& installDir);

// Searches the current user, then the local machine in the process's own view, then (only as a
// 32-bit program on 64-bit Windows) the local machine's 64-bit view; each search reads "Version"
// and the version's "InstallDir", and counts when the assistant program exists. Else an
// installation beside the program (its API ini in "CAD/data/...") is taken as version 2022 and
// recorded in the current user's hive, so the next start finds it there. Then the data folder,
// script folder, basket tool and compare script.
TCadInstallation LocateCadInstallation(ToolRegistry& registry, const QString& programFolder,
                                       const SystemInfo& system);

} // namespace zembrix
