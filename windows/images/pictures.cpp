#include "pictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QResource>
#include <QScreen>
#include <QtDebug>
#include <array>
#include <cstdint>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include "jpegdecoder.h"

// Resources compiled into a static library have to be registered by hand.
static void registerPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace veltary {

namespace {

constexpr std::array<const char*, kPictureCount> kFiles = {
    "frame.jpg",  "board.jpg",    "panel.jpg",    "white-rook.bmp", "black-rook.bmp",
    "pawn.bmp",   "restart1.jpg", "restart2.jpg", "restart3.jpg",   "close1.jpg",
    "close2.jpg", "close3.jpg",   "about1.jpg",   "about2.jpg",     "about3.jpg",
    "help1.jpg",  "help2.jpg",    "help3.jpg",    "infobg.jpg",     "ok1.jpg",
    "ok2.jpg",    "ok3.jpg",      "icon-64.png",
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
    // Qt gives a null image for memory it could not have.
    if (clear.isNull() || scaled.size() != size || out.isNull())
        return {};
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

// One block for the pixels of every JPEG of the set, kept until the process ends. They are all
// first touched at start-up, and in huge pages that takes a page fault per 2 MB instead of one
// per 4 KB (on virtual machines a fault can cost more than decoding its 4 KB). Empty when the
// system gives no memory: then each picture has its own.
std::span<uchar> pictureMemory(size_t bytes) {
    constexpr size_t kHuge = size_t{2} << 20;
    if (bytes == 0)
        return {};
    // A part-filled last huge page would hold 2 MB for a little: it is kept only when the
    // waste is small, else that tail stays in small pages.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t tail = bytes % kHuge;
    const size_t length = tail != 0 && kHuge - tail <= kHuge / 8 ? bytes - tail + kHuge
                                                                 : (bytes + page - 1) / page * page;
    // Mapped with room to start on a huge page boundary; the rest is given back.
    const size_t mappedLength = length + kHuge;
    void* mapped =
        mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return {};
    auto* const start = static_cast<uchar*>(mapped);
    auto* const base = reinterpret_cast<uchar*>(
        (reinterpret_cast<std::uintptr_t>(start) + kHuge - 1) & ~std::uintptr_t{kHuge - 1});
    if (base > start)
        munmap(start, static_cast<size_t>(base - start));
    if (base + length < start + mappedLength)
        munmap(base + length, static_cast<size_t>(start + mappedLength - (base + length)));
#ifdef MADV_HUGEPAGE
    madvise(base, length, MADV_HUGEPAGE);
#endif
    return {base, bytes};
}

// The pixmap shown for a picture decoded from the set of that scale: sized and marked for the
// screen's ratio.
QPixmap pixmapFor(Picture p, int scale, QImage image, const QString& error) {
    if (image.isNull()) {
        // Tests decode every picture: a broken build, or no memory for a scaled copy.
        qWarning("%s", qPrintable(error));
        QPixmap missing(1, 1);
        missing.fill(Qt::magenta);
        return missing;
    }
    const qreal ratio = pictureRatio();
    if (!qFuzzyCompare(ratio, static_cast<qreal>(scale))) {
        const QSize size(qRound(image.width() * ratio / scale),
                         qRound(image.height() * ratio / scale));
        image = keyed(p) ? scaledKeyed(image, size)
                         : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (image.isNull())
            return pixmapFor(p, scale, {},
                             QStringLiteral("no memory for %1 scaled to %2x%3")
                                 .arg(picturePath(p, scale))
                                 .arg(size.width())
                                 .arg(size.height()));
    }
    // Controls lay pictures out in the game's pixels; the ratio maps them onto the screen's.
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

// Where a JPEG of the set is decoded: its slice of the one block, cache-line aligned; empty
// for the other pictures, and when the pictures are scaled for the screen (the scaled copies
// would leave the block unused).
std::span<uchar> memoryFor(Picture p, int scale) {
    static const auto slices = [scale] {
        std::array<std::span<uchar>, kPictureCount> slices{};
        if (!qFuzzyCompare(pictureRatio(), static_cast<qreal>(scale)))
            return slices;
        std::array<size_t, kPictureCount> bytes{};
        size_t total = 0;
        for (int i = 0; i < kPictureCount; ++i) {
            const QString path = picturePath(static_cast<Picture>(i), scale);
            if (path.endsWith(QLatin1String(".jpg")))
                bytes[i] = static_cast<size_t>(jpegBytes(pictureData(path)) + 63) & ~size_t{63};
            total += bytes[i];
        }
        std::span<uchar> block = pictureMemory(total);
        if (block.empty())
            return slices;
        for (int i = 0; i < kPictureCount; ++i) {
            slices[i] = block.first(bytes[i]);
            block = block.subspan(bytes[i]);
        }
        return slices;
    }();
    return slices[static_cast<int>(p)];
}

}  // namespace

QString picturePath(Picture p, int scale) {
    QString name = QLatin1String(kFiles[static_cast<int>(p)]);
    if (scale != 1)
        name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
    return QStringLiteral(":/pictures/") + name;
}

QImage decodePicture(Picture p, int scale, QString* error, std::span<uchar> memory) {
    const QString path = picturePath(p, scale);
    const QByteArray data = pictureData(path);
    if (data.isNull()) {
        if (error)
            *error = path + QStringLiteral(": not built in");
        return {};
    }
    if (path.endsWith(QLatin1String(".jpg"))) {
        QString why;
        QImage image = decodeJpeg(data, &why, scale == 1, memory);
        if (image.isNull() && error)
            *error = path + QStringLiteral(": ") + why;
        return image;
    }
    // Qt's own readers, named: letting Qt guess would load every image plugin to ask it first.
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, path.endsWith(QLatin1String(".png")) ? "png" : "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = path + QStringLiteral(": cannot be read");
    return image;
}

qreal pictureRatioFor(qreal screenRatio) {
    // Beyond 8 no screen is made; a settings daemon's damaged DPI would cost memory by its square.
    constexpr qreal kMost = 8;
    if (!(screenRatio >= 1))  // NaN too
        return 1;
    return screenRatio < kMost ? screenRatio : kMost;
}

qreal pictureRatio() {
    static const qreal ratio = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? pictureRatioFor(screen->devicePixelRatio()) : 1.0;
    }();
    return ratio;
}

const QPixmap& picture(Picture p) {
    static std::array<QPixmap, kPictureCount> cache;
    QPixmap& slot = cache[static_cast<int>(p)];
    if (slot.isNull()) {
        const int scale = pictureRatio() > 1 ? 2 : 1;
        QString error;
        slot = pixmapFor(p, scale, decodePicture(p, scale, &error, memoryFor(p, scale)), error);
    }
    return slot;
}

}  // namespace veltary
