#pragma once
// Menus reached the way a user reaches them: the click that opens the menu (a button's drop-down
// arrow, a right click), then a click on one of its items.
#include "gui/controls/tool_bar_items.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>

namespace zembrix::test {

namespace detail {

inline void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace detail

// What a menu item, a button or a check box draws of the caption `text`: an "&" marks the next
// character as the shortcut (drawn underlined, the "&" not drawn), "&&" draws one "&".
inline QString DrawnMnemonicText(const QString& text) {
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        drawn += text[i];
    }
    return drawn;
}

// Runs `open`, which opens a menu (shown at once or run in a loop of its own), and clicks through
// the items of `path` (each named as it or as its sub-menu): each opens a menu, its sub-menu or
// one its command shows, but the last when `read` is empty, which is clicked as the item chosen.
// With `read`, the menu the last item opens (or the first menu, for an empty path) is given to it
// and the menus are closed. False when no menu opened or one shows no such item enabled (the
// menus are then closed).
inline bool FollowOpenedMenu(const std::function<void()>& open, const QStringList& path,
                             const std::function<void(QMenu*)>& read) {
    bool done = false;
    qsizetype step = 0;
    QMenu* awaited = nullptr;
    QPointer<QMenu> left; // the menu a command was chosen in, until it has closed
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || (awaited && menu != awaited) || menu == left)
            return;
        if (read && step == path.size()) {
            poll.stop();
            read(menu);
            done = true;
            detail::CloseMenus();
            return;
        }
        QAction* found = nullptr;
        for (QAction* item : menu->actions())
            if ((item->objectName() == path[step] ||
                 (item->menu() && item->menu()->objectName() == path[step])) &&
                item->isVisible() && item->isEnabled())
                found = item;
        const bool last = !read && step + 1 == path.size();
        if (!found) {
            poll.stop();
            detail::CloseMenus();
            return;
        }
        awaited = found->menu();
        left = found->menu() ? nullptr : menu;
        if (last)
            poll.stop();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(found).center());
        done = last;
        ++step;
    });
    poll.start();
    open();
    for (int waited = 0; poll.isActive() && waited < 5000; waited += 20)
        QTest::qWait(20);
    if (poll.isActive()) {
        poll.stop();
        detail::CloseMenus();
    }
    return done;
}

// Runs `open`, which opens a menu (shown at once or run in a loop of its own), and clicks through
// the items of `path`: each but the last a sub-menu's item (named as it or as its sub-menu), whose
// sub-menu the click opens, the last the item chosen. False when no menu opened or one shows no
// such item enabled (the menus are then closed).
inline bool ClickPathOfOpenedMenu(const std::function<void()>& open, const QStringList& path) {
    return !path.isEmpty() && FollowOpenedMenu(open, path, {});
}

// Runs `open`, which opens a menu, opens the sub-menus of `path` in it (named as their items or
// as the sub-menus) and reads the menu shown last: the text of each item it shows (separators
// left out) by the item's name, or by its sub-menu's name for an unnamed sub-menu item. The menus
// are then closed; empty when no menu opened or one on the way showed no such sub-menu.
inline QMap<QString, QString> ShownItemsOfOpenedMenu(const std::function<void()>& open,
                                                     const QStringList& path = {}) {
    QMap<QString, QString> shown;
    FollowOpenedMenu(open, path, [&shown](QMenu* menu) {
        for (const QAction* item : menu->actions())
            if (item->isVisible() && !item->isSeparator())
                shown.insert(item->objectName().isEmpty() && item->menu() ? item->menu()->objectName()
                                                                          : item->objectName(),
                             item->text());
    });
    return shown;
}

// Runs `open`, which opens a menu (shown at once or run in a loop of its own), and clicks the
// item `name` of the menu shown; false when no menu opened or it shows no such item enabled (the
// menu is then closed).
inline bool ClickItemOfOpenedMenu(const std::function<void()>& open, const QString& name) {
    return ClickPathOfOpenedMenu(open, {name});
}

