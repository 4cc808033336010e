#pragma once
// Keeps the parts lists safe between closes: a few seconds after the last change to a restored
// list, the changed lists are written to their own files on a worker thread, so a program that
// is killed restarts with the lists it had a few seconds before. The close waits for a write
// still running and then writes only what is not current.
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
        int listNumber = 0;
        quint64 generation = 0;
        QString error;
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
