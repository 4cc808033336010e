#pragma once

#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

namespace zembrix {

// A list cell whose text holds no right-to-left letter (a part number, a type code, a Latin
// designation), in a window laid out right to left: its text is drawn left to right, aligned as
// the window mirrors the cell. Drawn right to left, a text's leading and trailing dashes, slashes
// and commas, and the "…" of a cut text, moved to its other end ("…-TRXL-GF-10-10").
void DrawTextInItsOwnDirection(QStyleOptionViewItem& option);

// The item delegate of a view whose cells are text only: each text drawn in its own direction.
class TOwnDirectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace zembrix
