#pragma once

#include "platform/report/ReportModel.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace report {

// Text is measured and broken into lines once, on one fixed device, so that the screen, the
// printer and every export show the same lines at the same millimetres whatever their resolution.
namespace measure {

// Inner space between a text object's frame and its text.
constexpr double PaddingX = 0.5;
constexpr double PaddingY = 0.3;

QFont font(const FontSpec &spec);
double lineHeight(const FontSpec &spec);                     // mm
double textWidth(const QString &text, const FontSpec &spec); // mm, one line
// Paragraphs break at "\n"; with wordWrap, lines also break to fit the width (between CJK
// characters and at blanks between words).
QStringList breakLines(const QString &text, const FontSpec &spec, double width, bool wordWrap);

} // namespace measure
} // namespace report
