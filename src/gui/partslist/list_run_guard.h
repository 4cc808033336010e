#pragma once
// ListRunGuard: one long run over a parts list at a time (QuickAdd, the configuration check, the
// delivery dates, the downloads of a whole list).
//
// Such a run works on the GUI thread and lets the window paint between its lines, so the user
// can switch tabs, edit, add, load, drop, press an F-key or start another run while it is half
// done. The guard keeps that safe:
//  - a run holds the list it writes by its number, taken at its start: a tab switch does not
//    change where it writes;
//  - while a run is active the parts-list window refuses every other change of its lists
//    (edits, adds, loads, drops, other runs, the F-key and Return actions): `Active()`;
//  - it shows the progress panel `PanelQuickAddInProgress` (header, counter "i/n", Cancel) and
//    the hourglass, and pauses the clipboard monitor;
//  - every way out of the run (its end, Cancel, an error unwinding the run's scope, the close of
//    a watched window, the guard's destruction) hides the panel, enables the delivery-date
//    button `ButtonDeliveryDatePartsList`, restores the cursor and lets the clipboard monitor
//    run again.
//
// Use:
//     ListRunGuard::Run run = guard.TryBegin(listNumber, header, lineCount);
//     if (!run) return;                      // another run holds the lists
//     for (int i = 1; i <= lineCount; ++i) {
//         if (!run.NextLine(i)) break;       // pumps events, then tests Cancel; shows "i/n"
//         ... write into list run.HeldList() ...
//     }                                      // leaving the scope ends the run
#include "core/platform/wait_cursor.h"
#include "core/services/http_client.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace zembrix {

class ListRunGuard : public QObject {
    Q_OBJECT
public:
    // The scope of one run: move-only; its destruction (or `End()`) ends the run. An empty scope
    // (the run was refused) converts to false.
    class Run {
    public:
        Run() = default;
        Run(Run&& other) noexcept;
        Run& operator=(Run&& other) noexcept;
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run();

        explicit operator bool() const;
        // The list the run writes (1..10); 0 for an empty scope.
        int HeldList() const;
        // Cancel was pressed (or a watched window closed): the run stops before its next line.
        bool IsCancelled() const;
        // Before line `lineNumber` (1-based) of the run: pumps the pending events first (at the
        // first line and then once 20 ms have passed since the last pump), so a Cancel clicked
        // while a service call waited counts now; false when the run is cancelled (stop: nothing
        // of this line is done). Otherwise the counter shows lineNumber + "/" + count.
        bool NextLine(int lineNumber);
        // Within a step of the run that takes long (a long file of a run over files): pumps the
        // pending events as NextLine does, leaves the counter as it is; false when the run is
        // cancelled.
        bool Serve();
        // The counter shows `done` + "/" + the run's count.
        void ShowProgress(int done);
        // Ends the run now (as the destruction does).
        void End();

    private:
        friend class ListRunGuard;
        Run(ListRunGuard* guard, quint64 id) : guard_(guard), id_(id) {}
        bool Current() const;
        QPointer<ListRunGuard> guard_;
        quint64 id_ = 0;
    };

    // Builds the panel's header label `QuickAddInProgessHeader`, counter label
    // `QuickAddinProgressNoOfItemsProcessed` and button `ButtonCancel` inside `progressPanel`;
    // `monitorPaused` is the clipboard monitor's pause flag (`ProgramState::ClipboardMonitorPaused`).
    ListRunGuard(QWidget* progressPanel, bool& monitorPaused, QObject* parent = nullptr);
    ~ListRunGuard() override;

    // Starts a run writing list `listNumber` (1..10) with `count` lines to go: the panel shows
    // `header` and "0/" + count. An empty scope when a run is already active.
    [[nodiscard]] Run TryBegin(int listNumber, const QString& header, int count);

    bool Active() const { return heldList_ != 0; }
    // The list the active run writes (1..10), 0 when none runs.
    int HeldList() const { return heldList_; }
    bool IsCancelled() const { return cancelled_; }
    // `ButtonCancelClick`: hides the panel, enables the delivery-date button and marks the run
    // cancelled; it stops before its next line.
    void Cancel();

    // The window's delivery-date button, which a run may disable: every end enables it again.
    void SetDeliveryDateButton(QWidget* button) { deliveryDateButton_ = button; }
    // A close of `window` (asked by the user or the program) cancels the active run.
    void WatchClose(QWidget* window);

    QWidget* Panel() const { return panel_; }
    QPushButton* CancelButton() const { return cancelButton_; }

Q_SIGNALS:
    void RunStarted(int listNumber);
    void RunEnded(int listNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndRun(quint64 id);
    void ReleaseControls();

    QWidget* panel_;
    bool& monitorPaused_;
    QLabel* header_ = nullptr;
    QLabel* counter_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPointer<QWidget> deliveryDateButton_;
    std::optional<WaitCursor> waitCursor_;
    // The run's service calls wait as one: the wait box comes once they have held the window a
    // second in all and stays up until the run ends, instead of each line holding the window
    // again and every slow one putting up a box of its own.
    std::optional<ExchangeRunScope> exchanges_;
    int heldList_ = 0;
    int count_ = 0;
    bool cancelled_ = false;
    quint64 runId_ = 0; // the active run's id; ids are never reused
    quint64 lastId_ = 0;
    QElapsedTimer lastPump_; // the events last served between two lines of the run
};

// Runs `work` on a worker while the window paints and the run's panel shows `done` of its count;
// once the panel's Cancel was clicked, `cancel` is called (it asks `work` to end soon). False when
// the run was cancelled; otherwise what `work` raised is raised again here.
bool RunListWorkOnWorker(ListRunGuard::Run& run, const std::atomic_int& done,
                         const std::function<void()>& work, const std::function<void()>& cancel);

} // namespace zembrix
