#pragma once

#include <QString>
#include <QVariant>

namespace db {

// Formats a number by a display pattern of the system: "0" a digit always shown, "#" a digit
// shown only when significant, "," anywhere in the integer part asks for thousands grouping,
// "." the decimal point (dropped when no digit follows it), other characters copied. Up to three
// sections separated by ";" give the pattern for positive, negative and zero values. An empty
// pattern gives the shortest plain text. Rounding is half away from zero at the last shown digit.
QString formatFloat(const QString &pattern, double value);

// Date and time patterns: yyyy, yy, mm or MM (month; "nn" minutes), dd, hh, nn, ss, with other
// characters copied.
QString formatDateTime(const QString &pattern, const QDateTime &value);

// The display text of a stored value: numbers by the pattern when given, dates as stored.
QString displayText(const QVariant &value, const QString &pattern = QString());

// How a stored text reads wherever a data set's value is shown: on screen, in exported cells
// and in print. The program installs one rule, for stored forms that the clerk never types;
// until then, and after a null rule, a text reads as stored.
using TextPresentation = QString (*)(const QString &stored);
void setTextPresentation(TextPresentation rule);
QString presentedText(const QString &stored);

} // namespace db
