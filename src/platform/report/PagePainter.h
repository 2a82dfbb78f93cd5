#pragma once

#include "platform/report/PageList.h"

#include <QImage>

class QPainter;

namespace report {

// Paints a laid-out page. The painter's device decides the font sizes in points, so dpi must be
// that device's logical resolution; origin is where the paper's corner falls, in device pixels.
// textFamily, when given, replaces the Noto CJK families of the texts (see exportPdf).
void paintPage(QPainter &painter, const Page &page, double dpi, QPointF origin = {},
               const QString &textFamily = {});
// A white picture of the page at a resolution (dots per inch).
QImage renderPage(const Page &page, double dpi);

} // namespace report
