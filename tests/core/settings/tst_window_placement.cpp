/*
 * Tests how a window's placement is saved to and restored from a settings store, with a fake
 * window that records what is asked of it. A stored placement is applied as it is; without one the
 * window is centred and maximised as the two flags say. The values lie under a common key prefix,
 * some as text and some as integers, and the kind matters when they are read. The tests share one
 * file path, and the file is removed before each run. The readers with defaults and the function
 * that keeps a frame inside the work area are tested on their own.
 */
#include "core/settings/settings_store.h"
#include "core/settings/window_placement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

namespace {

const QString kPrefix = QStringLiteral("VKOrgBrowser_MainFForm");

// Calls are recorded and have no effect: SetPlacement leaves the placement field alone, and MoveTo
// leaves the size and position alone. A test sets the inputs first and then looks at the lists,
// whose length also shows how often a call was made.
class FakeWindow final : public PlacedWindow {
public:
    WindowPlacement placement;
    QSize size{800, 601};
    QSize screen{1920, 1080};
    QList<WindowPlacement> applied;
    QList<QPoint> moves;
    bool maximized = false;

    WindowPlacement Placement() const override { return placement; }
    void SetPlacement(const WindowPlacement& p) override { applied.append(p); }
    QSize Size() const override { return size; }
    void MoveTo(QPoint topLeft) override { moves.append(topLeft); }
    void ShowMaximized() override { maximized = true; }
    QSize PrimaryScreenSize() const override { return screen; }
};

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString StorePath() const { return dir.filePath(QStringLiteral("VKOrgBrowser.ini")); }

private Q_SLOTS:
    // Qt Test calls init before each test function and each data row, so no row finds values
    // stored by an earlier one.
    void init() { QFile::remove(StorePath()); }

    void placementRoundTrip() {
        FakeWindow window;
        // No number here is 1, so the 1 read back for the show command below must come from the
        // saving code.
        window.placement = WindowPlacement{44, 2, 3, QPoint(-1, -1), QPoint(-8, -8), 100, 50, 900, 651};
        {
            SettingsStore store(StorePath());
            SaveWindowPlacement(store, kPrefix, &window);
        } // written at once, without Save()
        SettingsStore store(StorePath());
        // The kinds are part of the stored format: restoring treats a value of the wrong kind as
        // absent, so a changed kind would lose placements already stored.
        QCOMPARE(store.Stored(kPrefix + QStringLiteral("_wpLen"))->kind, SettingsStore::StoredKind::Text);
        QCOMPARE(store.ReadString(kPrefix + QStringLiteral("_wpShowCmd")), QStringLiteral("1"));
        QCOMPARE(store.Stored(kPrefix + QStringLiteral("_wpNorPoR"))->kind, SettingsStore::StoredKind::Integer);

        FakeWindow restored;
        // Both flags are set, yet the checks below expect neither a move nor maximising, because a
        // stored placement takes precedence over them.
        RestoreWindowPlacement(store, kPrefix, &restored, true, true);
        QCOMPARE(restored.applied.size(), 1);
        WindowPlacement expected = window.placement;
        expected.ShowCmd = 1; // always stored as shown normally
        QCOMPARE(restored.applied.first(), expected);
        QVERIFY(restored.moves.isEmpty());
        QVERIFY(!restored.maximized);
    }

