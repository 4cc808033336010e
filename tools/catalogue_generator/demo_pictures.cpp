/*
 * Paints the demo's JPEG files from simple shapes with QPainter, without loading any artwork.
 * WritePictures empties the folder, then goes through the families: for a picture id, Photo lays
 * down background and shadow, DrawProduct puts the product on top, and the small list picture is
 * cut from that same photo. Symbols follow, gathered by id first so that an id shared by several
 * families is drawn once. The helpers work on one shared painter whose pen, brush and transform
 * carry over from call to call, so the order of drawing matters. The first failed write ends the
 * run and leaves the files written so far.
 */
#include "demo_pictures.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <map>

namespace zembrix::demo {

namespace {

// Derives the tint from the family's index alone, so a family keeps its colour on every run. Steps
// of 47 degrees set neighbours well apart, and as 47 and 360 share no factor a hue returns only
// after 360 families. Saturation stays within 70 to 129: family 8 gets hue 376 % 360 = 16 and
// saturation 70 + 104 % 60 = 114.
QColor FamilyColour(int family) {
    return QColor::fromHsv((family * 47) % 360, 70 + (family * 13) % 60, 200);
}

// The gradient runs in the coordinates of `r`, so it must be built from the same rectangle that is
// then filled. The quick change from lighter to darker between 0.45 and 0.55 gives the edge of a
// reflection across the middle.
QLinearGradient Metal(const QRectF& r, const QColor& tint) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, tint.lighter(160));
    g.setColorAt(0.45, tint.lighter(115));
    g.setColorAt(0.55, tint.darker(110));
    g.setColorAt(1.0, tint.darker(150));
    return g;
}

// Leaves its outline pen and gradient brush set on the painter. Some cases of DrawProduct rely on
// this and change only the brush before they draw the next detail.
void Body(QPainter& p, const QRectF& r, const QColor& tint, qreal radius = 6) {
    p.setPen(QPen(tint.darker(200), 1.5));
    p.setBrush(Metal(r, tint));
    p.drawRoundedRect(r, radius, radius);
}

