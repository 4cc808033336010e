#pragma once
// Menus reached the way a user reaches them: the click that opens the menu (a button's drop-down
// arrow, a right click), then a click on one of its items.
#include "gui/controls/tool_bar_items.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace zembrix::test {

// Runs `open`, which opens a menu (shown at once or run in a loop of its own), and clicks through
// the items of `path`: each but the last a sub-menu's item (named as it or as its sub-menu), whose
// sub-menu the click opens, the last the item chosen. False when no menu opened or one shows no
// such item enabled (the menus are then closed).
inline bool ClickPathOfOpenedMenu(const std::function<void()>& open, const QStringList& path) {
    bool chosen = false;
    qsizetype step = 0;
    QMenu* awaited = nullptr;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || (awaited && menu != awaited))
            return;
        QAction* found = nullptr;
        for (QAction* item : menu->actions())
            if ((item->objectName() == path[step] ||
                 (item->menu() && item->menu()->objectName() == path[step])) &&
                item->isVisible() && item->isEnabled())
                found = item;
        const bool last = step + 1 == path.size();
        if (!found || (!last && !found->menu())) {
            poll.stop();
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            return;
        }
        awaited = found->menu();
        if (last)
            poll.stop();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(found).center());
        chosen = last;
        ++step;
    });
    poll.start();
    open();
    for (int waited = 0; poll.isActive() && waited < 5000; waited += 20)
        QTest::qWait(20);
    if (poll.isActive()) {
        poll.stop();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    return chosen;
}

// Runs `open`, which opens a menu (shown at once or run in a loop of its own), and clicks the
// item `name` of the menu shown; false when no menu opened or it shows no such item enabled (the
// menu is then closed).
inline bool ClickItemOfOpenedMenu(const std::function<void()>& open, const QString& name) {
    return ClickPathOfOpenedMenu(open, {name});
}

// A click on the arrow (the right end) of `button`, and on the items of `path` in the drop-down
// menu it shows and its sub-menus; false when the button is not shown.
inline bool ChooseFromDropDown(QToolButton* button, const QStringList& path) {
    if (!button->isVisible())
        return false;
    return ClickPathOfOpenedMenu(
        [button] {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        },
        path);
}

// The names of the items shown (visible) in the menu that `open` opens, which is closed again;
// empty when no menu opened.
inline QStringList ShownItemsOfOpenedMenu(const std::function<void()>& open) {
    QStringList shown;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* item : menu->actions())
            if (item->isVisible() && !item->isSeparator())
                shown << (item->menu() && item->objectName().isEmpty() ? item->menu()->objectName()
                                                                       : item->objectName());
        menu->close();
    });
    poll.start();
    open();
    for (int waited = 0; poll.isActive() && waited < 5000; waited += 20)
        QTest::qWait(20);
    return shown;
}

// A click on the arrow (the right end) of `button`, and on the item `name` of the drop-down menu
// it shows.
inline bool ChooseFromDropDown(QToolButton* button, const QString& name) {
    return ChooseFromDropDown(button, QStringList{name});
}

// A button of a tool bar with a drop-down, as the bar shows it: in the bar, its arrow and the items
// of `path` in its drop-down; when the bar has no room for it, the bar's "»", the button's entry
// there and the items of `path` under it. False when neither shows it.
inline bool ChooseFromToolBarButton(QToolButton* button, const QStringList& path) {
    if (button->isVisible())
        return ChooseFromDropDown(button, path);
    QToolButton* overflow = OverflowButtonOf(qobject_cast<QToolBar*>(button->parentWidget()));
    // (The bar shows its "»" once it has laid its buttons out.)
    return overflow && ShownOnToolBar(button) &&
           QTest::qWaitFor([overflow] { return overflow->isVisible(); }, 2000) &&
           ChooseFromDropDown(overflow, QStringList{button->objectName()} + path);
}

// A left click on the middle of `widget` (a label or picture that opens a menu when clicked),
// and a click on the items of `path` in the menu it opens; false when the widget is not shown.
inline bool ChooseFromClickedMenu(QWidget* widget, const QStringList& path) {
    if (!widget->isVisible())
        return false;
    return ClickPathOfOpenedMenu([widget] { QTest::mouseClick(widget, Qt::LeftButton); }, path);
}

// A right click on the middle of `widget`, through its window as the platform delivers it (the
// window makes the context-menu request of it).
inline void RightClickOn(QWidget* widget) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, widget->mapTo(top, widget->rect().center()));
}

// A right click on the middle of `widget` (as `RightClickOn`), and a click on the items of `path`
// in the menu shown and its sub-menus; false when the widget is not shown.
inline bool ChooseFromContextMenu(QWidget* widget, const QStringList& path) {
    if (!widget->isVisible())
        return false;
    return ClickPathOfOpenedMenu([widget] { RightClickOn(widget); }, path);
}

// A right click on the middle of `widget`, and a click on the item `name` of the menu shown.
inline bool ChooseFromContextMenu(QWidget* widget, const QString& name) {
    return ChooseFromContextMenu(widget, QStringList{name});
}

} // namespace zembrix::test
