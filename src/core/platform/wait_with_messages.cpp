// A wait that keeps the program responsive.
#include "core/platform/wait_with_messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace zembrix {

namespace {

// Set once the application announces its quit; its main loop has ended by then, so a loop
// entered from a quit handler would otherwise run for the whole time asked.
std::atomic<bool> applicationQuitting{false};

void WatchQuit() {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { applicationQuitting = true; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchQuit)

void WaitWithMessages(int milliseconds) {
    if (milliseconds <= 0 || applicationQuitting || QCoreApplication::closingDown())
        return;
    // A nested loop: the application's quit ends every running loop of the thread, and a loop
    // entered after the quit (before the announcement) returns at once.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace zembrix
