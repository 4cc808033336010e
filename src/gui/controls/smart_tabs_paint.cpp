// The tab strip's painting: the tabs, the scrolled strip with its chevrons and viewport, the add
// button and the base line, drawn into a buffer picture that paintEvent copies to the screen.
// The pixel work of restoring overlaps and fading captions is in core/controls/tab_pixels.
#include "core/controls/tab_pixels.h"
#include "gui/controls/parent_background.h"
#include "gui/controls/smart_tabs.h"

#include <QPainter>

namespace zembrix {

namespace {

constexpr int TabTop = SmartTabsModel::TabTop;
// Neighbouring tabs share this many columns: a tab begins its left neighbour's width less Overlap
// further on.
constexpr int Overlap = SmartTabsModel::TabOverlap;

// Shapes are drawn with pixel centres on whole coordinates, so that a one-pixel outline covers
// one row of pixels.
QPolygonF Shape(std::initializer_list<QPoint> points) {
    // The point (4, 25) becomes (4.5, 25.5), the middle of that pixel. On whole coordinates an
    // antialiased one-pixel line would spread at half strength over two rows.
    QPolygonF polygon;
    for (const QPoint& p : points)
        polygon << QPointF(p) + QPointF(0.5, 0.5);
    return polygon;
}

QPolygonF Shape(const TabPolygon& points) {
    QPolygonF polygon;
    for (const QPoint& p : points)
        polygon << QPointF(p) + QPointF(0.5, 0.5);
    return polygon;
}

QLineF Line(int x1, int y1, int x2, int y2) {
    return QLineF(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
}

// The colour's own alpha is dropped and replaced by `alpha`, from 0 for clear to 255 for opaque.
QColor WithAlpha(const QColor& colour, int alpha) {
    QColor c(colour.rgb());
    c.setAlpha(alpha);
    return c;
}

// The thin pen of chevrons and the plus glyph: a vertical gradient repeating every 8 pixels.
QPen GradientPen() {
    // The gradient lies in the painter's coordinates, not the shape's, so the shade of a stroke
    // depends on its row in the picture.
    QLinearGradient gradient(0, 0, 0, 8);
    gradient.setSpread(QGradient::RepeatSpread);
    gradient.setColorAt(0, QColor(48, 48, 48, 88));
    gradient.setColorAt(1, QColor(0, 0, 0, 94));
    return QPen(QBrush(gradient), 0.5);
}

// The pressed add button: light in the middle, greyer toward its edge.
QBrush PressedAddBrush(const QPolygonF& shape) {
    const QRectF box = shape.boundingRect();
    // The radius is half the longer side: the plain strip's add button, 30 by 15, gets 15, and the
    // scrolled strip's square, 17 by 17, gets 8.5.
    QRadialGradient gradient(box.center(), std::max(box.width(), box.height()) / 2);
    gradient.setColorAt(0, QColor(255, 255, 255, 64));
    gradient.setColorAt(1, QColor(220, 220, 220, 48));
    return QBrush(gradient);
}

} // namespace

// What one tab is drawn with.
struct TrkSmartTabs::TabPaint {
    // The index counts all tabs, the pinned ones first.
    int index = 0;
    // Both edges are columns of the picture being drawn into. For scrolled tabs that is the
    // viewport picture, not the control.
    int left = 0;
    int right = 0;
    bool active = false;
    // Inactive tabs: put back what the left neighbour will cover.
    bool clearOverlap = false;
    // How many columns an inactive tab puts back. The active tab does not read this; it passes
    // Overlap for both its sides.
    int clearCount = Overlap;
    // The column handed to RestoreOverlap, near the template's right end, where its slanted side
    // lies.
    int templateColumn = 0;
    // Where the target's pixels lie in the background copy.
    QPoint backgroundOffset;
    const QImage* background = nullptr;
    const QImage* tabTemplate = nullptr;
    // The active tab draws the base line with a gap under itself.
    bool baseLine = false;
    int baseLineWidth = 0;
    int gapRight = 0;
};

// The gap is not a break in the line but a stretch painted over in the background colour. A
// gapRight not beyond gapLeft, such as 0 and 0, leaves the line whole. The painter keeps the
// changed pen, so a caller must set its own before drawing on.
void TrkSmartTabs::DrawBaseLine(QPainter& painter, int width, int gapLeft, int gapRight) {
    const int b = height() - 1;
    painter.setPen(QPen(QColor(colors_.ColorBrdBottom.rgb()), 1));
    painter.drawLine(Line(0, b, width, b));
    if (gapRight > gapLeft) {
        painter.setPen(QPen(BackgroundColor(), 1));
        painter.drawLine(Line(gapLeft, b, gapRight, b));
    }
}

// `painter` must be open on `target`, because the method mixes painter calls with functions that
// change the picture's pixels directly. The steps build on each other: shape, restored overlap,
// base line, image, close glyph, caption, fade, and last the custom drawing. Callers paint the
// inactive tabs from right to left and the active one after them, which the overlap handling
// relies on.
void TrkSmartTabs::PaintTab(QPainter& painter, QImage& target, const TabPaint& tab) {
    const int h = target.height(), t = TabTop, b = h - 1;
    const int l = tab.left, r = tab.right;
    const int pinnedCount = model_.Layout().PinnedCount;
    const bool pinned = tab.index < pinnedCount;
    // The active tab does not count as hot even under the mouse, so the active colours win in each
    // choice below.
    const bool hot = !tab.active && tab.index == hotTab_;
    const QColor fill = tab.active ? colors_.ColorTabActive
                        : hot      ? colors_.ColorTabHot
                                   : colors_.ColorTabInActive;
    const int level = tab.active ? colors_.LevelTabActive
                      : hot      ? colors_.LevelTabHot
                                 : colors_.LevelTabInActive;
    const QColor border = tab.active ? colors_.ColorBrdActive
                          : hot      ? colors_.ColorBrdHot
                                     : colors_.ColorBrdInActive;

    // The active tab is drawn last: put back the background under both its slanted sides so that
    // a translucent fill shows no neighbour.
    if (tab.active && !seeThruTabs_ && !dragging_) {
        // Both calls use the same template column and differ in start and direction: from r -
        // Overlap to the right, and from l + Overlap to the left. This has to come before the
        // fill, which would otherwise blend with the neighbours already drawn there.
        RestoreOverlap(target, *tab.background, tab.backgroundOffset, *tab.tabTemplate, tab.templateColumn,
                       Overlap, t, b, r - Overlap, +1);
        RestoreOverlap(target, *tab.background, tab.backgroundOffset, *tab.tabTemplate, tab.templateColumn,
                       Overlap, t, b, l + Overlap, -1);
    }
    painter.setBrush(WithAlpha(fill, level));
    painter.setPen(QPen(QColor(border.rgb()), 1));
    painter.drawPolygon(Shape(SmartTabsModel::PolygonBetween(l, r, t, h)));
    // The left neighbour is drawn next, over this tab: its part of this tab goes back to the
    // background.
    if (!tab.active && !seeThruTabs_ && tab.clearOverlap)
        RestoreOverlap(target, *tab.background, tab.backgroundOffset, *tab.tabTemplate, tab.templateColumn,
                       tab.clearCount, t, b, l, +1);
    // The line is drawn after the fill so that its gap, from l + 1 to gapRight, also covers the
    // bottom row of the tab's outline and the tab looks open below.
    if (tab.baseLine)
        DrawBaseLine(painter, tab.baseLineWidth, l + 1, tab.gapRight);

    // The 14 pixels on either side keep the contents clear of the slanted sides.
    int captionLeft = l + 14, captionRight = r - 14;
    const bool imagesAssigned = images_ && OnGetImageIndex;
    // A pinned tab has no caption, so it shows its image whatever the options say. Others need
    // ShowImages, and with autoHideImages_ set also a common width above 80: at 80 the image is
    // gone, at 81 it shows.
    const bool showImage = pinned ? imagesAssigned
                                  : model_.Options.ShowImages && imagesAssigned &&
                                        (model_.Layout().CommonWidth > 80 || !autoHideImages_);
    if (showImage) {
        const int image = OnGetImageIndex(tab.index);
        // An index of -1 means this tab has no image, and the caption then keeps its full width.
        if (image != -1) {
            // A pinned tab centres the image: a span of 20 columns and an image 16 wide leave 2
            // columns on either side.
            const int x =
                pinned ? captionLeft + (captionRight - captionLeft - images_->Width()) / 2 : captionLeft + 1;
            images_->Draw(painter, x, t + (h - t) / 2 - 8, image, true);
            captionLeft += 22;
        }
    }

    // Pinned tabs get no close glyph, and with AutoHideClose the active tab alone has one.
    if (!pinned && model_.Options.ShowClose && (tab.active || !model_.Options.AutoHideClose)) {
        // (cx, cy) is the lower left end of the cross, which reaches 6 pixels right and up. With r
        // = 200 the cross spans columns 176 to 182, the hot circle begins at 173, and the
        // caption's right end moves from 186 to 170, clear of both.
        const int cx = r - 24, cy = t + model_.Layout().TabHeight / 2 + 4;
        QColor glyph(175, 175, 175);
        // The circle needs both the hot tab and the mouse on its glyph. It is drawn before the
        // cross, which turns white to stand out on it.
        if (tab.index == closeHotTab_ && closeUnderMouse_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(closePressed_ ? QColor(52, 52, 52) : QColor(192, 52, 52));
            painter.drawEllipse(QRectF(cx - 3 + 0.5, cy - 9 + 0.5, 12, 12));
            glyph = QColor(255, 255, 255);
        }
        painter.setPen(QPen(glyph, 1.6));
        painter.drawLine(Line(cx, cy, cx + 6, cy - 6));
        painter.drawLine(Line(cx + 6, cy, cx, cy - 6));
        captionRight -= 16;
    }

    if (!pinned) {
        const QString text = model_.Tabs().at(tab.index);
        const QColor colour = tab.active ? colors_.ColorTxtActive
                              : hot      ? colors_.ColorTxtHot
                                         : colors_.ColorTxtInActive;
        const QRect captionRect(captionLeft, t, captionRight - captionLeft, b - t);
        // The clip and font set for the caption must not reach the fade, the custom drawing or the
        // next tab, so the painter's state is put back afterwards.
        painter.save();
        painter.setClipRect(captionRect);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (model_.Options.GdiPlusText) {
            painter.setFont(PlusFont());
            painter.setPen(QColor(colour.rgb()));
            // The rectangle ends 4 pixels higher than captionRect, which lifts the vertically
            // centred text by 2. This mode draws no outline.
            painter.drawText(QRectF(captionLeft, t, captionRight - captionLeft, b - 4 - t), flags, text);
        } else {
            painter.setFont(font());
            if (outline_) {
                painter.setPen(tab.active ? colors_.ColorOutActive
                               : hot      ? colors_.ColorOutHot
                                          : colors_.ColorOutInActive);
                // The outline is the text drawn four times, one pixel off to each side. The
                // caption itself must follow, or the copies would cover it.
                for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, 1), QPoint(0, -1)})
                    painter.drawText(captionRect.translated(offset), flags, text);
            }
            painter.setPen(QColor(colour.rgb()));
            painter.drawText(captionRect, flags, text);
        }
        painter.restore();
    }

    // Fixed-width tabs fade the end of their caption into the fill.
    if (!model_.Options.AutoSizeTabs)
        FadeCaptionEnd(target, *tab.background, tab.backgroundOffset, captionRight, t + 1, b, fill.rgb(),
                       level);

    // The handler draws over the finished tab, and the saved state keeps its pen, brush or clip
    // from reaching the next one. Its rectangle leaves out the bottom row, where the base line
    // runs.
    if (OnCustomDraw) {
        const TabState state = tab.active ? TabState::stSelected : hot ? TabState::stHot : TabState::stNormal;
        painter.save();
        OnCustomDraw(painter, QRect(l, t, r - l, b - t), model_.Tabs().at(tab.index), state, tab.index);
        painter.restore();
    }
}

