/*
 * Supplies the building blocks from which report windows are described: filter controls, display
 * rules, row colours and row predicates. The filter builders only fill in data, which the window
 * later turns into controls and conditions. The rules and predicates are closures that hold copies
 * of their arguments, so they stay valid after the description code has returned. Only the depot
 * list reads the session, at the moment it is called.
 */
#include "reports/ReportDescription.h"

#include "core/Session.h"
#include "platform/db/Currency.h"

#include <cmath>

namespace filters {

namespace {
// The shared start of the filter builders. Builders that don't pass trimmed get true, and fields
// not set here keep the defaults of TFilterControl.
TFilterControl make(TFilterControl::Kind kind, const QString &control, const QString &label,
                    const QString &column, db::Match match, bool trimmed = true) {
    TFilterControl f;
    f.kind = kind;
    f.control = control;
    f.label = label;
    f.column = column;
    f.match = match;
    f.trimmed = trimmed;
    return f;
}
} // namespace

TFilterControl edit(const QString &control, const QString &label, const QString &column,
                    db::Match match, bool trimmed) {
    return make(TFilterControl::Kind::Edit, control, label, column, match, trimmed);
}

TFilterControl combo(const QString &control, const QString &label, const QString &column,
                     db::Match match, const QString &fillSql, bool trimmed) {
    TFilterControl f = make(TFilterControl::Kind::Combo, control, label, column, match, trimmed);
    f.fillSql = fillSql;
    return f;
}

TFilterControl partner(const QString &control, const QString &label, const QString &column,
                       db::Match match, int partnerKind) {
    TFilterControl f = make(TFilterControl::Kind::PartnerBox, control, label, column, match);
    f.partnerKind = partnerKind;
    return f;
}

namespace {
// A control whose condition goes into the goods-line sub-select.
TFilterControl goodsLine(TFilterControl::Kind kind, const char *control, const QString &label,
                         const QString &column, db::Match match) {
    // The control name is read as Latin-1, so it must stay plain ASCII; the Chinese label comes as
    // a QString.
    TFilterControl f = make(kind, QString::fromLatin1(control), label, column, match);
    f.goodsLine = true;
    return f;
}
} // namespace

TFilterControl goodsCode(const QString &column) {
    return goodsLine(TFilterControl::Kind::GoodsBox, "cbeGoodCode", QStringLiteral("货品编号："),
                     column, db::Match::Prefix);
}

TFilterControl goodsName(const QString &column) {
    return goodsLine(TFilterControl::Kind::Edit, "edtGoodName", QStringLiteral("货品名称："),
                     column, db::Match::Contains);
}

TFilterControl goodsType(const QString &column) {
    return goodsLine(TFilterControl::Kind::CategoryBox, "cbeType", QStringLiteral("货品类型："),
                     column, db::Match::Prefix);
}

TFilterControl typeCombo(const QString &control, const QString &label, const QString &column,
                         const QStringList &items, const QVariantList &values) {
    TFilterControl f =
        make(TFilterControl::Kind::TypeCombo, control, label, column, db::Match::Equal);
    // Items and values are matched by index: with three items, choosing item 2 compares with
    // values[2], so values needs three entries, the first a mere placeholder.
    f.items = items;
    f.values = values;
    return f;
}

TFilterControl radio(const QString &control, const QString &label, const QStringList &items,
                     const QStringList &fragments) {
    TFilterControl f = make(TFilterControl::Kind::RadioGroup, control, label, {}, db::Match::Equal);
    f.items = items;
    f.fragments = fragments;
    return f;
}

TFilterControl audit(const QString &control, const QString &column) {
    // The fragments follow the order of the items, so reordering one list means reordering the
    // other. Each begins with "And" because it is appended to an existing where clause.
    return radio(control, QString(),
                 {QStringLiteral("全部"), QStringLiteral("已审核"), QStringLiteral("未审核")},
                 {QString(), QStringLiteral("And %1 = 1 ").arg(column),
                  QStringLiteral("And %1 = 0 ").arg(column)});
}

TFilterControl settled(const QString &control, const QStringList &items, const QString &lineTable,
                       const QString &codeColumn) {
    // Exists rather than in: a line without a settled number would make "not in" false for
    // every document.
    const QString names = QStringLiteral("exists(select 1 from %1 where %2 = %1.F_CGDcode)")
                              .arg(lineTable, codeColumn);
    // With KPdepotD and m.F_code the test reads exists(select 1 from KPdepotD where m.F_code =
    // KPdepotD.F_CGDcode). Keep codeColumn qualified, or it could be taken for a column of the
    // line table.
    return radio(control, {}, items,
                 {QString(), QStringLiteral("And (%1) ").arg(names),
                  QStringLiteral("And (not %1) ").arg(names)});
}

QString depotListSql() {
    // The session's fragment lands between the where condition and the order by, so it has to
    // continue the condition.
    return QStringLiteral("select f_name from T_depot Where (F_flag = 0) ") +
           session().DepotNameFilter + QStringLiteral(" order by F_code");
}

} // namespace filters