// The product drawn on a 378 x 283 canvas; `scale` 0..1 by size.
void DrawProduct(QPainter& p, Shape shape, const QColor& tint, qreal scale) {
    const QColor steel(190, 196, 204);
    const qreal s = 0.75 + 0.25 * scale;
    // Moves the origin to the product's centre before scaling, so that smaller sizes shrink around
    // that point and not towards the corner. All coordinates below are relative to it. A scale of
    // 0, 0.5 or 1 gives s = 0.75, 0.875 or 1.
    p.translate(189, 150);
    p.scale(s, s);
    switch (shape) {
    case Shape::Cylinder:
        Body(p, {-130, -40, 200, 80}, steel);
        Body(p, {-140, -46, 22, 92}, tint, 3);
        Body(p, {58, -46, 22, 92}, tint, 3);
        Body(p, {80, -9, 80, 18}, QColor(225, 228, 232), 2);
        break;
    case Shape::Rodless:
        Body(p, {-165, -22, 330, 44}, steel, 4);
        Body(p, {-50, -52, 100, 36}, tint, 5);
        break;
    case Shape::Rotary:
        Body(p, {-90, -50, 180, 100}, steel);
        Body(p, {-45, -95, 90, 50}, tint, 20);
        break;
    case Shape::Valve:
    case Shape::Terminal: {
        // One layout serves both: the base is 20 wider than the row of blocks on either side. A
        // terminal has 6 blocks of 40, so its base runs from -140 to 140 and its first block
        // starts at -118; a single valve has one block of 120 on a base from -80 to 80.
        const int blocks = shape == Shape::Terminal ? 6 : 1;
        const qreal w = shape == Shape::Terminal ? 40 : 120;
        Body(p, {-blocks * w / 2 - 20, 10, blocks * w + 40, 50}, steel, 3);
        for (int i = 0; i < blocks; ++i) {
            Body(p, {-blocks * w / 2 + i * w + 2, -40, w - 4, 50}, tint, 3);
            Body(p, {-blocks * w / 2 + i * w + w / 2 - 12, -80, 24, 40}, QColor(60, 60, 64), 3);
        }
        break;
    }
    case Shape::Fitting: {
        Body(p, {-30, -20, 60, 80}, steel, 4);
        Body(p, {-110, -20, 80, 40}, tint, 8);
        Body(p, {-22, -100, 44, 80}, QColor(40, 40, 44), 4);
        break;
    }
    case Shape::Regulator:
        Body(p, {-60, -40, 120, 110}, steel, 6);
        // Only the brush changes; the dial keeps the outline pen that Body has just set. The red
        // needle pen does not reach the two ports, because Body sets its own pen again.
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, -70), 42, 42);
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(QPointF(0, -70), QPointF(22, -92));
        Body(p, {-100, 0, 40, 30}, tint, 3);
        Body(p, {60, 0, 40, 30}, tint, 3);
        break;
    case Shape::Tubing:
        // Without this the rings would be filled with the brush left over from the shadow in
        // Photo.
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 6; ++i) {
            p.setPen(QPen(tint.darker(100 + i * 8), 12));
            // Radii shrink from 120 x 70 to 50 x 30. The 12-wide pen leaves a gap of 2 between the
            // rings at the sides, where the step is 14, but makes them overlap at top and bottom,
            // where it is 8.
            p.drawEllipse(QPointF(0, 0), 120 - i * 14, 70 - i * 8);
        }
        break;
    case Shape::Cable: {
        QPainterPath path(QPointF(-150, 40));
        path.cubicTo(-60, -120, 40, 140, 130, -20);
        p.setPen(QPen(QColor(40, 40, 44), 10, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // Drawn after the cable so that the plug covers the cable's end at (130, -20).
        Body(p, {110, -50, 50, 60}, tint, 6);
        break;
    }
    case Shape::Sensor:
        Body(p, {-150, -14, 240, 28}, steel, 6);
        p.setBrush(QColor(255, 170, 0));
        p.drawEllipse(QPointF(60, 0), 7, 7);
        p.setPen(QPen(QColor(40, 40, 44), 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(90, 0), QPointF(160, 40));
        break;
    case Shape::Gripper:
        Body(p, {-80, -20, 160, 90}, steel);
        Body(p, {-70, -90, 36, 70}, tint, 4);
        Body(p, {34, -90, 36, 70}, tint, 4);
        break;
    case Shape::Vacuum:
        Body(p, {-90, -30, 180, 50}, steel, 8);
        p.setBrush(tint.darker(130));
        p.drawEllipse(QPointF(0, 55), 70, 30);
        break;
    case Shape::Axis:
        Body(p, {-170, 0, 340, 50}, steel, 4);
        Body(p, {-60, -40, 120, 40}, tint, 4);
        Body(p, {170, -10, 20, 70}, QColor(50, 50, 54), 3);
        break;
    case Shape::Motor:
        Body(p, {-90, -60, 150, 120}, QColor(60, 62, 66), 8);
        Body(p, {60, -60, 30, 120}, tint, 4);
        Body(p, {90, -12, 60, 24}, steel, 3);
        break;
    case Shape::Mount: {
        QPainterPath bracket;
        bracket.moveTo(-100, 60);
        bracket.lineTo(100, 60);
        bracket.lineTo(100, 35);
        bracket.lineTo(-70, 35);
        bracket.lineTo(-70, -80);
        bracket.lineTo(-100, -80);
        bracket.closeSubpath();
        p.setPen(QPen(tint.darker(200), 1.5));
        // The gradient rectangle is the bounding box of the angled path, so the shading runs over
        // its full height. The white circles that follow are painted on top, not cut out of the
        // path.
        p.setBrush(Metal({-100, -80, 200, 140}, tint));
        p.drawPath(bracket);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(40, 48), 8, 8);
        p.drawEllipse(QPointF(-85, -40), 8, 8);
        break;
    }
    }
}

// The shadow must come before DrawProduct, which moves and scales the painter without restoring
// it; afterwards the same numbers would land elsewhere. The background fill also gives every pixel
// a value, since a new QImage starts uninitialised.
QImage Photo(Shape shape, int family, qreal scale) {
    QImage image(378, 283, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, 283);
    background.setColorAt(0, QColor(250, 250, 252));
    background.setColorAt(1, QColor(222, 225, 230));
    p.fillRect(image.rect(), background);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawEllipse(QPointF(189, 250), 150, 16);
    DrawProduct(p, shape, FamilyColour(family), scale);
    return image;
}

