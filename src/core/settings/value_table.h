#pragma once
// The table of every value the settings store holds: its name, kind, default, what it belongs
// to, and when it is read and written. Names ending in "#" stand for a family numbered from
// `first` to `last` ("ColPos#" is "ColPos0" to "ColPos14"). A default of nullptr means the
// default depends on state and is computed by the reader below.
#include <QString>
#include <QRandomGenerator>
#include <span>

namespace zembrix {

class SettingsStore;

enum class SettingKind { B, I, S, D, BIN };

struct SettingInfo {
    const char* name;
    int first = 0;
    int last = 0;
    SettingKind kind = SettingKind::B;
    const char* defaultValue = nullptr;
    const char* meaning = "";
    const char* read = "";
    const char* written = "";
};

std::span<const SettingInfo> SettingsValueTable();

// The table row for a value name (any case, numbered families included), or nullptr.
const SettingInfo* FindSetting(QStringView name);

// --- Values with their own encoding or a default that depends on state -----------------

// "ProductRange": the radio button stored (2 world-wide, 3 DACH, 4 EMEA, 5 GCN, 6 IN, 7 NAM,
// 8 NAS, 9 SAM, 10 SEA). Missing or 0 gives the language's default; 1 is read as 7; any
// other number outside 2..10 as world-wide.
int ReadProductRange(const SettingsStore& store, int languageDefault);
// The value written for a checked button; a button outside 2..10 writes 0.
int ProductRangeToStored(int button);

// "GUID": read with the default "X"; when it is "X" a new id (8 upper-case hexadecimal digits
// of a number below $FFFFFFF) is made and written at once. Returns the id; `error` is set when
// the immediate write failed (the id is still used for this run).
QString EnsureInstallationId(SettingsStore& store, QRandomGenerator& random, QString* error = nullptr);
QString NewInstallationId(QRandomGenerator& random);

// "ColPos" + i for columns 0..count-1: the column order (logical index at each visual
// position) after every stored position is applied in column order and column 14 is then
// moved to position 1.
QList<int> ReadColumnOrder(const SettingsStore& store, int count);

// "OverwriteLanguageIndex": 6 when the override is on, else the current language index.
int ReadOverwriteLanguageIndex(const SettingsStore& store, bool overrideOn, int currentIndex);
// "OutDatedProducts": defaults to whether the user is internal.
bool ReadOutdatedProducts(const SettingsStore& store, bool isInternalUser);
// "PanelSubTop": defaults to, and is never lower than, the top splitter's minimum.
int ReadPanelSubTop(const SettingsStore& store, int splitterMinimum);
// "Export_Path": defaults to the downloads folder (empty when unknown).
QString ReadExportPath(const SettingsStore& store, const QString& downloadsFolder);

} // namespace zembrix
