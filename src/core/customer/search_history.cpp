// The search history and its settings values.
#include "core/customer/search_history.h"

#include "core/settings/value_table.h"

namespace zembrix {

namespace {
constexpr int LastStoredIndex = 98;
const QString StopSign = QStringLiteral("\u23F9");
} // namespace

void THistoryList::AddHistoryItem(const QString& partNo, const QString& typeCode, const QString& ident1,
                                  const QString& ident2, const QString& time, const QTime& now) {
    THistoryItem item;
    item.PartNo = partNo;
    item.Ident1 = ident1;
    item.Ident2 = ident2;
    if (ident1.isEmpty())
        item.Caption = typeCode;
    else if (ident2.isEmpty())
        item.Caption = ident1;
    else
        item.Caption = ident1 + StopSign + ident2;
    item.CaptionCopy = item.Caption;
    item.Time = time.isEmpty() ? now.toString(QStringLiteral("hh:mm")) : time;
    items_.push_back(std::move(item));
}

QStringList THistoryList::MenuCaptions() const {
    QStringList captions;
    for (auto it = items_.crbegin(); it != items_.crend(); ++it)
        captions.append(u'[' + it->Time + QStringLiteral("]   ") + it->PartNo + u'\t' + it->CaptionCopy);
    return captions;
}

void RestoreHistory(const SettingsStore& store, THistoryList& history) {
    const int count = std::clamp(ReadSetting(store, Setting::MaxHistoryItems), 0, LastStoredIndex + 1);
    for (int i = 0; i < count; ++i) {
        const QString partNo = ReadSetting(store, Setting::HistPARTNO_, i);
        // "X" marks a free index. No entry is recorded without a part number, so a blank one
        // comes from a hand-edited file: it would stand in the menu as a time alone and, chosen,
        // empty the search field.
        if (partNo == u"X" || partNo.trimmed().isEmpty())
            continue;
        history.AddHistoryItem(
            partNo, ReadSetting(store, Setting::HistTYPE_, i), ReadSetting(store, Setting::HistID1_, i),
            ReadSetting(store, Setting::HistID2_, i), ReadSetting(store, Setting::HistTIMESTAMP_, i));
    }
}

void SaveHistory(SettingsStore& store, const THistoryList& history, int maxItems) {
    const auto& items = history.Items();
    const int kept = std::clamp(std::min(maxItems, history.Count()), 0, LastStoredIndex + 1);
    const int first = history.Count() - kept;
    for (int i = 0; i < kept; ++i) {
        const THistoryItem& item = items[size_t(first + i)];
        WriteSetting(store, Setting::HistPARTNO_, i, item.PartNo);
        WriteSetting(store, Setting::HistTYPE_, i, item.Caption);
        WriteSetting(store, Setting::HistID1_, i, item.Ident1);
        WriteSetting(store, Setting::HistID2_, i, item.Ident2);
        WriteSetting(store, Setting::HistTIMESTAMP_, i, item.Time);
    }
    for (int i = kept; i <= LastStoredIndex; ++i)
        WriteSetting(store, Setting::HistPARTNO_, i, QStringLiteral("X"));
}

THistoryRecorder::TTick THistoryRecorder::TimerHistoryTimer(const THistoryShown& shown, THistoryList& history,
                                                            const QTime& now) {
    if (HistoryMenuOpen)
        return TTick::Restart;
    if (shown.PartNo.isEmpty())
        return TTick::KeepRunning;
    if (shown.PartNo == LastRecordedPartNo && shown.EditID1 == LastRecordedInput)
        return TTick::KeepRunning;
    LastRecordedPartNo = shown.PartNo;
    LastRecordedInput = shown.EditID1;
    // An empty search field (a product shown by a customer key without ident codes) names the
    // product by its type code, which a click on the entry searches again.
    const QString ident1 =
        !shown.EditID1.isEmpty() && shown.EditID1 != shown.PartNo ? shown.EditID1 : shown.TypeCode;
    const QString ident2 = shown.EditID2Visible ? shown.EditID2 : QString();
    // The newest entry names this product already: so it is after a start, which shows again
    // the product the program was closed with. A copy of it would push the oldest entry out of
    // the history the next close keeps, one more with every start.
    if (history.Count() > 0) {
        const THistoryItem& newest = history.Items().back();
        if (newest.PartNo == shown.PartNo && newest.Ident1 == ident1 && newest.Ident2 == ident2)
            return TTick::KeepRunning;
    }
    history.AddHistoryItem(shown.PartNo, shown.TypeCode, ident1, ident2, QString(), now);
    return TTick::Recorded;
}

} // namespace zembrix
