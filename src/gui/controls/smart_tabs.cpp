/*
 * Runs a strip of tabs: it turns mouse, wheel, keyboard menu and tooltip events into calls on the
 * layout model and tells the host through signals and callbacks. The model holds the captions, the
 * active tab and the geometry, so a hit test is valid for the last layout, and code that moves
 * tabs has to lay out again before the next test. A left press records what was hit, moves turn it
 * into hovering, scrolling or dragging, and the release completes a click and clears the record.
 * Dragging has two step routines, one for the scrolled part of the strip and one for the rest.
 * Signals go out after the model has changed, so slots read the new state.
 */
#include "gui/controls/smart_tabs.h"
#include "gui/controls/titled_message_box.h"

#include "core/base/property_store.h"
#include "core/text/user_text.h"

#include <QActionGroup>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace zembrix {

namespace {

// Taken from the model so that hint areas and drag thresholds agree with the layout it computes.
constexpr int TabTop = SmartTabsModel::TabTop;
constexpr int Overlap = SmartTabsModel::TabOverlap;

} // namespace

TrkSmartTabs::TrkSmartTabs(QWidget* parent) : QWidget(parent) {
    // The model measures text and looks up images through these callbacks. They capture this and
    // are set before the first Relayout, so the model has them from its first layout on.
    model_.TextWidth = [this](const QString& caption) { return CaptionWidth(caption); };
    model_.PlusTextWidth = [this](const QString& caption) {
        return qRound(QFontMetricsF(PlusFont()).horizontalAdvance(caption));
    };
    // Without an image list or without a host callback the answer is -1, no image.
    model_.ImageIndexOf = [this](int tab) { return images_ && OnGetImageIndex ? OnGetImageIndex(tab) : -1; };
    resize(150, SmartTabsModel::StripHeight);
    setFixedHeight(SmartTabsModel::StripHeight);
    // Hovering needs move events while no button is held; without tracking, hot tabs and hot close
    // buttons would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the background before a paint, so the image drawn in paintEvent has to
    // cover the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The timer is a member that also has a parent. Members are destroyed before the QObject base
    // deletes its children, and the timer then takes itself off that list, so it is not deleted
    // twice.
    scrollTimer_.setParent(this);
    scrollTimer_.setObjectName(QStringLiteral("scrollTimer"));
    scrollTimer_.setInterval(25);
    connect(&scrollTimer_, &QTimer::timeout, this, &TrkSmartTabs::ScrollTimerTick);
    // Qt holds back the resize event of a widget that is not shown yet, so the first layout is
    // made here.
    Relayout();
}

TrkSmartTabs::~TrkSmartTabs() = default;

int TrkSmartTabs::CaptionWidth(const QString& caption) const {
    return QFontMetrics(font()).horizontalAdvance(caption);
}

// Carries over family and size alone; weight and slant of the widget's font are dropped. A font
// set in pixels reports a point size of -1, in which case the pixel size is copied.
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

// The size goes in first because the layout is computed from it. Nothing is repainted here:
// callers add update() themselves or use RelayoutAndRepaint.
void TrkSmartTabs::Relayout() {
    model_.SetSize(width(), height());
    model_.CalcTabLayout();
}

void TrkSmartTabs::RelayoutAndRepaint() {
    Relayout();
    update();
}

// --- Tabs and settings ------------------------------------------------------------------------

