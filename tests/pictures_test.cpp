#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "jpegdecoder.h"
#include "pictures.h"
#include "rows.h"

namespace veltary::test {
namespace {

struct PictureCase {
    const char* name;
    Picture picture;
    QSize size;  // in the game's own pixels
};

const PictureCase kPictures[] = {
    {"frame", Picture::frame, {416, 416}},
    {"board", Picture::board, {400, 400}},
    {"sidePanel", Picture::sidePanel, {166, 416}},
    {"whiteRook", Picture::whiteRook, {50, 50}},
    {"blackRook", Picture::blackRook, {50, 50}},
    {"pawn", Picture::pawn, {50, 50}},
    {"restart1", Picture::restart1, {120, 50}},
    {"restart2", Picture::restart2, {120, 50}},
    {"restart3", Picture::restart3, {120, 50}},
    {"close1", Picture::close1, {32, 32}},
    {"close2", Picture::close2, {32, 32}},
    {"close3", Picture::close3, {32, 32}},
    {"about1", Picture::about1, {32, 32}},
    {"about2", Picture::about2, {32, 32}},
    {"about3", Picture::about3, {32, 32}},
    {"help1", Picture::help1, {32, 32}},
    {"help2", Picture::help2, {32, 32}},
    {"help3", Picture::help3, {32, 32}},
    {"infoBackground", Picture::infoBackground, {300, 200}},
    {"ok1", Picture::ok1, {100, 40}},
    {"ok2", Picture::ok2, {100, 40}},
    {"ok3", Picture::ok3, {100, 40}},
    {"icon", Picture::icon, {64, 64}},
};
static_assert(sizeof kPictures / sizeof kPictures[0] == kPictureCount, "every picture is checked");

const Picture kPieces[] = {Picture::whiteRook, Picture::blackRook, Picture::pawn};

class BuiltInPicture : public ::testing::TestWithParam<std::tuple<PictureCase, int>> {};

// Each set holds every picture, at its scale times the game's size.
TEST_P(BuiltInPicture, DecodesAtItsSize) {
    const auto& [c, scale] = GetParam();
    QString error;
    const QImage image = decodePicture(c.picture, scale, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.width(), c.size.width() * scale);
    EXPECT_EQ(image.height(), c.size.height() * scale);
}

INSTANTIATE_TEST_SUITE_P(All, BuiltInPicture,
                         ::testing::Combine(::testing::ValuesIn(kPictures),
                                            ::testing::ValuesIn(kPictureScales)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_x" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The decoder expects baseline frames; a progressive picture would slip in unnoticed.
TEST(BuiltInJpegs, AreBaseline) {
    for (const int scale : kPictureScales) {
        for (const PictureCase& c : kPictures) {
            const QString path = picturePath(c.picture, scale);
            if (!path.endsWith(QLatin1String(".jpg"))) {
                continue;
            }
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray data = file.readAll();
            EXPECT_TRUE(data.contains(QByteArray("\xFF\xC0", 2)));
            EXPECT_FALSE(data.contains(QByteArray("\xFF\xC2", 2)));
        }
    }
}

// On a white background the bottom-left pixel is the colour left out of a transparent piece.
TEST(PiecePictures, AreTrueColourBitmapsOnWhite) {
    for (const int scale : kPictureScales) {
        for (Picture p : kPieces) {
            SCOPED_TRACE(picturePath(p, scale).toStdString());
            QFile file(picturePath(p, scale));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bmp = file.readAll();
            ASSERT_GE(bmp.size(), 30);
            EXPECT_EQ(bmp.left(2), QByteArray("BM"));
            EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24) << "bits per pixel";
            const QImage image = decodePicture(p, scale);
            EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(Qt::white));
        }
    }
}

// Keying out the white leaves the piece's rim as drawn: a pixel next to the key is never a
// blend with white, so no light fringe shows on dark wood.
TEST(PiecePictures, NoPixelNextToTheKeyIsLight) {
    for (const int scale : kPictureScales) {
        for (Picture p : kPieces) {
            SCOPED_TRACE(picturePath(p, scale).toStdString());
            const QImage image = decodePicture(p, scale).convertToFormat(QImage::Format_RGB32);
            const QRgb key = image.pixel(0, image.height() - 1);
            const auto isKey = [&](int x, int y) {
                return !image.rect().contains(x, y) || image.pixel(x, y) == key;
            };
            int rim = 0, lightRim = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (isKey(x, y) ||
                        !(isKey(x - 1, y) || isKey(x + 1, y) || isKey(x, y - 1) || isKey(x, y + 1)))
                        continue;
                    ++rim;
                    const QRgb c = image.pixel(x, y);
                    lightRim += qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) > 150;
                }
            }
            EXPECT_GT(rim, 0);
            EXPECT_EQ(lightRim, 0) << "of " << rim << " rim pixels";
        }
    }
}

