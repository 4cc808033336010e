// Window titles on a real X server, read back by xprop: the main window's title is the detail
// panel's caption of the shown product (the program's name while none is shown), no other
// window's title gets the program's name appended, and a title made of a two-line hint stands
// on one line.
#include "gui/controls/tool_bar_items.h"
#include "gui/customer/search_key_dialog.h"
#include "gui/details/op_instr_form.h"
#include "gui/main/program_main.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The window's _NET_WM_NAME as the X server holds it; "?" when xprop gives no text.
QString NetWmName(const QWidget& window) {
    const ToolResult result =
        RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    // _NET_WM_NAME = "text", with '"' and '\' escaped by a backslash.
    const QString out = QString::fromUtf8(result.out).trimmed();
    const qsizetype first = out.indexOf(u'"');
    if (!result.ok || first < 0 || !out.endsWith(u'"') || out.size() - first < 2)
        return QStringLiteral("?");
    QString name;
    const QString quoted = out.mid(first + 1, out.size() - first - 2);
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == u'\\' && i + 1 < quoted.size())
            ++i;
        name += quoted[i];
    }
    return name;
}

// Shows product 100001 as a search for it does.
void Show100001(StartedMainForm& started) {
    auto* search = started.Find<QLineEdit>(QStringLiteral("EditID1"));
    search->setFocus();
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Delete);
    QTest::keyClicks(search, QStringLiteral("100001"));
}

// The lines of a button's hint.
QStringList HintLines(const QToolButton* button) {
    return button->toolTip().split(QRegularExpression(QStringLiteral("[\\r\\n]+")));
}

// Runs `open`, which opens a modal dialog named `dialogName`, and returns the title the X
// server holds for it once it shows; the dialog is then closed. Empty when none opened.
QString ShownDialogTitle(const QString& dialogName, const std::function<void()>& open) {
    QString shown;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != dialogName || !QTest::qWaitForWindowExposed(dialog))
            return;
        poll.stop();
        QTest::qWait(200); // the window manager's copy of the title
        shown = NetWmName(*dialog);
        dialog->reject();
    });
    StartAndAwait(poll, open);
    return shown;
}

} // namespace

