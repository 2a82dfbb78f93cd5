/*
 * Stands in for the document form and the saved data that the goods picker's cases work on. Code
 * under test appends lines and sets fields through the surface interface; the line dataset's
 * change handler logs each field and recomputes the derived amounts, while header values go to a
 * map and an order list. The fixture class writes goods, opening stock and documents as plain
 * inserts, so a case seeds its rows before it calls the picker's code.
 */
#pragma once

#include "core/CoreFixture.h"
#include "core/DocumentSurface.h"
#include "platform/db/DataSet.h"

#include <QStringList>

#include <map>

// A document form as the goods picker sees it: the lines of depotD in batch mode with the line
// rules of a document form (amount and cost of a line, the stocktaking difference), and the
// header values the price rules read. Every field assignment is recorded in order.
class FakeDocument : public IDocumentSurface {
public:
    FakeDocument() {
        lines.setTableName("depotD");
        // Posted lines stay pending in the dataset, so a case can insert lines and still find the
        // row count of depotD unchanged.
        lines.setBatchMode(true);
        lines.open("select * from depotD where F_Code = '1'");
        // The handler captures this, so the object must stay where it was constructed.
        lines.onFieldChange = [this](db::DataSet &d, const QString &field) {
            // Logged in lower case, so expected lists match whatever spelling the caller used.
            assigned << field.toLower();
            const QString f = field.toLower();
            if (f == "f_amount" || f == "f_price" || f == "f_rate") {
                // A factor never set counts 1, as the column's default.
                const double rate = d.isNull("F_Rate") ? 1.0 : d.asFloat("F_Rate");
                // Quantity 2 at price 10 with no factor gives 2 * 10 * 1 = 20.
                const double total = d.asFloat("F_Amount") * d.asFloat("F_Price") * rate;
                // Silent writes do not come back through this handler, so derived fields stay out
                // of the log.
                d.setValueSilently("F_TotalPrice", total);
                d.setValueSilently("F_CBprice", total);
            }
            // Counted 8 against a book quantity of 10 gives -2. The write is silent, so the line
            // total is not recomputed from it.
            if (f == "f_curamount" || f == "f_sjamount")
                d.setValueSilently("F_Amount", d.asFloat("F_SJamount") - d.asFloat("F_CurAmount"));
        };
    }

    QWidget *surfaceWidget() override { return nullptr; }
    db::DataSet &detailLines() override { return lines; }
    void moveToEntryLine() override { lines.append(); }
    void appendLine(const db::Params &values) override {
        lines.append();
        for (const auto &[name, value] : values)
            lines.setValue(name, value);
        lines.post();
    }
    QString currentCode() const override { return code; }
    QString documentNumber() const override { return number.trimmed(); }
    // Returned with its blanks, unlike the number and the partner, so a case can check that the
    // reader trims it.
    QString depotText() const override { return depot; }
    QString partnerName() const override { return partner.trimmed(); }
    bool inEditState() const override { return true; }
    // The map keeps the last value of a field, while the order list gains an entry on every call.
    // Values a case puts straight into the map leave no entry.
    bool setHeaderValue(THeaderField field, const QVariant &value) override {
        header[field] = value;
        headerOrder.push_back(field);
        return true;
    }
    QVariant headerValue(THeaderField field) const override {
        const auto it = header.find(field);
        // A field never set gives an invalid QVariant, which converts to 0 or an empty string.
        return it == header.end() ? QVariant() : it->second;
    }
    bool startNewDocument() override { return true; }
    bool openAtDocument(const QString &, const QDate &) override { return true; }

    db::DataSet lines;
    QStringList assigned;
    // The two numbers start out equal; a case sets them apart to see which one a rule reads.
    QString code = "CGD20260101001";
    QString number = "CGD20260101001";
    QString depot = "总仓";
    QString partner = "甲供应";
    std::map<THeaderField, QVariant> header;
    std::vector<THeaderField> headerOrder;
};

// Goods over a small category tree, opening stock and saved documents, as the picker's cases
// need them.
class GoodPickerTest : public CoreTest {
protected:
    static inline const QString Root = QStringLiteral("\\\\");

    void addCategory(const QString &code, const QString &name, const QString &path) {
        sql("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
            "values(:c, :n, :p, 'goodtype')",
            {{"c", code}, {"n", name}, {"p", path}});
    }
    // Extra columns extend both the column list and the placeholders: F_EnterPrice adds
    // F_EnterPrice and :F_EnterPrice. The names become SQL text, so they must be real columns and
    // must not repeat the code or name.
    void addGoods(const QString &code, const QString &name, const db::Params &more = {}) {
        QStringList columns{"F_Code", "F_Name"}, values{":F_Code", ":F_Name"};
        db::Params params{{"F_Code", code}, {"F_Name", name}};
        for (const auto &[column, value] : more) {
            columns << column;
            values << ":" + column;
            params.emplace_back(column, value);
        }
        sql("insert into t_goods(" + columns.join(",") + ") values(" + values.join(",") + ")",
            params);
    }
    // The amount is the value of the whole quantity, not a unit price: 10 units with amount 100
    // cost 10 each.
    void addOpening(const QString &depot, const QString &goods, double qty, double amount) {
        sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_totalPrice) "
            "values(:d, :g, :q, :a)",
            {{"d", depot}, {"g", goods}, {"q", qty}, {"a", amount}});
    }
    // A saved stock document with one line per (goods, quantity, price, cost, role).
    struct Line {
        QString goods;
        double qty;
        double price;
        double cost;
        int role = 0;
    };
    // Flag, sign and quantity are stored as given, and nothing checks that they agree. For a
    // transfer the client holds the depot the goods leave.
    void addDocument(const QString &code, int flag, int sign, const QString &depot,
                     const QString &client, const std::vector<Line> &lines,
                     const QString &table = "DepotM") {
        sql("insert into " + table +
                "(F_Code, F_Flag, F_OperFlag, F_Depot, F_Client, F_MakeDate) "
                "values(:c, :f, :s, :d, :cl, '2026-01-01')",
            {{"c", code}, {"f", flag}, {"s", sign}, {"d", depot}, {"cl", client}});
        // Any table other than DepotM gets its lines in ddDepotD.
        const QString lineTable = table.compare("DepotM", Qt::CaseInsensitive) == 0
                                      ? QStringLiteral("depotD")
                                      : QStringLiteral("ddDepotD");
        for (const Line &l : lines) {
            db::Params params{
                {"c", code}, {"g", l.goods}, {"q", l.qty}, {"p", l.price}, {"t", l.qty * l.price}};
            // Only this insert has placeholders for cost and role, so they are bound here alone.
            if (lineTable == "depotD") {
                params.emplace_back("cb", l.cost);
                params.emplace_back("r", l.role);
                sql("insert into depotD(F_Code, F_GoodCode, F_Amount, F_Price, F_TotalPrice, "
                    "F_CBprice, F_flag) values(:c, :g, :q, :p, :t, :cb, :r)",
                    params);
            } else {
                sql("insert into ddDepotD(F_Code, F_GoodCode, F_Amount, F_Price, F_TotalPrice) "
                    "values(:c, :g, :q, :p, :t)",
                    params);
            }
        }
    }
    // The text follows "from" directly, so a where clause may be passed along with the table name.
    qint64 count(const QString &table) {
        return db::scalar("select count(*) from " + table).toLongLong();
    }
};
