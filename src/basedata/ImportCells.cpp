#include "basedata/ImportCells.h"

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace excelimport {

namespace {

// The grid's bounds: 12 digits before the point for amounts, prices and quantities, 15 for whole
// numbers; money is the data layer's range.
constexpr double kMaxDecimal = 1e12;
constexpr double kMaxWhole = 1e15;
const double kMaxMoney = double(db::Currency::kMaxUnits) / 10000.0;

QString quotedText(const QString &text) {
    return QStringLiteral("“%1”").arg(text);
}

// A number as written: sign, digits with or without grouping commas, a fraction, an exponent, a
// currency sign before it and a per cent sign after it. Full-width forms read as their ASCII
// ones.
bool parseNumber(QString text, double &out) {
    text = text.normalized(QString::NormalizationForm_KC).trimmed();
    bool percent = false;
    if (text.endsWith(QLatin1Char('%'))) {
        percent = true;
        text.chop(1);
        text = text.trimmed();
    }
    static const QRegularExpression shape(QStringLiteral(
        R"(^([+-]?)\s*[¥$]?\s*((?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    QString plain = m.captured(1) + m.captured(2) + m.captured(3);
    plain.remove(QLatin1Char(','));
    bool ok = false;
    double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    if (percent)
        value /= 100.0;
    out = value;
    return true;
}

// A date as a clerk types it, with a time after it ignored.
QString parseDate(QString text) {
    text = text.normalized(QString::NormalizationForm_KC).trimmed();
    static const QRegularExpression plain(QStringLiteral(
        R"(^(\d{4})\s*[-/.]\s*(\d{1,2})\s*[-/.]\s*(\d{1,2})(?:[ T]+\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?$)"));
    static const QRegularExpression chinese(QStringLiteral(
        R"(^(\d{4})\s*年\s*(\d{1,2})\s*月\s*(\d{1,2})\s*[日号]?(?:\s*\d{1,2}[:时]\d{2}.*)?$)"));
    QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch())
        m = chinese.match(text);
    if (!m.hasMatch())
        return QString();
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

CellReading number(const QString &text, db::FieldType type) {
    double value = 0;
    if (!parseNumber(text, value))
        return {{}, quotedText(text) + QStringLiteral("不是数字")};
    switch (type) {
    case db::FieldType::Currency:
        if (std::fabs(value) > kMaxMoney)
            break;
        return {db::roundHalfEven(value, 4), {}};
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        if (std::fabs(value) >= kMaxWhole)
            break;
        if (value != std::floor(value))
            return {{}, quotedText(text) + QStringLiteral("不是整数")};
        return {qint64(value), {}};
    default: {
        if (std::fabs(value) >= kMaxDecimal)
            break;
        // Six decimals, as the grid keeps; what a formula leaves beyond them is no one's intent.
        const double rounded = std::round(value * 1e6) / 1e6;
        return {rounded == 0 ? 0.0 : rounded, {}};
    }
    }
    return {{}, quotedText(text) + QStringLiteral("超出允许的范围")};
}

} // namespace

CellReading readCell(const QString &cell, db::FieldType type) {
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return {};
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Double:
    case db::FieldType::Currency:
        return number(text, type);
    case db::FieldType::Date: {
        const QString date = parseDate(text);
        if (date.isEmpty())
            return {{}, quotedText(text) + QStringLiteral("不是日期")};
        return {date, {}};
    }
    case db::FieldType::Boolean: {
        static const QStringList yes{"1", "true", "是", "Y"}, no{"0", "false", "否", "N"};
        if (yes.contains(text, Qt::CaseInsensitive))
            return {true, {}};
        if (no.contains(text, Qt::CaseInsensitive))
            return {false, {}};
        return {{}, quotedText(text) + QStringLiteral("应为“是”或“否”")};
    }
    default:
        return {text, {}};
    }
}

QString shownText(const QVariant &value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double: {
        static const QRegularExpression zeros(QStringLiteral("\\.?0+$"));
        return QString::number(value.toDouble(), 'f', 6).remove(zeros);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    default:
        return value.toString();
    }
}

} // namespace excelimport
