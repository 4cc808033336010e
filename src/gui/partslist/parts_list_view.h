#pragma once
// One parts list on screen: a table model over the plain lines of the list and the report-style
// view that shows it. The view starts its in-place editor on its own triggers (a middle press
// on a cell, the Ctrl key at the last click point, the "Edit" menu entry) rather than Qt's, and
// every committed cell runs the quantity rule.
#include "core/partslist/parts_list_formats.h"
#include "core/partslist/parts_list_line.h"

#include <QAbstractTableModel>
#include <QKeySequence>
#include <QPoint>
#include <QTreeView>
#include <functional>

namespace zembrix {

// A line's background: 0x00BBGGRR, or a system colour (0xFF000000 + index) through the palette,
// so "clBtnFace" paints as the button face.
QColor PartsListLineColour(quint32 colour);

// The quantity rule after an in-place edit: a text that is no positive 32-bit integer is "1".
QString QuantityAfterEdit(const QString& text);

class PartsListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PartsListModel(PartsListContent& content, const PartsListCaptions& captions, QObject* parent = nullptr);

    PartsListContent& Content() { return content_; }
    // The lines changed as a whole: the view shows them anew.
    void Reset();
    void CaptionsChanged() { Q_EMIT headerDataChanged(Qt::Horizontal, 0, PartsListColumnCount - 1); }
    // Appends lines (column "#" numbered) as inserted rows: the view keeps its selection and
    // scroll position. Returns the index of the last line, -1 when none was added.
    int AppendLines(const QList<PartsListLine>& lines);
    // While locked (a run holds the lists) no cell can be edited in place.
    void SetLocked(bool locked) { locked_ = locked; }
    // Called before a cell edited in place is stored.
    void SetBeforeEdit(std::function<void()> beforeEdit) { beforeEdit_ = std::move(beforeEdit); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stores an edited cell, then applies the quantity rule to the line's quantity.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    PartsListContent& content_;
    const PartsListCaptions& captions_;
    bool locked_ = false;
    std::function<void()> beforeEdit_;
};

class TListView : public QTreeView {
    Q_OBJECT
public:
    explicit TListView(QWidget* parent = nullptr);

    PartsListModel* ListModel() const { return static_cast<PartsListModel*>(model()); }
    bool FEditing() const { return state() == QAbstractItemView::EditingState; }
    // Starts editing the cell under a client point of the viewport; nothing when none lies there.
    bool EditCellAt(QPoint point);
    void CommitCellEdit();
    void CancelCellEdit();
    // Empties the open editor's text (the delete command while an edit runs).
    void ClearEditorText();
    // The width the column's cells need.
    int ContentWidth(int column) const { return sizeHintForColumn(column); }
    void ResetMousePos() { lastClickPoint_ = QPoint(-1, -1); }
    QPoint LastClickPoint() const { return lastClickPoint_; }
    // Keys that stay the window's menu shortcuts while the cell editor is open (the editor
    // would otherwise take Del and Ctrl+letters for itself).
    void PassShortcuts(const QList<QKeySequence>& keys) { passedShortcuts_ = keys; }

    // One flag per line: selected or not.
    QList<bool> SelectedFlags() const;
    void SetSelectedFlags(const QList<bool>& flags);
    int SelectedCount() const;
    int FirstSelected() const;
    void SelectOnly(int row);

Q_SIGNALS:
    void CtrlPressed();
    // A double click, or Return on a line as the keyboard's road to it; `column` lies under the
    // pointer (the keyboard's current cell), -1 when no cell does.
    void DoubleClicked(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint lastClickPoint_{-1, -1};
    QList<QKeySequence> passedShortcuts_;
};

} // namespace zembrix
