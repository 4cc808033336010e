/*
 * Holds the strip's strings, the active index and a cached layout, and answers geometry questions
 * from them. CalcTabLayout chooses between normal and scrolling mode and fills the cache that
 * widths, outlines and hit tests read. SetTabs and DeleteTab run it themselves; after SetSize,
 * Resize, MoveTab, SetTabText or a change of Options the caller has to run it before the answers
 * match. In scrolling mode the pinned tabs stay in strip coordinates, while the unpinned ones have
 * viewport coordinates shifted by ScrollOffset.
 */
#include "core/controls/smart_tabs_model.h"

#include <algorithm>

namespace zembrix {

namespace {
// Neighbouring tabs overlap, so a tab 115 wide moves the next one's left corner by only 100.
constexpr int Advance(int width) {
    return width - SmartTabsModel::TabOverlap;
}
} // namespace

SmartTabsModel::SmartTabsModel() {
    layout_.TabHeight = height_ - TabTop - 1;
}

void SmartTabsModel::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

int SmartTabsModel::SetTabs(const QStringList& tabs) {
    tabs_ = tabs;
    CalcTabLayout();
    int events = 0;
    // An empty list asks for tab -1 here, which resets the active tab to 0 and gives false, so the
    // result stays 1.
    if (activeTab_ > TabCount() - 1 && SetActiveTab(TabCount() - 1))
        ++events;
    return events + 1;
}

void SmartTabsModel::MoveTab(int from, int to) {
    if (from < 0 || to < 0 || from >= TabCount() || to >= TabCount() || from == to)
        return;
    // The active index keeps its number, so another string may now be the active one; a caller
    // that drags the active tab has to move the index too.
    tabs_.move(from, to);
}

void SmartTabsModel::SetTabText(int index, const QString& text) {
    if (index >= 0 && index < TabCount())
        tabs_[index] = text;
}

bool SmartTabsModel::SetActiveTab(int value) {
    if (value >= 0 && value < TabCount()) {
        activeTab_ = value;
        if (layout_.ScrollMode && value >= layout_.PinnedCount) {
            // Going back to offset 0 first means the last tab is brought in by its right end, so
            // the strip stops at the same place wherever it stood before.
            if (value == TabCount() - 1) {
                layout_.ScrollOffset = 0;
                layout_.ViewLeft = 0;
                layout_.ViewRight = layout_.ScrollAreaWidth;
            }
            ScrollIntoView(value - layout_.PinnedCount);
        }
        return true;
    }
    activeTab_ = 0;
    // With pinned tabs, tab 0 is one of them and lies outside the scrolled area, so there is
    // nothing to scroll to.
    if (layout_.ScrollMode && layout_.PinnedCount == 0)
        ScrollIntoView(0);
    return false;
}

void SmartTabsModel::SetActiveTabQuietly(int value) {
    if (value >= 0 && value < TabCount())
        activeTab_ = value;
}

bool SmartTabsModel::DeleteTab(int index) {
    if (index < 0 || index >= TabCount())
        return false;
    tabs_.removeAt(index);
    // The active tab is not shifted when an earlier tab goes; it stays inside the list, and an
    // empty list keeps tab 0 as the active one.
    if (activeTab_ > TabCount() - 1)
        activeTab_ = std::max(TabCount() - 1, 0);
    // Has to come before the scrolling below: the removal can change PinnedCount, shorten the
    // strip or end scrolling mode.
    CalcTabLayout();
    if (layout_.ScrollMode && activeTab_ >= layout_.PinnedCount) {
        if (activeTab_ == TabCount() - 1) {
            layout_.ScrollOffset = 0;
            layout_.ViewLeft = 0;
            layout_.ViewRight = layout_.ScrollAreaWidth;
        }
        ScrollIntoView(activeTab_ - layout_.PinnedCount);
    }
    return true;
}

// The prefix in the string is what pins a tab: with "!", the string "!Home" is pinned and its
// caption is "Home". An empty prefix pins nothing.
bool SmartTabsModel::IsPinned(int index) const {
    return index >= 0 && index < TabCount() && !Options.PinnedStr.isEmpty() &&
           tabs_[index].startsWith(Options.PinnedStr);
}

QString SmartTabsModel::GetTabCaption(int index) const {
    if (index < 0 || index >= TabCount())
        return {};
    return IsPinned(index) ? tabs_[index].mid(Options.PinnedStr.size()) : tabs_[index];
}

int SmartTabsModel::MeasureCaption(int index, bool scrolled) const {
    const QString caption = GetTabCaption(index);
    if (scrolled && Options.GdiPlusText && PlusTextWidth)
        return PlusTextWidth(caption);
    return TextWidth ? TextWidth(caption) : 0;
}

int SmartTabsModel::ExtraWidth(int index, int textWidth) const {
    // A caption 60 wide gives a tab of 96, or 110 with a close button, and 16 more with an image.
    // With AutoHideClose the width depends on which tab is active, so a change of the active tab
    // shifts the tabs after it.
    int width = textWidth + 36;
    if (Options.ShowClose && (!Options.AutoHideClose || index == activeTab_))
        width = textWidth + 50;
    if (Options.ShowImages && ImageIndexOf && ImageIndexOf(index) != -1)
        width += 16;
    return width;
}

int SmartTabsModel::GetTabWidth(int index) const {
    if (index < 0 || index >= TabCount())
        return 0;
    // Goes by position and not by the prefix, so the pinned tabs have to stand at the front of the
    // list.
    if (index < layout_.PinnedCount)
        return PinnedTabWidth;
    if (Options.AutoSizeTabs)
        return ExtraWidth(index, MeasureCaption(index, false));
    return layout_.CommonWidth;
}

int SmartTabsModel::GetScrollTabWidth(int unpinnedIndex) const {
    const int index = layout_.PinnedCount + unpinnedIndex;
    if (unpinnedIndex < 0 || index >= TabCount())
        return 0;
    if (Options.AutoSizeTabs)
        return ExtraWidth(index, MeasureCaption(index, true));
    return layout_.CommonWidth;
}

void SmartTabsModel::ClampScrollOffset() {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    layout_.ScrollOffset = std::clamp(layout_.ScrollOffset, 0, std::max(layout_.MaxScroll, 0));
}

void SmartTabsModel::CalcTabLayout() {
    SmartTabsLayout& l = layout_;
    // Remembered because only the switch into scrolling mode, at the end, moves the view to the
    // active tab; later layouts leave the scroll position alone apart from clamping it.
    const bool wasScrolling = l.ScrollMode;
    l.ScrollMode = false;
    int avail = width_ - Options.TabOffset - TabOverlap;
    if (Options.ShowButton)
        avail -= 32;
    l.PinnedCount = 0;
    for (int i = 0; i < TabCount(); ++i)
        if (IsPinned(i))
            ++l.PinnedCount;
    const int unpinned = TabCount() - l.PinnedCount;
    const int pinnedSpan = l.PinnedCount * Advance(PinnedTabWidth) + Options.TabOffset;
    avail -= pinnedSpan;

    // Shares the free width evenly: a strip 600 wide with the add button, no offset and three
    // unpinned tabs has 600 - 15 - 32 = 553, so w is 184 and CommonWidth 199.
    int w = unpinned > 0 ? avail / unpinned : 0;
    if (w < MinTabWidth)
        w = MinTabWidth;
    // When even the least width does not fit, w goes up to the maximum, which makes the overflow
    // test below choose scrolling mode.
    if (avail < (w - TabOverlap) * unpinned)
        w = MaxTabWidth;
    if (w > MaxTabWidth)
        w = MaxTabWidth;
    l.CommonWidth = w + TabOverlap;

    l.PinnedEnd = l.PinnedCount > 0 ? pinnedSpan + TabOverlap : 0;
    // The 64 pixels are the left scroll zone (20) plus the 44 at the right edge that hold the
    // right scroll zone and the add button; TabAtPos uses the same margins.
    l.ScrollAreaWidth = width_ - l.PinnedEnd - 64;

    if (unpinned > 0) {
        auto autoSpan = [&] {
            int span = 0;
            for (int j = 0; j < unpinned; ++j)
                span += Advance(GetScrollTabWidth(j));
            return span;
        };
        const int span = Options.AutoSizeTabs ? autoSpan() : unpinned * w;
        // In the example of three tabs 15 + 3 * 184 = 567 stays within 568, so the strip does not
        // scroll; six tabs at 100 need 615 and do.
        if (pinnedSpan + TabOverlap + span > width_ - 32) {
            l.ScrollMode = true;
            l.CommonWidth = MinTabWidth + TabOverlap;
            l.UnpinnedCount = unpinned;
            // Five tabs of the least width in an area of 300 give 500 + 15 + 1 - 300 = 216, the
            // same offset at which ScrollIntoView shows the last tab.
            l.MaxScroll = (Options.AutoSizeTabs ? autoSpan() : unpinned * MinTabWidth) + TabOverlap + 1 -
                          l.ScrollAreaWidth;
        }
    }
    // A strip whose tabs fit in the viewport has nothing to scroll: the offset never leaves
    // 0 .. max(MaxScroll, 0).
    ClampScrollOffset();
    if (l.ScrollMode) {
        l.ViewLeft = l.ScrollOffset;
        l.ViewRight = l.ScrollOffset + l.ScrollAreaWidth;
    }

    // The add button follows the last tab's right corner in normal mode.
    int advance = l.PinnedCount * Advance(PinnedTabWidth);
    for (int j = 0; j < unpinned; ++j)
        advance += Advance(GetScrollTabWidth(j));
    l.AddButtonX = Options.TabOffset + advance + TabOverlap + 1;
    l.TabHeight = height_ - TabTop - 1;

    if (l.ScrollMode && !wasScrolling && activeTab_ > l.PinnedCount)
        ScrollIntoView(activeTab_ - l.PinnedCount);
}

int SmartTabsModel::TabLeft(int index) const {
    int left = Options.TabOffset;
    for (int k = 0; k < index; ++k)
        left += Advance(GetTabWidth(k));
    return left;
}

int SmartTabsModel::ScrollTabLeft(int unpinnedIndex) const {
    int left = 0;
    for (int k = 0; k < unpinnedIndex; ++k)
        left += Advance(GetScrollTabWidth(k));
    return left;
}

TabPolygon SmartTabsModel::PolygonBetween(int left, int right, int top, int height) {
    // The height is that of the whole strip, so the foot of the outline lies on the strip's last
    // row: top 4 and height 30 give rows 4 to 29.
    const int l = left, r = right, t = top, b = height - 1;
    return {QPoint(l, b),         QPoint(l + 2, b - 3), QPoint(l + 11, t + 2), QPoint(l + 12, t + 1),
            QPoint(l + 14, t),    QPoint(r - 14, t),    QPoint(r - 12, t + 1), QPoint(r - 11, t + 2),
            QPoint(r - 2, b - 3), QPoint(r, b)};
}

TabPolygon SmartTabsModel::GetTabPolygon(int index) const {
    const int left = TabLeft(index);
    return PolygonBetween(left, left + GetTabWidth(index), TabTop, height_);
}

TabPolygon SmartTabsModel::GetScrollTabPolygon(int unpinnedIndex) const {
    const int left = ScrollTabLeft(unpinnedIndex);
    return PolygonBetween(left, left + GetScrollTabWidth(unpinnedIndex), TabTop, height_);
}

bool SmartTabsModel::PointInPolygon(std::span<const QPoint> points, int x, int y) {
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const int xi = points[i].x(), yi = points[i].y(), xj = points[j].x(), yj = points[j].y();
        // Each edge counts its upper end and not its lower one, so a corner shared by two edges is
        // not counted twice. A horizontal edge fails the first test, which also keeps the division
        // from meeting a zero.
        if (std::min(yi, yj) <= y && y < std::max(yi, yj) &&
            x < xi + double(xj - xi) * double(y - yi) / double(yj - yi))
            inside = !inside;
    }
    return inside;
}

