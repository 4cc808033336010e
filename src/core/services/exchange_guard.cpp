#include "core/services/exchange_guard.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace zembrix {

namespace {

struct HeldAction {
    QPointer<QObject> context;
    std::function<void()> action;
};

// GUI thread only, like every service call.
int waitingExchanges = 0;
QList<HeldAction> held;

void StartHeldActions() {
    const QList<HeldAction> actions = std::exchange(held, {});
    for (const HeldAction& item : actions) {
        if (!item.context)
            continue;
        QObject* context = item.context.data();
        // From the event loop, so the caller's action finishes first; through the guard again,
        // since the caller may have started the next exchange by then.
        QTimer::singleShot(0, context, [context, action = item.action] { ExchangeGuard::RunWhenIdle(context, action); });
    }
}

} // namespace

bool ExchangeGuard::Busy() { return waitingExchanges > 0; }

void ExchangeGuard::RunWhenIdle(QObject* context, std::function<void()> action) {
    if (!action)
        return;
    if (!context)
        context = QCoreApplication::instance();
    if (!Busy()) {
        action();
        return;
    }
    held.append(HeldAction{context, std::move(action)});
}

ExchangeGuard::Scope::Scope() { ++waitingExchanges; }

ExchangeGuard::Scope::~Scope() {
    if (--waitingExchanges == 0 && !held.isEmpty())
        StartHeldActions();
}

} // namespace zembrix
