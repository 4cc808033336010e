#pragma once
// Return on a focused button of a dialog presses that button, as on the desktop the program
// comes from, also where the button is no default button (the dialogs whose Return moves from
// edit to edit have none). Called from the dialog's key handling, after the focused control
// has left the key alone.
class QKeyEvent;
class QWidget;

namespace zembrix {

// True, with the button clicked and the key taken, when `event` is Return or Enter and the
// dialog's focused control is an enabled push button or tool button.
bool ReturnPressesFocusedButton(QWidget& dialog, QKeyEvent* event);

} // namespace zembrix
