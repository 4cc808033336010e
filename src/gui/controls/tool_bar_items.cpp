/*
 * Shows and hides widgets on a tool bar and gives the bar a menu for the buttons it has no room
 * for. Visibility goes through the action the bar keeps for a widget, and a visible action with a
 * hidden widget is what marks an item as overflowing. AddOverflowMenu attaches a helper object
 * that watches the bar's events, places its button after the layout has settled and rebuilds the
 * menu whenever it opens. Menu entries click the real buttons or show their menus, so the commands
 * stay with the buttons.
 */
#include "gui/controls/tool_bar_items.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace zembrix {

// Only a direct child of a tool bar can match; null, or a widget the bar has no action for, gives
// null.
QAction* ToolBarActionOf(QWidget* widget) {
    if (auto* bar = widget ? qobject_cast<QToolBar*>(widget->parentWidget()) : nullptr)
        for (QAction* action : bar->actions())
            if (bar->widgetForAction(action) == widget)
                return action;
    return nullptr;
}

// An item that overflows still counts as shown, since its action stays visible.
bool ShownOnToolBar(const QWidget* widget) {
    if (!widget)
        return false;
    if (QAction* action = ToolBarActionOf(const_cast<QWidget*>(widget)))
        return action->isVisible();
    // isHidden rather than isVisible, so a widget in a window not yet open still counts as shown.
    return !widget->isHidden();
}

// The bar's layout decides over its widgets by their actions, so a direct setVisible on the widget
// would not last.
void ShowOnToolBar(QWidget* widget, bool visible) {
    if (QAction* action = ToolBarActionOf(widget))
        action->setVisible(visible);
    else if (widget)
        widget->setVisible(visible);
}

namespace {

// The button is found again by the bar's object name plus this suffix, so the bar must be named
// before AddOverflowMenu and keep that name.
const char* const OverflowSuffix = "Overflow";

// The widgets the bar means to show but has no room for: their actions are visible, the bar's
// layout hid them.
QList<QWidget*> OverflowingWidgets(QToolBar* bar) {
    QList<QWidget*> widgets;
    for (QAction* action : bar->actions()) {
        QWidget* widget = bar->widgetForAction(action);
        if (widget && action->isVisible() && widget->isHidden())
            widgets << widget;
    }
    return widgets;
}

class TToolBarOverflow final : public QObject {
public:
    // The bar is the parent and so deletes this object, the button and the menu with itself.
    explicit TToolBarOverflow(QToolBar* bar) : QObject(bar), bar_(bar) {
        // A plain child without an action, so the bar's layout does not move or hide it.
        button_ = new QToolButton(bar);
        button_->setObjectName(bar->objectName() + QLatin1String(OverflowSuffix));
        button_->setText(QStringLiteral("»"));
        button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button_->setAutoRaise(true);
        button_->setPopupMode(QToolButton::InstantPopup);
        menu_ = new QMenu(button_);
        menu_->setObjectName(bar->objectName() + QLatin1String(OverflowSuffix) + QStringLiteral("Menu"));
        button_->setMenu(menu_);
        button_->hide();
        connect(menu_, &QMenu::aboutToShow, this, &TToolBarOverflow::FillMenu);
        // The bar lays its items out after a resize or a change of its actions: the button
        // follows once that is done.
        sync_ = new QTimer(this);
        // Starting a running timer restarts it, so a burst of events leads to one Place.
        sync_->setSingleShot(true);
        sync_->setInterval(0);
        connect(sync_, &QTimer::timeout, this, &TToolBarOverflow::Place);
        bar->installEventFilter(this);
        connect(bar, &QToolBar::actionTriggered, sync_, qOverload<>(&QTimer::start));
    }

    QToolButton* Button() const { return button_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::LayoutRequest:
            case QEvent::ActionChanged:
            case QEvent::ActionAdded:
            case QEvent::ActionRemoved:
                sync_->start();
                break;
            default:
                break;
            }
        }
        // The events are just observed; the bar still handles them.
        return false;
    }

