#include "jpegdecoder.h"

#include <QSysInfo>
#include <csetjmp>
#include <cstdio>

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

// Holds no object with a destructor, so the jump out of libjpeg skips nothing; the result
// lives in the caller's frame.
bool decodeInto(const unsigned char* data, unsigned long size, bool smoothChroma, QImage* out,
                ErrorManager* err) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->pub);
    err->pub.error_exit = onError;
    err->pub.emit_message = onMessage;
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
    *out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                  QImage::Format_RGB32);
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(err->message, sizeof err->message, "out of memory");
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

QImage decodeJpeg(QByteArrayView data, QString* error, bool smoothChroma) {
    QImage image;
    ErrorManager err{};
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("empty JPEG data");
        return {};
    }
    if (!decodeInto(reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<unsigned long>(data.size()), smoothChroma, &image, &err)) {
        if (error)
            *error = QString::fromLocal8Bit(err.message);
        return {};
    }
    return image;
}

}  // namespace veltary
