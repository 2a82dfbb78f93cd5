/*
 * Fills plain description objects that document and picker windows work from; no query runs here.
 * processingDescription sets what one processing document kind asks for, followUp fixes the header
 * fields handed to the next document, and processingPicker describes the list of outstanding
 * lines. The picker's SQL fills tempDdGood, its filters and columns read that table, and its
 * lambdas colour a row or turn it into a new document line.
 */
#include "trade/ProcessingDocument.h"

#include "platform/db/DataSet.h"
#include "platform/grid/DataSetModel.h"
#include "trade/DocumentForm.h"

#include <QColor>

TDocumentDescription processingDescription(TDocKind kind) {
    TDocumentDescription d;
    d.setKind(kind);
    d.extraColumns = {{"F_JHdate", "dtpJHdate", QStringLiteral("交货日期："),
                       TColumnBinding::Kind::Date, {}, THeaderField::DeliveryDate, 1}};
    d.paperNumberBox.box = QStringLiteral("edtOLDcode");
    d.required = {{THeaderField::Depot, QStringLiteral("出货仓库不能为空！")},
                  {THeaderField::Partner, QStringLiteral("销售客户不能为空！")}};
    d.placeholderCode = QStringLiteral("-2");
    d.lineFormula = lineformulas::salesAmount;
    d.costFields = {QStringLiteral("F_Amount"), QStringLiteral("F_Rate")};
    d.lineDeleteQuestion = QStringLiteral("真的要删除当前商品 \"%1\" 吗？");
    d.unknownGoodsMessage = QStringLiteral("货品\"%1\"不存在，请检查输入？");
    d.unauditAppendsMem = false;
    return d;
}

namespace handoffs {

// Only chooses the header fields that travel along; the overload taking the field list builds the
// action.
TDocumentDescription::MemberAction followUp(const QString &name, const QString &caption, int key,
                                            int opens) {
    using F = THeaderField;
    return followUp(name, caption, key, opens,
                    {F::Depot, F::Employee, F::Partner, F::PaperNumber, F::DeliveryDate});
}

} // namespace handoffs

TLinePickerDescription processingPicker(const QString &formName, const QString &caption,
                                        int owedFlag, int takenFlag, const QString &gridKey,
                                        bool byDescription) {
    using Filter = TLinePickerDescription::Filter;
    using Role = linepickers::TOutstanding::Role;
    TLinePickerDescription d;
    d.formName = formName;
    d.caption = caption;
    // Unlike the order picker, no documents query is set: the lines of all owing documents stand
    // in one list, and F_OLDcode tells them apart.
    d.linesSql = QStringLiteral("select rowid as F_RowId, * from tempDdGood where 1 = 1");
    d.linesOrder = QStringLiteral(" order by F_code, F_OLDcode, F_name");
    linepickers::TOutstanding o;
    // Both sources read the same two tables, so the flag alone separates what is owed from what
    // was taken: 10 sent and 4 brought back leave 6 in F_weiWG.
    o.sources = {{"DepotM", "depotD", owedFlag, Role::Owed},
                 {"DepotM", "depotD", takenFlag, Role::Taken}};
    // The owing document's number sits in F_OLDcode here, not in F_JHcode as in the order picker;
    // the leave-out key, the number filter and lineValues must name the same column.
    o.keyColumn = QStringLiteral("F_OLDcode");
    if (byDescription)
        o.splitBy = {"F_name", "F_type", "F_spec", "F_unit"};
    d.workTable = QStringLiteral("tempDdGood");
    d.fillSql = {linepickers::outstandingSql(o)};
    d.leaveOutKey = QStringLiteral("F_OLDcode");
    d.outstandingColumn = QStringLiteral("F_weiWG");
    d.listOnOpen = true;
    d.filters = {{"edtCode", "货品编码：", "F_code", Filter::Test::StartsWith, true},
                 {"edtName", "货品名称：", "F_name", Filter::Test::Contains, true},
                 {"edttype", "货品类型：", "F_type", Filter::Test::InCategory, true,
                  Filter::Chooser::Category},
                 {"edtJHcode", "加工单号：", "F_OLDcode", Filter::Test::Contains, true}};
    d.lineColumns = {{"F_OLDcode", "加工单号", 120}, {"F_code", "货品编码", 90},
                     {"F_name", "货品名称", 150},    {"F_type", "货品类型", 90},
                     {"F_spec", "规格", 80},         {"F_yinWG", "应加工数量", 80},
                     {"F_yiWG", "已完成数", 80},     {"F_weiWG", "未完成数", 80}};
    d.linesGridKey = gridKey;
    d.linesFormat = TColumnFormat::OrderQuantities;
    // Nothing left to take with this document.
    d.lineStyle = [](const db::DataSet &lines, int pos, grid::CellStyle &style) {
        // Sums of doubles can miss zero by a hair (0.1 + 0.2 - 0.3 gives about 5.6e-17), so
        // anything under 5e-10 counts as used up, negative remainders included.
        if (lines.valueAt(pos, "F_weiWG").toDouble() < 5e-10)
            style.background = QColor(255, 227, 200);
    };
    const bool withOrigin = !byDescription;
    // Runs after this function has returned, hence the flag captured by value.
    d.lineValues = [withOrigin](const db::DataSet &line, const db::DataSet &) -> db::Params {
        // The owing number moves from F_OLDcode to F_JHcode, where remainders::keyOf looks for it.
        // The line starts with the whole outstanding quantity.
        return {{"F_JHcode", line.value("F_OLDcode")},
                {"F_GoodCode", line.value("F_code")},
                {"F_GoodName", line.value("F_name")},
                {"F_Type", line.value("F_type")},
                {"F_Spec", line.value("F_spec")},
                {"F_Address", withOrigin ? line.value("F_address") : QVariant(QString())},
                {"F_Unit", line.value("F_unit")},
                {"F_Price", line.value("F_price")},
                {"F_Amount", line.value("F_weiWG")},
                {"F_Rate", 1}};
    };
    return d;
}
