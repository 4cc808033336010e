#include "core/controls/smart_tabs_model.h"

#include <QTest>

using namespace zembrix;

namespace {

// A strip whose captions are numbers giving their own text width in pixels.
SmartTabsModel NumberStrip(int width, const QStringList& tabs) {
    SmartTabsModel model;
    model.TextWidth = [](const QString& caption) { return caption.toInt(); };
    model.SetSize(width, SmartTabsModel::StripHeight);
    model.SetTabs(tabs);
    return model;
}

// Three fixed-width tabs on an 800-pixel strip without add button: each 207 wide, corners at
// 0–207, 192–399 and 384–591, so neighbours overlap by 15 pixels.
SmartTabsModel ThreeTabs() {
    SmartTabsModel model;
    model.TextWidth = [](const QString& caption) { return int(caption.size()) * 7; };
    model.Options.ShowButton = false;
    model.SetSize(800, SmartTabsModel::StripHeight);
    model.SetTabs({"Alpha", "Beta", "Gamma"});
    return model;
}

// Five fixed-width tabs on a 400-pixel strip: scrolling mode, 100 pixels per tab, a viewport of
// 336 pixels and 180 pixels to scroll.
SmartTabsModel ScrollingStrip() {
    SmartTabsModel model;
    model.TextWidth = [](const QString& caption) { return int(caption.size()) * 7; };
    model.SetSize(400, SmartTabsModel::StripHeight);
    model.SetTabs({"a", "b", "c", "d", "e"});
    return model;
}

} // namespace

class TestSmartTabsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ten auto-sized tabs without add button or close buttons: normal mode while
    // pinnedSpan + 15 + Σ(width − 15) ≤ W − 32, scrolling mode from one pixel more.
    void normalScrollingThreshold_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("lastCaption");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("scrolling");
        // Nine captions of 90 and one of 93: Σ(t + 36 − 15) = 1113 = 1160 − 32 − 15.
        QTest::newRow("fits exactly") << 1160 << "93" << false << false;
        QTest::newRow("one pixel narrower") << 1159 << "93" << false << true;
        QTest::newRow("one pixel wider caption") << 1160 << "94" << false << true;
        QTest::newRow("one pixel wider strip") << 1161 << "94" << false << false;
        // A pinned first tab (48 wide, pinnedSpan 33 + offset 3) replaces one 90 tab (111 wide, advance 96):
        // 36 + 15 + 8 × 111 + (93 + 21) = 1053 ≤ W − 32.
        QTest::newRow("pinned fits") << 1085 << "93" << true << false;
        QTest::newRow("pinned one pixel narrower") << 1084 << "93" << true << true;
    }
    void normalScrollingThreshold() {
        QFETCH(int, width);
        QFETCH(QString, lastCaption);
        QFETCH(bool, pinned);
        QFETCH(bool, scrolling);
        SmartTabsModel model;
        model.TextWidth = [](const QString& caption) { return caption.toInt(); };
        model.Options.AutoSizeTabs = true;
        model.Options.ShowButton = false;
        model.Options.ShowClose = false;
        if (pinned)
            model.Options.TabOffset = 3;
        model.SetSize(width, SmartTabsModel::StripHeight);
        QStringList tabs;
        for (int i = 0; i < 9; ++i)
            tabs << QStringLiteral("90");
        if (pinned)
            tabs[0] = QStringLiteral("!pinned");
        tabs << lastCaption;
        model.SetTabs(tabs);
        QCOMPARE(model.Layout().ScrollMode, scrolling);
        QCOMPARE(model.Layout().PinnedCount, pinned ? 1 : 0);
    }

    void fixedWidths() {
        SmartTabsModel model = ThreeTabs();
        QCOMPARE(model.Layout().ScrollMode, false);
        QCOMPARE(model.Layout().CommonWidth, 207);
        QCOMPARE(model.TabLeft(1), 192);
        QCOMPARE(model.TabLeft(2), 384);
        // Many tabs: never narrower than 100 + 15, scrolling with 100 pixels per tab.
        SmartTabsModel many = NumberStrip(600, QStringList(12, QStringLiteral("5")));
        QCOMPARE(many.Layout().ScrollMode, true);
        QCOMPARE(many.Layout().CommonWidth, 115);
        QCOMPARE(many.Layout().ScrollAreaWidth, 536);
        QCOMPARE(many.Layout().MaxScroll, 12 * 100 + 16 - 536);
    }

    void pinnedTabs() {
        SmartTabsModel model = NumberStrip(800, {"!home", "10", "!late", "20"});
        // A pinned tab after unpinned ones is counted; the first PinnedCount tabs get the pinned width.
        QCOMPARE(model.Layout().PinnedCount, 2);
        QCOMPARE(model.GetTabWidth(0), 48);
        QCOMPARE(model.GetTabWidth(1), 48);
        QCOMPARE(model.GetTabCaption(0), QStringLiteral("home"));
        QCOMPARE(model.GetTabCaption(1), QStringLiteral("10"));
        QCOMPARE(model.GetTabCaption(7), QString());

        // An empty marker pins nothing: a list named "!x" keeps its caption.
        model.Options.PinnedStr.clear();
        model.CalcTabLayout();
        QCOMPARE(model.Layout().PinnedCount, 0);
        QVERIFY(!model.IsPinned(0));
        QCOMPARE(model.GetTabCaption(0), QStringLiteral("!home"));
    }

    void tabAtPos_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        // At y = 20 tabs 0 and 1 overlap for x 197 to 202, tabs 1 and 2 for x 389 to 394.
        QTest::newRow("inside tab 0") << 0 << 100 << 20 << 0;
        QTest::newRow("inside tab 1") << 0 << 300 << 20 << 1;
        QTest::newRow("overlap: left tab on top") << 0 << 199 << 20 << 0;
        QTest::newRow("overlap: left tab on top of inactive right") << 2 << 199 << 20 << 0;
        QTest::newRow("overlap: active right tab wins") << 1 << 199 << 20 << 1;
        QTest::newRow("second overlap: left tab") << 0 << 391 << 20 << 1;
        QTest::newRow("second overlap: active right tab") << 2 << 391 << 20 << 2;
        QTest::newRow("second overlap: active left tab") << 1 << 391 << 20 << 1;
        QTest::newRow("above the tabs") << 0 << 100 << 2 << -1;
        QTest::newRow("slanted gap at the top") << 0 << 195 << 5 << -1;
        QTest::newRow("right of the last tab") << 0 << 700 << 20 << -1;
        QTest::newRow("left of the first tab") << 0 << -5 << 20 << -1;
    }
    void tabAtPos() {
        QFETCH(int, active);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, expected);
        SmartTabsModel model = ThreeTabs();
        model.SetActiveTab(active);
        QCOMPARE(model.TabAtPos(x, y), expected);
    }

    void tabAtPosScrolling() {
        SmartTabsModel model = ScrollingStrip();
        QVERIFY(model.Layout().ScrollMode);
        QCOMPARE(model.Layout().MaxScroll, 180);
        QCOMPARE(model.TabAtPos(10, 20), -1);  // left scroll zone
        QCOMPARE(model.TabAtPos(30, 20), 0);   // viewport x 10
        QCOMPARE(model.TabAtPos(200, 20), 1);  // viewport x 180
        QCOMPARE(model.TabAtPos(360, 20), -1); // right scroll zone
        model.ScrollTabs(+1);
        model.ScrollTabs(+1);
        QCOMPARE(model.Layout().ScrollOffset, 50);
        QCOMPARE(model.TabAtPos(200, 20), 2); // viewport x 230
        // The overlap of tabs 1 and 2 around viewport x 207: the left tab unless the right one is active.
        QCOMPARE(model.TabAtPos(177, 20), 1);
        QVERIFY(model.SetActiveTab(2));
        QCOMPARE(model.TabAtPos(177, 20), 2);
    }

    void closeAndAddButtons() {
        SmartTabsModel model = ThreeTabs();
        // Close button of tab 0 (right corner 207): x 180 to 191, y 12 to 23.
        QCOMPARE(model.Layout().TabHeight, 25);
        QCOMPARE(model.CloseButtonAt(185, 15), 0);
        QCOMPARE(model.CloseButtonAt(179, 15), -1);
        QCOMPARE(model.CloseButtonAt(192, 15), -1);
        QCOMPARE(model.CloseButtonAt(185, 11), -1);
        QCOMPARE(model.CloseButtonAt(377, 20), 1);
        model.Options.ShowClose = false;
        QCOMPARE(model.CloseButtonAt(185, 15), -1);

        // The add button follows the last tab; without tabs there is none.
        model.Options.ShowButton = true;
        model.CalcTabLayout();
        const int a = model.Layout().AddButtonX;
        QCOMPARE(a, 3 * 192 + 15 + 1);
        QVERIFY(model.PtInAddButton(a + 12, SmartTabsModel::TabTop + 14));
        QVERIFY(!model.PtInAddButton(a + 12, SmartTabsModel::TabTop + 2));
        model.SetTabs({});
        QVERIFY(!model.PtInAddButton(a + 12, SmartTabsModel::TabTop + 14));
        QCOMPARE(model.TabAtPos(10, 20), -1);
        QCOMPARE(model.CloseButtonAt(10, 20), -1);
    }

    void setActiveTab_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("fires");
        QTest::newRow("another tab") << 2 << 2 << true;
        QTest::newRow("the current tab fires again") << 1 << 1 << true;
        QTest::newRow("the tab count") << 3 << 0 << false;
        QTest::newRow("negative") << -1 << 0 << false;
    }
    void setActiveTab() {
        QFETCH(int, value);
        QFETCH(int, active);
        QFETCH(bool, fires);
        SmartTabsModel model = ThreeTabs();
        model.SetActiveTab(1);
        QCOMPARE(model.SetActiveTab(value), fires);
        QCOMPARE(model.ActiveTab(), active);
    }

    void setTabsKeepsTheActiveTabInside() {
        SmartTabsModel model = ThreeTabs();
        model.SetActiveTab(2);
        QCOMPARE(model.SetTabs({"a", "b", "c", "d"}), 1);
        QCOMPARE(model.ActiveTab(), 2);
        QCOMPARE(model.SetTabs({"a"}), 2); // moved to the last tab, then the change itself
        QCOMPARE(model.ActiveTab(), 0);
        model.SetActiveTab(0);
        QCOMPARE(model.SetTabs({}), 1);
        QCOMPARE(model.ActiveTab(), 0);
    }

    void deleteTab() {
        SmartTabsModel model = ThreeTabs();
        model.SetActiveTab(2);
        QVERIFY(!model.DeleteTab(3));
        QVERIFY(model.DeleteTab(0)); // an earlier tab goes: the index is not shifted
        QCOMPARE(model.Tabs(), QStringList({"Beta", "Gamma"}));
        QCOMPARE(model.ActiveTab(), 1);
        QVERIFY(model.DeleteTab(1)); // the active last tab goes: the new last one
        QCOMPARE(model.ActiveTab(), 0);
        QVERIFY(model.DeleteTab(0)); // the last tab of all: tab 0, never -1
        QCOMPARE(model.TabCount(), 0);
        QCOMPARE(model.ActiveTab(), 0);
        QCOMPARE(model.Layout().PinnedCount, 0);
    }

    void renameOnlyForNamedTabs() {
        QVERIFY(SmartTabsModel::CanRename(0));
        QVERIFY(SmartTabsModel::CanRename(9));
        QVERIFY(!SmartTabsModel::CanRename(10));
        QVERIFY(!SmartTabsModel::CanRename(94));
        QVERIFY(!SmartTabsModel::CanRename(-1));
    }

    void scrollAndWheelClamps() {
        SmartTabsModel model = ScrollingStrip();
        for (int i = 0; i < 10; ++i)
            QVERIFY(model.Wheel(+120));
        QCOMPARE(model.Layout().ScrollOffset, 180);
        QVERIFY(model.Wheel(-120));
        QCOMPARE(model.Layout().ScrollOffset, 155);
        for (int i = 0; i < 10; ++i)
            model.Wheel(-120);
        QCOMPARE(model.Layout().ScrollOffset, 0);
        QVERIFY(!model.Wheel(0));

        // Normal mode: the wheel does nothing.
        SmartTabsModel normal = ThreeTabs();
        QVERIFY(!normal.Wheel(+120));
        QCOMPARE(normal.Layout().ScrollOffset, 0);

        // Three tabs without add button on 600 pixels scroll with a negative MaxScroll: nothing
        // to scroll, the offset stays 0.
        SmartTabsModel few;
        few.Options.ShowButton = false;
        few.SetSize(600, SmartTabsModel::StripHeight);
        few.SetTabs({"a", "b", "c"});
        QVERIFY(few.Layout().ScrollMode);
        QVERIFY(few.Layout().MaxScroll < 0);
        few.Wheel(+120);
        few.ScrollTabs(+1);
        QCOMPARE(few.Layout().ScrollOffset, 0);
        few.CalcTabLayout();
        QCOMPARE(few.Layout().ScrollOffset, 0);
    }

    void scrollIntoView() {
        SmartTabsModel model = ScrollingStrip();
        // The last tab: scrolled so that its right corner ends the view.
        QVERIFY(model.SetActiveTab(4));
        QCOMPARE(model.Layout().ScrollOffset, 180);
        QVERIFY(model.SetActiveTab(0));
        QCOMPARE(model.Layout().ScrollOffset, 0);
        QVERIFY(model.SetActiveTab(3));
        QCOMPARE(model.Layout().ScrollOffset, 415 - 336 + 1);
        // Widening the strip back to a fitting width clamps the offset.
        model.Resize(900, SmartTabsModel::StripHeight);
        model.CalcTabLayout();
        QVERIFY(!model.Layout().ScrollMode);
    }

    void enteringScrollingModeShowsTheActiveTab() {
        SmartTabsModel model = NumberStrip(1200, {"a", "b", "c", "d", "e"});
        QVERIFY(!model.Layout().ScrollMode);
        model.SetActiveTab(4);
        model.SetSize(400, SmartTabsModel::StripHeight);
        model.CalcTabLayout();
        QVERIFY(model.Layout().ScrollMode);
        QCOMPARE(model.Layout().ScrollOffset, 180);
    }

    void pointInPolygon() {
        const TabPolygon tab = SmartTabsModel::PolygonBetween(0, 100, 4, 30);
        QVERIFY(SmartTabsModel::PointInPolygon(tab, 50, 15));
        QVERIFY(!SmartTabsModel::PointInPolygon(tab, 50, 3));
        QVERIFY(!SmartTabsModel::PointInPolygon(tab, 50, 29)); // the bottom edge is outside
        QVERIFY(SmartTabsModel::PointInPolygon(tab, 50, 28));
        QVERIFY(!SmartTabsModel::PointInPolygon(tab, 3, 10));
    }
};

QTEST_MAIN(TestSmartTabsModel)
#include "tst_smart_tabs_model.moc"
