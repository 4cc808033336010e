#include "gui/controls/screen_fitting.h"

#include "core/settings/window_placement.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace zembrix {

QMargins FrameMargins(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

std::optional<QSize> RoomOnScreen(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return std::nullopt;
    // The frame the window manager puts around the window, known once it has done so; till then
    // the frame of the window it belongs to stands for it.
    QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(0, 0);
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (frame.isNull() && owner && owner->isVisible())
        frame = owner->frameGeometry().size() - owner->size();
    return screen->availableGeometry().size() - frame;
}

namespace {

// A scroll area as large as the widget it holds, as far as the work area of the window's screen
// has room.
class TScreenFittingScroller final : public QScrollArea {
public:
    // Watches the window, the viewport and `contents`, which it holds, for changes of size.
    TScreenFittingScroller(QWidget* window, QWidget* contents) : QScrollArea(window) {
        setObjectName(QStringLiteral("ScreenFittingScroller"));
        // No stop of Tab and not the dialog's first focus: the area shows the control that
        // gets the focus by itself.
        setFocusPolicy(Qt::NoFocus);
        for (QObject* watched : {static_cast<QObject*>(window), static_cast<QObject*>(viewport())})
            watched->installEventFilter(this);
        setWidget(contents);
        contents->installEventFilter(this);
    }

    QSize sizeHint() const override {
        return widget() ? Fitted(widget()->sizeHint()) : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        return widget() ? Fitted(widget()->minimumSizeHint()) : QScrollArea::minimumSizeHint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A change of the contents' size reaches the viewport as a layout request; the frame the
        // window manager puts around the window is known once the window shows.
        if (((watched == viewport() || watched == widget()) && event->type() == QEvent::LayoutRequest) ||
            (watched == window() && (event->type() == QEvent::Show || event->type() == QEvent::Move ||
                                     event->type() == QEvent::ScreenChangeInternal))) {
            Refit();
        }
        // A window placed partly beyond the work area (below its owner, say) is moved inside,
        // again when the window manager has put its frame around it and placed it, which it has
        // done once it activates the window.
        if (watched == window() && event->type() == QEvent::Show) {
            placing_ = true;
            TakeCurrentHints();
            TakeAskedSize();
        }
        if (watched == window() && placing_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::Move ||
             event->type() == QEvent::Resize || event->type() == QEvent::WindowActivate)) {
            KeepWithinRoom();
            KeepInside();
            if (window()->frameGeometry().size() != window()->size() && window()->isActiveWindow())
                placing_ = false;
        }
        return QScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        KeepInside();
    }

public:
    // The window takes the size the area asks for now.
    void Refit() {
        const std::pair<QSize, QSize> hints(sizeHint(), minimumSizeHint());
        if (hints != shownHints_) {
            shownHints_ = hints;
            updateGeometry();
        }
    }

private:
    // The window's layout takes the hints of the contents as they stand now, and the window at
    // least their least size: rows or texts the caller changed just before the show tell the
    // area so by a posted request, which comes after the show sized the window from the hints
    // its layout still held (a window too large, or too small with a scroll bar shown for a
    // moment).
    void TakeCurrentHints() {
        shownHints_ = {sizeHint(), minimumSizeHint()};
        updateGeometry();
        if (QLayout* layout = window()->layout())
            layout->activate();
    }

    // A window that the show gave the size it asks for takes that size as far as the work area
    // has room: the show bounds it by two thirds of the screen, which on a small screen (a
    // large scale factor) squeezes contents that have room there.
    void TakeAskedSize() {
        QWidget* top = window();
        if (top->testAttribute(Qt::WA_Resized))
            return; // a size of the caller's or the user's
        const QSize asked = top->sizeHint().expandedTo(top->minimumSize()).boundedTo(top->maximumSize());
        if (asked.isValid() && asked != top->size()) {
            top->resize(asked);
            // As after the show's own sizing: the next show sizes the window again.
            top->setAttribute(Qt::WA_Resized, false);
        }
    }

    // A window given a size larger than the work area has room for (a size chosen for a screen
    // with room) takes the room there is; its contents scroll.
    void KeepWithinRoom() {
        QWidget* top = window();
        const std::optional<QSize> room = RoomOnScreen(top);
        if (!room || !top->isVisible())
            return;
        const QSize fitted = top->size().boundedTo(*room).expandedTo(top->minimumSize());
        if (fitted != top->size())
            top->resize(fitted);
    }

    // A window that grew after it was placed (its texts laid out late) is moved back into the
    // work area, as far as it fits there.
    void KeepInside() {
        QWidget* top = window();
        const QScreen* screen = top->screen();
        if (!screen || !top->isVisible())
            return;
        const QRect area = screen->availableGeometry();
        const QRect frame = top->frameGeometry();
        if (area.contains(frame))
            return;
        const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
        const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
        top->move(x, y);
    }

    // `wanted`, the size the contents ask for, as far as the work area has room.
    QSize Fitted(QSize wanted) const {
        QSize size = wanted.expandedTo(widget()->minimumSize());
        const std::optional<QSize> roomOfWindow = RoomOnScreen(window());
        if (!roomOfWindow)
            return size;
        // The area fills the window, which has no margins around it.
        const QSize room = *roomOfWindow;
        // A scroll bar, where the area has no room, takes its breadth from the other direction.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const bool scrollsDown = size.height() > room.height();
        const bool scrollsAcross = size.width() > room.width();
        if (scrollsDown)
            size.rwidth() += bar;
        if (scrollsAcross)
            size.rheight() += bar;
        return size.boundedTo(room).expandedTo(QScrollArea::minimumSizeHint());
    }

    std::pair<QSize, QSize> shownHints_;
    bool placing_ = false;
};

// The scroll area around the window's panels. Its least size is the panels' least size as far
// as the screen's work area has room for it beside the window's frame and tool bars; only a
// smaller screen lets the window go lower or narrower than its panels, which then scroll.
class TClientScroller final : public QScrollArea {
public:
    explicit TClientScroller(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("ClientScroller"));
        // No stop of Tab: the area shows the control that gets the focus by itself.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        viewport()->installEventFilter(this);
    }

    QSize minimumSizeHint() const override {
        const QWidget* panels = widget();
        if (!panels)
            return QScrollArea::minimumSizeHint();
        QSize least = panels->minimumSizeHint().expandedTo(panels->minimumSize());
        const QWidget* top = window();
        const std::optional<QSize> roomOfWindow = RoomOnScreen(top);
        // Before the window has laid itself out, what lies around the area is not known yet.
        if (!roomOfWindow || !top->isVisible() || !isVisible())
            return least;
        const QSize around = top->size() - size();
        const QSize room = *roomOfWindow - around;
        const QSize scrolling = QScrollArea::minimumSizeHint();
        return least.boundedTo(room).expandedTo(scrolling);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A change of the panels' least size reaches the viewport as a layout request.
        if (watched == viewport() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        // The room around the area is known once it is laid out, and follows the window.
        const QSize hint = minimumSizeHint();
        if (hint != shownHint_) {
            shownHint_ = hint;
            updateGeometry();
        }
    }

private:
    QSize shownHint_;
};

// Fits its window into the work area once the window manager has framed it, and goes.
class TRefitOnceFramed final : public QObject {
public:
    explicit TRefitOnceFramed(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize ||
                                   type == QEvent::WindowActivate || type == QEvent::Expose))
            QMetaObject::invokeMethod(this, &TRefitOnceFramed::RefitWhenFramed, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void RefitWhenFramed() {
        const QMargins frame = FrameMargins(window_);
        if (done_ || frame.isNull())
            return;
        done_ = true;
        deleteLater();
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        // The least size the window's contents ask for takes the frame into account from now on.
        if (QLayout* own = window_->layout()) {
            if (auto* main = qobject_cast<QMainWindow*>(window_); main && main->centralWidget())
                main->centralWidget()->updateGeometry();
            own->invalidate();
            own->activate();
        }
        if (const QScreen* screen = window_->screen()) {
            const QRect fitted = FitIntoWorkArea(window_->geometry(), frame, screen->availableGeometry());
            if (fitted != window_->geometry())
                window_->setGeometry(fitted);
        }
    }

    QWidget* window_;
    bool done_ = false;
};

} // namespace

QWidget* ScreenFittingClientArea(QMainWindow* window, QWidget* panels) {
    auto* area = new TClientScroller(window);
    area->setWidget(panels);
    return area;
}

void RefitOnceFramed(QWidget* window) {
    if (FrameMargins(window).isNull())
        new TRefitOnceFramed(window);
}

QWidget* ScreenFittingContents(QWidget* dialog, DialogSizing sizing) {
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    if (sizing == DialogSizing::Fixed)
        outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("ScreenFittingContents"));
    auto* scroller = new TScreenFittingScroller(dialog, contents);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // The dialog's own background shows through, as it did without the area.
    scroller->viewport()->setAutoFillBackground(false);
    contents->setAutoFillBackground(false);
    outer->addWidget(scroller);
    return contents;
}

void ActivateScreenFittingLayout(QWidget* dialog) {
    auto* scroller = dialog->findChild<TScreenFittingScroller*>(QStringLiteral("ScreenFittingScroller"),
                                                                Qt::FindDirectChildrenOnly);
    if (scroller && scroller->widget() && scroller->widget()->layout())
        scroller->widget()->layout()->activate();
    if (scroller)
        scroller->Refit();
    if (dialog->layout())
        dialog->layout()->activate();
}

} // namespace zembrix
