#pragma once
// Keeps the work of timers, clipboard notices and queued calls out of a waiting service call.
//
// A service call waits for its answer in a local event loop, so timers fire, the clipboard
// reports changes and queued calls run while the caller's action is only half done. Such a
// handler must neither start a second exchange nor change the state the caller is working on.
// Handlers that may do either go through `RunWhenIdle`: outside a call it runs them at once;
// during a call it holds them and starts them from the event loop after the call has returned,
// in the order they came. `HttpClient` itself refuses a second exchange while one waits.
//
// A guarded handler runs from the event loop, where no caller could catch what it raises: a
// failure it lets out (a refused exchange included) goes to the failure sink, never through
// the event loop.
#include <QObject>
#include <QString>
#include <functional>

namespace zembrix {

class ExchangeGuard {
public:
    // True while an exchange of the GUI thread waits for its answer; always false on another
    // thread, whose exchanges the guard does not track.
    static bool Busy();

    // Runs `action` now when no exchange waits and no `Hold` lasts; otherwise holds it until the
    // exchange has returned (and the hold ended) and then runs it from the event loop (held again
    // if another exchange is waiting by then). A held action is dropped when `context` is destroyed first. What the action
    // raises goes to the failure sink.
    static void RunWhenIdle(QObject* context, std::function<void()> action);

    // Where the failures of guarded handlers are reported (the GUI shows its error box); returns
    // the previous sink. Without a sink they are written to the log as critical messages.
    using FailureSink = std::function<void(const QString& message)>;
    static FailureSink SetFailureSink(FailureSink sink);

private:
    // One counted stretch of the GUI thread; when the last one of either kind ends, the held
    // handlers start. On another thread it counts nothing.
    class Counted {
    public:
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;

    protected:
        explicit Counted(int& counter);
        ~Counted();

    private:
        int* counter_; // nullptr off the GUI thread
    };

public:
    // Marks the lifetime of one waiting exchange of the GUI thread (used by the HTTP client).
    class Scope : Counted {
    public:
        Scope();
    };

    // Marks a stretch of work of the GUI thread that serves events between its steps (the start
    // of the window): guarded handlers are held for its end as for an exchange's, while the
    // work's own exchanges are not refused.
    class Hold : Counted {
    public:
        Hold();
    };
};

} // namespace zembrix
