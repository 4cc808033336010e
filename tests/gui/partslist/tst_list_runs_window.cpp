// The parts-list window's list-wide actions and comparisons, driven through its own buttons and
// menus on the fixture catalogue: the comparisons' links to browser, clipboard and mail buffers,
// the EPLAN list and the CAD comparison (main-window services faked through their hooks), the
// configuration check against a silent-check server on 127.0.0.1, the delivery dates (Cancel,
// a tab switch and an error mid-run; Cancel in the wait box of a silent server), the basket's OSP limit and
// rounding, and the mass download into a folder chosen in the window's own folder dialog.
#include "core/services/http_client.h"
#include "core/tools/installed_tools.h"
#include "gui/controls/error_report.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/partslist/list_runs.h"
#include "gui/partslist/list_runs_compare.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_hand_overs.h"
#include "gui/partslist/parts_list_view.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/panel_state.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;
namespace PLC = zembrix::PartsListColumns;

namespace {

PartsListLine Line(const QString& partNo, const QString& type, const QString& id1 = {}, const QString& id2 = {}) {
    PartsListLine line;
    line.caption = QStringLiteral("2");
    line.Column(PLC::ColPartNo) = partNo;
    line.Column(PLC::ColType) = type;
    line.Column(PLC::ColID1) = id1;
    line.Column(PLC::ColID2) = id2;
    return line;
}

// The window alone on a fixture state, its launcher recording, its boxes recorded.
struct Window {
    PanelState panel;
    RecordingLauncher* launcher = nullptr;
    std::unique_ptr<TPartListForm> form;
    QStringList boxes;
    ErrorSink previousSink;

    Window() {
        auto recorder = std::make_unique<RecordingLauncher>();
        launcher = recorder.get();
        panel.state.Launch = std::move(recorder);
        panel.state.Language.Fields.WebBase = QStringLiteral("https://www.example.com/");
        panel.state.Language.Fields.LangPath = QStringLiteral("de/en");
        form = std::make_unique<TPartListForm>(panel.state);
        previousSink = SetErrorSink([this](QWidget*, const QString& message) { boxes << message; });
    }
    ~Window() { SetErrorSink(previousSink); }

    ProgramState& State() { return panel.state; }
    void Fill(const QList<PartsListLine>& lines, int list = 1) {
        form->AddLines(list, lines, TAddPlacement::Append);
    }
    void Select(const QList<bool>& flags) { form->ListView(1)->SetSelectedFlags(flags); }
    template <typename T> T* Find(const char* name) { return form->findChild<T*>(QString::fromLatin1(name)); }
    void Trigger(const char* action) {
        QAction* a = Find<QAction>(action);
        QVERIFY2(a, action);
        a->trigger();
    }
    bool Shown() {
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    // The items of `path` in the drop-down of the window's button `button`.
    bool FromDropDown(const char* button, const QStringList& path) {
        return Shown() && ChooseFromDropDown(Find<QToolButton>(button), path);
    }
    // The item of the current list's context menu, opened with a right click on its first selected
    // line (on its last line without a selection).
    bool FromListMenu(const char* item) {
        TListView* view = form->ListView(form->CurrentListNumber());
        const int line = view->FirstSelected() >= 0 ? view->FirstSelected() : view->model()->rowCount() - 1;
        view->scrollTo(view->model()->index(line, 0));
        const QPoint at = view->visualRect(view->model()->index(line, 0)).center();
        return Shown() && ClickItemOfOpenedMenu(RightClick(view, view->viewport()->mapTo(view, at)),
                                                QLatin1String(item));
    }
    // The mass download's files from `server`, without a pause between them.
    void DownloadFrom(const TestHttpServer& server, HttpTimeouts timeouts) {
        State().Language.Fields.WebBase = server.Url("/");
        State().Language.Fields.SiteLocale = QStringLiteral("en_gb");
        form->Runs()->SetTransport(std::make_unique<HttpClient>(timeouts));
        form->Runs()->SetDownloadPause(0);
    }
    QString Column(int row, PartsListColumn column, int list = 1) const {
        return form->List(list).lines.value(row).Column(column);
    }
};

// Runs `action` on the next modal dialog once it is shown (the menu that opens it may still run
// its own loop at first).
template <typename Dialog, typename Action> void OnNextDialog(Action action) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(dialog);
        }
    });
    poll->start();
}

} // namespace

class TestListRunsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Comparisons ---------------------------------------------------------------------------

    // The qualifying lines open the comparison; without one the hint, and nothing is opened,
    // copied or sent. The list's menu and the compare button's drop-down offer it for two or more
    // selected lines.
    void productCompare() {
        Window w;
        w.Fill({Line("123", "A"), Line("4567", "B"), Line("12a", "C"), Line("45b", "D")});
        w.Select({true, true, true, false});
        QVERIFY(w.FromListMenu("PartsListCompare"));
        QCOMPARE(w.launcher->calls,
                 QStringList{"url:https://www.example.com/de/en/article-comparison/?articles=123,4567"});
        QVERIFY(w.FromDropDown("BtnPartslistCompare", {"CopyProductCompareLink"}));
        QCOMPARE(w.State().Clipboard.LastText(),
                 QStringLiteral("https://www.example.com/de/en/article-comparison/?articles=123,4567\r\n"));
        QVERIFY(w.FromDropDown("BtnPartslistCompare", {"MenuItemProductCompare"}));
        QVERIFY(w.State().ClipText.contains(QStringLiteral("Compare selected 123,4567 --> https://")));

        w.Select({false, false, true, true});
        w.launcher->calls.clear();
        const QString clipboard = w.State().Clipboard.LastText();
        QVERIFY(w.FromListMenu("PartsListCompare"));
        for (const char* item : {"CopyProductCompareLink", "MenuItemProductCompare"})
            QVERIFY2(w.FromDropDown("BtnPartslistCompare", {item}), item);
        QCOMPARE(w.boxes, QStringList(3, QStringLiteral("Please select multiple lines with CTRL click or SHIFT click.")));
        QVERIFY(w.launcher->calls.isEmpty());
        QCOMPARE(w.State().Clipboard.LastText(), clipboard);
    }

    // A comparison of 30,000 lines makes a link longer than the one argument a browser is
    // started with may be: it is not opened, the user is told why, and the link can still be
    // copied.
    void overlongCompareLinkSaid() {
        Window w;
        QList<PartsListLine> lines;
        for (int i = 0; i < 30000; ++i)
            lines << Line(QString::number(100000 + i), "T");
        w.Fill(lines);
        w.Select(QList<bool>(lines.size(), true));
        QVERIFY(w.FromListMenu("PartsListCompare"));
        QVERIFY(w.launcher->calls.isEmpty());
        QCOMPARE(w.boxes.size(), 1);
        QVERIFY2(w.boxes[0].contains("is 210,058 bytes long") && w.boxes[0].contains("at most 131,071 bytes"),
                 qPrintable(w.boxes[0]));
        QVERIFY(w.FromDropDown("BtnPartslistCompare", {"CopyProductCompareLink"}));
        QVERIFY(w.State().Clipboard.LastText().endsWith(QStringLiteral(",129999\r\n")));
        QCOMPARE(w.boxes.size(), 1);
    }

    // Sent to the clipboard, the spare-parts comparison's HTML carries each value once and
    // each caption line apart; with one selected line nothing is sent.
    void sparePartsCompareSend() {
        Window w;
        // Two products of the ident-code tool: the button offers the comparison of two of them.
        w.Fill({Line("100003", "T", "A&1", "ä"), Line("400007", "T", "B<1", "B2")});
        w.Select({true, true});
        QVERIFY(w.FromDropDown("BtnSPCCompare", {"MenuItemSPCCompare"}));
        const QJsonArray parsed = ParsedHtml(w.State().Clipboard.LastHtml());
        QVERIFY2(parsed.contains(QStringLiteral("Target product: A&1    ä")), qPrintable(QJsonDocument(parsed).toJson()));
        QVERIFY(parsed.contains(QStringLiteral("Original product: B<1    B2")));
        QVERIFY(parsed.contains(QStringLiteral("href=https://www.example.com/spc/en_de/SparePartsCatalogue/"
                                               "?search=A%261|%C3%A4|B%3C1|B2")));
        w.Select({true, false});
        const QByteArray before = w.State().Clipboard.LastHtml();
        // One selected line: the button and its menu are hidden, so the commands are triggered.
        QVERIFY(!w.FromDropDown("BtnSPCCompare", {"CopyLinkSPCCompare"}));
        w.Trigger("CopyLinkSPCCompare");
        w.Trigger("MenuItemSPCCompare");
        QCOMPARE(w.boxes.size(), 2);
        QCOMPARE(w.State().Clipboard.LastHtml(), before);
        QVERIFY(w.form->CompareCommands()->SparePartsCompareLink().isEmpty());
    }

    // The whole list (selection ignored) goes to the EPLAN portal; the CAD comparison of a
    // configurable and a standard product only shows the hint.
    void eplanAndCadCompare() {
        Window w;
        QStringList calls;
        TPartsListHooks& hooks = w.State().Hooks.PartsList;
        hooks.RunEplanPortalHelper = [&](const QString& method, const QString& parts) { calls << method + u' ' + parts; };
        hooks.RunCADCompare = [&](const QString& a, const QString& b) { calls << QStringLiteral("cad ") + a + u' ' + b; };
        w.Fill({Line("123", "A"), Line("456", ""), Line("100003", "F")});
        // The CAD button's drop-down holds the portal's commands while its client is installed.
        TInstalledTools tools;
        tools.HasEplanApiClient = true;
        w.form->HandOvers()->SetInstalledTools(&tools);
        w.Select({true, false, false});
        for (const char* item : {"MenuItemEPLANBasketPL", "MenuItemEPLANDXFPL"})
            QVERIFY2(w.FromDropDown("BtnVorbix", {item}), item);
        QCOMPARE(calls, (QStringList{"AddToBasket 123;456;100003;", "GetDXF 123;456;100003;"}));
        calls.clear();
        w.Select({true, false, true});
        w.form->CompareCommands()->BtnCADComparePLClick();
        QVERIFY(calls.isEmpty());
        QCOMPARE(w.boxes.size(), 1);
        w.Select({true, true, false});
        w.form->CompareCommands()->BtnCADComparePLClick();
        QCOMPARE(calls, QStringList{"cad 123 456"});
    }

    // ---- Configuration check ---------------------------------------------------------------------

    // Only the configurable lines are asked; a server error is that line's remark and the run
    // goes on; the panel goes at the end.
    void configurationCheck() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok(
            "<Items><Item_Kavlo><MatNo>100003</MatNo><SAP_Configuration><OrderCode_01>NEW-1</OrderCode_01>"
            "<OrderCode_02>N2</OrderCode_02></SAP_Configuration></Item_Kavlo></Items>",
            "text/xml"));
        server.QueueResponse(CannedResponse::Status(500, "Internal Server Error"));
        Window w;
        w.State().Language.Fields.WebBase = server.Url("/");
        w.form->Runs()->SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
        w.Fill({Line("100003", "F", " OLD-1 ", "O2"), Line("100001", "W"), Line("400007", "F", "C1")});
        w.form->ListView(1)->ListModel()->Reset();
        QTest::mouseClick(w.Find<QToolButton>("ButtonICCheck"), Qt::LeftButton);
        QCOMPARE(server.RequestCount(), 2);
        QCOMPARE(server.Requests().first().path, QByteArray("/cpp/npc-csl/NpcCslSilent.do"));
        QCOMPARE(w.Column(0, PLC::ColRemarks), QStringLiteral("Config. OK - new Code: NEW-1"));
        QCOMPARE(w.Column(0, PLC::ColID1), QStringLiteral("NEW-1"));
        QCOMPARE(w.Column(0, PLC::ColID2), QStringLiteral("N2"));
        QVERIFY(w.Column(1, PLC::ColRemarks).isEmpty());
        QCOMPARE(w.Column(2, PLC::ColRemarks), QStringLiteral("Server Error"));
        QVERIFY(w.Find<QWidget>("PanelQuickAddInProgress")->isHidden());
    }

    // A server that does not answer: Cancel in the wait box of the first configurable line
    // ends the run, as the panel's Cancel does; no line is asked after it, and none is marked
    // as a server error.
    void configurationCheckCancelledInTheWaitBox() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        Window w;
        w.State().Language.Fields.WebBase = server.Url("/");
        w.form->Runs()->SetTransport(std::make_unique<HttpClient>(HttpTimeouts{10s, 10s}));
        w.Fill({Line("100003", "F", "A"), Line("100001", "W"), Line("400007", "F", "B"),
                Line("100003", "F", "C")});
        QVERIFY(w.Shown());
        CancelledWaitBoxes cancelled;
        cancelled.poll.start();
        QTest::mouseClick(w.Find<QToolButton>("ButtonICCheck"), Qt::LeftButton);
        QCOMPARE(cancelled.boxes, 1);
        QCOMPARE(server.RequestCount(), 1);
        for (int line = 0; line < 4; ++line)
            QVERIFY2(w.Column(line, PLC::ColRemarks).isEmpty(), qPrintable(w.Column(line, PLC::ColRemarks)));
        QVERIFY(w.boxes.isEmpty());
        QVERIFY(!w.form->Runs()->Running());
        QVERIFY(w.Find<QWidget>("PanelQuickAddInProgress")->isHidden());
    }

    // A slow answer keeps timers running; closing the window while a line is asked ends the
    // run before the next line, the answer still landing in the list the run began on.
    void configurationCheckClosedMidRun() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(409, "Conflict").After(1000));
        Window w;
        w.State().Language.Fields.WebBase = server.Url("/");
        w.form->Runs()->SetTransport(std::make_unique<HttpClient>(HttpTimeouts{3000ms, 3000ms}));
        w.Fill({Line("100003", "F", "A"), Line("400007", "F", "B")});
        w.form->show();
        int ticks = 0;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++ticks == 1) {
                w.form->SelectList(3);
                w.form->close();
            }
        });
        timer.start();
        QTest::mouseClick(w.Find<QToolButton>("ButtonICCheck"), Qt::LeftButton);
        timer.stop();
        QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(w.Column(0, PLC::ColRemarks), QStringLiteral("Config. NOT OK"));
        QVERIFY(w.Column(1, PLC::ColRemarks).isEmpty());
        QVERIFY(!w.form->Runs()->Running());
    }

    // ---- Delivery dates -------------------------------------------------------------------------

    // SkipPrice per line; the dates stay on the list the run began on when the tab changes; a
    // Cancel pressed while a line is asked stops before the next; an error ends the run with
    // its message, the panel hidden and the button enabled.
    void deliveryDates() {
        Window w;
        QList<PartsListLine> lines;
        for (int i = 0; i < 14; ++i)
            lines << Line(QString::number(100 + i), "T");
        w.Fill(lines);
        QList<bool> skips;
        int failAt = -1;
        std::function<void(int)> during;
        TPartsListHooks& hooks = w.State().Hooks.PartsList;
        hooks.DeliveryDateFields = [] { return TDeliveryDateFields{10, false, false}; };
        hooks.DeliveryDateText = [&](const TDeliveryDateQuery& query, bool skip) {
            const int i = int(skips.size());
            skips << skip;
            if (during)
                during(i);
            if (i == failAt)
                throw std::runtime_error("Delivery date service failed");
            return QStringLiteral("date ") + query.PartNo;
        };
        auto* button = w.Find<QToolButton>("ButtonDeliveryDatePartsList");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(skips.size(), 14);
        QCOMPARE(skips.indexOf(true), 11);
        QCOMPARE(w.Column(13, PLC::ColDelTime), QStringLiteral("date 113"));
        QCOMPARE(w.form->ListView(1)->columnWidth(PLC::ColDelTime), 90);

        // A tab switch during the run.
        skips.clear();
        during = [&](int i) {
            if (i == 1)
                w.form->SelectList(2);
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(skips.size(), 14);
        QCOMPARE(w.Column(13, PLC::ColDelTime), QStringLiteral("date 113"));
        QVERIFY(w.form->List(2).lines.isEmpty());
        w.form->SelectList(1);

        // Cancel while line 3 is asked.
        skips.clear();
        during = [&](int i) {
            if (i == 2)
                QTest::mouseClick(w.Find<QWidget>("PanelQuickAddInProgress")
                                      ->findChild<QPushButton*>(QStringLiteral("ButtonCancel")),
                                  Qt::LeftButton);
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(skips.size(), 3);
        QVERIFY(w.Column(3, PLC::ColDelTime).isEmpty());

        // An error at line 2.
        skips.clear();
        during = nullptr;
        failAt = 1;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(skips.size(), 2);
        QCOMPARE(w.boxes, QStringList{"Delivery date service failed"});
        QVERIFY(w.Find<QWidget>("PanelQuickAddInProgress")->isHidden());
        QVERIFY(button->isEnabled());
        QCOMPARE(w.Column(0, PLC::ColDelTime), QStringLiteral("date 100"));
        QVERIFY(w.Column(1, PLC::ColDelTime).isEmpty());
    }

    // The delivery dates of a started main window against a server that never answers: Cancel
    // in the wait box of the first line ends the run at once; no other line is asked, no error
    // is shown, the dates stay empty, the panel has gone and the button takes clicks again.
    void deliveryDatesCancelledInTheWaitBox() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        StartedMainForm started;
        QVERIFY(started.Start());
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        TPartListForm* form = started.form->PartListForm();
        form->AddLines(1, {Line("100001", "A"), Line("100001", "B"), Line("100001", "C")},
                       TAddPlacement::Append);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        CancelledWaitBoxes cancelled;
        auto* button = form->findChild<QToolButton*>(QStringLiteral("ButtonDeliveryDatePartsList"));
        cancelled.poll.start();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(cancelled.boxes, 1);
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(started.errors, QStringList());
        for (int line = 0; line < 3; ++line)
            QVERIFY(form->List(1).lines.value(line).Column(PLC::ColDelTime).isEmpty());
        QVERIFY(!form->Runs()->Running());
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"))->isHidden());
        QVERIFY(button->isEnabled());
    }

    // The lines' service calls wait as one: the wait box comes once they have held the window a
    // second in all and stands until the run has ended, instead of each line holding the window
    // again and every slow one putting up a box of its own (taking the keyboard anew each time).
    // Every line gets its date, and no box is left.
    void deliveryDatesWaitInOneBox_data() {
        QTest::addColumn<int>("answerMs");
        QTest::addColumn<int>("lines");
        QTest::newRow("slow lines") << 1300 << 3; // a box for each line before
        QTest::newRow("quick lines") << 400 << 5; // no box before, each line holding the window
    }
    void deliveryDatesWaitInOneBox() {
        QFETCH(int, answerMs);
        QFETCH(int, lines);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("date", "text/plain").After(answerMs));
        Window w;
        QList<PartsListLine> list;
        for (int i = 1; i <= lines; ++i)
            list << Line(QStringLiteral("10000%1").arg(i), "T");
        w.Fill(list);
        QVERIFY(w.Shown());
        HttpClient client(HttpTimeouts{5s, 5s});
        TPartsListHooks& hooks = w.State().Hooks.PartsList;
        hooks.DeliveryDateFields = [] { return TDeliveryDateFields{10, false, false}; };
        hooks.DeliveryDateText = [&](const TDeliveryDateQuery& query, bool) {
            HttpRequest request;
            request.method = "GET";
            request.url = server.Url(QStringLiteral("/date?") + query.PartNo);
            return client.Exchange(request).Text() + u' ' + query.PartNo;
        };
        const ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
        InstallExchangeWaitBox();
        int comings = 0;
        bool standing = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            const bool shown =
                box && box->objectName() == QLatin1String("ExchangeWaitBox") && box->isVisible();
            comings += shown && !standing ? 1 : 0;
            standing = shown;
        });
        poll.start();
        QTest::mouseClick(w.Find<QToolButton>("ButtonDeliveryDatePartsList"), Qt::LeftButton);
        poll.stop();
        SetExchangeWaitNotice(previous);
        QCOMPARE(comings, 1);
        QCOMPARE(server.RequestCount(), lines);
        for (int line = 0; line < lines; ++line)
            QCOMPARE(w.Column(line, PLC::ColDelTime), QStringLiteral("date 10000%1").arg(line + 1));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!w.form->Runs()->Running());

        // A line that fails after a slow one: its message takes the box's place.
        server.QueueResponse(CannedResponse::Ok("date", "text/plain").After(1300));
        server.QueueResponse(CannedResponse::Status(500, "Internal Server Error"));
        const auto failing = hooks.DeliveryDateText;
        hooks.DeliveryDateText = [&](const TDeliveryDateQuery& query, bool skip) {
            const QString text = failing(query, skip);
            if (!text.startsWith(QLatin1String("date")))
                throw EProgramError(QStringLiteral("Error retrieving delivery date: 500"));
            return text;
        };
        bool boxUnderMessage = false;
        w.boxes.clear();
        SetErrorSink([&](QWidget*, const QString& message) {
            w.boxes << message;
            auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            boxUnderMessage = box && box->objectName() == QLatin1String("ExchangeWaitBox");
        });
        InstallExchangeWaitBox();
        QTest::mouseClick(w.Find<QToolButton>("ButtonDeliveryDatePartsList"), Qt::LeftButton);
        SetExchangeWaitNotice(previous);
        SetErrorSink([&](QWidget*, const QString& message) { w.boxes << message; });
        QCOMPARE(w.boxes, QStringList{"Error retrieving delivery date: 500"});
        QVERIFY(!boxUnderMessage);
        QCOMPARE(w.Column(0, PLC::ColDelTime), QStringLiteral("date 100001"));
        QVERIFY(w.Column(1, PLC::ColDelTime).isEmpty());
    }

    // ---- Basket -----------------------------------------------------------------------------------

    // OSP takes 100 lines, not 101; the round-up box is asked for OSP and CPQ, never for OLS,
    // and its choice holds for this hand-over only.
    void basketHandOver() {
        Window w;
        QList<QList<TBasketLine>> handed;
        w.State().Hooks.PartsList.HandOverBasketLines = [&](const QString&, const QList<TBasketLine>& lines) {
            handed << lines;
        };
        QList<PartsListLine> lines;
        for (int i = 0; i < 101; ++i) {
            PartsListLine l = Line(QString::number(1000 + i), "T");
            l.Column(PLC::ColPU) = QStringLiteral("5");
            lines << l;
        }
        w.Fill(lines, 1);
        w.Fill(lines.mid(1), 2);
        w.State().Language.Shop = ShopTarget::Osp;
        QVERIFY(w.FromListMenu("PartsListAdd2Basket"));
        QCOMPARE(w.boxes, QStringList{"Add to OSP only works with less than 100 items. Please reduce your list and try again."});
        QVERIFY(handed.isEmpty());

        w.form->SelectList(2);
        OnNextDialog<QMessageBox>([](QMessageBox* box) {
            box->checkBox()->setChecked(true);
            box->button(QMessageBox::Ok)->click();
        });
        QVERIFY(w.FromListMenu("PartsListAdd2Basket"));
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed[0].size(), 100);
        QCOMPARE(handed[0][0].Quantity, QStringLiteral("5"));

        w.State().Language.Shop = ShopTarget::Ols;
        bool dialogShown = false;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        watch.start();
        QVERIFY(w.FromListMenu("PartsListAdd2Basket"));
        watch.stop();
        QVERIFY(!dialogShown);
        QCOMPARE(handed.size(), 2);
        QCOMPARE(handed[1][0].Quantity, QStringLiteral("2"));
    }

    // ---- Mass download ------------------------------------------------------------------------------

    // Datasheets of two lines from the server into the folder chosen in the dialog, a 404 named;
    // a cancelled dialog downloads and opens nothing.
    void massDownload() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok("%PDF one", "application/pdf"));
        server.QueueResponse(CannedResponse::Status(404, "Not Found"));
        QTemporaryDir dir;
        Window w;
        w.DownloadFrom(server, HttpTimeouts{2000ms, 2000ms});
        PartsListLine first = Line("123", "T", "ABC");
        first.Column(PLC::ColCustPartNo) = QStringLiteral("K-1");
        w.Fill({first, Line("../x", "T", "a/b")});

        OnNextDialog<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QVERIFY(w.FromDropDown("DownloadAllDatasheets", {"MassDownloadDataSheet"}));
        QCOMPARE(server.RequestCount(), 0);
        QVERIFY(w.launcher->calls.isEmpty());

        const QString folder = dir.path();
        OnNextDialog<QFileDialog>([folder](QFileDialog* dialog) {
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(w.FromDropDown("DownloadAllDatasheets", {"MassDownloadDataSheet"}));
        QCOMPARE(server.RequestCount(), 2);
        QCOMPARE(ReadFile(dir.filePath("K-1 123 ABC EN.pdf")), QByteArray("%PDF one"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"K-1 123 ABC EN.pdf"});
        QCOMPARE(w.boxes.size(), 1);
        QVERIFY2(w.boxes[0].contains(QStringLiteral("..x ab EN.pdf")), qPrintable(w.boxes[0]));
        QCOMPARE(w.launcher->calls, QStringList{"file:" + folder + u'/'});
    }

    // A server that does not answer: Cancel in the wait box of the first download ends the run
    // as the panel's Cancel does; nothing more is asked, and the cancelled file is no failure.
    void massDownloadCancelledInTheWaitBox() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        QTemporaryDir dir;
        Window w;
        w.DownloadFrom(server, HttpTimeouts{10s, 10s});
        w.Fill({Line("123", "T", "ABC"), Line("456", "T", "DEF"), Line("789", "T", "GHI")});
        CancelledWaitBoxes cancelled;
        const QString folder = dir.path();
        OnNextDialog<QFileDialog>([folder, &cancelled](QFileDialog* dialog) {
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            cancelled.poll.start();
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(w.FromDropDown("DownloadAllDatasheets", {"MassDownloadDataSheet"}));
        QCOMPARE(cancelled.boxes, 1);
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
        QVERIFY2(w.boxes.isEmpty(), qPrintable(w.boxes.join(u'|')));
        QVERIFY(!w.form->Runs()->Running());
    }
};

QTEST_MAIN(TestListRunsWindow)
#include "tst_list_runs_window.moc"
