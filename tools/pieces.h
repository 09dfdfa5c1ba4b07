#pragma once

#include <QPainter>
#include <QPainterPath>

// Pieces are drawn in a 50 x 50 box; callers scale the painter for other sizes.
void paintRook(QPainter& p, bool black, qreal outline = 1.4);
void paintPawn(QPainter& p, qreal outline = 1.3);
QPainterPath rookOutline();
