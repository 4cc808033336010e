#include "core/partslist/parts_list_file.h"
#include "core/partslist/parts_list_working_state.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <numeric>
#include <thread>

using namespace zembrix;
using namespace zembrix::PartsListColumns;

namespace {

PartsListContent ListOf(int count, const QString& prefix = QStringLiteral("P")) {
    PartsListContent list;
    for (int i = 0; i < count; ++i) {
        PartsListLine line;
        line.caption = QString::number(i + 1);
        line.Column(ColPartNo) = prefix + QString::number(i);
        line.Column(ColID1) = QStringLiteral("Type %1").arg(i);
        line.Column(ColLineNo) = QString::number(i + 1);
        line.onlineLinks = {QStringLiteral("http://x/%1").arg(i), quint8(i % 2), 0xF0F7FFu};
        list.lines.append(line);
    }
    list.columnWidths.fill(40);
    list.columnWidths[ColLineNo] = 25;
    return list;
}

// Every list as a restore leaves it: a save stores each.
TPartsListsState AllRestored() {
    TPartsListsState state;
    state.restored.fill(true);
    return state;
}

} // namespace

class TestPartsListWorkingState : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString settingsPath() const { return dir_.filePath(QStringLiteral("settings.txt")); }

private Q_SLOTS:
    void init() {
        QFile::remove(settingsPath());
        QDir(dir_.filePath(QStringLiteral("PartsLists"))).removeRecursively();
    }

    void freshProfile() {
        SettingsStore store(settingsPath());
        TPartsListsState state;
        const TPartsListsRestore report = RestorePartsLists(store, state, QStringLiteral("Parts list"));
        QVERIFY(report.damaged.isEmpty());
        QCOMPARE(state.names[0], QStringLiteral("Parts list 1"));
        QCOMPARE(state.names[9], QStringLiteral("Parts list 10"));
        QCOMPARE(state.activeTab, 0);
        for (const PartsListContent& list : state.lists)
            QVERIFY(list.lines.isEmpty());
    }

    // Ten lists of 2,500 lines go through a close and a start; a 2,501st line adds one note.
    void saveAndRestore() {
        TPartsListsState saved;
        {
            SettingsStore store(settingsPath());
            for (int n = 0; n < PartsListCount; ++n) {
                saved.lists[n] = ListOf(PartsListLinesWithoutNote, QStringLiteral("L%1-").arg(n + 1));
                saved.names[n] = QStringLiteral("List %1").arg(n + 1);
                saved.restored[n] = true;
            }
            saved.lists[6].lines.append(saved.lists[6].lines.first());
            saved.activeTab = 6;
            const QStringList notes =
                SavePartsLists(store, saved, QRect(-20, 30, 640, 480), TQuickAddChoices{false, true});
            QCOMPARE(notes, QStringList{LongPartsListNote(QStringLiteral("List 7"), 2501)});
            QVERIFY(notes[0].startsWith(QStringLiteral("Parts list \"List 7\" contains 2501 items.\r\n")));
            QVERIFY(store.Save());
        }
        SettingsStore store(settingsPath());
        TPartsListsState restored;
        QVERIFY(RestorePartsLists(store, restored, QStringLiteral("Parts list")).damaged.isEmpty());
        QCOMPARE(restored.activeTab, 6);
        QCOMPARE(restored.names, saved.names);
        saved.lists[6].lines.last().Column(ColLineNo) = QStringLiteral("2501");
        for (int n = 0; n < PartsListCount; ++n)
            QCOMPARE(restored.lists[n], saved.lists[n]);
        QCOMPARE(ReadPartsListWindowGeometry(store, QPoint(0, 0)), QRect(-20, 30, 640, 480));
        QCOMPARE(ReadQuickAddChoices(store).FieldSeparatorTab, false);
    }

    // The lists live in files of their own: the settings keep only a pointer and an empty
    // stream, so a long list leaves the settings file small; a list file written between
    // closes (as a few seconds after a change) is what the next start reads, also after a
    // kill; a list whose file cannot be written goes into the settings as before.
    void listsInTheirOwnFiles() {
        {
            SettingsStore store(settingsPath());
            TPartsListsState state = AllRestored();
            state.lists[0] = ListOf(20000, QStringLiteral("Long-"));
            SavePartsLists(store, state, QRect(0, 0, 500, 350), TQuickAddChoices{true, true});
            QVERIFY(store.Save());
            QVERIFY(state.ownFileCurrent[0]);
        }
        QVERIFY(QFileInfo(settingsPath()).size() < 20000);
        QVERIFY(QFileInfo(PartsListOwnFile(settingsPath(), 1)).size() > 20000 * 40);
        {
            // Between closes only the list's file changes.
            QCOMPARE(WritePartsListOwnFile(settingsPath(), 1, ListOf(7, QStringLiteral("Later-"))), QString());
            SettingsStore store(settingsPath());
            TPartsListsState state;
            QVERIFY(RestorePartsLists(store, state, QStringLiteral("Parts list")).damaged.isEmpty());
            QCOMPARE(state.lists[0], ListOf(7, QStringLiteral("Later-")));
            QVERIFY(state.ownFileCurrent[0]);
        }
        {
            // A file that cannot be written: the list goes into the settings, its stream made by
            // the write runner (on a worker, for a long list) from the list as it was handed over,
            // even if the list of the window changes once the runner is done.
            QVERIFY(QDir(dir_.filePath(QStringLiteral("PartsLists"))).removeRecursively());
            QVERIFY(test::WriteFile(dir_.filePath(QStringLiteral("PartsLists")), "a file, not a folder"));
            SettingsStore store(settingsPath());
            TPartsListsState state;
            state.restored[2] = true;
            state.lists[2] = ListOf(5, QStringLiteral("Kept-"));
            const WriteRunner worker = [&state](const std::function<void()>& write) {
                std::thread(write).join();
                state.lists[2].lines.removeLast();
            };
            SavePartsLists(store, state, QRect(0, 0, 500, 350), TQuickAddChoices{true, true}, worker);
            QVERIFY(store.Save());
            TPartsListsState read;
            RestorePartsLists(SettingsStore(settingsPath()), read, QStringLiteral("Parts list"));
            QCOMPARE(read.lists[2].lines.size(), 5);
            QVERIFY(QFile::remove(dir_.filePath(QStringLiteral("PartsLists"))));
        }
    }

    // One damaged stream keeps its whole lines before the damage; the others restore; one report.
    void damagedStream() {
        {
            SettingsStore store(settingsPath());
            WriteSetting(store, Setting::NewStylePartsList, true);
            for (int n = 1; n <= PartsListCount; ++n)
                WriteSetting(store, Setting::PartsListStream, n, PartsListFileBytes(ListOf(3)));
            const QByteArray whole = PartsListFileBytes(ListOf(3));
            WriteSetting(store, Setting::PartsListStream, 4, whole.left(whole.size() - 100));
            WriteSetting(store, Setting::PartsListStream, 5, QByteArray());
            QVERIFY(store.Save());
        }
        SettingsStore store(settingsPath());
        TPartsListsState state;
        const TPartsListsRestore report = RestorePartsLists(store, state, QStringLiteral("Parts list"));
        QCOMPARE(report.damaged.size(), 2);
        QVERIFY(report.damaged[0].startsWith(QStringLiteral("Parts list 4: Stream read error")));
        QCOMPARE(state.lists[3].lines.size(), 2);
        QCOMPARE(state.lists[3].lines[1], ListOf(3).lines[1]);
        QCOMPARE(state.lists[4].lines.size(), 0);
        QCOMPARE(state.lists[5].lines.size(), 3);
        QVERIFY(std::ranges::all_of(state.restored, [](bool r) { return r; }));
    }

    // A list's own file cut off keeps its whole lines before the cut, as a damaged stream does,
    // and says so; the close writes them back, and the next start reads them whole.
    void cutOwnFileKeepsTheLinesBeforeTheCut() {
        {
            SettingsStore store(settingsPath());
            TPartsListsState state = AllRestored();
            state.lists[1] = ListOf(3, QStringLiteral("Own-"));
            state.names[1] = QStringLiteral("Pumps");
            SavePartsLists(store, state, QRect(0, 0, 500, 350), {});
            QVERIFY(store.Save());
        }
        const QString file = PartsListOwnFile(settingsPath(), 2);
        QVERIFY(QFile(file).resize(QFileInfo(file).size() - 100));
        PartsListContent kept = ListOf(3, QStringLiteral("Own-"));
        kept.lines.removeLast();
        for (const QString& damage : {QStringLiteral("Pumps: \"%1\" is damaged (Stream read error).")
                                          .arg(QDir::toNativeSeparators(file)),
                                      QString()}) {
            SettingsStore store(settingsPath());
            TPartsListsState state;
            const TPartsListsRestore report = RestorePartsLists(store, state, QStringLiteral("Parts list"));
            QCOMPARE(state.lists[1].lines, kept.lines);
            QCOMPARE(report.damaged, damage.isEmpty() ? QStringList() : QStringList{damage});
            SavePartsLists(store, state, QRect(0, 0, 500, 350), {});
            QVERIFY(store.Save());
        }
    }

    // An empty list stays in the settings as its stream and gets no file of its own; a list
    // emptied after it had a file reads back empty, not as it was.
    void emptyListsNeedNoFileOfTheirOwn() {
        {
            SettingsStore store(settingsPath());
            TPartsListsState state = AllRestored();
            state.lists[0] = ListOf(3, QStringLiteral("One-"));
            state.lists[3] = ListOf(4, QStringLiteral("Four-"));
            SavePartsLists(store, state, QRect(0, 0, 500, 350), {});
            QVERIFY(store.Save());
            QVERIFY(QFile::exists(PartsListOwnFile(settingsPath(), 1)));
            QVERIFY(QFile::exists(PartsListOwnFile(settingsPath(), 4)));
            for (int n : {2, 3, 5, 10})
                QVERIFY2(!QFile::exists(PartsListOwnFile(settingsPath(), n)), qPrintable(QString::number(n)));
        }
        {
            SettingsStore store(settingsPath());
            TPartsListsState state;
            QVERIFY(RestorePartsLists(store, state, QStringLiteral("Parts list")).damaged.isEmpty());
            QCOMPARE(state.lists[0], ListOf(3, QStringLiteral("One-")));
            QCOMPARE(state.lists[2].lines.size(), 0);
            state.lists[3].lines.clear(); // emptied by the user, not yet written
            state.ownFileCurrent[3] = false;
            SavePartsLists(store, state, QRect(0, 0, 500, 350), {});
            QVERIFY(store.Save());
        }
        SettingsStore store(settingsPath());
        TPartsListsState state;
        QVERIFY(RestorePartsLists(store, state, QStringLiteral("Parts list")).damaged.isEmpty());
        QCOMPARE(state.lists[3].lines.size(), 0);
        QCOMPARE(state.lists[0], ListOf(3, QStringLiteral("One-")));
    }

    // A list the restore never read keeps its stored stream through the close.
    void unrestoredListsAreNotOverwritten() {
        SettingsStore store(settingsPath());
        WriteSetting(store, Setting::PartsListStream, 2, QByteArray("stored"));
        TPartsListsState state;
        state.restored[0] = true;
        SavePartsLists(store, state, QRect(0, 0, 500, 350), {});
        QCOMPARE(ReadSetting(store, Setting::PartsListStream, 2), QByteArray("stored"));
        QVERIFY(!ReadSetting(store, Setting::PartsListStream, 1).isEmpty());

        TPartsListsState none;
        SettingsStore fresh(dir_.filePath(QStringLiteral("other.txt")));
        SavePartsLists(fresh, none, QRect(0, 0, 500, 350), {});
        QVERIFY(!ReadSetting(fresh, Setting::NewStylePartsList));
    }

    // A profile of an earlier version holds only the per-line values: the lists restore from them
    // and the next close stores them as streams, which the start after reads back alike.
    void legacyOnlyProfile() {
        {
            SettingsStore store(settingsPath());
            auto put = [&store](const char* name, const QString& value) {
                store.WriteString(QString::fromLatin1(name), value);
            };
            store.WriteInteger(QStringLiteral("ClpBrd_NoOfLines"), 2);
            put("SubItem0#99", QStringLiteral("4"));
            put("SubItem0#0", QStringLiteral("100"));
            put("SubItem0#1", QStringLiteral("T-100"));
            put("SubItem0#2", QStringLiteral("Valve"));
            put("SubItem0#3", QStringLiteral("T-100"));
            put("SubItem0#5", QStringLiteral("50"));
            put("SubItem0#20", QStringLiteral("x")); // a catalogue line: its link is not read
            put("SubItem0#6", QStringLiteral("http://ignored"));
            put("SubItem0#21", QStringLiteral("$00F0F7FF"));
            put("SubItem0#30", QStringLiteral("remark"));
            put("SubItem0#19", QStringLiteral("C-7"));
            put("SubItem0#22", QStringLiteral("10"));
            put("SubItem1#0", QStringLiteral("200")); // quantity, flag and colour by default
            put("SubItem1#6", QStringLiteral("http://own"));
            store.WriteInteger(QStringLiteral("10ClpBrd_NoOfLines"), 1);
            put("10SubItem0#0", QStringLiteral("300"));
            put("10SubItem0#21", QStringLiteral("no colour"));
            store.WriteInteger(QStringLiteral("3ClpBrd_NoOfLines"), -5);
            QVERIFY(store.Save());
        }
        const AddInfoValueLookup addInfo = [](const QString& partNo, int column) {
            return column == 2 ? QStringLiteral("info ") + partNo : QString();
        };
        TPartsListsState state;
        {
            SettingsStore store(settingsPath());
            QVERIFY(RestorePartsLists(store, state, QStringLiteral("Parts list"), addInfo).damaged.isEmpty());
        }
        QCOMPARE(state.lists[0].lines.size(), 2);
        const PartsListLine& first = state.lists[0].lines[0];
        QCOMPARE(first.caption, QStringLiteral("4"));
        QCOMPARE(first.Column(ColDesignation), QStringLiteral("Valve"));
        QCOMPARE(first.Column(ColStroke), QStringLiteral("50"));
        QCOMPARE(first.Column(ColRemarks), QStringLiteral("remark"));
        QCOMPARE(first.Column(ColCustPartNo), QStringLiteral("C-7"));
        QCOMPARE(first.Column(ColPU), QStringLiteral("10"));
        QCOMPARE(first.Column(ColAddInfo2), QStringLiteral("info 100"));
        QCOMPARE(first.Column(ColLineNo), QStringLiteral("1"));
        QCOMPARE(first.onlineLinks, (TOnlineLinks{QString(), 0, 0xF0F7FFu}));
        const PartsListLine& second = state.lists[0].lines[1];
        QCOMPARE(second.caption, QStringLiteral("1"));
        QCOMPARE(second.Column(ColLineNo), QStringLiteral("2"));
        QCOMPARE(second.onlineLinks, (TOnlineLinks{QStringLiteral("http://own"), 1, 0xFFFFFFu}));
        QCOMPARE(state.lists[9].lines.size(), 1);
        QCOMPARE(state.lists[9].lines[0].onlineLinks.Colour, 0xFFFFFFu); // not a colour: white
        QVERIFY(state.lists[2].lines.isEmpty());

        {
            SettingsStore store(settingsPath());
            SavePartsLists(store, state, QRect(0, 0, 500, 350), {});
            QVERIFY(store.Save());
        }
        SettingsStore store(settingsPath());
        QVERIFY(ReadSetting(store, Setting::NewStylePartsList));
        QVERIFY(store.Contains(QStringLiteral("SubItem0#0"))); // the old values stay
        TPartsListsState again;
        QVERIFY(RestorePartsLists(store, again, QStringLiteral("Parts list"), addInfo).damaged.isEmpty());
        QCOMPARE(again.lists[0].lines.size(), 2);
        QCOMPARE(again.lists[0].lines[0].Column(ColDesignation), QStringLiteral("Valve"));
        QCOMPARE(again.lists[0].lines[1].onlineLinks, second.onlineLinks);
        QCOMPARE(again.lists[9].lines[0].Column(ColPartNo), QStringLiteral("300"));
    }

    void legacyNames_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("list 1") << 1 << 5 << QStringLiteral("SubItem5#3");
        QTest::newRow("list 2") << 2 << 5 << QStringLiteral("2SubItem5#3");
        QTest::newRow("list 10") << 10 << 0 << QStringLiteral("10SubItem0#3");
    }
    void legacyNames() {
        QFETCH(int, list);
        QFETCH(int, line);
        QTEST(LegacyListSettingName(LegacyListSetting::ID1.Info(), list, line), "name");
    }

    void exportColumnOrder_data() {
        QTest::addColumn<QList<int>>("stored"); // position, id pairs
        QTest::addColumn<QList<int>>("order");
        QList<int> defaults(20);
        std::iota(defaults.begin(), defaults.end(), 0);
        QList<int> swapped = defaults;
        std::swap(swapped[3], swapped[4]);
        QTest::newRow("nothing stored") << QList<int>{} << defaults;
        QTest::newRow("two swapped") << QList<int>{3, 4, 4, 3} << swapped;
        QTest::newRow("id 25") << QList<int>{3, 25} << defaults;
        QTest::newRow("duplicate") << QList<int>{3, 4} << defaults;
    }
    void exportColumnOrder() {
        QFETCH(QList<int>, stored);
        SettingsStore store(settingsPath());
        for (int i = 0; i + 1 < stored.size(); i += 2)
            WriteSetting(store, Setting::SortExp, stored[i], stored[i + 1]);
        const std::array<int, 20> order = ReadExportColumnOrder(store);
        QTEST(QList<int>(order.begin(), order.end()), "order");
    }

    void fileRoundTrip() {
        SettingsStore store(settingsPath());
        const QString path = dir_.filePath(QStringLiteral("Pumps.ZB+"));
        PartsListContent list = ListOf(4);
        list.lines[2].Column(ColDelTime) = QStringLiteral("tomorrow");
        QCOMPARE(SavePartsListFile(path, list, 3, store), QString());
        PartsListContent read;
        QCOMPARE(LoadPartsListFile(path, read, 3, store), QString());
        list.lines[2].Column(ColDelTime).clear(); // shipping dates are not kept
        QCOMPARE(read, list);
    }

    void truncatedFileKeepsTheList() {
        SettingsStore store(settingsPath());
        const QString path = dir_.filePath(QStringLiteral("cut.ZB+"));
        QVERIFY(SavePartsListFile(path, ListOf(4), 1, store).isEmpty());
        QFile file(path);
        QVERIFY(file.resize(file.size() - 30));
        PartsListContent list = ListOf(2, QStringLiteral("Old"));
        const PartsListContent before = list;
        QCOMPARE(LoadPartsListFile(path, list, 1, store),
                 QStringLiteral("\"%1\" is not a parts-list file or is damaged (Stream read error).")
                     .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(list, before);
    }

    // A name that leads to no file, or to one beyond any list, is refused with the reason and
    // without waiting: a pipe has no writer, a device never ends, a file past the bound is
    // never read. The list stays as it was.
    void refusesWhatIsNoListFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link to a device") << "zero"
                                          << "it is a device, not a file";
        QTest::newRow("pipe") << "fifo"
                              << "it is a pipe, not a file";
        QTest::newRow("link to a pipe") << "fifo link"
                                        << "it is a pipe, not a file";
        QTest::newRow("folder") << "folder"
                                << "it is a folder, not a file";
        QTest::newRow("beyond any list") << "huge"
                                         << "it is larger than 256 MB";
    }
    void refusesWhatIsNoListFile() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        SettingsStore store(settingsPath());
        QTemporaryDir place;
        const QString path = place.filePath(QStringLiteral("List.ZB+"));
        const QString fifo = place.filePath(QStringLiteral("pipe"));
        if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind.startsWith(QLatin1String("fifo"))) {
            const QString made = kind == QLatin1String("fifo") ? path : fifo;
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {made}), 0);
            if (made != path)
                QVERIFY(QFile::link(made, path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else {
            // A sparse file: it takes no room on the disk.
            QVERIFY(SavePartsListFile(path, ListOf(3), 1, store).isEmpty());
            QFile file(path);
            QVERIFY(file.resize((qint64(256) << 20) + 1));
        }
        PartsListContent list = ListOf(2, QStringLiteral("Old"));
        const PartsListContent before = list;
        QCOMPARE(LoadPartsListFile(path, list, 1, store),
                 QStringLiteral("Cannot read \"%1\": %2.").arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(list, before);
    }

    // The bound lies far above a long list: one of 300,000 lines is read whole.
    void longListIsRead() {
        SettingsStore store(settingsPath());
        const QString path = dir_.filePath(QStringLiteral("long.ZB+"));
        QVERIFY(SavePartsListFile(path, ListOf(300000), 1, store).isEmpty());
        PartsListContent list;
        QCOMPARE(LoadPartsListFile(path, list, 1, store), QString());
        QCOMPARE(list.lines.size(), 300000);
        QCOMPARE(list.lines.last().Column(ColPartNo), QStringLiteral("P299999"));
    }

    void failedSaveKeepsTheOldFile() {
        SettingsStore store(settingsPath());
        const QString path = dir_.filePath(QStringLiteral("keep.ZB+"));
        QVERIFY(SavePartsListFile(path, ListOf(2), 1, store).isEmpty());
        QVERIFY(store.Save());
        const QByteArray old = test::ReadFile(path);
        const QByteArray settingsBefore = test::ReadFile(settingsPath());
        QString error;
        {
            // The disk is full: the file fails at its flush; the settings file is not touched.
            test::FileSizeLimit full(old.size() + 16);
            error = SavePartsListFile(path, ListOf(50), 1, store);
        }
        QVERIFY2(error.contains(QStringLiteral("keep.ZB+")) && error.contains(QStringLiteral("too large")),
                 qPrintable(error));
        QCOMPARE(test::ReadFile(path), old);
        QCOMPARE(test::ReadFile(settingsPath()), settingsBefore);
        // A folder that is a plain file cannot take the file at all.
        QVERIFY(!SavePartsListFile(path + QStringLiteral("/x.ZB+"), ListOf(1), 1, store).isEmpty());
    }

    // A settings file that cannot be read (a folder of its name): the list's file is written,
    // and the save says that its width was not kept instead of reporting success.
    void saveWithUnreadableSettingsReportsIt() {
        QVERIFY(QDir().mkpath(settingsPath()));
        SettingsStore store(settingsPath());
        QVERIFY(!store.ReadFailure().isEmpty());
        const QString path = dir_.filePath(QStringLiteral("unreadable settings.ZB+"));
        const QString error = SavePartsListFile(path, ListOf(3), 2, store);
        QVERIFY2(error.contains(QStringLiteral("unreadable settings.ZB+")) && error.contains(QStringLiteral("settings.txt")),
                 qPrintable(error));
        QVERIFY(QFileInfo(settingsPath()).isDir());
        PartsListContent read;
        QCOMPARE(LoadPartsListFile(path, read, 2, store), QString());
        QCOMPARE(read.lines.size(), 3);
        QDir(settingsPath()).removeRecursively();
    }

    void fileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("partsList");
        QTest::newRow("exact") << "/a/b.ZB+" << true;
        QTest::newRow("lower case") << "/a/b.zb+" << false;
        QTest::newRow("other") << "/a/b.csv" << false;
    }
    void fileNames() {
        QFETCH(QString, name);
        QTEST(IsPartsListFileName(name), "partsList");
    }
};

QTEST_GUILESS_MAIN(TestPartsListWorkingState)
#include "tst_parts_list_working_state.moc"
