/*
 * Checks JPEG encoding and decoding in memory, the refusal of damaged or oversized data, and the
 * loading of picture files. Most tests start from the same two-coloured sample image, which is
 * encoded and then compared, or patched by claimingSize so that its header lies about its size.
 */
#include "platform/image/Jpeg.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The two fills cover all 64 × 48 pixels, which matters because a new QImage is uninitialised. The
// colour edge lies at x = 32, eight pixels clear of the 24-pixel strip that the round trip
// compares.
QImage sample() {
    QImage img(64, 48, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 32, 48, QColor(200, 30, 30));
    p.fillRect(32, 0, 32, 48, QColor(30, 60, 200));
    return img;
}

// Returns the largest difference in a single colour channel, ignoring alpha. It walks the size of
// the first image, so the second must be at least as large.
int maxDifference(const QImage &a, const QImage &b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

TEST(JpegTest, EncodeDecodeRoundTripWithinJpegTolerance) {
    const QImage in = sample();
    const QByteArray bytes = image::encodeJpeg(in, 95);
    ASSERT_TRUE(image::isJpeg(bytes));
    const QImage out = image::decodeJpeg(bytes);
    ASSERT_EQ(out.size(), in.size());
    // Away from the colour edge the pixels come back nearly equal.
    EXPECT_LE(maxDifference(in.copy(0, 0, 24, 48), out.copy(0, 0, 24, 48)), 8);
}

TEST(JpegTest, UnreadableDataGivesANullImageAndAMessage) {
    QString error;
    // The bytes begin with a JPEG start marker, so a test of the signature alone would accept
    // them.
    EXPECT_TRUE(image::decodeJpeg(QByteArray("\xFF\xD8\xFF garbage"), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// The size sits in the start-of-frame segment: height and width, two bytes each, after the
// marker, the segment length and the precision byte.
QByteArray claimingSize(QByteArray jpeg, int width, int height) {
    // FF C0 marks a baseline frame; when there is none the result is empty, which the caller
    // checks for.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    // Both numbers are stored high byte first: 65000 is 0xFDE8 and is written as FD, E8.
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

TEST(JpegTest, ASizeTooLargeIsRefusedBeforeDecoding) {
    const QByteArray small = image::encodeJpeg(sample());
    const QByteArray huge = claimingSize(small, 65000, 65000);
    ASSERT_FALSE(huge.isEmpty());
    QString error;
    EXPECT_TRUE(image::decodeJpeg(huge, &error).isNull());
    EXPECT_EQ(error, "图片太大（65000 × 65000 像素），无法显示。");
    EXPECT_TRUE(image::pictureFromBytes(huge).isNull());
    // A claimed size within bounds but larger than the data decodes what is there.
    EXPECT_EQ(image::decodeJpeg(claimingSize(small, 640, 480)).size(), QSize(640, 480));
}

TEST(JpegTest, LoadsFilesByTheirKind) {
    QTemporaryDir dir;
    const QImage in = sample();
    ASSERT_TRUE(in.save(dir.path() + "/a.bmp", "BMP"));
    QFile f(dir.path() + "/a.jpg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(image::encodeJpeg(in));
    // Closing writes the buffered bytes out before the file is loaded below.
    f.close();
    // BMP keeps exact pixels and can be compared by value; for the lossy JPEG the size is
    // compared.
    EXPECT_EQ(image::loadPicture(dir.path() + "/a.bmp").pixel(5, 5), in.pixel(5, 5));
    EXPECT_EQ(image::loadPicture(dir.path() + "/a.jpg").size(), in.size());
    QString error;
    EXPECT_TRUE(image::loadPicture(dir.path() + "/missing.jpg", &error).isNull());
}

} // namespace
