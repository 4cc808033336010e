#pragma once
// The parts lists' working state between runs: the ten lists, their names and the current list,
// the window's place and size, and the quick-add choices. Saved at close, restored at the first
// activation. The window reads and applies the plain values here.
#include "core/partslist/parts_list_stream.h"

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
};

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
// quick-add choices and, as streams, every restored list. Returns the notes of lists above
// 2,500 lines (all of them are saved in full). Throws EStreamError when a stream cannot be built.
QStringList SavePartsLists(SettingsStore& store, const TPartsListsState& state, const QRect& geometry,
                           const TQuickAddChoices& quickAdd);

} // namespace zembrix
