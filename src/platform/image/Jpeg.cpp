/*
 * Decodes and encodes JPEG in memory through libjpeg and leaves other picture kinds to Qt. libjpeg
 * reports a fatal error through a callback that must not return, so onError jumps back to the
 * setjmp point in decodeJpeg or encodeJpeg, which then gives up with an empty result.
 * pictureFromBytes picks the decoder by content, loadPicture by file extension.
 */
#include "platform/image/Jpeg.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace image {

namespace {

// pub must stay the first member: libjpeg only knows a pointer to it, and onError casts that
// pointer back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The message is formatted before the jump, while cinfo is still intact; the text lies in the
// caller's ErrorManager and so outlives the jump.
void onError(j_common_ptr cinfo) {
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Drops warnings and trace output, so damage libjpeg can recover from still yields a picture.
void silence(j_common_ptr, int) {}

// A 40-megapixel photo decodes into some 300 MB; larger claims are refused.
constexpr qint64 kMaxPixels = 40'000'000;

} // namespace

bool isJpeg(const QByteArray &data) {
    // The uchar casts matter where char is signed: there the byte 0xFF would read as -1 and never
    // match.
    return data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 &&
           uchar(data[2]) == 0xFF;
}

QImage decodeJpeg(const QByteArray &data, QString *error) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = silence;
    QImage out;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (error)
            *error = QString::fromLocal8Bit(err.message);
        return QImage();
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from data without copying it, so data must stay unchanged until
    // decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The header alone may claim any size: refuse before anything is allocated for it.
    if (qint64(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
        if (error)
            *error = QStringLiteral("图片太大（%1 × %2 像素），无法显示。")
                         .arg(cinfo.image_width)
                         .arg(cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return QImage();
    }
    // Must stand between reading the header, which sets a default colour space, and the start of
    // decompression, which uses it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    if (out.isNull()) {
        if (error)
            *error = QStringLiteral("内存不足，无法显示图片。");
        jpeg_destroy_decompress(&cinfo);
        return QImage();
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // QImage pads rows to 4 bytes (5 pixels take 15 bytes, stored as 16), so each row's
        // address is asked for separately.
        JSAMPROW row = out.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out.convertToFormat(QImage::Format_RGB32);
}

QByteArray encodeJpeg(const QImage &image, int quality) {
    if (image.isNull())
        return QByteArray();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return QByteArray();
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the buffer itself and may replace it as it grows; buffer and size are
    // final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the quality, so jpeg_set_quality has to
    // follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

QImage pictureFromBytes(const QByteArray &data) {
    if (isJpeg(data))
        return decodeJpeg(data);
    QImage img;
    img.loadFromData(data);
    return img;
}

QImage loadPicture(const QString &fileName, QString *error) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return QImage();
    }
    const QByteArray data = f.readAll();
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return decodeJpeg(data, error);
    QImage img;
    // The extension is tried first as the format; if that fails, Qt detects the format from the
    // content, so a misnamed picture can still load.
    if (!img.loadFromData(data, ext.toLatin1().constData()) && !img.loadFromData(data)) {
        if (error)
            *error = QStringLiteral("unreadable picture");
        return QImage();
    }
    return img;
}

} // namespace image
