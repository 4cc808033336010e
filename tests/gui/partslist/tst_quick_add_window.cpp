// QuickAdd in a started main window, driven through the dialog's and the parts-list window's
// own widgets: the clipboard text in the memo, the column boxes and the quick actions' presets,
// a run of pasted lines, the note of a large run, Cancel and a tab switch during a run, and the
// ident codes asked of a real server (an answer, "ERROR", 500, silence asked once per run), and a
// text of more lines than a run takes refused under the stall watch.
#include "core/partslist/quick_add.h"
#include "core/platform/stall_watch.h"
#include "core/services/http_client.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/partslist/quick_add_form.h"
#include "support/main_form_fixture.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;
namespace PLC = zembrix::PartsListColumns;

namespace {

QStringList Column(const PartsListContent& list, PartsListColumn column) {
    QStringList texts;
    for (const PartsListLine& line : list.lines)
        texts << line.Column(column);
    return texts;
}

struct QuickAddWindow {
    StartedMainForm started;
    TPartListForm* list = nullptr;
    int notes = 0; // message boxes answered during a run

    // Every article of the fixture catalogue: the world-wide range.
    QuickAddWindow() : started([](SettingsStore& store) { store.WriteInteger(QStringLiteral("ProductRange"), 2); }) {
        QVERIFY(started.Start());
        list = started.form->PartListForm();
        list->show();
    }
    TQuickAddForm* Dialog() const { return list->findChild<TQuickAddForm*>(QStringLiteral("QuickAddForm")); }
    template <typename W> W* InDialog(const char* name) const {
        return Dialog()->findChild<W*>(QString::fromLatin1(name));
    }

    // Puts `clipboard` on the clipboard, clicks "QuickAdd..", lets `inDialog` work on the shown
    // dialog and then clicks "Add" (or closes it when `add` is false). Message boxes of the run
    // are answered and counted.
    void Run(const QString& clipboard, const std::function<void(QuickAddWindow&)>& inDialog = {}, bool add = true) {
        QGuiApplication::clipboard()->setText(clipboard);
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++notes;
                box->accept();
            }
        });
        answerer.start(5);
        QTimer::singleShot(0, [this, inDialog, add] {
            TQuickAddForm* dialog = Dialog();
            QVERIFY(dialog && dialog->isVisible());
            if (inDialog)
                inDialog(*this);
            if (add)
                InDialog<QPushButton>("ButtonAdd")->click();
            else
                dialog->reject();
        });
        started.Find<QToolButton>(QStringLiteral("QuickAddButton"))->click();
    }
};

QByteArray MisAnswer(const char* optimal) {
    return QStringLiteral("<Envelope><Response><Optimal>%1</Optimal></Response></Envelope>")
        .arg(QLatin1String(optimal))
        .toUtf8();
}

} // namespace

class TestQuickAddWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialogShowsTheClipboardAndFollowsItsBoxes();
    void quickActionsPresetTheColumns_data();
    void quickActionsPresetTheColumns();
    void runAppendsEveryLineToTheCurrentList();
    void largeRunIsNotedOnceAndRunsToTheEnd();
    void cancelAndTabSwitchDuringARun();
    void identCodesAskTheServerSilentlyOncePerRun();
    void oversizedTextRefusedWithoutHoldingTheWindow_data();
    void oversizedTextRefusedWithoutHoldingTheWindow();
    void pasteJudgedWithWhatTheMemoHolds();
};

