#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <span>

namespace veltary {

// Decodes a baseline JPEG with libjpeg. On a damaged picture returns a null image and
// puts libjpeg's message into *error; it never exits the process. Without smoothChroma the
// colour is upsampled in blocks, which is cheaper and fine for pictures of a dense screen.
// Given memory, the pixels go there, rows packed, and the image does not own them; memory
// smaller than jpegBytes() is an error.
QImage decodeJpeg(QByteArrayView data, QString* error = nullptr, bool smoothChroma = true,
                  std::span<uchar> memory = {});

// The bytes decodeJpeg needs for the picture, read from its header; 0 if it cannot be read
// or would not fit in this machine's sizes.
qsizetype jpegBytes(QByteArrayView data);

}  // namespace veltary
