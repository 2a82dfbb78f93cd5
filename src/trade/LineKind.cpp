/*
 * Holds the two sorts of document lines, goods and money, behind one interface that a document
 * window can use without knowing which it has. Each sort supplies its default columns, its key,
 * sign and name fields, and the walk that Enter takes through the grid. The objects keep no state:
 * the lines, grid and surface arrive in a TLineHost with each call. Enter posts the pending edit
 * first, then reads the line and moves the cursor, opening a new line when the current one has a
 * quantity or an amount.
 */
#include "trade/LineKind.h"

#include "basedata/LineInsertion.h"
#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

namespace {

// Without a current column (index below 0) the name is empty, which matches no field in the goods
// walk, so Enter then leaves the cursor where it is.
QString currentField(const grid::DataGrid &grid) {
    const int c = grid.currentColumn();
    return c >= 0 ? grid.column(c).fieldName : QString();
}

// Enter first writes the line the cell belongs to; false when there is no line at all.
bool postCurrentLine(db::DataSet &lines) {
    if (lines.editing())
        lines.post();
    return !lines.isEmpty();
}

// Goods code, quantity and price: Enter on a code reads the goods and moves to the quantity;
// Enter on a non-zero quantity opens the next line.
class GoodsLines : public TLineKind {
public:
    std::vector<grid::GridColumn> defaultColumns() const override {
        std::vector<grid::GridColumn> columns{
            {"F_GoodCode", "货品编号", 90}, {"F_GoodName", "货品名称", 150},
            {"F_Type", "货品类别", 90},     {"F_Spec", "规格型号", 90},
            {"F_Unit", "单位", 50},         {"F_Amount", "数量", 70},
            {"F_Price", "单价", 80},        {"F_TotalPrice", "金额", 90},
            {"F_Address", "产地", 80},      {"F_Mem", "备注", 120}};
        // The two hidden columns stay in the list, so they are still part of the layout.
        for (auto &c : columns)
            c.visible = c.fieldName != "F_Type" && c.fieldName != "F_Address";
        return columns;
    }
    QString keyField() const override { return QStringLiteral("F_GoodCode"); }
    QString signField() const override { return QStringLiteral("F_Amount"); }
    QString nameField() const override { return QStringLiteral("F_GoodName"); }
    bool takesGoods() const override { return true; }
    void makeEditable(grid::DataGrid &grid) const override {
        dmData->MakeDetailGridEditable(&grid);
    }

    // On the default layout, Enter on a known code in column 0 fills and posts the line, then
    // jumps to F_Amount. On the quantity, 3 opens the next line at column 0, while 0 gives the
    // message and stays. Elsewhere, such as on the price, it just posts.
    void enter(TLineHost &host) const override {
        db::DataSet &lines = host.lines;
        grid::DataGrid &grid = host.grid;
        if (!postCurrentLine(lines))
            return;
        const QString code = lines.asString("F_GoodCode").trimmed();
        if (code.isEmpty())
            return;
        // Lowered because the comparisons below use lower-case names.
        const QString column = currentField(grid).toLower();
        if (column == "f_goodcode") {
            db::DataSet goods;
            dmData->OpenQuery(goodsRowSelect("f_code"), goods, {{"Value", code}});
            if (goods.isEmpty()) {
                ui::ShowMess(host.unknownGoodsMessage.arg(code), ui::mkInformation);
                // Back to the first column and out, so an unknown code neither fills the line nor
                // moves on to the quantity.
                grid.setCurrentColumn(0);
                return;
            }
            fillFromGoods(host, goods, false);
            lines.post();
        }
        // This tests the position, not the field name: the jump to the quantity relies on the code
        // being the first column, as in defaultColumns.
        if (grid.currentColumn() != 0) {
            if (column == "f_amount") {
                if (lines.asFloat("F_Amount") != 0) {
                    host.surface.moveToEntryLine();
                    grid.setCurrentColumn(0);
                } else {
                    ui::ShowMess("对不起，货品数量不能为零！", ui::mkInformation);
                }
            }
        } else {
            grid.setCurrentColumn(grid.findColumn("F_Amount"));
        }
    }
};

// The settled document's number, the amount and a memo. Enter moves along the line; Enter on
// its last column opens the next line once the line has an amount.
class MoneyLines : public TLineKind {
public:
    std::vector<grid::GridColumn> defaultColumns() const override {
        std::vector<grid::GridColumn> columns{
            {"F_CGDCode", "单据编号", 140}, {"F_TotalPrice", "金额", 110}, {"F_Mem", "备注", 200}};
        columns[0].footerType = grid::FooterType::Text;
        columns[0].footerValue = QStringLiteral("合  计");
        columns[1].footerType = grid::FooterType::Sum;
        return columns;
    }
    QString keyField() const override { return QStringLiteral("F_CGDCode"); }
    QString signField() const override { return QStringLiteral("F_TotalPrice"); }
    QString nameField() const override { return QStringLiteral("F_CGDCode"); }
    // A line with an amount counts without a settled number (money paid on no document); only
    // a line with neither, such as the empty line a new document opens with, is dropped.
    bool isBlank(const db::DataSet &lines, int pos) const override {
        // A line naming a document is kept whatever its amount. Without one, the amount decides
        // after rounding to four places: 0.00004 becomes 0 and the line is blank, 0.0001 keeps it.
        return TLineKind::isBlank(lines, pos) &&
               db::roundHalfEven(lines.valueAt(pos, "F_TotalPrice").toDouble(), 4) == 0;
    }
    bool takesGoods() const override { return false; }
    void makeEditable(grid::DataGrid &grid) const override {
        grid.setReadOnly(false);
        grid.editColumns([](std::vector<grid::GridColumn> &cs) {
            for (grid::GridColumn &c : cs)
                c.readOnly = false;
        });
    }

