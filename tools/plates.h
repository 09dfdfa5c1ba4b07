#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

enum class Face { Normal, Highlighted, Pressed };

// Draws the mark in the given colour inside area; called twice for the carved look.
using Glyph = std::function<void(QPainter&, const QRectF& area, const QColor& colour)>;

// size is the plate's size in the game; the picture has scale times as many pixels each way.
QImage drawPlate(QSize size, int scale, Face face, quint32 seed, const Glyph& glyph);

Glyph textGlyph(const QString& text, int pixelSize);
Glyph crossGlyph();
