// The online panel alone on a program state, against the test server: delivery date, quick
// datasheet, basket page and the CAD comparison; and the whole window's wiring of it.
#include "core/platform/stall_watch.h"
#include "gui/controls/eliding_button.h"
#include "gui/controls/error_report.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/details/detail_panel.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/panel_state.h"
#include "support/pim_answers.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;
using Json = nlohmann::json;

namespace {

// A panel on the fixture state, its services on the test server.
struct Fixture {
    PanelState fixture;
    TestHttpServer server;
    test::RecordingLauncher* launcher = nullptr;
    QWidget window;
    std::unique_ptr<LinkHandOver> links;
    std::unique_ptr<OnlinePanel> panel;
    QStringList errors;

    Fixture() {
        ProgramState& state = fixture.state;
        auto recorder = std::make_unique<test::RecordingLauncher>();
        launcher = recorder.get();
        state.Launch = std::move(recorder);
        state.Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        state.Installation.Services.ApiKey = QStringLiteral("KEY");
        state.Language.Fields.DefaultCustomerNo = QStringLiteral("999");
        state.Language.Fields.SalesOrgCode = QStringLiteral("0900");
        state.Language.Fields.ServiceLanguage = QStringLiteral("EN");
        links = std::make_unique<LinkHandOver>(state, &window);
        panel = std::make_unique<OnlinePanel>(state, fixture.shown, *links);
        panel->SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
    }
    ~Fixture() { SetErrorSink({}); }

    TProductNode* Row(int index) {
        TProductListModel& model = fixture.state.ListModel;
        return model.Node(model.index(index, 0));
    }
};

// The window started, its gateway on `server`, product 100001 shown; false when a step failed.
bool ShownOnGateway(StartedMainForm& started, const TestHttpServer& server) {
    if (!started.Start())
        return false;
    started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
    return started.form->SearchProduct(QStringLiteral("100001"), true, false);
}

} // namespace

class TestOnlinePanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window's delivery-date button: not offered without a product shown; with one, a click
    // shows the date of the answer on the button, drawn whole at the program's first size and at
    // a larger one: the tool bar beside it gives way (its buttons move to its "»" menu), the
    // answer is not cut to "7 Mar …".
    void deliveryDate_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("large") << QSize(1000, 700);
        QTest::newRow("first size") << QSize(690, 640);
    }
    void deliveryDate() {
        QFETCH(QSize, size);
        TestHttpServer server;
        StartedMainForm started;
        QVERIFY(started.Start(size));
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        auto* button = started.Find<TElidingPushButton>(QStringLiteral("BtnDeliveryDate"));
        started.form->Shown().ClearSelection();
        started.form->ShowProductDetails(false);
        QVERIFY(!button->isVisible());
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        server.QueueResponse(CannedResponse::Ok(
            R"({"ITEMS":[{"MATERIAL":"100001","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"","REQ_QTY":1,)"
            R"("SAP_DLV_DATE":"2025-03-07","SAP_DLV_PLANT":"","SAP_MESSAGE":"","SAP_RETCODE":0}],"SAP_RETURN_MESSAGES":[]})"));
        QVERIFY(ClickShownButton(button));
        QCOMPARE(started.errors, QStringList());
        QCOMPARE(server.RequestCount(), 1);
        QVERIFY2(button->text().endsWith(u' '), qPrintable(button->text()));
        QCOMPARE(server.LastRequest().path, QByteArray("/gw/sales/sales-document/v1/order_simulate"));
        // Whole, and inside the panel beside the tool bars once the row is laid out anew.
        auto* reliability = started.Find<QToolBar>(QStringLiteral("ToolBarRelDataSheet"));
        QTRY_VERIFY(button->x() + button->width() <= reliability->x() &&
                    reliability->x() + reliability->width() <= button->parentWidget()->width());
        QVERIFY(button->isVisible());
        QCOMPARE(button->ShownText(), button->text());
    }

    // A server that answers the delivery-date query with garbage holding a NUL and an escape
    // sequence: the error box quotes the answer with those characters shown as escapes, the
    // whole answer readable after them.
    void garbageAnswerShownInTheErrorBox() {
        TestHttpServer server;
        StartedMainForm started;
        QVERIFY(ShownOnGateway(started, server));
        const char garbage[] = "<<garbage\0\x1b[2Jafter the NUL";
        server.QueueResponse(CannedResponse::Ok(QByteArray(garbage, sizeof garbage - 1), "text/plain"));
        const ErrorSink recording = SetErrorSink({});
        const auto restore = qScopeGuard([&] { SetErrorSink(recording); });
        QString label;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        StartAndAwait(poll, [&] {
            QVERIFY(ClickShownButton(started.Find<TElidingPushButton>(QStringLiteral("BtnDeliveryDate"))));
        });
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(label,
                 QStringLiteral(
                     "Error processing Delivery Date service result: <<garbage\\x00\\x1B[2Jafter the NUL"));
    }

    // A delivery-date query to a server that does not answer shows, after a moment, a box that
    // names the server and offers Cancel; Cancel (or Escape) ends the query at once, long before
    // its deadline: no error box, no date on the button, and the box is gone.
    void slowQueryCancelledInItsBox_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void slowQueryCancelledInItsBox() {
        QFETCH(bool, escape);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        StartedMainForm started;
        QVERIFY(started.Start());
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        const ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
        InstallExchangeWaitBox();
        const auto restore = qScopeGuard([&] { SetExchangeWaitNotice(previous); });
        auto* button = started.Find<TElidingPushButton>(QStringLiteral("BtnDeliveryDate"));
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        const QString before = button->text();

        QString shownText;
        QTimer poll;
        PollForExchangeWaitBox(poll, [&](QProgressDialog* box) {
            poll.stop();
            shownText = box->findChild<QLabel*>()->text();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        StartAndAwait(poll, [&] { QVERIFY(ClickShownButton(button)); });
        QCOMPARE(shownText, QStringLiteral("Waiting for the answer of 127.0.0.1…"));
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed()))); // not the 60 s
        QCOMPARE(started.errors, QStringList());
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(button->text(), before);
        // The box is gone and blocks the window no more.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!started.form->findChild<QProgressDialog*>(QStringLiteral("ExchangeWaitBox")));
    }

    // A delivery-date answer of two million arrays nested inside one another, within the answer's
    // limit: refused as unreadable at once, the window served meanwhile (the parser took seconds
    // on the GUI thread to build it before).
    void deeplyNestedAnswerRefusedAtOnce() {
        TestHttpServer server;
        StartedMainForm started;
        QVERIFY(ShownOnGateway(started, server));
        server.QueueResponse(CannedResponse::Ok(QByteArray(2'000'000, '[') + QByteArray(2'000'000, ']')));
        stall_watch::Start(std::chrono::milliseconds(1000));
        QVERIFY(ClickShownButton(started.Find<TElidingPushButton>(QStringLiteral("BtnDeliveryDate"))));
        QTest::qWait(1500); // a stall is noted once it has ended
        const QStringList reports = stall_watch::Reports();
        stall_watch::Stop();
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(started.errors.size(), 1);
        QVERIFY2(started.errors[0].startsWith(
                     QStringLiteral("Error processing Delivery Date service result: [[[")),
                 qPrintable(started.errors[0].left(200)));
    }

    // The button shows the result bold, in the delivery colour, at most as wide as its text + 100.
    void deliveryButtonLooks() {
        PanelState fixture;
        DetailPanel panel(fixture.state, fixture.shown);
        panel.ShowDeliveryDate(QStringLiteral("07/03/2025 EUR 12.50"));
        auto* button = panel.findChild<QPushButton*>(QStringLiteral("BtnDeliveryDate"));
        QCOMPARE(button->text(), QStringLiteral("07/03/2025 EUR 12.50"));
        QVERIFY(button->font().bold());
        QCOMPARE(button->palette().color(QPalette::WindowText), QColor(0, 145, 220));
        // The caption is drawn in that colour, not in the style's black.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QImage drawn = button->grab().toImage();
        int blue = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                blue += pixel.red() < 40 && qAbs(pixel.green() - 145) < 30 && pixel.blue() > 190;
            }
        QVERIFY2(blue >= 20, qPrintable(QString::number(blue)));
        QCOMPARE(button->maximumWidth(),
                 QFontMetrics(panel.window()->font()).horizontalAdvance(button->text()) + 100);
    }

    // Seven features: seven nodes, five label pairs; a feature of three values is three lines.
    // A failing fetch empties the tree and raises.
    void quickDatasheet() {
        Fixture f;
        QSignalSpy pairs(f.panel.get(), &OnlinePanel::QuickDatasheetPairsChanged);
        f.server.QueueResponse(CannedResponse::Ok(TopFeatures(7)));
        f.server.QueueResponse(CannedResponse::Ok(Attributes(7)));
        f.panel->ShowQuickDatasheet(QStringLiteral("8047915"));
        auto* tree = f.panel->findChild<QTreeWidget*>(QStringLiteral("QuickDatasheet"));
        QCOMPARE(tree->topLevelItemCount(), 7);
        QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("v0\nv1\nv2"));
        QCOMPARE(pairs.last().at(0).value<QList<TQuickDatasheetRow>>().size(), 5);
        f.panel->PrepareQuickDatasheetHeight(12, 20);
        QVERIFY(tree->topLevelItem(0)->sizeHint(1).height() > tree->topLevelItem(1)->sizeHint(1).height());
        QCOMPARE(tree->topLevelItem(1)->sizeHint(1).height(),
                 std::max(20, QFontMetrics(tree->font()).height() + 1));

        f.server.QueueResponse(CannedResponse::Status(500, "Internal Server Error"));
        bool raised = false;
        try {
            f.panel->ShowQuickDatasheet(QStringLiteral("1"));
        } catch (const EProgramError&) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(tree->topLevelItemCount(), 0);
        QVERIFY(f.panel->QuickDatasheetRows().isEmpty());
    }

    // The names and values stand without a header: no bare section numbers "1" and "2" drawn
    // above them as captions, the first feature at the view's top.
    void quickDatasheetHasNoHeader() {
        Fixture f;
        f.server.QueueResponse(CannedResponse::Ok(TopFeatures(2)));
        f.server.QueueResponse(CannedResponse::Ok(Attributes(2)));
        f.panel->ShowQuickDatasheet(QStringLiteral("8047915"));
        f.panel->PrepareQuickDatasheetHeight(12, 20); // as the zoom sets it
        f.panel->resize(300, 150);
        f.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        auto* tree = f.panel->findChild<QTreeWidget*>(QStringLiteral("QuickDatasheet"));
        QCOMPARE(tree->viewport()->y(), tree->frameWidth());
        const QRect first = tree->visualItemRect(tree->topLevelItem(0));
        QCOMPARE(tree->viewport()->mapTo(tree, first.topLeft()).y(), tree->frameWidth());
    }

    // The tree has no header to drag the name column wider by: the column holds the longest
    // name whole while the values keep half the view; in a narrower view a name too long is cut
    // and shows whole as its tooltip.
    void quickDatasheetNamesWhole() {
        Fixture f;
        f.server.QueueResponse(CannedResponse::Ok(TopFeatures(2)));
        f.server.QueueResponse(CannedResponse::Ok(Attributes(2, "Permissible ambient temperature ")));
        f.panel->resize(700, 150);
        f.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        f.panel->ShowQuickDatasheet(QStringLiteral("8047915"));
        auto* tree = f.panel->findChild<QTreeWidget*>(QStringLiteral("QuickDatasheet"));
        QTreeWidgetItem* item = tree->topLevelItem(0);
        const QString name = item->text(0);
        QCOMPARE(name, QStringLiteral("Permissible ambient temperature F0"));
        QVERIFY2(tree->header()->sectionSize(0) > QFontMetrics(tree->font()).horizontalAdvance(name),
                 qPrintable(QString::number(tree->header()->sectionSize(0))));
        QVERIFY(tree->header()->sectionSize(1) >= tree->viewport()->width() / 2);

        f.panel->resize(200, 150);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(tree->header()->sectionSize(0), tree->viewport()->width() / 2);
        QCOMPARE(item->toolTip(0), name);
    }

    // A value of the service that holds a right-to-left override reverses its own line only:
    // the feature's other values on the lines below it are drawn as they read, exactly as a
    // datasheet without the override whose first value reads as the reversed one.
    void quickDatasheetOverrideStaysInItsLine() {
        const auto drawn = [](const std::vector<std::string>& texts) {
            Fixture f;
            f.server.QueueResponse(CannedResponse::Ok(TopFeatures(2)));
            f.server.QueueResponse(CannedResponse::Ok(Attributes(2, "Label ", texts)));
            f.panel->resize(300, 150);
            f.panel->show();
            if (!QTest::qWaitForWindowExposed(f.panel.get()))
                return QImage();
            f.panel->ShowQuickDatasheet(QStringLiteral("8047915"));
            f.panel->PrepareQuickDatasheetHeight(12, 20);
            QCoreApplication::sendPostedEvents(); // the rows laid out at their heights
            return f.panel->findChild<QTreeWidget*>(QStringLiteral("QuickDatasheet"))
                ->viewport()
                ->grab()
                .toImage();
        };
        const QImage shown = drawn({"\u202E"
                                    "ab",
                                    "5 mm", "v2"});
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, drawn({"ba", "5 mm", "v2"}));
    }

    // Several products go to the basket page; a temp folder that is a plain file is reported
    // and nothing opens.
    void basketPageFailure() {
        Fixture f;
        const QString plainFile = f.fixture.system.tempFolder + QStringLiteral("/plain");
        QVERIFY(WriteFile(plainFile, "x"));
        f.fixture.state.Folders.TempFolder = plainFile + u'/';
        f.fixture.state.Language.Shop = ShopTarget::Ols;
        f.fixture.shown.Select(f.Row(0), false);
        f.fixture.shown.Selection().select(f.fixture.state.ListModel.index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.panel->BtnAdd2BasketClick();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors.first().startsWith(QStringLiteral("Cannot create a folder for documents in \"") + plainFile),
                 qPrintable(f.errors.first()));
        QCOMPARE(f.launcher->calls, QStringList());

        f.fixture.state.Folders.TempFolder = f.fixture.system.tempFolder + u'/';
        f.panel->BtnAdd2BasketClick();
        QCOMPARE(f.errors.size(), 1);
        const QString page = QDir::cleanPath(f.fixture.system.tempFolder + QStringLiteral("/Zembrix-") +
                                             QString::number(::geteuid()) + QStringLiteral("/Export.html"));
        QVERIFY(QFile::exists(page));
        QCOMPARE(f.panel->CompareMultiLink(), page);
    }

    // Without the part-data manager nothing starts and the box names the program.
    void cadCompareStart() {
        Fixture f;
        f.panel->RunCADCompare(QStringLiteral("1"), QStringLiteral("2"));
        QCOMPARE(f.errors, QStringList({QStringLiteral("Couldn't start pdatamgr.exe ")}));
        f.fixture.state.Hooks.Details.CadAssistantProgram = [] {
            return QStringLiteral("/cad/assistantredirector.exe");
        };
        f.fixture.state.Hooks.Details.CadCompareScript = [] { return QStringLiteral("/cad/compare.vbb"); };
        f.panel->RunCADCompare(QStringLiteral("0815"), QStringLiteral("2"));
        QCOMPARE(f.launcher->calls,
                 QStringList({QStringLiteral(
                     "program:/cad/pdatamgr.exe -script /cad/compare.vbb -TNR1 0815 -TNR2 2")}));
    }

    // The window puts the quick datasheet among the detail panel's tool buttons.
    void windowPlacesTheView() {
        StartedMainForm started;
        QVERIFY(started.Start());
        auto* tree = started.Find<QTreeWidget>(QStringLiteral("QuickDatasheet"));
        QVERIFY(tree);
        QCOMPARE(started.form->findChildren<QWidget*>(QStringLiteral("QuickDatasheet")).size(), 1);
        QVERIFY(started.Find<DetailPanel>(QStringLiteral("DetailPanel"))->isAncestorOf(tree));
    }
};

QTEST_MAIN(TestOnlinePanel)
#include "tst_online_panel.moc"
