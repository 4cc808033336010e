#include "gui/main/main_window_controls.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zembrix {

void THighlightImage::SetHighlight(bool on) {
    if (on == highlight_)
        return;
    highlight_ = on;
    update();
}

void THighlightImage::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!highlight_)
        return;
    QPainter painter(this);
    QPen pen{QColor::fromRgb(HighlightColour)};
    pen.setWidth(HighlightWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen's middle runs inside the edge, so all three pixels lie in the client area.
    const int inset = HighlightWidth / 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

namespace {

class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(OwnerDrawnItemHeight);
        return size;
    }
};

} // namespace

void SetOwnerDrawnItemHeight(QComboBox* box) {
    if (!box)
        return;
    box->setItemDelegate(new FixedHeightDelegate(box));
}

} // namespace zembrix
