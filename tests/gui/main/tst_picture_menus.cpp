// On an X server (Xvfb): a right click (made by xdotool) on the photo, the symbol, the large
// photo and the quick datasheet opens its copy menu and no large panel; an item clicked in it
// puts the expected picture or text on the X clipboard, read back by xclip. The pictures and the
// datasheet come from a local server.
#include "core/services/http_client.h"
#include "gui/details/photo_panel.h"
#include "support/main_form_fixture.h"
#include "support/pim_answers.h"
#include "support/test_http_server.h"
#include "support/x_clipboard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

void XDoTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(tool.waitForFinished(5000));
}

// A real right click at the middle of `widget`; the menu it opens (nullptr: none).
QMenu* RightClick(QWidget* widget) {
    QTest::qWait(200); // the window in its place
    // A list is clicked on its rows, not on its frame or scroll bars.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    XDoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("3")});
    QMenu* menu = nullptr;
    for (int i = 0; i < 100 && !menu; ++i) {
        QTest::qWait(20);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    return menu;
}

// A real click on the item `name` of the open `menu`.
bool ClickItem(QMenu* menu, const QString& name) {
    for (QAction* action : menu->actions())
        if (action->objectName() == name && action->isVisible()) {
            const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
            XDoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
            for (int i = 0; i < 100 && menu->isVisible(); ++i)
                QTest::qWait(20);
            QTest::qWait(100);
            return !menu->isVisible();
        }
    return false;
}

QImage ClipboardPicture() {
    return QImage::fromData(ReadXClipboard(QStringLiteral("image/png")), "PNG");
}

} // namespace

