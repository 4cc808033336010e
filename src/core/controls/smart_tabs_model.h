#pragma once
// The tab strip's tabs, layout and hit tests, free of widgets: tab widths (text widths come from
// an injected function), normal and scrolling mode, the tab outlines, which tab, close button or
// add button lies under a point, the active tab and scrolling.
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>

namespace zembrix {

// The strip's settings that shape the layout.
struct SmartTabsOptions {
    bool AutoSizeTabs = false;  // each tab as wide as its caption needs
    bool AutoHideClose = false; // only the active tab has a close button
    bool ShowButton = true;     // add button after the last tab
    bool ShowClose = true;      // close buttons on unpinned tabs
    bool ShowImages = false;    // room for a tab image
    bool GdiPlusText = false;   // scrolled tabs are measured with the second text-width function
    QString PinnedStr = QStringLiteral("!");
    int TabOffset = 0; // x of the first tab's left corner
};

// The values a layout computes.
struct SmartTabsLayout {
    int PinnedCount = 0;
    int UnpinnedCount = 0; // as of the last layout in scrolling mode
    int CommonWidth = 0;
    bool ScrollMode = false;
    int PinnedEnd = 0;
    int ScrollAreaWidth = 0;
    int ScrollOffset = 0;
    int MaxScroll = 0;
    int ViewLeft = 0;
    int ViewRight = 0;
    int AddButtonX = 0; // left x of the add button in normal mode
    int TabHeight = 0;  // client height − TabTop − 1
};

using TabPolygon = std::array<QPoint, 10>;

class SmartTabsModel {
public:
    static constexpr int MinTabWidth = 100;
    static constexpr int MaxTabWidth = 192;
    static constexpr int PinnedTabWidth = 48;
    static constexpr int TabOverlap = 15;
    static constexpr int TabTop = 4;
    static constexpr int MinCloseWidth = 100;
    static constexpr int StripHeight = TabTop + 26;
    static constexpr int ScrollStep = MinTabWidth / 4;
    // The host keeps one name and one count for each of the first ten tabs.
    static constexpr int NamedTabs = 10;
    // Only a tab with a name and a count can be renamed.
    static bool CanRename(int tab) { return tab >= 0 && tab < NamedTabs; }

    using TextWidthFunction = std::function<int(const QString&)>;
    // The image index of a tab, -1 for none; unset when the strip has no images to show.
    using ImageIndexFunction = std::function<int(int tab)>;

    SmartTabsModel();

    SmartTabsOptions Options;
    // Width of a caption in the strip's font; the second one measures scrolled tabs with
    // GdiPlusText (the first one serves when it is unset).
    TextWidthFunction TextWidth;
    TextWidthFunction PlusTextWidth;
    ImageIndexFunction ImageIndexOf;

    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    const QStringList& Tabs() const { return tabs_; }
    int TabCount() const { return int(tabs_.size()); }
    // Copies the strings, lays out and keeps the active tab inside the list. Returns how often
    // the tab-change event fires (once more when the active tab had to move to the last tab).
    int SetTabs(const QStringList& tabs);
    // Moves the string at from to index to (the rest shift).
    void MoveTab(int from, int to);
    // Replaces the string of a tab without a layout.
    void SetTabText(int index, const QString& text);

    int ActiveTab() const { return activeTab_; }
    // A valid index becomes active (scrolled into view) and gives true: the tab-change event
    // fires, also for the current value. Any other value makes tab 0 active and gives false.
    bool SetActiveTab(int value);
    // Makes a valid index active without scrolling and without an event (dragging).
    void SetActiveTabQuietly(int value);
    // Deletes a tab; false for an invalid index. The active tab stays inside the list (0 when
    // none is left), and the tab-change and name-change events are due after it.
    bool DeleteTab(int index);

    bool IsPinned(int index) const;
    QString GetTabCaption(int index) const;
    int GetTabWidth(int index) const;
    int GetScrollTabWidth(int unpinnedIndex) const;

    void CalcTabLayout();
    const SmartTabsLayout& Layout() const { return layout_; }

    // Left and right corners of a tab in normal placement, and of an unpinned tab in viewport
    // coordinates (0 = the first unpinned tab's left corner).
    int TabLeft(int index) const;
    int ScrollTabLeft(int unpinnedIndex) const;
    TabPolygon GetTabPolygon(int index) const;
    TabPolygon GetScrollTabPolygon(int unpinnedIndex) const;
    static TabPolygon PolygonBetween(int left, int right, int top, int height);
    // Even-odd crossing test.
    static bool PointInPolygon(std::span<const QPoint> points, int x, int y);

    int TabAtPos(int x, int y) const;
    // The close button of a tab whose right corner is right: x [right − 27, right − 15).
    bool InCloseButton(int right, int x, int y) const;
    // Normal mode: the tab whose close button holds the point, -1 for none.
    int CloseButtonAt(int x, int y) const;
    // Scrolling mode: the unpinned tab under the point when the point lies in its close button.
    int ScrollCloseButtonAt(int x, int y) const;
    // Viewport coordinate of a screen x in scrolling mode.
    int ViewportX(int x) const;
    bool PtInAddButton(int x, int y) const;
    // The eight points of the normal-mode add button around A = AddButtonX.
    std::array<QPoint, 8> AddButtonPolygon() const;
    bool InLeftScrollZone(int x) const;
    bool InRightScrollZone(int x) const;
    bool InScrollAddRect(int x, int y) const;

    void ScrollIntoView(int unpinnedIndex);
    // One step of 25 pixels toward the first tab (direction -1) or the last one, kept inside
    // 0 .. max(MaxScroll, 0).
    void ScrollTabs(int direction);
    // A wheel turn in scrolling mode: negative toward the first tab. False when nothing scrolls
    // (normal mode or no turn).
    bool Wheel(int delta);
    // A new size: in scrolling mode a strip whose last tab ends inside the view scrolls to the end.
    void Resize(int width, int height);

private:
    int MeasureCaption(int index, bool scrolled) const;
    int ExtraWidth(int index, int textWidth) const;
    void ClampScrollOffset();

    QStringList tabs_;
    int activeTab_ = 0;
    int width_ = 150;
    int height_ = StripHeight;
    SmartTabsLayout layout_;
};

} // namespace zembrix
