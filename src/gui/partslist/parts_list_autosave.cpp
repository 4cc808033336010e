#include "gui/partslist/parts_list_autosave.h"

#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/controls/worker_run.h"

#include <QPointer>
#include <QWidget>

namespace zembrix {

TPartsListAutosave::TPartsListAutosave(TPartsListsState& lists, SettingsStore& settings, QObject* parent)
    : QObject(parent), lists_(lists), settings_(settings) {
    timer_.setSingleShot(true);
    timer_.setInterval(DelayMs);
    connect(&timer_, &QTimer::timeout, this, &TPartsListAutosave::Start);
}

TPartsListAutosave::~TPartsListAutosave() {
    if (running_.valid())
        running_.wait();
}

void TPartsListAutosave::Changed(int listNumber) {
    // Only lists the restore read are written: a list never read is never overwritten.
    if (listNumber < 1 || listNumber > PartsListCount || !lists_.restored[listNumber - 1])
        return;
    ++generation_[listNumber - 1];
    lists_.ownFileCurrent[listNumber - 1] = false;
    timer_.start();
}

void TPartsListAutosave::WriteSoon() {
    timer_.start(0);
}

void TPartsListAutosave::Start() {
    timer_.setInterval(DelayMs);
    if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        timer_.start(500); // the write before this one is still going
        return;
    }
    TakeOutcomes();
    struct Job {
        int listNumber;
        quint64 generation;
        PartsListContent list;                  // a copy: the lines are shared until the GUI changes them
        SettingsStore::TakenWrites pointAtFile; // the settings' pointer at the file, once it is written
    };
    QList<Job> jobs;
    // No command waits for this save: its settings values are the store's at once, and the file
    // takes them on the worker with the lists' own files, while the user goes on working.
    SettingsStore::TakenWrites emptied;
    {
        SettingsStore::NowWritesTogether together(settings_);
        for (int n = 1; n <= PartsListCount; ++n) {
            if (!lists_.restored[n - 1] || lists_.ownFileCurrent[n - 1])
                continue;
            if (!lists_.lists[n - 1].lines.isEmpty()) {
                jobs.append({n, generation_[n - 1], lists_.lists[n - 1], {}});
                continue;
            }
            // An empty list gets no file of its own, as at the close (the start marks every list
            // changed, and ten empty files would be written and synced). One that had a file is
            // kept by its stream in the settings from now on, as the close keeps it, so that a
            // crash does not bring its old lines back.
            if (ReadSetting(settings_, Setting::PartsListInFile, n)) {
                WriteSettingNow(settings_, Setting::PartsListStream, n,
                                SettingsListStream(lists_.lists[n - 1], n, settings_));
                WriteSettingNow(settings_, Setting::PartsListInFile, n, false);
            }
        }
        emptied = together.Take();
    }
    // From its file's write on, a list's own file is the list, also after a crash: the settings
    // file takes the pointer at it once the file is written (a failed write takes the store's
    // value back, below).
    for (Job& job : jobs) {
        if (ReadSetting(settings_, Setting::PartsListInFile, job.listNumber))
            continue;
        SettingsStore::NowWritesTogether pointing(settings_);
        WriteSettingNow(settings_, Setting::PartsListInFile, job.listNumber, true);
        job.pointAtFile = pointing.Take();
    }
    if (jobs.isEmpty() && emptied.IsEmpty())
        return;
    const QString settingsPath = settings_.FilePath();
    QPointer<TPartsListAutosave> self(this);
    stop_ = false;
    running_ = std::async(std::launch::async, [this, self, jobs = std::move(jobs), emptied,
                                               settingsPath]() mutable {
        QList<Outcome> done;
        QString error;
        if (!emptied.Merge(&error))
            done.append({0, 0, error});
        SettingsStore::TakenWrites pointing;
        const LineProgress going = [this](int, int) { return !stop_; };
        for (const Job& job : jobs) {
            Outcome& outcome =
                done.emplace_back(Outcome{job.listNumber, job.generation, {}, !job.pointAtFile.IsEmpty()});
            // A stopped write leaves the file as it was; one that ended first counts as written
            // (the change that stopped it makes the list's generation newer).
            outcome.error = stop_ ? QStringLiteral("Stopped.")
                                  : WritePartsListOwnFile(settingsPath, job.listNumber, job.list, going);
            outcome.stopped = !outcome.error.isEmpty() && stop_;
            if (outcome.error.isEmpty())
                pointing.Add(job.pointAtFile);
        }
        // The copies of the lists go now, not with the future at the next save: while one is kept,
        // the next look at a list (a click on a line) or change of it copies all its lines, and
        // the window stands still for a long list's time.
        jobs = {};
        if (!pointing.Merge(&error))
            done.append({0, 0, error});
        {
            std::lock_guard lock(mutex_);
            outcomes_.append(done);
        }
        QMetaObject::invokeMethod(this, [self] {
            if (self)
                self->TakeOutcomes();
        }, Qt::QueuedConnection);
    });
}

void TPartsListAutosave::Finish() {
    timer_.stop();
    // A write still running may wait for a busy disk: the windows paint meanwhile.
    if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        HeldWriteRunner(QStringLiteral("Saving the parts lists…"))([this] { running_.wait(); });
    TakeOutcomes();
}

void TPartsListAutosave::Release() {
    if (!running_.valid() || running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return;
    stop_ = true;
    Finish();
    timer_.start();
}

void TPartsListAutosave::TakeOutcomes() {
    QList<Outcome> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(outcomes_);
    }
    QStringList problems;
    for (const Outcome& outcome : std::as_const(taken)) {
        if (!outcome.error.isEmpty()) {
            if (!outcome.stopped)
                problems << outcome.error;
            // The settings do not point at a file that was not written; the next save tries again.
            if (outcome.pointing)
                WriteSetting(settings_, Setting::PartsListInFile, outcome.listNumber, false);
        } else if (outcome.listNumber > 0 && outcome.generation == generation_[outcome.listNumber - 1])
            lists_.ownFileCurrent[outcome.listNumber - 1] = true;
    }
    // A write that fails (a full disk) is said once per run; the close saves again and says
    // what it could not keep.
    if (!problems.isEmpty() && !problemShown_) {
        problemShown_ = true;
        ReportError(qobject_cast<QWidget*>(parent()),
                    QStringLiteral("The parts lists could not be kept safe on disk; they will be saved again "
                                   "when the program closes.\n") +
                        problems.join(u'\n'));
    }
}

} // namespace zembrix
