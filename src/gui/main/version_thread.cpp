#include "gui/main/version_thread.h"

#include "core/services/version_check.h"

namespace zembrix {

TGetVersionThread::TGetVersionThread(const QString& address, HttpTimeouts timeouts, QObject* parent)
    : QThread(parent), address_(address), timeouts_(timeouts) {}

TGetVersionThread::~TGetVersionThread() { Stop(); }

void TGetVersionThread::Stop() {
    stopped_ = true;
    // The query waits in an event loop of this thread; quitting the thread ends every loop it
    // runs, and one that starts later returns at once. Quit again until it has ended, in case
    // the query was between two loops.
    while (isRunning()) {
        quit();
        wait(50);
    }
}

void TGetVersionThread::run() {
    if (stopped_)
        return;
    HttpClient client(timeouts_);
    const QString version = GetOnlineVersion(address_, client);
    if (!stopped_)
        Q_EMIT VersionFound(version);
}

} // namespace zembrix
