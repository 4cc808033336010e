#pragma once
// TrkGlassButton: a push button that paints itself: a tinted, optionally glossy body, a frame
// with rounded corners, a focus light, a latched Down state, an optional drop-down arrow or a
// split arrow part (DuoStyle) that opens a menu, and a caption and image with an optional glow
// or drop shadow. A flat button at rest shows only its caption and image over its parent.
//
// The button keeps its own press, click and keyboard rules: OnClick is its click event (the
// base's clicked() is not used), Down is its own latched state (not the base's down), and the
// base's Space key, mnemonic and animated click do nothing.
#include "core/controls/image_list.h"

#include <QAbstractButton>
#include <QColor>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace zembrix {

class TrkGlassButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class TShadowStyle { ssNone, ssGlow, ssDrop };
    enum class TTextAlign { taLeft, taCenter, taRight };
    // Where the image stands relative to the caption.
    enum class TGlyphPos { gpTop, gpBottom, gpLeft, gpRight };
    // Which edge of the button the drop-down menu lines up with.
    enum class TPopupAlignment { paLeft, paRight, paCenter };

    explicit TrkGlassButton(QWidget* parent = nullptr);
    // Lets go of its image list first: a list among the button's own children is destroyed with
    // them, after the button has stopped being one.
    ~TrkGlassButton() override;

    bool AltFocus() const { return altFocus_; }
    void SetAltFocus(bool value);
    // Selects the alternative body rendering (a body only with Glossy).
    bool AltRender() const { return altRender_; }
    void SetAltRender(bool value);
    bool Arrow() const { return arrow_; }
    void SetArrow(bool value);
    int ArrowWidth() const { return arrowWidth_; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    QColor Color() const { return color_; }
    void SetColor(const QColor& value);
    QColor ColorDown() const { return colorDown_; }
    void SetColorDown(const QColor& value);
    QColor ColorFocused() const { return colorFocused_; }
    void SetColorFocused(const QColor& value);
    QColor ColorFrame() const { return colorFrame_; }
    QColor ColorShadow() const { return colorShadow_; }
    QColor ColorDisabled() const { return colorDisabled_; }
    void SetColorDisabled(const QColor& value);
    // The caption's colour (the palette's button text).
    QColor FontColor() const;
    void SetFontColor(const QColor& value);
    // The latched state; the button never changes it itself.
    bool Down() const { return down_; }
    void SetDown(bool value);
    TPopupAlignment DropDownAlignment() const { return dropDownAlignment_; }
    void SetDropDownAlignment(TPopupAlignment value) { dropDownAlignment_ = value; }
    QMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(QMenu* menu) { dropDownMenu_ = menu; }
    bool DuoStyle() const { return duoStyle_; }
    void SetDuoStyle(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool FlatDown() const { return flatDown_; }
    bool Glossy() const { return glossy_; }
    void SetGlossy(bool value);
    // Tint strength in percent (values above 100 count as 100); sets BlendLevel.
    int GlossyLevel() const { return glossyLevel_; }
    void SetGlossyLevel(int value);
    // The tint strength 0 to 196 the bodies use; 0 until GlossyLevel is written.
    int BlendLevel() const { return blendLevel_; }
    TGlyphPos GlyphPos() const { return glyphPos_; }
    void SetGlyphPos(TGlyphPos value);
    // The image drawn from Images; -1 none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // The image's distance from the edge it stands at.
    int ImageOffset() const { return imageOffset_; }
    void SetImageOffset(int value);
    // The list the image comes from; not owned, watched for changes and for its destruction.
    ImageList* Images() const { return images_; }
    void SetImages(ImageList* images);
    int ImageSpacing() const { return imageSpacing_; }
    // Height of the focus light; negative values count as 0. Changes show at the next paint.
    int LightHeight() const { return lightHeight_; }
    void SetLightHeight(int value) { lightHeight_ = std::max(value, 0); }
    int PopupOffset() const { return popupOffset_; }
    void SetPopupOffset(int value) { popupOffset_ = value; }
    TShadowStyle ShadowStyle() const { return shadowStyle_; }
    void SetShadowStyle(TShadowStyle value);
    TTextAlign TextAlign() const { return textAlign_; }
    bool SingleBorder() const { return singleBorder_; }
    void SetSingleBorder(bool value);
    // Reachable with Tab and focused by a click; off after construction.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    // Keeps the automatic size current; the same as SetCaption.
    void setText(const QString& caption) { SetCaption(caption); }

    // The button's click: takes the focus when it is a tab stop, then fires OnClick with
    // DuoStyle only when the main part is hot, otherwise only when the mouse is over the button.
    void Click();
    // A program's click or animated click is the button's own click.
    void click() { Click(); }
    void animateClick() { Click(); }

    // The size AutoSize gives: the caption's extent plus 8 each way, the image and the arrow.
    QSize CalcAutoSize() const;
    QSize sizeHint() const override;

    // The part under the mouse: -1 none, 0 the main part, 1 the arrow zone.
    int HotPart() const { return hotPart_; }
    // The left button or the keyboard holds the button down.
    bool Pressed() const { return pressed_; }

Q_SIGNALS:
    void OnClick();
    void OnBeforePopup();
    void OnPopup();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Layout {
        QPoint arrow;
        QPoint image;
        QRect caption;
    };

    void UpdateAutoSize();
    // A setting that can change the automatic size changed: new size, then repaint.
    void Refit();
    bool HasImage() const;
    bool InArrowZone(int x) const { return x > width() - arrowWidth_ - 2; }
    Layout CalcLayout() const;
    void FocusSibling(bool next);
    void PostDropDown();
    void WMDropDown();

    // The whole picture of the current state.
    QImage PaintButton() const;
    void RenderBody(QImage& work, const QRect& rect, const QColor& colour) const;
    QRgb FrameProcedure(QImage& work) const;
    void DrawCaption(QPainter& painter, const QRect& rect, const QColor& colour) const;
    void DrawContent(QImage& work, const Layout& layout, bool pressedLook, bool drawArrow) const;
    void DrawDropDownArrow(QImage& work, const Layout& layout, bool pressedLook) const;
    QColor CaptionColor() const;

    bool altFocus_ = false;
    bool altRender_ = false;
    bool arrow_ = false;
    int arrowWidth_ = 18;
    bool autoSize_ = false;
    QColor color_ = QColor(255, 255, 255);
    QColor colorDown_ = QColor(0, 0, 0);
    QColor colorFocused_ = QColor(255, 255, 0);
    QColor colorFrame_ = QColor(128, 128, 128);
    QColor colorShadow_ = QColor(0, 0, 0);
    QColor colorDisabled_ = QColor(192, 192, 192);
    bool down_ = false;
    TPopupAlignment dropDownAlignment_ = TPopupAlignment::paLeft;
    QPointer<QMenu> dropDownMenu_;
    bool duoStyle_ = false;
    bool flat_ = true;
    bool flatDown_ = false;
    bool glossy_ = false;
    int glossyLevel_ = 37;
    int blendLevel_ = 0;
    TGlyphPos glyphPos_ = TGlyphPos::gpLeft;
    int imageIndex_ = 0;
    int imageOffset_ = 4;
    QPointer<ImageList> images_;
    int imageSpacing_ = 4;
    int lightHeight_ = 25;
    int popupOffset_ = 0;
    TShadowStyle shadowStyle_ = TShadowStyle::ssNone;
    TTextAlign textAlign_ = TTextAlign::taCenter;
    bool singleBorder_ = false;
    bool tabStop_ = false;

    int hotPart_ = -1;
    bool pressed_ = false;
    bool mouseInside_ = false;
    bool clickFired_ = false;
    // A left press began on the button: its release inside clicks.
    bool clickArmed_ = false;
    bool menuShown_ = false;
};

} // namespace zembrix