private:
    // Over the bar's own extension button when it shows, else at the bar's right end.
    void Place() {
        // (A bar not shown yet has laid nothing out.)
        const bool overflowing = bar_->isVisible() && !OverflowingWidgets(bar_).isEmpty();
        button_->setVisible(overflowing);
        if (!overflowing)
            return;
        QRect place;
        // The bar's own extension button is recognised as a visible tool button that has no action
        // and is not ours.
        for (QToolButton* own : bar_->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (own != button_ && !ToolBarActionOf(own) && own->isVisible())
                place = own->geometry();
        // On a bar 400 wide and 30 high, a button 20 wide goes to column 380 at full height.
        if (!place.isValid()) {
            const int width = button_->sizeHint().width();
            place = QRect(bar_->width() - width, 0, width, bar_->height());
        }
        button_->setGeometry(place);
        // Ours must lie on top, or the extension button would take the clicks.
        button_->raise();
    }

    void FillMenu() {
        menu_->clear();
        // Clearing the menu does not delete the submenus, so those of the last opening are deleted
        // here. The exchange empties the list for the new ones.
        for (QMenu* sub : std::exchange(submenus_, {}))
            if (sub)
                sub->deleteLater();
        for (QWidget* widget : OverflowingWidgets(bar_)) {
            auto* button = qobject_cast<QToolButton*>(widget);
            // Other widgets, such as a combo box, get no entry.
            if (!button)
                continue;
            QString text = button->text();
            if (text.isEmpty())
                text = button->toolTip();
            if (text.isEmpty())
                text = button->objectName();
            // The button may be deleted before the entry is chosen; the click then does nothing.
            const QPointer<QToolButton> target(button);
            const auto click = [target] {
                if (target)
                    target->click();
            };
            QAction* entry = nullptr;
            if (button->menu() && button->popupMode() == QToolButton::InstantPopup) {
                entry = menu_->addAction(button->icon(), text);
                // The entry shows the button's own menu, not a copy.
                entry->setMenu(button->menu());
            } else if (button->menu()) {
                // A button with a command and a drop-down: a submenu with the command first and
                // the drop-down's items under it, so nothing on the button is out of reach.
                auto* sub = new QMenu(text, menu_);
                sub->setIcon(button->icon());
                sub->setObjectName(button->objectName() + QStringLiteral("OverflowMenu"));
                submenus_ << sub;
                QAction* command = sub->addAction(button->icon(), text);
                command->setObjectName(button->objectName());
                connect(command, &QAction::triggered, this, click);
                // On each opening the items of the last one are taken out and the current ones put
                // in. removeAction does not delete them, so they remain the drop-down's.
                connect(sub, &QMenu::aboutToShow, this, [sub, command, dropDown = QPointer<QMenu>(button->menu())] {
                    for (QAction* action : sub->actions())
                        if (action != command)
                            sub->removeAction(action);
                    if (!dropDown)
                        return;
                    // The drop-down fills its items as it opens (previews, links of the product).
                    Q_EMIT dropDown->aboutToShow();
                    sub->addSeparator();
                    sub->addActions(dropDown->actions());
                });
                entry = menu_->addMenu(sub);
            } else {
                entry = menu_->addAction(button->icon(), text);
                connect(entry, &QAction::triggered, this, click);
            }
            entry->setObjectName(button->objectName());
            entry->setToolTip(button->toolTip());
            // The state is read at opening, so a disabled button gives a disabled entry, or a
            // submenu that cannot be opened.
            entry->setEnabled(button->isEnabled());
        }
    }

    QToolBar* bar_;
    QToolButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
    QTimer* sync_ = nullptr;
    QList<QPointer<QMenu>> submenus_;
};

} // namespace

// A second call for the same bar does nothing.
void AddOverflowMenu(QToolBar* bar) {
    if (!bar || OverflowButtonOf(bar))
        return;
    new TToolBarOverflow(bar);
}

QToolButton* OverflowButtonOf(QToolBar* bar) {
    return bar ? bar->findChild<QToolButton*>(bar->objectName() + QLatin1String(OverflowSuffix),
                                              Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace zembrix
