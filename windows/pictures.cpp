#include "pictures.h"

#include <QGuiApplication>
#include <QLocale>
#include <QResource>
#include <QScreen>
#include <QtDebug>
#include <array>
#include <utility>

#include "jpegdecoder.h"

// Resources compiled into a static library have to be registered by hand.
static void registerPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace veltary {

namespace {

constexpr std::array<const char*, kPictureCount> kFiles = {
    "ramka1.jpg",   "doska.jpg",    "ramka2.jpg",   "lad1.bmp",   "lad2.bmp",    "pawn.bmp",
    "restart1.jpg", "restart2.jpg", "restart3.jpg", "close1.jpg", "close2.jpg",  "close3.jpg",
    "about1.jpg",   "about2.jpg",   "about3.jpg",   "help1.jpg",  "help2.jpg",   "help3.jpg",
    "infobg.jpg",   "ok1.jpg",      "ok2.jpg",      "ok3.jpg",    "icon-64.png",
};

// The bytes as built in, not copied; null when the picture is missing.
QByteArray pictureData(const QString& path) {
    static const bool registered = (registerPictureResources(), true);
    Q_UNUSED(registered);
    return QResource(path, QLocale::c()).uncompressedData();
}

bool keyed(Picture p) {
    return p == Picture::whiteRook || p == Picture::blackRook || p == Picture::pawn;
}

// Smoothing across a keyed-out background would blend the key into the piece's rim and show
// it on the board, so the key is made transparent for the scaling and every pixel the piece
// covers at least half is made solid again; the rest is the key.
QImage scaledKeyed(const QImage& image, QSize size) {
    const QRgb key = image.pixel(0, image.height() - 1) | 0xff000000u;
    QImage clear = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(clear.scanLine(y));
        for (int x = 0; x < clear.width(); ++x) {
            if ((line[x] | 0xff000000u) == key)
                line[x] = 0;
        }
    }
    const QImage scaled = clear.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            QRgb c = qAlpha(from[x]) >= 128 ? qUnpremultiply(from[x]) | 0xff000000u : key;
            if (c == key && qAlpha(from[x]) >= 128)
                c ^= 1;  // the piece's own colour must not vanish with the key
            to[x] = c;
        }
    }
    return out;
}

}  // namespace

QString picturePath(Picture p, int scale) {
    QString name = QLatin1String(kFiles[static_cast<int>(p)]);
    if (scale != 1)
        name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
    return QStringLiteral(":/pictures/") + name;
}

QImage decodePicture(Picture p, int scale, QString* error) {
    const QString path = picturePath(p, scale);
    const QByteArray data = pictureData(path);
    if (data.isNull()) {
        if (error)
            *error = path + QStringLiteral(": not built in");
        return {};
    }
    if (path.endsWith(QLatin1String(".jpg"))) {
        QString why;
        QImage image = decodeJpeg(data, &why, scale == 1);
        if (image.isNull() && error)
            *error = path + QStringLiteral(": ") + why;
        return image;
    }
    // Naming the format spares probing every image plugin.
    QImage image = QImage::fromData(data, path.endsWith(QLatin1String(".png")) ? "PNG" : "BMP");
    if (image.isNull() && error)
        *error = path + QStringLiteral(": cannot be read");
    return image;
}

qreal pictureRatio() {
    static const qreal ratio = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->devicePixelRatio() : 1.0;
    }();
    return ratio;
}

const QPixmap& picture(Picture p) {
    static std::array<QPixmap, kPictureCount> cache;
    QPixmap& slot = cache[static_cast<int>(p)];
    if (slot.isNull()) {
        const qreal ratio = pictureRatio();
        const int scale = ratio > 1 ? 2 : 1;
        QString error;
        QImage image = decodePicture(p, scale, &error);
        if (image.isNull()) {
            // Tests decode every picture, so this only guards against a broken build.
            qWarning("%s", qPrintable(error));
            slot = QPixmap(1, 1);
            slot.fill(Qt::magenta);
            return slot;
        }
        if (!qFuzzyCompare(ratio, static_cast<qreal>(scale))) {
            const QSize size(qRound(image.width() * ratio / scale),
                             qRound(image.height() * ratio / scale));
            image = keyed(p) ? scaledKeyed(image, size)
                             : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // Controls lay pictures out in the game's pixels; the ratio maps them onto the screen's.
        image.setDevicePixelRatio(ratio);
        slot = QPixmap::fromImage(std::move(image));
    }
    return slot;
}

}  // namespace veltary