// With PinnedEnd 81 and an offset of 40, screen x 101, the first column of the view, becomes 40.
int SmartTabsModel::ViewportX(int x) const {
    return x + layout_.ScrollOffset - (layout_.PinnedEnd + 20);
}

// Guesses a tab from the sum of the advances, then corrects the guess with the outlines of its
// neighbours, since slanted sides overlap. Screen coordinates go in; the result is an index into
// the whole list, or -1.
int SmartTabsModel::TabAtPos(int x, int y) const {
    const SmartTabsLayout& l = layout_;
    if (l.ScrollMode && x > l.PinnedEnd) {
        // The scroll zones and the add button belong to no tab, even where a scrolled tab's
        // outline would reach beneath them.
        if (x < l.PinnedEnd + 20 || x > width_ - 44)
            return -1;
        const int v = ViewportX(x);
        const int n = l.UnpinnedCount;
        int c = 0;
        if (Options.AutoSizeTabs) {
            int sum = 0, k = 0;
            while (k < n) {
                sum += Advance(GetScrollTabWidth(k));
                ++k;
                if (v <= sum)
                    break;
            }
            c = std::max(k - 1, 0);
        } else {
            // With an advance of 100, x 105 guesses tab 1, though tab 0 reaches to 115; at y 22
            // both outlines hold the point, and tab 0 wins unless tab 1 is active.
            c = v / Advance(l.CommonWidth);
        }
        auto in = [&](int j) { return j >= 0 && j < n && PointInPolygon(GetScrollTabPolygon(j), v, y); };
        // In an overlap the tab to the left lies on top, unless the candidate is the active tab.
        const bool p = c > 0 && in(c - 1) && !(l.PinnedCount + c == activeTab_ && in(c));
        const bool q = c < n - 1 && in(c + 1);
        if (p)
            --c;
        if (q)
            ++c;
        if (c < 0 || c >= n || !in(c))
            return -1;
        return l.PinnedCount + c;
    }
    // Pinned tabs in scrolling mode come through here too, as they do not scroll. A point at or
    // left of the offset leaves the guess at -1.
    int edge = Options.TabOffset, k = 0;
    while (edge < x && k < TabCount()) {
        edge += Advance(GetTabWidth(k));
        ++k;
    }
    int c = k - 1;
    auto in = [&](int j) { return j >= 0 && j < TabCount() && PointInPolygon(GetTabPolygon(j), x, y); };
    const bool p = c > 0 && in(c - 1) && !(c == activeTab_ && in(c));
    const bool q = c < TabCount() - 1 && in(c + 1);
    if (p)
        --c;
    if (q)
        ++c;
    if (c < 0 || !in(c))
        return -1;
    // The first unpinned tab measured as if it were not scrolled lies under the viewport.
    if (l.ScrollMode && c == l.PinnedCount)
        return -1;
    return c;
}

