// The main window's configure and check actions against the test server: the configurator
// window opens on the configurator page, and the codes it gives back reach the search fields.
#include "core/platform/tool_registry.h"
#include "core/services/http_client.h"
#include "core/services/url_coding.h"
#include "core/services/xml_text.h"
#include "core/state/shown_product.h"
#include "gui/controls/program_pictures.h"
#include "gui/services/cad_preview.h"
#include "gui/services/configurator_actions.h"
#include "gui/services/vkorg_browser.h"
#include "gui/services/web_engine_loader.h"
#include "gui/settings/settings_dialog.h"
#include "gui/tools/pdm_not_found_form.h"
#include "gui/tools/tools_panel.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_transport.h"
#include "support/screen_shows.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace zembrix;
using namespace zembrix::test;

namespace {

const QString kTop = QStringLiteral("VKOrgBrowser_MainFForm_wpNorPoT");

// The page posts its result to the hook address at once.
CannedResponse ResultPage(const QByteArray& resultXml) {
    return CannedResponse::Ok("<html><body><form method='post' action='http://localhost'><input type='hidden' "
                              "name='xmlParam' value='" + resultXml + "'></form><script>document.forms[0].submit();"
                              "</script></body></html>",
                              "text/html");
}

struct WhileOpen {
    bool seen = false;
    bool waitCursor = true;
    int storedTop = 0;
};

// What a control draws, as opaque pixels.
QImage Drawn(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A picture of the program's set drawn over a plain colour.
QImage OverColour(const QString& name, QRgb colour) {
    const QPixmap picture = ProgramPixmap(name);
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, picture);
    painter.end();
    return image;
}

} // namespace

class TestConfigureWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedMainForm> Started(TestHttpServer& server) {
        auto main = std::make_unique<StartedMainForm>(
            [](SettingsStore& store) {
                store.WriteInteger(kTop, 900);
                store.WriteInteger(QStringLiteral("ProductRange"), 2); // every product of the world
            },
            [](TMainForm& form) {
                auto transport = std::make_unique<RecordingTransport>();
                transport->failure = QStringLiteral("offline"); // the material information: "ERROR"
                form.SetSearchTransport(std::move(transport));
            });
        if (!main->Start())
            return nullptr;
        main->State().Language.Fields.WebBase = server.Url(QStringLiteral("/"));
        main->State().Language.Fields.SiteLocale = QStringLiteral("de_at");
        main->form->SearchProduct(QStringLiteral("100003"), true, false);
        main->form->Shown().SetEditID1(QStringLiteral("OLD1"));
        return main;
    }

    // The main window started as above, and its 3D preview of a small page from `server` shown
    // with a click on its button; none when either fails.
    std::unique_ptr<StartedMainForm> StartedWithPreview(TestHttpServer& server) {
        server.SetResponse(CannedResponse::Ok("<html><body>3D</body></html>", "text/html"));
        auto main = Started(server);
        if (!main || !ClickShownButton(main->Find<QToolButton>(QStringLiteral("ButtonCADPreview"))) ||
            !QTest::qWaitForWindowExposed(main->form->CadPreview()))
            return nullptr;
        return main;
    }

    // The preview shown, then undocked by its docking button.
    std::unique_ptr<StartedMainForm> StartedWithUndockedPreview(TestHttpServer& server) {
        auto main = StartedWithPreview(server);
        if (main)
            QTest::mouseClick(
                main->form->CadPreview()->findChild<QAbstractButton*>(QStringLiteral("BtnAlign3DWindow")),
                Qt::LeftButton);
        return main;
    }

public:
    // The windows load the module of this build; the suite itself links no web engine.
    static void initMain() {
        SetWebModuleFile(QStringLiteral(ZEMBRIX_WEB_MODULE));
    }

