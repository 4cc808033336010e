#pragma once
// The state of a QR Code generator: the text, the rendering settings with their clamps, the
// version rule, and the last symbol with its bitmaps. The square bitmap is made with every
// symbol; the dotted one, much dearer, only when it is asked for, and it is kept until the
// symbol or a setting changes.
#include "core/qr/qr_encoder.h"
#include "core/qr/qr_render.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace zembrix {

class QrGenerator {
public:
    QrGenerator() = default;

    // The version of the last symbol (0 when there is none) and the version asked for.
    int Version() const { return versionInUse_; }
    int RequestedVersion() const { return requestedVersion_; }
    // Modules on a side of the last symbol; 0 when there is none.
    int Size() const { return matrix_.Size(); }
    int QuietZone() const { return settings_.quietZone; }
    int Zoom() const { return settings_.zoom; }
    int Blur() const { return settings_.blur; }
    QColor Color0() const { return settings_.color0; }
    QColor Color1() const { return settings_.color1; }
    bool ShowBorder() const { return settings_.showBorder; }
    bool ShowOverlay() const { return settings_.showOverlay; }
    bool ShowOverlayBorder() const { return settings_.showOverlayBorder; }
    bool AutoVersion() const { return autoVersion_; }
    bool DottedQR() const { return dottedQR_; }
    const QImage& Overlay() const { return settings_.overlay; }
    const QString& Text() const { return text_; }

    // Each setter stores its value (clamped where the property has a range) and returns true
    // when the value changed, so that the caller generates again.
    // A requested version other than the current request is stored within 1 to 40.
    bool SetVersion(int version);
    bool SetQuietZone(int modules);    // 0 to 10
    bool SetZoom(int pixelsPerModule); // 1 to 100
    bool SetBlur(int passes);          // at most 10
    bool SetColor0(const QColor& colour);
    bool SetColor1(const QColor& colour);
    bool SetShowBorder(bool on);
    bool SetShowOverlay(bool on);
    bool SetShowOverlayBorder(bool on);
    bool SetAutoVersion(bool on);
    bool SetDottedQR(bool on);
    bool SetText(const QString& text); // exact, case-sensitive comparison
    // Takes a copy of the picture; always asks for a generation.
    void SetOverlay(const QImage& picture);

    // Builds the symbol of the text. The needed version is the smallest that holds the text;
    // without AutoVersion a larger requested version is kept (more pad codewords), while a
    // smaller one is raised for good. Returns false when there is nothing to encode (empty text,
    // or one that no version holds): the symbol and both bitmaps are then cleared.
    bool Generate();

    const qr::QrMatrix& Matrix() const { return matrix_; }
    // The square rendering of the last symbol (null when there is none).
    const QImage& SquareBitmap() const { return square_; }
    // The dotted rendering of the last symbol, made now when it is not yet made.
    const QImage& DottedBitmap();
    // The dotted bitmap when DottedQR is set, else the square bitmap.
    const QImage& Bitmap();

private:
    void ClearSymbol();

    QrRenderSettings settings_;
    QString text_;
    int versionInUse_ = 0;
    int requestedVersion_ = 0;
    bool autoVersion_ = true;
    bool dottedQR_ = false;

    // The last symbol, what it was made from and its renderings.
    qr::QrPayload payload_;
    qr::QrMatrix matrix_;
    QrRenderSettings symbolSettings_;
    QImage square_;
    QImage dotted_;
    QrRenderSettings dottedSettings_;
    bool dottedReady_ = false;
};

} // namespace zembrix
