#pragma once
// Widths of combo boxes that follow their items.
class QComboBox;

namespace zembrix {

// Widens the combo box to its widest item: the item's text width in the window's font + 24,
// plus a scroll bar's width when the box has more items than its drop-down shows. A box that
// is already wide enough keeps its width (never narrowed).
void FitComboWidth(QComboBox* combo);

} // namespace zembrix
