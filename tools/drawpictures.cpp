// Draws every picture the game uses; see README.md in this folder.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

#include "pieces.h"
#include "plates.h"
#include "wood.h"

namespace {

class Output {
public:
    explicit Output(const QDir& dir) : dir_(dir) {}

    // Pictures of the 2x set are named like Qt's own: board@2x.jpg beside board.jpg.
    void setScale(int scale) {
        scale_ = scale;
        suffix_ = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    }

    void jpeg(const QString& base, const QImage& img) {
        const QString name = base + suffix_ + QStringLiteral(".jpg");
        QImageWriter w(dir_.filePath(name), "jpg");
        // The 2x set's artefacts are half the size on screen, so it is compressed harder,
        // with Huffman tables fitted to each picture: a third fewer bytes for the game to
        // decode at start-up, where four times the pixels already cost enough.
        w.setQuality(scale_ == 1 ? 92 : 85);
        // The game decodes these with plain libjpeg, which is simplest with baseline files.
        w.setProgressiveScanWrite(false);
        w.setOptimizedWrite(scale_ != 1);
        check(w.write(img.convertToFormat(QImage::Format_RGB32)), name, w.errorString());
        embed(name);
    }

    void bmp(const QString& base, const QImage& img) {
        const QString name = base + suffix_ + QStringLiteral(".bmp");
        // The game keys out the bottom-left colour, so that corner must be the background.
        check(img.pixel(0, img.height() - 1) == qRgb(255, 255, 255), name,
              QStringLiteral("bottom-left pixel is not pure white"));
        const bool ok = img.convertToFormat(QImage::Format_RGB888).save(dir_.filePath(name), "bmp");
        check(ok, name, QStringLiteral("cannot write"));
        embed(name);
    }

    void png(const QString& name, const QImage& img) {
        check(img.save(dir_.filePath(name), "png"), name, QStringLiteral("cannot write"));
    }

    // Lists a written file in pictures.qrc, under another name if alias is given.
    void embed(const QString& name, const QString& alias = QString()) {
        qrc_ << (alias.isEmpty() ? QStringLiteral("<file>%1</file>").arg(name)
                                 : QStringLiteral("<file alias=\"%1\">%2</file>").arg(alias, name));
    }

    void qrc() {
        QFile f(dir_.filePath(QStringLiteral("pictures.qrc")));
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text),
              QStringLiteral("pictures.qrc"), f.errorString());
        QTextStream out(&f);
        out << "<RCC>\n    <qresource prefix=\"/pictures\">\n";
        for (const QString& line : qrc_) {
            out << "        " << line << "\n";
        }
        out << "    </qresource>\n</RCC>\n";
    }

    bool failed() const { return failed_; }

private:
    void check(bool ok, const QString& name, const QString& why) {
        if (!ok) {
            std::fprintf(stderr, "drawpictures: %s: %s\n", qPrintable(name), qPrintable(why));
            failed_ = true;
        }
    }

    QDir dir_;
    int scale_ = 1;
    QString suffix_;
    QStringList qrc_;
    bool failed_ = false;
};

QImage drawFrame(int scale) {
    constexpr int kSize = 416, kWidth = 8;
    Canvas c(kSize, kSize, scale);
    QPainter& p = c.p;
    p.setRenderHint(QPainter::Antialiasing, true);

    // Four mitred strips, each with grain along its length, like a real picture frame.
    const QPointF o0(0, 0), o1(kSize, 0), o2(kSize, kSize), o3(0, kSize);
    const QPointF i0(kWidth, kWidth), i1(kSize - kWidth, kWidth),
        i2(kSize - kWidth, kSize - kWidth), i3(kWidth, kSize - kWidth);
    const struct {
        QPolygonF shape;
        bool vertical;
    } sides[] = {
        {QPolygonF({o0, o1, i1, i0}), false},
        {QPolygonF({o1, o2, i2, i1}), true},
        {QPolygonF({o2, o3, i3, i2}), false},
        {QPolygonF({o3, o0, i0, i3}), true},
    };
    quint32 seed = 101;
    for (const auto& side : sides) {
        QPainterPath clip;
        clip.addPolygon(side.shape);
        p.save();
        p.setClipPath(clip);
        paintWood(p, side.shape.boundingRect(), tones::golden(), seed++, side.vertical);
        p.restore();
    }

    // A rounded moulding lit from the top left: the outer slope of the top and left
    // strips catches light, their inner slope falls into shade, and the reverse below.
    static constexpr int kTopLeft[kWidth] = {200, 140, 80, 35, 0, -25, -65, -120};
    static constexpr int kBottomRight[kWidth] = {-190, -130, -80, -35, 0, 20, 55, 95};
    paintProfile(p, QRect(0, 0, kSize, kSize), kTopLeft, kBottomRight);
    return c.done();
}

QImage drawBoard(int scale) {
    constexpr int kCell = 50, kCells = 8, kSize = kCell * kCells;
    Canvas c(kSize, kSize, scale);
    QPainter& p = c.p;
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            const QRect cell(col * kCell, row * kCell, kCell, kCell);
            const bool light = (row + col) % 2 == 0;
            const auto seed = static_cast<quint32>(1000 + row * kCells + col);
            paintWood(p, cell, light ? tones::cream() : tones::orange(), seed);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor line(88, 46, 14);
    for (int i = 1; i < kCells; ++i) {
        p.fillRect(QRect(i * kCell, 0, 1, kSize), line);
        p.fillRect(QRect(0, i * kCell, kSize, 1), line);
    }
    return c.done();
}

