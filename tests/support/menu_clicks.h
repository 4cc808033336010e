#pragma once
// Menus reached the way a user reaches them: the click that opens the menu (a button's drop-down
// arrow, a right click), then a click on one of its items.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace zembrix::test {

// Runs `open`, which opens a menu (shown at once or run in a loop of its own), and clicks the
// item `name` of the menu shown; false when no menu opened or it shows no such item enabled (the
// menu is then closed).
inline bool ClickItemOfOpenedMenu(const std::function<void()>& open, const QString& name) {
    bool chosen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&chosen, &poll, &name] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* item : menu->actions())
            if (item->objectName() == name && item->isVisible() && item->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                chosen = true;
                return;
            }
        menu->close();
    });
    poll.start();
    open();
    for (int waited = 0; poll.isActive() && waited < 5000; waited += 20)
        QTest::qWait(20);
    return chosen;
}

// A click on the arrow (the right end) of `button`, and on the item `name` of the drop-down menu
// it shows.
inline bool ChooseFromDropDown(QToolButton* button, const QString& name) {
    return ClickItemOfOpenedMenu(
        [button] {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        },
        name);
}

// A right click on the middle of `widget`, through its window as the platform delivers it (the
// window makes the context-menu request of it), and a click on the item `name` of the menu shown.
inline bool ChooseFromContextMenu(QWidget* widget, const QString& name) {
    return ClickItemOfOpenedMenu(
        [widget] {
            QWidget* top = widget->window();
            QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                              widget->mapTo(top, widget->rect().center()));
        },
        name);
}

} // namespace zembrix::test
