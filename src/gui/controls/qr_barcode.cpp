/*
 * Passes each setting to the generator, which reports whether the value changed; only then does
 * Changed run GenerateQR. That one method renders, updates the label and emits the signal, so
 * several changed settings in a row cost one full generation each. A new overlay or label
 * generates without that test.
 */
#include "gui/controls/qr_barcode.h"

#include <QPainter>
#include <QPixmap>

namespace zembrix {

TQRBarcode::TQRBarcode(QObject* parent) : QObject(parent) {}

void TQRBarcode::SetOverlay(const QImage& picture) {
    generator_.SetOverlay(picture);
    GenerateQR();
}

void TQRBarcode::SetVersion(int version) {
    Changed(generator_.SetVersion(version));
}
void TQRBarcode::SetQuietZone(int modules) {
    Changed(generator_.SetQuietZone(modules));
}
void TQRBarcode::SetZoom(int pixelsPerModule) {
    Changed(generator_.SetZoom(pixelsPerModule));
}
void TQRBarcode::SetBlur(int passes) {
    Changed(generator_.SetBlur(passes));
}
void TQRBarcode::SetColor0(const QColor& colour) {
    Changed(generator_.SetColor0(colour));
}
void TQRBarcode::SetColor1(const QColor& colour) {
    Changed(generator_.SetColor1(colour));
}
void TQRBarcode::SetShowBorder(bool on) {
    Changed(generator_.SetShowBorder(on));
}
void TQRBarcode::SetShowOverlayBorder(bool on) {
    Changed(generator_.SetShowOverlayBorder(on));
}
void TQRBarcode::SetShowOverlay(bool on) {
    Changed(generator_.SetShowOverlay(on));
}
void TQRBarcode::SetAutoVersion(bool on) {
    Changed(generator_.SetAutoVersion(on));
}
void TQRBarcode::SetDottedQR(bool on) {
    Changed(generator_.SetDottedQR(on));
}
void TQRBarcode::SetQRText(const QString& text) {
    Changed(generator_.SetText(text));
}

// Setting the label already held returns early, so it neither blanks the picture nor emits the
// signal again.
void TQRBarcode::SetQRImage(QLabel* label) {
    if (label == qrImage_)
        return;
    if (qrImage_)
        qrImage_->setPixmap(QPixmap());
    qrImage_ = label;
    GenerateQR();
}

// The signal comes last, so a directly connected slot finds the bitmap and label already up to
// date.
void TQRBarcode::GenerateQR() {
    const bool produced = generator_.Generate();
    if (qrImage_)
        qrImage_->setPixmap(produced ? QPixmap::fromImage(generator_.Bitmap()) : QPixmap());
    if (produced)
        Q_EMIT OnQRGenerated(this);
}

// Drawing regenerates too, so it also refreshes the label and emits OnQRGenerated; calling it from
// a slot directly connected to that signal would recurse.
void TQRBarcode::QRDrawCanvas(int x, int y, QPainter& canvas) {
    GenerateQR();
    const QImage& square = generator_.SquareBitmap();
    if (!square.isNull())
        canvas.drawImage(x, y, square);
}

QImage TQRBarcode::GetQRBitmap() {
    return generator_.Bitmap();
}

} // namespace zembrix
