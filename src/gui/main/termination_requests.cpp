/*
 * Carries a signal from its handler to the event loop: the handler writes a byte into one end of a
 * socket pair, and a notifier on the other end calls `close_`. The pair is file-wide because a
 * handler receives no object.
 */
#include "gui/main/termination_requests.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zembrix {

namespace {

// The two ends of the pipe the handler writes a byte into; -1 while no object listens.
int requestFds[2] = {-1, -1};

constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

// Only async-signal-safe calls: one byte into the pipe, errno kept.
void OnSignal(int) {
    const int saved = errno;
    if (requestFds[0] >= 0) {
        const char byte = 1;
        // The socket does not block; if it is full, the lost byte does not matter, as those
        // waiting already wake the notifier.
        [[maybe_unused]] const ssize_t written = ::write(requestFds[0], &byte, 1);
    }
    errno = saved;
}

} // namespace

TTerminationRequests::TTerminationRequests(std::function<void()> close, QObject* parent)
    : QObject(parent), close_(std::move(close)) {
    // On failure no handler is installed, so the signals keep their previous handling.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, requestFds) != 0) {
        requestFds[0] = requestFds[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(requestFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Reads until empty, so signals that pile up cause one `close_` call.
        while (::read(requestFds[1], bytes, sizeof bytes) > 0) {
        }
        if (close_)
            close_();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        sigaction(signal, &action, nullptr);
}

TTerminationRequests::~TTerminationRequests() {
    // Handlers go first, before the descriptors they write to are closed.
    for (const int signal : Signals)
        std::signal(signal, SIG_DFL);
    delete notifier_;
    for (int& fd : requestFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace zembrix
