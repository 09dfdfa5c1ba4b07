#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <span>

namespace veltary {

enum class Picture {
    frame,
    board,
    sidePanel,
    whiteRook,
    blackRook,
    pawn,
    restart1,
    restart2,
    restart3,
    close1,
    close2,
    close3,
    about1,
    about2,
    about3,
    help1,
    help2,
    help3,
    infoBackground,
    ok1,
    ok2,
    ok3,
    icon,
};
inline constexpr int kPictureCount = static_cast<int>(Picture::icon) + 1;

// Every picture is built in twice: drawn for the game's own pixels (scale 1) and with twice
// the pixels each way (scale 2), for screens of twice the density.
inline constexpr int kPictureScales[] = {1, 2};

// Resource path of a built-in picture, ":/pictures/board.jpg" or ":/pictures/board@2x.jpg".
QString picturePath(Picture p, int scale = 1);

// Decodes a built-in picture of one set; a null image and *error on failure. A JPEG goes into
// memory when it is given (see decodeJpeg).
QImage decodePicture(Picture p, int scale, QString* error = nullptr, std::span<uchar> memory = {});

// The device pixel ratio the pictures are made for: the primary screen's, fixed at the first
// call.
qreal pictureRatio();

// The ratio the pictures are made for on a screen of that device pixel ratio.
qreal pictureRatioFor(qreal screenRatio);

// A picture for the screen, of the size the game describes in its own pixels: the set that
// suits pictureRatio(), scaled smoothly when the ratio is neither 1 nor 2. Only that set is
// decoded, each picture once, on first use; every control showing it shares the pixmap.
const QPixmap& picture(Picture p);

}  // namespace veltary
