#pragma once
// What the user sees while the GUI thread waits long for something outside it: a service
// call's answer, or a program it runs (the self-update's check of a downloaded program).
//
// A call first waits with user input held back (the window paints); when its answer has not
// come after `kExchangeWaitNoticeDelay` (counted from the first of the calls that follow one
// another without the window served between them), the client asks the installed notice to
// show itself: a modal box, which takes the user's input in place of the held-back window and
// offers to cancel the call and the calls after it; it stays up until the window is served
// again. A program is waited for the same way, its delay counted from its own start. The core
// knows only this hook; the GUI installs the box at start. Without a notice installed (tools,
// tests of the core) a call waits as before. `WaitWithNotice` is the one wait both use.
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;

namespace zembrix {

inline constexpr std::chrono::milliseconds kExchangeWaitNoticeDelay{1000};
// How soon a notice that was declined (see the factory) is asked for again.
inline constexpr std::chrono::milliseconds kExchangeWaitNoticeRetry{100};

// Shown while it lives; its end hides it.
class ExchangeWaitNotice {
public:
    virtual ~ExchangeWaitNotice() = default;
};

// Makes and shows a notice for a call to `url`; `cancel` ends the call (it may be called more
// than once, from the notice's own event handling). It may decline to show one now (returns
// null: the user works in another program, whose keys a box would take): the wait then goes on
// with the input held back and asks again after `kExchangeWaitNoticeRetry`.
using ExchangeWaitNoticeFactory =
    std::function<std::unique_ptr<ExchangeWaitNotice>(const QString& url, std::function<void()> cancel)>;

// Installs the notice of the program's calls and returns the previous one; an empty factory
// shows none.
ExchangeWaitNoticeFactory SetExchangeWaitNotice(ExchangeWaitNoticeFactory factory);
// The installed factory (empty when none is).
const ExchangeWaitNoticeFactory& InstalledExchangeWaitNotice();

// True when a wait of the calling thread may show the notice: one is installed and this is the
// GUI thread.
bool MayShowExchangeWaitNotice();

// The shape of every wait of the GUI thread for something outside it, of any kind (a file write
// on a worker too): the thread waits in `loop` with the user's input held back while the windows
// paint, until something outside it quits the loop. When `noticeAfter` is given and passes first
// while `stillWaiting()` holds, `showNotice` shows a notice, and the wait goes on in the loop,
// the notice taking the user's input, until the loop quits again (unless `stillWaiting()` no
// longer holds). `showNotice` may decline (return null); the wait then goes on held and asks it
// again after `kExchangeWaitNoticeRetry`. Returns the notice that showed, which stays up as long
// as the caller keeps it, or null.
std::unique_ptr<ExchangeWaitNotice>
WaitHeldThenNotice(QEventLoop& loop, std::optional<std::chrono::milliseconds> noticeAfter,
                   const std::function<bool()>& stillWaiting,
                   const std::function<std::unique_ptr<ExchangeWaitNotice>()>& showNotice);

// One wait of the calling thread in `loop`, which something outside the thread quits (a
// server's answer, a program's end): the user's input is held back while the windows paint.
// When `noticeAfter` is given, the notice may show and `noticeAfter` passes before the loop
// quits while `stillWaiting()` holds, the installed notice for `what` shows and the wait goes
// on until the loop quits again (unless `stillWaiting()` no longer holds), the notice taking
// the user's input; its Cancel calls `cancel`, which ends the wait. While the factory declines,
// the wait goes on held. Returns the notice that
// showed, which stays up as long as the caller keeps it, or null.
std::unique_ptr<ExchangeWaitNotice>
WaitWithNotice(QEventLoop& loop, std::optional<std::chrono::milliseconds> noticeAfter, const QString& what,
               const std::function<bool()>& stillWaiting, std::function<void()> cancel);

} // namespace zembrix
