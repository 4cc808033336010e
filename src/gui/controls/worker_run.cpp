#include "gui/controls/worker_run.h"

#include "gui/controls/exchange_wait_box.h"

#include "core/platform/stall_watch.h"
#include "core/services/exchange_guard.h"
#include "core/services/exchange_wait_notice.h"
#include "core/services/http_client.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace zembrix {

namespace {

// Runs `work` on a new worker thread; `wait` serves the GUI thread's events in `loop` (which the
// worker's end quits) until the worker has ended or the loop was left for good. The worker is
// waited for in any case, since it uses what the caller holds; what it raised is raised here.
void RunWorker(const std::function<void()>& work,
               const std::function<void(QThread& worker, QEventLoop& loop)>& wait) {
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    wait(*worker, loop);
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

// How long a held wait waits for the worker without serving events (most writes end within it,
// and nothing of the window's runs in between, as before the write had a worker), and how long
// it then keeps the user's input back before its box shows and takes it.
constexpr int HeldWaitQuietMs = 30;
constexpr int HeldWaitBoxDelayMs = 100;

// The box of a held wait: a busy bar that neither Escape nor the close button ends.
class HeldWaitBox final : public QProgressDialog {
public:
    HeldWaitBox(QWidget* owner, const QString& text) : QProgressDialog(owner) {
        setObjectName(QStringLiteral("HeldWaitBox"));
        setWindowTitle(QStringLiteral("Zembrix"));
        setLabelText(text);
        setCancelButton(nullptr);
        setRange(0, 0);
        setWindowModality(Qt::ApplicationModal);
        setAutoReset(false);
        setAutoClose(false);
        setMinimumDuration(0);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The box of a held wait, shown while it lives, as the notice of a wait. The keys typed while it
// stands go to their window after it.
class HeldWaitNotice final : public ExchangeWaitNotice {
public:
    HeldWaitNotice(QWidget* owner, const QString& text) : box_(owner, text), keys_(&box_) {
        box_.show();
        keys_.Shown(&box_);
    }

private:
    HeldWaitBox box_;
    KeysKeptBehindBox keys_; // gives the keys back once the box has gone (after this notice)
};

} // namespace

void RunOnWorkerThread(const std::function<void()>& work, const std::function<void()>& tick, int tickMs,
                       const std::function<void()>& quitting) {
    QTimer ticks;
    RunWorker(work, [&](QThread& worker, QEventLoop& loop) {
        if (tick) {
            QObject::connect(&ticks, &QTimer::timeout, &loop, tick);
            ticks.start(tickMs);
        }
        // The loop also ends when the application quits (its window was closed meanwhile), and a
        // loop begun after the quit ends at once: the work is waited for all the same, after it
        // was told to end early.
        if (!worker.isFinished())
            loop.exec();
        if (!worker.isFinished() && quitting)
            quitting();
    });
}

void AwaitOnWorkerThread(const QString& url, const std::function<void()>& work,
                         const std::function<void()>& cancel) {
    const ExchangeGuard::Hold heldBack;
    bool cancelledByUser = false;
    std::unique_ptr<ExchangeWaitNotice> notice;
    try {
        RunWorker(work, [&](QThread& worker, QEventLoop& loop) {
            // The box shows at once, and being modal, takes the user's input while the windows
            // paint.
            notice = WaitWithNotice(
                loop, std::chrono::milliseconds(0), url,
                [&] { return !worker.isFinished() && !cancelledByUser; },
                [&] {
                    if (cancelledByUser)
                        return;
                    cancelledByUser = true;
                    cancel();
                    loop.quit();
                });
            // After a cancel the work ends at its next look at it; without a box the windows wait
            // as for a service call of their own.
            if (!worker.isFinished()) {
                const stall_watch::InputHeldBack inputHeldBack;
                loop.exec(QEventLoop::ExcludeUserInputEvents);
            }
            // A loop ended by the application's quit: the work ends early and is waited for.
            if (!worker.isFinished())
                cancel();
        });
    } catch (...) {
        // What a cancelled exchange raised is the cancel's.
        if (!cancelledByUser)
            throw;
    }
    notice.reset();
    if (cancelledByUser)
        throw EHttpCancelled(QStringLiteral("The request to %1 was cancelled.").arg(url));
}

void RunOnWorkerHoldingInput(QWidget* owner, const QString& text, const std::function<void()>& work) {
    RunWorker(work, [&](QThread& worker, QEventLoop& loop) {
        if (worker.wait(QDeadlineTimer(HeldWaitQuietMs)))
            return;
        // Events other than input are served: the windows paint, timers fire. Then the box, being
        // modal, takes the input, and the windows behind it take none.
        WaitHeldThenNotice(
            loop, std::chrono::milliseconds(HeldWaitBoxDelayMs), [&] { return !worker.isFinished(); },
            [&] { return std::make_unique<HeldWaitNotice>(owner, text); });
    });
}

WriteRunner HeldWriteRunner(const QString& text, QWidget* owner) {
    return [text, owner = QPointer<QWidget>(owner)](const std::function<void()>& write) {
        if (!qApp || QThread::currentThread() != qApp->thread()) {
            write();
            return;
        }
        QWidget* shownOver = owner;
        if (!shownOver)
            shownOver = QApplication::activeModalWidget();
        if (!shownOver)
            shownOver = QApplication::activeWindow();
        RunOnWorkerHoldingInput(shownOver, text, write);
    };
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