TEST(JpegDecoder, DamagedDataReportsInsteadOfExiting) {
    QFile file(picturePath(Picture::board));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a not a jpeg at all")},
        {"header only", whole.left(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_TRUE(decodeJpeg(c.data, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(jpegBytes(c.data), 0);
    }
}

TEST(JpegDecoder, DecodesIntoTheMemoryGiven) {
    QFile file(picturePath(Picture::board));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const qsizetype bytes = jpegBytes(data);
    ASSERT_EQ(bytes, 400 * 400 * 4);

    std::vector<uchar> memory(static_cast<size_t>(bytes));
    QString error;
    const QImage image = decodeJpeg(data, &error, true, memory);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.constBits(), memory.data());
    EXPECT_EQ(image, decodeJpeg(data));

    memory.pop_back();
    EXPECT_TRUE(decodeJpeg(data, &error, true, memory).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// The largest header JPEG allows: its size is right where it fits this machine's sizes and
// refused where it would wrap them (32-bit), never a wrapped small number.
TEST(JpegDecoder, HugeHeaderSizeDoesNotWrap) {
    QFile file(picturePath(Picture::board));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    const qsizetype frame = data.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(frame, 0);
    // Height, then width, two bytes each, after the length and the precision.
    for (qsizetype at : {frame + 5, frame + 7}) {
        data[at] = char(0xff);
        data[at + 1] = char(0xdc);
    }
    const long long bytes = 65500LL * 65500 * 4;
    EXPECT_EQ(jpegBytes(data), sizeof(qsizetype) >= 8 ? bytes : 0);
}

// A picture cut short still decodes: libjpeg fills the missing rows and only warns.
TEST(JpegDecoder, TruncatedPictureKeepsItsSize) {
    QFile file(picturePath(Picture::board));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const QImage image = decodeJpeg(whole.left(whole.size() / 2));
    EXPECT_EQ(image.size(), QSize(400, 400));
}

// A screen's ratio as the desktop gives it, damaged or hostile included: the pictures are made
// for one a screen can have, so their memory stays bounded.
TEST(PictureRatio, StaysWithinWhatAScreenCanHave) {
    const struct {
        qreal screen;
        qreal pictures;
    } rows[] = {
        {1, 1},
        {1.5, 1.5},
        {2, 2},
        {8, 8},
        {8.5, 8},
        {30000, 8},
        {22369621.33, 8},
        {std::numeric_limits<qreal>::infinity(), 8},
        {0.5, 1},
        {0, 1},
        {-2, 1},
        {-std::numeric_limits<qreal>::infinity(), 1},
        {std::numeric_limits<qreal>::quiet_NaN(), 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(pictureRatioFor(row.screen), row.pictures) << row.screen;
}

TEST(Pictures, DecodedOnceAndShared) {
    EXPECT_EQ(picture(Picture::pawn).cacheKey(), picture(Picture::pawn).cacheKey());
}

// The JPEGs are decoded straight into one block, which their pixmaps keep: a pixmap that
// copied its picture would touch twice the memory at start-up.
TEST(Pictures, JpegPixelsStayInOneBlock) {
    if (pictureRatio() != 1 && pictureRatio() != 2)
        GTEST_SKIP() << "pictures scaled for the screen are copies";
    const uchar* low = nullptr;
    const uchar* high = nullptr;
    qsizetype bytes = 0;
    for (const PictureCase& c : kPictures) {
        if (!picturePath(c.picture).endsWith(QLatin1String(".jpg")))
            continue;
        const QImage image = picture(c.picture).toImage();
        const uchar* bits = image.constBits();
        low = low ? std::min(low, bits) : bits;
        high = std::max(high, bits + image.sizeInBytes());
        bytes += image.sizeInBytes() + 64;
    }
    EXPECT_LE(high - low, bytes);
}

// Whatever the screen's ratio, a picture covers the game's size in its own pixels, with as
// many device pixels as the screen shows there.
TEST(Pictures, FitTheScreensRatio) {
    const qreal ratio = qApp->devicePixelRatio();
    EXPECT_EQ(pictureRatio(), ratio);
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        const QPixmap& pixmap = picture(c.picture);
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
        EXPECT_EQ(pixmap.width(), qRound(c.size.width() * ratio));
        EXPECT_EQ(pixmap.height(), qRound(c.size.height() * ratio));
    }
}

}  // namespace
}  // namespace veltary::test
