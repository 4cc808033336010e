#pragma once
// TPartsListDocking: where the parts-list window stands. Integrated in the main window's bottom
// panel, or floating beside one of the main window's sides (following its moves and resizes and
// snapping back after the user moved it), or floating where the user puts it. It owns the
// window's alignment button and menu and the main window's show/hide button.
#include "core/partslist/parts_list_placement.h"

#include <QObject>
#include <QRect>
#include <QSet>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;
class QWidget;
class QWindow;

namespace zembrix {

class ProgramState;
class SettingsStore;
class TPartListForm;

struct TPartsListDockingParts {
    QWidget* MainWindow = nullptr;
    TPartListForm* Form = nullptr;
    QWidget* PanelPartsList = nullptr;       // the integrated window's room
    QSplitter* SplitterPartsList = nullptr;  // the result lists above that room
    QToolButton* ShowPartslist = nullptr;    // the main window's parts-list button
    QAction* ShowHidePartsListWindow = nullptr; // that button's place in its tool bar
    // The placement chosen in the settings dialog; none while the dialog does not exist.
    std::function<std::optional<PartsListPlacement>()> Placement;
    // Makes a placement the dialog's choice (and stores it).
    std::function<void(PartsListPlacement)> ChoosePlacement;
    // Docks the 3D preview at the main window's edge.
    std::function<void()> AlignCADPreviewWindow;
};

class TPartsListDocking : public QObject {
    Q_OBJECT
public:
    TPartsListDocking(ProgramState& state, const TPartsListDockingParts& parts, QObject* parent = nullptr);

    // Applies the chosen placement: integrates the window or makes it float again, sets the
    // alignment button's image and hint and places the window.
    void ApplyPartsListAlignment();
    // Moves the floating window beside the main window for the sides, narrowed (lowered) to the
    // room the side leaves on the screen; None and Integrated, and platforms where a program
    // cannot place its windows, leave it.
    void PositionPartsListWindow();
    // The main window's parts-list button: shows or hides the window.
    void ShowPartslistClick();
    // The main window was resized: a window on the right or below follows, and so does the
    // 3D preview.
    void FormResize();
    // The first activation: the window is shown when it was shown at the last close or lies
    // integrated, then the placement is applied.
    void ShowAtStart(bool shownAtLastClose);
    // The alignment button: opens its menu at the pointer.
    void ButtonPLAlignmentMouseUp();
    // A choice of the alignment menu (its tag, 1 integrated … 6 none).
    void PLAlignmentClick(int tag);
    // The alignment button's image and hint, and the show button's hint (show or hide, as the
    // window stands), in the language shown.
    void ShowPlacementHints();

    bool PartsListShown() const { return partsListShown_; }
    PartsListPlacement CurrentPlacement() const;
    // While integrated: the room made at least `minimumHeight` high, in global coordinates.
    std::optional<QRect> IntegratedRoomAtLeast(int minimumHeight);
    // While integrated: the room as high as it was left at the last close, and never lower
    // than the window needs; and its height written for the next start.
    void RestoreIntegratedHeight(const SettingsStore& store);
    void SaveIntegratedHeight(SettingsStore& store) const;
    // Whether this platform lets a program place its top-level windows (not so on Wayland).
    static bool CanPlaceWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Integrated() const;
    void Integrate();
    void Float();
    // The room made `wanted` high, but never lower than the window needs nor so high that
    // the lists above it get less than they need.
    void ShowIntegratedHeight(int wanted);
    void UpdateAlignmentButton(PartsListPlacement placement);
    void UpdateShowButtonHint();
    // The main window moved (only while it is the active window the list follows).
    void WMMove();
    // The user's move or resize of the floating window ended: snap back to the side.
    void WMExitSizeMove();
    void WatchWindowHandles();

    ProgramState& state_;
    TPartsListDockingParts parts_;
    bool partsListShown_ = false;
    QToolButton* buttonPLAlignment_ = nullptr;
    QMenu* popupMenuPartListAlignment_ = nullptr;
    // Restarted by every move or resize of the floating window; runs out when the user's move
    // has been quiet a moment.
    QTimer* sizeMoveQuiet_ = nullptr;
    // Running while the window system answers our own moves: those are no user's.
    QTimer* ownMove_ = nullptr;
    // The floating window's size as the user last gave it, which a side with less room
    // narrows for a while, and the size it was last given here.
    std::optional<QSize> wantedSize_;
    QSize placedSize_;
    // The room's height while integrated, kept while the window floats.
    int integratedHeight_ = 0;
    // Windows shown but not yet mapped by the window manager.
    QSet<QWindow*> awaitingMapping_;
};

} // namespace zembrix
