#pragma once
// The search history: the products the user looked at, recorded when one stays shown for three
// seconds, shown newest first, kept in the settings store between runs.
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace zembrix {

class SettingsStore;

struct THistoryItem {
    QString Time; // "hh:mm" of the recording, or the stored time text
    QString PartNo;
    QString Caption;     // ident 1 ["⏹" ident 2], or the type code without ident 1
    QString CaptionCopy; // the text shown in the menu
    QString Ident1;
    QString Ident2;
};

class THistoryList {
public:
    // Appends an entry; an empty `time` takes `now` as "hh:mm".
    void AddHistoryItem(const QString& partNo, const QString& typeCode, const QString& ident1,
                        const QString& ident2, const QString& time, const QTime& now = QTime::currentTime());
    const std::vector<THistoryItem>& Items() const { return items_; }
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }
    // The menu's captions, newest first: "[" time "]   " part number TAB caption.
    QStringList MenuCaptions() const;
    // The entry shown by menu item k (0 at the top).
    int EntryOfMenuItem(int k) const { return Count() - 1 - k; }

private:
    std::vector<THistoryItem> items_;
};

// Reads the stored entries 0 to "MaxHistoryItems" - 1, skipping those whose part number is "X"
// or blank.
void RestoreHistory(const SettingsStore& store, THistoryList& history);
// Writes the newest `maxItems` entries (oldest first) as indexes 0, 1, ..., and "X" as the part
// number of every further index up to 98, so no entry of a longer history comes back.
void SaveHistory(SettingsStore& store, const THistoryList& history, int maxItems);

// What the shown product is when the history timer fires.
struct THistoryShown {
    QString PartNo;   // caption of the part-number label
    QString TypeCode; // caption of the type-code label
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
};

// The history timer's decisions.
class THistoryRecorder {
public:
    enum class TTick {
        Restart,     // the menu is open: wait another period
        KeepRunning, // nothing (new) shown
        Recorded,    // an entry was added: the timer stops
    };
    bool HistoryMenuOpen = false;
    QString LastRecordedPartNo;
    QString LastRecordedInput;

    TTick TimerHistoryTimer(const THistoryShown& shown, THistoryList& history,
                            const QTime& now = QTime::currentTime());
};

} // namespace zembrix
