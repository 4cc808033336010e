/*
 * Draws a button into an off-screen picture and turns mouse and key events into clicks and menu
 * openings. The event handlers record what happens in a few flags and the hot part, then ask for a
 * repaint; PaintButton reads that state and places caption, image and arrow by CalcLayout.
 * Settings that bear on the automatic size recompute it before the repaint. A menu opens in two
 * steps: PostDropDown queues the request, and WMDropDown runs the menu once the handler has
 * returned.
 */
#include "gui/controls/glass_button.h"

#include "core/base/property_store.h"
#include "core/controls/glass_paint.h"
#include "core/controls/image_list.h"
#include "core/services/exchange_guard.h"
#include "gui/controls/parent_background.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace zembrix {

namespace {
// The shadow masks start white and take the caption and image shapes in black.
constexpr QRgb White = 0xffffffffu;
constexpr QRgb Black = 0xff000000u;
} // namespace

TrkGlassButton::TrkGlassButton(QWidget* parent) : QAbstractButton(parent) {
    resize(75, 25);
    // Without tracking, moves with no button held would not arrive and the hot part could not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // paintEvent covers the whole widget with its picture, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TrkGlassButton::SetAltFocus(bool value) {
    if (Store(altFocus_, value))
        update();
}
void TrkGlassButton::SetAltRender(bool value) {
    if (Store(altRender_, value))
        update();
}
void TrkGlassButton::SetDown(bool value) {
    if (Store(down_, value))
        update();
}
void TrkGlassButton::SetFlat(bool value) {
    if (Store(flat_, value))
        update();
}
void TrkGlassButton::SetGlossy(bool value) {
    if (Store(glossy_, value))
        update();
}
void TrkGlassButton::SetSingleBorder(bool value) {
    if (Store(singleBorder_, value))
        update();
}
void TrkGlassButton::SetShadowStyle(TShadowStyle value) {
    if (Store(shadowStyle_, value))
        update();
}
void TrkGlassButton::SetColor(const QColor& value) {
    // Rebuilding the colour from its RGB value drops the alpha: a colour with alpha 128 is kept
    // with alpha 255.
    if (Store(color_, QColor(value.rgb())))
        update();
}
void TrkGlassButton::SetColorDown(const QColor& value) {
    if (Store(colorDown_, value))
        update();
}
void TrkGlassButton::SetColorFocused(const QColor& value) {
    if (Store(colorFocused_, value))
        update();
}
void TrkGlassButton::SetColorDisabled(const QColor& value) {
    if (Store(colorDisabled_, value))
        update();
}

void TrkGlassButton::SetGlyphPos(TGlyphPos value) {
    if (Store(glyphPos_, value))
        Refit();
}
void TrkGlassButton::SetImageIndex(int value) {
    // Another image of the list changes the picture only when there is a list.
    if (Store(imageIndex_, value) && images_)
        Refit();
}
void TrkGlassButton::SetImageOffset(int value) {
    if (Store(imageOffset_, value))
        Refit();
}

void TrkGlassButton::SetArrow(bool value) {
    if (Store(arrow_, value))
        Refit();
}
void TrkGlassButton::SetAutoSize(bool value) {
    if (Store(autoSize_, value))
        Refit();
}
void TrkGlassButton::SetDuoStyle(bool value) {
    if (Store(duoStyle_, value))
        Refit();
}

QColor TrkGlassButton::FontColor() const {
    return palette().color(QPalette::ButtonText);
}

void TrkGlassButton::SetFontColor(const QColor& value) {
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, value);
    setPalette(p);
    update();
}

void TrkGlassButton::SetGlossyLevel(int value) {
    // Written without a check for change: glossyLevel_ starts at 37 but blendLevel_ at 0, so
    // writing 37 to a new button still alters the picture.
    glossyLevel_ = std::clamp(value, 0, 100);
    blendLevel_ = GlossBlendLevel(glossyLevel_);
    update();
}

TrkGlassButton::~TrkGlassButton() {
    // Otherwise the destroyed handler could run UpdateAutoSize on a button whose own members are
    // already gone.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
}

void TrkGlassButton::SetImages(ImageList* images) {
    // Dropping the old connections first also keeps a list that is set twice from running its
    // handlers twice for each change.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = images;
    if (images_) {
        connect(images_, &ImageList::Changed, this, [this] {
            UpdateAutoSize();
            update();
        });
        // A destroyed list leaves the button without images.
        connect(images_, &QObject::destroyed, this, [this] {
            // The QPointer already reads null when destroyed is emitted, so the size comes out
            // without the image.
            UpdateAutoSize();
            update();
        });
    }
    UpdateAutoSize();
    update();
}

