#pragma once
// Keeps the parts lists safe between closes: a few seconds after the last change to a restored
// list, the changed lists are written to their own files, and the settings' values that point at
// them (or keep an emptied list) merged into the settings file, on a worker thread beside the
// window, so a program that is killed restarts with the lists it had a few seconds before. The
// next save and the close wait for a write still running; the close then writes only what is
// not current.
#include "core/partslist/parts_list_working_state.h"

#include <QObject>
#include <QTimer>
#include <array>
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

private:
    struct Outcome {
        int listNumber = 0; // 0: the settings' values
        quint64 generation = 0;
        QString error;
        bool pointing = false; // the settings were to point at the list's file once written
    };
    void Start();
    void TakeOutcomes();

    TPartsListsState& lists_;
    SettingsStore& settings_;
    QTimer timer_;
    std::array<quint64, PartsListCount> generation_{};
    std::future<void> running_;
    std::mutex mutex_;
    QList<Outcome> outcomes_; // under mutex_
    bool problemShown_ = false;
};

} // namespace zembrix
