#pragma once
// The stall watch: a developer's instrument that notes every stretch in which the window takes
// no user input. Started only when ZEMBRIX_STALL_MS names a length in milliseconds; otherwise
// nothing runs and every call below costs one load of a flag.
//
// Two kinds of stretch count: the GUI thread serves no event at all (a heartbeat timer it runs
// is late), and the GUI thread waits in a loop that holds user input back (`InputHeldBack`
// marks it; the window still paints there, so the heartbeat alone would not see it). Modal
// dialogs run their own loop that takes input, so they do not count.
//
// Each stall is written to stderr at once (when it has lasted the threshold) and again when it
// ends, with its length, the GUI thread's stack taken at the moment it was noticed, and the
// name of the command the user gave (`CommandScope`); all stalls are listed once more when the
// program ends. With ZEMBRIX_STALL_LOG naming a file, each ended stall is appended to it too
// (the end-to-end tests read it).
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>

namespace zembrix::stall_watch {

namespace detail {
extern std::atomic<bool> running;
bool OnWatchedThread();
void BeginInputHeldBack();
void EndInputHeldBack();
void SetCommand(const QString& name, QString* previous);
void RestoreCommand(QString&& previous);
} // namespace detail

// The threshold ZEMBRIX_STALL_MS names; zero when it is unset or not a positive number.
std::chrono::milliseconds ThresholdFromEnvironment();

// Starts the watch on the calling thread, which must be the GUI thread and run an event loop.
// Does nothing when it runs already or the threshold is not positive.
void Start(std::chrono::milliseconds threshold);
// Stops the watchdog and prints the list of stalls (when any). Called at exit; harmless when
// the watch never ran.
void Stop();
inline bool Running() { return detail::running.load(std::memory_order_relaxed); }

// Every stall noted so far (ended ones with their length), one text each, as printed.
QStringList Reports();

// Marks the scope as a wait of the GUI thread that holds user input back. The same wait on
// another thread (a worker's exchange) holds nothing back from the window and is not marked.
class InputHeldBack {
public:
    InputHeldBack() : on_(Running() && detail::OnWatchedThread()) {
        if (on_)
            detail::BeginInputHeldBack();
    }
    ~InputHeldBack() {
        if (on_)
            detail::EndInputHeldBack();
    }
    InputHeldBack(const InputHeldBack&) = delete;
    InputHeldBack& operator=(const InputHeldBack&) = delete;

private:
    bool on_;
};

// Names the command that the GUI thread runs for the length of the scope (nested scopes name
// the innermost one).
class CommandScope {
public:
    explicit CommandScope(const QString& name) : on_(Running()) {
        if (on_)
            detail::SetCommand(name, &previous_);
    }
    ~CommandScope() {
        if (on_)
            detail::RestoreCommand(std::move(previous_));
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    bool on_;
    QString previous_;
};

} // namespace zembrix::stall_watch
