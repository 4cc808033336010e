/*
 * Checks button painting helpers down to single pixel values. Three table-driven slot pairs cover
 * the integer arithmetic first; the later slots paint on small in-memory images and compare the
 * result with colours worked out by hand, by the local reference function or by MixColors. The
 * numbers carry over: level 72 from the blend table drives the body tests, and 248 and 228 from
 * the MulDiv table reappear in the focus light. Slots share no state, since each builds its own
 * images. A failed QCOMPARE leaves the slot at once, so later checks in it may rely on earlier
 * ones.
 */
#include "core/controls/glass_paint.h"

#include <QTest>

using namespace zembrix;

namespace {

// QImage's size constructor leaves the pixels uninitialised, so the fill is what makes a
// background comparable. With Format_RGB32, pixel() reports alpha 0xff, which is why results can
// be compared directly with qRgb values.
QImage Filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Reference for the tint tests, kept apart from the painting code so that the two can disagree.
// Strength 0 returns c and 256 returns target.
int TintChannel(int c, int target, int strength) {
    // floor(strength × (target − c) ÷ 256), written out with explicit floor for the check.
    const int product = strength * (target - c);
    // Integer division in C++ truncates toward zero, so a negative product is negated, rounded up
    // and negated again. From 100 toward 0 with strength 72 the product is −7200 and the quotient
    // −(7455 ÷ 256) = −29, giving 71; plain division would give −28 and 72.
    const int quotient = product >= 0 ? product / 256 : -((-product + 255) / 256);
    return c + quotient;
}

} // namespace

class TestGlassPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the _data slot before the slot of the same name and runs that slot once per
    // row. The column names and types must match the QFETCH lines.
    void blendLevel_data() {
        QTest::addColumn<int>("glossyLevel");
        QTest::addColumn<int>("expected");
        // The expected values fit level × 196 ÷ 100 cut to an integer: 37 gives 72.52 and so 72,
        // 20 gives 39.2 and so 39.
        QTest::newRow("design value 37") << 37 << 72;
        QTest::newRow("100 is the top") << 100 << 196;
        QTest::newRow("declared default 20") << 20 << 39;
        QTest::newRow("above 100 counts as 100") << 150 << 196;
        QTest::newRow("zero") << 0 << 0;
    }
    void blendLevel() {
        QFETCH(int, glossyLevel);
        QFETCH(int, expected);
        QCOMPARE(GlossBlendLevel(glossyLevel), expected);
    }

    void percentWeight_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("expected");
        // The expected weights are percent × 255 ÷ 100 rounded to nearest, not cut: 45 gives
        // 114.75 and so 115.
        QTest::newRow("25") << 25 << 64;
        QTest::newRow("33") << 33 << 84;
        QTest::newRow("35") << 35 << 89;
        QTest::newRow("45") << 45 << 115;
        // The exact value is 127.5, and the even neighbour is 128. The row for 30 has 76.5 and
        // goes down to 76, so the two rows together rule out both plain half-up and half-down
        // rounding.
        QTest::newRow("50 rounds half to even") << 50 << 128;
        QTest::newRow("75") << 75 << 191;
        QTest::newRow("100 keeps 255") << 100 << 255;
        QTest::newRow("30 rounds half to even downward") << 30 << 76;
    }
    void percentWeight() {
        QFETCH(int, percent);
        QFETCH(int, expected);
        QCOMPARE(PercentWeight(percent), expected);
    }

    void mulDiv_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        // 255 × 37 ÷ 38 is 248.29, and the next row continues from that result: 248 × 23 ÷ 25 is
        // 228.16. Both are used again in focusLight.
        QTest::newRow("light strength") << 255 << 37 << 38 << 248;
        QTest::newRow("light row") << 248 << 23 << 25 << 228;
        QTest::newRow("half rounds up") << 1 << 1 << 2 << 1;
        QTest::newRow("negative half rounds away") << -1 << 1 << 2 << -1;
        // The product 6000000000 does not fit in 32 bits although the result does, so the
        // intermediate value has to be wider than int.
        QTest::newRow("no overflow") << 2000000000 << 3 << 4 << 1500000000;
        // A zero divisor yields −1 instead of a division fault, and −1 is also a valid quotient,
        // as the row with the negative half shows.
        QTest::newRow("zero denominator") << 5 << 1 << 0 << -1;
    }
    void mulDiv() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(MulDiv(a, b, c), expected);
    }

    void mixFloorsTowardTheSecondColour() {
        // 255 + floor(−255 × 128 ÷ 256) = 255 − 128: the floor of a negative share.
        QCOMPARE(MixColors(qRgb(0, 0, 0), qRgb(255, 255, 255), 50) & 0xffffff,
                 qRgb(127, 127, 127) & 0xffffff);
        // The opposite direction has a positive share: 0 + floor(255 × 128 ÷ 256) = 127.
        // Truncation would give 128 for the first pair and 127 here, so only flooring makes both
        // agree. The mask leaves alpha out of the comparison.
        QCOMPARE(MixColors(qRgb(255, 255, 255), qRgb(0, 0, 0), 50) & 0xffffff,
                 qRgb(127, 127, 127) & 0xffffff);
        QCOMPARE(MixColors(qRgb(10, 20, 30), qRgb(10, 20, 30), 33) & 0xffffff, qRgb(10, 20, 30) & 0xffffff);
        QCOMPARE(TintColor(qRgb(100, 200, 0), qRgb(255, 0, 255), 256) & 0xffffff,
                 qRgb(255, 0, 255) & 0xffffff);
    }

    // A 75 × 25 button with gloss and blend level 72: rows 1 to 11 of the inner rectangle are
    // tinted with 176, 167, …, 86 and rows 12 to 23 with 72; the frame rows and columns stay.
    void glossRows() {
        const QRgb background = qRgb(100, 120, 140);
        QImage image = Filled(75, 25, background);
        RenderGloss(image, QRect(1, 1, 73, 23), 72, qRgb(255, 255, 255), true);
        for (int y = 1; y <= 23; ++y) {
            // Eleven of the 23 rows carry gloss, which is 23 ÷ 2 cut. The step 9 equals (176 − 72)
            // ÷ 11 cut, so the ramp ends at 86 and drops to 72 rather than meeting it. For the
            // channel 100, row 1 becomes 206 and row 12 becomes 143.
            const int strength = y <= 11 ? 176 - (y - 1) * 9 : 72;
            const QRgb expected = qRgb(TintChannel(100, 255, strength), TintChannel(120, 255, strength),
                                       TintChannel(140, 255, strength));
            // Columns 1 and 73 are the first and last of the rectangle, so an error of one column
            // in its width shows up here or in the frame checks below.
            QCOMPARE(image.pixel(1, y), expected);
            QCOMPARE(image.pixel(73, y), expected);
        }
        for (int x = 0; x < 75; ++x) {
            QCOMPARE(image.pixel(x, 0), background);
            QCOMPARE(image.pixel(x, 24), background);
        }
        for (int y = 0; y < 25; ++y) {
            QCOMPARE(image.pixel(0, y), background);
            QCOMPARE(image.pixel(74, y), background);
        }
    }

    void bodyWithoutGlossAndAlternativeBody() {
        const QRgb background = qRgb(100, 100, 100);
        QImage plain = Filled(20, 10, background);
        RenderGloss(plain, QRect(1, 1, 18, 8), 72, qRgb(0, 0, 0), false);
        // Gives 71, as the floor of −28.125 is −29.
        const int tinted = TintChannel(100, 0, 72);
        QCOMPARE(plain.pixel(1, 1), qRgb(tinted, tinted, tinted));
        QCOMPARE(plain.pixel(18, 8), qRgb(tinted, tinted, tinted));

        // The alternative body draws nothing without gloss.
        QImage alt = Filled(20, 10, background);
        RenderGlossAlt(alt, QRect(1, 1, 18, 8), 72, qRgb(0, 0, 0), false);
        QCOMPARE(alt, Filled(20, 10, background));

        // With gloss: tinted with the level, then the upper half lifted toward white.
        RenderGlossAlt(alt, QRect(1, 1, 18, 8), 72, qRgb(0, 0, 0), true);
        // Lifting starts from the tinted value, not from the background: 71 + 184 × 176 ÷ 256 = 71
        // + 126 = 197. Row 1 therefore shows both steps, and row 8 in the lower half only the
        // tint.
        const int lifted = tinted + ((255 - tinted) * 176) / 256;
        QCOMPARE(alt.pixel(5, 1), qRgb(lifted, lifted, lifted));
        QCOMPARE(alt.pixel(5, 8), qRgb(tinted, tinted, tinted));
    }

    // Half of one row is zero rows, so the gloss ramp is empty and a step computed from its height
    // must not divide by zero. Both variants leave the plain tint, 143.
    void glossOnAOneRowBodyHasNoGlossRows() {
        QImage image = Filled(10, 3, qRgb(100, 100, 100));
        RenderGloss(image, QRect(1, 1, 8, 1), 72, qRgb(255, 255, 255), true);
        const int tinted = TintChannel(100, 255, 72);
        QCOMPARE(image.pixel(4, 1), qRgb(tinted, tinted, tinted));
        QImage alt = Filled(10, 3, qRgb(100, 100, 100));
        RenderGlossAlt(alt, QRect(1, 1, 8, 1), 72, qRgb(255, 255, 255), true);
        QCOMPARE(alt.pixel(4, 1), qRgb(tinted, tinted, tinted));
    }

    // The focus light of a 75 × 25 button with light height 25: column 37 has strength 248;
    // in row 23 d = 228, so the pixel keeps 27/256 of its colour; row 24 is not lit.
    void focusLight() {
        // The light is black on white, so a smaller channel value means a stronger light in the
        // checks below.
        const QRgb white = qRgb(255, 255, 255);
        QImage image = Filled(75, 25, white);
        DrawBottomLight(image, 255, qRgb(0, 0, 0), 25);
        // The share kept is 255 − 228 = 27, yet the divisor is 256, so the result is 26.
        QCOMPARE(qRed(image.pixel(37, 23)), 255 * 27 / 256);
        for (int x = 0; x < 75; ++x)
            QCOMPARE(image.pixel(x, 24), white);
        // Mirrored about the centre column.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 37; ++x)
                QCOMPARE(image.pixel(x, y), image.pixel(74 - x, y));
        // Strongest at the bottom centre, fading upward and toward the edges.
        QVERIFY(qRed(image.pixel(37, 12)) > qRed(image.pixel(37, 23)));
        QVERIFY(qRed(image.pixel(5, 23)) > qRed(image.pixel(37, 23)));
        // At the edge the strength is 0, but the kept share 255 over 256 still turns 255 into 254.
        // Only pixels the light skips, such as those in row 24, stay exactly white.
        QCOMPARE(qRed(image.pixel(0, 23)), 254);

        // A light under two rows high lights nothing.
        QImage flat = Filled(75, 25, white);
        DrawBottomLight(flat, 255, qRgb(0, 0, 0), 1);
        QCOMPARE(flat, Filled(75, 25, white));
    }

    void boxBlurGray() {
        // Three passes along a row of three pixels, ends extended, means truncated:
        // [0, 255, 255] → [85, 170, 255] → [113, 170, 226] → [132, 169, 207].
        QImage row(3, 1, QImage::Format_RGB32);
        row.setPixel(0, 0, qRgb(0, 0, 0));
        row.setPixel(1, 0, qRgb(255, 255, 255));
        row.setPixel(2, 0, qRgb(255, 255, 255));
        // The arguments after the image are the radius and the number of passes. Radius 1 averages
        // three pixels, and each pass reads the truncated values of the one before, so rounding
        // only at the end would give other numbers.
        BoxBlurGray(row, 1, 3);
        QCOMPARE(row.pixel(0, 0), qRgb(132, 132, 132));
        QCOMPARE(row.pixel(1, 0), qRgb(169, 169, 169));
        QCOMPARE(row.pixel(2, 0), qRgb(207, 207, 207));

        // A uniform colour becomes the mean of its channels; radius 0 changes nothing.
        QImage uniform = Filled(4, 3, qRgb(30, 60, 91));
        // The mean is 181 ÷ 3, cut to 60. With radius 0 even the conversion to grey is skipped, so
        // the coloured image must come back unchanged.
        BoxBlurGray(uniform, 1, 3);
        QCOMPARE(uniform, Filled(4, 3, qRgb(60, 60, 60)));
        QImage untouched = Filled(4, 3, qRgb(30, 60, 91));
        BoxBlurGray(untouched, 0, 3);
        QCOMPARE(untouched, Filled(4, 3, qRgb(30, 60, 91)));
    }

    void arrowGlyph() {
        QImage image = Filled(12, 8, qRgb(255, 255, 255));
        DrawArrowGlyph(image, 0, 0, qRgb(0, 0, 0));
        // Drawn at origin 0,0, the glyph starts two pixels in and two down, and its rows shrink
        // from 7 pixels to 1 around column 5. The strings are indexed by y and x, so their number
        // and length must match the image size.
        const char* expected[] = {
            "............", //
            "............", //
            "..#######...", //
            "...#####....", //
            "....###.....", //
            ".....#......", //
            "............", //
            "............",
        };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                QVERIFY2((image.pixel(x, y) == qRgb(0, 0, 0)) == (expected[y][x] == '#'),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

    void frameKeepsTheOuterCorners() {
        const QRgb background = qRgb(200, 180, 160);
        QImage image = Filled(12, 8, background);
        // Taken while the image is still plain background: half background and half grey gives
        // 164, 154, 144. The OR sets alpha to opaque so that whole values can be compared.
        const QRgb f = FrameColor(image, qRgb(128, 128, 128));
        QCOMPARE(f, MixColors(background, qRgb(128, 128, 128), 50) | 0xff000000u);
        DrawFrameLines(image, f);
        for (const QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 7), QPoint(11, 7)})
            QCOMPARE(image.pixel(corner), background);
        // The two neighbours of a corner keep 33 percent of the background, here 175, 162, 149,
        // which softens the corner. The inner pixel at 1,1 keeps 25 percent.
        const QRgb beside = MixColors(background, f, 33) | 0xff000000u;
        for (const QPoint p : {QPoint(0, 1), QPoint(1, 0), QPoint(11, 1), QPoint(10, 0), QPoint(0, 6),
                               QPoint(1, 7), QPoint(11, 6), QPoint(10, 7)})
            QCOMPARE(image.pixel(p), beside);
        for (int x = 2; x <= 9; ++x) {
            QCOMPARE(image.pixel(x, 0), f);
            QCOMPARE(image.pixel(x, 7), f);
        }
        for (int y = 2; y <= 5; ++y) {
            QCOMPARE(image.pixel(0, y), f);
            QCOMPARE(image.pixel(11, y), f);
        }
        QCOMPARE(image.pixel(1, 1), MixColors(background, f, 25) | 0xff000000u);
    }

    void pressedEffectsStayInside() {
        const QRgb background = qRgb(90, 90, 90);
        const QRgb f = qRgb(128, 128, 128);
        for (const PressedPart part : {PressedPart::Whole, PressedPart::Main, PressedPart::Arrow}) {
            for (const bool flatDown : {false, true}) {
                // A fresh image for each of the six combinations, so that a stray border pixel is
                // traced to the call that drew it.
                QImage image = Filled(40, 20, background);
                DrawPressedEffect(image, part, flatDown, f, 18);
                for (int x = 0; x < 40; ++x) {
                    QCOMPARE(image.pixel(x, 0), background);
                    QCOMPARE(image.pixel(x, 19), background);
                }
                for (int y = 0; y < 20; ++y) {
                    QCOMPARE(image.pixel(0, y), background);
                    QCOMPARE(image.pixel(39, y), background);
                }
            }
        }
        // Sunken: dark upper-left edge, light lower-right edge.
        QImage sunken = Filled(40, 20, background);
        DrawPressedEffect(sunken, PressedPart::Whole, false, f, 18);
        // The edges lie one pixel inside the border, at columns 1 and 38 and rows 1 and 18. Each
        // mixes 75 percent of f with black or white.
        QCOMPARE(sunken.pixel(1, 5), MixColors(f, qRgb(0, 0, 0), 75) | 0xff000000u);
        QCOMPARE(sunken.pixel(20, 1), MixColors(f, qRgb(0, 0, 0), 75) | 0xff000000u);
        QCOMPARE(sunken.pixel(38, 5), MixColors(f, qRgb(255, 255, 255), 75) | 0xff000000u);
        QCOMPARE(sunken.pixel(20, 18), MixColors(f, qRgb(255, 255, 255), 75) | 0xff000000u);
    }

    void shadowMask() {
        QImage image = Filled(4, 4, qRgb(200, 100, 50));
        QImage mask = Filled(2, 2, qRgb(255, 255, 255));
        mask.setPixel(0, 0, qRgb(0, 0, 0));
        ApplyShadowMask(image, mask, 1, 1, qRgb(0, 0, 0));
        QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 0));
        // A white mask pixel is nearly neutral, not fully: 255 over 256 turns 200, 100, 50 into
        // 199, 99, 49. A black one gives the shadow colour outright.
        QCOMPARE(image.pixel(2, 2), qRgb(200 * 255 / 256, 100 * 255 / 256, 50 * 255 / 256));
        QCOMPARE(image.pixel(0, 0), qRgb(200, 100, 50));
        // A mask reaching past the image changes only what lies inside.
        ApplyShadowMask(image, mask, 3, 3, qRgb(0, 0, 0));
        // Only the mask's black pixel 0,0 lands inside the 4 × 4 image; the other three would fall
        // on row or column 4.
        QCOMPARE(image.pixel(3, 3), qRgb(0, 0, 0));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it, under the name of the file.
QTEST_MAIN(TestGlassPaint)
#include "tst_glass_paint.moc"