bool SmartTabsModel::InCloseButton(int right, int x, int y) const {
    // A strip 30 high has a TabHeight of 25, so the button covers rows 12 to 23.
    const int top = TabTop + layout_.TabHeight / 2 - 4;
    return x >= right - 27 && x < right - 15 && y >= top && y < top + 12;
}

int SmartTabsModel::CloseButtonAt(int x, int y) const {
    if (!Options.ShowClose)
        return -1;
    const int c = TabAtPos(x, y);
    if (c == -1 || c < layout_.PinnedCount)
        return -1;
    if (Options.AutoHideClose && c != activeTab_ &&
        (Options.AutoSizeTabs || layout_.CommonWidth < MinCloseWidth))
        return -1;
    return InCloseButton(TabLeft(c) + GetTabWidth(c), x, y) ? c : -1;
}

int SmartTabsModel::ScrollCloseButtonAt(int x, int y) const {
    const int t = TabAtPos(x, y);
    // A miss gives -1, which lies below any PinnedCount, so this line turns away both misses and
    // pinned tabs.
    if (t < layout_.PinnedCount)
        return -1;
    const int j = t - layout_.PinnedCount;
    // The tab's right corner is in viewport coordinates, so x has to be converted as well;
    // TabAtPos above takes the screen x.
    return InCloseButton(ScrollTabLeft(j) + GetScrollTabWidth(j), ViewportX(x), y) ? t : -1;
}

