// Where the floating parts-list window and the 3D preview go beside the main window's frame,
// and the alignment menu's tags, images and hint.
#include "core/partslist/parts_list_placement.h"

#include <QTest>

using namespace zembrix;

Q_DECLARE_METATYPE(std::optional<QPoint>)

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
    // the list's frame (300 x 250) stays wholly on it, on its side as far as the screen allows.
    void dockedPlaceOnSmallScreen_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<std::optional<QPoint>>("place");
        QTest::newRow("left") << int(PartsListPlacement::Left) << std::optional(QPoint(0, 200));
        QTest::newRow("right") << int(PartsListPlacement::Right) << std::optional(QPoint(700, 200));
        QTest::newRow("top") << int(PartsListPlacement::Top) << std::optional(QPoint(100, 0));
        QTest::newRow("bottom") << int(PartsListPlacement::Bottom) << std::optional(QPoint(100, 650));
        QTest::newRow("none") << int(PartsListPlacement::None) << std::optional<QPoint>();
    }
    void dockedPlaceOnSmallScreen() {
        QFETCH(int, placement);
        QFETCH(std::optional<QPoint>, place);
        QCOMPARE(DockedWindowPlace(PartsListPlacement(placement), QRect(100, 200, 800, 600), QSize(300, 250),
                                   QRect(0, 0, 1000, 900)),
                 place);
        // Where the side has room nothing moves it.
        QCOMPARE(DockedWindowPlace(PartsListPlacement(placement), QRect(400, 300, 800, 600), QSize(300, 250),
                                   QRect(0, 0, 2000, 1400)),
                 DockedWindowPlace(PartsListPlacement(placement), QRect(400, 300, 800, 600), QSize(300, 250)));
    }

    void followsResizeOnlyTowardsGrowingSides() {
        QVERIFY(PlacementFollowsResize(PartsListPlacement::Right));
        QVERIFY(PlacementFollowsResize(PartsListPlacement::Bottom));
        for (PartsListPlacement p : {PartsListPlacement::Left, PartsListPlacement::Top, PartsListPlacement::None,
                                     PartsListPlacement::Integrated})
            QVERIFY(!PlacementFollowsResize(p));
    }

    void cadPreviewAtTheRightEdge() {
        QCOMPARE(CadPreviewPlace(QRect(-20, 30, 640, 480)), QPoint(620, 30));
        // On a screen 1000 wide the preview (500 x 400) ends at its right edge.
        QCOMPARE(CadPreviewPlace(QRect(-20, 30, 640, 480), QSize(500, 400), QRect(0, 0, 1000, 800)),
                 QPoint(500, 30));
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
