/*
 * Draws a caption itself instead of leaving it to QLabel, and turns a left click into opening a
 * link. Painting and measuring share DoDrawText, so the room asked for follows from the same font
 * and flags as the drawing; word-wrapped captions take their sizes from QLabel instead. Enter and
 * leave events switch the hover state, which picks font and colour, while press and release
 * together decide whether Click runs.
 */
#include "gui/controls/lnk_label.h"

#include <algorithm>

#include "core/controls/link_target.h"
#include "core/platform/launcher.h"
#include "core/platform/system_info.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zembrix {

namespace {
Launcher& DesktopLinkLauncher() {
    // Made at the first use and shared by the labels that have neither an opener nor a launcher.
    static DesktopLauncher launcher;
    return launcher;
}
} // namespace

TLnkLabel::TLnkLabel(QWidget* parent) : TLnkLabel(QString(), parent) {}

TLnkLabel::TLnkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    QFont plain = font();
    plain.setUnderline(false);
    plain.setBold(false);
    plain.setItalic(false);
    plain.setStrikeOut(false);
    setFont(plain);
    hoverFont_ = plain;
    hoverFont_.setUnderline(true);
    setCursor(Qt::PointingHandCursor);
}

void TLnkLabel::SetFontColor(const QColor& colour) {
    fontColor_ = colour;
    update();
}

void TLnkLabel::SetWindowLook() {
    fontColor_ = Qt::black;
    hoverColor_ = QColor(0, 145, 220);
    update();
}

void TLnkLabel::SetShowAccelChar(bool show) {
    showAccelChar_ = show;
    updateGeometry();
    update();
}

QString TLnkLabel::ExpandLink(const QString& link) const {
    // The folder is looked up at each expansion, so SetProgramFolder also applies to a link set
    // before it.
    return ExpandExeDir(link,
                        programFolder_.isEmpty() ? DesktopSystemInfo().ProgramFolder() : programFolder_);
}

void TLnkLabel::Click() {
    if (!link_.isEmpty()) {
        // An opener takes precedence, and a launcher set as well is then not used.
        if (opener_)
            opener_(ExpandLink(link_));
        else
            OpenLinkTarget(launcher_ ? *launcher_ : DesktopLinkLauncher(), ExpandLink(link_));
    }
    // Fires for an empty link too, so a label without one still reports its clicks.
    Q_EMIT OnClick();
}

int TLnkLabel::TextFlags() const {
    int flags = int(alignment());
    flags |= wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    if (showAccelChar_)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QRect TLnkLabel::DoDrawText(QPainter* painter, const QRect& rect) const {
    QString caption = text();
    // Measuring only: an empty caption, or a lone "&" that the mnemonic flag would swallow, gets a
    // space so that there is text to measure.
    if (!painter && (caption.isEmpty() || (showAccelChar_ && caption == QStringLiteral("&"))))
        caption += u' ';
    const QFont& drawFont = hovered_ ? hoverFont_ : font();
    if (!painter)
        return QFontMetrics(drawFont).boundingRect(rect, TextFlags(), caption);
    painter->setFont(drawFont);
    // The same flags go into the cut, so an "&" that marks an accelerator is not counted as a
    // visible character.
    if (elide_ != Qt::ElideNone && !wordWrap())
        caption = QFontMetrics(drawFont).elidedText(caption, elide_, rect.width(), TextFlags());
    if (isEnabled()) {
        painter->setPen(hovered_ ? hoverColor_ : fontColor_);
        painter->drawText(rect, TextFlags(), caption);
    } else {
        // Embossed: a highlight one pixel down and right, the shadow colour over it.
        painter->setPen(palette().color(QPalette::Active, QPalette::Light));
        painter->drawText(rect.translated(1, 1), TextFlags(), caption);
        painter->setPen(palette().color(QPalette::Active, QPalette::Dark));
        painter->drawText(rect, TextFlags(), caption);
    }
    return rect;
}

QSize TLnkLabel::sizeHint() const {
    if (wordWrap())
        return QLabel::sizeHint();
    const QRect measured = DoDrawText(nullptr, QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QMargins m = contentsMargins();
    return QSize(measured.width() + m.left() + m.right() + 2 * margin(),
                 measured.height() + m.top() + m.bottom() + 2 * margin());
}

QSize TLnkLabel::minimumSizeHint() const {
    if (wordWrap())
        return QLabel::minimumSizeHint();
    const QSize whole = sizeHint();
    if (elide_ == Qt::ElideNone)
        return whole;
    const QFont& drawFont = hovered_ ? hoverFont_ : font();
    const int ellipsis = QFontMetrics(drawFont).horizontalAdvance(QStringLiteral("…"));
    const QMargins m = contentsMargins();
    // The smaller of the two widths: with a 12-pixel ellipsis and no margins, an 80-pixel caption
    // may shrink to 12, while a 5-pixel one keeps its 5.
    return QSize(std::min(whole.width(), ellipsis + m.left() + m.right() + 2 * margin()), whole.height());
}

void TLnkLabel::SetElideMode(Qt::TextElideMode mode) {
    elide_ = mode;
    // The minimum width depends on the mode, so the layout has to ask again.
    updateGeometry();
    update();
}

void TLnkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    DoDrawText(&painter, contentsRect().adjusted(m, m, -m, -m));
}

void TLnkLabel::enterEvent(QEnterEvent* event) {
    if (!hovered_) {
        hovered_ = true;
        update();
    }
    QLabel::enterEvent(event);
}

void TLnkLabel::leaveEvent(QEvent* event) {
    if (hovered_) {
        hovered_ = false;
        update();
    }
    QLabel::leaveEvent(event);
}

void TLnkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void TLnkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A click needs both the press and the release on the label; dragging off before letting
        // go cancels it.
        const bool click = leftPressed_ && rect().contains(event->position().toPoint());
        leftPressed_ = false;
        event->accept();
        // Comes last, with the press state cleared and the event accepted, because slots of
        // OnClick run inside this call; no member is touched after it.
        if (click)
            Click();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace zembrix
