#pragma once
// The clipboard monitor: when a text that is not the program's own comes onto the clipboard, it
// is looked up once the program is free to, and after a hit the automatic actions run, at most
// once per tick of `TimerTriggerClipboard`.
//
// A change notice only queues one run; the run starts through `ExchangeGuard::RunWhenIdle` and
// reads the clipboard as it then stands, so several changes while a service call waits, or
// while a run is going on, give one look-up of the last text afterwards. A write of the
// program's own drops a run that has not started yet. Clipboard managers put a copy back on
// the clipboard (also when its owner exits): the same text again within a second of the
// previous notice is not looked up again.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

namespace zembrix {

struct TClipboardMonitorHooks {
    // The guard: a modal window is open, monitoring is switched off, or QuickAdd has paused
    // the monitor. True: the change is ignored.
    std::function<bool()> Ignored;
    // The clipboard's text as the monitor reads it (empty when there is none to read).
    std::function<QString()> ReadText;
    // Looks the raw text up, selects and presents the hit; true when a product was found.
    std::function<bool(const QString& raw)> LookUp;
    // The automatic actions on the product found.
    std::function<void()> RunActions;
    // `TimerTriggerClipboard` starts (the first run of the actions starts it; it never stops).
    std::function<void()> StartTriggerTimer;
    // Milliseconds of a monotonic clock (default: the monitor's own).
    std::function<qint64()> Now;
};

class TClipboardMonitor : public QObject {
    Q_OBJECT
public:
    // The repeat window of clipboard managers.
    static constexpr qint64 RepeatWindowMs = 1000;

    explicit TClipboardMonitor(TClipboardMonitorHooks hooks, QObject* parent = nullptr);

    // A change that is not ours: queues one run.
    void ForeignChange();
    // A change of our own (its text as it stands): a queued run that has not started is dropped.
    void OwnChange(const QString& text);

    // The tick of `TimerTriggerClipboard`: the automatic actions may run again.
    void TimerTriggerClipboardTimer() { clipboardActionsArmed_ = true; }
    bool ClipboardActionsArmed() const { return clipboardActionsArmed_; }
    // A run is queued or going on.
    bool Pending() const { return queued_ || running_; }

    // One run, as a queued notice starts it (tests may call it).
    void WMClipboardUpdate();

Q_SIGNALS:
    // A text was looked up.
    void LookedUp(const QString& raw, bool found);
    // A run ended (whether it looked anything up).
    void RunEnded();

private:
    void Queue();
    qint64 Now() const;

    TClipboardMonitorHooks hooks_;
    QElapsedTimer clock_;
    bool clipboardActionsArmed_ = true; // armed at creation
    bool triggerTimerStarted_ = false;
    bool queued_ = false;
    bool running_ = false;
    bool rerun_ = false;
    quint64 generation_ = 0; // a queued run of an older generation is dropped
    QString lastText_;       // the last non-empty text of a notice, ours too
    qint64 lastNoticeAt_ = -1;
    bool repeatWindow_ = false; // the notice of the queued run came within the repeat window
};

} // namespace zembrix
