#pragma once
// A request to end the program from outside (SIGTERM when the desktop session ends or the
// system shuts down, SIGHUP when its terminal goes, SIGINT from Ctrl+C in it) is served on the
// GUI thread like a close of the window by the user, so the options, the window's layout and
// the parts lists are saved as at every close instead of being lost with the process.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace zembrix {

class TTerminationRequests : public QObject {
    Q_OBJECT
public:
    // `close` runs on the GUI thread for each request, from the event loop (never inside the
    // signal handler). One object at a time; it restores the default handling when destroyed.
    explicit TTerminationRequests(std::function<void()> close, QObject* parent = nullptr);
    ~TTerminationRequests() override;

private:
    std::function<void()> close_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zembrix
