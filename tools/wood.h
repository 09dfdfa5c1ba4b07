#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>

#include <span>

// A white picture of w x h in the game with scale times the pixels each way, and a painter
// on it that draws in the game's pixels.
struct Canvas {
    Canvas(int w, int h, int scale) : img(w * scale, h * scale, QImage::Format_RGB32) {
        img.fill(Qt::white);
        p.begin(&img);
        p.scale(scale, scale);
    }
    QImage done() {
        p.end();
        return img;
    }
    QImage img;
    QPainter p;
};

struct WoodTone {
    QColor light;
    QColor dark;
    QColor grain;
    qreal grainStrength = 1.0;
};

namespace tones {
WoodTone golden();
WoodTone orange();
WoodTone panel();
WoodTone cream();
}  // namespace tones

// Grain runs along the width unless vertical is set; the seed fixes the pattern so
// reruns give identical files.
void paintWood(QPainter& p, const QRectF& r, const WoodTone& tone, quint32 seed,
               bool vertical = false);

// Mitred rings from the outside in, one value a pixel of the unscaled picture; positive
// values lighten, negative darken (alpha 0..255). The painter may be scaled by a whole number.
void paintProfile(QPainter& p, const QRect& r, std::span<const int> topLeft,
                  std::span<const int> bottomRight);

void paintBevel(QPainter& p, const QRect& r, int width, bool raised);

QColor mixColours(const QColor& a, const QColor& b, qreal t);
