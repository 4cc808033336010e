#include "gui/partslist/parts_list_view.h"

#include "gui/controls/eliding_header.h"
#include "gui/controls/item_text_direction.h"

#include "core/partslist/parts_list_adding.h"
#include "core/partslist/parts_list_ordering.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace zembrix {

QColor PartsListLineColour(quint32 colour) {
    if (colour & 0xFF000000u) {
        // The class library's system colours by their index.
        const QPalette palette = QApplication::palette();
        switch (colour & 0xFFu) {
        case 5: // clWindow
            return palette.color(QPalette::Base);
        case 8: // clWindowText
            return palette.color(QPalette::Text);
        case 13: // clHighlight
            return palette.color(QPalette::Highlight);
        case 14: // clHighlightText
            return palette.color(QPalette::HighlightedText);
        case 18: // clBtnText
            return palette.color(QPalette::ButtonText);
        case 24: // clInfoBk
            return palette.color(QPalette::ToolTipBase);
        default: // clBtnFace and the other faces
            return palette.color(QPalette::Button);
        }
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QString QuantityAfterEdit(const QString& text) {
    const std::optional<qint32> n = PartsListInteger(text);
    return n && *n > 0 ? text : QStringLiteral("1");
}

// ==== PartsListModel ==========================================================================

namespace {

// What a cell shows of its text: one line, cut where no column could show more. A remark can
// be megabytes of pasted text; laid out whole for every paint and size hint it held the window
// for seconds. The cell editor and every export take the whole text.
QString ShownCellText(const QString& text) {
    constexpr qsizetype MaxShown = 1000;
    const bool long_ = text.size() > MaxShown;
    if (!long_ && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString shown = text.left(MaxShown);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(u'\r', u' ');
    shown.replace(u'\n', u' ');
    if (long_)
        shown += QChar(0x2026); // "…"
    return shown;
}

} // namespace

PartsListModel::PartsListModel(PartsListContent& content, const PartsListCaptions& captions, QObject* parent)
    : QAbstractTableModel(parent), content_(content), captions_(captions) {}

void PartsListModel::Reset() {
    beginResetModel();
    endResetModel();
}

int PartsListModel::AppendLines(const QList<PartsListLine>& lines) {
    if (lines.isEmpty())
        return -1;
    const int first = int(content_.lines.size());
    beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
    const int last = PlaceNewLines(content_.lines, lines, TAddPlacement::Append, -1);
    endInsertRows();
    return last;
}

int PartsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(content_.lines.size());
}

int PartsListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PartsListColumnCount;
}

QVariant PartsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= content_.lines.size())
        return {};
    const PartsListLine& line = std::as_const(content_.lines)[index.row()];
    const auto column = PartsListColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return ShownCellText(line.Column(column));
    case Qt::EditRole:
        return line.Column(column);
    case Qt::BackgroundRole:
        return PartsListLineColour(column == PartsListColumns::ColLineNo ? PartsListColours::LineNumber
                                                                         : line.onlineLinks.Colour);
    case Qt::TextAlignmentRole:
        if (column == PartsListColumns::ColPartNo || column == PartsListColumns::ColLineNo)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant PartsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < PartsListColumnCount)
        return captions_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PartsListModel::flags(const QModelIndex& index) const {
    return locked_ ? QAbstractTableModel::flags(index) : QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool PartsListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (locked_ || role != Qt::EditRole || !index.isValid() || index.row() >= content_.lines.size())
        return false;
    if (beforeEdit_)
        beforeEdit_();
    PartsListLine& line = content_.lines[index.row()];
    line.Column(PartsListColumn(index.column())) = value.toString();
    line.caption = QuantityAfterEdit(line.caption);
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), PartsListColumnCount - 1));
    return true;
}

// ==== TListView ===============================================================================

