/*
 * Turns the stored text into a QR symbol and caches its pictures. Setters only record state, so
 * nothing visible changes until Generate runs; it settles the version, re-encodes when payload or
 * size differ, and redraws the square picture when symbol or settings differ. The dotted picture
 * is drawn on request from the settings of that last run.
 */
#include "core/qr/qr_generator.h"

#include "core/base/property_store.h"

#include <algorithm>

namespace zembrix {

bool QrGenerator::SetVersion(int version) {
    if (version == requestedVersion_)
        return false;
    requestedVersion_ = std::clamp(version, qr::MinVersion, qr::MaxVersion);
    return true;
}

bool QrGenerator::SetQuietZone(int modules) {
    if (modules == settings_.quietZone)
        return false;
    // A negative margin would place the modules outside the picture.
    settings_.quietZone = std::clamp(modules, 0, 10);
    return true;
}

bool QrGenerator::SetZoom(int pixelsPerModule) {
    if (pixelsPerModule == settings_.zoom)
        return false;
    settings_.zoom = std::clamp(pixelsPerModule, 1, 100);
    return true;
}

bool QrGenerator::SetBlur(int passes) {
    if (passes == settings_.blur)
        return false;
    // Zero and negative counts are stored as given; BlurBitmap does nothing for them.
    settings_.blur = std::min(passes, 10);
    return true;
}

bool QrGenerator::SetColor0(const QColor& colour) {
    return Store(settings_.color0, colour);
}
bool QrGenerator::SetColor1(const QColor& colour) {
    return Store(settings_.color1, colour);
}
bool QrGenerator::SetShowBorder(bool on) {
    return Store(settings_.showBorder, on);
}
bool QrGenerator::SetShowOverlay(bool on) {
    return Store(settings_.showOverlay, on);
}
bool QrGenerator::SetShowOverlayBorder(bool on) {
    return Store(settings_.showOverlayBorder, on);
}
bool QrGenerator::SetAutoVersion(bool on) {
    return Store(autoVersion_, on);
}
bool QrGenerator::SetDottedQR(bool on) {
    return Store(dottedQR_, on);
}
bool QrGenerator::SetText(const QString& text) {
    return Store(text_, text);
}

void QrGenerator::SetOverlay(const QImage& picture) {
    settings_.overlay = picture;
}

bool QrGenerator::Generate() {
    const qr::QrPayload payload = qr::MakePayload(text_);
    const int needed = qr::ChooseVersion(payload);
    versionInUse_ = needed;
    // With 5 needed and 10 requested, AutoVersion lowers the request itself to 5; without it,
    // version 10 is used. A request of 3 becomes 5 either way.
    if (requestedVersion_ < needed || autoVersion_ || needed == 0)
        requestedVersion_ = needed;
    else
        versionInUse_ = requestedVersion_;

    if (versionInUse_ == 0) {
        // Nothing to encode: no picture may stay behind that shows another text's code.
        ClearSymbol();
        return false;
    }

    // Payloads are compared after text preparation, so added outer spaces cause no new encoding.
    // Matrix size stands in for the version.
    const bool sameSymbol =
        !matrix_.IsEmpty() && payload == payload_ && matrix_.Size() == qr::SymbolSize(versionInUse_);
    if (!sameSymbol) {
        matrix_ = qr::EncodeSymbol(payload, versionInUse_);
        payload_ = payload;
        // A null square forces the redraw below even when the settings are unchanged.
        square_ = QImage();
        dottedReady_ = false;
    }
    if (square_.isNull() || !(symbolSettings_ == settings_)) {
        symbolSettings_ = settings_;
        square_ = RenderSquare(matrix_, symbolSettings_);
    }
    return true;
}

const QImage& QrGenerator::DottedBitmap() {
    // Compares with symbolSettings_, not settings_, so a setter called since Generate cannot make
    // the two pictures disagree.
    if (!matrix_.IsEmpty() && (!dottedReady_ || !(dottedSettings_ == symbolSettings_))) {
        dottedSettings_ = symbolSettings_;
        dotted_ = RenderDotted(matrix_, dottedSettings_);
        dottedReady_ = true;
    }
    return dotted_;
}

const QImage& QrGenerator::Bitmap() {
    return dottedQR_ ? DottedBitmap() : square_;
}

// Text, settings and versions stay; an empty matrix keeps DottedBitmap from drawing.
void QrGenerator::ClearSymbol() {
    payload_ = {};
    matrix_ = {};
    square_ = QImage();
    dotted_ = QImage();
    dottedReady_ = false;
}

} // namespace zembrix
