// The autosave of the parts lists between closes: which lists it gives a file of their own, and
// what a restore after a crash reads back.
#include "core/partslist/parts_list_working_state.h"
#include "core/platform/stall_watch.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/partslist/parts_list_autosave.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/main_form_fixture.h"
#include "support/parts_list_lines.h"
#include "support/slow_disk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace std::chrono_literals;
using zembrix::test::PartNos;

namespace {

PartsListContent ListOf(const QString& partNo) {
    PartsListContent list;
    list.lines.append(test::LineOf(partNo));
    return list;
}

} // namespace

class TestPartsListAutosave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyListsGetNoFileOfTheirOwn();
    void listFileWrittenAfterAFailureIsPointedAt();
    void savedBesideTheWindowOnASlowDisk_data();
    void savedBesideTheWindowOnASlowDisk();
};

// At the start every list counts as changed. Only the list with lines gets a file; an empty list
// that never had one gets none, and one emptied since its file was written is kept by the
// settings, so that a restore after a crash reads it empty.
void TestPartsListAutosave::emptyListsGetNoFileOfTheirOwn() {
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("Settings.ini"));
    constexpr int filled = 3;
    constexpr int emptied = 5;
    {
        SettingsStore store(settingsPath);
        QCOMPARE(WritePartsListOwnFile(settingsPath, emptied, ListOf(QStringLiteral("OLD-5"))), QString());
        WriteSetting(store, Setting::PartsListInFile, emptied, true);
        QVERIFY(store.Save());
    }
    SettingsStore store(settingsPath);
    TPartsListsState state;
    state.restored.fill(true);
    state.lists[filled - 1] = ListOf(QStringLiteral("NEW-3"));
    {
        TPartsListAutosave autosave(state, store);
        for (int n = 1; n <= PartsListCount; ++n)
            autosave.Changed(n);
        autosave.WriteSoon();
        QTRY_VERIFY(state.ownFileCurrent[filled - 1]);
        autosave.Finish();
    }
    for (int n = 1; n <= PartsListCount; ++n) {
        // The emptied list's old file stays, as the close leaves it: the settings no longer
        // point at it.
        const bool fileExpected = n == filled || n == emptied;
        QVERIFY2(QFile::exists(PartsListOwnFile(settingsPath, n)) == fileExpected,
                 qPrintable(QString::number(n)));
    }

    TPartsListsState read;
    QVERIFY(
        RestorePartsLists(SettingsStore(settingsPath), read, QStringLiteral("Parts list")).damaged.isEmpty());
    for (int n = 1; n <= PartsListCount; ++n)
        QCOMPARE(PartNos(read.lists[n - 1]), PartNos(state.lists[n - 1]));
}

// A list whose own file could not be written (the disk failed its sync) is said once; the next
// autosave that writes it points the settings at it, so that a restore after a crash reads it.
void TestPartsListAutosave::listFileWrittenAfterAFailureIsPointedAt() {
    QStringList messages;
    SetErrorSink([&messages](QWidget*, const QString& message) { messages << message; });
    const auto noSink = qScopeGuard([] { SetErrorSink({}); });
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("Settings.ini"));
    SettingsStore store(settingsPath);
    TPartsListsState state;
    state.restored.fill(true);
    state.ownFileCurrent.fill(true);
    state.lists[2] = ListOf(QStringLiteral("NEW-3"));
    TPartsListAutosave autosave(state, store);
    {
        const test::SlowSyncs failing(0ms, true);
        autosave.Changed(3);
        autosave.WriteSoon();
        QTRY_COMPARE(messages.size(), 1);
        autosave.Finish();
    }
    QVERIFY2(messages.first().contains(QStringLiteral("could not be kept safe")),
             qPrintable(messages.first()));
    QVERIFY(!state.ownFileCurrent[2]);
    QVERIFY(!ReadSetting(SettingsStore(settingsPath), Setting::PartsListInFile, 3));

    autosave.Changed(3);
    autosave.WriteSoon();
    QTRY_VERIFY(state.ownFileCurrent[2]);
    autosave.Finish();
    QCOMPARE(messages.size(), 1);
    TPartsListsState read;
    const SettingsStore stored(settingsPath);
    QVERIFY(ReadSetting(stored, Setting::PartsListInFile, 3));
    QVERIFY(RestorePartsLists(stored, read, QStringLiteral("Parts list")).damaged.isEmpty());
    QCOMPARE(PartNos(read.lists[2]), QStringList{QStringLiteral("NEW-3")});
}

