#include "jpegdecoder.h"

#include <QSysInfo>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <jpeglib.h>

namespace veltary {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default would exit the process; come back to the decoder instead.
[[noreturn]] void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {}

void reportTo(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    cinfo->err = jpeg_std_error(&err->pub);
    err->pub.error_exit = onError;
    err->pub.emit_message = onMessage;
}

// Holds no object with a destructor, so the jump out of libjpeg skips nothing; the result
// lives in the caller's frame.
bool decodeInto(const unsigned char* data, unsigned long size, bool smoothChroma,
                std::span<uchar> memory, QImage* out, ErrorManager* err) {
    jpeg_decompress_struct cinfo;
    reportTo(&cinfo, err);
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Straight into the pixmap's own layout, so making the pixmap converts nothing.
    cinfo.out_color_space =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    // The fast integer transform is exact enough at the pictures' quality, and cheaper.
    cinfo.dct_method = JDCT_IFAST;
    // Plain chroma upsampling, merged with the colour conversion, saves a pass over every
    // pixel; where a pixel is half the size its blockier colour edges do not show.
    cinfo.do_fancy_upsampling = smoothChroma ? TRUE : FALSE;
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    if (memory.empty()) {
        *out = QImage(width, height, QImage::Format_RGB32);
    } else if (memory.size() / 4 / cinfo.output_width >= cinfo.output_height) {
        *out = QImage(memory.data(), width, height, qsizetype{width} * 4, QImage::Format_RGB32);
    }
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(err->message, sizeof err->message,
                      memory.empty() ? "out of memory" : "the memory given is too small");
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QImage decodeJpeg(QByteArrayView data, QString* error, bool smoothChroma, std::span<uchar> memory) {
    QImage image;
    ErrorManager err{};
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("empty JPEG data");
        return {};
    }
    if (!decodeInto(reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<unsigned long>(data.size()), smoothChroma, memory, &image, &err)) {
        if (error)
            *error = QString::fromLocal8Bit(err.message);
        return {};
    }
    return image;
}

qsizetype jpegBytes(QByteArrayView data) {
    if (data.isEmpty())
        return 0;
    ErrorManager err{};
    jpeg_decompress_struct cinfo;
    reportTo(&cinfo, &err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // In 64 bits, so a huge header cannot wrap a 32-bit size; refused if the caller's
    // rounding up could not fit either.
    const std::uint64_t bytes = std::uint64_t{cinfo.image_width} * cinfo.image_height * 4;
    jpeg_destroy_decompress(&cinfo);
    constexpr auto kLimit = static_cast<std::uint64_t>(std::numeric_limits<qsizetype>::max() / 2);
    return bytes <= kLimit ? static_cast<qsizetype>(bytes) : 0;
}

}  // namespace veltary
