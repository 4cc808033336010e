#include "core/platform/stall_watch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace zembrix::stall_watch {

namespace detail {
std::atomic<bool> running{false};
}

namespace {

using Clock = std::chrono::steady_clock;

qint64 NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// The signal the watchdog sends the GUI thread to have it take its own stack.
int StackSignal() { return SIGRTMIN + 5; }

constexpr int kMaxFrames = 64;
// Written by the GUI thread inside the signal handler only: a fixed buffer, no allocation.
void* stackFrames[kMaxFrames];
std::atomic<int> stackFrameCount{0};
std::atomic<bool> stackTaken{false};

void TakeStack(int) {
    const int savedErrno = errno;
    stackFrameCount.store(backtrace(stackFrames, kMaxFrames), std::memory_order_relaxed);
    stackTaken.store(true, std::memory_order_release);
    errno = savedErrno;
}

struct State {
    std::chrono::milliseconds threshold{0};
    pthread_t guiThread{};
    // The last moment the GUI thread could take user input: each heartbeat outside a held-back
    // wait, and the first event it serves outside one after such a wait (not the wait's end
    // itself: work or another held-back wait may follow before the thread serves anything).
    std::atomic<qint64> lastFree{0};
    std::atomic<int> heldBackDepth{0};
    QPointer<QTimer> heartbeat;

    std::mutex commandMutex;
    QString command;

    std::mutex mutex; // guards what follows
    std::condition_variable wake;
    bool stopping = false;
    std::thread watchdog;
    QStringList reports;
    QByteArray logFile;
};

State& S() {
    static State state;
    return state;
}

QString CurrentCommand() {
    std::lock_guard lock(S().commandMutex);
    return S().command;
}

void WriteStderr(const QByteArray& text) {
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

// Has the GUI thread take its stack; prints it on stderr and returns it as text.
QString GuiThreadStack() {
    stackTaken.store(false);
    if (pthread_kill(S().guiThread, StackSignal()) != 0)
        return QStringLiteral("    (the GUI thread's stack could not be taken)\n");
    for (int i = 0; i < 500 && !stackTaken.load(std::memory_order_acquire); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!stackTaken.load(std::memory_order_acquire))
        return QStringLiteral("    (the GUI thread did not answer for its stack)\n");
    // The first two frames are the handler and the signal's return path.
    const int count = stackFrameCount.load(std::memory_order_relaxed);
    const int skip = count > 2 ? 2 : 0;
    backtrace_symbols_fd(stackFrames + skip, count - skip, STDERR_FILENO);
    QString text;
    if (char** names = backtrace_symbols(stackFrames + skip, count - skip)) {
        for (int i = 0; i < count - skip; ++i)
            text += QStringLiteral("    ") + QString::fromLocal8Bit(names[i]) + QLatin1Char('\n');
        std::free(names);
    }
    return text;
}

QString CommandText(const QString& command) {
    return command.isEmpty() ? QStringLiteral("outside any user command")
                             : QStringLiteral("in the command \"%1\"").arg(command);
}

void Watch() {
    State& s = S();
    const qint64 threshold = s.threshold.count();
    const auto interval = std::max(s.threshold / 4, std::chrono::milliseconds(5));
    std::unique_lock lock(s.mutex);
    while (!s.stopping) {
        s.wake.wait_for(lock, interval);
        if (s.stopping)
            break;
        const qint64 since = s.lastFree.load();
        if (NowMs() - since < threshold)
            continue;
        // A stall: noticed now, followed until the GUI thread is free again.
        lock.unlock();
        const bool heldBack = s.heldBackDepth.load() > 0;
        const QString command = CurrentCommand();
        const QString how = heldBack ? QStringLiteral("waiting with user input held back")
                                     : QStringLiteral("serving no event");
        WriteStderr(QStringLiteral("Stall watch: no user input for %1 ms %2 (the GUI thread is %3); its stack:\n")
                        .arg(threshold)
                        .arg(CommandText(command), how)
                        .toLocal8Bit());
        const QString stack = GuiThreadStack();
        lock.lock();
        while (!s.stopping && s.lastFree.load() == since)
            s.wake.wait_for(lock, interval);
        const qint64 end = s.lastFree.load() != since ? s.lastFree.load() : NowMs();
        const QString report = QStringLiteral("Stall of %1 ms %2 (the GUI thread was %3); its stack:\n%4")
                                   .arg(end - since)
                                   .arg(CommandText(command), how, stack);
        s.reports.append(report);
        WriteStderr(QStringLiteral("Stall watch: stall of %1 ms ended %2\n").arg(end - since).arg(CommandText(command)).toLocal8Bit());
        if (!s.logFile.isEmpty()) {
            if (FILE* log = std::fopen(s.logFile.constData(), "a")) {
                const QByteArray bytes = report.toLocal8Bit();
                std::fwrite(bytes.constData(), 1, size_t(bytes.size()), log);
                std::fclose(log);
            }
        }
    }
}

} // namespace

namespace detail {

bool OnWatchedThread() {
    return pthread_equal(pthread_self(), S().guiThread) != 0;
}

void BeginInputHeldBack() { S().heldBackDepth.fetch_add(1); }

void EndInputHeldBack() {
    if (S().heldBackDepth.fetch_sub(1) != 1 || !S().heartbeat)
        return;
    // Served by the next event loop the thread enters; inside another held-back wait it marks
    // nothing.
    QMetaObject::invokeMethod(
        S().heartbeat.data(),
        [] {
            if (S().heldBackDepth.load() == 0)
                S().lastFree.store(NowMs());
        },
        Qt::QueuedConnection);
}

void SetCommand(const QString& name, QString* previous) {
    std::lock_guard lock(S().commandMutex);
    *previous = std::exchange(S().command, name);
}

void RestoreCommand(QString&& previous) {
    std::lock_guard lock(S().commandMutex);
    S().command = std::move(previous);
}

} // namespace detail

std::chrono::milliseconds ThresholdFromEnvironment() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZEMBRIX_STALL_MS", &ok);
    return std::chrono::milliseconds(ok && ms > 0 ? ms : 0);
}

