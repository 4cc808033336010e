#include "core/controls/tab_pixels.h"

#include <QTest>

using namespace zembrix;

class TestTabPixels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Template columns past its right edge count as outside the tab: nothing is put back there.
    void restoreOverlapReadsOutsideAsTransparent() {
        QImage buffer(6, 3, QImage::Format_RGB32);
        buffer.fill(qRgb(255, 0, 0));
        QImage background(6, 3, QImage::Format_RGB32);
        background.fill(qRgb(0, 0, 255));
        QImage tabTemplate(3, 3, QImage::Format_ARGB32);
        tabTemplate.fill(qRgba(255, 255, 255, 255));
        tabTemplate.setPixel(1, 1, qRgba(0, 0, 0, 0));
        // Template columns 1, 2 and 3 (outside) decide destination columns 2, 3 and 4.
        RestoreOverlap(buffer, background, QPoint(), tabTemplate, 1, 3, 0, 3, 2, +1);
        for (int y = 0; y < 3; ++y) {
            QCOMPARE(buffer.pixel(1, y), qRgb(255, 0, 0));
            QCOMPARE(buffer.pixel(2, y), y == 1 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            QCOMPARE(buffer.pixel(3, y), qRgb(0, 0, 255));
            QCOMPARE(buffer.pixel(4, y), qRgb(255, 0, 0));
        }
        // Mirrored, from a background picture placed elsewhere.
        QImage wide(10, 3, QImage::Format_RGB32);
        wide.fill(qRgb(0, 255, 0));
        RestoreOverlap(buffer, wide, QPoint(4, 0), tabTemplate, 0, 2, 0, 1, 5, -1);
        QCOMPARE(buffer.pixel(5, 0), qRgb(0, 255, 0));
        QCOMPARE(buffer.pixel(4, 0), qRgb(0, 255, 0));
        QCOMPARE(buffer.pixel(3, 0), qRgb(0, 0, 255));
    }

    // f = g + ((c − g) × level) shr 8 and p' = f + ((p − f) × a) shr 8, a from 255 down by 15.
    void captionFade() {
        QImage buffer(20, 3, QImage::Format_RGB32);
        buffer.fill(qRgb(0, 0, 0));
        QImage background(20, 3, QImage::Format_RGB32);
        background.fill(qRgb(100, 100, 100));
        FadeCaptionEnd(buffer, background, QPoint(), 17, 1, 2, qRgb(255, 255, 255), 128);
        const int f = 100 + ((255 - 100) * 128 >> 8); // 177
        QCOMPARE(qRed(buffer.pixel(1, 1)), f + ((0 - f) * 255 >> 8));
        QCOMPARE(qRed(buffer.pixel(17, 1)), f + ((0 - f) * 15 >> 8));
        QCOMPARE(buffer.pixel(0, 1), qRgb(0, 0, 0));  // left of the fade
        QCOMPARE(buffer.pixel(18, 1), qRgb(0, 0, 0)); // right of it
        QCOMPARE(buffer.pixel(5, 0), qRgb(0, 0, 0));  // rows outside
        QCOMPARE(buffer.pixel(5, 2), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(TestTabPixels)
#include "tst_tab_pixels.moc"