    void nothingStoredCentresAndMaximises_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("maximise");
        QTest::addColumn<QPoint>("expectedMove"); // (-9999, -9999): none
        // Half the free space: (1920 - 800) / 2 = 560 and (1080 - 601) / 2 = 239.5, cut to 239.
        // Halving screen and window separately would give 540 - 300 = 240, which is why the height
        // is odd.
        QTest::newRow("centre") << QSize(800, 601) << true << false << QPoint(560, 239);
        QTest::newRow("centre and maximise") << QSize(800, 601) << true << true << QPoint(560, 239);
        // The free space is negative here: -201 / 2 and -121 / 2 are cut towards zero to -100 and
        // -60, where rounding down would give -101 and -61. The window sticks out on both sides
        // and is not held at the screen's corner.
        QTest::newRow("larger than the screen") << QSize(2121, 1201) << true << false << QPoint(-100, -60);
        QTest::newRow("neither") << QSize(800, 600) << false << false << QPoint(-9999, -9999);
        QTest::newRow("maximise only") << QSize(800, 600) << false << true << QPoint(-9999, -9999);
    }
    void nothingStoredCentresAndMaximises() {
        QFETCH(QSize, size);
        QFETCH(bool, centre);
        QFETCH(bool, maximise);
        QFETCH(QPoint, expectedMove);
        SettingsStore store(StorePath());
        FakeWindow window;
        window.size = size;
        RestoreWindowPlacement(store, kPrefix, &window, centre, maximise);
        QVERIFY(window.applied.isEmpty());
        // A move to this point is not expected from any row, so it can stand for no move at all.
        if (expectedMove == QPoint(-9999, -9999))
            QVERIFY(window.moves.isEmpty());
        else
            QCOMPARE(window.moves, QList<QPoint>{expectedMove});
        QCOMPARE(window.maximized, maximise);
    }

    void storedLengthZeroCountsAsFound() {
        SettingsStore store(StorePath());
        // Zero is a number, so the length counts as found and the flags are not consulted, but it
        // is not a length to apply. The window stays untouched, unlike in the test with text that
        // is no number.
        store.WriteStringNow(kPrefix + QStringLiteral("_wpLen"), QStringLiteral("0"));
        FakeWindow window;
        RestoreWindowPlacement(store, kPrefix, &window, true, true);
        QVERIFY(window.applied.isEmpty()); // not applied
        QVERIFY(window.moves.isEmpty());   // and not centred
        QVERIFY(!window.maximized);
    }

    void valuesOfAnotherKindCountAsAbsent() {
        SettingsStore store(StorePath());
        store.WriteString(kPrefix + QStringLiteral("_wpLen"), QStringLiteral("44"));
        store.WriteString(kPrefix + QStringLiteral("_wpNorPoL"), QStringLiteral("100")); // text, not an integer
        store.WriteInteger(kPrefix + QStringLiteral("_wpNorPoT"), 70);
        store.WriteInteger(kPrefix + QStringLiteral("_wpFlags"), 2); // integer, not a text
        // Saving and reading again shows that the kinds survive in the file and not just in the
        // first store's memory.
        QVERIFY(store.Save());
        SettingsStore reread(StorePath());
        FakeWindow window;
        RestoreWindowPlacement(reread, kPrefix, &window, true, false);
        QCOMPARE(window.applied.size(), 1);
        // The text "100" is not converted although it looks like a number. A field of the wrong
        // kind becomes 0 by itself, while the others, such as the top at 70, are still used.
        QCOMPARE(window.applied[0].NormalLeft, 0);
        QCOMPARE(window.applied[0].NormalTop, 70);
        QCOMPARE(window.applied[0].Flags, 0);
        QCOMPARE(window.applied[0].ShowCmd, 0); // missing: unconvertible, 0
    }

    void unconvertibleLengthIsNotFound() {
        SettingsStore store(StorePath());
        store.WriteStringNow(kPrefix + QStringLiteral("_wpLen"), QStringLiteral("abc"));
        FakeWindow window;
        RestoreWindowPlacement(store, kPrefix, &window, true, false);
        QVERIFY(window.applied.isEmpty());
        // With a length that cannot be converted, the window is treated as if nothing were stored,
        // so it is centred once.
        QCOMPARE(window.moves.size(), 1);
    }

    void noWindowDoesNothing() {
        SettingsStore store(StorePath());
        RestoreWindowPlacement(store, kPrefix, nullptr, true, true);
        SaveWindowPlacement(store, kPrefix, nullptr);
        // A null window must not lead to a write, and just opening a store must not create the
        // file either.
        QVERIFY(!QFile::exists(StorePath()));
    }

    void readRegDefaults() {
        SettingsStore store(StorePath());
        // The explicit length of 5 keeps the NUL inside the string; without it the text would end
        // at "ab" before it was stored. The reader then has to cut it there.
        store.WriteString(QStringLiteral("s"), QString::fromUtf16(u"ab\0cd", 5));
        store.WriteInteger(QStringLiteral("i"), 7);
        // Empty binary data reads as an empty string, while binary data with content gives the
        // default.
        store.WriteBinary(QStringLiteral("empty"), QByteArray());
        store.WriteBinary(QStringLiteral("bytes"), QByteArray("xy"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("s"), QStringLiteral("d")), QStringLiteral("ab"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("i"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("empty"), QStringLiteral("d")), QString());
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("bytes"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ReadRegIntegerDef(store, QStringLiteral("i"), -1), 7);
        QCOMPARE(ReadRegIntegerDef(store, QStringLiteral("s"), -1), -1);
        QCOMPARE(ReadRegIntegerDef(store, QStringLiteral("missing"), -1), -1);
    }

    // The frame is moved and its size kept. On the right the new left edge is 1920 - 800 = 1120,
    // and at the bottom the new top is 1040 - 600 = 440. These use left plus width; QRect::right()
    // is one less and would put the frame off by a pixel.
    void keepInsideWorkArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        const QRect area(0, 0, 1920, 1040);
        QTest::newRow("inside") << QRect(100, 100, 800, 600) << area << QRect(100, 100, 800, 600);
        QTest::newRow("beyond the right") << QRect(1500, 100, 800, 600) << area << QRect(1120, 100, 800, 600);
        QTest::newRow("beyond the bottom") << QRect(100, 900, 800, 600) << area << QRect(100, 440, 800, 600);
        QTest::newRow("left of the area") << QRect(-50, 100, 800, 600) << area << QRect(0, 100, 800, 600);
        QTest::newRow("above the area") << QRect(100, -20, 800, 600) << area << QRect(100, 0, 800, 600);
        // Fitting the right edge alone would give 1920 - 2500 = -580. The left and top edges take
        // precedence, so the frame starts at the area's corner and extends beyond the other sides.
        QTest::newRow("larger than the area") << QRect(300, 200, 2500, 1200) << area << QRect(0, 0, 2500, 1200);
        // The area's own origin counts: 1920 + 1920 - 400 = 3440.
        QTest::newRow("second monitor") << QRect(3700, 500, 400, 300) << QRect(1920, 0, 1920, 1080)
                                        << QRect(3440, 500, 400, 300);
        QTest::newRow("area with a task bar on the left") << QRect(10, 10, 400, 300) << QRect(60, 0, 1860, 1080)
                                                          << QRect(60, 10, 400, 300);
    }
    void keepInsideWorkArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QCOMPARE(KeepInsideWorkArea(frame, area), expected);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
