#pragma once
// The copy menus of the detail panel's labels: each rewrites its captions as it opens, so that
// they preview what their entries copy, and runs the copy commands. A click on a label pops its
// menu up at the cursor once the double-click interval has passed; a double click copies the
// label's text instead.
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace zembrix {

class ProgramState;
class ShownProduct;
class TCopyCommands;
class OnlinePanel;

class TCopyMenus : public QObject {
    Q_OBJECT
public:
    TCopyMenus(ProgramState& state, ShownProduct& shown, TCopyCommands& commands, OnlinePanel& online,
               QWidget* window);

    // The addresses the picture menus' link items copy: the photo (168×126), the large photo and
    // the symbol, as the photo panel loaded them. Filled by the window.
    std::function<QString()> PhotoUrl;
    std::function<QString()> PhotoHiResUrl;
    std::function<QString()> SymbolUrl;

    // The menu of that name (`PopupMenuCopyPartNo`, …); nullptr for another name.
    QMenu* Menu(const QString& name) const { return menus_.value(name); }
    // A right click on a picture (`Image_SI0`, `ImagePICHiRes`, `Image_SYM`, `ImageSymHiRes`):
    // its copy menu pops up at `globalPosition`.
    void PictureMenu(const QString& picture, const QPoint& globalPosition);

    // --- The label clicks
    // `LabelPartNoClick`, `LabelTypeCodeClick`, `LabelDESCRIPTIONClick`, `Label_Add_Info`n`Click`:
    // the label's menu pops up at `globalPosition` once the double-click interval has passed.
    void LabelClick(const QString& label, const QPoint& globalPosition);
    // A label's menu at a screen position, at once: the menu key's, and a click's once no double
    // click followed.
    void PopupLabelMenu(const QString& label, const QPoint& globalPosition);
    // `LabelDblClickToCopy`: the label's text is copied and the pending menu is cancelled.
    void LabelDblClickToCopy(const QString& label);

    // --- The pop-up handlers: each rebuilds its captions from what the panel shows.
    void PopupMenuCopyPartNoPopup();
    void PopupMenuCopyTypeCodePopup();
    void PopupMenuCopyDescriptionPopup();
    void PopupMenuCopyAddInfoPopup(int column); // 1..9
    void PopupMenuCopyQuickDataSheetPopup();
    // The picture menus hide their link entries for additional products (kind "A").
    void PopupMenuCopyPicturePopup();

private:
    QMenu* NewMenu(const QString& name);
    // Column 4's `CopySub`: the alternatives' copy items, shown while the column lists them.
    void AddAlternativesSubMenu(QMenu* menu);
    QAction* NewItem(QMenu* menu, const QString& name, const std::function<void()>& run);
    QString CopyCaption() const;
    // Sets the caption of the item `name` to a preview of product texts; returns the item.
    QAction* SetPreview(const QString& name, const QString& caption);
    QAction* Item(const QString& name) const { return items_.value(name); }

    ProgramState& state_;
    ShownProduct& shown_;
    TCopyCommands& commands_;
    OnlinePanel& online_;
    QWidget* window_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> items_;
    QTimer* clickTimer_ = nullptr;
    QString pendingLabel_;
    QPoint pendingPosition_;
    QElapsedTimer doubleClicked_; // since the last double click
};

} // namespace zembrix