// A schematic symbol: boxes of a valve, or a cylinder with its piston; drawn at 378 x 283.
QImage Symbol(Shape shape, int variant, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the pen along with the shapes: at 90 x 67 the 5-wide line becomes about 1.2 pixels
    // wide.
    p.scale(size.width() / 378.0, size.height() / 283.0);
    p.setPen(QPen(Qt::black, 5));
    p.setBrush(Qt::NoBrush);
    if (shape == Shape::Valve || shape == Shape::Regulator || shape == Shape::Fitting) {
        // Variant 2 gets a third box. The row is centred on x = 189, so it starts at 109 with two
        // boxes and at 69 with three.
        const int boxes = variant == 2 ? 3 : 2;
        const qreal w = 80, left = 189 - boxes * w / 2;
        for (int i = 0; i < boxes; ++i) {
            p.drawRect(QRectF(left + i * w, 90, w, 90));
            // The line ends at y = 105 (slanted) or 165 (flat), in turn from box to box. Variant 0
            // starts with a slanted line, variant 1 with a flat one.
            p.drawLine(QPointF(left + i * w + 15, 165),
                       QPointF(left + i * w + w - 15, 105 + (i + variant) % 2 * 60));
        }
        p.drawRect(QRectF(left - 40, 115, 40, 40));
        p.drawLine(QPointF(left + boxes * w, 135), QPointF(left + boxes * w + 40, 120));
    } else if (shape == Shape::Sensor) {
        QPolygonF diamond({{189, 60}, {269, 140}, {189, 220}, {109, 140}});
        p.drawPolygon(diamond);
        p.drawLine(QPointF(150, 140), QPointF(228, 140));
    } else {
        p.drawRect(QRectF(60, 90, 220, 100));
        // The variant moves the piston by 20 each, from x = 100, and variant 2 also gets a rod on
        // the left side. Shapes without a symbol of their own end up here too.
        p.drawLine(QPointF(100 + variant * 20, 90), QPointF(100 + variant * 20, 190));
        p.drawLine(QPointF(100 + variant * 20, 140), QPointF(330, 140));
        if (variant == 2)
            p.drawLine(QPointF(10, 140), QPointF(100 + variant * 20, 140));
        p.drawLine(QPointF(100, 190), QPointF(100, 230));
        p.drawLine(QPointF(240, 190), QPointF(240, 230));
    }
    return image;
}

bool Save(const QImage& image, const QString& path, QString* error) {
    if (image.save(path, "JPG", 85))
        return true;
    if (error)
        *error = QStringLiteral("Cannot write %1").arg(path);
    return false;
}

} // namespace

bool WritePictures(const DemoCatalogue& demo, const QString& folder, QString* error) {
    QDir root(folder);
    // Deletes the whole folder with everything in it, not just the four subfolders. A folder that
    // does not exist yet is fine, as mkpath creates it together with its subfolders.
    if (root.exists() && !root.removeRecursively()) {
        if (error)
            *error = QStringLiteral("Cannot empty %1").arg(folder);
        return false;
    }
    for (const char* sub : {"pic", "si0", "sy1", "sym"})
        if (!QDir().mkpath(folder + u'/' + QLatin1String(sub))) {
            if (error)
                *error = QStringLiteral("Cannot create %1").arg(folder);
            return false;
        }

    const auto& categories = Categories();
    for (int fi = 0; fi < int(demo.families.size()); ++fi) {
        const Family& f = demo.families[size_t(fi)];
        const Shape shape = categories[size_t(f.category)].shape;
        for (int b = 0; b < int(f.pictureIds.size()); ++b) {
            // The position in the family's id list sets the size: ids 0, 1 and 2 are drawn at
            // scale 0, 0.5 and 1.
            const QImage photo = Photo(shape, fi, b / 2.0);
            const QString& id = f.pictureIds[size_t(b)];
            // The list symbol: the middle of the photo, where the product stands.
            const QImage small = photo.copy(QRect(49, 2, 280, 280))
                                     .scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!Save(photo, folder + QStringLiteral("/pic/") + id + QStringLiteral("_378x283-j.jpg"),
                      error) ||
                !Save(small, folder + QStringLiteral("/si0/") + id + QStringLiteral("_30x30-j.jpg"), error))
                return false;
        }
    }

    // try_emplace keeps the first entry, so the first family that names an id decides its shape
    // and variant. Empty ids mean no symbol. `variants` is read at the same index as `symbolIds`
    // and must be at least as long.
    std::map<QString, std::pair<Shape, int>> symbols;
    for (const Family& f : demo.families)
        for (size_t v = 0; v < f.symbolIds.size(); ++v)
            if (!f.symbolIds[v].isEmpty())
                symbols.try_emplace(f.symbolIds[v], categories[size_t(f.category)].shape, f.variants[v]);
    // Both sizes are drawn anew rather than scaled from one image, which keeps the lines of the
    // small one crisp.
    for (const auto& [id, what] : symbols) {
        if (!Save(Symbol(what.first, what.second, {90, 67}),
                  folder + QStringLiteral("/sy1/") + id + QStringLiteral("_90x67-j.jpg"), error) ||
            !Save(Symbol(what.first, what.second, {378, 283}),
                  folder + QStringLiteral("/sym/") + id + QStringLiteral("_378x283-j.jpg"), error))
            return false;
    }
    return true;
}

} // namespace zembrix::demo
