#pragma once
// The commands that rearrange or reduce the lines of one parts list: moving the selected lines,
// sorting by a column, merging lines of the same product, rounding quantities up to the packing
// unit, multiplying quantities and deleting the selected lines. They work on the plain lines and
// a selection flag per line; the window shows the result.
#include "core/partslist/parts_list_line.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace zembrix {

// The lines of a list with one selection flag per line (same length). Flags move with their
// lines.
struct PartsListRows {
    QList<PartsListLine>& lines;
    QList<bool>& selected;
};

// A quantity or packing-unit text as a 32-bit integer: an optional sign and decimal digits only.
std::optional<qint32> PartsListInteger(const QString& text);

// Moves one line by inserting it at `toIndex` first and then removing it from `fromIndex`:
// one place up is to = from - 1, one place down to = from + 2, to the end to = line count.
void MoveItem(PartsListRows rows, int fromIndex, int toIndex);

// The four moves of the selected lines; each returns whether any line moved.
bool MoveSelectedUp(PartsListRows rows);
bool MoveSelectedDown(PartsListRows rows);
bool MoveSelectedFirst(PartsListRows rows);
bool MoveSelectedLast(PartsListRows rows);

// The column sort shared by the ten lists: the previous column and one direction for all.
struct TPartsListSortState {
    int FSortColumn = 0;
    int FPrevSortColumn = 0;
    bool FSortDescending = false;

    // A click on `column`: the same column as before flips the direction, another sorts
    // ascending. Returns the column whose header arrow is to be cleared.
    int Click(int column);
};

// A stable sort of the lines (and their selection flags) by `column`: integers by value before
// every text, texts by their case-insensitive ASCII order; descending reverses the comparison,
// so equal cells keep their order either way.
void SortPartsList(PartsListRows rows, int column, bool descending);

// Merges lines whose ID1 (not empty) and ID2 are equal without regard to case: the first line's
// quantity becomes the sum and the later line is removed. With `onlyPacked`, a first line whose
// packing unit is exactly "1" merges nothing. A pair whose quantities are no integers, or whose
// sum leaves the 32-bit range, is left as it is and named in `skipped`.
struct TConsolidateResult {
    int merged = 0;
    QStringList skipped; // "ID1 | ID2" of each pair left unmerged
};
TConsolidateResult ConsolidateSameItems(PartsListRows rows, bool onlyPacked);

// Every quantity rounded up to a whole number of packing units. Lines whose quantity is no
// integer, whose packing unit is no integer or below 1, or whose result leaves the 32-bit range
// stay. Returns how many lines changed.
int RoundUpToPackagingUnits(QList<PartsListLine>& lines);

// The factor of "x ....": the typed text when it is a 32-bit integer.
std::optional<qint32> MultiplyFactor(const QString& text);

// Every selected line's quantity times `factor`; lines whose quantity is no integer or whose
// product leaves the 32-bit range stay. Returns how many lines changed.
int MultiplySelectedQuantities(PartsListRows rows, qint32 factor);

// Deletes the selected lines. Returns the index to select afterwards: the first deleted line's
// index, or the one before it when no line is left there; -1 when nothing was deleted or the list
// is empty now. With `dropped`, what the deletion lets go of (the deleted lines, or when most lines
// go the old list whole) is handed over there instead of destroyed here: a long list's lines take
// most of a second to free.
int DeleteSelectedLines(PartsListRows rows, QList<PartsListLine>* dropped = nullptr);

} // namespace zembrix
