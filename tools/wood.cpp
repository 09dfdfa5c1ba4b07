/*
 * Supplies wood colours and paints grained boards and mitred edges with a QPainter. paintWood lays
 * a colour ramp, then broad bands, fine lines and pores, all following one shared wave and drawing
 * their variation from one seeded generator. paintProfile turns signed values into translucent
 * rings, and paintBevel is a choice of ready-made profiles handed to it. The painting functions
 * restore the painter's state before returning.
 */
#include "wood.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tones {
WoodTone golden() {
    return {QColor(230, 186, 104), QColor(196, 142, 62), QColor(112, 64, 18), 1.0};
}
WoodTone orange() {
    return {QColor(236, 156, 74), QColor(214, 128, 52), QColor(120, 56, 12), 0.7};
}
WoodTone panel() {
    return {QColor(242, 190, 124), QColor(226, 164, 98), QColor(128, 70, 24), 0.8};
}
// Strength 0.1 leaves the grain barely visible: a dark line's alpha of at most 75 falls to about
// 8.
WoodTone cream() {
    return {QColor(252, 249, 240), QColor(246, 240, 226), QColor(170, 140, 100), 0.1};
}
}  // namespace tones

// Alpha is mixed too. Keep t within 0 to 1: 0 gives a, 1 gives b, and values outside extrapolate
// past the channel range.
QColor mixColours(const QColor& a, const QColor& b, qreal t) {
    auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

QColor withAlpha(QColor c, double alpha) {
    c.setAlpha(std::clamp(static_cast<int>(std::lround(alpha)), 0, 255));
    return c;
}

}  // namespace

