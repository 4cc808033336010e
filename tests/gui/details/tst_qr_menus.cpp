#include "gui/controls/qr_barcode.h"
#include "gui/details/qr_menus.h"
#include "support/menu_clicks.h"
#include "support/panel_state.h"
#include "support/qr_decode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

class TestQRMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The picture in the opened menu, grabbed as the screen shows it, and the copied picture
    // decode to the link; the picture stands in the middle of the menu.
    void pictureDecodesToItsLink_data() {
        QTest::addColumn<QString>("pictureName");
        QTest::newRow("datasheet") << QStringLiteral("QRCodeDataSheet");
        QTest::newRow("reliability datasheet: unnamed picture") << QString();
    }
    void pictureDecodesToItsLink() {
        QFETCH(QString, pictureName);
        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        PanelState p;
        QWidget window;
        TQRMenus qr(p.state, &window);
        QMenu links(&window);
        links.addAction(QStringLiteral("Copy"));
        const QString link = QStringLiteral("https://www.example.com/de/de/a/download-document/datasheet/8001/?x=1&y=2");
        QMenu* sub = qr.AddQRCodeMenu(&links, QStringLiteral("QRCodeDataSheetMain"), pictureName,
                                      QStringLiteral("QRCopyDataSheet"), [link] { return link; });
        sub->setMinimumWidth(400);
        sub->popup(QPoint(10, 10));
        QTRY_VERIFY(sub->isVisible());
        auto* picture = sub->findChild<QLabel*>();
        QVERIFY(picture && picture->isVisible());
        QCOMPARE(DecodeQrPicture(picture->grab().toImage()), link);
        // Centred: as much room on the left as on the right of the code.
        const int codeWidth = picture->pixmap().width();
        const int left = picture->mapTo(sub, QPoint(0, 0)).x() + (picture->width() - codeWidth) / 2;
        QVERIFY(qAbs(left - (sub->width() - left - codeWidth)) <= 2);

        // The copy item, chosen in the sub-menu opened from its menu.
        sub->hide();
        QVERIFY(ClickPathOfOpenedMenu(
            [&links] { links.popup(QPoint(10, 10)); },
            {QStringLiteral("QRCodeDataSheetMain"), QStringLiteral("QRCopyDataSheet")}));
        QCOMPARE(DecodeQrPicture(QGuiApplication::clipboard()->image()), link);
        QVERIFY(!p.state.Clipboard.OwnClipboardWrite());
    }

    // A link too long for any code shows no picture and copies nothing.
    void tooLongLinkShowsAndCopiesNothing() {
        PanelState p;
        QWidget window;
        TQRMenus qr(p.state, &window);
        QMenu links(&window);
        QMenu* sub = qr.AddQRCodeMenu(&links, QStringLiteral("QRCADMain"), QStringLiteral("QRCAD"),
                                      QStringLiteral("QRCopyCAD"), [] { return QString(8000, u'x'); });
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        sub->popup(QPoint(10, 10));
        QTRY_VERIFY(sub->isVisible());
        QVERIFY(!sub->actions().first()->isVisible());
        sub->hide();
        QVERIFY(ClickPathOfOpenedMenu([&links] { links.popup(QPoint(10, 10)); },
                                      {QStringLiteral("QRCADMain"), QStringLiteral("QRCopyCAD")}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }
};

QTEST_MAIN(TestQRMenus)
#include "tst_qr_menus.moc"
