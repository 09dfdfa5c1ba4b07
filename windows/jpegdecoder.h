#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace veltary {

// Decodes a baseline JPEG with libjpeg. On a damaged picture returns a null image and
// puts libjpeg's message into *error; it never exits the process. Without smoothChroma the
// colour is upsampled in blocks, which is cheaper and fine for pictures of a dense screen.
QImage decodeJpeg(QByteArrayView data, QString* error = nullptr, bool smoothChroma = true);

}  // namespace veltary
