#pragma once
// Keeps the parts lists safe between closes: a few seconds after the last change to a restored
// list, the changed lists are written to their own files, and the settings' values that point at
// them (or keep an emptied list) merged into the settings file, on a worker thread beside the
// window, so a program that is killed restarts with the lists it had a few seconds before. The
// next save and the close wait for a write still running; the close then writes only what is
// not current. A change of a list while a write runs first stops that write, which lets go of its
// copies of the lists (the change would otherwise copy all of a long list's lines on the GUI
// thread); the old files stay as they were and the lists are written again after the change.
#include "core/partslist/parts_list_working_state.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <atomic>
#include <future>
#include <mutex>

namespace zembrix {

class SettingsStore;

class TPartsListAutosave : public QObject {
    Q_OBJECT
public:
    TPartsListAutosave(TPartsListsState& lists, SettingsStore& settings, QObject* parent = nullptr);
    ~TPartsListAutosave() override;

    // Seconds after the last change before the lists are written.
    static constexpr int DelayMs = 3000;

    // List n changed (its lines, a line, its widths).
    void Changed(int listNumber);
    // Writes the changed lists now on the worker (before a long run over a list).
    void WriteSoon();
    // Waits for a write still running and takes its outcome in (the close calls it first).
    void Finish();
    // A list is about to change: a write still running stops before its next lines and lets go
    // of its copies of the lists (so that the change copies none of their lines); what it did
    // not write is written again a few seconds later.
    void Release();

private:
    struct Outcome {
        int listNumber = 0; // 0: the settings' values
        quint64 generation = 0;
        QString error;
        bool pointing = false; // the settings were to point at the list's file once written
        bool stopped = false;  // Release() stopped the write: no failure to tell
    };
    void Start();
    void TakeOutcomes();

    TPartsListsState& lists_;
    SettingsStore& settings_;
    QTimer timer_;
    std::array<quint64, PartsListCount> generation_{};
    std::future<void> running_;
    std::atomic_bool stop_ = false; // Release() asks the running write to stop
    std::mutex mutex_;
    QList<Outcome> outcomes_; // under mutex_
    bool problemShown_ = false;
};

} // namespace zembrix
