#include <gtest/gtest.h>

#include <QFile>

#include "jpegdecoder.h"
#include "pictures.h"

namespace veltary {
namespace {

struct PictureCase {
    const char* name;
    Picture picture;
    QSize size;
};

class BuiltInPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BuiltInPicture, DecodesAtItsSize) {
    QString error;
    const QImage image = decodePicture(GetParam().picture, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), GetParam().size);
}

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
    {"about2", Picture::about2, {32, 33}},
    {"about3", Picture::about3, {32, 32}},
    {"help1", Picture::help1, {32, 32}},
    {"help2", Picture::help2, {32, 33}},
    {"help3", Picture::help3, {32, 32}},
    {"infoBackground", Picture::infoBackground, {300, 200}},
    {"ok1", Picture::ok1, {100, 40}},
    {"ok2", Picture::ok2, {100, 40}},
    {"ok3", Picture::ok3, {100, 40}},
    {"icon", Picture::icon, {64, 64}},
};
static_assert(sizeof kPictures / sizeof kPictures[0] == kPictureCount, "every picture is checked");

INSTANTIATE_TEST_SUITE_P(All, BuiltInPicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// The decoder expects baseline frames; a progressive picture would slip in unnoticed.
TEST(BuiltInJpegs, AreBaseline) {
    for (const PictureCase& c : kPictures) {
        const QString path = picturePath(c.picture);
        if (!path.endsWith(QLatin1String(".jpg"))) {
            continue;
        }
        SCOPED_TRACE(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        EXPECT_TRUE(data.contains(QByteArray("\xFF\xC0", 2)));
        EXPECT_FALSE(data.contains(QByteArray("\xFF\xC2", 2)));
    }
}

// On a white background the bottom-left pixel is the colour left out of a transparent piece.
TEST(PiecePictures, AreTrueColourBitmapsOnWhite) {
    for (Picture p : {Picture::whiteRook, Picture::blackRook, Picture::pawn}) {
        QFile file(picturePath(p));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bmp = file.readAll();
        ASSERT_GE(bmp.size(), 30);
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24) << "bits per pixel";
        const QImage image = decodePicture(p);
        EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(Qt::white));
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
    }
}

// A picture cut short still decodes: libjpeg fills the missing rows and only warns.
TEST(JpegDecoder, TruncatedPictureKeepsItsSize) {
    QFile file(picturePath(Picture::board));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const QImage image = decodeJpeg(whole.left(whole.size() / 2));
    EXPECT_EQ(image.size(), QSize(400, 400));
}

TEST(Pictures, DecodedOnceAndShared) {
    EXPECT_EQ(picture(Picture::pawn).cacheKey(), picture(Picture::pawn).cacheKey());
}

}  // namespace
}  // namespace veltary
