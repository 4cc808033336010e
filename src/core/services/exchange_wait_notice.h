#pragma once
// What the user sees while a service call of the GUI thread waits long for its answer.
//
// A call first waits with user input held back (the window paints); when its answer has not
// come after `kExchangeWaitNoticeDelay` (counted from the first of the calls that follow one
// another without the window served between them), the client asks the installed notice to
// show itself: a modal box, which takes the user's input in place of the held-back window and
// offers to cancel the call and the calls after it; it stays up until the window is served
// again. The core knows only this hook; the GUI installs the box at start. Without a notice
// installed (tools, tests of the core) a call waits as before.
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace zembrix {

inline constexpr std::chrono::milliseconds kExchangeWaitNoticeDelay{1000};

// Shown while it lives; its end hides it.
class ExchangeWaitNotice {
public:
    virtual ~ExchangeWaitNotice() = default;
};

// Makes and shows a notice for a call to `url`; `cancel` ends the call (it may be called more
// than once, from the notice's own event handling).
using ExchangeWaitNoticeFactory =
    std::function<std::unique_ptr<ExchangeWaitNotice>(const QString& url, std::function<void()> cancel)>;

// Installs the notice of the program's calls and returns the previous one; an empty factory
// shows none.
ExchangeWaitNoticeFactory SetExchangeWaitNotice(ExchangeWaitNoticeFactory factory);
// The installed factory (empty when none is).
const ExchangeWaitNoticeFactory& InstalledExchangeWaitNotice();

} // namespace zembrix
