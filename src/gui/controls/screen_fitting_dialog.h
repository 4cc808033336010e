#pragma once

#include <QWidget>

#include <optional>

namespace zembrix {

// The size the client area of top-level `window` may take inside the work area of its screen,
// its frame taken off; none without a screen.
std::optional<QSize> RoomOnScreen(const QWidget* window);

// Makes `dialog` fit the work area of its screen and returns the widget its contents are laid
// out on (the caller gives it the layout it gave the dialog before). The contents stand in a
// scroll area without a frame: on a screen with room the dialog takes their size and shows no
// scroll bar; on a screen smaller than they are (a small screen, a large scale factor) the
// dialog's least size is bounded by the work area, and what it has no room for is scrolled
// into view instead of lying beyond the screen's edge, out of reach of the mouse.
// A Fixed dialog has the size of its contents (their layout's size is fixed); a Resizable one
// starts at it, and the user may make it larger.
enum class DialogSizing { Fixed, Resizable };
QWidget* ScreenFittingContents(QWidget* dialog, DialogSizing sizing = DialogSizing::Fixed);

// Lays out the contents of `dialog` (made by ScreenFittingContents) at once and gives the dialog
// the size they ask for, as far as the work area has room: for texts changed just before a show.
void ActivateScreenFittingLayout(QWidget* dialog);

} // namespace zembrix
