/*
 * Paints a rook in a black or light colouring, and a pawn, as antialiased vector shapes in fixed
 * coordinates. Both painters build closed paths, fill them with a left-to-right gradient and
 * stroke the outline over the fill, so the edge stays crisp. Each saves and restores the painter,
 * so pens, brushes and hints set here do not reach the caller, while the caller's transform still
 * applies.
 */
#include "pieces.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

// Runs clockwise from the top left battlement and is mirrored about x = 25, so a point at x has a
// partner at 50 - x: 16.5 pairs with 33.5, 10 with 40. Move both or the rook leans.
QPainterPath rookOutline() {
    QPainterPath path;
    path.moveTo(13, 8);
    path.lineTo(18.5, 8);
    path.lineTo(18.5, 12);
    path.lineTo(22, 12);
    path.lineTo(22, 8);
    path.lineTo(28, 8);
    path.lineTo(28, 12);
    path.lineTo(31.5, 12);
    path.lineTo(31.5, 8);
    path.lineTo(37, 8);
    path.lineTo(37, 16);
    path.cubicTo(37, 18.5, 33.5, 18.5, 33.5, 20.5);
    path.cubicTo(33.5, 26, 34.5, 30, 35.5, 33);
    path.lineTo(37, 33);
    path.lineTo(37, 36);
    path.lineTo(38.5, 36);
    path.cubicTo(39.5, 37.5, 40, 39, 40, 41);
    path.lineTo(40, 43);
    path.lineTo(10, 43);
    path.lineTo(10, 41);
    path.cubicTo(10, 39, 10.5, 37.5, 11.5, 36);
    path.lineTo(13, 36);
    path.lineTo(13, 33);
    path.lineTo(14.5, 33);
    path.cubicTo(15.5, 30, 16.5, 26, 16.5, 20.5);
    path.cubicTo(16.5, 18.5, 13, 18.5, 13, 16);
    path.closeSubpath();
    return path;
}

void paintRook(QPainter& p, bool black, qreal outline) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    // The light body stays below 255 so the transparent-white key never eats into it.
    const QColor hi = black ? QColor(104, 94, 84) : QColor(250, 246, 234);
    const QColor body = black ? QColor(50, 44, 38) : QColor(238, 228, 206);
    const QColor shade = black ? QColor(20, 17, 14) : QColor(196, 178, 148);
    const QColor line = black ? QColor(8, 6, 4) : QColor(62, 40, 20);
    const QColor detail = black ? QColor(128, 116, 104) : QColor(132, 104, 74);

    QLinearGradient g(10, 0, 40, 0);
    g.setColorAt(0.0, body);
    g.setColorAt(0.28, hi);
    g.setColorAt(0.55, body);
    g.setColorAt(1.0, shade);

    const QPainterPath path = rookOutline();
    p.fillPath(path, g);

    // Seams between battlements, collar and plinth read as carved grooves.
    p.setPen(QPen(detail, outline * 0.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13.6, 16), QPointF(36.4, 16));
    p.drawLine(QPointF(13.6, 36), QPointF(36.4, 36));
    p.drawLine(QPointF(10.6, 40), QPointF(39.4, 40));
    // Sheen strips for the dark rook. The pen must be off, or each strip would get a
    // groove-coloured rim.
    if (black) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 138, 124, 110));
        p.drawRoundedRect(QRectF(18.3, 21, 1.8, 11), 0.9, 0.9);
        p.drawRoundedRect(QRectF(15.2, 9, 1.6, 6), 0.8, 0.8);
    }

    // Stroked last: the inner half of the line, 0.7 at the default width, covers the groove ends
    // at y = 16, which start 0.6 inside the edge.
    p.strokePath(path, QPen(line, outline, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.restore();
}

void paintPawn(QPainter& p, qreal outline) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor line(72, 22, 6);
    const QPen pen(line, outline, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);

    QLinearGradient g(12, 0, 38, 0);
    g.setColorAt(0.0, QColor(206, 74, 28));
    g.setColorAt(0.3, QColor(252, 138, 78));
    g.setColorAt(0.6, QColor(224, 86, 34));
    g.setColorAt(1.0, QColor(150, 42, 14));

    QPainterPath body;
    body.moveTo(21.5, 23);
    body.lineTo(28.5, 23);
    body.cubicTo(28.5, 29, 31, 33, 35, 36);
    body.lineTo(35, 37);
    body.lineTo(21.5, 37);
    body.lineTo(15, 37);
    body.lineTo(15, 36);
    body.cubicTo(19, 33, 21.5, 29, 21.5, 23);
    body.closeSubpath();

    QPainterPath base;
    base.addRoundedRect(QRectF(11, 36.5, 28, 6.5), 2.5, 2.5);

    QPainterPath collar;
    collar.addRoundedRect(QRectF(17, 20, 16, 4), 2, 2);

    // Order hides the joins: the base covers the body's foot at 37, the collar its neck at 23, and
    // the ball, reaching down to 20.7, overlaps the collar's top at 20.
    p.fillPath(body, g);
    p.strokePath(body, pen);
    p.fillPath(base, g);
    p.strokePath(base, pen);
    p.fillPath(collar, g);
    p.strokePath(collar, pen);

    // Centred up and left of the ball to suggest light from there; beyond radius 7.5 the last,
    // darkest colour continues.
    QRadialGradient head(23, 12.5, 7.5, 23, 12.2);
    head.setColorAt(0.0, QColor(255, 176, 120));
    head.setColorAt(0.45, QColor(236, 96, 40));
    head.setColorAt(1.0, QColor(160, 44, 14));
    QPainterPath ball;
    ball.addEllipse(QPointF(25, 14.5), 6.2, 6.2);
    p.fillPath(ball, head);
    p.strokePath(ball, pen);
    p.restore();
}