namespace {

// The cell editor is watched by its view, which lets the menu shortcuts through.
class CellEditorDelegate : public TOwnDirectionDelegate {
public:
    using TOwnDirectionDelegate::TOwnDirectionDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(this->parent());
        return editor;
    }
};

} // namespace

TListView::TListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Captions wider than their columns end in "…" instead of being cut at the column's edge.
    setHeader(new TElidingHeader(this));
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    setItemDelegate(new CellEditorDelegate(this));
}

bool TListView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched != this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (passedShortcuts_.contains(pressed)) {
            // Not taken by the editor: the shortcut runs its menu entry.
            event->ignore();
            return true;
        }
    }
    return QTreeView::eventFilter(watched, event);
}

bool TListView::EditCellAt(QPoint point) {
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return false;
    setCurrentIndex(index);
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void TListView::CommitCellEdit() {
    if (!FEditing())
        return;
    if (QWidget* editor = focusWidget(); editor && editor != this && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TListView::CancelCellEdit() {
    if (!FEditing())
        return;
    if (QWidget* editor = focusWidget(); editor && editor != this && isAncestorOf(editor))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    else
        setState(QAbstractItemView::NoState);
}

void TListView::ClearEditorText() {
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()); edit && isAncestorOf(edit))
        edit->clear();
}

// The selection is read and set by its ranges, never row by row: a row's own test walks every
// range, so a list of tens of thousands of selected lines, each its own range, took minutes to
// count, and as long again for the header to paint.
QList<bool> TListView::SelectedFlags() const {
    const int count = model() ? model()->rowCount() : 0;
    QList<bool> flags(count, false);
    if (selectionModel())
        for (const QItemSelectionRange& range : selectionModel()->selection())
            for (int row = std::max(range.top(), 0); row <= std::min(range.bottom(), count - 1); ++row)
                flags[row] = true;
    return flags;
}

void TListView::SetSelectedFlags(const QList<bool>& flags) {
    // One range for each run of selected lines.
    QItemSelection selection;
    for (int row = 0; row < flags.size(); ++row) {
        if (!flags[row])
            continue;
        const int top = row;
        while (row + 1 < flags.size() && flags[row + 1])
            ++row;
        selection.append(
            QItemSelectionRange(model()->index(top, 0), model()->index(row, PartsListColumnCount - 1)));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int TListView::SelectedCount() const {
    return int(SelectedFlags().count(true));
}

int TListView::FirstSelected() const {
    int first = -1;
    if (selectionModel())
        for (const QItemSelectionRange& range : selectionModel()->selection())
            if (range.isValid() && (first < 0 || range.top() < first))
                first = range.top();
    return first;
}

void TListView::SelectOnly(int row) {
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TListView::mousePressEvent(QMouseEvent* event) {
    // Any press ends a running edit without storing it (a left or right press has committed it
    // already by taking the focus) and is remembered for the Ctrl trigger.
    CancelCellEdit();
    lastClickPoint_ = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        EditCellAt(lastClickPoint_);
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        Q_EMIT DoubleClicked(index.isValid() ? index.column() : -1);
    }
}

void TListView::keyPressEvent(QKeyEvent* event) {
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !FEditing()) {
        event->accept();
        // Return on a line opens it as a double click does, once the key has been handled: the
        // main window's Return actions (integrated) look at the focus after it, which the
        // dialog would take.
        const QModelIndex current = currentIndex();
        if (!event->isAutoRepeat() && current.isValid())
            QTimer::singleShot(0, this, [this, column = current.column()] { Q_EMIT DoubleClicked(column); });
        return;
    }
    QTreeView::keyPressEvent(event);
    if (event->key() == Qt::Key_Control && !FEditing() && lastClickPoint_.x() >= 0)
        EditCellAt(lastClickPoint_);
}

void TListView::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    ResetMousePos();
    CancelCellEdit();
}

void TListView::wheelEvent(QWheelEvent* event) {
    QTreeView::wheelEvent(event);
    ResetMousePos();
    CancelCellEdit();
}

} // namespace zembrix
