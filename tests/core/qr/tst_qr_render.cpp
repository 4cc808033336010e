/*
 * Checks the bitmap steps one by one and then the finished pictures of RenderSquare and
 * RenderDotted. The steps ZoomBitmap, BlurBitmap and ResizeBitmap change the image passed to them,
 * so the tests compare that same image with values worked out by hand or by a plain loop. For
 * whole pictures, a text becomes a matrix through the qr functions and the settings decide size,
 * colours, border, blur and overlay. At the end zbarimg reads saved pictures back, which ties
 * encoder and renderer together; those cases are skipped where the tool is not installed.
 */
#include "core/qr/qr_render.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

namespace {

// A bitmap from rows of grey values.
QImage Grey(const QList<QList<int>>& rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // as long.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(rows[y][x], rows[y][x], rows[y][x]));
    return image;
}

// Takes qRed, qGreen or qBlue as a plain function pointer. The nested lists let QCOMPARE check a
// whole channel at once against values laid out like the picture.
QList<QList<int>> Channel(const QImage& image, int (*channel)(QRgb)) {
    QList<QList<int>> rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.append(QList<int>());
        for (int x = 0; x < image.width(); ++x)
            rows.back().append(channel(image.pixel(x, y)));
    }
    return rows;
}

// Reading red is enough for pictures made by Grey, where the three channels are equal; a coloured
// picture has to go through Channel.
QList<QList<int>> Greys(const QImage& image) {
    return Channel(image, qRed);
}

// A text that fits no version gives version 0 and with it an empty matrix.
qr::QrMatrix Symbol(const QString& text) {
    const qr::QrPayload payload = qr::MakePayload(text);
    return qr::EncodeSymbol(payload, qr::ChooseVersion(payload));
}

// A text of ISO 8859-1 characters 33 to 255 that fills the version exactly.
QString FillingText(int version) {
    // The 4 is the mode indicator. For version 1 this is (72 - 4 - 8) / 8 = 7 characters, each one
    // byte, because none lies above 255.
    const int length = (qr::DataCapacityBits(version) - 4 - qr::CharacterCountBits(version)) / 8;
    QString text;
    unsigned state = unsigned(version) * 7919u;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        text += QChar(ushort(33 + (state >> 16) % 223));
    }
    return text;
}

// What zbarimg reads from the picture, its bytes as they stand (-Sbinary: no charset guessing)
// or as UTF-8 through the symbol's ECI.
QByteArray Decode(const QImage& picture, const QString& folder, bool binary) {
    // The name is fixed, so each call overwrites the picture of the one before. Calls that share a
    // folder must follow one another.
    const QString path = folder + QStringLiteral("/symbol.png");
    if (!picture.save(path))
        return "(not saved)";
    // Failures come back as a text in brackets, so the caller's comparison fails and shows the
    // reason in place of the content.
    QStringList arguments{QStringLiteral("--nodbus"), QStringLiteral("--raw"), QStringLiteral("-q"), path};
    if (binary)
        arguments.prepend(QStringLiteral("-Sbinary"));
    const test::ToolResult result = test::RunTool(QStringLiteral("zbarimg"), arguments);
    if (!result.ok)
        return "(not decoded) " + result.err;
    QByteArray out = result.out;
    // In text mode zbarimg ends its output with a line feed that is not part of the symbol.
    // Exactly one is taken off, so a line feed of the content itself would remain. Binary output
    // is passed on unchanged.
    if (!binary && out.endsWith('\n'))
        out.chop(1);
    return out;
}

// Colours, blur and overlay keep their defaults; tests that need others set them on the returned
// object.
QrRenderSettings Settings(int zoom, int quietZone, bool border) {
    QrRenderSettings settings;
    settings.zoom = zoom;
    settings.quietZone = quietZone;
    settings.showBorder = border;
    return settings;
}

} // namespace

