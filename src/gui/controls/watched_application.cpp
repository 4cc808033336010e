/*
 * Names the command behind a user's input event and holds that name for the stall watch while the
 * event is handled. notify sorts events by type and receiver, asks CommandName for a name and
 * delivers the event within a CommandScope; other events pass straight to QApplication. The watch
 * runs from the constructor to the destructor.
 */
#include "gui/controls/watched_application.h"

#include "core/platform/stall_watch.h"
#include "core/text/user_text.h"

#include <QAction>
#include <QMenu>
#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>

namespace zembrix {
namespace {

// A release counts as well as a press, since a button's click handlers run on the release. Moves,
// paints and timers fall to the default and stay unnamed.
bool IsCommandEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

QString ActionName(const QAction* action) {
    if (!action->objectName().isEmpty())
        return action->objectName();
    return QStringLiteral("\"%1\"").arg(ShownMenuText(action->text()));
}

QString ObjectName(const QObject* object) {
    if (!object->objectName().isEmpty())
        return object->objectName();
    // An unnamed QToolButton under a parent named Bar gives "QToolButton in Bar".
    for (const QObject* parent = object->parent(); parent; parent = parent->parent())
        if (!parent->objectName().isEmpty())
            return QStringLiteral("%1 in %2").arg(QLatin1String(object->metaObject()->className()), parent->objectName());
    return QLatin1String(object->metaObject()->className());
}

} // namespace

QString CommandName(QObject* receiver, const QEvent* event) {
    if (const auto* menu = qobject_cast<const QMenu*>(receiver)) {
        const QAction* action = nullptr;
        if (event->isPointerEvent())
            action = menu->actionAt(static_cast<const QSinglePointEvent*>(event)->position().toPoint());
        if (!action)
            action = menu->activeAction();
        if (action)
            return ActionName(action);
    }
    if (const auto* action = qobject_cast<const QAction*>(receiver))
        return ActionName(action);
    if (const auto* button = qobject_cast<const QToolButton*>(receiver))
        if (button->objectName().isEmpty() && button->defaultAction())
            return ActionName(button->defaultAction());
    return ObjectName(receiver);
}

WatchedApplication::WatchedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    stall_watch::Start(stall_watch::ThresholdFromEnvironment());
}

WatchedApplication::~WatchedApplication() { stall_watch::Stop(); }

bool WatchedApplication::notify(QObject* receiver, QEvent* event) {
    // Qt hands mouse and key input to the window object first, which is no widget: that pass goes
    // unnamed, and the delivery to the widget itself gets the name.
    if (!stall_watch::Running() || !IsCommandEvent(event->type()) ||
        !(receiver->isWidgetType() || qobject_cast<QAction*>(receiver)))
        return QApplication::notify(receiver, event);
    // The name is taken before delivery, since a handler may delete the receiver. The scope lasts
    // until the base notify has returned.
    const stall_watch::CommandScope command(CommandName(receiver, event));
    return QApplication::notify(receiver, event);
}

} // namespace zembrix