void TrkGlassButton::SetTabStop(bool value) {
    tabStop_ = value;
    // TabFocus leaves out focus by clicking, so mousePressEvent and Click take the focus
    // themselves when tabStop_ is set.
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

void TrkGlassButton::SetCaption(const QString& caption) {
    // The base must be named: this class's own setText calls SetCaption and would recurse without
    // end.
    QAbstractButton::setText(caption);
    UpdateAutoSize();
    update();
}

bool TrkGlassButton::HasImage() const {
    // The index starts at 0, so giving the button a list is enough to have an image; -1 turns it
    // off.
    return imageIndex_ != -1 && images_;
}

// For a caption 50 wide in a font 15 high, the size is 58 by 23. A 16 by 16 image at the left,
// with offset and spacing 4, makes it 82 by 23; at the top it makes it 58 by 47. The split arrow
// part then adds 18 to the width, a plain arrow 16; with both set only the split part counts.
QSize TrkGlassButton::CalcAutoSize() const {
    const QFontMetrics metrics(font());
    int w = metrics.horizontalAdvance(text()) + 8;
    int h = metrics.height() + 8;
    if (HasImage()) {
        const int iw = images_->Width(), ih = images_->Height();
        if (glyphPos_ == TGlyphPos::gpLeft || glyphPos_ == TGlyphPos::gpRight) {
            w += imageOffset_ + iw + imageSpacing_;
            h = std::max(h, ih + 6);
        } else {
            w = std::max(w, iw + 6);
            h += imageOffset_ + ih + imageSpacing_;
        }
    }
    if (duoStyle_)
        w += arrowWidth_;
    else if (arrow_)
        w += 16;
    return {w, h};
}

QSize TrkGlassButton::sizeHint() const {
    return autoSize_ ? CalcAutoSize() : QSize(75, 25);
}

void TrkGlassButton::Refit() {
    UpdateAutoSize();
    update();
}

void TrkGlassButton::UpdateAutoSize() {
    // Turning AutoSize off therefore leaves the button at its last size.
    if (!autoSize_)
        return;
    resize(CalcAutoSize());
    // Tells a layout that holds the button that its size hint may have changed.
    updateGeometry();
}

// Example: a button 100 by 25 with a 16 by 16 image at the left puts the image at (4, 4) and
// starts the caption at x 24. The caption's right limit is 96, less 16 for a plain arrow (80) or
// 18 for the split part (78). The arrow stands at (86, 8), or at (85, 8) when split.
TrkGlassButton::Layout TrkGlassButton::CalcLayout() const {
    Layout layout;
    const int w = width(), h = height();
    if (arrow_)
        layout.arrow = QPoint(w - 14, h / 2 - 4);
    // Comes second on purpose: with both settings on, the split part's place replaces the plain
    // arrow's.
    if (duoStyle_)
        layout.arrow = QPoint(w - arrowWidth_ / 2 - 6, h / 2 - 4);
    int left = 0, top = 0, right = w - 1, bottom = h - 1;
    if (HasImage()) {
        const int iw = images_->Width(), ih = images_->Height();
        const bool withArrow = arrow_ || duoStyle_;
        switch (glyphPos_) {
        case TGlyphPos::gpTop:
        case TGlyphPos::gpBottom:
            layout.image.setX((w - iw) / 2 - (withArrow ? arrowWidth_ / 2 : 0));
            left = 0;
            right = w;
            if (glyphPos_ == TGlyphPos::gpTop) {
                layout.image.setY(imageOffset_);
                top = imageOffset_ + ih + imageSpacing_;
            } else {
                layout.image.setY(h - ih - imageOffset_);
                bottom = layout.image.y() - imageSpacing_;
            }
            break;
        case TGlyphPos::gpLeft:
            layout.image = QPoint(imageOffset_, (h - ih) / 2);
            left = imageOffset_ + iw + imageSpacing_;
            right = w - imageOffset_;
            break;
        case TGlyphPos::gpRight:
            layout.image = QPoint(w - iw - imageOffset_ - (withArrow ? arrowWidth_ : 0), (h - ih) / 2);
            left = imageOffset_;
            right = w - iw - imageOffset_ - imageSpacing_;
            break;
        }
    }
    if (duoStyle_)
        right -= arrowWidth_;
    else if (arrow_)
        right -= 16;
    layout.caption = QRect(left, top, right - left, bottom - top);
    return layout;
}

// --- Painting ---------------------------------------------------------------------------------

void TrkGlassButton::RenderBody(QImage& work, const QRect& rect, const QColor& colour) const {
    if (altRender_)
        RenderGlossAlt(work, rect, blendLevel_, colour.rgb(), glossy_);
    else
        RenderGloss(work, rect, blendLevel_, colour.rgb(), glossy_);
}

QRgb TrkGlassButton::FrameProcedure(QImage& work) const {
    // Taken before this method draws, so FrameColor gets the picture without the body and light
    // added below.
    const QRgb f = FrameColor(work, colorFrame_.rgb());
    const QRect inner = work.rect().adjusted(1, 1, -1, -1);
    // With a hot part PaintButton lays the body itself in the colours of the state; this one
    // serves the button at rest.
    if (hotPart_ == -1)
        RenderBody(work, inner, color_);
    if (hasFocus()) {
        if (altFocus_)
            RenderBody(work, inner, colorFocused_);
        else
            DrawBottomLight(work, 255, colorFocused_.rgb(), lightHeight_);
    }
    DrawFrameLines(work, f);
    return f;
}

QColor TrkGlassButton::CaptionColor() const {
    return isEnabled() ? FontColor() : colorDisabled_;
}

void TrkGlassButton::DrawCaption(QPainter& painter, const QRect& rect, const QColor& colour) const {
    if (text().isEmpty())
        return;
    Qt::Alignment align = Qt::AlignHCenter;
    if (textAlign_ == TTextAlign::taLeft)
        align = Qt::AlignLeft;
    else if (textAlign_ == TTextAlign::taRight)
        align = Qt::AlignRight;
    const int flags = int(align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.setFont(font());
    painter.setPen(colour);
    // On a narrow button the image and arrow can leave the caption rectangle a negative width,
    // which counts as 0 here.
    const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, std::max(rect.width(), 0),
                                                           Qt::TextShowMnemonic);
    painter.drawText(rect, flags, shown);
}

// Draws shadow, image, caption and arrow in that order, so the shadow lies beneath the rest. The
// split arrow is not drawn here, because it has a pressed look of its own.
void TrkGlassButton::DrawContent(QImage& work, const Layout& layout, bool pressedLook, bool drawArrow) const {
    // The pressed look moves content and shadow one pixel right and down, unless flatDown_ is set.
    const int o = pressedLook && !flatDown_ ? 1 : 0;
    if (shadowStyle_ != TShadowStyle::ssNone) {
        // A drop shadow is set off by one pixel inside the mask, a glow by none. A pressed caption
        // at x 24 is drawn at 25, while its drop shadow goes into the mask at 25 and is applied
        // one further, at 26.
        const int d = shadowStyle_ == TShadowStyle::ssDrop ? 1 : 0;
        QImage mask(std::max(width() - 2, 1), std::max(height() - 2, 1), QImage::Format_RGB32);
        mask.fill(White);
        if (HasImage()) {
            // The image's shape ANDed in: black where it covers.
            const QImage shape = images_->ShapeMask(imageIndex_);
            for (int y = 0; y < shape.height(); ++y)
                for (int x = 0; x < shape.width(); ++x) {
                    const QPoint p = layout.image + QPoint(x + d, y + d);
                    // The bounds test is needed because the image may reach past the mask, which
                    // is two pixels smaller each way than the button.
                    if (mask.rect().contains(p) && shape.pixel(x, y) == Black)
                        mask.setPixel(p, Black);
                }
        }
        {
            // The inner scope ends this painter before the arrow and the blur work on the mask
            // directly.
            QPainter painter(&mask);
            DrawCaption(painter, layout.caption.translated(d, d), QColor(0, 0, 0));
        }
        if (drawArrow)
            DrawArrowGlyph(mask, layout.arrow.x() + d, layout.arrow.y() + d, Black);
        BoxBlurGray(mask, 1, 3);
        ApplyShadowMask(work, mask, o, o, colorShadow_.rgb());
    }
    QPainter painter(&work);
    if (HasImage())
        images_->Draw(painter, layout.image.x() + o, layout.image.y() + o, imageIndex_, isEnabled());
    DrawCaption(painter, layout.caption.translated(o, o), CaptionColor());
    // The painter must let go of the picture before DrawArrowGlyph writes to it.
    painter.end();
    if (drawArrow)
        DrawArrowGlyph(work, layout.arrow.x() + o, layout.arrow.y() + o, CaptionColor().rgb());
}

void TrkGlassButton::DrawDropDownArrow(QImage& work, const Layout& layout, bool pressedLook) const {
    const int o = pressedLook && !flatDown_ ? 1 : 0;
    const QRgb glyph = CaptionColor().rgb();
    if (shadowStyle_ != TShadowStyle::ssNone) {
        const int d = shadowStyle_ == TShadowStyle::ssDrop ? 1 : 0;
        // The mask is only a strip at the right end, so arrow positions in it count from the
        // strip's left edge. At width 100 the strip is 24 wide and begins at 76; the arrow at 9
        // inside it lands on 85, the same x CalcLayout gives.
        QImage mask(arrowWidth_ + 6, std::max(height() - 2, 1), QImage::Format_RGB32);
        mask.fill(White);
        DrawArrowGlyph(mask, arrowWidth_ / 2 + d, layout.arrow.y() + d, glyph);
        BoxBlurGray(mask, 1, 3);
        ApplyShadowMask(work, mask, width() + o - arrowWidth_ - 6, o, colorShadow_.rgb());
    }
    DrawArrowGlyph(work, layout.arrow.x() + o, layout.arrow.y() + o, glyph);
}

// Builds the picture from back to front: parent background, frame, body for a hot or pressed
// state, frame again, inner ring, pressed effect, and last the content. The order matters, as each
// step draws over the one before.
QImage TrkGlassButton::PaintButton() const {
    const Layout layout = CalcLayout();
    QImage work(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    work.fill(palette().color(QPalette::Window));
    RenderParentBackground(*this, work);
    // Too small for a frame: only what lies behind the button.
    if (width() < 3 || height() < 3)
        return work;

    const int w = width(), a = arrowWidth_;
    // A flat button without the focus gets no frame here; it gains one below once it is hot,
    // pressed or latched.
    if (hasFocus() || !flat_)
        FrameProcedure(work);
    const bool d = pressed_ || down_;
    if (d || hotPart_ != -1) {
        const QRect inner = work.rect().adjusted(1, 1, -1, -1);
        if (!d) {
            RenderBody(work, inner, color_);
        } else if (!duoStyle_) {
            RenderBody(work, inner, colorDown_);
        } else {
            // At width 100 the main body covers x 1 to 80 and the arrow body 82 to 98. Column 81
            // between them is left for the dividing line.
            RenderBody(work, inner.adjusted(0, 0, -a, 0),
                       down_ || (pressed_ && hotPart_ == 0) ? colorDown_ : color_);
            RenderBody(work, QRect(w - a, inner.top(), a - 1, inner.height()),
                       pressed_ && hotPart_ == 1 ? colorDown_ : color_);
        }
        // The second pass puts the focus light and the frame lines over the bodies just laid.
        const QRgb f = FrameProcedure(work);
        QRgb pen = f;
        if (!singleBorder_) {
            // Halfway between frame colour and white; the OR with Black only makes the result
            // opaque. With a single border the divider keeps the plain frame colour.
            pen = MixColors(f, White, 50) | Black;
            DrawInnerRing(work, pen);
        }
        if (duoStyle_) {
            DrawLine(work, QPoint(w - a - 1, 1), QPoint(w - a - 1, height() - 1), pen);
            if (d) {
                // A latched split button shows its main part pressed wherever the pointer is; the
                // arrow part looks pressed only while it is held.
                if (hotPart_ == 0 || down_)
                    DrawPressedEffect(work, PressedPart::Main, flatDown_, f, a);
                if (pressed_ && hotPart_ == 1)
                    DrawPressedEffect(work, PressedPart::Arrow, flatDown_, f, a);
            }
        } else if (d) {
            DrawPressedEffect(work, PressedPart::Whole, flatDown_, f, a);
        }
    }
    if (duoStyle_) {
        // Each half shifts by its own pressed state, so pressing the arrow leaves caption and
        // image in place.
        DrawDropDownArrow(work, layout, pressed_ && hotPart_ == 1);
        DrawContent(work, layout, d && hotPart_ == 0, false);
    } else {
        DrawContent(work, layout, d, arrow_);
    }
    return work;
}

void TrkGlassButton::paintEvent(QPaintEvent*) {
    const QImage work = PaintButton();
    QPainter painter(this);
    painter.drawImage(0, 0, work);
}

// --- State handlers ---------------------------------------------------------------------------

bool TrkGlassButton::event(QEvent* event) {
    // The caption's mnemonic clicks nothing.
    if (event->type() == QEvent::Shortcut) {
        event->accept();
        return true;
    }
    return QAbstractButton::event(event);
}

void TrkGlassButton::resizeEvent(QResizeEvent*) {
    update();
}

void TrkGlassButton::changeEvent(QEvent* event) {
    // The caption's extent depends on the font, so the size is brought up to date before the
    // repaint.
    if (event->type() == QEvent::FontChange)
        UpdateAutoSize();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange ||
        event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void TrkGlassButton::enterEvent(QEnterEvent* event) {
    menuShown_ = false;
    pressed_ = false;
    // Which part is hot stays open until the first mouse move over the button decides it.
    hotPart_ = -1;
    mouseInside_ = rect().contains(event->position().toPoint());
    update();
    Q_EMIT OnMouseEnter();
}

void TrkGlassButton::leaveEvent(QEvent*) {
    // While the drop-down menu is open the button keeps its state.
    if (!menuShown_) {
        pressed_ = false;
        hotPart_ = -1;
        mouseInside_ = false;
        update();
    }
    // Sent even while the open menu holds the button's look.
    Q_EMIT OnMouseLeave();
}

void TrkGlassButton::focusInEvent(QFocusEvent*) {
    if (tabStop_)
        update();
}

void TrkGlassButton::focusOutEvent(QFocusEvent*) {
    if (tabStop_)
        update();
}

void TrkGlassButton::Click() {
    if (!hasFocus() && tabStop_)
        setFocus(Qt::OtherFocusReason);
    // Set even when the test below sends no OnClick, so that the same mouse release does not try a
    // second time.
    clickFired_ = true;
    if (duoStyle_ ? hotPart_ == 0 : mouseInside_)
        Q_EMIT OnClick();
}

void TrkGlassButton::mousePressEvent(QMouseEvent* event) {
    // Each press starts a new click; the flag stays false until Click runs.
    clickFired_ = false;
    const QPoint pos = event->position().toPoint();
    mouseInside_ = rect().contains(pos);
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    clickArmed_ = true;
    if (!hasFocus() && tabStop_)
        setFocus(Qt::MouseFocusReason);
    menuShown_ = false;
    pressed_ = true;
    hotPart_ = InArrowZone(pos.x()) ? 1 : 0;
    // Paints at once instead of waiting for the event loop, so that a quick press is still seen.
    repaint();
}

void TrkGlassButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    mouseInside_ = rect().contains(pos);
    // While pressed, the hot part stays where the press began, even if the pointer is dragged to
    // the other part. The release relies on this.
    if (mouseInside_ && !pressed_) {
        const int part = InArrowZone(pos.x()) ? 1 : 0;
        if (part != hotPart_) {
            hotPart_ = part;
            update();
        }
        // A left button already held when the pointer moves over the button counts as pressed,
        // though clickArmed_ stays as it was.
        pressed_ = event->buttons() & Qt::LeftButton;
    }
    event->accept();
}

void TrkGlassButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint pos = event->position().toPoint();
    const bool inside = rect().contains(pos);
    mouseInside_ = inside;
    // A press that began here and ends here clicks first; the release's own rule then sees
    // that the click has fired.
    if (clickArmed_ && inside)
        Click();
    clickArmed_ = false;
    // Covers a press taken up by mouseMoveEvent, which never armed the click.
    if (!clickFired_ && mouseInside_ && pressed_)
        Click();
    if (inside) {
        if (duoStyle_) {
            if (InArrowZone(pos.x())) {
                // hotPart_ still names the part where the press began. Pressed on the main part
                // and released on the arrow, the button sends OnClick and opens no menu; pressed
                // on the arrow and released on the main part, it does neither. The menu needs both
                // ends on the arrow.
                const bool pressBeganOnArrow = hotPart_ == 1;
                hotPart_ = 1;
                if (!menuShown_ && pressBeganOnArrow)
                    PostDropDown();
            }
        } else if (dropDownMenu_) {
            // Without the split part a button with a menu sends OnClick first and then opens the
            // menu.
            PostDropDown();
        }
    }
    pressed_ = false;
    hotPart_ = -1;
    menuShown_ = false;
    update();
}

void TrkGlassButton::keyPressEvent(QKeyEvent* event) {
    pressed_ = false;
    menuShown_ = false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // The press only shows the button held down; the click or the menu comes when the key is
        // released.
        pressed_ = true;
        hotPart_ = 0;
        repaint();
        return;
    case Qt::Key_Left:
        event->accept();
        FocusSibling(false);
        return;
    case Qt::Key_Right:
        event->accept();
        FocusSibling(true);
        return;
    case Qt::Key_Down:
        event->accept();
        // Down shows the press only where there is an arrow or a menu, and marks the arrow part on
        // a split button.
        if (arrow_ || dropDownMenu_) {
            pressed_ = true;
            hotPart_ = duoStyle_ ? 1 : 0;
            repaint();
        }
        return;
    default:
        // Goes to QWidget past QAbstractButton, whose handler would act on Space and the arrow
        // keys.
        QWidget::keyPressEvent(event);
    }
}

