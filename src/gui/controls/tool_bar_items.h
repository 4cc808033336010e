#pragma once
// A tool bar shows the widgets put on it as their actions say (a widget's own visibility is the
// bar's to set): these reach the action of such a widget. A tool bar that stands in a layout
// rather than in a main window's tool-bar area gets a working overflow ("»") here.
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace zembrix {

// The tool-bar action of `widget`; nullptr when it is not on a tool bar.
QAction* ToolBarActionOf(QWidget* widget);
// Shows or hides `widget`, through its tool-bar action when it stands on a tool bar.
void ShowOnToolBar(QWidget* widget, bool visible);
// Whether `widget` is meant to be shown: its tool-bar action's visibility when it stands on a
// tool bar (in the bar or in its overflow), else its own.
bool ShownOnToolBar(const QWidget* widget);

// Gives `bar` an overflow button (named the bar's name + "Overflow") over the place of the
// bar's own "»": its menu lists every shown widget of the bar that the bar has no room for, a
// button's entry with the button's picture, text and enabled state, and choosing an entry
// clicks the button (or opens its menu when the button only opens one). A bar in a layout
// needs it: the bar's own "»" lists no widget.
void AddOverflowMenu(QToolBar* bar);
// The overflow button of `bar`, nullptr when it has none.
QToolButton* OverflowButtonOf(QToolBar* bar);

} // namespace zembrix