// Paints the strip when all tabs fit. There must be at least one tab, since the active one is read
// without a check; PaintControl returns earlier for an empty strip.
void TrkSmartTabs::PaintTabs(QImage& buffer, const QImage& background, const QImage& tabTemplate) {
    const SmartTabsLayout& layout = model_.Layout();
    const int count = model_.TabCount(), active = model_.ActiveTab(), pinned = layout.PinnedCount;
    // GetScrollTabWidth counts from the first unpinned tab, hence i - pinned.
    auto paintWidth = [&](int i) {
        return i < pinned ? SmartTabsModel::PinnedTabWidth : model_.GetScrollTabWidth(i - pinned);
    };
    // One entry more than there are tabs, so that the loop can store the next left edge after the
    // last tab too. Were the offset 0, the widths 100 and the overlap 16, the tabs would begin at
    // 0, 84 and 168.
    std::vector<int> lefts(count + 1, model_.Options.TabOffset);
    for (int i = 0; i < count; ++i)
        lefts[i + 1] = lefts[i] + paintWidth(i) - Overlap;

    QPainter painter(&buffer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    TabPaint tab;
    tab.background = &background;
    tab.tabTemplate = &tabTemplate;
    // The template is CommonWidth + 1 wide, so for a common width of 150 this is column 137.
    tab.templateColumn = tabTemplate.width() - 14;
    // Going from right to left lets each tab cover the left side of the one drawn before it.
    for (int i = count - 1; i >= 0; --i) {
        if (i == active)
            continue;
        tab.index = i;
        tab.left = lefts[i];
        tab.right = lefts[i] + paintWidth(i);
        // The first tab has no left neighbour to make room for. The tab right of the active one
        // leaves its overlap alone, because the active tab puts the background back itself.
        tab.clearOverlap = i != 0 && i != active + 1;
        PaintTab(painter, buffer, tab);
    }
    tab.index = active;
    tab.active = true;
    // A dragged tab follows the mouse once dragX_ has a place; until then it stays in its slot.
    tab.left = dragging_ && dragX_ != NotPlaced ? dragX_ : lefts[active];
    tab.right = tab.left + (active < pinned ? SmartTabsModel::PinnedTabWidth : model_.GetTabWidth(active));
    tab.baseLine = true;
    tab.baseLineWidth = buffer.width();
    tab.gapRight = tab.right;
    PaintTab(painter, buffer, tab);

    if (model_.Options.ShowButton) {
        // The button's outline reaches from a - 3 to a + 27, and pressed takes precedence over hot
        // in the fill.
        const int a = layout.AddButtonX - 1;
        const QPolygonF shape = Shape({{a + 4, TabTop + 21},
                                       {a + 1, TabTop + 19},
                                       {a - 3, TabTop + 7},
                                       {a - 2, TabTop + 6},
                                       {a + 21, TabTop + 6},
                                       {a + 23, TabTop + 8},
                                       {a + 27, TabTop + 20},
                                       {a + 26, TabTop + 21}});
        if (addDown_)
            painter.setBrush(PressedAddBrush(shape));
        else if (addHot_)
            painter.setBrush(WithAlpha(colors_.ColorTabHot, colors_.LevelTabHot));
        else
            painter.setBrush(QColor(255, 255, 255, 64));
        painter.setPen(QPen(QColor(colors_.ColorBrdHot.rgb()), 1));
        painter.drawPolygon(shape);
    }
}

// Works in an order that matters: the pinned block and the base line over the full width come
// first, then the viewport picture is copied over its part of that line and brings its own. The
// chevrons and the add button stand outside the viewport.
void TrkSmartTabs::PaintScrolledTabs(QImage& buffer, const QImage& background, const QImage& tabTemplate) {
    const SmartTabsLayout& layout = model_.Layout();
    const int w = buffer.width(), h = buffer.height();
    const int active = model_.ActiveTab(), pinned = layout.PinnedCount;
    QPainter painter(&buffer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    TabPaint tab;
    tab.background = &background;
    tab.tabTemplate = &tabTemplate;
    // One column further left than in PaintTabs, matched by the smaller clearCount of the
    // viewport's inactive tabs.
    tab.templateColumn = tabTemplate.width() - 15;

    // The pinned block at its normal place.
    if (pinned > 0) {
        for (int i = pinned - 1; i >= 0; --i) {
            if (i == active)
                continue;
            tab.index = i;
            // Pinned tabs share one width, so the place follows from the index without adding up
            // widths.
            tab.left = model_.Options.TabOffset + i * (SmartTabsModel::PinnedTabWidth - Overlap);
            tab.right = tab.left + SmartTabsModel::PinnedTabWidth;
            tab.clearOverlap = i != 0 && i != active + 1;
            PaintTab(painter, buffer, tab);
        }
    }
    if (pinned > 0 && active < pinned) {
        // A copy, because `tab` later serves as the pattern for the scrolled tabs and must not
        // carry over the active and base line settings.
        TabPaint front = tab;
        front.index = active;
        front.active = true;
        front.left = model_.Options.TabOffset + active * (SmartTabsModel::PinnedTabWidth - Overlap);
        front.right = front.left + SmartTabsModel::PinnedTabWidth;
        front.baseLine = true;
        front.baseLineWidth = w;
        front.gapRight = front.right - 1;
        PaintTab(painter, buffer, front);
    } else {
        // No pinned tab is active, so the line runs unbroken here; the viewport adds the gap if
        // the active tab is among its own.
        DrawBaseLine(painter, w, 0, 0);
    }

    const QPen chevronPen = GradientPen();
    const QBrush inactiveFill = WithAlpha(colors_.ColorTabInActive, colors_.LevelTabInActive);
    const QBrush activeFill = WithAlpha(colors_.ColorTabActive, colors_.LevelTabActive);
    {
        // The chevron points left and spans PinnedEnd + 6 to PinnedEnd + 14, short of the viewport
        // at PinnedEnd + 20. At offset 0 there is nothing further left, so it takes the inactive
        // fill.
        const int x0 = layout.PinnedEnd + 12, y0 = h - 7;
        painter.setPen(chevronPen);
        painter.setBrush(layout.ScrollOffset == 0 ? inactiveFill : activeFill);
        painter.drawPolygon(Shape({{x0, y0},
                                   {x0 - 6, y0 - 6},
                                   {x0 - 6, y0 - 7},
                                   {x0, y0 - 13},
                                   {x0 + 2, y0 - 11},
                                   {x0 - 2, y0 - 7},
                                   {x0 - 2, y0 - 6},
                                   {x0 + 2, y0 - 2}}));
    }

    // The visible unpinned tabs, drawn into a viewport picture that is then copied into place.
    const int unpinned = model_.TabCount() - pinned;
    if (unpinned > 0) {
        auto advance = [&](int j) { return model_.GetScrollTabWidth(j) - Overlap; };
        int k = 0, sum = 0;
        // Finds the first tab that reaches into view by passing those whose end lies left of the
        // offset, then stepping back one. With widths of 100, an overlap of 16 and an offset of
        // 200, the sum goes 84, 168, 252 and k ends at 3, so first is 2: that tab spans 168 to
        // 268, while tab 1 ends at 184.
        while (k < unpinned && sum < layout.ScrollOffset - Overlap) {
            sum += advance(k);
            ++k;
        }
        const int first = std::max(k - 1, 0);
        int counted = 0;
        sum = 0;
        // The first tab may be almost wholly scrolled out, so its width is added to the area's to
        // be sure of filling it.
        const int limit = model_.GetScrollTabWidth(first) + layout.ScrollAreaWidth - Overlap;
        for (int j = first; j < unpinned && sum < limit; ++j, ++counted)
            sum += advance(j);
        // first + counted is one tab past those counted, a spare at the right edge, held to the
        // last unpinned tab.
        const int last = std::min(first + counted, unpinned - 1);
        const int viewLeft = model_.ScrollTabLeft(first);
        // The picture holds whole tabs and one more column for the last outline; the copy at the
        // end cuts them at the area's edges.
        const int viewWidth = model_.ScrollTabLeft(last) - viewLeft + model_.GetScrollTabWidth(last) + 1;
        // Viewport column c lies at screen x c + screenX.
        const int screenX = viewLeft - layout.ScrollOffset + layout.PinnedEnd + 20;
        QImage view(viewWidth, h, QImage::Format_RGB32);
        if (transparent_)
            view = background.copy(QRect(screenX, 0, viewWidth, h));
        else
            view.fill(BackgroundColor());

        QPainter viewPainter(&view);
        viewPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        TabPaint scrolled = tab;
        // The background copy has the control's columns, so restoring a viewport column must look
        // screenX further right.
        scrolled.backgroundOffset = QPoint(screenX, 0);
        scrolled.clearCount = Overlap - 1;
        for (int j = last; j >= first; --j) {
            const int i = pinned + j;
            if (i == active)
                continue;
            scrolled.index = i;
            scrolled.left = model_.ScrollTabLeft(j) - viewLeft;
            scrolled.right = scrolled.left + model_.GetScrollTabWidth(j);
            // The first unpinned tab has no left neighbour within the viewport, even when pinned
            // tabs precede it.
            scrolled.clearOverlap = j != 0 && i != active + 1;
            PaintTab(viewPainter, view, scrolled);
        }
        // The active tab is painted even when it is scrolled out of view, because its PaintTab
        // call also draws the viewport's base line.
        if (active >= pinned) {
            const int j = active - pinned;
            const int width = model_.GetScrollTabWidth(j);
            int left = model_.ScrollTabLeft(j) - viewLeft;
            // Turns dragX_ from the control's columns into the viewport's: with the numbers above,
            // 150 becomes 150 - 80 + 200 - 168 = 102. The inner max keeps the upper bound from
            // falling below 0, which std::clamp does not allow.
            if (dragging_ && dragX_ != NotPlaced)
                left = std::clamp(dragX_ - (layout.PinnedEnd + 20) + layout.ScrollOffset - viewLeft, 0,
                                  std::max(viewWidth - width, 0));
            scrolled.index = active;
            scrolled.active = true;
            scrolled.clearCount = Overlap;
            scrolled.left = left;
            scrolled.right = left + width;
            scrolled.baseLine = true;
            scrolled.baseLineWidth = viewWidth;
            scrolled.gapRight = scrolled.right;
            PaintTab(viewPainter, view, scrolled);
        } else {
            DrawBaseLine(viewPainter, viewWidth, 0, 0);
        }
        // Painting on the picture must be finished before it is used as a source.
        viewPainter.end();
        painter.drawImage(QPoint(layout.PinnedEnd + 20, 0), view,
                          QRect(layout.ScrollOffset - viewLeft, 0, layout.ScrollAreaWidth, h));
    }

    {
        const int x0 = w - 37, y0 = h - 7;
        painter.setPen(chevronPen);
        // A negative MaxScroll counts as 0, so a strip with nothing to scroll shows this chevron
        // as inactive too.
        painter.setBrush(layout.ScrollOffset >= std::max(layout.MaxScroll, 0) ? inactiveFill : activeFill);
        painter.drawPolygon(Shape({{x0, y0},
                                   {x0 + 6, y0 - 6},
                                   {x0 + 6, y0 - 7},
                                   {x0, y0 - 13},
                                   {x0 - 2, y0 - 11},
                                   {x0 + 2, y0 - 7},
                                   {x0 + 2, y0 - 6},
                                   {x0 - 2, y0 - 2}}));
    }

    if (model_.Options.ShowButton) {
        const int x0 = w - 24, y0 = TabTop + 4;
        const QPolygonF square = Shape({{x0 + 1, y0},
                                        {x0 + 16, y0},
                                        {x0 + 17, y0 + 1},
                                        {x0 + 17, y0 + 16},
                                        {x0 + 16, y0 + 17},
                                        {x0 + 1, y0 + 17},
                                        {x0, y0 + 16},
                                        {x0, y0 + 1}});
        // At rest the button is just its plus; the frame and fill appear when it is hot or
        // pressed.
        if (addDown_ || addHot_) {
            painter.setPen(QPen(QColor(colors_.ColorBrdHot.rgb()), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(square);
            painter.setPen(Qt::NoPen);
            painter.setBrush(addDown_ ? PressedAddBrush(square)
                                      : QBrush(WithAlpha(colors_.ColorTabHot, colors_.LevelTabHot)));
            painter.drawPolygon(square);
        }
        // The plus is 9 pixels each way with arms 3 thick, which leaves 4 pixels to the 17-pixel
        // square on every side.
        const int a = x0 + 4, b = TabTop + 11;
        painter.setPen(chevronPen);
        painter.setBrush(QColor(255, 255, 255));
        painter.drawPolygon(Shape({{a, b},
                                   {a + 3, b},
                                   {a + 3, b - 3},
                                   {a + 6, b - 3},
                                   {a + 6, b},
                                   {a + 9, b},
                                   {a + 9, b + 3},
                                   {a + 6, b + 3},
                                   {a + 6, b + 6},
                                   {a + 3, b + 6},
                                   {a + 3, b + 3},
                                   {a, b + 3}}));
    }
}

QImage TrkSmartTabs::PaintControl() {
    // A size of at least 1 by 1 keeps the picture valid, as a QPainter cannot open an empty one.
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    QImage buffer(w, h, QImage::Format_RGB32);
    if (transparent_)
        RenderParentBackground(*this, buffer);
    else
        buffer.fill(BackgroundColor());
    // Taken before any tab is drawn: this is what the overlaps and caption ends are restored from.
    const QImage background = buffer.copy();
    // Without tabs just the background is returned, with neither base line nor add button.
    if (model_.TabCount() == 0)
        return buffer;

    // Must come before the template and both paint methods, which read their widths and places
    // from the layout.
    Relayout();
    // One tab outline of the common width: its alpha tells which pixels a tab covers.
    QImage tabTemplate(model_.Layout().CommonWidth + 1, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and stray alpha here would count as part of a tab.
    tabTemplate.fill(Qt::transparent);
    {
        // The block closes this painter before the template is read.
        QPainter painter(&tabTemplate);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(255, 255, 255));
        painter.setPen(QPen(QColor(colors_.ColorBrdHot.rgb()), 1));
        painter.drawPolygon(Shape(SmartTabsModel::PolygonBetween(0, model_.Layout().CommonWidth, TabTop, h)));
    }
    if (model_.Layout().ScrollMode)
        PaintScrolledTabs(buffer, background, tabTemplate);
    else
        PaintTabs(buffer, background, tabTemplate);
    return buffer;
}

} // namespace zembrix
