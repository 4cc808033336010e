#include "gui/controls/program_icon.h"
#include "gui/main/program_main.h"

#include <QApplication>
#include <QTest>

using namespace zembrix;

class TestProgramIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every size is a tile with transparent corners, the lens and the orange nut in it.
    void drawingAtEverySize() {
        for (const int size : ProgramIconSizes) {
            const QImage icon = PaintProgramIcon(size);
            QCOMPARE(icon.size(), QSize(size, size));
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
            // The nut's flank, left of the lens centre (108/256 of the way across).
            const QColor nut = icon.pixelColor(int(size * 84 / 256.0), int(size * 108 / 256.0));
            QVERIFY2(nut.red() > 200 && nut.blue() < 100, qPrintable(QStringLiteral("size %1").arg(size)));
            // The tile's blue in the lower left corner region.
            const QColor tile = icon.pixelColor(int(size * 40 / 256.0), int(size * 216 / 256.0));
            QVERIFY2(tile.blue() > tile.red() + 60, qPrintable(QStringLiteral("size %1").arg(size)));
        }
        // Big enough to show it, the nut has its hole: the lens glass shows through.
        const QImage big = PaintProgramIcon(256);
        QVERIFY(big.pixelColor(108, 108).blue() > 200);
    }

    // The windows name the desktop entry and carry the icon at the desktop's sizes.
    void desktopIdentity() {
        SetDesktopIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), QLatin1String(ProgramDesktopId));
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (const int size : ProgramIconSizes)
            QVERIFY(sizes.contains(QSize(size, size)));
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
