// The search history: recording by the timer, the menu, and the settings values.
#include "core/customer/search_history.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

namespace {

const QTime Noon(12, 0);

THistoryShown Shown(const QString& partNo, const QString& type, const QString& id1, const QString& id2 = {},
                    bool id2Visible = false) {
    return {partNo, type, id1, id2, id2Visible};
}

} // namespace

class TestSearchHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recording() {
        THistoryList history;
        THistoryRecorder recorder;
        using T = THistoryRecorder::TTick;
        // Searched by part number: the type code stands as ident 1.
        QCOMPARE(recorder.TimerHistoryTimer(Shown("100", "DSBC-32", "100"), history, Noon), T::Recorded);
        // The same product with the same input: nothing new.
        QCOMPARE(recorder.TimerHistoryTimer(Shown("100", "DSBC-32", "100"), history, Noon), T::KeepRunning);
        // Another input for the same part number: a new entry with the typed codes.
        QCOMPARE(recorder.TimerHistoryTimer(Shown("100", "DSBC-32", "ID1", "ID2", true), history, Noon),
                 T::Recorded);
        // An ident code 2 that is not shown is not recorded.
        QCOMPARE(recorder.TimerHistoryTimer(Shown("200", "T2", "T2", "hidden", false), history, Noon),
                 T::Recorded);
        // No product shown.
        QCOMPARE(recorder.TimerHistoryTimer(Shown("", "", "x"), history, Noon), T::KeepRunning);
        // The menu open: wait.
        recorder.HistoryMenuOpen = true;
        QCOMPARE(recorder.TimerHistoryTimer(Shown("300", "T3", "T3"), history, Noon), T::Restart);

        QCOMPARE(history.Count(), 3);
        QCOMPARE(history.Items()[0].Ident1, QStringLiteral("DSBC-32"));
        QCOMPARE(history.Items()[1].Caption, QStringLiteral("ID1\u23F9ID2"));
        QCOMPARE(history.Items()[2].Ident2, QString());
        QCOMPARE(history.MenuCaptions(),
                 QStringList({"[12:00]   200\tT2", "[12:00]   100\tID1\u23F9ID2", "[12:00]   100\tDSBC-32"}));
        QCOMPARE(history.EntryOfMenuItem(0), 2);
    }

    // A start shows again the product the program was closed with, which the newest restored
    // entry names: it is not recorded a second time. Another product is, and so is the first
    // one again after it.
    void productOfTheNewestEntryIsNotRecordedAgain() {
        THistoryList history;
        history.AddHistoryItem("200", "T2", "T2", "", "08:00");
        history.AddHistoryItem("100", "DSBC-32", "DSBC-32", "", "08:30");
        THistoryRecorder recorder; // as at a start: nothing recorded yet
        using T = THistoryRecorder::TTick;
        QCOMPARE(recorder.TimerHistoryTimer(Shown("100", "DSBC-32", "DSBC-32"), history, Noon),
                 T::KeepRunning);
        QCOMPARE(recorder.TimerHistoryTimer(Shown("100", "DSBC-32", "100"), history, Noon), T::KeepRunning);
        QCOMPARE(history.MenuCaptions(), QStringList({"[08:30]   100\tDSBC-32", "[08:00]   200\tT2"}));
        QCOMPARE(recorder.TimerHistoryTimer(Shown("100", "DSBC-32", "ID1", "ID2", true), history, Noon),
                 T::Recorded);
        QCOMPARE(recorder.TimerHistoryTimer(Shown("200", "T2", "T2"), history, Noon), T::Recorded);
        QCOMPARE(recorder.TimerHistoryTimer(Shown("100", "DSBC-32", "100"), history, Noon), T::Recorded);
        QCOMPARE(history.Count(), 5);
    }

    void captionWithoutIdent1IsTheType() {
        THistoryList history;
        history.AddHistoryItem("5", "TYPE", "", "", "09:30");
        QCOMPARE(history.Items()[0].Caption, QStringLiteral("TYPE"));
        QCOMPARE(history.Items()[0].Time, QStringLiteral("09:30"));
    }

    // 25 entries kept with "MaxHistoryItems" 10: entries 15 to 24 come back, all of them; lowered
    // to 5, only the newest five, none of the longer history.
    void savedAndRestored_data() {
        QTest::addColumn<int>("firstMax");
        QTest::addColumn<int>("secondMax");
        QTest::addColumn<int>("firstEntry");
        QTest::newRow("10") << 10 << 10 << 15;
        QTest::newRow("10, then 5") << 10 << 5 << 20;
    }
    void savedAndRestored() {
        QFETCH(int, firstMax);
        QFETCH(int, secondMax);
        QFETCH(int, firstEntry);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.txt"));
        THistoryList history;
        for (int i = 0; i < 25; ++i)
            history.AddHistoryItem(QString::number(i), "T", "I" + QString::number(i), "", "10:00");
        {
            SettingsStore store(path);
            SaveHistory(store, history, firstMax);
            QVERIFY(store.Save());
        }
        THistoryList restored;
        {
            SettingsStore store(path);
            RestoreHistory(store, restored);
            QCOMPARE(restored.Count(), firstMax);
            WriteSetting(store, Setting::MaxHistoryItems, secondMax);
            SaveHistory(store, restored, secondMax);
            QVERIFY(store.Save());
        }
        SettingsStore store(path);
        WriteSetting(store, Setting::MaxHistoryItems, 99); // stale indexes would come back here
        THistoryList again;
        RestoreHistory(store, again);
        QCOMPARE(again.Count(), 25 - firstEntry);
        QCOMPARE(again.Items().front().PartNo, QString::number(firstEntry));
        QCOMPARE(again.Items().back().PartNo, QStringLiteral("24"));
        QCOMPARE(again.Items().back().Ident1, QStringLiteral("I24"));
    }

    // A settings file edited by hand: an index with a blank part number brings no entry back; a
    // part number stored as a number still does.
    void blankPartNumbersAreSkipped() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MaxHistoryItems=I:10\n"
                   "HistPARTNO_0=S:100\nHistID1_0=S:DSBC-32\nHistTIMESTAMP_0=S:08:00\n"
                   "HistPARTNO_1=S:\nHistID1_1=S:\nHistTIMESTAMP_1=S:\n"
                   "HistPARTNO_2=S:   \nHistID1_2=S:GONE\n"
                   "HistPARTNO_3=I:300\nHistID1_3=S:T3\nHistTIMESTAMP_3=S:09:00\n");
        file.close();
        const SettingsStore store(path);
        THistoryList history;
        RestoreHistory(store, history);
        QCOMPARE(history.MenuCaptions(), QStringList({"[09:00]   300\tT3", "[08:00]   100\tDSBC-32"}));
    }
};

QTEST_GUILESS_MAIN(TestSearchHistory)
#include "tst_search_history.moc"
