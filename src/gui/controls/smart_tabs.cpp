#include "gui/controls/smart_tabs.h"

#include "core/controls/tab_pixels.h"
#include "gui/controls/parent_background.h"

#include <QActionGroup>
#include <QHelpEvent>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <tuple>

namespace zembrix {

namespace {

constexpr int TabTop = SmartTabsModel::TabTop;
constexpr int Overlap = SmartTabsModel::TabOverlap;

// Shapes are drawn with pixel centres on whole coordinates, so that a one-pixel outline covers
// one row of pixels.
QPolygonF Shape(std::initializer_list<QPoint> points) {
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

QColor WithAlpha(const QColor& colour, int alpha) {
    QColor c(colour.rgb());
    c.setAlpha(alpha);
    return c;
}

// The thin pen of chevrons and the plus glyph: a vertical gradient repeating every 8 pixels.
QPen GradientPen() {
    QLinearGradient gradient(0, 0, 0, 8);
    gradient.setSpread(QGradient::RepeatSpread);
    gradient.setColorAt(0, QColor(48, 48, 48, 88));
    gradient.setColorAt(1, QColor(0, 0, 0, 94));
    return QPen(QBrush(gradient), 0.5);
}

// The pressed add button: light in the middle, greyer toward its edge.
QBrush PressedAddBrush(const QPolygonF& shape) {
    const QRectF box = shape.boundingRect();
    QRadialGradient gradient(box.center(), std::max(box.width(), box.height()) / 2);
    gradient.setColorAt(0, QColor(255, 255, 255, 64));
    gradient.setColorAt(1, QColor(220, 220, 220, 48));
    return QBrush(gradient);
}

} // namespace

// What one tab is drawn with.
struct TrkSmartTabs::TabPaint {
    int index = 0;
    int left = 0;
    int right = 0;
    bool active = false;
    // Inactive tabs: put back what the left neighbour will cover.
    bool clearOverlap = false;
    int clearCount = Overlap;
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

TrkSmartTabs::TrkSmartTabs(QWidget* parent) : QWidget(parent) {
    model_.TextWidth = [this](const QString& caption) { return CaptionWidth(caption); };
    model_.PlusTextWidth = [this](const QString& caption) {
        return qRound(QFontMetricsF(PlusFont()).horizontalAdvance(caption));
    };
    model_.ImageIndexOf = [this](int tab) { return images_ && OnGetImageIndex ? OnGetImageIndex(tab) : -1; };
    resize(150, SmartTabsModel::StripHeight);
    setFixedHeight(SmartTabsModel::StripHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollTimer_.setParent(this);
    scrollTimer_.setObjectName(QStringLiteral("scrollTimer"));
    scrollTimer_.setInterval(25);
    connect(&scrollTimer_, &QTimer::timeout, this, &TrkSmartTabs::ScrollTimerTick);
    Relayout();
}

TrkSmartTabs::~TrkSmartTabs() = default;

int TrkSmartTabs::CaptionWidth(const QString& caption) const {
    return QFontMetrics(font()).horizontalAdvance(caption);
}

QFont TrkSmartTabs::PlusFont() const {
    QFont plus(font().family());
    if (font().pointSizeF() > 0)
        plus.setPointSizeF(font().pointSizeF());
    else
        plus.setPixelSize(font().pixelSize());
    return plus;
}

QColor TrkSmartTabs::BackgroundColor() const {
    return colors_.ColorBackground.isValid() ? colors_.ColorBackground : palette().color(QPalette::Button);
}

void TrkSmartTabs::Relayout() {
    model_.SetSize(width(), height());
    model_.CalcTabLayout();
}

// --- Tabs and settings ------------------------------------------------------------------------

void TrkSmartTabs::SetTabs(const QStringList& tabs) {
    model_.SetSize(width(), height());
    const int events = model_.SetTabs(tabs);
    update();
    for (int i = 0; i < events; ++i)
        Q_EMIT OnTabChange();
}

void TrkSmartTabs::SetActiveTab(int index) {
    const bool fires = model_.SetActiveTab(index);
    update();
    if (fires)
        Q_EMIT OnTabChange();
}

void TrkSmartTabs::DeleteTab(int index) {
    if (!model_.DeleteTab(index))
        return;
    update();
    Q_EMIT OnTabChange();
    Q_EMIT OnTabNameChange();
}

namespace {
template <typename T> bool Store(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TrkSmartTabs::SetAutoHideClose(bool value) {
    SetLayoutOption(&SmartTabsOptions::AutoHideClose, value);
}
void TrkSmartTabs::SetAutoHideImages(bool value) {
    SetLook(autoHideImages_, value);
}
void TrkSmartTabs::SetAutoSizeTabs(bool value) {
    SetLayoutOption(&SmartTabsOptions::AutoSizeTabs, value);
}
void TrkSmartTabs::SetGdiPlusText(bool value) {
    SetLayoutOption(&SmartTabsOptions::GdiPlusText, value);
}
void TrkSmartTabs::SetOutline(bool value) {
    SetLook(outline_, value);
}
void TrkSmartTabs::SetPinnedStr(const QString& value) {
    SetLayoutOption(&SmartTabsOptions::PinnedStr, value);
}
void TrkSmartTabs::SetSeeThruTabs(bool value) {
    SetLook(seeThruTabs_, value);
}
void TrkSmartTabs::SetShowButton(bool value) {
    SetLayoutOption(&SmartTabsOptions::ShowButton, value);
}
void TrkSmartTabs::SetShowClose(bool value) {
    SetLayoutOption(&SmartTabsOptions::ShowClose, value);
}
void TrkSmartTabs::SetShowImages(bool value) {
    SetLayoutOption(&SmartTabsOptions::ShowImages, value);
}
void TrkSmartTabs::SetTabOffset(int value) {
    SetLayoutOption(&SmartTabsOptions::TabOffset, value);
}
void TrkSmartTabs::SetTransparent(bool value) {
    SetLook(transparent_, value);
}
void TrkSmartTabs::SetColors(const SmartTabsColors& colors) {
    SetLook(colors_, colors);
}

void TrkSmartTabs::SetImages(ImageList* images) {
    images_ = images;
    Relayout();
    update();
}

// --- Painting ---------------------------------------------------------------------------------

void TrkSmartTabs::DrawBaseLine(QPainter& painter, int width, int gapLeft, int gapRight) {
    const int b = height() - 1;
    painter.setPen(QPen(QColor(colors_.ColorBrdBottom.rgb()), 1));
    painter.drawLine(Line(0, b, width, b));
    if (gapRight > gapLeft) {
        painter.setPen(QPen(BackgroundColor(), 1));
        painter.drawLine(Line(gapLeft, b, gapRight, b));
    }
}

void TrkSmartTabs::PaintTab(QPainter& painter, QImage& target, const TabPaint& tab) {
    const int h = target.height(), t = TabTop, b = h - 1;
    const int l = tab.left, r = tab.right;
    const int pinnedCount = model_.Layout().PinnedCount;
    const bool pinned = tab.index < pinnedCount;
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
    if (tab.baseLine)
        DrawBaseLine(painter, tab.baseLineWidth, l + 1, tab.gapRight);

    int captionLeft = l + 14, captionRight = r - 14;
    const bool imagesAssigned = images_ && OnGetImageIndex;
    const bool showImage = pinned ? imagesAssigned
                                  : model_.Options.ShowImages && imagesAssigned &&
                                        (model_.Layout().CommonWidth > 80 || !autoHideImages_);
    if (showImage) {
        const int image = OnGetImageIndex(tab.index);
        if (image != -1) {
            const int x =
                pinned ? captionLeft + (captionRight - captionLeft - images_->Width()) / 2 : captionLeft + 1;
            images_->Draw(painter, x, t + (h - t) / 2 - 8, image, true);
            captionLeft += 22;
        }
    }

    if (!pinned && model_.Options.ShowClose && (tab.active || !model_.Options.AutoHideClose)) {
        const int cx = r - 24, cy = t + model_.Layout().TabHeight / 2 + 4;
        QColor glyph(175, 175, 175);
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
        painter.save();
        painter.setClipRect(captionRect);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (model_.Options.GdiPlusText) {
            painter.setFont(PlusFont());
            painter.setPen(QColor(colour.rgb()));
            painter.drawText(QRectF(captionLeft, t, captionRight - captionLeft, b - 4 - t), flags, text);
        } else {
            painter.setFont(font());
            if (outline_) {
                painter.setPen(tab.active ? colors_.ColorOutActive
                               : hot      ? colors_.ColorOutHot
                                          : colors_.ColorOutInActive);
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

    if (OnCustomDraw) {
        const TabState state = tab.active ? TabState::stSelected : hot ? TabState::stHot : TabState::stNormal;
        painter.save();
        OnCustomDraw(painter, QRect(l, t, r - l, b - t), model_.Tabs().at(tab.index), state, tab.index);
        painter.restore();
    }
}

void TrkSmartTabs::PaintTabs(QImage& buffer, const QImage& background, const QImage& tabTemplate) {
    const SmartTabsLayout& layout = model_.Layout();
    const int count = model_.TabCount(), active = model_.ActiveTab(), pinned = layout.PinnedCount;
    auto paintWidth = [&](int i) {
        return i < pinned ? SmartTabsModel::PinnedTabWidth : model_.GetScrollTabWidth(i - pinned);
    };
    std::vector<int> lefts(count + 1, model_.Options.TabOffset);
    for (int i = 0; i < count; ++i)
        lefts[i + 1] = lefts[i] + paintWidth(i) - Overlap;

    QPainter painter(&buffer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    TabPaint tab;
    tab.background = &background;
    tab.tabTemplate = &tabTemplate;
    tab.templateColumn = tabTemplate.width() - 14;
    for (int i = count - 1; i >= 0; --i) {
        if (i == active)
            continue;
        tab.index = i;
        tab.left = lefts[i];
        tab.right = lefts[i] + paintWidth(i);
        tab.clearOverlap = i != 0 && i != active + 1;
        PaintTab(painter, buffer, tab);
    }
    tab.index = active;
    tab.active = true;
    tab.left = dragging_ && dragX_ != NotPlaced ? dragX_ : lefts[active];
    tab.right = tab.left + (active < pinned ? SmartTabsModel::PinnedTabWidth : model_.GetTabWidth(active));
    tab.baseLine = true;
    tab.baseLineWidth = buffer.width();
    tab.gapRight = tab.right;
    PaintTab(painter, buffer, tab);

    if (model_.Options.ShowButton) {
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

void TrkSmartTabs::PaintScrolledTabs(QImage& buffer, const QImage& background, const QImage& tabTemplate) {
    const SmartTabsLayout& layout = model_.Layout();
    const int w = buffer.width(), h = buffer.height();
    const int active = model_.ActiveTab(), pinned = layout.PinnedCount;
    QPainter painter(&buffer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    TabPaint tab;
    tab.background = &background;
    tab.tabTemplate = &tabTemplate;
    tab.templateColumn = tabTemplate.width() - 15;

    // The pinned block at its normal place.
    if (pinned > 0) {
        for (int i = pinned - 1; i >= 0; --i) {
            if (i == active)
                continue;
            tab.index = i;
            tab.left = model_.Options.TabOffset + i * (SmartTabsModel::PinnedTabWidth - Overlap);
            tab.right = tab.left + SmartTabsModel::PinnedTabWidth;
            tab.clearOverlap = i != 0 && i != active + 1;
            PaintTab(painter, buffer, tab);
        }
    }
    if (pinned > 0 && active < pinned) {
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
        DrawBaseLine(painter, w, 0, 0);
    }

    const QPen chevronPen = GradientPen();
    const QBrush inactiveFill = WithAlpha(colors_.ColorTabInActive, colors_.LevelTabInActive);
    const QBrush activeFill = WithAlpha(colors_.ColorTabActive, colors_.LevelTabActive);
    {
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
        while (k < unpinned && sum < layout.ScrollOffset - Overlap) {
            sum += advance(k);
            ++k;
        }
        const int first = std::max(k - 1, 0);
        int counted = 0;
        sum = 0;
        const int limit = model_.GetScrollTabWidth(first) + layout.ScrollAreaWidth - Overlap;
        for (int j = first; j < unpinned && sum < limit; ++j, ++counted)
            sum += advance(j);
        const int last = std::min(first + counted, unpinned - 1);
        const int viewLeft = model_.ScrollTabLeft(first);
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
        scrolled.backgroundOffset = QPoint(screenX, 0);
        scrolled.clearCount = Overlap - 1;
        for (int j = last; j >= first; --j) {
            const int i = pinned + j;
            if (i == active)
                continue;
            scrolled.index = i;
            scrolled.left = model_.ScrollTabLeft(j) - viewLeft;
            scrolled.right = scrolled.left + model_.GetScrollTabWidth(j);
            scrolled.clearOverlap = j != 0 && i != active + 1;
            PaintTab(viewPainter, view, scrolled);
        }
        if (active >= pinned) {
            const int j = active - pinned;
            const int width = model_.GetScrollTabWidth(j);
            int left = model_.ScrollTabLeft(j) - viewLeft;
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
        viewPainter.end();
        painter.drawImage(QPoint(layout.PinnedEnd + 20, 0), view,
                          QRect(layout.ScrollOffset - viewLeft, 0, layout.ScrollAreaWidth, h));
    }

    {
        const int x0 = w - 37, y0 = h - 7;
        painter.setPen(chevronPen);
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
        if (addDown_ || addHot_) {
            painter.setPen(QPen(QColor(colors_.ColorBrdHot.rgb()), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(square);
            painter.setPen(Qt::NoPen);
            painter.setBrush(addDown_ ? PressedAddBrush(square)
                                      : QBrush(WithAlpha(colors_.ColorTabHot, colors_.LevelTabHot)));
            painter.drawPolygon(square);
        }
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
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    QImage buffer(w, h, QImage::Format_RGB32);
    if (transparent_)
        RenderParentBackground(*this, buffer);
    else
        buffer.fill(BackgroundColor());
    const QImage background = buffer.copy();
    if (model_.TabCount() == 0)
        return buffer;

    Relayout();
    // One tab outline of the common width: its alpha tells which pixels a tab covers.
    QImage tabTemplate(model_.Layout().CommonWidth + 1, h, QImage::Format_ARGB32);
    tabTemplate.fill(Qt::transparent);
    {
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

void TrkSmartTabs::paintEvent(QPaintEvent*) {
    const QImage buffer = PaintControl();
    QPainter painter(this);
    painter.drawImage(0, 0, buffer);
}

// --- Size, wheel, scrolling -------------------------------------------------------------------

void TrkSmartTabs::resizeEvent(QResizeEvent*) {
    model_.Resize(width(), height());
    model_.CalcTabLayout();
    update();
}

void TrkSmartTabs::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (!isVisible() || !model_.Layout().ScrollMode || delta == 0) {
        event->ignore();
        return;
    }
    ScrollTabs(delta < 0 ? -1 : 1);
    event->accept();
}

void TrkSmartTabs::MoveDraggedTab(int target) {
    model_.MoveTab(dragIndex_, target);
    model_.SetActiveTabQuietly(target);
    dragIndex_ = target;
    closeUnderMouse_ = false;
    Relayout();
}

void TrkSmartTabs::ScrollTabs(int direction) {
    model_.ScrollTabs(direction);
    if (dragging_) {
        const SmartTabsLayout& layout = model_.Layout();
        const int t = model_.TabAtPos(direction == -1 ? layout.PinnedEnd + 21 : width() - 45, height() / 2);
        if (t != -1 && t != dragIndex_)
            MoveDraggedTab(t);
    }
    update();
}

void TrkSmartTabs::ScrollTimerTick() {
    ScrollTabs(scrollLeftHeld_ ? -1 : +1);
}

void TrkSmartTabs::SetScrollTimer(bool on) {
    if (!on)
        scrollTimer_.stop();
    else if (!scrollTimer_.isActive())
        scrollTimer_.start();
}

// --- Mouse ------------------------------------------------------------------------------------

void TrkSmartTabs::leaveEvent(QEvent*) {
    hotTab_ = -1;
    addHot_ = false;
    if (!closePressed_)
        closeHotTab_ = -1;
    update();
}

void TrkSmartTabs::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    closeHotTab_ = -1;
    closePressed_ = false;
    dragging_ = false;
    downX_ = downY_ = -1;
    bool changed = false;
    const QPoint pos = event->position().toPoint();
    const int x = pos.x(), y = pos.y();

    if (event->button() == Qt::RightButton) {
        if (!popupMenu_) {
            menuTab_ = model_.TabAtPos(x, y);
            ShowTabMenu(event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    const SmartTabsLayout& layout = model_.Layout();
    const SmartTabsOptions& options = model_.Options;
    if (layout.ScrollMode) {
        const int t = model_.TabAtPos(x, y);
        // A press off every tab (a scroll zone, the add square, a gap) selects nothing.
        if (t >= 0) {
            if (options.ShowClose && t >= layout.PinnedCount &&
                (t == model_.ActiveTab() || !options.AutoHideClose) && model_.ScrollCloseButtonAt(x, y) == t)
                closeHotTab_ = t;
            if (closeHotTab_ == -1) {
                SetActiveTab(t);
                Q_EMIT OnTabChange();
                changed = true;
                dragIndex_ = model_.ActiveTab();
                downX_ = x;
                downY_ = y;
            } else {
                closePressed_ = true;
                changed = true;
            }
        }
        if (options.ShowButton && Store(addDown_, model_.InScrollAddRect(x, y)))
            changed = true;
        scrollLeftHeld_ = model_.InLeftScrollZone(x);
        SetScrollTimer(model_.InLeftScrollZone(x) || model_.InRightScrollZone(x));
    } else {
        const int c = model_.CloseButtonAt(x, y);
        closeHotTab_ = c;
        if (c != -1) {
            if (options.AutoHideClose && c != model_.ActiveTab())
                closeHotTab_ = -1;
            else
                closePressed_ = true;
            changed = true;
        }
        if (closeHotTab_ == -1) {
            const int t = model_.TabAtPos(x, y);
            if (t != -1) {
                SetActiveTab(t);
                Q_EMIT OnTabChange();
                changed = true;
                dragIndex_ = t;
                downX_ = x;
                downY_ = y;
            }
        }
        if (options.ShowButton && Store(addDown_, model_.PtInAddButton(x, y)))
            changed = true;
    }
    if (changed) {
        Relayout();
        update();
    }
}

void TrkSmartTabs::TryStartDrag(const QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !allowTabDrag_ || dragging_ || downX_ == -1)
        return;
    const QPoint pos = event->position().toPoint();
    const int distance = int(std::hypot(double(pos.x() - downX_), double(pos.y() - downY_)));
    // A press becomes a drag once the pointer has moved 10 pixels away from it.
    if (distance < 10)
        return;
    dragging_ = true;
    downX_ = downY_ = -1;
    dragX_ = NotPlaced;
    const SmartTabsLayout& layout = model_.Layout();
    const int active = model_.ActiveTab();
    if (layout.ScrollMode && pos.x() > layout.PinnedEnd) {
        dragIndex_ = active;
        const int j = active - layout.PinnedCount;
        const int left = j >= 0 ? model_.ScrollTabLeft(j) : 0;
        dragGrabOffset_ = pos.x() - (layout.PinnedEnd + 20) + layout.ScrollOffset - left;
    } else {
        dragGrabOffset_ = pos.x() - model_.TabLeft(active);
    }
}

void TrkSmartTabs::NormalDragStep(int x) {
    const SmartTabsLayout& layout = model_.Layout();
    const int y = height() / 2, pinned = layout.PinnedCount;
    const int wd = model_.GetTabWidth(dragIndex_);
    auto unpinnedAt = [&](int px) {
        const int t = model_.TabAtPos(px, y);
        return t >= 0 && t < pinned ? -1 : t;
    };
    int t = model_.TabAtPos(dragX_ + wd / 2, y);
    if (t < pinned) {
        t = model_.TabAtPos(x, y);
    } else if (model_.Options.AutoSizeTabs) {
        if (dragMovingLeft_) {
            t = unpinnedAt(dragX_);
            if (t != -1 && t != dragIndex_ && dragX_ > model_.TabLeft(t) + Overlap)
                t = -1;
        } else {
            t = unpinnedAt(dragX_ + wd);
            if (t != -1 && t != dragIndex_ &&
                dragX_ + wd < model_.TabLeft(t) + model_.GetTabWidth(t) - Overlap)
                t = -1;
        }
    }
    if (t != -1 && t != dragIndex_) {
        // Pinned tabs stay among pinned tabs, unpinned among unpinned.
        if ((t < pinned) == (dragIndex_ < pinned))
            MoveDraggedTab(t);
        closeUnderMouse_ = false;
    }
    int nx = std::max(x - dragGrabOffset_, model_.Options.TabOffset);
    nx = std::min(nx, (layout.ScrollMode ? layout.PinnedEnd : width()) - wd);
    dragMovingLeft_ = nx < dragX_;
    dragX_ = nx;
    update();
}

void TrkSmartTabs::ScrollingDragStep(int x) {
    const SmartTabsLayout& layout = model_.Layout();
    const int y = height() / 2, pinned = layout.PinnedCount;
    const int wd = model_.GetTabWidth(dragIndex_);
    auto unpinnedAt = [&](int px) {
        const int t = model_.TabAtPos(px, y);
        return t >= 0 && t < pinned ? -1 : t;
    };
    const int shift = layout.ScrollOffset - (layout.PinnedEnd + 28);
    int t = unpinnedAt(dragX_ + wd / 2);
    if (model_.Options.AutoSizeTabs) {
        if (dragMovingLeft_) {
            t = unpinnedAt(dragX_);
            if (t != -1 && t != dragIndex_ && dragX_ + shift > model_.ScrollTabLeft(t - pinned) + Overlap)
                t = -1;
        } else {
            t = unpinnedAt(dragX_ + wd);
            if (t != -1 && t != dragIndex_ &&
                dragX_ + wd + shift <
                    model_.ScrollTabLeft(t - pinned) + model_.GetScrollTabWidth(t - pinned) - Overlap)
                t = -1;
        }
    }
    if (t != -1 && t != dragIndex_)
        MoveDraggedTab(t);
    dragMovingLeft_ = x - dragGrabOffset_ < dragX_;
    dragX_ = x - dragGrabOffset_;
    update();
}

void TrkSmartTabs::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint pos = event->position().toPoint();
    const int x = pos.x(), y = pos.y();
    const SmartTabsLayout& layout = model_.Layout();
    const bool showButton = model_.Options.ShowButton;
    const auto before = std::make_tuple(hotTab_, closeHotTab_, closeUnderMouse_, addHot_);

    if (layout.ScrollMode && x > layout.PinnedEnd) {
        if (!dragging_) {
            hotTab_ = model_.TabAtPos(x, y);
            const int h = model_.ScrollCloseButtonAt(x, y);
            if (!closePressed_)
                closeHotTab_ = h;
            closeUnderMouse_ = h == closeHotTab_;
            if (showButton)
                addHot_ = model_.InScrollAddRect(x, y);
            TryStartDrag(event);
        } else if (dragIndex_ >= layout.PinnedCount) {
            ScrollingDragStep(x);
        }
    } else {
        if (!dragging_) {
            int t = model_.TabAtPos(x, y);
            if (layout.ScrollMode && t == layout.PinnedCount)
                t = -1;
            if (t != hotTab_) {
                if (layout.ScrollMode && t > layout.PinnedCount)
                    t = -1;
                hotTab_ = t;
            }
            const int c = model_.CloseButtonAt(x, y);
            if (!closePressed_)
                closeHotTab_ = c;
            closeUnderMouse_ = c == closeHotTab_;
            if (showButton)
                addHot_ = model_.PtInAddButton(x, y);
            TryStartDrag(event);
        }
        if (dragging_)
            NormalDragStep(x);
    }
    if (layout.ScrollMode && (event->buttons() & Qt::LeftButton)) {
        scrollLeftHeld_ = model_.InLeftScrollZone(x);
        if (!(dragging_ && dragIndex_ < layout.PinnedCount))
            SetScrollTimer(model_.InLeftScrollZone(x) || model_.InRightScrollZone(x));
    }
    if (before != std::make_tuple(hotTab_, closeHotTab_, closeUnderMouse_, addHot_))
        update();
}

void TrkSmartTabs::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    SetScrollTimer(false);
    const QPoint pos = event->position().toPoint();
    const int x = pos.x(), y = pos.y();
    const SmartTabsLayout& layout = model_.Layout();
    if (dragging_) {
        dragging_ = false;
        dragGrabOffset_ = 0;
        if (layout.ScrollMode)
            SetActiveTab(model_.ActiveTab());
        else
            update();
    }
    const bool onAdd = layout.ScrollMode ? model_.InScrollAddRect(x, y) : model_.PtInAddButton(x, y);
    if (model_.Options.ShowButton && onAdd && addDown_) {
        Q_EMIT OnAddClick();
        update();
    }
    const int releasedOn = layout.ScrollMode ? model_.ScrollCloseButtonAt(x, y) : model_.CloseButtonAt(x, y);
    if (model_.Options.ShowClose && closePressed_ && releasedOn == closeHotTab_) {
        const int tab = closeHotTab_;
        if (OnCloseTab && OnCloseTab(tab))
            DeleteTab(tab);
        update();
    }
    addDown_ = addHot_ = closePressed_ = closeUnderMouse_ = false;
    closeHotTab_ = -1;
    downX_ = downY_ = -1;
}

void TrkSmartTabs::contextMenuEvent(QContextMenuEvent* event) {
    // The built-in menu opens on the right press; a host's menu takes its place.
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
    event->accept();
}

// --- Menu and hints ---------------------------------------------------------------------------

void TrkSmartTabs::ShowTabMenu(const QPoint& globalPos) {
    tabMenu_ = std::make_unique<QMenu>(this);
    const int menuTab = menuTab_;
    if (menuTab != -1 && SmartTabsModel::CanRename(menuTab)) {
        QAction* rename =
            tabMenu_->addAction(RenameCaption + QStringLiteral(" >") + TabNames[menuTab] + u'<');
        connect(rename, &QAction::triggered, this, [this, menuTab] { RenameTab(menuTab); });
    }
    tabMenu_->addSeparator();
    auto* group = new QActionGroup(tabMenu_.get());
    for (int i = 0; i < model_.TabCount(); ++i) {
        QAction* item = tabMenu_->addAction(model_.GetTabCaption(i));
        item->setCheckable(true);
        item->setChecked(i == model_.ActiveTab());
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { SetActiveTab(i); });
    }
    tabMenu_->exec(globalPos);
}

void TrkSmartTabs::RenameTab(int tab) {
    if (!SmartTabsModel::CanRename(tab) || tab >= model_.TabCount())
        return;
    bool ok = false;
    QString answer = QInputDialog::getText(this, RenameCaption + QStringLiteral(" >") + TabNames[tab] + u'<',
                                           RenamePrompt, QLineEdit::Normal, TabNames[tab], &ok);
    if (!ok)
        answer = TabNames[tab];
    TabNames[tab] = answer;
    model_.SetTabText(tab, TabNames[tab] + u' ' + TabCounts[tab]);
    Relayout();
    update();
    Q_EMIT OnTabNameChange();
}

bool TrkSmartTabs::ShowHint(QHelpEvent* event) {
    if (dragging_)
        return QWidget::event(event);
    const SmartTabsLayout& layout = model_.Layout();
    int room = layout.CommonWidth - 2 * Overlap - (model_.Options.ShowImages ? 16 : 0);
    const int x = event->pos().x(), y = event->pos().y();
    const int t = model_.TabAtPos(x, y);
    if (t == -1)
        return QWidget::event(event);
    QRect area;
    if (layout.ScrollMode && x > layout.PinnedEnd) {
        if (CaptionWidth(model_.GetTabCaption(t)) > room) {
            const int j = t - layout.PinnedCount;
            const int right = model_.ScrollTabLeft(j) + model_.GetScrollTabWidth(j);
            int left = right - layout.ScrollOffset + layout.PinnedEnd - room;
            if (t == model_.ActiveTab())
                room -= 8;
            int end = left + room;
            left = std::max(left, layout.PinnedEnd + 20);
            end = std::min(end, width() - 44);
            if (left < x && x < end)
                area = QRect(left, TabTop, end - left, height() - 1 - TabTop);
        }
    } else if (CaptionWidth(model_.Tabs().at(t)) > room || model_.IsPinned(t)) {
        area = QRect(model_.TabLeft(t), TabTop, model_.GetTabWidth(t), height() - 1 - TabTop);
    }
    if (area.isEmpty())
        return QWidget::event(event);
    QToolTip::showText(event->globalPos(), model_.GetTabCaption(t), this, area, 5000);
    update();
    return true;
}

bool TrkSmartTabs::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return ShowHint(static_cast<QHelpEvent*>(event));
    return QWidget::event(event);
}

void ApplyPartsListTabsDesign(TrkSmartTabs& tabs) {
    tabs.setCursor(Qt::PointingHandCursor);
    tabs.SetAutoHideClose(true);
    tabs.SetAutoHideImages(true);
    tabs.SetAutoSizeTabs(true);
    SmartTabsColors colors = tabs.Colors();
    colors.ColorTabActive = QColor(0xF3, 0xF3, 0xF3);
    colors.ColorTabHot = QColor(255, 255, 255);
    colors.ColorTabInActive = QColor(255, 255, 255);
    colors.ColorTxtActive = QColor(0, 0, 0);
    colors.ColorTxtHot = QColor(0x00, 0x80, 0xFF);
    colors.ColorTxtInActive = QColor(0x80, 0x80, 0x80);
    colors.ColorBrdActive = colors.ColorBrdHot = colors.ColorBrdInActive = QColor(0, 0, 0);
    colors.LevelTabActive = 255;
    colors.LevelTabHot = 192;
    colors.LevelTabInActive = 255;
    tabs.SetColors(colors);
    // List names are the user's: none of them may turn its tab into a pinned tab.
    tabs.SetPinnedStr(QString());
    tabs.SetSeeThruTabs(false);
    tabs.SetShowButton(false);
    tabs.SetShowClose(false);
    tabs.SetTabOffset(3);
}

} // namespace zembrix