    void enter(TLineHost &host) const override {
        db::DataSet &lines = host.lines;
        grid::DataGrid &grid = host.grid;
        if (!postCurrentLine(lines))
            return;
        // The size is cast before subtracting because it is unsigned; with no columns this gives
        // -1 instead of a huge number.
        const int last = int(grid.columns().size()) - 1;
        if (grid.currentColumn() < last) {
            grid.setCurrentColumn(grid.currentColumn() + 1);
            return;
        }
        // With the three default columns, Enter goes 0, 1, 2 and then arrives here. A negative
        // amount opens the next line as well; a zero amount leaves the cursor in place without a
        // message.
        if (lines.asFloat("F_TotalPrice") != 0) {
            host.surface.moveToEntryLine();
            grid.setCurrentColumn(0);
        }
    }
};

} // namespace

// Asks the virtual keyField, so the test fits either kind. A key made of spaces counts as missing,
// and a goods line with a code but no quantity is not blank.
bool TLineKind::isBlank(const db::DataSet &lines, int pos) const {
    return lines.valueAt(pos, keyField()).toString().trimmed().isEmpty();
}

void TLineKind::fillFromGoods(TLineHost &host, const db::DataSet &goods, bool scanned) const {
    LineInsertion::FillGoodsLine(host.kind, host.surface, host.lines, goods,
                                 scanned ? LineInsertion::Entry::Scanned
                                         : LineInsertion::Entry::Typed);
}

// One shared object serves all callers, which works because the kind has no fields; anything tied
// to one window belongs in TLineHost.
std::shared_ptr<const TLineKind> TLineKind::goods() {
    static const auto kind = std::make_shared<const GoodsLines>();
    return kind;
}

std::shared_ptr<const TLineKind> TLineKind::money() {
    static const auto kind = std::make_shared<const MoneyLines>();
    return kind;
}

// whereColumn is placed in the SQL text as it stands, so pass a column name there; the value to
// look for is bound separately as :Value.
QString goodsRowSelect(const QString &whereColumn) {
    return QStringLiteral("select F_code,f_name,f_type,f_spec,f_unit,F_address,F_enterPrice,"
                          "F_salePrice,F_barCode,F_mem,F_ZF1,F_ZF2,F_ZF3,F_ZF4,F_ZF5,F_SZ1,F_SZ2,"
                          "F_SZ3,F_RQ1,F_RQ2,F_RQ3 from t_goods where F_flag = 0 and %1 = :Value")
        .arg(whereColumn);
}
