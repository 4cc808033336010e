/*
 * Attaches to the application object for its whole lifetime and turns key events of F1 to F12 into
 * calls of one handler.
 */
#include "gui/settings/quick_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zembrix {

QuickKeyFilter::QuickKeyFilter(Handlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {
    QCoreApplication::instance()->installEventFilter(this);
}

QuickKeyFilter::~QuickKeyFilter() {
    // The application object can be gone before the filter, and then there is nothing to detach
    // from.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool QuickKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int code = key->key();
    if (code >= Qt::Key_F1 && code <= Qt::Key_F12) {
        // The key was already down: a release, or a press the keyboard repeats.
        const bool act = type == QEvent::KeyPress ? key->isAutoRepeat() : !key->isAutoRepeat();
        // Qt numbers these keys consecutively, so F5 gives 4 + 1 = 5; an unset handler is skipped.
        if (act && !(key->modifiers() & Qt::AltModifier) && handlers_.FKey)
            handlers_.FKey(code - Qt::Key_F1 + 1);
    }
    return false;
}

} // namespace zembrix
