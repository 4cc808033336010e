/*
 * Ties each placement to its menu tag, image and control name through one constant table, and
 * computes where a floating window stands from frame rectangles alone. The lookups scan that table
 * in either direction. DockedWindowFrame calls DockedWindowPlace twice: first to learn whether the
 * placement docks at all, then, once the size is cut to the room on that side, to get the corner
 * for the final size.
 */
#include "core/partslist/parts_list_placement.h"

#include "core/settings/window_placement.h"

#include <algorithm>
#include <array>

namespace zembrix {

namespace {

struct PlacementRow {
    PartsListPlacement Placement;
    int Tag;
    int Image;
    const char* Control;
};

// None must stay the last row, since RowOf falls back to it.
constexpr std::array<PlacementRow, 6> Rows{{
    {PartsListPlacement::Integrated, 1, 12, "PL_INTEGRATED"},
    {PartsListPlacement::Top, 2, 14, "PL_TOP"},
    {PartsListPlacement::Left, 3, 4, "PL_LEFT"},
    {PartsListPlacement::Right, 4, 6, "PL_RIGHT"},
    {PartsListPlacement::Bottom, 5, 8, "PL_BOTTOM"},
    {PartsListPlacement::None, 6, 10, "PL_NONE"},
}};

const PlacementRow& RowOf(PartsListPlacement placement) {
    for (const PlacementRow& row : Rows)
        if (row.Placement == placement)
            return row;
    return Rows.back();
}

} // namespace

// Unlike RowOf there is no fallback row: a tag outside 1 to 6 gives nullopt.
std::optional<PartsListPlacement> PlacementOfMenuTag(int tag) {
    for (const PlacementRow& row : Rows)
        if (row.Tag == tag)
            return row.Placement;
    return std::nullopt;
}

int MenuTagOfPlacement(PartsListPlacement placement) {
    return RowOf(placement).Tag;
}

int PlacementImageIndex(PartsListPlacement placement) {
    return RowOf(placement).Image;
}

const char* PlacementControlName(PartsListPlacement placement) {
    return RowOf(placement).Control;
}

QString PlacementHint(const QString& groupCaption, const QString& placementCaption) {
    return groupCaption + QStringLiteral(": ") + placementCaption;
}

std::optional<QPoint> DockedWindowPlace(PartsListPlacement placement, const QRect& mainFrame,
                                        const QSize& listFrameSize) {
    switch (placement) {
    case PartsListPlacement::Left:
        return QPoint(mainFrame.left() - listFrameSize.width(), mainFrame.top());
    case PartsListPlacement::Right:
        // Left plus width, not QRect::right(), which is one pixel less: a frame at 100 and 800
        // wide puts the window at 900, not over the frame's last column at 899.
        return QPoint(mainFrame.left() + mainFrame.width(), mainFrame.top());
    case PartsListPlacement::Top:
        return QPoint(mainFrame.left(), mainFrame.top() - listFrameSize.height());
    case PartsListPlacement::Bottom:
        return QPoint(mainFrame.left(), mainFrame.top() + mainFrame.height());
    case PartsListPlacement::None:
    case PartsListPlacement::Integrated:
        break;
    }
    return std::nullopt;
}

std::optional<QRect> DockedWindowFrame(PartsListPlacement placement, const QRect& mainFrame,
                                       const QSize& listFrameSize, const QSize& leastFrameSize,
                                       const QRect& workArea) {
    if (!DockedWindowPlace(placement, mainFrame, listFrameSize))
        return std::nullopt;
    if (workArea.isEmpty())
        return QRect(*DockedWindowPlace(placement, mainFrame, listFrameSize), listFrameSize);
    // The extent the window asks for, cut to the room its side leaves but not below its least,
    // and never beyond the work area.
    const auto fit = [](int wanted, int room, int least, int most) {
        // With 400 wanted and a least of 300, a room of 350 gives 350 and a room of 250 gives 300.
        return std::min({wanted, std::max(least, room), most});
    };
    // A room is negative where the main window reaches past the work area; the least size then
    // takes over in `fit`.
    const int roomLeft = mainFrame.left() - workArea.left();
    const int roomRight = workArea.x() + workArea.width() - (mainFrame.left() + mainFrame.width());
    const int roomAbove = mainFrame.top() - workArea.top();
    const int roomBelow = workArea.y() + workArea.height() - (mainFrame.top() + mainFrame.height());
    QSize size = listFrameSize.boundedTo(workArea.size());
    if (placement == PartsListPlacement::Left || placement == PartsListPlacement::Right)
        size.setWidth(fit(size.width(), placement == PartsListPlacement::Left ? roomLeft : roomRight,
                          leastFrameSize.width(), workArea.width()));
    else
        size.setHeight(fit(size.height(), placement == PartsListPlacement::Top ? roomAbove : roomBelow,
                           leastFrameSize.height(), workArea.height()));
    // The corner needs the cut size, because Left and Top subtract it: with the main window at 250
    // and the work area at 0, a width cut from 400 to 250 starts at 0, not -150.
    return KeepInsideWorkArea(QRect(*DockedWindowPlace(placement, mainFrame, size), size), workArea);
}

// Only these two corners depend on the main window's width or height; Left and Top use just its
// top-left corner.
bool PlacementFollowsResize(PartsListPlacement placement) {
    return placement == PartsListPlacement::Right || placement == PartsListPlacement::Bottom;
}

} // namespace zembrix
