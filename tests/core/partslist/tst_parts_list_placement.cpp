// Where the floating parts-list window and the 3D preview go beside the main window's frame,
// and the alignment menu's tags, images and hint.
#include "core/partslist/parts_list_placement.h"

#include <QTest>

using namespace zembrix;

Q_DECLARE_METATYPE(std::optional<QPoint>)
Q_DECLARE_METATYPE(std::optional<QRect>)

class TestPartsListPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dockedPlace_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<std::optional<QPoint>>("place");
        // Main frame at (100, 200), 800 x 600; the list's frame 300 x 250.
        QTest::newRow("left") << int(PartsListPlacement::Left) << std::optional(QPoint(-200, 200));
        QTest::newRow("right") << int(PartsListPlacement::Right) << std::optional(QPoint(900, 200));
        QTest::newRow("top") << int(PartsListPlacement::Top) << std::optional(QPoint(100, -50));
        QTest::newRow("bottom") << int(PartsListPlacement::Bottom) << std::optional(QPoint(100, 800));
        QTest::newRow("none") << int(PartsListPlacement::None) << std::optional<QPoint>();
        QTest::newRow("integrated") << int(PartsListPlacement::Integrated) << std::optional<QPoint>();
    }
    void dockedPlace() {
        QFETCH(int, placement);
        QFETCH(std::optional<QPoint>, place);
        QCOMPARE(DockedWindowPlace(PartsListPlacement(placement), QRect(100, 200, 800, 600), QSize(300, 250)),
                 place);
    }

    // A small screen (work area 0, 0, 1000 x 900 under a main frame at (100, 200), 800 x 600):
    // the list's frame (300 x 250, at least 80 x 60) stays beside the main window, as narrow
    // (or as low) as the room its side leaves; a list that cannot be that narrow lies over the
    // main window only by what its least size leaves over.
    void dockedFrameOnSmallScreen_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<std::optional<QRect>>("frame");
        const QSize small(80, 60);
        QTest::newRow("left") << int(PartsListPlacement::Left) << small
                              << std::optional(QRect(0, 200, 100, 250));
        QTest::newRow("right") << int(PartsListPlacement::Right) << small
                               << std::optional(QRect(900, 200, 100, 250));
        QTest::newRow("top") << int(PartsListPlacement::Top) << small
                             << std::optional(QRect(100, 0, 300, 200));
        QTest::newRow("bottom") << int(PartsListPlacement::Bottom) << small
                                << std::optional(QRect(100, 800, 300, 100));
        QTest::newRow("right, at least 150 wide")
            << int(PartsListPlacement::Right) << QSize(150, 60) << std::optional(QRect(850, 200, 150, 250));
        QTest::newRow("bottom, at least 120 high")
            << int(PartsListPlacement::Bottom) << QSize(80, 120) << std::optional(QRect(100, 780, 300, 120));
        QTest::newRow("none") << int(PartsListPlacement::None) << small << std::optional<QRect>();
    }
    void dockedFrameOnSmallScreen() {
        QFETCH(int, placement);
        QFETCH(QSize, least);
        QFETCH(std::optional<QRect>, frame);
        QCOMPARE(DockedWindowFrame(PartsListPlacement(placement), QRect(100, 200, 800, 600), QSize(300, 250),
                                   least, QRect(0, 0, 1000, 900)),
                 frame);
        // Where the side has room the frame is the window's own, beside the main window.
        const std::optional<QPoint> place =
            DockedWindowPlace(PartsListPlacement(placement), QRect(400, 300, 800, 600), QSize(300, 250));
        QCOMPARE(DockedWindowFrame(PartsListPlacement(placement), QRect(400, 300, 800, 600), QSize(300, 250),
                                   least, QRect(0, 0, 2000, 1400)),
                 place ? std::optional(QRect(*place, QSize(300, 250))) : std::optional<QRect>());
    }

    void followsResizeOnlyTowardsGrowingSides() {
        QVERIFY(PlacementFollowsResize(PartsListPlacement::Right));
        QVERIFY(PlacementFollowsResize(PartsListPlacement::Bottom));
        for (PartsListPlacement p : {PartsListPlacement::Left, PartsListPlacement::Top, PartsListPlacement::None,
                                     PartsListPlacement::Integrated})
            QVERIFY(!PlacementFollowsResize(p));
    }

    void menuTagsAndImages() {
        const struct {
            int Tag;
            PartsListPlacement Placement;
            int Image;
            const char* Control;
        } rows[] = {{1, PartsListPlacement::Integrated, 12, "PL_INTEGRATED"},
                    {2, PartsListPlacement::Top, 14, "PL_TOP"},
                    {3, PartsListPlacement::Left, 4, "PL_LEFT"},
                    {4, PartsListPlacement::Right, 6, "PL_RIGHT"},
                    {5, PartsListPlacement::Bottom, 8, "PL_BOTTOM"},
                    {6, PartsListPlacement::None, 10, "PL_NONE"}};
        for (const auto& row : rows) {
            QCOMPARE(PlacementOfMenuTag(row.Tag), std::optional(row.Placement));
            QCOMPARE(MenuTagOfPlacement(row.Placement), row.Tag);
            QCOMPARE(PlacementImageIndex(row.Placement), row.Image);
            QCOMPARE(QLatin1String(PlacementControlName(row.Placement)), QLatin1String(row.Control));
        }
        QCOMPARE(PlacementOfMenuTag(0), std::nullopt);
        QCOMPARE(PlacementOfMenuTag(7), std::nullopt);
        QCOMPARE(PlacementHint(QStringLiteral("Parts list"), QStringLiteral("Left")),
                 QStringLiteral("Parts list: Left"));
    }
};

QTEST_GUILESS_MAIN(TestPartsListPlacement)
#include "tst_parts_list_placement.moc"