void TestPartsListAutosave::savedBesideTheWindowOnASlowDisk_data() {
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("closedDuring");
    // Its own file, then the settings' pointer at it.
    QTest::newRow("a line added") << false << false;
    // Its stream in the settings, in place of the file it had.
    QTest::newRow("a list emptied") << true << false;
    // The close waits for the autosave's end before it writes.
    QTest::newRow("a line added, closed during the save") << false << true;
    QTest::newRow("a list emptied, closed during the save") << true << true;
}

// The autosave on a disk whose syncs take two seconds: no command waits for it, so it runs beside
// the window. The user types into the search field all the while, every key reaches the field,
// no box shows and nothing stalls; a restore after a crash would read the lists as the window
// has them, and so does the next start after the close, also when the close comes while the
// autosave still writes.
void TestPartsListAutosave::savedBesideTheWindowOnASlowDisk() {
    QFETCH(bool, emptied);
    QFETCH(bool, closedDuring);
    test::StartedMainForm started([emptied](SettingsStore& store) {
        if (!emptied)
            return;
        QCOMPARE(WritePartsListOwnFile(store.FilePath(), 1, ListOf(QStringLiteral("100001"))), QString());
        WriteSetting(store, Setting::PartsListInFile, 1, true);
    });
    QVERIFY(started.Start());
    QVERIFY(started.ShowPartsList());
    TPartListForm* window = started.form->PartListForm();
    QCOMPARE(window->List(1).lines.size(), emptied ? 1 : 0);
    const QString settingsPath = started.system.SettingsFilePath();

    std::optional<test::SlowSyncs> disk;
    disk.emplace(2000ms);
    if (emptied) {
        // The line selected with a click, then deleted with its key.
        TListView* view = window->ListView(1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 1)).center());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Delete);
    } else {
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
    }
    QCOMPARE(window->List(1).lines.size(), emptied ? 0 : 1);
    QCOMPARE(disk->Begun(), 0); // nothing is written before the autosave

    // The search field takes the keys the window system hands the main window, one every
    // 150 ms, from before the autosave until well after its last sync.
    auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
    started.form->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(started.form.get()));
    QTest::mouseClick(field, Qt::LeftButton);
    field->clear();
    stall_watch::Start(1000ms);
    const auto stop = qScopeGuard([] { stall_watch::Stop(); });
    test::HeldWriteBoxWatch watch(started.form.get());
    const int syncs = emptied ? 2 : 4; // the settings file's; the list's own file's first
    QString typed;
    QElapsedTimer sinceLastSync;
    int seen = 0;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        const char key = char('1' + typed.size() % 9);
        typed += QLatin1Char(key);
        QTest::keyClick(started.form->windowHandle(), key);
        if (disk->Begun() > seen) {
            seen = disk->Begun();
            sinceLastSync.start();
        }
    });
    keys.start(150);
    if (closedDuring) {
        QTRY_VERIFY_WITH_TIMEOUT(seen >= 1, TPartsListAutosave::DelayMs + 10000);
        keys.stop();
        started.form->close();
        // Then the close's settings file alone: the list's own file is current.
        QCOMPARE(disk->Begun(), syncs + 2);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(seen >= syncs && sinceLastSync.elapsed() > 3000,
                                 TPartsListAutosave::DelayMs + syncs * 2000 + 10000);
        keys.stop();
        QCOMPARE(disk->Begun(), syncs);
    }
    QCOMPARE(field->text(), typed);
    if (!closedDuring)
        QVERIFY(!watch.BoxShown());
    QVERIFY2(stall_watch::Reports().isEmpty(), qPrintable(stall_watch::Reports().join(u'\n')));
    QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));

    // What a restore after a crash would read now: the lists as the window has them.
    TPartsListsState crashed;
    QVERIFY(RestorePartsLists(SettingsStore(settingsPath), crashed, QStringLiteral("Parts list"))
                .damaged.isEmpty());
    QCOMPARE(PartNos(crashed.lists[0]), PartNos(window->List(1)));

    disk.reset();
    started.form->close();
    QVERIFY(!started.form->isVisible());
    QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    const SettingsStore saved(settingsPath);
    QCOMPARE(ReadSetting(saved, Setting::PartsListInFile, 1), !emptied);
    TPartsListsState read;
    QVERIFY(RestorePartsLists(saved, read, QStringLiteral("Parts list")).damaged.isEmpty());
    for (int n = 1; n <= PartsListCount; ++n)
        QCOMPARE(PartNos(read.lists[n - 1]), PartNos(window->List(n)));
}

QTEST_MAIN(TestPartsListAutosave)
#include "tst_parts_list_autosave.moc"