// The click on the arrow (the right end) of `button` that opens its drop-down menu.
inline std::function<void()> ArrowClick(QToolButton* button) {
    return [button] {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
    };
}

// A right click on `widget` at `at` (its middle by default), through its window as the platform
// delivers it (the window makes the context-menu request of it).
inline std::function<void()> RightClick(QWidget* widget, std::optional<QPoint> at = {}) {
    return [widget, at] {
        QWidget* top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                          widget->mapTo(top, at.value_or(widget->rect().center())));
    };
}

// The "»" button of the tool bar of `button` while the bar shows `button` but has no room for it:
// its menu lists the buttons left out (a button with a drop-down as a sub-menu of the drop-down's
// items). Null while `button` is shown in the bar, or not at all.
inline QToolButton* OverflowButtonHolding(QToolButton* button) {
    auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
    if (!bar || button->isVisible() || !bar->isVisible() || !ShownOnToolBar(button))
        return nullptr;
    QToolButton* overflow = OverflowButtonOf(bar);
    // (The bar shows its "»" once it has laid its buttons out.)
    return overflow && QTest::qWaitFor([overflow] { return overflow->isVisible(); }, 2000) ? overflow
                                                                                           : nullptr;
}

// A click on `button`, or, while its tool bar has no room for it, on its entry in the bar's "»"
// menu; false when neither is shown.
inline bool ClickToolButton(QToolButton* button) {
    if (button->isVisible()) {
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    QToolButton* overflow = OverflowButtonHolding(button);
    return overflow && ClickItemOfOpenedMenu(ArrowClick(overflow), button->objectName());
}

// A click on the arrow of `button`, and on the items of `path` in the drop-down menu it shows (or
// the menu its click opens, for a button without a drop-down) and its sub-menus; while its tool
// bar has no room for it, the same through its entry in the bar's "»" menu. False when neither
// is shown.
inline bool ChooseFromDropDown(QToolButton* button, const QStringList& path) {
    if (button->isVisible())
        return ClickPathOfOpenedMenu(ArrowClick(button), path);
    QToolButton* overflow = OverflowButtonHolding(button);
    return overflow && ClickPathOfOpenedMenu(ArrowClick(overflow), QStringList{button->objectName()} + path);
}

// The items the drop-down menu of `button` shows, as ShownItemsOfOpenedMenu reads them; reached as
// ChooseFromDropDown reaches them.
inline QMap<QString, QString> ShownItemsOfDropDown(QToolButton* button) {
    if (button->isVisible())
        return ShownItemsOfOpenedMenu(ArrowClick(button));
    QToolButton* overflow = OverflowButtonHolding(button);
    if (!overflow)
        return {};
    // A button with a command of its own has it first in its sub-menu, named as the button.
    QMap<QString, QString> shown = ShownItemsOfOpenedMenu(ArrowClick(overflow), {button->objectName()});
    shown.remove(button->objectName());
    return shown;
}

// A click on the arrow (the right end) of `button`, and on the item `name` of the drop-down menu
// it shows.
inline bool ChooseFromDropDown(QToolButton* button, const QString& name) {
    return ChooseFromDropDown(button, QStringList{name});
}

// A left click on the middle of `widget` (a label or picture that opens a menu when clicked),
// and a click on the items of `path` in the menu it opens; false when the widget is not shown.
inline bool ChooseFromClickedMenu(QWidget* widget, const QStringList& path) {
    return widget->isVisible() &&
           ClickPathOfOpenedMenu([widget] { QTest::mouseClick(widget, Qt::LeftButton); }, path);
}

// A right click on the middle of `widget`, and a click on the items of `path` in the menu shown
// and its sub-menus; false when the widget is not shown.
inline bool ChooseFromContextMenu(QWidget* widget, const QStringList& path) {
    return widget->isVisible() && ClickPathOfOpenedMenu(RightClick(widget), path);
}

// A right click on the middle of `widget`, and a click on the item `name` of the menu shown.
inline bool ChooseFromContextMenu(QWidget* widget, const QString& name) {
    return ChooseFromContextMenu(widget, QStringList{name});
}

} // namespace zembrix::test
