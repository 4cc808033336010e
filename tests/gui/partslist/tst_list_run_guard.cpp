// The guard of the parts-list window's long runs: every way out of a run puts the window back,
// a Cancel pressed during a service call stops the run before its next line, and while a run
// holds a list the window's other changes are refused and a tab switch does not move the run.
#include "core/services/http_client.h"
#include "gui/partslist/list_run_guard.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/panel_state.h"
#include "support/parts_list_lines.h"
#include "support/test_http_server.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using zembrix::test::LineOf;
using zembrix::test::PartNos;
namespace PLC = zembrix::PartsListColumns;

// The tests take a run through its whole life: it begins with TryBegin or BeginListRun, asks
// NextLine before each line, and ends through End or when its Run goes out of scope. The first
// three tests drive ListRunGuard on bare widgets and a local pause flag, while the last goes
// through TPartListForm and its lists. Each test builds its own widgets, but the override cursor
// belongs to the whole application, so a run that failed to restore it would show up in later
// tests too.
class TestListRunGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyExitPutsTheWindowBack_data();
    void everyExitPutsTheWindowBack();
    void oneRunAtATime();
    void cancelDuringAServiceCallStopsBeforeTheNextLine();
    void theHeldListRefusesOtherChangesAndKeepsItsPlace();
};

// The strings are compared literally in the test body. "end" matches none of its branches, so that
// row runs through all four lines.
void TestListRunGuard::everyExitPutsTheWindowBack_data() {
    QTest::addColumn<QString>("exit");
    QTest::newRow("end") << "end";
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("error") << "error";
    QTest::newRow("window closed") << "close";
    QTest::newRow("guard destroyed") << "destroyed";
}

void TestListRunGuard::everyExitPutsTheWindowBack() {
    QFETCH(QString, exit);
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* deliveryDate = new QToolButton(&window);
    bool paused = false;
    // Held by pointer so that one row can destroy the guard while its Run is still alive. The flag
    // is declared first because the guard keeps changing it through a reference.
    auto guard = std::make_unique<ListRunGuard>(panel, paused);
    guard->SetDeliveryDateButton(deliveryDate);
    guard->WatchClose(&window);
    window.show();
    QSignalSpy ended(guard.get(), &ListRunGuard::RunEnded);
    int linesDone = 0;
    // The Run lives inside the try block, so its destructor has finished, on the error path too,
    // before the checks below look at the window.
    try {
        ListRunGuard::Run run = guard->TryBegin(3, QStringLiteral("QuickAdd.."), 4);
        QVERIFY(run);
        // Disabled by hand, otherwise the later isEnabled check would pass without the guard
        // having done anything.
        deliveryDate->setEnabled(false); // as the delivery-date run does
        QVERIFY(panel->isVisible());
        QVERIFY(paused);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("QuickAddInProgessHeader"))->text(),
                 QStringLiteral("QuickAdd.."));
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("QuickAddinProgressNoOfItemsProcessed"))->text(),
                 QStringLiteral("0/4"));
        for (int i = 1; i <= 4; ++i) {
            if (!run.NextLine(i))
                break;
            QCOMPARE(run.HeldList(), 3);
            ++linesDone;
            if (i == 2) {
                if (exit == u"cancel")
                    QTest::mouseClick(guard->CancelButton(), Qt::LeftButton);
                else if (exit == u"error")
                    throw std::runtime_error("failed");
                else if (exit == u"close")
                    window.close();
                else if (exit == u"destroyed")
                    guard.reset();
            }
        }
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(linesDone, exit == u"end" ? 4 : 2);
    QVERIFY(!panel->isVisible());
    QVERIFY(deliveryDate->isEnabled());
    QVERIFY(!paused);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The guard is null in the "destroyed" row. In the others RunEnded must come exactly once,
    // even where a cancel or close is followed by the Run's destructor, and it carries the held
    // list, 3.
    if (guard) {
        QVERIFY(!guard->Active());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), 3);
    }
}

void TestListRunGuard::oneRunAtATime() {
    QWidget panel;
    bool paused = false;
    ListRunGuard guard(&panel, paused);
    {
        ListRunGuard::Run first = guard.TryBegin(1, QString(), 1);
        QVERIFY(first);
        ListRunGuard::Run second = guard.TryBegin(2, QString(), 1);
        QVERIFY(!second);
        // A refused Run holds no list, reported as 0, and lets no line through.
        QCOMPARE(second.HeldList(), 0);
        QVERIFY(!second.NextLine(1));
        // A moved scope keeps the run; the emptied one ends nothing.
        ListRunGuard::Run moved = std::move(first);
        QVERIFY(!first);
        first = ListRunGuard::Run();
        QVERIFY(guard.Active());
        QCOMPARE(moved.HeldList(), 1);
    }
    QVERIFY(!guard.Active());
    ListRunGuard::Run again = guard.TryBegin(2, QString(), 1);
    QVERIFY(again);
    QVERIFY(!guard.IsCancelled());
    // End empties the Run while it is still in scope, so the guard is free before the destructor
    // runs.
    again.End();
    QVERIFY(!guard.Active());
    QVERIFY(!again);
}

