#include "gui/controls/worker_run.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace zembrix {

void RunOnWorkerThread(const std::function<void()>& work, const std::function<void()>& tick, int tickMs,
                       const std::function<void()>& quitting) {
    std::exception_ptr failure;
    QEventLoop wait;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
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
