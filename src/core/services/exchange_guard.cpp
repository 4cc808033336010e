#include "core/services/exchange_guard.h"

#include "core/base/program_error.h"
#include "core/services/http_client.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace zembrix {

namespace {

struct HeldAction {
    QPointer<QObject> context;
    std::function<void()> action;
};

// GUI thread only, like every service call.
int waitingExchanges = 0;
int holds = 0; // stretches that hold the handlers back without waiting for an exchange
QList<HeldAction> held;
ExchangeGuard::FailureSink failureSink;

void Report(const QString& message) {
    if (failureSink)
        failureSink(message);
    else
        qCritical("%s", qPrintable(message));
}

// Runs a handler's action; nothing it raises leaves it.
void RunContained(const std::function<void()>& action) {
    try {
        action();
    } catch (const EHttpCancelled&) {
        // Cancelled by the user in the wait notice: nothing to report.
    } catch (const std::exception& e) {
        Report(ExceptionMessage(e));
    } catch (...) {
        Report(QStringLiteral("An unexpected error occurred."));
    }
}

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

// The guard belongs to the GUI thread: an exchange of another thread (the background version
// check) neither waits for it nor marks it.
bool OnGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

bool ExchangeGuard::Busy() { return OnGuiThread() && waitingExchanges > 0; }

void ExchangeGuard::RunWhenIdle(QObject* context, std::function<void()> action) {
    if (!action)
        return;
    if (!context)
        context = QCoreApplication::instance();
    if (!Busy() && !(OnGuiThread() && holds > 0)) {
        RunContained(action);
        return;
    }
    held.append(HeldAction{context, std::move(action)});
}

ExchangeGuard::FailureSink ExchangeGuard::SetFailureSink(FailureSink sink) {
    return std::exchange(failureSink, std::move(sink));
}

ExchangeGuard::Counted::Counted(int& counter) : counter_(OnGuiThread() ? &counter : nullptr) {
    if (counter_)
        ++*counter_;
}

ExchangeGuard::Counted::~Counted() {
    if (counter_ && --*counter_ == 0 && waitingExchanges == 0 && holds == 0 && !held.isEmpty())
        StartHeldActions();
}

ExchangeGuard::Scope::Scope() : Counted(waitingExchanges) {}

ExchangeGuard::Hold::Hold() : Counted(holds) {}

} // namespace zembrix