std::array<QPoint, 8> SmartTabsModel::AddButtonPolygon() const {
    const int a = layout_.AddButtonX, t = TabTop;
    return {QPoint(a + 4, t + 21), QPoint(a + 1, t + 19), QPoint(a - 3, t + 7),   QPoint(a - 2, t + 6),
            QPoint(a + 21, t + 6), QPoint(a + 23, t + 8), QPoint(a + 27, t + 20), QPoint(a + 26, t + 21)};
}

bool SmartTabsModel::PtInAddButton(int x, int y) const {
    // Without tabs no add button is drawn.
    if (tabs_.isEmpty())
        return false;
    // While scrolling, the button no longer follows the last tab but sits in a fixed rectangle at
    // the right edge.
    if (layout_.ScrollMode)
        return InScrollAddRect(x, y);
    return PointInPolygon(AddButtonPolygon(), x, y);
}

bool SmartTabsModel::InLeftScrollZone(int x) const {
    return x >= layout_.PinnedEnd && x < layout_.PinnedEnd + 20;
}

bool SmartTabsModel::InRightScrollZone(int x) const {
    // Ends where the add button's rectangle begins: at width 600 the zone is 556 to 575 and the
    // button 576 to 593.
    return x >= width_ - 44 && x < width_ - 24;
}

