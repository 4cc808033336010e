/*
 * Makes a thread wait in an event loop with user input held back, and brings up a notice if the
 * wait grows long. WaitWithNotice supplies the installed factory to WaitHeldThenNotice, which does
 * the waiting in two phases: held until the notice shows, then with input let through. The caller
 * owns the returned notice and so decides when it disappears.
 */
#include "core/services/exchange_wait_notice.h"

#include "core/platform/stall_watch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace zembrix {

namespace {
ExchangeWaitNoticeFactory& Installed() {
    // Built on first use, so a factory can be installed even during static initialisation.
    static ExchangeWaitNoticeFactory factory;
    return factory;
}
} // namespace

ExchangeWaitNoticeFactory SetExchangeWaitNotice(ExchangeWaitNoticeFactory factory) {
    return std::exchange(Installed(), std::move(factory));
}

const ExchangeWaitNoticeFactory& InstalledExchangeWaitNotice() {
    return Installed();
}

bool MayShowExchangeWaitNotice() {
    const QCoreApplication* app = QCoreApplication::instance();
    return Installed() && app && QThread::currentThread() == app->thread();
}

std::unique_ptr<ExchangeWaitNotice>
WaitHeldThenNotice(QEventLoop& loop, std::optional<std::chrono::milliseconds> noticeAfter,
                   const std::function<bool()>& stillWaiting,
                   const std::function<std::unique_ptr<ExchangeWaitNotice>()>& showNotice) {
    bool noticeDue = false;
    QTimer noticeTimer;
    noticeTimer.setSingleShot(true);
    // Both this timer and the awaited event quit the same loop, and noticeDue records which of
    // them it was.
    QObject::connect(&noticeTimer, &QTimer::timeout, &loop, [&] {
        noticeDue = true;
        loop.quit();
    });
    // The delay may already be used up by earlier calls: -200 ms becomes 0, and the timer fires as
    // soon as the loop runs.
    if (noticeAfter)
        noticeTimer.start(std::max(*noticeAfter, std::chrono::milliseconds(0)));
    std::unique_ptr<ExchangeWaitNotice> notice;
    for (;;) {
        {
            const stall_watch::InputHeldBack heldBack;
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        noticeTimer.stop();
        // The awaited event can come in the same pass as the timer, so a due notice is still
        // dropped when nothing is left to wait for.
        if (!noticeDue || !stillWaiting())
            return nullptr;
        // The notice is modal: it takes the user's input while the windows stay held.
        notice = showNotice();
        if (notice)
            break;
        // Declined for now (the user works in another program): the wait goes on held.
        noticeDue = false;
        noticeTimer.start(kExchangeWaitNoticeRetry);
    }
    // If the wait ended while the notice was being shown, its quit is already spent, and entering
    // the loop again could block for good.
    if (stillWaiting())
        loop.exec();
    return notice;
}

std::unique_ptr<ExchangeWaitNotice>
WaitWithNotice(QEventLoop& loop, std::optional<std::chrono::milliseconds> noticeAfter, const QString& what,
               const std::function<bool()>& stillWaiting, std::function<void()> cancel) {
    return WaitHeldThenNotice(loop, MayShowExchangeWaitNotice() ? noticeAfter : std::nullopt, stillWaiting,
                              [&] { return Installed()(what, cancel); });
}

} // namespace zembrix