class TestQrRender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Width by width and height by height.
    void zoomMakesBlocks() {
        QImage image = Grey({{10, 20}, {30, 40}, {50, 60}});
        ZoomBitmap(image, 3);
        QCOMPARE(image.size(), QSize(6, 9));
        // The integer division finds the source pixel: (4, 7) lies in the block of column 1 and
        // row 2, so it must be 10 + 40 + 10 = 60.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(qRed(image.pixel(x, y)), 10 + 20 * (y / 3) + 10 * (x / 3));
    }

    // The pixel to the left and the row above already hold their new values; every channel on
    // its own; the outer ring stays.
    void blurWorksInPlace() {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 0));
        image.setPixel(1, 1, qRgb(90, 0, 180));
        BlurBitmap(image);
        // The mean of nine gives 90 / 9 = 10 at (1, 1). The next pixel already sees that 10 and
        // becomes 10 / 9 = 1, the one below the first becomes 11 / 9 = 1, and the last 12 / 9 = 1.
        // Reading from an untouched copy would give 10 in all four places.
        QCOMPARE(Channel(image, qRed),
                 (QList<QList<int>>{{0, 0, 0, 0}, {0, 10, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}));
        QCOMPARE(Channel(image, qGreen),
                 (QList<QList<int>>{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
        QCOMPARE(Channel(image, qBlue),
                 (QList<QList<int>>{{0, 0, 0, 0}, {0, 20, 2, 0}, {0, 2, 2, 0}, {0, 0, 0, 0}}));

        QImage ring = Grey({{90, 90, 90}, {90, 0, 90}, {90, 90, 99}});
        // The eight ring pixels add up to 729. The centre goes from 729 / 9 = 81 to 810 / 9 = 90
        // and 819 / 9 = 91, because each pass starts from the result of the one before.
        BlurBitmap(ring, 3); // 81, then 90, then 91
        QCOMPARE(Greys(ring), (QList<QList<int>>{{90, 90, 90}, {90, 91, 90}, {90, 90, 99}}));
    }

    // Any size and content: the same as the plain definition, one pixel after the other in place.
    void blurMatchesTheInPlaceDefinition() {
        for (const QSize size :
             {QSize(3, 3), QSize(3, 9), QSize(17, 4), QSize(4, 5), QSize(31, 14), QSize(2, 7)}) {
            QImage image(size, QImage::Format_RGB32);
            unsigned state = unsigned(size.width() * 131 + size.height());
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    // Shifting the state right by 8 leaves 24 bits, so the noise fills red, green
                    // and blue and cannot touch the alpha byte.
                    state = state * 1103515245u + 12345u;
                    image.setPixel(x, y, QRgb(0xFF000000u | (state >> 8)));
                }
            QImage expected = image;
            // Two passes, like the call below. The loops keep one pixel away from the edges, so a
            // picture two pixels wide has no pixel to change.
            for (int pass = 0; pass < 2; ++pass)
                for (int y = 1; y + 1 < size.height(); ++y)
                    for (int x = 1; x + 1 < size.width(); ++x) {
                        int sum[3] = {0, 0, 0};
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const QRgb p = expected.pixel(x + dx, y + dy);
                                sum[0] += qRed(p);
                                sum[1] += qGreen(p);
                                sum[2] += qBlue(p);
                            }
                        // Written back at once, not into a second image: the following pixels have
                        // to read this new value.
                        expected.setPixel(x, y, qRgb(sum[0] / 9, sum[1] / 9, sum[2] / 9));
                    }
            BlurBitmap(image, 2);
            QCOMPARE(image, expected);
        }
    }

    void blurLeavesFewerThanThreeRows() {
        QImage image = Grey({{0, 255, 0, 255}, {255, 0, 255, 0}});
        const QImage before = image;
        // With two rows no pixel has neighbours on all sides, so even five passes must leave the
        // picture alone.
        BlurBitmap(image, 5);
        QCOMPARE(image, before);
    }

    // Scale = new / (source - 1); the last source column is reached only as a neighbour; ties
    // round to even.
    void resizeIsBilinear() {
        QImage image = Grey({{0, 100}, {200, 50}});
        // The scale is 4 / (2 - 1) = 4, so target columns 0 to 3 read the source at 0, 0.25, 0.5
        // and 0.75. For (1, 1) the left side is 50 and the right side 87.5, and 0.75 * 50 + 0.25 *
        // 87.5 = 59.375 is stored as 59.
        ResizeBitmap(image, 4, 4);
        QCOMPARE(
            Greys(image),
            (QList<QList<int>>{{0, 25, 50, 75}, {50, 59, 69, 78}, {100, 94, 88, 81}, {150, 128, 106, 84}}));

        QImage tie = Grey({{0, 10}, {0, 10}});
        // The values before rounding are 0, 2.5, 5 and 7.5. The tie at 2.5 goes down to 2 and the
        // one at 7.5 up to 8.
        ResizeBitmap(tie, 4, 2);
        QCOMPARE(Greys(tie), (QList<QList<int>>{{0, 2, 5, 8}, {0, 2, 5, 8}}));
    }

    // A side of one pixel has no neighbour to weigh: the pixel is replicated.
    void resizeReplicatesOnePixelSides() {
        QImage column = Grey({{40}, {80}});
        // Only the width is a single pixel. The height still has two rows to mix, so the second
        // target row is halfway between 40 and 80. Dividing by source width - 1 would be a
        // division by zero here.
        ResizeBitmap(column, 3, 2);
        QCOMPARE(Greys(column), (QList<QList<int>>{{40, 40, 40}, {60, 60, 60}}));

        QImage single = Grey({{77}});
        ResizeBitmap(single, 2, 3);
        QCOMPARE(Greys(single), (QList<QList<int>>{{77, 77}, {77, 77}, {77, 77}}));

        QImage empty = Grey({{1, 2}});
        // A target side of 0 gives a null image, not an error and not the old picture.
        ResizeBitmap(empty, 0, 5);
        QVERIFY(empty.isNull());
    }

    void squareModulesAtTheirPlace() {
        const qr::QrMatrix matrix = Symbol(QStringLiteral("abc"));
        QrRenderSettings settings = Settings(3, 2, false);
        // The colours differ in all three channels, so swapped colours or swapped channels cannot
        // go unnoticed.
        settings.color0 = QColor(250, 240, 230);
        settings.color1 = QColor(10, 20, 90);
        const QImage image = RenderSquare(matrix, settings);
        QCOMPARE(image.size(), QSize((21 + 4) * 3, (21 + 4) * 3));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Dividing by the zoom gives the cell and subtracting the quiet zone gives the
                // module, so x = 0 to 5 yields -2 and -1. The range test in the next lines has to
                // come before IsDark, which must not be asked for cells outside the matrix.
                const int mx = x / 3 - 2;
                const int my = y / 3 - 2;
                const bool dark = mx >= 0 && my >= 0 && mx < 21 && my < 21 && matrix.IsDark(mx, my);
                QCOMPARE(image.pixel(x, y), dark ? settings.color1.rgb() : settings.color0.rgb());
            }
    }

    // The side is (modules + 2 * quiet zone) * zoom, plus 2 with a border. Version 2 with zoom 3
    // and quiet zone 10 gives (25 + 20) * 3 + 2 = 137. The border is not zoomed, it adds one pixel
    // on each side.
    void bitmapSizes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("quietZone");
        QTest::addColumn<bool>("border");
        QTest::addColumn<int>("side");
        QTest::newRow("version 1, construction values") << QStringLiteral("abc") << 2 << 4 << false << 58;
        QTest::newRow("version 1 with border") << QStringLiteral("abc") << 2 << 4 << true << 60;
        QTest::newRow("no quiet zone, zoom 1") << QStringLiteral("abc") << 1 << 0 << false << 21;
        QTest::newRow("version 2, zoom 3, quiet zone 10, border")
            << QString(10, u'x') << 3 << 10 << true << 137;
        QTest::newRow("version 10, zoom 5") << QString(100, u'x') << 5 << 4 << false << 325;
    }
    void bitmapSizes() {
        QFETCH(QString, text);
        QFETCH(int, zoom);
        QFETCH(int, quietZone);
        QFETCH(bool, border);
        QFETCH(int, side);
        const qr::QrMatrix matrix = Symbol(text);
        const QrRenderSettings settings = Settings(zoom, quietZone, border);
        QCOMPARE(RenderSquare(matrix, settings).size(), QSize(side, side));
        QCOMPARE(RenderDotted(matrix, settings).size(), QSize(side, side));
    }

    // A text that cannot be encoded ends as an empty matrix, so callers recognise it by the null
    // bitmap. The dotted and the square drawing must both answer this way.
    void emptyMatrixGivesNullBitmaps() {
        QVERIFY(RenderSquare({}, QrRenderSettings()).isNull());
        QVERIFY(RenderDotted({}, QrRenderSettings()).isNull());
    }

    // The outer frame in the dark colour, the picture one pixel inside it.
    void borderFramesThePicture() {
        const qr::QrMatrix matrix = Symbol(QStringLiteral("abc"));
        QrRenderSettings settings = Settings(2, 4, false);
        settings.color1 = QColor(200, 0, 0);
        const QImage plain = RenderSquare(matrix, settings);
        settings.showBorder = true;
        const QImage framed = RenderSquare(matrix, settings);
        QCOMPARE(framed.size(), plain.size() + QSize(2, 2));
        // The border enlarges the bitmap and does not cover any of it, so the inner part has to
        // equal the picture without border.
        QCOMPARE(framed.copy(1, 1, plain.width(), plain.height()), plain);
        for (int i = 0; i < framed.width(); ++i) {
            QCOMPARE(framed.pixel(i, 0), settings.color1.rgb());
            QCOMPARE(framed.pixel(i, framed.height() - 1), settings.color1.rgb());
            QCOMPARE(framed.pixel(0, i), settings.color1.rgb());
            QCOMPARE(framed.pixel(framed.width() - 1, i), settings.color1.rgb());
        }
    }

    // The overlay is scaled to that area with its proportions kept, and both sides are cut to
    // whole pixels. For 20 x 10 the height is the root of 250 / 2, 11.18, and the width 22.36,
    // which gives 22 x 11. A side that comes out below one pixel means that nothing is drawn.
    void overlay_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("drawn");
        // Version 2, zoom 2: a tenth of (25 x 2)^2 is 250 pixels.
        QTest::newRow("square") << QSize(10, 10) << QSize(15, 15);
        QTest::newRow("wide") << QSize(20, 10) << QSize(22, 11);
        QTest::newRow("one pixel wide") << QSize(1, 5) << QSize(7, 35);
        QTest::newRow("wider than the symbol") << QSize(100, 1) << QSize(158, 1);
        QTest::newRow("too thin to draw") << QSize(1, 1000) << QSize(0, 0);
    }
    void overlay() {
        QFETCH(QSize, picture);
        QFETCH(QSize, drawn);
        QImage overlay(picture, QImage::Format_RGB32);
        // A green that occurs in neither module colour, so a pixel of this colour outside the
        // expected place betrays an overlay that is too large or shifted.
        overlay.fill(qRgb(0, 160, 0));
        QrRenderSettings settings = Settings(2, 4, false);
        settings.showOverlay = true;
        settings.overlay = overlay;
        const qr::QrMatrix matrix = Symbol(QString(10, u'x'));
        QCOMPARE(matrix.Size(), 25);

        for (bool dotted : {false, true}) {
            const QImage image = dotted ? RenderDotted(matrix, settings) : RenderSquare(matrix, settings);
            QCOMPARE(image.size(), QSize(66, 66));
            // Centred, with the half pixel dropped: (66 - 15) / 2 = 25. For the 158 pixel wide
            // overlay the left edge is -46 and the bitmap clips both ends. An empty rectangle
            // contains no point, so in the last row all pixels are checked for not being green.
            const QRect placed((66 - drawn.width()) / 2, (66 - drawn.height()) / 2, drawn.width(),
                               drawn.height());
            for (int y = 0; y < 66; ++y)
                for (int x = 0; x < 66; ++x)
                    if (placed.contains(x, y))
                        QCOMPARE(image.pixel(x, y), qRgb(0, 160, 0));
                    else
                        QVERIFY(image.pixel(x, y) != qRgb(0, 160, 0));
        }
    }

    void overlayFrameInTheLightColour() {
        QImage overlay(10, 10, QImage::Format_RGB32);
        overlay.fill(qRgb(0, 160, 0));
        QrRenderSettings settings = Settings(2, 4, false);
        settings.showOverlay = true;
        settings.showOverlayBorder = true;
        settings.color0 = QColor(255, 255, 0);
        settings.overlay = overlay;
        const QImage image = RenderSquare(Symbol(QString(10, u'x')), settings);
        // 15 x 15 at (25, 25), the frame one pixel outside.
        for (int i = 24; i <= 40; ++i) {
            QCOMPARE(image.pixel(i, 24), settings.color0.rgb());
            QCOMPARE(image.pixel(i, 40), settings.color0.rgb());
            QCOMPARE(image.pixel(24, i), settings.color0.rgb());
            QCOMPARE(image.pixel(40, i), settings.color0.rgb());
        }
        // The first and last pixel of the overlay itself: the frame must lie around it and not
        // replace its edge.
        QCOMPARE(image.pixel(25, 25), qRgb(0, 160, 0));
        QCOMPARE(image.pixel(39, 39), qRgb(0, 160, 0));
    }

    // The overlay and the border stay sharp after the blur passes.
    void blurComesBeforeOverlayAndBorder() {
        QImage overlay(10, 10, QImage::Format_RGB32);
        overlay.fill(qRgb(0, 160, 0));
        QrRenderSettings settings = Settings(2, 4, true);
        settings.blur = 3;
        settings.showOverlay = true;
        settings.overlay = overlay;
        const QImage image = RenderSquare(Symbol(QString(10, u'x')), settings);
        // The border moves the picture by one pixel, so the corner of the overlay is at 26 instead
        // of 25. A blur after drawing would mix this corner with the modules next to it.
        QCOMPARE(image.pixel(26, 26), qRgb(0, 160, 0));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
        // The bitmap is 66 + 2 = 68 pixels wide, so column 67 is the right border.
        QCOMPARE(image.pixel(67, 30), qRgb(0, 0, 0));
    }

    // A standard reader recovers every byte from both renderings (Zoom 4, Blur 0, quiet zone 4).
    void zbarReadsBothRenderings_data() {
        QTest::addColumn<int>("version");
        for (int version : {1, 2, 6, 7, 9, 10, 20, 27, 40})
            QTest::addRow("version %d", version) << version;
    }
    void zbarReadsBothRenderings() {
        // Skipping marks the row as not run, so a machine without the tool does not report a
        // failure.
        if (!test::HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        QFETCH(int, version);
        const QString text = FillingText(version);
        const qr::QrPayload payload = qr::MakePayload(text);
        // Makes sure that the text really fills the version named by the row, so that the symbol
        // read below has no spare bytes.
        QCOMPARE(qr::ChooseVersion(payload), version);
        const qr::QrMatrix matrix = qr::EncodeSymbol(payload, version);
        const QrRenderSettings settings = Settings(4, 4, false);
        QTemporaryDir folder;
        // Compared as bytes: the payload holds ISO 8859-1 values above 127, which a reader
        // guessing the character set could convert.
        QCOMPARE(Decode(RenderSquare(matrix, settings), folder.path(), true), payload.bytes);
        QCOMPARE(Decode(RenderDotted(matrix, settings), folder.path(), true), payload.bytes);
    }

    // UTF-8 behind ECI 26 reads back as the same text, also when it fills version 1 so that no
    // terminator fits.
    void zbarReadsUtf8ThroughEci_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("mixed") << QStringLiteral("Preis 5 € – Größe ≥ 3 mm, 温度 ✓");
        QTest::newRow("filling version 1") << QStringLiteral("€€");
    }
    void zbarReadsUtf8ThroughEci() {
        if (!test::HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        QFETCH(QString, text);
        const QrRenderSettings settings = Settings(4, 4, false);
        const qr::QrMatrix matrix = Symbol(text);
        QTemporaryDir folder;
        // Read in text mode, so zbarimg itself has to follow the ECI header. Both drawings are
        // tried because they share the matrix but not the shape of the modules.
        QCOMPARE(QString::fromUtf8(Decode(RenderSquare(matrix, settings), folder.path(), false)), text);
        QCOMPARE(QString::fromUtf8(Decode(RenderDotted(matrix, settings), folder.path(), false)), text);
    }
};

// A core application is enough, as QImage works without a window system; the test can run on a
// machine without a display.
QTEST_GUILESS_MAIN(TestQrRender)
#include "tst_qr_render.moc"
