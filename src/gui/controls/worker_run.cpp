#include "gui/controls/worker_run.h"

#include "core/platform/stall_watch.h"
#include "core/services/exchange_guard.h"
#include "core/services/exchange_wait_notice.h"
#include "core/services/http_client.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace zembrix {

namespace {

// A worker thread for `work`, not yet started, whose end ends `wait`; what `work` raises is kept
// in `failure`.
std::unique_ptr<QThread> WorkerFor(const std::function<void()>& work, QEventLoop& wait,
                                   std::exception_ptr& failure) {
    std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
    return worker;
}

} // namespace

void RunOnWorkerThread(const std::function<void()>& work, const std::function<void()>& tick, int tickMs,
                       const std::function<void()>& quitting) {
    std::exception_ptr failure;
    QEventLoop wait;
    const std::unique_ptr<QThread> worker = WorkerFor(work, wait, failure);
    QTimer ticks;
    if (tick) {
        QObject::connect(&ticks, &QTimer::timeout, &wait, tick);
        ticks.start(tickMs);
    }
    worker->start();
    // The loop also ends when the application quits (its window was closed meanwhile), and a
    // loop begun after the quit ends at once: the work is waited for all the same, since it uses
    // what the caller holds, after it was told to end early.
    if (!worker->isFinished())
        wait.exec();
    if (!worker->isFinished() && quitting)
        quitting();
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

void AwaitOnWorkerThread(const QString& url, const std::function<void()>& work,
                         const std::function<void()>& cancel) {
    const ExchangeGuard::Hold heldBack;
    std::exception_ptr failure;
    QEventLoop wait;
    const std::unique_ptr<QThread> worker = WorkerFor(work, wait, failure);
    bool cancelledByUser = false;
    worker->start();
    // The box shows at once, and being modal, takes the user's input while the windows paint.
    std::unique_ptr<ExchangeWaitNotice> notice = WaitWithNotice(
        wait, std::chrono::milliseconds(0), url, [&] { return !worker->isFinished() && !cancelledByUser; },
        [&] {
            if (cancelledByUser)
                return;
            cancelledByUser = true;
            cancel();
            wait.quit();
        });
    // After a cancel the work ends at its next look at it; without a box the windows wait as for
    // a service call of their own.
    if (!worker->isFinished()) {
        const stall_watch::InputHeldBack inputHeldBack;
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A loop ended by the application's quit: the work ends early and is waited for.
    if (!worker->isFinished())
        cancel();
    worker->wait();
    notice.reset();
    if (cancelledByUser)
        throw EHttpCancelled(QStringLiteral("The request to %1 was cancelled.").arg(url));
    if (failure)
        std::rethrow_exception(failure);
}

void ShowWorkerProgress(QProgressDialog& progress, const QString& objectName) {
    progress.setObjectName(objectName);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(0);
    progress.setValue(0);
}

QList<QWidget*> WindowControls(const QWidget* window) {
    QList<QWidget*> controls;
    if (!window)
        return controls;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            controls.append(child);
    return controls;
}

DisabledWhile::DisabledWhile(const QList<QWidget*>& widgets) {
    for (QWidget* widget : widgets) {
        if (!widget || widget->testAttribute(Qt::WA_ForceDisabled))
            continue;
        widget->setEnabled(false);
        disabled_.append(widget);
    }
}

DisabledWhile::~DisabledWhile() {
    for (const QPointer<QWidget>& widget : disabled_)
        if (widget)
            widget->setEnabled(true);
}

} // namespace zembrix
