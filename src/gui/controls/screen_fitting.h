#pragma once
// Windows that fit the work area of their screen whatever its size and scale: the main window's
// panels and the dialogs stand in scroll areas bounded by the work area, and a window placed
// before the window manager framed it is fitted again once the frame is known.
#include <QMargins>
#include <QWidget>

#include <optional>

class QMainWindow;

namespace zembrix {

// The frame the window manager put around top-level `window`; none while it is not known yet.
QMargins FrameMargins(const QWidget* window);

// The size the client area of top-level `window` may take inside the work area of its screen,
// its frame taken off; none without a screen.
std::optional<QSize> RoomOnScreen(const QWidget* window);

// The scroll area holding `panels` as the central widget of `window`. Its least size is the
// panels' least size as far as the screen's work area has room for it beside the window's frame
// and tool bars: on a screen with room the window keeps the panels' least size; only a smaller
// screen (a large scale factor) lets the window go lower or narrower, and the panels scroll.
QWidget* ScreenFittingClientArea(QMainWindow* window, QWidget* panels);

// When `window` has no frame yet (a window manager puts it around a window only after its first
// show), fits the window into its screen's work area again once the frame is known: a window
// placed at the work area's top edge would otherwise have its title bar above the screen. A
// maximised or full-screen window is left as it is.
void RefitOnceFramed(QWidget* window);

// Makes `dialog` fit the work area of its screen and returns the widget its contents are laid
// out on (the caller gives it the layout it gave the dialog before). The contents stand in a
// scroll area without a frame: on a screen with room the dialog takes their size and shows no
// scroll bar; on a screen smaller than they are (a small screen, a large scale factor) the
// dialog's least size is bounded by the work area, and what it has no room for is scrolled
// into view instead of lying beyond the screen's edge, out of reach of the mouse.
// A Fixed dialog has the size of its contents (their layout's size is fixed); a Resizable one
// starts at it, or at the size the caller gives it, and the user may make it larger; a size
// larger than the work area has room for is bounded by it when the dialog shows.
enum class DialogSizing { Fixed, Resizable };
QWidget* ScreenFittingContents(QWidget* dialog, DialogSizing sizing = DialogSizing::Fixed);

// Lays out the contents of `dialog` (made by ScreenFittingContents) at once and gives the dialog
// the size they ask for, as far as the work area has room: for texts changed just before a show.
void ActivateScreenFittingLayout(QWidget* dialog);

} // namespace zembrix