// The answer is held back for 400 and the timer fires at 100 ms, so the click falls within the
// first Exchange. That call still completes and counts; NextLine(2) then refuses, leaving one
// request.
void TestListRunGuard::cancelDuringAServiceCallStopsBeforeTheNextLine() {
    test::TestHttpServer server;
    server.SetResponse(test::CannedResponse::Ok("answer", "text/plain").After(400));
    QWidget window;
    auto* panel = new QWidget(&window);
    bool paused = false;
    ListRunGuard guard(panel, paused);
    window.show();
    HttpClient client;
    ListRunGuard::Run run = guard.TryBegin(1, QString(), 3);
    // Pressed while the first line's call waits for its answer.
    QTimer::singleShot(100, guard.CancelButton(), [&guard] { guard.CancelButton()->click(); });
    int asked = 0;
    for (int i = 1; i <= 3; ++i) {
        if (!run.NextLine(i))
            break;
        HttpRequest request;
        request.method = "GET";
        request.url = server.Url(QStringLiteral("/line%1").arg(i));
        client.Exchange(request);
        ++asked;
    }
    QCOMPARE(asked, 1);
    QCOMPARE(server.RequestCount(), 1);
    // The Run is still in scope here, so the panel was hidden by the cancelled run itself and not
    // by the destructor.
    QVERIFY(!panel->isVisible());
}

void TestListRunGuard::theHeldListRefusesOtherChangesAndKeepsItsPlace() {
    test::PanelState s;
    QWidget main;
    auto* form = new TPartListForm(s.state, &main);
    form->show();
    form->AddLines(2, {LineOf(QStringLiteral("100")), LineOf(QStringLiteral("200"))}, TAddPlacement::Append);
    form->SelectList(2);
    const PartsListContent before = form->List(2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("other.ZB+"));
    QVERIFY(form->SaveCurrentListTo(file));

    ListRunGuard::Run run = form->BeginListRun(2, QStringLiteral("QuickAdd.."), 2);
    QVERIFY(run);
    // The refusal covers the whole window: list 1 is free, yet no second run may start.
    QVERIFY(!form->BeginListRun(1, QString(), 1));
    // The user switches tabs while the run writes.
    form->SelectList(5);
    // The lines go to the list the run holds, 2, and not to list 5, which is now selected.
    form->AppendRunLines(run, {LineOf(QStringLiteral("300"))});
    QVERIFY(form->List(5).lines.isEmpty());
    QCOMPARE(PartNos(form->List(2)), (QStringList{"100", "200", "300"}));
    QCOMPARE(form->List(2).lines[2].Column(PLC::ColLineNo), QStringLiteral("3"));

    // Every other change is refused: adds, loads, drops, deletes, moves, in-place edits.
    form->SelectList(2);
    // Taken after the run's own append, so any difference later comes from a change that should
    // have been refused.
    const PartsListContent during = form->List(2);
    form->AddLines(2, {LineOf(QStringLiteral("999"))}, TAddPlacement::Append);
    QVERIFY(!form->LoadIntoCurrentList(file));
    form->DropFiles({file});
    // Gives the delete and copy below a line to act on; with nothing selected they could leave the
    // lists alone for that reason.
    form->ListView(2)->SelectOnly(0);
    form->DeleteSelectedClick();
    form->SortLastClick();
    form->DelAllPLClick(2);
    form->MultiplyQuantities(QStringLiteral("3"));
    // Copying would leave list 2 as it is, so the refusal shows in list 4 staying empty.
    form->CopySelectedToList(4);
    QVERIFY(!form->ListView(2)->EditCellAt(form->ListView(2)->visualRect(form->ListView(2)->model()->index(0, 0)).center()));
    QCOMPARE(form->List(2), during);
    QVERIFY(form->List(4).lines.isEmpty());

    // The same kinds of call now succeed, which shows that the run caused the refusals. The load
    // replaces the four lines with the saved two.
    run.End();
    form->AddLines(2, {LineOf(QStringLiteral("400"))}, TAddPlacement::Append);
    QCOMPARE(PartNos(form->List(2)), (QStringList{"100", "200", "300", "400"}));
    QVERIFY(form->LoadIntoCurrentList(file));
    QCOMPARE(PartNos(form->List(2)), PartNos(before));
}

QTEST_MAIN(TestListRunGuard)
#include "tst_list_run_guard.moc"