QImage drawPanel(int w, int h, int scale, quint32 seed) {
    Canvas c(w, h, scale);
    paintWood(c.p, QRect(0, 0, w, h), tones::panel(), seed);
    paintBevel(c.p, QRect(0, 0, w, h), 4, true);
    return c.done();
}

// The game keys out the white background exactly, so an edge blended with white would show
// as a light rim on dark wood. The piece is drawn over nothing; every pixel it covers at
// least half becomes its own colour in full, the rest the pure white key. Smoothing stays
// inside the silhouette, whose rim is the piece's dark outline.
QImage onWhiteKey(const QImage& drawn) {
    QImage out(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb c = qUnpremultiply(src[x]);
            dst[x] = qAlpha(c) >= 128 ? qRgb(qRed(c), qGreen(c), qBlue(c)) : qRgb(255, 255, 255);
        }
    }
    return out;
}

QImage drawPiece(int kind, int scale) {
    QImage img(50 * scale, 50 * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    if (kind == 2) {
        paintPawn(p);
    } else {
        paintRook(p, kind == 1);
    }
    p.end();
    return onWhiteKey(img);
}

QImage drawIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Drawn in a 256 box and scaled as vectors so small sizes stay sharp.
    const qreal scale = size / 256.0;
    p.scale(scale, scale);
    const qreal px = 1.0 / scale;

    const QRectF tile(6, 6, 244, 244);
    const qreal radius = 40;
    QPainterPath shape;
    shape.addRoundedRect(tile, radius, radius);
    p.save();
    p.setClipPath(shape);
    paintWood(p, QRectF(0, 0, 256, 256), tones::orange(), 4242);

    QLinearGradient bevel(tile.topLeft(), tile.bottomRight());
    bevel.setColorAt(0.0, QColor(255, 246, 220, 200));
    bevel.setColorAt(0.45, QColor(255, 246, 220, 0));
    bevel.setColorAt(0.55, QColor(40, 20, 0, 0));
    bevel.setColorAt(1.0, QColor(40, 20, 0, 190));
    const qreal bw = std::max(10.0, 2.5 * px);
    p.strokePath(shape, QPen(QBrush(bevel), 2 * bw));
    p.restore();
    p.strokePath(shape, QPen(QColor(88, 46, 14), std::max(3.0, px)));

    // The rook's 50-unit box is mapped onto the tile with room for a soft shadow.
    const qreal k = 5.4;
    p.translate(128 - 25 * k, 132 - 25.5 * k);
    p.scale(k, k);
    p.save();
    p.translate(1.2, 1.0);
    p.fillPath(rookOutline(), QColor(60, 28, 0, 70));
    p.restore();
    paintRook(p, true, std::max(0.75, 1.2 / (scale * k)));
    p.end();
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed; drawing happens entirely in QImage.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures OUTDIR\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "drawpictures: cannot create %s\n", argv[1]);
        return 1;
    }

    const QFontInfo serif(QFont(QStringLiteral("Times New Roman")));
    if (!serif.family().contains(QLatin1String("Serif")) &&
        !serif.family().contains(QLatin1String("Times"))) {
        std::fprintf(stderr, "drawpictures: warning: \"Times New Roman\" resolved to %s\n",
                     qPrintable(serif.family()));
    }

    Output out(dir);
    const struct {
        const char* name;
        QSize size;
        quint32 seed;
        Glyph glyph;
    } buttons[] = {
        {"restart", {120, 50}, 501, textGlyph(QStringLiteral("Сначала"), 23)},
        {"close", {32, 32}, 502, crossGlyph()},
        {"about", {32, 32}, 503, textGlyph(QStringLiteral("!"), 27)},
        {"help", {32, 32}, 504, textGlyph(QStringLiteral("?"), 27)},
        {"ok", {100, 40}, 505, textGlyph(QStringLiteral("OK"), 22)},
    };
    const Face faces[] = {Face::Normal, Face::Highlighted, Face::Pressed};

    // One set for ordinary screens and one with twice the pixels each way, from the same
    // drawing; the game picks one by the screen's device pixel ratio.
    for (const int scale : {1, 2}) {
        out.setScale(scale);
        out.jpeg(QStringLiteral("frame"), drawFrame(scale));
        out.jpeg(QStringLiteral("board"), drawBoard(scale));
        out.jpeg(QStringLiteral("panel"), drawPanel(166, 416, scale, 301));
        out.bmp(QStringLiteral("white-rook"), drawPiece(0, scale));
        out.bmp(QStringLiteral("black-rook"), drawPiece(1, scale));
        out.bmp(QStringLiteral("pawn"), drawPiece(2, scale));
        out.jpeg(QStringLiteral("infobg"), drawPanel(300, 200, scale, 302));
        for (const auto& b : buttons) {
            for (int i = 0; i < 3; ++i) {
                out.jpeg(QStringLiteral("%1%2").arg(QLatin1String(b.name)).arg(i + 1),
                         drawPlate(b.size, scale, faces[i], b.seed, b.glyph));
            }
        }
    }

    for (const int size : {48, 64, 128, 256}) {
        out.png(QStringLiteral("icon-%1.png").arg(size), drawIcon(size));
    }
    // The window icon: 64 pixels, and the 128 one where the screen has twice the density.
    out.embed(QStringLiteral("icon-64.png"));
    out.embed(QStringLiteral("icon-128.png"), QStringLiteral("icon-64@2x.png"));
    out.qrc();
    return out.failed() ? 1 : 0;
}
