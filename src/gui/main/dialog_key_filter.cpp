#include "gui/main/dialog_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace zembrix {

DialogKeyFilter::DialogKeyFilter(Handlers handlers, QObject* parent) : QObject(parent), handlers_(std::move(handlers)) {
    QCoreApplication::instance()->installEventFilter(this);
}

DialogKeyFilter::~DialogKeyFilter() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool DialogKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWindowType() || !handlers_.Window ||
        watched != handlers_.Window())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers == Qt::NoModifier)
            return handlers_.Tab && handlers_.Tab();
        return modifiers == Qt::ControlModifier && handlers_.WalkControls &&
               handlers_.WalkControls(key->key() == Qt::Key_Backtab ||
                                      key->modifiers().testFlag(Qt::ShiftModifier));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key repeats its press; the actions run once.
        if (!key->isAutoRepeat() && handlers_.Return)
            handlers_.Return();
        return false;
    case Qt::Key_Escape:
        if (modifiers == Qt::NoModifier && handlers_.Escape)
            handlers_.Escape();
        return false;
    default:
        return false;
    }
}

} // namespace zembrix
