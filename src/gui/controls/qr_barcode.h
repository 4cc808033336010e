#pragma once
// TQRBarcode: the non-visual component that turns its text into a QR Code picture. Every
// property write that changes a value generates the symbol again; the square and the dotted
// renderings are read through GetQRBitmap, drawn with QRDrawCanvas, or shown in an optional
// image label.
#include "core/qr/qr_generator.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPointer>

class QPainter;

namespace zembrix {

class TQRBarcode : public QObject {
    Q_OBJECT
    Q_PROPERTY(QImage Overlay READ Overlay WRITE SetOverlay)
    Q_PROPERTY(int Version READ Version WRITE SetVersion)
    Q_PROPERTY(int QuietZone READ QuietZone WRITE SetQuietZone)
    Q_PROPERTY(int Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(int Blur READ Blur WRITE SetBlur)
    Q_PROPERTY(QColor Color0 READ Color0 WRITE SetColor0)
    Q_PROPERTY(QColor Color1 READ Color1 WRITE SetColor1)
    Q_PROPERTY(bool ShowBorder READ ShowBorder WRITE SetShowBorder)
    Q_PROPERTY(bool ShowOverlayBorder READ ShowOverlayBorder WRITE SetShowOverlayBorder)
    Q_PROPERTY(bool ShowOverlay READ ShowOverlay WRITE SetShowOverlay)
    Q_PROPERTY(bool AutoVersion READ AutoVersion WRITE SetAutoVersion)
    Q_PROPERTY(bool DottedQR READ DottedQR WRITE SetDottedQR)
    Q_PROPERTY(QLabel* QRImage READ QRImage WRITE SetQRImage)
    Q_PROPERTY(QString QRText READ QRText WRITE SetQRText)

public:
    // Generates nothing: both bitmaps are empty and both versions 0 until a text is set.
    explicit TQRBarcode(QObject* parent = nullptr);

    const QImage& Overlay() const { return generator_.Overlay(); }
    // The version of the last symbol.
    int Version() const { return generator_.Version(); }
    int QuietZone() const { return generator_.QuietZone(); }
    int Zoom() const { return generator_.Zoom(); }
    int Blur() const { return generator_.Blur(); }
    QColor Color0() const { return generator_.Color0(); }
    QColor Color1() const { return generator_.Color1(); }
    bool ShowBorder() const { return generator_.ShowBorder(); }
    bool ShowOverlayBorder() const { return generator_.ShowOverlayBorder(); }
    bool ShowOverlay() const { return generator_.ShowOverlay(); }
    bool AutoVersion() const { return generator_.AutoVersion(); }
    bool DottedQR() const { return generator_.DottedQR(); }
    QLabel* QRImage() const { return qrImage_; }
    const QString& QRText() const { return generator_.Text(); }
    // Modules on a side of the last symbol.
    int Size() const { return generator_.Size(); }

    // Copies the picture and generates.
    void SetOverlay(const QImage& picture);
    // A value other than the requested version becomes the request, within 1 to 40.
    void SetVersion(int version);
    void SetQuietZone(int modules);    // 0 to 10
    void SetZoom(int pixelsPerModule); // 1 to 100
    void SetBlur(int passes);          // at most 10
    void SetColor0(const QColor& colour);
    void SetColor1(const QColor& colour);
    void SetShowBorder(bool on);
    void SetShowOverlayBorder(bool on);
    void SetShowOverlay(bool on);
    void SetAutoVersion(bool on);
    void SetDottedQR(bool on);
    // The label that shows the picture (not owned); the previous label's picture is cleared.
    void SetQRImage(QLabel* label);
    // An equal text (exact comparison) changes nothing.
    void SetQRText(const QString& text);

    // Builds the symbol of the current text and its square bitmap, shows the picture in the
    // image label and emits OnQRGenerated. A text that no version holds (or an empty one)
    // clears the bitmaps and the label's picture, and emits nothing.
    void GenerateQR();
    // Generates, then draws the square bitmap with its top-left corner at (x, y).
    void QRDrawCanvas(int x, int y, QPainter& canvas);
    // The dotted bitmap when DottedQR is set, else the square bitmap; null when the last
    // generation had nothing to encode.
    QImage GetQRBitmap();

Q_SIGNALS:
    // Emitted at the end of every generation that produced a symbol.
    void OnQRGenerated(zembrix::TQRBarcode* sender);

private:
    void Changed(bool changed) {
        if (changed)
            GenerateQR();
    }

    QrGenerator generator_;
    QPointer<QLabel> qrImage_;
};

} // namespace zembrix
