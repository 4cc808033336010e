#include "gui/controls/focused_button_keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace zembrix {

bool ReturnPressesFocusedButton(QWidget& dialog, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // A push button or a tool button; a check box or a radio button keeps its state.
    QWidget* focus = dialog.focusWidget();
    auto* button = qobject_cast<QPushButton*>(focus) || qobject_cast<QToolButton*>(focus)
                       ? static_cast<QAbstractButton*>(focus)
                       : nullptr;
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    event->accept();
    button->click();
    return true;
}

} // namespace zembrix
