#pragma once
// Pixel routines of the glossy button: colour mixing and tinting on RGB bytes with integer
// weights, the body gloss, the focus light, the frame, the pressed effects, the arrow glyph and
// the blurred content shadow. They work on QImage in Format_RGB32 or Format_ARGB32 (the alpha
// byte is kept as it is) and touch only pixels inside the image.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <initializer_list>

namespace zembrix {

// number × numerator ÷ denominator in 64 bits, rounded to the nearest integer with halves away
// from zero; -1 when the denominator is 0.
int MulDiv(int number, int numerator, int denominator);

// The weight in 256ths that a percentage stands for: percent × 2.55 rounded half to even,
// computed in integers (w(25) = 64, w(50) = 128, w(75) = 191).
int PercentWeight(int percent);

// The tint strength (0 to 196) of a gloss level in percent; levels above 100 count as 100.
int GlossBlendLevel(int glossyLevel);

// Keeps about percent % of a and the rest of b: b + floor((a − b) × w ÷ 256) per channel.
QRgb MixColors(QRgb a, QRgb b, int percent);
// pixel := MixColors(pixel, colour, percent), when (x, y) lies in the image.
void MixPixel(QImage& image, int x, int y, QRgb colour, int percent);

// channel + floor(strength × (toward − channel) ÷ 256) per channel.
QRgb TintColor(QRgb pixel, QRgb toward, int strength);

// Body renderers over the columns and rows of rect. RenderGloss tints every pixel toward colour
// with the level; with glossy the upper half's rows start at strength 176 and step toward the
// level. RenderGlossAlt draws nothing without glossy; with it every row is tinted with the
// level and the upper half is then lifted toward white. A body under two rows has no gloss rows.
void RenderGloss(QImage& image, const QRect& rect, int level, QRgb colour, bool glossy);
void RenderGlossAlt(QImage& image, const QRect& rect, int level, QRgb colour, bool glossy);

// The focus light: strongest at the bottom centre, fading toward both sides and upward; the
// bottom row is left as it is.
void DrawBottomLight(QImage& image, int strength, QRgb colour, int height);

// Box blur of the given radius (rows filtered `passes` times, columns passes + 1 times, with
// the ends extended by copies of the end pixel), then every pixel turned grey.
void BoxBlurGray(QImage& image, int radius, int passes);

// One-pixel lines with the end point left out; a polyline therefore leaves out only its last point.
void DrawLine(QImage& image, QPoint from, QPoint to, QRgb colour);
void DrawPolyline(QImage& image, std::initializer_list<QPoint> points, QRgb colour);

// The small arrow glyph: a bar with a downward triangle under it, top-left near (x + 2, y + 2).
void DrawArrowGlyph(QImage& image, int x, int y, QRgb colour);

// The frame colour: the four outer corner pixels (still the background) averaged and mixed
// half and half with frameColour.
QRgb FrameColor(const QImage& image, QRgb frameColour);
// The frame lines in colour f, the softened corners and the eight pixels beside the corners;
// the four outer corner pixels are not touched.
void DrawFrameLines(QImage& image, QRgb f);
// The second, lighter ring one pixel inside the frame.
void DrawInnerRing(QImage& image, QRgb colour);

enum class PressedPart { Whole, Main, Arrow };
// The pressed look of the whole button, its main part or its arrow part (arrowWidth wide):
// sunken edges, or with flatDown a light inner outline.
void DrawPressedEffect(QImage& image, PressedPart part, bool flatDown, QRgb f, int arrowWidth);

// Pulls the image toward shadow where the grey mask is dark: mask pixel (x, y) with red value m
// changes image pixel (left + x, top + y) to shadow + floor((channel − shadow) × m ÷ 256).
void ApplyShadowMask(QImage& image, const QImage& mask, int left, int top, QRgb shadow);

} // namespace zembrix