private Q_SLOTS:
    void cleanupTestCase() { KeepGraphicsDriversLoaded(); }

    // The web module begins to load when the pointer comes onto the 3D button, before the
    // click (it loaded only at the click, holding the window meanwhile); the click then shows
    // the preview's page. First of the suite: the others load the module at their clicks.
    void moduleLoadsAheadAtThePointer() {
        const auto mapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("zembrix_web");
        };
        if (mapped())
            QSKIP("the module was loaded by an earlier test of this run");
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("<html><body>3D</body></html>", "text/html"));
        auto main = Started(server);
        QVERIFY(main);
        auto* button = main->Find<QToolButton>(QStringLiteral("ButtonCADPreview"));
        QVERIFY(QTest::qWaitForWindowExposed(main->form.get()));
        QVERIFY(!mapped());
        QTest::mouseMove(button, button->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(mapped(), 20000);
        QVERIFY(ClickShownButton(button));
        QVERIFY(main->form->CadPreview()->isVisible());
        QVERIFY(server.WaitForRequests(1, 20000));
        QCOMPARE(server.LastRequest().path, QByteArray("/eap/de_at/KXB3CAD2Preview/start.do"));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void configureOnline() {
        TestHttpServer server;
        server.QueueResponse(ResultPage("<Parameters><Product><Property Name=\"PRODUCTID\" Value=\"100003\"/>"
                                        "<IDCODE1>NEW1</IDCODE1><IDCODE2>NEW2</IDCODE2></Product></Parameters>"));
        auto main = Started(server);
        QVERIFY(main);
        QCOMPARE(main->Focused(), QStringLiteral("100003"));
        // What the window sees while the configurator is open.
        WhileOpen open;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&open, &main] {
            if (open.seen || !qobject_cast<TVKOrgBrowser_MainFForm*>(QApplication::activeModalWidget()))
                return;
            open.seen = true;
            open.waitCursor = QApplication::overrideCursor() != nullptr;
            open.storedTop = main->State().Settings->ReadInteger(kTop, 0);
        });
        watch.start();
        QTimer::singleShot(0, main->form.get(), [&main] {
            main->Find<QToolButton>(QStringLiteral("BtnConfigure"))->click();
        });
        QTRY_VERIFY_WITH_TIMEOUT(open.seen && !QApplication::activeModalWidget(), 30000);
        QVERIFY(!open.waitCursor);
        QCOMPARE(open.storedTop, 600);
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        const RecordedRequest post = server.Requests().at(0);
        QCOMPARE(post.path, QByteArray("/cfp/KavloCSL/KavloCSL"));
        const QString xml = DecodePostedParameter(QString::fromLatin1(post.body)).mid(9);
        QCOMPARE(SelectNodeText("/Parameters/Product/Property[@Name=\"PRODUCTID\"]/@Value", xml), QStringLiteral("100003"));
        QCOMPARE(SelectNodeText("/Parameters/UserInterface/Property[@Name=\"KXB_URL_BASE\"]/@Value", xml),
                 QStringLiteral("/cat/de_at/"));
        // No material information: the codes are not sent.
        QCOMPARE(SelectNodeText("/Parameters/Product/IDCODE1", xml), QString());

        QCOMPARE(main->form->Shown().EditID1(), QStringLiteral("NEW1"));
        QCOMPARE(main->form->Shown().EditID2(), QStringLiteral("NEW2"));
        QCOMPARE(main->form->Configurator()->Status(), TConfigurationStatus::Confirmed);
        QVERIFY(main->Find<QToolButton>(QStringLiteral("BtnConfigure"))->text().contains(QLatin1String("NEW1")));
        QVERIFY(main->errors.isEmpty());
    }

    // The material information asked before the configurator opens, from a gateway that does
    // not answer: after a moment the wait box names the server, and its Cancel ends the
    // configure action. The configurator window does not open; the codes and the status stay.
    void configureCancelledInTheWaitBox() {
        TestHttpServer page;
        TestHttpServer gateway;
        gateway.SetResponse(CannedResponse::Never());
        StartedMainForm main(
            [](SettingsStore& store) { store.WriteInteger(QStringLiteral("ProductRange"), 2); },
            [](TMainForm& form) { form.SetSearchTransport(std::make_unique<HttpClient>(kSearchTimeouts)); });
        QVERIFY(main.Start());
        main.State().Installation.Services.ApiGateway = gateway.Url(QStringLiteral("/"));
        main.State().Language.Fields.WebBase = page.Url(QStringLiteral("/"));
        QVERIFY(main.form->SearchProduct(QStringLiteral("100003"), true, false));
        main.form->Shown().SetEditID1(QStringLiteral("OLD1"));

        CancelledWaitBoxes cancelled;
        bool configuratorOpened = false;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* window = qobject_cast<TVKOrgBrowser_MainFForm*>(QApplication::activeModalWidget())) {
                configuratorOpened = true;
                window->reject();
            }
        });
        cancelled.poll.start();
        watch.start();
        QVERIFY(ClickShownButton(main.Find<QToolButton>(QStringLiteral("BtnConfigure"))));
        QTest::qWait(200);
        watch.stop();
        QCOMPARE(cancelled.boxes, 1);
        QVERIFY(!configuratorOpened);
        QCOMPARE(gateway.RequestCount(), 1);
        QCOMPARE(page.RequestCount(), 0);
        QCOMPARE(main.errors, QStringList());
        QCOMPARE(main.form->Shown().EditID1(), QStringLiteral("OLD1"));
        QCOMPARE(main.form->Configurator()->Status(), TConfigurationStatus::Unchecked);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void silentCheckColours() {
        TestHttpServer server;
        auto main = Started(server);
        QVERIFY(main);
        auto* check = main->Find<QToolButton>(QStringLiteral("BtnCheckConfiguration"));
        server.QueueResponse(CannedResponse::Status(409, "Conflict"));
        main->form->CheckConfigurationSilent();
        QCOMPARE(server.LastRequest().path, QByteArray("/cpp/npc-csl/NpcCslSilent.do"));
        QCOMPARE(main->form->Configurator()->Status(), TConfigurationStatus::NotValid);
        QCOMPARE(check->palette().color(QPalette::ButtonText), QColor(208, 0, 25));
        QCOMPARE(main->form->Shown().EditID1(), QStringLiteral("OLD1"));

        server.QueueResponse(CannedResponse::Ok("<Items><Item_Kavlo><MatNo>100003</MatNo><SAP_Configuration>"
                                                "<OrderCode_01>OK1</OrderCode_01></SAP_Configuration></Item_Kavlo></Items>",
                                                "text/xml"));
        main->State().Hooks.Actions[QuickCommand::CheckConfiguration](); // the F-key action
        QCOMPARE(main->form->Configurator()->Status(), TConfigurationStatus::Confirmed);
        QCOMPARE(check->palette().color(QPalette::ButtonText), QColor(0, 150, 60));
        QCOMPARE(main->form->Shown().EditID1(), QStringLiteral("OK1"));

        // A failing service: its message, and the normal cursor.
        server.QueueResponse(CannedResponse::Status(500, "Server Error"));
        main->form->CheckConfigurationSilent();
        QCOMPARE(main->errors, QStringList{QStringLiteral("Config silent call error: 500 Server Error")});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The preview loads the shown product from the site's host; docking on and off again.
    void cadPreview() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("<html><body>3D</body></html>", "text/html"));
        auto main = Started(server);
        QVERIFY(main);
        main->form->Shown().SetEditID2(QStringLiteral("A&ä")); // ident codes are kept in capitals
        auto* button = main->Find<QToolButton>(QStringLiteral("ButtonCADPreview"));
        QVERIFY(ClickShownButton(button));
        TFormCADPreview* preview = main->form->CadPreview();
        QVERIFY(preview->isVisible());
        QCOMPARE(button->text(), QStringLiteral("◄\r\n3D\r\n◄"));
        QVERIFY(server.WaitForRequests(1, 20000));
        const RecordedRequest get = server.LastRequest();
        QCOMPARE(get.path, QByteArray("/eap/de_at/KXB3CAD2Preview/start.do"));
        QVERIFY2(get.query.startsWith("part=100003&id1=OLD1&id2=A%26%C3%84"), get.query.constData());
        QVERIFY(preview->windowTitle().startsWith(QLatin1String("100003 | OLD1")));
        // The browser's input mode, named after the program, in the user's hive.
        const QString program = QFileInfo(main->system.ProgramFile()).fileName();
        QCOMPARE(HiveFileToolRegistry(HiveFilePathBeside(main->system.SettingsFilePath()))
                     .ReadText(RegistryRoot::CurrentUser,
                               "software\\microsoft\\internet explorer\\main\\featurecontrol\\"
                               "FEATURE_NINPUT_LEGACYMODE",
                               program),
                 std::optional<QString>(QStringLiteral("0")));

        // Docked at the window's right edge; twice switched, it is docked again where it was.
        QVERIFY(preview->Docked());
        const QPoint docked = preview->pos();
        auto* align = preview->findChild<QAbstractButton*>(QStringLiteral("BtnAlign3DWindow"));
        const QImage drawnDocked = Drawn(align);
        QTest::mouseClick(align, Qt::LeftButton);
        QVERIFY(!preview->Docked());
        QTest::mouseMove(preview, QPoint(5, 200));
        // The docking button: undocked and at rest only the undocked picture, 10 pixels below
        // its top, centred; docked, its body held down and the docked picture.
        const QImage drawnUndocked = Drawn(align);
        const QRgb background = drawnUndocked.pixel(1, 1);
        for (const QPoint p : {QPoint(5, 28), QPoint(40, 30), QPoint(23, 5), QPoint(44, 16)})
            QCOMPARE(drawnUndocked.pixel(p), background);
        const QRect picture(12, 10, 22, 11);
        QCOMPARE(drawnUndocked.copy(picture), OverColour(QStringLiteral("align_undocked"), background));
        QVERIFY(drawnDocked.pixel(5, 28) != background);
        QVERIFY(drawnDocked.copy(picture) != drawnUndocked.copy(picture));
        QTest::mouseClick(align, Qt::LeftButton);
        QVERIFY(preview->Docked());
        QCOMPARE(preview->pos(), docked);
        QTest::mouseMove(preview, QPoint(5, 200));
        QCOMPARE(Drawn(align), drawnDocked);

        // The active main window moved takes the docked preview along; undocked, it stays.
        QVERIFY(button->isVisible());
        main->form->activateWindow();
        QTRY_VERIFY(main->form->isActiveWindow());
        QPoint target = main->form->pos() + QPoint(30, 20);
        main->form->move(target);
        QTRY_COMPARE(main->form->pos(), target);
        // At the main window's right edge, tops aligned.
        const QRect mainFrame = main->form->frameGeometry();
        QTRY_COMPARE(preview->pos(), QPoint(mainFrame.left() + mainFrame.width(), mainFrame.top()));
        QTest::mouseClick(align, Qt::LeftButton);
        const QPoint undocked = preview->pos();
        target += QPoint(30, 20);
        main->form->move(target);
        QTRY_COMPARE(main->form->pos(), target);
        QCOMPARE(preview->pos(), undocked);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!preview->isVisible());
        QCOMPARE(button->text(), QStringLiteral("►\r\n3D\r\n►"));
    }

    // The preview stays on top of the other windows, but not of a dialog the program opens: the
    // settings opened from their button stand above it while they are open; closed, the preview
    // is on top again.
    void cadPreviewGivesWayToDialogs() {
        TestHttpServer server;
        auto main = StartedWithPreview(server);
        QVERIFY(main);
        TFormCADPreview* preview = main->form->CadPreview();
        const auto onTop = [preview] {
            return preview->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        };
        QVERIFY(onTop());
        bool onTopWhileOpen = true;
        QVERIFY(WithDialogOpened(
            main->form->Settings(), [&] { main->Find<QToolButton>(QStringLiteral("BtnSettings"))->click(); },
            [&] { onTopWhileOpen = onTop(); }));
        QVERIFY(!onTopWhileOpen);
        QTRY_VERIFY(onTop());
        QVERIFY(preview->isVisible());
    }

    // The dialog that says that no part-data manager is installed, shown without blocking the
    // other windows, stands above the preview where the two meet: the screen shows its "OK"
    // button, not the preview. Closed, it leaves the preview on top again.
    void notFoundDialogAboveThePreview() {
        TestHttpServer server;
        // Undocked and dragged over the middle of the main window, where the dialog opens.
        auto main = StartedWithUndockedPreview(server);
        QVERIFY(main);
        TFormCADPreview* preview = main->form->CadPreview();
        const QRect mainFrame = main->form->frameGeometry();
        preview->move(mainFrame.center() - QPoint(preview->width() / 2, preview->height() / 2));
        QTRY_VERIFY(preview->frameGeometry().contains(mainFrame.center()));
        QVERIFY(ClickItemOfOpenedMenu(
            [&main] { QTest::mouseClick(main->Find<QToolButton>(QStringLiteral("BtnCAD")), Qt::LeftButton); },
            QStringLiteral("MenuItemCADLocal")));
        QWidget* dialog = main->form->Tools().PDMNotFoundForm();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BtnClose"));
        const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        QVERIFY(preview->frameGeometry().intersects(okOnScreen));
        QTRY_VERIFY_WITH_TIMEOUT(ScreenShows(ok), 3000);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
        QTRY_VERIFY(preview->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(preview->isVisible());
    }

    // The docked preview stands beside the main window, not over it: where the screen leaves
    // less room at the window's right than the preview is wide, the preview is narrower, its
    // frame beginning at the window's frame; moved where there is room, the window has it beside
    // it as wide as before, and that width is what is stored.
    void dockedPreviewBesideTheWindow() {
        TestHttpServer server;
        auto main = StartedWithPreview(server);
        QVERIFY(main);
        TFormCADPreview* preview = main->form->CadPreview();
        QVERIFY(preview->Docked());
        const int width = preview->width();
        const QRect area = main->form->screen()->availableGeometry();
        const auto placed = [&] {
            QString text;
            QDebug(&text) << "main" << main->form->frameGeometry() << "preview" << preview->frameGeometry()
                          << "work area" << area;
            return text;
        };
        // Room for half the preview at the window's right.
        main->form->activateWindow();
        QTRY_VERIFY(main->form->isActiveWindow());
        const int mainWidth = main->form->frameGeometry().width();
        QPoint target(area.right() + 1 - mainWidth - width / 2, area.top() + 20);
        main->form->move(target);
        QTRY_COMPARE(main->form->pos(), target);
        QTRY_VERIFY2(preview->frameGeometry().left() == main->form->frameGeometry().right() + 1,
                     qPrintable(placed()));
        QVERIFY2(!preview->frameGeometry().intersects(main->form->frameGeometry()), qPrintable(placed()));
        QVERIFY2(area.contains(preview->frameGeometry()), qPrintable(placed()));
        QVERIFY(preview->width() < width);
        // Back where there is room: as wide as before.
        target = QPoint(area.left() + 10, area.top() + 20);
        main->form->move(target);
        QTRY_COMPARE(main->form->pos(), target);
        QTRY_COMPARE(preview->width(), width);
        main->form->move(QPoint(area.right() + 1 - mainWidth - width / 2, area.top() + 20));
        QTRY_VERIFY(preview->width() < width);
        SettingsStore store(main->system.SettingsFilePath());
        preview->SavePlacement(store);
        QCOMPARE(store.ReadInteger(QStringLiteral("Window3DPreviewWidth"), 0), width);
    }

    // Undocked at the size it was given on a larger screen (450 x 450, more than a laptop's
    // 1024 x 768 at 200 % has room for), the preview opened again by the main window's button
    // lies wholly inside the work area, its title bar and its edges within reach.
    void undockedPreviewFitsTheScreen() {
        TestHttpServer server;
        auto main = StartedWithUndockedPreview(server);
        QVERIFY(main);
        TFormCADPreview* preview = main->form->CadPreview();
        QVERIFY(!preview->Docked());
        auto* button = main->Find<QToolButton>(QStringLiteral("ButtonCADPreview"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!preview->isVisible());
        preview->resize(450, 450);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        const QRect area = preview->screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(preview->frameGeometry()),
                     qPrintable(QStringLiteral("preview %1,%2 %3x%4 on %5x%6")
                                    .arg(preview->frameGeometry().x())
                                    .arg(preview->frameGeometry().y())
                                    .arg(preview->frameGeometry().width())
                                    .arg(preview->frameGeometry().height())
                                    .arg(area.width())
                                    .arg(area.height())));
    }

    // The preview stays on top of the other windows while the program is in use; the main
    // window minimised takes it along, and restored brings it back.
    void previewMinimisedWithTheMainWindow() {
        TestHttpServer server;
        auto main = StartedWithPreview(server);
        QVERIFY(main);
        TFormCADPreview* preview = main->form->CadPreview();
        QTRY_VERIFY(preview->windowHandle()->isExposed());
        main->form->showMinimized();
        if (!QTest::qWaitFor([&main] { return !main->form->windowHandle()->isExposed(); }, 3000))
            QSKIP("No window manager minimises windows on this display.");
        QTRY_VERIFY(!preview->windowHandle()->isExposed());
        main->form->showNormal();
        QTRY_VERIFY(preview->windowHandle()->isExposed());
    }

    // Beside a main window that fills the screen there is no room at its right edge: the docked
    // preview then lies over the window's right part, on the screen and still usable, its update
    // and docking buttons whole and apart. Docking off and on again leaves it so.
    void dockedPreviewBesideAWindowFillingTheScreen() {
        TestHttpServer server;
        auto main = StartedWithPreview(server);
        QVERIFY(main);
        TFormCADPreview* preview = main->form->CadPreview();
        QVERIFY(preview->Docked());
        main->form->activateWindow();
        QTRY_VERIFY(main->form->isActiveWindow());
        // The window made as large as the work area, its frame included.
        const QRect area = main->form->screen()->availableGeometry();
        const QSize frame = main->form->frameGeometry().size() - main->form->size();
        main->form->move(area.topLeft());
        main->form->resize(area.size() - frame);
        QTRY_COMPARE(main->form->frameGeometry(), area);
        auto* update = preview->findChild<QPushButton*>(QStringLiteral("ButtonUpdatePreview"));
        auto* align = preview->findChild<QAbstractButton*>(QStringLiteral("BtnAlign3DWindow"));
        const auto usable = [&] {
            const QRect client = preview->rect();
            return area.contains(preview->frameGeometry()) && client.contains(update->geometry()) &&
                   client.contains(align->geometry()) && !update->geometry().intersects(align->geometry());
        };
        const auto placed = [&] {
            QString text;
            QDebug(&text) << "main" << main->form->frameGeometry() << "preview" << preview->frameGeometry()
                          << "update" << update->geometry() << "docking" << align->geometry();
            return text;
        };
        QTRY_VERIFY2(usable(), qPrintable(placed()));
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(align, Qt::LeftButton);
        QVERIFY(preview->Docked());
        QVERIFY2(usable(), qPrintable(placed()));
    }
};

QTEST_MAIN(TestConfigureWindow)
#include "tst_configure_window.moc"
