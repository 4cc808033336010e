#pragma once
// A tool bar shows the widgets put on it as their actions say (a widget's own visibility is the
// bar's to set): these reach the action of such a widget.
class QAction;
class QWidget;

namespace zembrix {

// The tool-bar action of `widget`; nullptr when it is not on a tool bar.
QAction* ToolBarActionOf(QWidget* widget);
// Shows or hides `widget`, through its tool-bar action when it stands on a tool bar.
void ShowOnToolBar(QWidget* widget, bool visible);

} // namespace zembrix
