#include "core/identification/clipboard_monitor.h"

#include "core/services/exchange_guard.h"

#include <QPointer>
#include <QTimer>

namespace zembrix {

TClipboardMonitor::TClipboardMonitor(TClipboardMonitorHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    clock_.start();
}

qint64 TClipboardMonitor::Now() const {
    return hooks_.Now ? hooks_.Now() : clock_.elapsed();
}

void TClipboardMonitor::ForeignChange() {
    const qint64 now = Now();
    repeatWindow_ = lastNoticeAt_ >= 0 && now - lastNoticeAt_ <= RepeatWindowMs;
    lastNoticeAt_ = now;
    if (running_) {
        rerun_ = true; // handled once when the running look-up is done
        return;
    }
    Queue();
}

void TClipboardMonitor::OwnChange(const QString& text) {
    lastNoticeAt_ = Now();
    if (!text.isEmpty())
        lastText_ = text;
    // Whatever was copied before our write is no longer on the clipboard.
    ++generation_;
    queued_ = false;
    rerun_ = false;
}

void TClipboardMonitor::Queue() {
    if (queued_)
        return;
    queued_ = true;
    const quint64 generation = ++generation_;
    // Out of the notice first (it may come inside a clipboard write), then when no exchange waits.
    QTimer::singleShot(0, this, [this, generation] {
        ExchangeGuard::RunWhenIdle(this, [this, generation] {
            if (generation != generation_ || !queued_)
                return; // dropped by a write of our own
            WMClipboardUpdate();
        });
    });
}

void TClipboardMonitor::WMClipboardUpdate() {
    queued_ = false;
    if (running_) {
        rerun_ = true;
        return;
    }
    if (hooks_.Ignored && hooks_.Ignored())
        return;

    running_ = true;
    bool found = false;
    // Cleared on every path out, so a failing look-up never stops the monitor.
    struct Running {
        TClipboardMonitor& m;
        ~Running() { m.running_ = false; }
    } running{*this};

    const QString raw = hooks_.ReadText ? hooks_.ReadText() : QString();
    const bool repeated = !raw.isEmpty() && raw == lastText_ && repeatWindow_;
    if (!raw.isEmpty())
        lastText_ = raw;
    if (!raw.isEmpty() && !repeated && hooks_.LookUp) {
        try {
            found = hooks_.LookUp(raw);
        } catch (...) {
            // A failing search or service call is dropped; what was found stands.
        }
        Q_EMIT LookedUp(raw, found);
        if (found && clipboardActionsArmed_) {
            clipboardActionsArmed_ = false;
            if (!triggerTimerStarted_) {
                triggerTimerStarted_ = true;
                if (hooks_.StartTriggerTimer)
                    hooks_.StartTriggerTimer();
            }
            if (hooks_.RunActions)
                hooks_.RunActions();
        }
    }
    running_ = false;
    if (rerun_) {
        rerun_ = false;
        repeatWindow_ = false; // a change during the run is a new text, not a manager's copy
        Queue();
    }
    Q_EMIT RunEnded();
}

} // namespace zembrix
