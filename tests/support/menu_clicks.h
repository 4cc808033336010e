#pragma once
// Menus reached the way a user reaches them: the click that opens the menu (a button's drop-down
// arrow, a right click), then a click on one of its items.
#include "core/services/exchange_wait_notice.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/controls/tool_bar_items.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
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

// A left click on the middle of `button` (for a button with a drop-down, its left part) as the
// user gives it; false, and no click, when the button is not shown or not enabled.
inline bool ClickShownButton(QWidget* button) {
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 4, button->height() / 2));
    return true;
}

// Makes `poll` call `onBox` at each of its ticks (every 50 ms once started) while the wait box of
// a service call shows as the active modal window.
inline void PollForExchangeWaitBox(QTimer& poll, const std::function<void(QProgressDialog* box)>& onBox) {
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [onBox] {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (box && box->objectName() == QLatin1String("ExchangeWaitBox") && box->isVisible())
            onBox(box);
    });
}

// The program's wait box of slow service calls, installed while it lives; once `poll` runs,
// Cancel is pressed in every box that shows, and `boxes` counts them.
struct CancelledWaitBoxes {
    ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
    QTimer poll;
    int boxes = 0;

    CancelledWaitBoxes() {
        InstallExchangeWaitBox();
        PollForExchangeWaitBox(poll, [this](QProgressDialog* box) {
            ++boxes;
            QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        });
    }
    ~CancelledWaitBoxes() {
        poll.stop();
        SetExchangeWaitNotice(std::move(previous));
    }
    CancelledWaitBoxes(const CancelledWaitBoxes&) = delete;
    CancelledWaitBoxes& operator=(const CancelledWaitBoxes&) = delete;
};

// Starts `poll`, runs `open` (which may run a loop of its own) and waits up to 5 s more while
// `poll` is active.
inline void StartAndAwait(QTimer& poll, const std::function<void()>& open) {
    poll.start();
    open();
    for (int waited = 0; poll.isActive() && waited < 5000; waited += 20)
        QTest::qWait(20);
}

// Runs `open`, which opens `dialog` (shown at once or run in a loop of its own), and `inDialog`
// once the dialog shows; the dialog is then closed (rejected) unless `inDialog` closed it. False
// when the dialog never showed.
inline bool WithDialogOpened(QWidget* dialog, const std::function<void()>& open,
                             const std::function<void()>& inDialog) {
    bool shown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!dialog->isVisible())
            return;
        poll.stop();
        shown = true;
        inDialog();
        if (dialog->isVisible())
            dialog->close();
    });
    StartAndAwait(poll, open);
    return shown;
}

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
// the items of `path` (each named as it or as its sub-menu; an item without a name, such as those
// of a field's standard menu, by the text it draws before its shortcut): each opens a menu, its sub-menu or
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
                 (item->menu() && item->menu()->objectName() == path[step]) ||
                 (item->objectName().isEmpty() &&
                  DrawnMnemonicText(item->text().section(u'\t', 0, 0)) == path[step])) &&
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
    StartAndAwait(poll, open);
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

// A click on `button` (the left part of one with a drop-down), or, while its tool bar has no
// room for it, on its entry in the bar's "»" menu (for a button with a drop-down, the button's
// command first in the entry's sub-menu); false when neither is shown enabled.
inline bool ClickToolButton(QToolButton* button) {
    if (button->isVisible())
        return ClickShownButton(button);
    QToolButton* overflow = OverflowButtonHolding(button);
    QStringList path{button->objectName()};
    if (button->menu() && button->popupMode() == QToolButton::MenuButtonPopup)
        path << button->objectName();
    return overflow && ClickPathOfOpenedMenu(ArrowClick(overflow), path);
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

// A click on the arrow (the right end) of `box`, which opens its list, and a click on entry
// `index` there; false when the box is not shown enabled, its list did not open or the entry
// was not chosen.
inline bool ChooseInComboList(QComboBox* box, int index) {
    if (!box->isVisible() || !box->isEnabled())
        return false;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
        return false;
    const QModelIndex entry = list->model()->index(index, box->modelColumn(), box->rootModelIndex());
    // Laid out, the entry in the middle of the list (near its edges the list scrolls under the
    // pointer).
    list->scrollTo(entry, QAbstractItemView::PositionAtCenter);
    // The pointer goes across the list onto the entry, then clicks, as the platform delivers it
    // (the list takes no release near the opening click before the double-click interval).
    QWidget* popup = list->window();
    QWidget* rows = list->viewport();
    const QPoint centre = list->visualRect(entry).center();
    // (Two rows towards the middle.)
    const QPoint across(centre.x(), centre.y() + (centre.y() < rows->height() / 2 ? 2 : -2) *
                                                     list->visualRect(entry).height());
    QTest::mouseMove(popup->windowHandle(), rows->mapTo(popup, across));
    const QPoint at = rows->mapTo(popup, list->visualRect(entry).center());
    QTest::mouseMove(popup->windowHandle(), at);
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, at);
    return QTest::qWaitFor([box, index, list] { return !list->isVisible() && box->currentIndex() == index; },
                           2000);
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
