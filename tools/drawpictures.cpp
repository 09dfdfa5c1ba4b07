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

    void jpeg(const QString& name, const QImage& img, bool inQrc = true) {
        QImageWriter w(dir_.filePath(name), "jpg");
        w.setQuality(92);
        // The game decodes these with plain libjpeg, which is simplest with baseline files.
        w.setProgressiveScanWrite(false);
        w.setOptimizedWrite(false);
        check(w.write(img.convertToFormat(QImage::Format_RGB32)), name, w.errorString());
        note(name, inQrc);
    }

    void bmp(const QString& name, const QImage& img, bool inQrc = true) {
        // The game keys out the bottom-left colour, so that corner must be the background.
        check(img.pixel(0, img.height() - 1) == qRgb(255, 255, 255), name,
              QStringLiteral("bottom-left pixel is not pure white"));
        const bool ok = img.convertToFormat(QImage::Format_RGB888).save(dir_.filePath(name), "bmp");
        check(ok, name, QStringLiteral("cannot write"));
        note(name, inQrc);
    }

    void png(const QString& name, const QImage& img, bool inQrc) {
        check(img.save(dir_.filePath(name), "png"), name, QStringLiteral("cannot write"));
        note(name, inQrc);
    }

    void qrc() {
        QFile f(dir_.filePath(QStringLiteral("pictures.qrc")));
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text),
              QStringLiteral("pictures.qrc"), f.errorString());
        QTextStream out(&f);
        out << "<RCC>\n    <qresource prefix=\"/pictures\">\n";
        for (const QString& name : qrc_) {
            out << "        <file>" << name << "</file>\n";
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
    void note(const QString& name, bool inQrc) {
        if (inQrc) {
            qrc_ << name;
        }
    }

    QDir dir_;
    QStringList qrc_;
    bool failed_ = false;
};

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QImage drawFrame() {
    constexpr int kSize = 416, kWidth = 8;
    QImage img = blank(kSize, kSize);
    QPainter p(&img);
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
    paintProfile(p, img.rect(), kTopLeft, kBottomRight);
    p.end();
    return img;
}

QImage drawBoard() {
    constexpr int kCell = 50, kCells = 8;
    QImage img = blank(kCell * kCells, kCell * kCells);
    QPainter p(&img);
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
        p.fillRect(QRect(i * kCell, 0, 1, img.height()), line);
        p.fillRect(QRect(0, i * kCell, img.width(), 1), line);
    }
    p.end();
    return img;
}

QImage drawPanel(int w, int h, quint32 seed) {
    QImage img = blank(w, h);
    QPainter p(&img);
    paintWood(p, img.rect(), tones::panel(), seed);
    paintBevel(p, img.rect(), 4, true);
    p.end();
    return img;
}

QImage drawPiece(int kind) {
    QImage img = blank(50, 50);
    QPainter p(&img);
    if (kind == 2) {
        paintPawn(p);
    } else {
        paintRook(p, kind == 1);
    }
    p.end();
    return img;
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
    out.jpeg(QStringLiteral("ramka1.jpg"), drawFrame());
    out.jpeg(QStringLiteral("doska.jpg"), drawBoard());
    out.jpeg(QStringLiteral("ramka2.jpg"), drawPanel(166, 416, 301));
    out.bmp(QStringLiteral("lad1.bmp"), drawPiece(0));
    out.bmp(QStringLiteral("lad2.bmp"), drawPiece(1));
    out.bmp(QStringLiteral("pawn.bmp"), drawPiece(2));

    const struct {
        const char* name;
        QSize size;
        QSize highlightedSize;
        quint32 seed;
        Glyph glyph;
    } buttons[] = {
        {"restart", {120, 50}, {120, 50}, 501, textGlyph(QStringLiteral("Сначала"), 23)},
        {"close", {32, 32}, {32, 32}, 502, crossGlyph()},
        {"about", {32, 32}, {32, 33}, 503, textGlyph(QStringLiteral("!"), 27)},
        {"help", {32, 32}, {32, 33}, 504, textGlyph(QStringLiteral("?"), 27)},
    };
    const Face faces[] = {Face::Normal, Face::Highlighted, Face::Pressed};
    auto writeFaces = [&](const char* name, QSize size, QSize highlighted, quint32 seed,
                          const Glyph& glyph) {
        for (int i = 0; i < 3; ++i) {
            const QSize s = faces[i] == Face::Highlighted ? highlighted : size;
            out.jpeg(QStringLiteral("%1%2.jpg").arg(QLatin1String(name)).arg(i + 1),
                     drawPlate(s, faces[i], seed, glyph));
        }
    };
    for (const auto& b : buttons) {
        writeFaces(b.name, b.size, b.highlightedSize, b.seed, b.glyph);
    }
    out.jpeg(QStringLiteral("infobg.jpg"), drawPanel(300, 200, 302));
    writeFaces("ok", {100, 40}, {100, 40}, 505, textGlyph(QStringLiteral("OK"), 22));

    for (const int size : {48, 64, 128, 256}) {
        out.png(QStringLiteral("icon-%1.png").arg(size), drawIcon(size), size == 64);
    }
    out.qrc();
    return out.failed() ? 1 : 0;
}
