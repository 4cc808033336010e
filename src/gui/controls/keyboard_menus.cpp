#include "gui/controls/keyboard_menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

namespace zembrix {

namespace {

QToolButton* ButtonWithMenu(QObject* object) {
    auto* button = qobject_cast<QToolButton*>(object);
    return button && button->menu() && button->isEnabled() ? button : nullptr;
}

// The keyboard's context menu for the focused control, at the place the menu key gives it: the
// control's text cursor or current item, else its middle.
void SendKeyboardContextMenu(QWidget* focus, Qt::KeyboardModifiers modifiers) {
    if (!focus || !focus->isEnabled())
        return;
    const QPoint pos = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, pos, focus->mapToGlobal(pos), modifiers);
    QCoreApplication::sendEvent(focus, &menuEvent);
}

} // namespace

KeyboardMenus::KeyboardMenus(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardMenus::~KeyboardMenus() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyboardMenus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ContextMenu) {
        // The menu key on a tool button: its drop-down, below it.
        const auto* menuEvent = static_cast<const QContextMenuEvent*>(event);
        if (menuEvent->reason() != QContextMenuEvent::Keyboard)
            return false;
        if (QToolButton* button = ButtonWithMenu(watched)) {
            button->showMenu();
            return true;
        }
        return false;
    }
    if (type != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        // The F10 quick action still runs at the release.
        if (!key->isAutoRepeat())
            SendKeyboardContextMenu(QApplication::focusWidget(), key->modifiers());
        return true;
    }
    if (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier) {
        if (QToolButton* button = ButtonWithMenu(watched)) {
            button->showMenu();
            return true;
        }
    }
    return false;
}

} // namespace zembrix