void TrkSmartTabs::SetTabs(const QStringList& tabs) {
    model_.SetSize(width(), height());
    // The model answers how many change events the new list calls for; they are emitted once the
    // list is in place and the repaint is scheduled.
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

// Only the model loses the tab. TabNames and TabCounts are filled by the host, which has to bring
// them in line with the new indices.
void TrkSmartTabs::DeleteTab(int index) {
    if (!model_.DeleteTab(index))
        return;
    update();
    Q_EMIT OnTabChange();
    Q_EMIT OnTabNameChange();
}

void TrkSmartTabs::SetAutoHideClose(bool value) {
    if (Store(model_.Options.AutoHideClose, value))
        RelayoutAndRepaint();
}
void TrkSmartTabs::SetAutoHideImages(bool value) {
    // Held in the widget, not among the model's options, so a repaint is enough; the setters that
    // write to model_.Options need a new layout as well.
    if (Store(autoHideImages_, value))
        update();
}
void TrkSmartTabs::SetAutoSizeTabs(bool value) {
    if (Store(model_.Options.AutoSizeTabs, value))
        RelayoutAndRepaint();
}
void TrkSmartTabs::SetPinnedStr(const QString& value) {
    if (Store(model_.Options.PinnedStr, value))
        RelayoutAndRepaint();
}
void TrkSmartTabs::SetSeeThruTabs(bool value) {
    if (Store(seeThruTabs_, value))
        update();
}
void TrkSmartTabs::SetShowButton(bool value) {
    if (Store(model_.Options.ShowButton, value))
        RelayoutAndRepaint();
}
void TrkSmartTabs::SetShowClose(bool value) {
    if (Store(model_.Options.ShowClose, value))
        RelayoutAndRepaint();
}
void TrkSmartTabs::SetTabOffset(int value) {
    if (Store(model_.Options.TabOffset, value))
        RelayoutAndRepaint();
}
void TrkSmartTabs::SetColors(const SmartTabsColors& colors) {
    if (Store(colors_, colors))
        update();
}

// --- Painting (the paint routines are in smart_tabs_paint.cpp) ---------------------------------

void TrkSmartTabs::paintEvent(QPaintEvent*) {
    // The whole strip is composed off screen and copied in one step, whatever region the event
    // asked for, so overlapping tabs are not seen half drawn.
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
    // A vertical turn wins over a horizontal one: angles (30, -120) give -120, a step of -1, while
    // (120, 0) gives 120, a step of +1.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (!isVisible() || !model_.Wheel(delta)) {
        // An ignored wheel event travels on to the parent, which may scroll instead.
        event->ignore();
        return;
    }
    // Wheel has already moved the strip, so only the follow-up is run; ScrollTabs would scroll a
    // second time.
    Scrolled(delta < 0 ? -1 : 1);
    event->accept();
}

// Reorders during a drag without a signal. dragIndex_ has to follow the tab to its new place, and
// the layout is renewed at once because the next drag step tests against it.
void TrkSmartTabs::MoveDraggedTab(int target) {
    model_.MoveTab(dragIndex_, target);
    model_.SetActiveTabQuietly(target);
    dragIndex_ = target;
    closeUnderMouse_ = false;
    Relayout();
}

void TrkSmartTabs::ScrollTabs(int direction) {
    model_.ScrollTabs(direction);
    Scrolled(direction);
}

