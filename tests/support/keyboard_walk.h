#pragma once
// The keyboard as a user works with it: Ctrl+Tab from control to control, the name of the control
// that has the focus, and a menu's item chosen with the arrows and Return.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace zembrix::test {

// The name of the control with the keyboard focus, "none" without one: its own name; a field's
// button its action's (the search fields' search buttons); else the nearest named parent's (the
// result list's viewport is the list).
inline QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    if (const auto* button = qobject_cast<const QToolButton*>(focus);
        button && button->objectName().isEmpty() && button->defaultAction())
        return button->defaultAction()->objectName();
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QStringLiteral("none");
}

// Ctrl+Tab (or Tab with the `modifiers` given, as in a dialog) through `window` until the control
// `name` has the focus; false when the walk comes round without it.
inline bool WalkTo(QWidget& window, const QString& name,
                   Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    for (int i = 0; i < 200 && FocusName() != name; ++i)
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, modifiers);
    return FocusName() == name;
}

// Runs `open` (which opens a menu and waits in it) and, once a menu shows, presses Down `downs`
// times and Return in it, as the keys reach the menu; false when no menu showed. `place` gets
// where the menu showed on the screen, `name` the menu's name.
inline bool ChooseByKeys(const std::function<void()>& open, int downs, QRect* place = nullptr,
                         QString* name = nullptr) {
    bool shown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || shown)
            return;
        shown = true;
        if (place)
            *place = menu->geometry();
        if (name)
            *name = menu->objectName();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
        QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
    });
    poll.start();
    open();
    // What counts is whether the menu showed; a menu still open after the wait fails the caller.
    static_cast<void>(QTest::qWaitFor([&] { return shown && !QApplication::activePopupWidget(); }, 3000));
    poll.stop();
    return shown;
}

} // namespace zembrix::test