class TestWindowTitle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (!HaveTool(QStringLiteral("xprop")) || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs xprop and an X server");
        // The names the program gives itself at start.
        SetApplicationIdentity();
    }

    void titleIsTheProductCaption() {
        StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        // Another window of the program, with the title it has.
        TAdd2AdditionalSearchKeyForm* other = form.Add2AdditionalSearchKeyForm();
        QVERIFY(other);
        TSearchKeyDialogInputs inputs;
        inputs.PartNo = QStringLiteral("100001");
        inputs.Legend = QStringLiteral("Customer keys");
        other->Fill(inputs);
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        const QString otherTitle = other->windowTitle();
        QVERIFY(otherTitle.endsWith(QStringLiteral(" Customer keys")));
        QTRY_COMPARE(NetWmName(*other), otherTitle);

        Show100001(started);
        const QString caption = started.State().Details.Captions.WindowTitle;
        QVERIFY(caption.startsWith(QStringLiteral("100001 - ALPH-10-25-A  ")));
        QCOMPARE(form.windowTitle(), caption);
        QTRY_COMPARE(NetWmName(form), caption);
        QCOMPARE(NetWmName(*other), otherTitle);

        // A search that finds nothing leaves no product shown: the title names none either.
        auto* search = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        QTest::keyClicks(search, QStringLiteral("QQQQ"));
        QTRY_VERIFY(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text().isEmpty());
        QTRY_COMPARE(NetWmName(form), QStringLiteral("Zembrix"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zembrix"));
        Show100001(started);
        QTRY_COMPARE(NetWmName(form), caption);
    }

    // A search that finds nothing empties the details: the title names no product any more,
    // only the program (and the data folder's description); the next product found is named again.
    void titleNamesNoProductWhenNoneIsShown() {
        StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        Show100001(started);
        QTRY_VERIFY(NetWmName(form).startsWith(QStringLiteral("100001 - ")));
        auto* search = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        search->selectAll();
        QTest::keyClicks(search, QStringLiteral("ZZQQXX"));
        QTRY_VERIFY(started.State().Details.LabelPartNo.isEmpty());
        const QString programTitle = QStringLiteral("Zembrix") + started.State().Folders.WindowTitleSuffix;
        QCOMPARE(form.windowTitle(), programTitle);
        QTRY_COMPARE(NetWmName(form), programTitle);
        Show100001(started);
        QTRY_VERIFY(NetWmName(form).startsWith(QStringLiteral("100001 - ")));
    }

    // A customer's column 4 that lists alternatives: the title names them as their line beside
    // the details shows them (one line), not as the column's raw fields.
    void titleNamesTheAlternativesAsShown() {
        StartedMainForm started({}, [](TMainForm& form) {
            QVERIFY(WriteFile(
                form.State().System.ProgramFolder() + QStringLiteral("AdditionalInformation4.txt"),
                "[Settings]\r\nAdditionalInformationDescription=Alternative\r\nShowAlternatives=1\r\n"
                "[Additional_Information]\r\n100001=100003;B-3;400007;D-7\r\n"));
        });
        QVERIFY(started.Start());
        Show100001(started);
        auto* line = started.Find<QLabel>(QStringLiteral("Label_Add_Info4"));
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Alternative 1: B-3\r\nAlternative 2: D-7"));
        QTRY_VERIFY2(NetWmName(*started.form)
                         .endsWith(QStringLiteral("  Alternative 1: B-3 Alternative 2: D-7") +
                                   started.State().Folders.WindowTitleSuffix),
                     qPrintable(NetWmName(*started.form)));
        QVERIFY(!started.form->windowTitle().contains(QStringLiteral("100003")));
    }

    // The operating instructions' window is titled by the manual button's hint: the caption and,
    // on a line of its own, the right-click note. The title bar shows both on one line.
    void operatingInstructionsTitleIsOneLine() {
        StartedMainForm started;
        QVERIFY(started.Start());
        Show100001(started);
        LocalArchives& archives = started.State().Archives;
        archives.HasOpInstrArchive = true;
        archives.OpInstrDocIds = TCatalogueColumn(QStringList{QStringLiteral("100001;5")});
        archives.OpInstrFiles =
            TCatalogueColumn(QStringList{"ID;FILE;LANG;T1;T2;KIND", "", "5;en.pdf;en;Valve;B;88"});
        auto* button = started.Find<QToolButton>(QStringLiteral("BtnUserManual"));
        const QStringList hintLines = HintLines(button);
        QCOMPARE(hintLines.size(), 2);
        const QString shown =
            ShownDialogTitle(QStringLiteral("FormOpInstr"), [button] { QVERIFY(ClickToolButton(button)); });
        QCOMPARE(shown, hintLines.join(u' '));
    }

    // The mass download's folder dialog is titled by its button's hint, the two downloads on a
    // line each: the title bar shows them side by side.
    void massDownloadFolderTitleIsOneLine() {
        StartedMainForm started;
        QVERIFY(started.Start());
        QVERIFY(started.ShowPartsList());
        Show100001(started);
        // The product into the first parts list, through the result list's menu.
        auto* list = started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        const QModelIndex row = list->currentIndex();
        QVERIFY(row.isValid());
        QVERIFY(ClickPathOfOpenedMenu(RightClick(list->viewport(), list->visualRect(row).center()),
                                      {QStringLiteral("Add2PL"), QStringLiteral("DMAdd2Partslist1")}));
        auto* button = started.Find<QToolButton>(QStringLiteral("DownloadAllDatasheets"));
        const QStringList hintLines = HintLines(button);
        QCOMPARE(hintLines.size(), 2);
        const QString shown = ShownDialogTitle(QStringLiteral("MassDownloadFolder"), [button] {
            QVERIFY(ChooseFromDropDown(button, {QStringLiteral("MassDownloadDataSheet")}));
        });
        QCOMPARE(shown, hintLines.join(u' '));
    }
};

QTEST_MAIN(TestWindowTitle)
#include "tst_window_title.moc"
