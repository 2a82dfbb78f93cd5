#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace image {

// JPEG pictures through libjpeg, called directly (employee photos, the picture viewer).
// decodeJpeg gives a null image and the library's message on a file that is not a readable JPEG,
// and a null image and its own message for a picture too large to hold in memory.
QImage decodeJpeg(const QByteArray &data, QString *error = nullptr);
QByteArray encodeJpeg(const QImage &image, int quality = 90);

// A picture of any kind the program reads: JPEG by libjpeg, BMP and GIF (and others) by Qt.
QImage loadPicture(const QString &fileName, QString *error = nullptr);
QImage pictureFromBytes(const QByteArray &data);
bool isJpeg(const QByteArray &data);

} // namespace image
