/*
 * Builds a button face as a stack of layers on a Canvas: wood, an optional glow, a border, a bevel
 * and finally the mark. The face picks the wood's tone, the bevel's direction and the mark's
 * offset, while size and seed fix the grain. The mark is a callback, so the same plate code serves
 * text and the cross.
 */
#include "plates.h"

#include <QFont>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "wood.h"

namespace {

const QColor kInk(106, 54, 2);

// Normal breaks out to the final return, which also answers for a value outside the enum.
WoodTone toneFor(Face face) {
    switch (face) {
        case Face::Highlighted:
            return {QColor(255, 218, 150), QColor(244, 184, 102), QColor(120, 64, 16), 0.75};
        case Face::Pressed:
            return {QColor(206, 146, 76), QColor(182, 118, 52), QColor(96, 50, 12), 0.9};
        case Face::Normal:
            break;
    }
    return {QColor(240, 188, 112), QColor(214, 148, 72), QColor(112, 60, 16), 0.9};
}

}  // namespace

QImage drawPlate(QSize size, int scale, Face face, quint32 seed, const Glyph& glyph) {
    Canvas c(size.width(), size.height(), scale);
    QPainter& p = c.p;
    const QRect all(QPoint(0, 0), size);

    // One seed for all faces, so the states look like the same plate being pushed.
    paintWood(p, all, toneFor(face), seed);

    if (face == Face::Highlighted) {
        // The radius passes the plate's edges: 120 x 50 gives 72, while a corner lies 65 from the
        // centre, so the glow is faint there but not cut off.
        QRadialGradient glow(QRectF(all).center(), std::max(size.width(), size.height()) * 0.6);
        glow.setColorAt(0.0, QColor(255, 248, 210, 130));
        glow.setColorAt(1.0, QColor(255, 236, 170, 0));
        p.fillRect(all, glow);
    }

    // A 120 x 50 plate gets 3, leaving 112 x 42 for the mark after the border.
    const int bevel = size.height() >= 40 ? 3 : 2;
    // Strips rather than a pen, so the border stays one unscaled pixel wide at any scale.
    const QColor border(92, 48, 12);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, all.width(), 1), border);
    p.fillRect(QRect(0, all.height() - 1, all.width(), 1), border);
    p.fillRect(QRect(0, 1, 1, all.height() - 2), border);
    p.fillRect(QRect(all.width() - 1, 1, 1, all.height() - 2), border);
    const QRect inner = all.adjusted(1, 1, -1, -1);
    paintBevel(p, inner, bevel, face != Face::Pressed);

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF area = QRectF(inner.adjusted(bevel, bevel, -bevel, -bevel));
    if (face == Face::Pressed) {
        // Only the mark shifts, as wood, border and bevel are already painted.
        p.translate(1, 1);
    }
    // A light copy one pixel lower makes the mark look cut into the wood.
    p.save();
    p.translate(0, 1);
    glyph(p, area, QColor(255, 240, 204, face == Face::Pressed ? 90 : 150));
    p.restore();
    glyph(p, area, kInk);
    return c.done();
}

// Text and size are captured by value, so the glyph can outlive the arguments.
Glyph textGlyph(const QString& text, int pixelSize) {
    return [text, pixelSize](QPainter& p, const QRectF& area, const QColor& colour) {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(pixelSize);
        font.setBold(true);
        font.setStyleStrategy(QFont::PreferAntialias);
        QPainterPath path;
        path.addText(0, 0, font, text);
        // Centre the inked shape itself; font metrics would leave caps sitting high.
        const QPointF c = area.center() - path.boundingRect().center();
        p.fillPath(path.translated(std::round(c.x()), std::round(c.y())), colour);
    };
}

Glyph crossGlyph() {
    return [](QPainter& p, const QRectF& area, const QColor& colour) {
        // The margin comes from the width alone, so the area should be about square: 26 x 26 gives
        // 5.2 a side.
        const qreal m = area.width() * 0.2;
        const QRectF r = area.adjusted(m, m, -m, -m);
        p.setPen(QPen(colour, 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    };
}
