#pragma once
// Widths of combo boxes that follow their items.
class QComboBox;

namespace zembrix {

// Widens the combo box to its widest item: the item's text width in the window's font + 24, or
// the width the style gives a box showing that text when that is more, plus a scroll bar's width
// when the box has more items than its drop-down shows, and at most half its screen's width. A
// box that is already wide enough keeps its width (never narrowed). The texts are measured on a worker thread
// while the windows go on painting: a customer's list of many thousand entries takes seconds to measure.
void FitComboWidth(QComboBox* combo);

} // namespace zembrix
