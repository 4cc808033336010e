#pragma once
// Where the floating parts-list window and the 3D preview stand beside the main window: the
// placement's menu tag, image and hint, and the arithmetic on the windows' frame rectangles.
#include "core/settings/settings_dialog_values.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace zembrix {

// The alignment menu's entries by tag: 1 integrated, 2 top, 3 left, 4 right, 5 bottom, 6 none.
std::optional<PartsListPlacement> PlacementOfMenuTag(int tag);
int MenuTagOfPlacement(PartsListPlacement placement);
// The image the alignment button and its menu entry show for a placement.
int PlacementImageIndex(PartsListPlacement placement);
// The settings dialog's control holding the placement ("PL_TOP" … "PL_INTEGRATED").
const char* PlacementControlName(PartsListPlacement placement);
// The alignment button's hint: the settings group's caption + ": " + the radio button's.
QString PlacementHint(const QString& groupCaption, const QString& placementCaption);

// The top-left corner of the floating window's frame for a placement, beside the main window's
// frame `mainFrame` (`listFrameSize` the floating window's frame); none for None and
// Integrated, which leave the window where it is.
std::optional<QPoint> DockedWindowPlace(PartsListPlacement placement, const QRect& mainFrame,
                                        const QSize& listFrameSize);
// The floating window's frame beside the main window, wholly on `workArea` (the screen less its
// panels): where its side has less room than the frame `listFrameSize` asks, the window takes
// the room there is, narrower beside the main window or lower above and below it, but never
// smaller than `leastFrameSize`; only what even that leaves over lies over the main window. It
// is never higher or wider than the work area. None for None and Integrated; an empty work
// area bounds nothing.
std::optional<QRect> DockedWindowFrame(PartsListPlacement placement, const QRect& mainFrame,
                                       const QSize& listFrameSize, const QSize& leastFrameSize,
                                       const QRect& workArea);
// Whether a resize of the main window moves the floating window (the sides it grows towards).
bool PlacementFollowsResize(PartsListPlacement placement);

} // namespace zembrix
