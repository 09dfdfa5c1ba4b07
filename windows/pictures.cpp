#include "pictures.h"

#include <QLocale>
#include <QResource>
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

}  // namespace

QString picturePath(Picture p) {
    return QStringLiteral(":/pictures/") + QLatin1String(kFiles[static_cast<int>(p)]);
}

QImage decodePicture(Picture p, QString* error) {
    const QString path = picturePath(p);
    const QByteArray data = pictureData(path);
    if (data.isNull()) {
        if (error)
            *error = path + QStringLiteral(": not built in");
        return {};
    }
    if (path.endsWith(QLatin1String(".jpg"))) {
        QString why;
        QImage image = decodeJpeg(data, &why);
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

const QPixmap& picture(Picture p) {
    static std::array<QPixmap, kPictureCount> cache;
    QPixmap& slot = cache[static_cast<int>(p)];
    if (slot.isNull()) {
        QString error;
        QImage image = decodePicture(p, &error);
        if (image.isNull()) {
            // Tests decode every picture, so this only guards against a broken build.
            qWarning("%s", qPrintable(error));
            slot = QPixmap(1, 1);
            slot.fill(Qt::magenta);
        } else {
            slot = QPixmap::fromImage(std::move(image));
        }
    }
    return slot;
}

}  // namespace veltary
