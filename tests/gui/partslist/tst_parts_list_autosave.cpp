// The autosave of the parts lists between closes: which lists it gives a file of their own, and
// what a restore after a crash reads back.
#include "core/partslist/parts_list_working_state.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/partslist/parts_list_autosave.h"
#include "support/parts_list_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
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

QTEST_MAIN(TestPartsListAutosave)
#include "tst_parts_list_autosave.moc"