bool SmartTabsModel::InScrollAddRect(int x, int y) const {
    return x >= width_ - 24 && x < width_ - 6 && y >= height_ - 20 && y < height_ - 4;
}

// Relies on ViewRight matching ScrollOffset on entry, so code that resets one has to reset the
// other. With a view of 300 at offset 0, a tab from 300 to 415 moves the offset to 116.
void SmartTabsModel::ScrollIntoView(int unpinnedIndex) {
    if (unpinnedIndex < 0)
        return;
    SmartTabsLayout& l = layout_;
    const int left = ScrollTabLeft(unpinnedIndex);
    const int right = left + GetScrollTabWidth(unpinnedIndex);
    if (l.ViewRight < right)
        l.ScrollOffset += right - l.ViewRight + 1;
    // A tab wider than the view shows its left end, where its caption begins: scrolled by its
    // right end alone, the first tab of a strip not yet laid out at its width stayed cut at the
    // left once the strip had room.
    if (left < l.ScrollOffset)
        l.ScrollOffset = left;
    l.ViewLeft = l.ScrollOffset;
    l.ViewRight = l.ScrollOffset + l.ScrollAreaWidth;
}

void SmartTabsModel::ScrollTabs(int direction) {
    SmartTabsLayout& l = layout_;
    if (direction == -1)
        l.ScrollOffset = std::max(l.ScrollOffset - ScrollStep, 0);
    else
        l.ScrollOffset = std::min(l.ScrollOffset + ScrollStep, std::max(l.MaxScroll, 0));
    l.ViewLeft = l.ScrollOffset;
    l.ViewRight = l.ScrollOffset + l.ScrollAreaWidth;
}

bool SmartTabsModel::Wheel(int delta) {
    if (!layout_.ScrollMode || delta == 0)
        return false;
    // The size of the turn does not matter: one call is one step.
    ScrollTabs(delta < 0 ? -1 : 1);
    return true;
}

void SmartTabsModel::Resize(int width, int height) {
    SetSize(width, height);
    const int last = TabCount() - layout_.PinnedCount - 1;
    // ViewRight and MaxScroll still come from the last layout here; the new size reaches them with
    // the next CalcTabLayout.
    if (last >= 0 && ScrollTabLeft(last) + GetScrollTabWidth(last) < layout_.ViewRight)
        layout_.ScrollOffset = layout_.MaxScroll;
    ClampScrollOffset();
}

} // namespace zembrix
