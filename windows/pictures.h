#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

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

// Resource path of a built-in picture, ":/pictures/...".
QString picturePath(Picture p);

// Decodes a built-in picture from the resources; a null image and *error on failure.
QImage decodePicture(Picture p, QString* error = nullptr);

// Each picture is decoded once, on first use, and then shared by every control showing it.
const QPixmap& picture(Picture p);

}  // namespace veltary