void TestQuickAddWindow::dialogShowsTheClipboardAndFollowsItsBoxes() {
    QuickAddWindow w;
    const QString pasted = QStringLiteral("0100001\r\n x;y\t\r\n");
    w.Run(
        pasted,
        [&pasted](QuickAddWindow& w) {
            // The memo holds the clipboard's text as it stands; the first line is a number
            // without separator: part numbers only.
            auto* memo = w.InDialog<QPlainTextEdit>("QuickAddMemo");
            QCOMPARE(w.Dialog()->MemoLines(), (QStringList{"0100001", " x;y\t"}));
            Q_UNUSED(pasted);
            QVERIFY(!memo->toPlainText().isEmpty());
            QVERIFY(!w.InDialog<QCheckBox>("QA_No")->isChecked());
            QVERIFY(!w.InDialog<QCheckBox>("QA_Type")->isChecked());
            QVERIFY(!w.InDialog<QCheckBox>("QA_Type2")->isChecked());
            QVERIFY(w.InDialog<QCheckBox>("QA_PartNo")->isChecked());
            // Without a part-number or type box nothing can be added.
            w.InDialog<QCheckBox>("QA_PartNo")->click();
            QVERIFY(!w.InDialog<QPushButton>("ButtonAdd")->isEnabled());
            QVERIFY(w.InDialog<QPushButton>("ButtonExample")->isHidden());
            w.InDialog<QCheckBox>("QA_PartNo")->click();
            QVERIFY(w.InDialog<QPushButton>("ButtonAdd")->isEnabled());
            // The second layout's boxes only while it is chosen; no customer layout without keys.
            QVERIFY(!w.InDialog<QCheckBox>("QA_PartNo2")->isEnabled());
            w.InDialog<QRadioButton>("RB2")->click();
            QVERIFY(w.InDialog<QCheckBox>("QA_PartNo2")->isEnabled());
            QVERIFY(!w.InDialog<QCheckBox>("QA_PartNo")->isEnabled());
            QVERIFY(w.InDialog<QRadioButton>("RB_CustPartNo")->isHidden());
            // The example fill: four lines of the chosen columns.
            w.InDialog<QRadioButton>("RBSemicolon")->click();
            w.InDialog<QPushButton>("ButtonExample")->click();
            const QStringList lines = w.Dialog()->MemoLines();
            QCOMPARE(lines.size(), 4);
            QVERIFY(lines[0].endsWith(u';'));
            w.InDialog<QRadioButton>("RB1")->click();
        },
        false);
    QVERIFY(w.list->List(1).lines.isEmpty());
    // The choices are kept for the next run and the close.
    QCOMPARE(ReadSetting(*w.started.State().Settings, Setting::FieldSeparatorTAB), false);
    QCOMPARE(ReadSetting(*w.started.State().Settings, Setting::QuickAddRB1), true);
}

void TestQuickAddWindow::quickActionsPresetTheColumns_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("partNo");
    QTest::addColumn<bool>("type");
    QTest::newRow("18 part number") << int(QuickCommand::QuickAddPartNo) << true << false;
    QTest::newRow("19 type code") << int(QuickCommand::QuickAddType) << false << true;
    QTest::newRow("20 both") << int(QuickCommand::QuickAddPartNoType) << true << true;
}

void TestQuickAddWindow::quickActionsPresetTheColumns() {
    QFETCH(int, command);
    QFETCH(bool, partNo);
    QFETCH(bool, type);
    QuickAddWindow w;
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        seen = true;
        for (const char* name : {"QA_No", "QA_No2"})
            QVERIFY(!w.InDialog<QCheckBox>(name)->isChecked());
        for (const char* name : {"QA_PartNo", "QA_PartNo2"})
            QCOMPARE(w.InDialog<QCheckBox>(name)->isChecked(), partNo);
        for (const char* name : {"QA_Type", "QA_Type2"})
            QCOMPARE(w.InDialog<QCheckBox>(name)->isChecked(), type);
        w.Dialog()->reject();
    });
    const std::function<void()>& action = w.started.State().Hooks.Actions[QuickCommand(command)];
    QVERIFY(action);
    action();
    QVERIFY(seen);
}