namespace displaytexts {

std::function<QString(const QVariant &)> kindNames(const std::map<int, QString> &names) {
    return [names](const QVariant &value) {
        bool ok = false;
        const int kind = value.toInt(&ok);
        // A failed conversion yields 0, so ok is checked first; otherwise unreadable text would
        // show the name of kind 0.
        const auto it = ok ? names.find(kind) : names.end();
        // An empty text that is not null, so that the grid shows no number either.
        return it == names.end() ? QStringLiteral("") : it->second;
    };
}

std::function<QString(const QVariant &)> blankWhen(const QString &text) {
    return [text](const QVariant &value) {
        return value.toString() == text ? QStringLiteral("") : QString();
    };
}

std::function<QString(const QVariant &)> blankBelow(const QString &limit) {
    return [limit](const QVariant &value) {
        // This compares text, which matches date order only for zero-padded year-month-day:
        // "1899-12-30" sorts below "1900-08-14". An empty text sorts below a non-empty limit and
        // is blanked too.
        return value.toString() < limit ? QStringLiteral("") : QString();
    };
}

} // namespace displaytexts

TRowColour TRowColour::zebra() {
    // pos counts from 0, so the row at pos 1 is record 2 and gets the colour.
    return {[](const db::DataSet &, int pos) { return (pos + 1) % 2 == 0; }, Style::PaleOrange};
}

TRowColour TRowColour::below(const QString &field, double limit, bool orEqual, Style style) {
    return {[field, limit, orEqual](const db::DataSet &rows, int pos) {
                // A null or non-numeric value reads as 0, so with limit 0 it is marked only when
                // orEqual is set.
                const double v = rows.valueAt(pos, field).toDouble();
                return orEqual ? v <= limit : v < limit;
            },
            style};
}

TRowColour TRowColour::roundsBelowZero(const QString &field, Style style, bool orZero) {
    return {[field, orZero](const db::DataSet &rows, int pos) {
                // To four decimals first, so that float noise cannot tip a half over to the
                // next whole number.
                const double v = db::roundHalfEven(rows.valueAt(pos, field).toDouble());
                // Halves go to even under the default rounding mode. For instance, -0.50000001
                // first becomes -0.5 and then 0, so it is not marked, while -0.6 becomes -1 and
                // is.
                const double whole = std::nearbyint(v);
                return orZero ? whole <= 0 : whole < 0;
            },
            style};
}

namespace rowfilters {

namespace {
// Row filters address rows by storage row, unlike the colour rules, which use valueAt with a
// position; the two indexes must not be mixed.
double stored(const db::DataSet &rows, int storageRow, const QString &field) {
    return rows.storedValue(storageRow, rows.fieldIndex(field)).toDouble();
}
} // namespace

db::DataSet::RowPredicate positive(const QString &field) {
    return [field](const db::DataSet &rows, int row) { return stored(rows, row, field) > 0; };
}

db::DataSet::RowPredicate anyNonZero(const QStringList &fields) {
    return [fields](const db::DataSet &rows, int row) {
        // The absolute value lets negative figures count, and the small threshold treats float
        // residue such as 0.0000000001 as zero.
        for (const QString &f : fields)
            if (std::abs(stored(rows, row, f)) >= 5e-10)
                return true;
        // An empty field list also ends here, so no row passes.
        return false;
    };
}

} // namespace rowfilters