void TrkGlassButton::keyReleaseEvent(QKeyEvent* event) {
    // A held key also sends repeated releases; passing them over leaves one click or menu for the
    // real one.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    pressed_ = false;
    menuShown_ = false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a button with a menu and no split part, Return opens the menu in place of the click.
        if (!duoStyle_ && dropDownMenu_) {
            PostDropDown();
            event->ignore();
            return;
        }
        event->accept();
        hotPart_ = -1;
        repaint();
        // Sent directly, since Click would demand that the mouse be over the button.
        Q_EMIT OnClick();
        return;
    case Qt::Key_Down:
        event->accept();
        if (arrow_ || dropDownMenu_) {
            hotPart_ = duoStyle_ ? 1 : 0;
            PostDropDown();
        }
        return;
    default:
        QWidget::keyReleaseEvent(event);
    }
}

// Walks the window's focus chain, which is a ring, until it meets a visible, enabled tab stop
// inside the same parent or comes back to this button. Widgets nested deeper in the parent count
// too; with no other candidate the focus stays.
void TrkGlassButton::FocusSibling(bool next) {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    QWidget* candidate = this;
    for (;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == this)
            return;
        if (parent->isAncestorOf(candidate) && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// Queued so that the calling handler finishes first: the mouse release clears pressed_, hotPart_
// and menuShown_ after posting, and would otherwise do so only after the menu had closed.
void TrkGlassButton::PostDropDown() {
    // The menu runs an event loop of its own that takes user input; it waits until no service
    // call is waiting, so none of its commands can start a second exchange.
    QMetaObject::invokeMethod(
        this, [this] { ExchangeGuard::RunWhenIdle(this, [this] { WMDropDown(); }); }, Qt::QueuedConnection);
}

void TrkGlassButton::WMDropDown() {
    // Read only now, because the menu may have been removed or destroyed since the request was
    // posted.
    QMenu* menu = dropDownMenu_;
    if (!menu)
        return;
    Q_EMIT OnBeforePopup();
    int x = 0;
    if (dropDownAlignment_ == TPopupAlignment::paRight)
        x = width();
    else if (dropDownAlignment_ == TPopupAlignment::paCenter)
        x = width() / 2;
    const QPoint anchor = mapToGlobal(QPoint(x, height()));
    repaint();
    // Must be set before the menu runs, or a leave event during it would reset the button's look.
    menuShown_ = true;
    Q_EMIT OnPopup();
    // The menu lines up with the anchor by its left edge, its right edge or its middle.
    const int menuWidth = menu->sizeHint().width();
    // With a button 100 wide and a menu 160 wide, right alignment starts the menu 60 to the left
    // of the button's left edge and centre alignment 30 to the left, before popupOffset_ is added.
    int left = anchor.x() + popupOffset_;
    if (dropDownAlignment_ == TPopupAlignment::paRight)
        left -= menuWidth;
    else if (dropDownAlignment_ == TPopupAlignment::paCenter)
        left -= menuWidth / 2;
    // The menu's event loop can destroy the button; the guarded pointer then reads null and no
    // member is touched.
    const QPointer<TrkGlassButton> self(this);
    menu->exec(QPoint(left, anchor.y()));
    if (!self)
        return;
    hotPart_ = -1;
    pressed_ = false;
    update();
}

} // namespace zembrix
