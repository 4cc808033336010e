// The popup menu with its list display.
#include "gui/controls/popup_menu.h"

#include "core/settings/window_placement.h"
#include "core/text/user_text.h"
#include "gui/controls/drawable_symbols.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace zembrix {

namespace {

// Draws `caption` in `rect` with a tab stop every `tabStop` pixels; what does not fit ends in "…".
// Each run between tabs is drawn at its stop, and the run that would pass the right edge is cut.
void DrawTabbedLine(QPainter* painter, const QRect& rect, const QString& caption, const QFontMetrics& metrics,
                    int tabStop) {
    const QStringList runs = caption.split(u'\t');
    const QString ellipsis = QStringLiteral("…");
    const int room = rect.width();
    int x = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QString& run = runs[i];
        const int width = metrics.horizontalAdvance(run);
        const bool last = i == runs.size() - 1;
        // The next run's stop lies beyond the edge: the line ends in "…" after this run.
        const int next = last ? x + width : (x + width) / tabStop * tabStop + tabStop;
        const bool restFits = last || next < room;
        QString shown = run;
        if (x + width > room || (!restFits && x + width + metrics.horizontalAdvance(ellipsis) > room))
            shown = metrics.elidedText(run + (restFits ? QString() : ellipsis), Qt::ElideRight, room - x);
        else if (!restFits)
            shown += ellipsis;
        painter->drawText(QRect(rect.left() + x, rect.top(), std::max(room - x, 0), rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        if (shown != run)
            return;
        x = next;
    }
}

// Draws a line: its background, the caption with tab stops every ten average character widths
// (cut with "…" where it is wider than the line), and a focus frame on the current line.
class PopupLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        DrawTabbedLine(painter, option.rect.adjusted(2, 0, -2, 0), index.data().toString(),
                       option.fontMetrics, 10 * option.fontMetrics.averageCharWidth());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(palette.text().color(), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TPopupForm::LineHeight};
    }
};

// The work area of the screen at `pos`; empty without a screen.
QRect WorkAreaAt(const QPoint& pos) {
    const QScreen* screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The top-left corner of a window of `size` that opens at `pos`: there when it fits, else moved
// up and left as far as it must to lie whole inside the work area of the screen at `pos`, so
// that no line lies beyond the screen's edge, out of sight and reach.
QPoint PlaceOnScreen(const QPoint& pos, const QSize& size) {
    const QRect area = WorkAreaAt(pos);
    return area.isEmpty() ? pos : KeepInsideWorkArea(QRect(pos, size), area).topLeft();
}

} // namespace

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

void TPopupMenu::Popup(const QPoint& pos) {
    if (mode_ == NormalMode) {
        popup(pos);
        return;
    }
    if (listWindow_)
        listWindow_->close();
    auto* form = new TPopupForm(this, visibleLines_, owner_, WorkAreaAt(pos).size());
    listWindow_ = form;
    form->move(PlaceOnScreen(pos, form->size()));
    form->show();
    form->List()->setFocus();
}

TPopupForm::TPopupForm(TPopupMenu* menu, int visibleLines, QWidget* ownerControl, const QSize& room)
    : QWidget(ownerControl, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), menu_(menu) {
    setObjectName(QStringLiteral("PopupForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PopupList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setItemDelegate(new PopupLineDelegate(list_));
    list_->setMouseTracking(true);
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    list_->setPalette(palette);
    const QList<QAction*> actions = menu->actions();
    // A line shows the caption as the menu would; a symbol the list's font lacks (the square
    // between two ident codes) shows as its stand-in.
    for (QAction* action : actions)
        list_->addItem(DrawableSymbols(ShownMenuText(action->text()), list_->font()));
    // No line is marked when the list opens, also once it has the focus (a list view otherwise
    // makes its first line current then, unselected): the first Down or Up marks the first line.
    list_->setCurrentIndex(QModelIndex());
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);

    // A screen lower than the lines asked for shows as many as it has room for.
    if (room.isValid())
        visibleLines = std::min(visibleLines, std::max(1, (room.height() - 4) / LineHeight));
    const int lines = std::max<int>(0, std::min<int>(visibleLines, int(actions.size())));
    int width = ListWidth;
    if (actions.size() > visibleLines) {
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
        list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (room.isValid())
        width = std::min(width, room.width() - 4);
    list_->setGeometry(2, 2, width, lines * LineHeight);
    setFixedSize(width + 4, lines * LineHeight + 4);
}

void TPopupForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPopupForm::Choose(int row) {
    QPointer<TPopupMenu> menu = menu_;
    close();
    if (menu && row >= 0 && row < menu->actions().size())
        menu->actions().at(row)->trigger();
}

void TPopupForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose(list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow() : -1);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool TPopupForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            return true;
        }
    }
    if (watched == list_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (QListWidgetItem* item = list_->itemAt(pos))
                list_->setCurrentItem(item);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            QListWidgetItem* item = list_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            Choose(item ? list_->row(item) : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zembrix
