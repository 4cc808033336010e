/*
 * Checks a QR code component through its settings, the symbol it generates and the pictures made
 * from that symbol. Setting a text or changing a setting updates the symbol or its bitmap, which
 * callers then read, paint on a canvas or see in an attached label. The tests follow that path
 * with exact pixel sizes, a count of the generated signal and image cache keys, and also cover a
 * text too long to encode.
 */
#include "gui/controls/qr_barcode.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zembrix;

class TestQRBarcode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Version 0 stands for "no symbol yet": until a text is set there is no bitmap either.
    void constructionValuesGenerateNothing() {
        TQRBarcode barcode;
        QCOMPARE(barcode.Version(), 0);
        QCOMPARE(barcode.QuietZone(), 4);
        QCOMPARE(barcode.Zoom(), 2);
        QCOMPARE(barcode.Blur(), 0);
        QCOMPARE(barcode.Color0(), QColor(Qt::white));
        QCOMPARE(barcode.Color1(), QColor(Qt::black));
        QVERIFY(!barcode.ShowBorder());
        QVERIFY(!barcode.ShowOverlay());
        QVERIFY(!barcode.ShowOverlayBorder());
        QVERIFY(barcode.AutoVersion());
        QVERIFY(!barcode.DottedQR());
        QVERIFY(barcode.Overlay().isNull());
        QVERIFY(barcode.QRImage() == nullptr);
        QVERIFY(barcode.QRText().isEmpty());
        QVERIFY(barcode.GetQRBitmap().isNull());
    }

    void setterClamps_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("stored");
        QTest::newRow("Zoom 0") << QByteArray("Zoom") << 0 << 1;
        QTest::newRow("Zoom -5") << QByteArray("Zoom") << -5 << 1;
        QTest::newRow("Zoom 500") << QByteArray("Zoom") << 500 << 100;
        QTest::newRow("Zoom 7") << QByteArray("Zoom") << 7 << 7;
        QTest::newRow("Blur 20") << QByteArray("Blur") << 20 << 10;
        QTest::newRow("Blur 3") << QByteArray("Blur") << 3 << 3;
        QTest::newRow("QuietZone 15") << QByteArray("QuietZone") << 15 << 10;
        QTest::newRow("QuietZone -3") << QByteArray("QuietZone") << -3 << 0;
        QTest::newRow("QuietZone 0") << QByteArray("QuietZone") << 0 << 0;
    }
    void setterClamps() {
        QFETCH(QByteArray, property);
        QFETCH(int, written);
        QFETCH(int, stored);
        TQRBarcode barcode;
        // setProperty returns true only for a declared property that accepts the value, so a
        // misspelt name in the table fails here instead of creating a dynamic property.
        QVERIFY(barcode.setProperty(property.constData(), written));
        QCOMPARE(barcode.property(property.constData()).toInt(), stored);
    }

    // A requested version is kept within 1 to 40; reading gives the version in use.
    void versionClamps() {
        TQRBarcode barcode;
        // Automatic choice is switched off first, since it would replace the requested version
        // with the one the text needs.
        barcode.SetAutoVersion(false);
        barcode.SetQRText(QStringLiteral("abc"));
        barcode.SetVersion(99);
        QCOMPARE(barcode.Version(), 40);
        // A symbol has 17 + 4 × version modules a side: version 40 gives 177, version 1 gives 21.
        QCOMPARE(barcode.Size(), 177);
        barcode.SetVersion(0);
        QCOMPARE(barcode.Version(), 1);
        QCOMPARE(barcode.Size(), 21);
    }

    void versionSettling() {
        TQRBarcode barcode;
        barcode.SetAutoVersion(false);
        barcode.SetQRText(QStringLiteral("abcdefg"));
        barcode.SetVersion(10);
        // A larger requested version than needed: a version-10 symbol.
        QCOMPARE(barcode.Version(), 10);
        QCOMPARE(barcode.Size(), 57);
        // Four quiet modules on each side and a zoom of 2: (57 + 8) × 2 = 130 pixels.
        QCOMPARE(barcode.GetQRBitmap().width(), (57 + 8) * 2);

        // AutoVersion takes the needed version and makes it the request.
        barcode.SetAutoVersion(true);
        QCOMPARE(barcode.Version(), 1);
        barcode.SetAutoVersion(false);
        QCOMPARE(barcode.Version(), 1);

        // A smaller requested version than needed is raised for good.
        barcode.SetQRText(QString(10, u'x'));
        QCOMPARE(barcode.Version(), 2);
        barcode.SetQRText(QStringLiteral("abc"));
        QCOMPARE(barcode.Version(), 2);
    }

    void sameTextGeneratesOnce() {
        TQRBarcode barcode;
        QSignalSpy generated(&barcode, &TQRBarcode::OnQRGenerated);
        barcode.SetQRText(QStringLiteral("https://example.com/a"));
        barcode.SetQRText(QStringLiteral("https://example.com/a"));
        QCOMPARE(generated.count(), 1);
        QCOMPARE(generated.first().first().value<TQRBarcode*>(), &barcode);
        barcode.SetQRText(QStringLiteral("https://example.com/A"));
        QCOMPARE(generated.count(), 2);
        // 2 is already the zoom, so nothing is generated; the change to 3 does generate.
        // GenerateQR below has no such check and signals even with nothing changed.
        barcode.SetZoom(2);
        QCOMPARE(generated.count(), 2);
        barcode.SetZoom(3);
        QCOMPARE(generated.count(), 3);
        barcode.GenerateQR();
        QCOMPARE(generated.count(), 4);
    }

    // A text that no version holds clears every picture, so no caller shows another text's code.
    void textNoVersionHoldsClearsTheBitmaps() {
        TQRBarcode barcode;
        QLabel label;
        barcode.SetQRImage(&label);
        barcode.SetQRText(QStringLiteral("https://example.com/first"));
        QVERIFY(!barcode.GetQRBitmap().isNull());
        QVERIFY(!label.pixmap().isNull());

        QSignalSpy generated(&barcode, &TQRBarcode::OnQRGenerated);
        // One byte more than version 40 holds at the highest correction level, 1273. The failure
        // sends no signal, so a listener has to read the version or the bitmap to notice it.
        barcode.SetQRText(QString(1274, u'x'));
        QCOMPARE(generated.count(), 0);
        QCOMPARE(barcode.Version(), 0);
        QCOMPARE(barcode.Size(), 0);
        QVERIFY(barcode.GetQRBitmap().isNull());
        // Switching the style asks for a picture again and must not bring back the first text's
        // code.
        barcode.SetDottedQR(true);
        QVERIFY(barcode.GetQRBitmap().isNull());
        QVERIFY(label.pixmap().isNull());

        QImage canvas(50, 50, QImage::Format_RGB32);
        canvas.fill(Qt::red);
        const QImage before = canvas;
        QPainter painter(&canvas);
        barcode.QRDrawCanvas(0, 0, painter);
        painter.end();
        QCOMPARE(canvas, before);
    }

    void bitmapSizes() {
        TQRBarcode barcode;
        barcode.SetQRText(QStringLiteral("abc"));
        // Version 1 has 21 modules: (21 + 8) × 2 = 58. The border adds one pixel on each side,
        // making 60, and dots leave the size alone.
        QCOMPARE(barcode.GetQRBitmap().size(), QSize(58, 58));
        barcode.SetShowBorder(true);
        QCOMPARE(barcode.GetQRBitmap().size(), QSize(60, 60));
        barcode.SetDottedQR(true);
        QCOMPARE(barcode.GetQRBitmap().size(), QSize(60, 60));
        barcode.SetZoom(3);
        barcode.SetQuietZone(1);
        // With the border still on: (21 + 2) × 3 + 2 = 71.
        QCOMPARE(barcode.GetQRBitmap().size(), QSize(71, 71));
    }

    void drawCanvasAlwaysDrawsTheSquareBitmap() {
        TQRBarcode barcode;
        barcode.SetQRText(QStringLiteral("https://example.com/p/8000123"));
        const QImage square = barcode.GetQRBitmap();
        barcode.SetDottedQR(true);
        const QImage dotted = barcode.GetQRBitmap();
        QCOMPARE(dotted.size(), square.size());
        QVERIFY(dotted != square);

        QImage canvas(square.width() + 10, square.height() + 10, QImage::Format_RGB32);
        canvas.fill(Qt::red);
        QPainter painter(&canvas);
        barcode.QRDrawCanvas(3, 5, painter);
        painter.end();
        QCOMPARE(canvas.copy(3, 5, square.width(), square.height()), square);
        // The pixel just left of the picture keeps the red fill, so the offset is exact and
        // nothing spills over.
        QCOMPARE(canvas.pixel(2, 5), qRgb(255, 0, 0));
    }

    // The dotted bitmap is kept while the symbol and the settings stay.
    void dottedBitmapIsKept() {
        TQRBarcode barcode;
        barcode.SetDottedQR(true);
        barcode.SetQRText(QStringLiteral("https://example.com/p/8000123"));
        // The cache key identifies the image's contents, so an equal key after GenerateQR means
        // the dotted picture was reused, not painted again. A colour change must give a new one.
        const qint64 first = barcode.GetQRBitmap().cacheKey();
        barcode.GenerateQR();
        QCOMPARE(barcode.GetQRBitmap().cacheKey(), first);
        barcode.SetColor1(QColor(0, 0, 128));
        const QImage recoloured = barcode.GetQRBitmap();
        QVERIFY(recoloured.cacheKey() != first);
        QVERIFY(recoloured.allGray() == false);
    }

    void imageLabelShowsThePicture() {
        TQRBarcode barcode;
        // Held by pointer so that it can be destroyed in mid-test while the barcode still refers
        // to it.
        auto first = std::make_unique<QLabel>();
        QLabel second;
        barcode.SetQRText(QStringLiteral("abc"));
        barcode.SetQRImage(first.get());
        QCOMPARE(first->pixmap().size(), QSize(58, 58));

        // A new label: the previous one loses its picture.
        barcode.SetQRImage(&second);
        QVERIFY(first->pixmap().isNull());
        QCOMPARE(second.pixmap().size(), QSize(58, 58));

        barcode.SetDottedQR(true);
        // Images of different formats never compare equal, and a pixmap may come back in another
        // one, hence the conversion.
        QCOMPARE(second.pixmap().toImage().convertToFormat(QImage::Format_RGB32), barcode.GetQRBitmap());

        // A label that goes away is forgotten.
        barcode.SetQRImage(first.get());
        first.reset();
        QVERIFY(barcode.QRImage() == nullptr);
        // Generating again after the label's destruction must still work, with no label to update.
        barcode.SetQRText(QStringLiteral("abcd"));
        QVERIFY(!barcode.GetQRBitmap().isNull());
    }

    void overlayIsDrawn() {
        TQRBarcode barcode;
        barcode.SetQRText(QString(10, u'x'));
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(qRgb(0, 160, 0));
        barcode.SetOverlay(picture);
        // Ten letters give version 2, 25 modules: (25 + 8) × 2 = 66 pixels, so (33, 33) is the
        // middle, where the overlay goes. Before it is switched on, setting the picture alone must
        // not show it.
        QVERIFY(barcode.GetQRBitmap().pixel(33, 33) != qRgb(0, 160, 0));
        barcode.SetShowOverlay(true);
        QCOMPARE(barcode.GetQRBitmap().pixel(33, 33), qRgb(0, 160, 0));
    }
};

// Supplies the QApplication that the labels and pixmaps need.
QTEST_MAIN(TestQRBarcode)
#include "tst_qr_barcode.moc"
