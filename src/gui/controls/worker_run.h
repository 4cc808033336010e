#pragma once
// Long work of the GUI thread moved to a worker thread while the windows go on painting.
#include "core/platform/file_writing.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QProgressDialog;

namespace zembrix {

// Runs `work` on a new worker thread and returns once it has ended; meanwhile the calling GUI
// thread serves its events in a local loop (the windows paint, move and close, timers fire),
// calling `tick` every `tickMs` milliseconds when given. What `work` raised is raised again here.
// The caller keeps every handler that could run meanwhile away from what `work` uses.
// When the application quits while `work` runs, the loop ends and `work` is still waited for,
// since it uses what the caller holds; `quitting` (when given) is called first, so that work
// that can end early (a download) ends instead of holding the quitting program.
void RunOnWorkerThread(const std::function<void()>& work, const std::function<void()>& tick = {},
                       int tickMs = 50, const std::function<void()>& quitting = {});

// Runs `work` (a service call to `url` and the read of its answer) on a new worker thread while
// the command that asked it waits for its end: the wait box (the installed exchange wait notice)
// stands over the windows from the start, so they paint and the user's commands wait, and
// clipboard notices and queued calls wait for the end as well. The box's Cancel calls `cancel`,
// which ends the work soon, and the call raises `EHttpCancelled` once it has ended. Without a
// wait box installed the windows wait with user input held back. What `work` raised is raised
// again here.
void AwaitOnWorkerThread(const QString& url, const std::function<void()>& work,
                         const std::function<void()>& cancel);

// Runs `work` on a worker thread as RunOnWorkerThread does, for a short wait that no command may
// interrupt: a file write, whose sync a busy disk can hold for seconds, while a second save or a
// change of what is written must wait for its end. The user's input is held back for the first
// moment (a write's usual length, well below what the user notices); a longer wait shows an
// application-modal box with `text` in front of `owner`, which takes the input instead and has
// no way to end the wait early: the windows go on painting and taking their events behind it, and
// the keys typed meanwhile reach the window they were typed into once the box has gone.
void RunOnWorkerHoldingInput(QWidget* owner, const QString& text, const std::function<void()>& work);

// The runner of the GUI thread's file writes: RunOnWorkerHoldingInput with `text` in its box, in
// front of `owner` (the active window when none is given or it is gone). Writes started on
// another thread, or without an application, run in place.
WriteRunner HeldWriteRunner(const QString& text, QWidget* owner = nullptr);

// Readies a progress box for a run on a worker: application-modal (the user's commands wait for
// the run's end), shown at once and kept open at its maximum until the caller lets it go.
void ShowWorkerProgress(QProgressDialog& progress, const QString& objectName);

// The controls of a window: its child widgets that are no windows of their own, so that its
// dialogs and message boxes stay usable while the controls are disabled.
QList<QWidget*> WindowControls(const QWidget* window);

// Disables the widgets for its lifetime and enables them again at its end; a widget that was
// disabled on its own (or is gone by then) is left as it is.
class DisabledWhile {
public:
    explicit DisabledWhile(const QList<QWidget*>& widgets);
    ~DisabledWhile();
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QList<QPointer<QWidget>> disabled_;
};

} // namespace zembrix