void TestQuickAddWindow::runAppendsEveryLineToTheCurrentList() {
    QuickAddWindow w;
    w.list->SelectList(3);
    w.Run(QStringLiteral("2\t100001\t\n\n3,5\t\tBETAM524DC\n1\t\tNOTHING-1|K9\n"));
    const PartsListContent& list = w.list->List(3);
    QCOMPARE(Column(list, PLC::ColPartNo), (QStringList{"100001", "100003", ""}));
    QCOMPARE(Column(list, PLC::ColQuantity), (QStringList{"2", "3", "1"}));
    QCOMPARE(Column(list, PLC::ColID2), (QStringList{"", "", "K9"}));
    QCOMPARE(Column(list, PLC::ColLineNo), (QStringList{"1", "2", "3"}));
    QCOMPARE(list.lines[2].onlineLinks.Colour, PartsListColours::NotFound);
    // The window is back: panel hidden, monitor running, no hourglass.
    QVERIFY(w.list->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"))->isHidden());
    QVERIFY(!w.started.State().ClipboardMonitorPaused);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(w.notes, 0);
}

void TestQuickAddWindow::largeRunIsNotedOnceAndRunsToTheEnd() {
    QuickAddWindow w;
    // Started from a quick action while the window is hidden: nothing to paint between lines.
    w.list->hide();
    QStringList lines;
    for (int i = 0; i < 1001; ++i)
        lines << QStringLiteral("100001");
    w.Run(lines.join(u'\n'));
    // The note comes as the program's other notes do, once.
    QCOMPARE(w.notes, 0);
    QCOMPARE(w.started.errors, QStringList{QuickAddLargeRunNote(1001)});
    QCOMPARE(w.list->List(1).lines.size(), 1001);
    QCOMPARE(w.list->List(1).lines.last().Column(PLC::ColLineNo), QStringLiteral("1001"));
}

void TestQuickAddWindow::cancelAndTabSwitchDuringARun() {
    QuickAddWindow w;
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("100001");
    // After the second line the user switches to list 5; after the fourth, Cancel.
    QAbstractItemModel* held = w.list->ListView(2)->model();
    w.list->SelectList(2);
    QObject::connect(held, &QAbstractItemModel::rowsInserted, w.list, [&w, held] {
        if (held->rowCount() == 2)
            w.list->SelectList(5);
        if (held->rowCount() == 4)
            QTest::mouseClick(w.list->RunGuard().CancelButton(), Qt::LeftButton);
    });
    w.Run(lines.join(u'\n'));
    QCOMPARE(w.list->List(2).lines.size(), 4);
    QVERIFY(w.list->List(5).lines.isEmpty());
    QVERIFY(w.list->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"))->isHidden());
    QVERIFY(!w.list->ListsLocked());
}

void TestQuickAddWindow::identCodesAskTheServerSilentlyOncePerRun() {
    QuickAddWindow w;
    TestHttpServer server;
    w.started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/"));
    // Answers in time even on a heavily loaded machine: an answer past the deadline would count
    // as a silent server.
    w.started.form->SetSearchTransport(
        std::make_unique<HttpClient>(HttpTimeouts{std::chrono::seconds(5), std::chrono::seconds(10)}));
    server.QueueResponse(CannedResponse::Ok(MisAnswer("0100004"), "application/xml"));
    server.QueueResponse(CannedResponse::Ok("<Answer><Status>ERROR</Status></Answer>", "application/xml"));
    server.QueueResponse(CannedResponse::Status(500, "Internal Server Error", "oops"));
    w.Run(QStringLiteral("\t\tVT-55|K5\n\t\tVT-99\n\t\tAL-500\n"));
    QCOMPARE(server.RequestCount(), 3);
    QCOMPARE(Column(w.list->List(1), PLC::ColPartNo), (QStringList{"100004", "", ""}));
    QCOMPARE(w.started.errors, QStringList());

    // A server that stays silent is asked once in a run; the next run asks again.
    w.started.form->SetSearchTransport(std::make_unique<HttpClient>(
        HttpTimeouts{std::chrono::milliseconds(300), std::chrono::milliseconds(600)}));
    server.SetResponse(CannedResponse::Never());
    w.Run(QStringLiteral("\t\tVT-1\n\t\tVT-2\n\t\tAL-3\n"));
    QCOMPARE(server.RequestCount(), 4);
    QCOMPARE(w.list->List(1).lines.size(), 6);
    QCOMPARE(w.started.errors, QStringList());
    w.Run(QStringLiteral("\t\tVT-4\n"));
    QCOMPARE(server.RequestCount(), 5);
}

// A text far beyond what a run takes (too many lines, or lines longer than a parts list uses),
// on the clipboard or pasted into the memo with Ctrl+V, is refused with the reason and leaves
// the memo as it was, without holding the window; as many lines as a run takes go into the memo.
void TestQuickAddWindow::oversizedTextRefusedWithoutHoldingTheWindow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("refused");
    const QString partNos = QStringLiteral("100001\n").repeated(1'400'000); // 10 MB
    QTest::newRow("10 MB of part numbers on the clipboard") << partNos << false << true;
    QTest::newRow("10 MB of part numbers pasted") << partNos << true << true;
    QTest::newRow("10 MB in 100 lines") << (QString(100'000, u'1') + u'\n').repeated(100) << false << true;
    QTest::newRow("one line too many")
        << QStringLiteral("100001\n").repeated(QuickAddMaxLines + 1) << false << true;
    QTest::newRow("as many as a run takes")
        << QStringLiteral("100001\n").repeated(QuickAddMaxLines) << false << false;
}

void TestQuickAddWindow::oversizedTextRefusedWithoutHoldingTheWindow() {
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(bool, refused);
    QuickAddWindow w;
    const QString refusal = QuickAddTextRefusal(text);
    QString memoText;
    if (refused)
        stall_watch::Start(std::chrono::milliseconds(1000));
    w.Run(
        pasted ? QStringLiteral("100001") : text,
        [&](QuickAddWindow& window) {
            auto* memo = window.InDialog<QPlainTextEdit>("QuickAddMemo");
            if (pasted) {
                QGuiApplication::clipboard()->setText(text);
                memo->setFocus();
                QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            }
            memoText = memo->toPlainText();
        },
        false);
    QStringList stalls;
    if (refused) {
        QTest::qWait(2000); // a stall is noted once it has ended
        stalls = stall_watch::Reports();
        stall_watch::Stop();
    }
    QVERIFY2(stalls.isEmpty(), qPrintable(stalls.join(QLatin1Char('\n'))));
    QCOMPARE(w.started.errors, refused ? QStringList{refusal} : QStringList());
    QCOMPARE(refusal.isEmpty(), !refused);
    QCOMPARE(memoText, refused ? (pasted ? QStringLiteral("100001") : QString()) : text);
    QVERIFY(w.list->List(1).lines.isEmpty());
}

// Pastes that each stay within the bounds cannot together pass them: a paste is judged with
// the text the memo would hold after it, a selection it replaces left out.
void TestQuickAddWindow::pasteJudgedWithWhatTheMemoHolds() {
    QuickAddWindow w;
    const QString first = QStringLiteral("100001\n").repeated(40'000);
    const QString second = QStringLiteral("300006\n").repeated(30'000);
    QString afterAppending;
    QString afterReplacing;
    w.Run(
        first,
        [&](QuickAddWindow& window) {
            auto* memo = window.InDialog<QPlainTextEdit>("QuickAddMemo");
            QGuiApplication::clipboard()->setText(second);
            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            afterAppending = memo->toPlainText();
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            afterReplacing = memo->toPlainText();
        },
        false);
    QCOMPARE(w.started.errors, QStringList{QuickAddTextRefusal(first + second)});
    QVERIFY(!w.started.errors[0].isEmpty());
    QCOMPARE(afterAppending, first);
    QCOMPARE(afterReplacing, second);
}

QTEST_MAIN(TestQuickAddWindow)
#include "tst_quick_add_window.moc"