class TestPictureMenus : public QObject {
    Q_OBJECT
    TestHttpServer server;

private Q_SLOTS:
    void rightClicksOpenCopyMenus() {
        StartedMainForm run({}, [](TMainForm& form) {
            form.Photos().SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
        });
        QVERIFY(run.Start(QSize(1200, 800)));
        run.form->move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(run.form.get()));
        QTest::qWait(300);
        ProgramState& state = run.State();
        state.Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
        state.Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        state.Installation.Services.ApiKey = QStringLiteral("KEY");
        server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126), "image/jpeg"));
        QVERIFY(run.form->SearchProduct(QStringLiteral("100001"), true, false));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* symbol = run.Find<QLabel>(QStringLiteral("Image_SYM"));
        QTRY_VERIFY(!photo->pixmap().isNull());
        QTRY_VERIFY(!symbol->pixmap().isNull());
        auto* hiResPhoto = run.Find<QWidget>(QStringLiteral("PanelPhotoHiRes"));
        auto* hiResSymbol = run.Find<QWidget>(QStringLiteral("PanelSymHiRes"));

        // The photo: its menu, no large photo; the drawing copied as a picture.
        QMenu* menu = RightClick(photo);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuCopyDrawing"));
        QVERIFY(!hiResPhoto->isVisible());
        QVERIFY(ClickItem(menu, QStringLiteral("CopyItemDrawing")));
        const QImage drawing = ClipboardPicture();
        QCOMPARE(drawing.size(), QSize(168, 126));
        // Its link item copies the address the photo was loaded from.
        menu = RightClick(photo);
        QVERIFY(menu);
        QVERIFY(ClickItem(menu, QStringLiteral("CopyItemDrawingLink")));
        QCOMPARE(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))), run.form->PhotoUrl() + QStringLiteral("\r\n"));
        QVERIFY(run.form->PhotoUrl().startsWith(server.Url(QStringLiteral("/de/media/catalog/"))));

        // The symbol: its menu, no large symbol; the link item copies the symbol's address.
        menu = RightClick(symbol);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuCopySymbol"));
        QVERIFY(!hiResSymbol->isVisible());
        QVERIFY(ClickItem(menu, QStringLiteral("Copy_SymbolPhoto")));
        QCOMPARE(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))), run.form->SymbolUrl() + QStringLiteral("\r\n"));
        QVERIFY(!run.form->SymbolUrl().isEmpty());

        // A left click still opens the large photo; a right click on it offers the photo's menu,
        // whose link item copies the large photo's address.
        server.SetResponse(CannedResponse::Ok(EncodedPicture(378, 283, "JPG", Qt::darkBlue), "image/jpeg"));
        QTest::mouseClick(photo, Qt::LeftButton);
        QTRY_VERIFY(hiResPhoto->isVisible());
        auto* large = run.Find<QLabel>(QStringLiteral("ImagePICHiRes"));
        menu = RightClick(large);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuCopyPhoto"));
        QVERIFY(hiResPhoto->isVisible()); // a right click closes no panel either
        QVERIFY(ClickItem(menu, QStringLiteral("CopyLinkPhoto")));
        QCOMPARE(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))), run.form->PhotoHiResUrl() + QStringLiteral("\r\n"));
        QVERIFY(!run.form->PhotoHiResUrl().isEmpty());
        QTest::mouseClick(large, Qt::LeftButton);
        QTRY_VERIFY(!hiResPhoto->isVisible());

        // The quick datasheet the large photo brings once the product's row was clicked: its
        // menu copies one feature. The pictures come by their addresses, the datasheet in turn.
        const QByteArray blue = EncodedPicture(378, 283, "JPG", Qt::darkBlue);
        for (const QString& address :
             {run.form->PhotoUrl(), run.form->SymbolUrl(), run.form->PhotoHiResUrl()})
            server.SetResponseForPath(QUrl(address).path().toUtf8(), CannedResponse::Ok(blue, "image/jpeg"));
        server.QueueResponse(CannedResponse::Ok(TopFeatures(3)));
        server.QueueResponse(CannedResponse::Ok(Attributes(3)));
        auto* list = run.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        const QModelIndex row = list->currentIndex();
        QVERIFY(row.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        auto* datasheet = run.Find<QAbstractItemView>(QStringLiteral("QuickDatasheet"));
        QVERIFY(datasheet);
        QTest::mouseClick(photo, Qt::LeftButton);
        QTRY_VERIFY(hiResPhoto->isVisible());
        QTRY_COMPARE(datasheet->model()->rowCount(), 3);
        QTest::mouseClick(large, Qt::LeftButton);
        QTRY_VERIFY(!hiResPhoto->isVisible());
        QVERIFY(datasheet->isVisible());
        menu = RightClick(datasheet);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuCopyQuickDataSheet"));
        QVERIFY(ClickItem(menu, QStringLiteral("CopyQuickDataSheet2")));
        QCOMPARE(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))),
                 QStringLiteral("Label F1 : v0\r\n"));
    }

    // A photo of millions of pixels copied and pasted in another program (xclip): the program
    // pasting gets the picture whole while the window goes on serving, since the picture was
    // encoded when it was copied rather than inside the answer to that program.
    void largePhotoPastedWhileTheWindowServes() {
        TestHttpServer server;
        StartedMainForm run({}, [](TMainForm& form) {
            form.Photos().SetTransport(std::make_unique<HttpClient>(HttpTimeouts{5000ms, 5000ms}));
        });
        QVERIFY(run.Start(QSize(1200, 800)));
        run.form->move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(run.form.get()));
        run.State().Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
        // A photo of fine detail (noise), which takes its time to encode.
        QImage noise(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)),
                                                  noise.width());
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(noise.save(&buffer, "JPG"));
        const QImage shown = QImage::fromData(jpeg, "JPG").convertToFormat(QImage::Format_RGB32);
        server.SetResponse(CannedResponse::Ok(jpeg, "image/jpeg"));
        QVERIFY(run.form->SearchProduct(QStringLiteral("100001"), true, false));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        QTRY_COMPARE_WITH_TIMEOUT(photo->pixmap().size(), shown.size(), 10000);

        QMenu* menu = RightClick(photo);
        QVERIFY(menu);
        QImage pasted;
        const QStringList stalls = StallsDuring([&] {
            QVERIFY(ClickItem(menu, QStringLiteral("CopyItemDrawing")));
            pasted = ClipboardPicture();
        });
        QVERIFY2(stalls.isEmpty(), qPrintable(stalls.join(QLatin1Char('\n'))));
        QVERIFY(pasted.convertToFormat(QImage::Format_RGB32) == shown);
    }
};

QTEST_MAIN(TestPictureMenus)
#include "tst_picture_menus.moc"
