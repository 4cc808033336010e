#pragma once
// The background version check of the first activation: one query of the version service on a
// thread of its own, with its own HTTP client. The address is copied in at construction, so the
// thread reads nothing of the window; the answer arrives as a queued signal on the GUI thread.
// Stopping it ends a waiting query at once (its wait is the thread's event loop) and joins it;
// an answer that comes after the stop is dropped.
#include "core/services/http_client.h"

#include <QThread>
#include <atomic>

namespace zembrix {

class TGetVersionThread final : public QThread {
    Q_OBJECT
public:
    TGetVersionThread(const QString& address, HttpTimeouts timeouts, QObject* parent = nullptr);
    ~TGetVersionThread() override;

    // Ends a waiting query and waits until the thread has finished; no answer is reported after.
    void Stop();
    bool Stopped() const { return stopped_; }

Q_SIGNALS:
    // The version found, or "-1" (a failed query is silent). Emitted once, unless stopped.
    void VersionFound(const QString& onlineVersion);

protected:
    void run() override;

private:
    const QString address_;
    const HttpTimeouts timeouts_;
    std::atomic<bool> stopped_{false};
};

} // namespace zembrix