void Start(std::chrono::milliseconds threshold) {
    if (Running() || threshold.count() <= 0)
        return;
    State& s = S();
    // The first call loads what backtrace() needs; from then on the handler allocates nothing.
    void* warmUp[4];
    backtrace(warmUp, 4);
    struct sigaction action = {};
    action.sa_handler = TakeStack;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(StackSignal(), &action, nullptr);

    s.threshold = threshold;
    s.guiThread = pthread_self();
    s.lastFree.store(NowMs());
    s.heldBackDepth.store(0);
    s.logFile = qgetenv("ZEMBRIX_STALL_LOG");
    {
        std::lock_guard lock(s.mutex);
        s.stopping = false;
        s.reports.clear();
    }
    if (!s.heartbeat) {
        s.heartbeat = new QTimer(QCoreApplication::instance());
        s.heartbeat->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.heartbeat, &QTimer::timeout, [] {
            if (S().heldBackDepth.load(std::memory_order_relaxed) == 0)
                S().lastFree.store(NowMs(), std::memory_order_relaxed);
        });
    }
    s.heartbeat->start(std::max(threshold / 4, std::chrono::milliseconds(5)));
    detail::running.store(true);
    s.watchdog = std::thread(Watch);
}

void Stop() {
    if (!Running())
        return;
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    s.watchdog.join();
    detail::running.store(false);
    if (s.heartbeat)
        s.heartbeat->stop();
    const QStringList all = Reports();
    if (all.isEmpty())
        return;
    QString text = QStringLiteral("Stall watch: %1 stall(s) of %2 ms or more in this run:\n")
                       .arg(all.size())
                       .arg(s.threshold.count());
    for (const QString& report : all)
        text += report;
    WriteStderr(text.toLocal8Bit());
}

QStringList Reports() {
    std::lock_guard lock(S().mutex);
    return S().reports;
}

} // namespace zembrix::stall_watch
