#include "gui/controls/tool_bar_items.h"

#include <QAction>
#include <QToolBar>

namespace zembrix {

QAction* ToolBarActionOf(QWidget* widget) {
    if (auto* bar = widget ? qobject_cast<QToolBar*>(widget->parentWidget()) : nullptr)
        for (QAction* action : bar->actions())
            if (bar->widgetForAction(action) == widget)
                return action;
    return nullptr;
}

void ShowOnToolBar(QWidget* widget, bool visible) {
    if (QAction* action = ToolBarActionOf(widget))
        action->setVisible(visible);
    else if (widget)
        widget->setVisible(visible);
}

} // namespace zembrix