// The generator's draws are consumed in sequence, so adding or moving one changes all the grain
// after it. The tone never changes how many are taken, which is why one seed and size give the
// same pattern in different colours.
void paintWood(QPainter& p, const QRectF& r, const WoodTone& tone, quint32 seed, bool vertical) {
    QRandomGenerator rng(seed);
    auto uni = [&rng](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };

    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.translate(r.topLeft());
    if (vertical) {
        // After the turn, local x runs down and local y runs left from the top right corner, so
        // the code below can treat the grain as horizontal. A 20 x 100 board gets len 100 and
        // across 20, with its light edge on the right.
        p.translate(r.width(), 0);
        p.rotate(90);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    const double len = vertical ? r.height() : r.width();
    const double across = vertical ? r.width() : r.height();

    // Random middle stops so separate boards do not share one flat ramp.
    QLinearGradient base(0, 0, 0, across);
    base.setColorAt(0, tone.light);
    for (int i = 1; i < 4; ++i) {
        base.setColorAt(i / 4.0, mixColours(tone.light, tone.dark, uni(0.15, 0.85)));
    }
    base.setColorAt(1, tone.dark);
    p.fillRect(QRectF(0, 0, len, across), base);

    // Shared waves keep neighbouring lines nearly parallel, as growth rings are; the
    // phase drifts with the offset so they still slowly converge and part.
    const double ph1 = uni(0, kTau), len1 = uni(160, 320), amp1 = uni(1.5, 3.5);
    const double ph2 = uni(0, kTau), len2 = uni(50, 110), amp2 = uni(0.4, 1.2);
    auto wave = [&](double x, double y0) {
        return y0 + amp1 * std::sin(kTau * x / len1 + ph1 + y0 * 0.03) +
               amp2 * std::sin(kTau * x / len2 + ph2 - y0 * 0.05);
    };
    const double s = tone.grainStrength;
    const QColor lightGrain = mixColours(tone.light, QColor(255, 250, 230), 0.6);

    auto strokeLine = [&](double y0, double width, const QColor& colour, double jitterAmp,
                          double jitterLen, double jitterPh) {
        QPainterPath path;
        // Starts and ends beyond the board so that the clip hides the stroke ends.
        for (double x = -6; x <= len + 6; x += 3) {
            const double y = wave(x, y0) + jitterAmp * std::sin(kTau * x / jitterLen + jitterPh);
            if (x == -6) {
                path.moveTo(x, y);
            } else {
                path.lineTo(x, y);
            }
        }
        p.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    };

    // Bands go under the fine lines. For across = 50 there are 5 bands and 33 lines; the minimums
    // keep narrow strips from looking bare. Offsets reach past both edges because the wave can
    // carry an outside line in.
    const int bands = std::max(2, static_cast<int>(across / 10));
    for (int i = 0; i < bands; ++i) {
        const double y0 = uni(-6, across + 6);
        const bool dark = rng.bounded(3) != 0;
        const QColor c =
            dark ? withAlpha(tone.grain, uni(10, 24) * s) : withAlpha(lightGrain, uni(14, 28) * s);
        strokeLine(y0, uni(3, 9), c, uni(0, 1.0), uni(30, 60), uni(0, kTau));
    }

    const int lines = std::max(3, static_cast<int>(across / 1.5));
    for (int i = 0; i < lines; ++i) {
        const double y0 = uni(-4, across + 4);
        const bool dark = rng.bounded(10) < 7;
        const QColor c =
            dark ? withAlpha(tone.grain, uni(25, 75) * s) : withAlpha(lightGrain, uni(25, 55) * s);
        strokeLine(y0, uni(0.4, 1.2), c, uni(0, 0.5), uni(15, 35), uni(0, kTau));
    }

    // Pores: short dashes along the grain break up the otherwise too-regular lines.
    const int pores = static_cast<int>(len * across / 60);
    for (int i = 0; i < pores; ++i) {
        const double x = uni(0, len), y0 = uni(0, across), dash = uni(2, 7);
        p.setPen(QPen(withAlpha(tone.grain, uni(25, 60) * s), 0.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, wave(x, y0)), QPointF(x + dash, wave(x + dash, y0)));
    }
    p.restore();
}

void paintProfile(QPainter& p, const QRect& r, std::span<const int> topLeft,
                  std::span<const int> bottomRight) {
    // Rings are laid in device pixels, so a 2x picture gets twice as many, finer rings with
    // one-pixel mitre steps rather than doubled ones.
    const int scale = std::max(1, static_cast<int>(std::lround(p.transform().m11())));
    const QRect d = p.transform().mapRect(r);
    p.save();
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    auto shade = [](int v) {
        return v >= 0 ? QColor(255, 248, 226, std::min(v, 255))
                      : QColor(36, 18, 0, std::min(-v, 255));
    };
    // Ring k of the device sits at (k + 0.5) / scale - 0.5 in the profile's own pixels.
    auto at = [scale](std::span<const int> profile, int k) {
        const double x = std::max(0.0, (k + 0.5) / scale - 0.5);
        const auto i = std::min(static_cast<std::size_t>(x), profile.size() - 1);
        const auto j = std::min(i + 1, profile.size() - 1);
        const double t = x - static_cast<double>(i);
        return static_cast<int>(std::lround(profile[i] + (profile[j] - profile[i]) * t));
    };
    const int l = d.left(), t = d.top(), rt = d.right(), b = d.bottom();
    const int rings = static_cast<int>(std::min(topLeft.size(), bottomRight.size())) * scale;
    for (int k = 0; k < rings; ++k) {
        // QRect's right and bottom are inclusive, so w and h are one less than the ring's real
        // size. The four strips then meet without sharing a pixel; an overlap would blend the
        // translucent colour twice and show as a spot at the corner.
        const int w = rt - l - 2 * k, h = b - t - 2 * k;
        if (w <= 0 || h <= 0) {
            break;
        }
        const QColor lt = shade(at(topLeft, k)), br = shade(at(bottomRight, k));
        p.fillRect(QRect(l + k, t + k, w, 1), lt);          // top, up to the right mitre
        p.fillRect(QRect(l + k, t + k + 1, 1, h - 1), lt);  // left, above the bottom mitre
        p.fillRect(QRect(rt - k, t + k, 1, h + 1), br);     // right, full height
        p.fillRect(QRect(l + k, b - k, w, 1), br);          // bottom
    }
    p.restore();
}

// Raised puts light on the top left and dark on the bottom right; sunken swaps the sides and mutes
// the light. Width is held to 0 to 4, the table length, and 0 draws nothing.
void paintBevel(QPainter& p, const QRect& r, int width, bool raised) {
    static constexpr int kLight[] = {190, 130, 85, 50};
    static constexpr int kDark[] = {-170, -115, -75, -45};
    static constexpr int kSunkLight[] = {70, 45, 25, 10};
    static constexpr int kSunkDark[] = {-200, -140, -90, -50};
    const auto n = static_cast<std::size_t>(std::clamp(width, 0, 4));
    if (raised) {
        paintProfile(p, r, std::span(kLight).first(n), std::span(kDark).first(n));
    } else {
        paintProfile(p, r, std::span(kSunkDark).first(n), std::span(kSunkLight).first(n));
    }
}