void TrkSmartTabs::Scrolled(int direction) {
    if (dragging_) {
        const SmartTabsLayout& layout = model_.Layout();
        // The strip moved under a resting pointer, so the tab now at the end scrolled towards is
        // the new target. The probes lie one pixel inside the scrolled area: with PinnedEnd 60 and
        // width 400 that area runs from 80 to 356 and the probes are at 81 and 355.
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
    // Starting a running QTimer restarts its interval. Mouse moves arriving faster than every 25
    // ms would then keep it from firing, so an active timer is left alone.
    if (!on)
        scrollTimer_.stop();
    else if (!scrollTimer_.isActive())
        scrollTimer_.start();
}

// --- Mouse ------------------------------------------------------------------------------------

void TrkSmartTabs::leaveEvent(QEvent*) {
    hotTab_ = -1;
    addHot_ = false;
    // While a close button is held down its tab is kept, because the release compares the button
    // under the pointer with it.
    if (!closePressed_)
        closeHotTab_ = -1;
    update();
}

// Clears what an earlier gesture left, then records the new one. Tabs are selected on the press;
// the close and add buttons merely note it and act in mouseReleaseEvent.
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
            // Off all tabs this is -1, and the menu then has no rename entry.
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
            // Pinned tabs, with indices below PinnedCount, have no close button here. With
            // AutoHideClose only the active tab offers one: with tab 3 active, a press where tab
            // 4's button would be selects tab 4.
            if (options.ShowClose && t >= layout.PinnedCount &&
                (t == model_.ActiveTab() || !options.AutoHideClose) && model_.ScrollCloseButtonAt(x, y) == t)
                closeHotTab_ = t;
            if (closeHotTab_ == -1) {
                SetActiveTab(t);
                Q_EMIT OnTabChange();
                changed = true;
                dragIndex_ = model_.ActiveTab();
                // A press position other than -1 is what lets TryStartDrag begin a drag. A press
                // on a close button leaves it at -1 and so cannot turn into one.
                downX_ = x;
                downY_ = y;
            } else {
                closePressed_ = true;
                changed = true;
            }
        }
        // Store both records whether the add button was hit and reports whether that changed; the
        // click itself is completed on release.
        if (options.ShowButton && Store(addDown_, model_.InScrollAddRect(x, y)))
            changed = true;
        // The direction is kept for ScrollTimerTick, which has no position of its own to judge by.
        scrollLeftHeld_ = model_.InLeftScrollZone(x);
        SetScrollTimer(model_.InLeftScrollZone(x) || model_.InRightScrollZone(x));
    } else {
        const int c = model_.CloseButtonAt(x, y);
        closeHotTab_ = c;
        if (c != -1) {
            // The button of an inactive tab is hidden under AutoHideClose, so the press counts as
            // one on the tab and selects it below.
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

// Turns a held press into a drag and notes where in the tab the pointer holds it, so that the tab
// keeps that distance to the pointer instead of jumping to it.
void TrkSmartTabs::TryStartDrag(const QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !allowTabDrag_ || dragging_ || downX_ == -1)
        return;
    const QPoint pos = event->position().toPoint();
    // The distance is cut to a whole number: a move by (7, 7) is 9.9, becomes 9 and is too short;
    // (6, 8) is exactly 10 and starts the drag.
    const int distance = int(std::hypot(double(pos.x() - downX_), double(pos.y() - downY_)));
    // A press becomes a drag once the pointer has moved 10 pixels away from it.
    if (distance < 10)
        return;
    dragging_ = true;
    downX_ = downY_ = -1;
    // No position yet; the first drag step sets it.
    dragX_ = NotPlaced;
    const SmartTabsLayout& layout = model_.Layout();
    const int active = model_.ActiveTab();
    if (layout.ScrollMode && pos.x() > layout.PinnedEnd) {
        dragIndex_ = active;
        const int j = active - layout.PinnedCount;
        const int left = j >= 0 ? model_.ScrollTabLeft(j) : 0;
        // The pointer is converted to the scrolled strip's coordinates before the tab's left side
        // is taken off. With PinnedEnd 60, ScrollOffset 100, the tab's left at 150 and the pointer
        // at 140: 140 - 80 + 100 - 150 = 10 pixels into the tab.
        dragGrabOffset_ = pos.x() - (layout.PinnedEnd + 20) + layout.ScrollOffset - left;
    } else {
        dragGrabOffset_ = pos.x() - model_.TabLeft(active);
    }
}

// Looks for a tab to change places with from the position of the previous step, and only then
// moves the dragged tab to the pointer.
void TrkSmartTabs::NormalDragStep(int x) {
    const SmartTabsLayout& layout = model_.Layout();
    const int y = height() / 2, pinned = layout.PinnedCount;
    const int wd = model_.GetTabWidth(dragIndex_);
    auto unpinnedAt = [&](int px) {
        const int t = model_.TabAtPos(px, y);
        return t >= 0 && t < pinned ? -1 : t;
    };
    int t = model_.TabAtPos(dragX_ + wd / 2, y);
    // A result of -1 is below pinned too, so when the tab's centre is over no tab, as on the first
    // step with dragX_ still NotPlaced, the tab under the pointer decides.
    if (t < pinned) {
        t = model_.TabAtPos(x, y);
    } else if (model_.Options.AutoSizeTabs) {
        if (dragMovingLeft_) {
            t = unpinnedAt(dragX_);
            // Tabs sized to their texts differ in width. If a narrow tab changed places with a
            // wide one on first contact, its edge would still lie over the wide one and they would
            // change back. The leading edge therefore has to come within Overlap of the target's
            // far side.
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
    // Keeps the tab between TabOffset and the right end of its area. With width 400, no scroll
    // mode, a tab 80 wide, the pointer at 390 and a grab offset of 15, 375 is cut to 320. The
    // right limit comes second and wins where both cannot hold.
    int nx = std::max(x - dragGrabOffset_, model_.Options.TabOffset);
    nx = std::min(nx, (layout.ScrollMode ? layout.PinnedEnd : width()) - wd);
    // Has to compare before dragX_ is overwritten; the next step picks the leading edge by it.
    dragMovingLeft_ = nx < dragX_;
    dragX_ = nx;
    update();
}

// The counterpart of NormalDragStep for unpinned tabs in the scrolled part. The position is not
// bounded here, and a pinned tab under a probe counts as no target.
void TrkSmartTabs::ScrollingDragStep(int x) {
    const SmartTabsLayout& layout = model_.Layout();
    const int y = height() / 2, pinned = layout.PinnedCount;
    const int wd = model_.GetTabWidth(dragIndex_);
    auto unpinnedAt = [&](int px) {
        const int t = model_.TabAtPos(px, y);
        return t >= 0 && t < pinned ? -1 : t;
    };
    // Carries a widget position over to the coordinates of ScrollTabLeft: with ScrollOffset 100
    // and PinnedEnd 60 it is 12, so a dragX_ of 150 is compared as 162.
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
    // The hover state before the move; the strip is repainted at the end only if it differs. Drag
    // steps ask for their own repaint.
    const auto before = std::make_tuple(hotTab_, closeHotTab_, closeUnderMouse_, addHot_);

    if (layout.ScrollMode && x > layout.PinnedEnd) {
        if (!dragging_) {
            hotTab_ = model_.TabAtPos(x, y);
            const int h = model_.ScrollCloseButtonAt(x, y);
            // While a close button is held, its tab stays fixed and closeUnderMouse_ alone tells
            // whether the pointer is still on it.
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
        // Not an else: a drag that TryStartDrag has just begun takes its first step within the
        // same event.
        if (dragging_)
            NormalDragStep(x);
    }
    if (layout.ScrollMode && (event->buttons() & Qt::LeftButton)) {
        scrollLeftHeld_ = model_.InLeftScrollZone(x);
        // A dragged pinned tab has to stay among the pinned ones, so it does not set off
        // scrolling.
        if (!(dragging_ && dragIndex_ < layout.PinnedCount))
            SetScrollTimer(model_.InLeftScrollZone(x) || model_.InRightScrollZone(x));
    }
    if (before != std::make_tuple(hotTab_, closeHotTab_, closeUnderMouse_, addHot_))
        update();
}

// Stops scrolling, ends a drag, then completes an add or close click. The press record is cleared
// last because the checks before it read it.
void TrkSmartTabs::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    SetScrollTimer(false);
    const QPoint pos = event->position().toPoint();
    const int x = pos.x(), y = pos.y();
    const SmartTabsLayout& layout = model_.Layout();
    if (dragging_) {
        dragging_ = false;
        dragGrabOffset_ = 0;
        // The drag changed the active tab quietly. In scroll mode SetActiveTab now announces it;
        // otherwise a repaint is all that follows.
        if (layout.ScrollMode)
            SetActiveTab(model_.ActiveTab());
        else
            update();
    }
    const bool onAdd = layout.ScrollMode ? model_.InScrollAddRect(x, y) : model_.PtInAddButton(x, y);
    // A click needs both ends on the button: pressed there, as addDown_ records, and released
    // there.
    if (model_.Options.ShowButton && onAdd && addDown_) {
        Q_EMIT OnAddClick();
        update();
    }
    const int releasedOn = layout.ScrollMode ? model_.ScrollCloseButtonAt(x, y) : model_.CloseButtonAt(x, y);
    if (model_.Options.ShowClose && closePressed_ && releasedOn == closeHotTab_) {
        // Copied before the host is asked: a handler that opens a dialog lets further mouse events
        // in, and these may rewrite closeHotTab_. Without a handler, nothing is deleted.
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
    // The built-in menu opens on the right press; a host's menu takes its place. The keyboard's
    // menu (the menu key, Shift+F10) opens it for the active tab, below that tab.
    event->accept();
    if (popupMenu_) {
        popupMenu_->popup(event->globalPos());
    } else if (event->reason() == QContextMenuEvent::Keyboard) {
        menuTab_ = model_.ActiveTab();
        const bool shownInFull = menuTab_ >= 0 && !model_.Layout().ScrollMode;
        // Keeps the menu within the strip: a tab starting at 420 in a strip 400 wide gives 399.
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow.
        const int left = shownInFull ? std::clamp(model_.TabLeft(menuTab_), 0, std::max(width() - 1, 0)) : 0;
        ShowTabMenu(mapToGlobal(QPoint(left, height())));
    }
}

// --- Menu and hints ---------------------------------------------------------------------------

void TrkSmartTabs::ShowTabMenu(const QPoint& globalPos) {
    tabMenu_ = std::make_unique<QMenu>(this);
    // A copy for the rename action, so that a later change of menuTab_ cannot redirect it.
    const int menuTab = menuTab_;
    if (menuTab != -1 && SmartTabsModel::CanRename(menuTab)) {
        // An ampersand in a name would be read as a shortcut mark, so names are escaped;
        // RenameCaption is passed as it is.
        QAction* rename = tabMenu_->addAction(RenameCaption + QStringLiteral(" >") +
                                              LiteralAmpersands(TabNames[menuTab]) + u'<');
        connect(rename, &QAction::triggered, this, [this, menuTab] { RenameTab(menuTab); });
    }
    tabMenu_->addSeparator();
    // The group makes the checked entry exclusive and is freed with the menu, its parent.
    auto* group = new QActionGroup(tabMenu_.get());
    for (int i = 0; i < model_.TabCount(); ++i) {
        QAction* item = tabMenu_->addAction(LiteralAmpersands(model_.GetTabCaption(i)));
        item->setCheckable(true);
        item->setChecked(i == model_.ActiveTab());
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { SetActiveTab(i); });
    }
    tabMenu_->exec(globalPos);
}

void TrkSmartTabs::RenameTab(int tab) {
    // Checked again because the dialog is reached through a menu, and the tabs may have become
    // fewer since it opened.
    if (!SmartTabsModel::CanRename(tab) || tab >= model_.TabCount())
        return;
    bool ok = false;
    QString answer = AskForText(this, RenameCaption + QStringLiteral(" >") + TabNames[tab] + u'<',
                                RenamePrompt, TabNames[tab], &ok);
    // A blank name would leave the list nameless (a tab of its count alone, a sheet or file
    // without a name): it keeps its own, as when the dialog is cancelled.
    if (!ok || answer.trimmed().isEmpty())
        answer = TabNames[tab];
    TabNames[tab] = answer;
    // The caption is rebuilt from name and count: "Bolts" and "12" become "Bolts 12". A cancelled
    // dialog passes through here with the old name and fires OnTabNameChange as well.
    model_.SetTabText(tab, TabNames[tab] + u' ' + TabCounts[tab]);
    Relayout();
    update();
    Q_EMIT OnTabNameChange();
}

bool TrkSmartTabs::ShowHint(QHelpEvent* event) {
    if (dragging_)
        return QWidget::event(event);
    const SmartTabsLayout& layout = model_.Layout();
    // The width a caption has in a tab of common width, less the slanted sides and the image.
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
            // The caption's left end in widget coordinates. For a tab at 200, 100 wide, with
            // ScrollOffset 150, PinnedEnd 60 and room 70: 300 - 150 + 60 - 70 = 140. The text ends
            // at 210, or at 202 on the active tab.
            int left = right - layout.ScrollOffset + layout.PinnedEnd - room;
            if (t == model_.ActiveTab())
                room -= 8;
            int end = left + room;
            // Cuts the area to the visible part of the scrolled strip, so no hint appears for text
            // hidden beyond its ends.
            left = std::max(left, layout.PinnedEnd + 20);
            end = std::min(end, width() - 44);
            if (left < x && x < end)
                area = QRect(left, TabTop, end - left, height() - 1 - TabTop);
        }
    } else if (CaptionWidth(model_.Tabs().at(t)) > room || model_.IsPinned(t)) {
        // A pinned tab gets its hint even when the caption is short, because the tab itself is
        // narrow.
        area = QRect(model_.TabLeft(t), TabTop, model_.GetTabWidth(t), height() - 1 - TabTop);
    }
    if (area.isEmpty())
        return QWidget::event(event);
    // The hint goes after 5 seconds, or sooner when the pointer leaves the area.
    QToolTip::showText(event->globalPos(), model_.GetTabCaption(t), this, area, 5000);
    update();
    return true;
}

bool TrkSmartTabs::event(QEvent* event) {
    // QWidget has no separate handler for tooltip requests, so they are picked out here.
    if (event->type() == QEvent::ToolTip)
        return ShowHint(static_cast<QHelpEvent*>(event));
    return QWidget::event(event);
}

void ApplyPartsListTabsDesign(TrkSmartTabs& tabs) {
    tabs.setCursor(Qt::PointingHandCursor);
    tabs.SetAutoHideClose(true);
    tabs.SetAutoHideImages(true);
    tabs.SetAutoSizeTabs(true);
    // Starts from the colours in place, so those not set below, such as the background and the
    // outlines, are kept.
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
