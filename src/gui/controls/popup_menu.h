#pragma once
// A popup menu that can show itself as a scrolling list: for a menu of many entries (the search
// history) a borderless list window of the item captions opens at the popup point instead of
// a tall menu; choosing a line triggers the corresponding action.
#include <QMenu>
#include <QPointer>
#include <QWidget>

class QListWidget;

namespace zembrix {

class TPopupForm;

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    enum Mode { NormalMode = 0, ListMode = 1 };
    explicit TPopupMenu(QWidget* parent = nullptr);

    Mode DisplayMode() const { return mode_; }
    void SetDisplayMode(Mode mode) { mode_ = mode; }
    int VisibleLines() const { return visibleLines_; }
    void SetVisibleLines(int lines) { visibleLines_ = lines; }
    // The window that keeps its active look while the list is open.
    QWidget* OwnerControl() const { return owner_; }
    void SetOwnerControl(QWidget* owner) { owner_ = owner; }

    // Normal mode: the menu at `pos`; list mode: a new list window with its top-left corner there,
    // moved up or left as far as the screen's work area needs to hold it whole.
    void Popup(const QPoint& pos);
    // The list window that is open, or nullptr.
    TPopupForm* ListWindow() const { return listWindow_; }

private:
    Mode mode_ = NormalMode;
    int visibleLines_ = 5;
    QWidget* owner_ = nullptr;
    QPointer<TPopupForm> listWindow_;
};

// The list window: one line per menu item, 15 pixels high, 460 pixels wide (and the scroll bar
// and 16 more when the menu has more items than the visible lines), with a grey frame. On a
// screen smaller than that (`room`, the work area it opens on; empty for no bound) it shows the
// lines it has room for, narrower, and scrolls the others into view.
class TPopupForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int LineHeight = 15;
    static constexpr int ListWidth = 460;

    TPopupForm(TPopupMenu* menu, int visibleLines, QWidget* ownerControl, const QSize& room = QSize());
    QListWidget* List() const { return list_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the window, then triggers the action of `row` (nothing for -1).
    void Choose(int row);

    TPopupMenu* menu_;
    QListWidget* list_;
};

} // namespace zembrix
