/*
 * Lets one long piece of work at a time hold a parts list, showing its progress and a cancel
 * button. `TryBegin` hands out a scope carrying the run's id, and the caller asks that scope
 * before each line whether to go on. Cancelling only sets a flag that the scope reads; the list
 * stays held until the scope ends or the guard is destroyed. Work on another thread uses the same
 * scope through ticks.
 */
#include "gui/partslist/list_run_guard.h"

#include "gui/controls/worker_run.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace zembrix {

// ==== The run's scope =========================================================================

ListRunGuard::Run::Run(Run&& other) noexcept : guard_(std::move(other.guard_)), id_(other.id_) {
    // The emptied source no longer matches a run, so its destructor ends nothing and the run has a
    // single owner.
    other.guard_ = nullptr;
    other.id_ = 0;
}

ListRunGuard::Run& ListRunGuard::Run::operator=(Run&& other) noexcept {
    if (this != &other) {
        // The run held so far is ended before the other is taken over; without the self-test,
        // assigning a scope to itself would end its own run.
        End();
        guard_ = std::move(other.guard_);
        id_ = other.id_;
        other.guard_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

ListRunGuard::Run::~Run() {
    End();
}

bool ListRunGuard::Run::Current() const {
    // A scope left over from run 3 does not match once run 4 has begun, so it can neither write
    // nor end the newer run.
    return guard_ && id_ != 0 && guard_->runId_ == id_;
}

ListRunGuard::Run::operator bool() const {
    return Current();
}

int ListRunGuard::Run::HeldList() const {
    return Current() ? guard_->heldList_ : 0;
}

bool ListRunGuard::Run::IsCancelled() const {
    // A scope whose run is gone counts as cancelled: nothing more may be written.
    return !Current() || guard_->cancelled_;
}

bool ListRunGuard::Run::Serve() {
    if (!Current())
        return false;
    // User input held back while a service call waited arrives here, before the test. Lines
    // that take no time are not each followed by a pump: every pump painted the list anew, which
    // took more than half of a QuickAdd run of many lines. The window paints and takes input
    // about fifty times a second.
    constexpr qint64 PumpMs = 20;
    // The timer is invalid at the start of a run, so the first call pumps at once. It restarts
    // after the pump, so a slow repaint does not use up the next 20 ms.
    if (!guard_->lastPump_.isValid() || guard_->lastPump_.elapsed() >= PumpMs) {
        QCoreApplication::processEvents();
        // The events just served can run code that ends this very scope, so `guard_` is tested
        // again.
        if (guard_)
            guard_->lastPump_.start();
    }
    return !IsCancelled();
}

bool ListRunGuard::Run::NextLine(int lineNumber) {
    if (!Serve())
        return false;
    ShowProgress(lineNumber);
    return true;
}

void ListRunGuard::Run::ShowProgress(int done) {
    if (Current())
        guard_->counter_->setText(QString::number(done) + u'/' + QString::number(guard_->count_));
}

void ListRunGuard::Run::End() {
    if (Current())
        guard_->EndRun(id_);
    guard_ = nullptr;
    id_ = 0;
}

// ==== The guard ===============================================================================

ListRunGuard::ListRunGuard(QWidget* progressPanel, bool& monitorPaused, QObject* parent)
    : QObject(parent), panel_(progressPanel), monitorPaused_(monitorPaused) {
    setObjectName(QStringLiteral("ListRunGuard"));
    panel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel_);
    header_ = new QLabel(panel_);
    header_->setObjectName(QStringLiteral("QuickAddInProgessHeader"));
    header_->setAlignment(Qt::AlignCenter);
    QFont big = header_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    header_->setFont(big);
    counter_ = new QLabel(panel_);
    counter_->setObjectName(QStringLiteral("QuickAddinProgressNoOfItemsProcessed"));
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setFont(big);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), panel_);
    cancelButton_->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(header_);
    layout->addWidget(counter_);
    layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    connect(cancelButton_, &QPushButton::clicked, this, &ListRunGuard::Cancel);
    panel_->hide();
}

ListRunGuard::~ListRunGuard() {
    if (Active())
        EndRun(runId_);
}

ListRunGuard::Run ListRunGuard::TryBegin(int listNumber, const QString& header, int count) {
    // A refused start returns an empty scope, which tests false; list 0 is refused because
    // `HeldList` uses 0 for no list.
    if (Active() || listNumber < 1)
        return {};
    heldList_ = listNumber;
    count_ = count;
    cancelled_ = false;
    runId_ = ++lastId_;
    lastPump_.invalidate();
    header_->setText(header);
    counter_->setText(QStringLiteral("0/") + QString::number(count));
    panel_->show();
    panel_->raise();
    monitorPaused_ = true;
    waitCursor_.emplace();
    exchanges_.emplace();
    Q_EMIT RunStarted(listNumber);
    return Run(this, runId_);
}

void ListRunGuard::Cancel() {
    // The panel goes at once, but the wait cursor and the paused monitor stay until `EndRun`, as
    // the work may still be busy with a line.
    ReleaseControls();
    if (Active())
        cancelled_ = true;
}

void ListRunGuard::ReleaseControls() {
    panel_->hide();
    if (deliveryDateButton_)
        deliveryDateButton_->setEnabled(true);
}

void ListRunGuard::EndRun(quint64 id) {
    if (id != runId_ || !Active())
        return;
    // Kept for the signal, which goes out last, when the guard's state is already cleared.
    const int list = heldList_;
    ReleaseControls();
    waitCursor_.reset();
    exchanges_.reset();
    monitorPaused_ = false;
    heldList_ = 0;
    runId_ = 0;
    Q_EMIT RunEnded(list);
}

void ListRunGuard::WatchClose(QWidget* window) {
    if (window)
        window->installEventFilter(this);
}

bool ListRunGuard::eventFilter(QObject* watched, QEvent* event) {
    // The close event is passed on, not swallowed; closing only cancels the run.
    if (event->type() == QEvent::Close && Active())
        Cancel();
    return QObject::eventFilter(watched, event);
}

bool RunListWorkOnWorker(ListRunGuard::Run& run, const std::atomic_int& done,
                         const std::function<void()>& work, const std::function<void()>& cancel) {
    const auto tick = [&] {
        // `cancel` is called on each tick that finds the run cancelled, so it must bear repeated
        // calls.
        if (run.IsCancelled())
            cancel();
        else
            run.ShowProgress(done);
    };
    try {
        RunOnWorkerThread(work, tick);
    } catch (...) {
        // An exception after a cancel is taken as part of stopping and becomes a false result;
        // otherwise it reaches the caller.
        if (!run.IsCancelled())
            throw;
    }
    return !run.IsCancelled();
}

} // namespace zembrix
