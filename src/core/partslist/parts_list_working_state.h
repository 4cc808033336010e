#pragma once
// The parts lists' working state between runs: the ten lists, their names and the current list,
// the window's place and size, and the quick-add choices. Saved at close, restored at the first
// activation. The window reads and applies the plain values here.
#include "core/partslist/parts_list_stream.h"
#include "core/platform/file_writing.h"

#include <QRect>
#include <QStringList>
#include <array>

namespace zembrix {

class SettingsStore;

inline constexpr int PartsListCount = 10;
// Lists longer than this slow the next start; the save says so for each.
inline constexpr int PartsListLinesWithoutNote = 2500;

// The quick-add dialog's input choices.
struct TQuickAddChoices {
    bool FieldSeparatorTab = true; // TAB, else ";"
    bool Layout1 = true;           // column layout 1, else 2
};

struct TPartsListsState {
    std::array<PartsListContent, PartsListCount> lists;
    std::array<QString, PartsListCount> names;
    int activeTab = 0;
    // Which lists the restore filled: the save writes only these, so a restore that ended early
    // never lets the close overwrite a list it did not read.
    std::array<bool, PartsListCount> restored{};
    // Which lists their own file (PartsListOwnFile) holds as they are now: the close writes
    // only the others.
    std::array<bool, PartsListCount> ownFileCurrent{};
};

// The own file of list n beside the settings file: lists live there, so that they are written
// on their own (a few seconds after a change, off the GUI thread) and a long list does not
// make every settings write slow. The settings value "PartsListInFile" + n says the file is
// the list; without it the stream in the settings is ("PartsListStream" + n, older profiles).
QString PartsListOwnFile(const QString& settingsFilePath, int listNumber);
// Writes the list's own file (any thread: it touches no settings). The error text, or empty. A
// write stopped by `progress` leaves the old file as it was and returns why.
QString WritePartsListOwnFile(const QString& settingsFilePath, int listNumber, const PartsListContent& list,
                              const LineProgress& progress = {});
// The stream of list n as the settings keep a list without an own file (an empty list, or one
// whose own file could not be written); the width of column 20 is held with the other settings as
// the value list number + "ColW20", for the save that follows (a file save merges it once the
// file is written), so a settings file that cannot be written never stops the stream itself.
QByteArray SettingsListStream(const PartsListContent& list, int listNumber, SettingsStore& store);
// After the own file of list n was written: the settings point at it and no longer carry the
// list's stream (an empty list keeps the widths), so the settings file stays small.
void PointSettingsAtOwnFile(SettingsStore& store, int listNumber, const PartsListContent& list);

// The default name of list n (1..10): the parts-list label + " " + n.
QString DefaultPartsListName(const QString& partsListLabel, int n);

// The restored lists, names and tab. A damaged stream keeps the whole lines before the damage;
// each damage is one entry of `damaged` ("<name>: <reason>"), the other lists restore.
struct TPartsListsRestore {
    QStringList damaged;
};
TPartsListsRestore RestorePartsLists(const SettingsStore& store, TPartsListsState& state,
                                     const QString& partsListLabel,
                                     const AddInfoValueLookup& getAddInfoValue = {});

// The lines of list `listNumber` as earlier versions stored them, one settings value per field
// ("2SubItem5#3"), appended to `list`. A line count below 0 reads nothing; one above the
// 16-bit positions of those versions is cut there. A colour text that is not a colour gives a
// white line. Returns the number of lines read.
int ReadLegacyPartsList(const SettingsStore& store, int listNumber, PartsListContent& list,
                        const AddInfoValueLookup& getAddInfoValue = {});
inline constexpr int LegacyPartsListMaxLines = 65536;

// The window's stored size and place; the place only when it was stored. `fallbackTopLeft` is the
// default place (left of the main window, top-aligned with it).
QRect ReadPartsListWindowGeometry(const SettingsStore& store, QPoint fallbackTopLeft);

TQuickAddChoices ReadQuickAddChoices(const SettingsStore& store);

// The export dialog's column order: "SortExp0" to "SortExp19", the column id at each position.
// Ids that are not each of 0 to 19 exactly once (an id out of range, a repeated one) give the
// default order 0 to 19, so no column is lost for good.
std::array<int, 20> ReadExportColumnOrder(const SettingsStore& store);

// The note for a list above 2,500 lines.
QString LongPartsListNote(const QString& name, int lineCount);

// Writes the window's place (`geometry.topLeft()`) and client size, the tab, the names, the
// quick-add choices and every restored list: into its own file when that is not current (then
// the settings point at it), else, when the file cannot be written, as a stream in the
// settings. Returns the notes of lists above 2,500 lines (all of them are saved in full).
// The own files are written together through `runWrites`, from copies of the lists.
// Throws EStreamError when a stream cannot be built.
QStringList SavePartsLists(SettingsStore& store, TPartsListsState& state, const QRect& geometry,
                           const TQuickAddChoices& quickAdd, const WriteRunner& runWrites = {});

} // namespace zembrix
