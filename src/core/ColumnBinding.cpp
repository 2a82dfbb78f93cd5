/*
 * Moves values between the boxes of a window and a table row, driven by a list of TColumnBinding.
 * load finds the boxes by objectName and fills them through setBoxValue; on saving, values
 * collects them through boxValue into named parameters, and writeRecord turns these into an INSERT
 * or UPDATE. The parameter names are the column names, which is what ties the generated SQL to the
 * values.
 */
#include "core/ColumnBinding.h"

#include "core/CategoryPath.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

namespace bindings {

// The first cast that fits decides, so a TNumberBox is asked for its storedValue() before the
// plain spin box is tried. A null or unknown widget fits none and gives an invalid QVariant.
QVariant boxValue(const QWidget *w) {
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return categorypath::isPathBox(e) ? categorypath::path(e) : e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *n = qobject_cast<const TNumberBox *>(w))
        return n->storedValue();
    if (auto *s = qobject_cast<const QDoubleSpinBox *>(w))
        return s->value();
    if (auto *dt = qobject_cast<const QDateEdit *>(w))
        return dt->date().toString("yyyy-MM-dd");
    if (auto *tick = qobject_cast<const QCheckBox *>(w))
        return tick->isChecked() ? 1 : 0;
    return QVariant();
}

bool setBoxValue(QWidget *w, const QVariant &value) {
    if (auto *e = qobject_cast<QLineEdit *>(w); e && categorypath::isPathBox(e))
        categorypath::setPath(e, value.toString());
    else if (e)
        e->setText(value.toString());
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(value.toString());
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(value.toString());
    else if (auto *n = qobject_cast<TNumberBox *>(w))
        n->setStoredValue(value.toDouble());
    else if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
        s->setValue(value.toDouble());
    else if (auto *dt = qobject_cast<QDateEdit *>(w)) {
        // Stored dates are text; a value on or before this day stands for "no date".
        const QString text = value.toString().left(10);
        // The text comparison works because yyyy-MM-dd sorts by day; cutting to 10 characters
        // turns "2024-03-05 00:00:00" into "2024-03-05".
        dt->setDate(!text.isEmpty() && text > DisplayDateFloor
                        ? QDate::fromString(text, "yyyy-MM-dd")
                        : QDate::currentDate());
    } else if (auto *tick = qobject_cast<QCheckBox *>(w))
        tick->setChecked(value.toBool());
    else
        return false;
    return true;
}

void load(QWidget *root, std::span<const TColumnBinding> columns, const db::DataSet *row) {
    for (const TColumnBinding &b : columns) {
        // Skips the tick along with the box, so a kept date also keeps its set or unset state for
        // the next record.
        if (!row && b.kept)
            continue;
        const QVariant value = row ? row->value(b.column) : QVariant();
        if (auto *box = root->findChild<QWidget *>(b.box))
            setBoxValue(box, value);
        // The same day as the date box's: a value on or before the floor is no date.
        if (auto *tick = b.tick.isEmpty() ? nullptr : root->findChild<QCheckBox *>(b.tick))
            tick->setChecked(value.toString().left(10) > DisplayDateFloor);
    }
}

db::Params values(const QWidget *root, std::span<const TColumnBinding> columns, bool newRecord) {
    db::Params out;
    for (const TColumnBinding &b : columns) {
        if (b.writtenOnce && !newRecord)
            continue;
        QVariant v = boxValue(root->findChild<const QWidget *>(b.box));
        if (b.trimmed)
            v = v.toString().trimmed();
        // The date picker always shows some day, today for an unset date, so the tick alone tells
        // whether it counts. For the date to come back unticked in load, DateFloor must not sort
        // after DisplayDateFloor.
        if (const auto *tick =
                b.tick.isEmpty() ? nullptr : root->findChild<const QCheckBox *>(b.tick);
            tick && !tick->isChecked())
            v = DateFloor;
        out.push_back({b.column, v});
    }
    return out;
}

QString insertSql(const QString &table, const db::Params &values) {
    QStringList columns, markers;
    for (const auto &[column, value] : values) {
        columns << column;
        markers << ":" + column;
    }
    return QStringLiteral("Insert into %1(%2) Values(%3)")
        .arg(table, columns.join(","), markers.join(","));
}

// Column names and where enter the text as they are; only the values are bound.
QString updateSql(const QString &table, const db::Params &values, const QString &where) {
    QStringList sets;
    for (const auto &[column, value] : values)
        sets << column + " = :" + column;
    return QStringLiteral("Update %1 Set %2 Where %3").arg(table, sets.join(","), where);
}

int writeRecord(const QString &table, db::Params values, qint64 id, db::Connection &conn,
                const QString &condition) {
    if (id == 0)
        return db::exec(insertSql(table, values), values, conn);
    // The condition is joined without parentheses, so one containing "or" must bring its own, or
    // it would reach rows other than id. An insert ignores it.
    const QString where = QStringLiteral("F_ID = :RecordId") +
                          (condition.isEmpty() ? QString() : " and " + condition);
    const QString sql = updateSql(table, values, where);
    // Added only after the SET list is built, else updateSql would try to set a column named
    // RecordId.
    values.push_back({QStringLiteral("RecordId"), id});
    return db::exec(sql, values, conn);
}

} // namespace bindings
