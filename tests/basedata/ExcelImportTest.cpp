#include "basedata/GoodPickerFixture.h"

#include "basedata/ExcelImport.h"
#include "platform/excel/Workbook.h"

#include <QStringList>

#include <stdexcept>

namespace {

using excelimport::FieldError;

// A sheet whose first row names the columns; every later row as texts (empty: a blank cell).
excel::Sheet sheetOf(const QList<QStringList> &rows) {
    excel::Sheet sheet;
    sheet.name = "Sheet1";
    for (const QStringList &texts : rows) {
        excel::Row row;
        for (const QString &t : texts) {
            excel::Cell c;
            if (!t.isEmpty()) {
                c.kind = excel::Cell::Kind::Text;
                c.text = t;
            }
            row << c;
        }
        sheet.rows << row;
    }
    return sheet;
}

class ExcelImportTest : public GoodPickerTest {
protected:
    // The preview of the table from the sheet with the stored mapping of the sheet's headers,
    // changed by remap (S_Field → workbook header; an empty header unmaps the column).
    void preview(const QString &table, const QList<QStringList> &rows,
                 const std::map<QString, QString> &remap = {}) {
        excelimport::loadSheet(sheetOf(rows), sheet);
        excelimport::openMapping(table, mapping);
        for (mapping.first(); !mapping.eof(); mapping.next())
            if (!rows.first().contains(mapping.asString("F_field"))) {
                mapping.setValue("F_field", QString());
                mapping.post();
            }
        for (const auto &[target, header] : remap) {
            ASSERT_TRUE(mapping.locate("S_Field", target, true)) << target.toStdString();
            mapping.setValue("F_field", header);
            mapping.post();
        }
        excelimport::openPreview(table, previewRows);
        excelimport::BuildImportPreview(sheet, mapping, previewRows);
    }

    db::DataSet sheet, mapping, previewRows;
};

const QStringList GoodsHeader{"货品编号", "货品名称", "进货价", "期初数量", "日期项一"};

// Mapped columns take the cells converted to their types, unmapped ones stay empty, a blank
// row is still a row; a mapped header the sheet lacks or a cell its column cannot take stops the
// build after the rows before it.
TEST_F(ExcelImportTest, PreviewTakesMappedCellsByTheirColumnsType) {
    preview("t_goods", {GoodsHeader,
                        {"G1", "螺丝刀", "1,250.5", "12", "2026/3/1"},
                        {"", "", "", "", ""},
                        {"G2", "扳手", "", "3", "2026-03-02 10:00:00"}},
            {{"F_Name", ""}});
    ASSERT_EQ(previewRows.recordCount(), 3);
    EXPECT_EQ(previewRows.valueAt(0, "F_Code").toString(), "G1");
    EXPECT_TRUE(previewRows.valueAt(0, "F_Name").isNull());
    EXPECT_DOUBLE_EQ(previewRows.valueAt(0, "F_enterPrice").toDouble(), 1250.5);
    EXPECT_DOUBLE_EQ(previewRows.valueAt(0, "F_BegAmount").toDouble(), 12);
    EXPECT_EQ(previewRows.valueAt(0, "F_RQ1").toString(), "2026-03-01");
    EXPECT_TRUE(previewRows.valueAt(1, "F_Code").isNull());
    EXPECT_TRUE(previewRows.valueAt(2, "F_enterPrice").isNull());
    EXPECT_EQ(previewRows.valueAt(2, "F_RQ1").toString(), "2026-03-02");

    struct Case {
        const char *what;
        QStringList secondRow;
        std::map<QString, QString> remap;
        QString field; // the header the error names
    } cases[] = {
        {"missing column", {"G2", "扳手", "1", "1", ""}, {{"F_Unit", "计量单位"}}, "计量单位"},
        {"text in a number", {"G2", "扳手", "十二", "1", ""}, {}, "进货价"},
        {"no date", {"G2", "扳手", "1", "1", "下周一"}, {}, "日期项一"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            preview("t_goods", {GoodsHeader, {"G1", "螺丝刀", "1", "1", ""}, c.secondRow},
                    c.remap);
            ADD_FAILURE() << "no error";
        } catch (const FieldError &e) {
            EXPECT_EQ(e.field, c.field);
        }
        // A column the sheet lacks fails on the first row; a bad cell keeps the rows before.
        EXPECT_EQ(previewRows.recordCount(), c.remap.empty() ? 1 : 0);
        EXPECT_FALSE(previewRows.editing());
    }
}

TEST_F(ExcelImportTest, AMappingWithEveryColumnClearedGivesNoRows) {
    excelimport::openMapping("t_client", mapping);
    std::map<QString, QString> none;
    for (int i = 0; i < mapping.recordCount(); ++i)
        none[mapping.valueAt(i, "S_Field").toString()] = "";
    preview("t_client", {{"编号", "名称"}, {"K1", "甲"}}, none);
    EXPECT_EQ(previewRows.recordCount(), 0);
}

// Suppliers and clients share one mapping and differ in F_operFlag; goods bring their opening
// stock into the one depot chosen; empty dates store the floor date.
TEST_F(ExcelImportTest, MasterDataIsWrittenPerKind) {
    preview("t_client", {{"编号", "名称", "期初欠款"}, {"K1", "华联超市", "100"}, {"", "", ""}});
    excelimport::FinishImport(excelimport::ikClients, previewRows, "", nullptr);
    preview("t_client", {{"编号", "名称"}, {"K1", "联想"}});
    excelimport::FinishImport(excelimport::ikSuppliers, previewRows, "", nullptr);
    EXPECT_EQ(column("select F_Code || '/' || F_Name || '/' || F_operFlag || '/' || "
                     "coalesce(F_BegPrice, 0) from t_client where F_Code = 'K1' order by F_operFlag"),
              (QStringList{"K1/联想/0/0.0", "K1/华联超市/1/100.0"}));
    excelimport::CleanUp(excelimport::ikClients);
    EXPECT_EQ(count("t_client where coalesce(F_Code, '') = ''"), 0);
    EXPECT_EQ(count("t_client where F_useFlag is null"), 0);

    preview("t_goods", {GoodsHeader, {"G1", "螺丝刀", "2.5", "4", ""}, {"G2", "扳手", "3", "", ""}});
    excelimport::FinishImport(excelimport::ikGoods, previewRows, " 一号库 ", nullptr);
    EXPECT_EQ(column("select F_Depot || '/' || F_GoodCode || '/' || F_Amount || '/' || F_Price || "
                     "'/' || F_totalPrice from t_begDept order by F_GoodCode"),
              (QStringList{"一号库/G1/4.0/2.5/10.0", "一号库/G2/0.0/3.0/0.0"}));
    EXPECT_EQ(column("select F_Code || '/' || F_BegAmount || '/' || F_RQ1 || '/' || F_RQ3 "
                     "from t_goods order by F_Code"),
              (QStringList{"G1/4.0/1900-08-14/1900-08-14", "G2/0.0/1900-08-14/1900-08-14"}));
}

// A code already stored for the kind, or twice in the workbook, is refused and listed; the other
// rows are written once.
TEST_F(ExcelImportTest, DuplicateCodesAreRefusedAndListed) {
    addGoods("G1", "旧螺丝刀");
    preview("t_goods", {GoodsHeader,
                        {"g1", "螺丝刀", "1", "1", ""},
                        {"G9", "钳子", "1", "2", ""},
                        {"", "无编号", "", "", ""},
                        {"G9", "钳子二", "1", "5", ""}});
    const excelimport::FinishResult r =
        excelimport::FinishImport(excelimport::ikGoods, previewRows, "总仓", nullptr);
    EXPECT_EQ(r.refusedCodes, (QStringList{"g1", "G9"}));
    EXPECT_EQ(column("select F_Name from t_goods order by F_ID"),
              (QStringList{"旧螺丝刀", "钳子", "无编号"}));
    EXPECT_EQ(column("select F_GoodCode || '/' || F_Amount from t_begDept"),
              (QStringList{"G9/2.0"}));

    // Client codes are refused within their own kind only.
    sql("insert into t_client(F_Code, F_Name, F_operFlag) values('K1', '甲', 0)");
    preview("t_client", {{"编号", "名称"}, {"K1", "乙"}});
    EXPECT_TRUE(excelimport::FinishImport(excelimport::ikClients, previewRows, "", nullptr)
                    .refusedCodes.isEmpty());
    preview("t_client", {{"编号", "名称"}, {"K1", "丙"}});
    EXPECT_EQ(excelimport::FinishImport(excelimport::ikSuppliers, previewRows, "", nullptr)
                  .refusedCodes,
              QStringList{"K1"});
}

// A goods import that fails part-way leaves neither goods nor opening rows; finishing again writes
// each row once.
TEST_F(ExcelImportTest, AFailedGoodsImportLeavesNothingAndARetryWritesOnce) {
    sql("create temp trigger refuse_g3 before insert on t_goods when new.F_Code = 'G3' "
        "begin select raise(abort, 'refused'); end");
    preview("t_goods", {GoodsHeader,
                        {"G1", "甲", "1", "1", ""},
                        {"G2", "乙", "1", "2", ""},
                        {"G3", "丙", "1", "3", ""}});
    EXPECT_THROW(excelimport::FinishImport(excelimport::ikGoods, previewRows, "总仓", nullptr),
                 std::exception);
    EXPECT_EQ(count("t_goods"), 0);
    EXPECT_EQ(count("t_begDept"), 0);
    sql("drop trigger refuse_g3");
    excelimport::FinishImport(excelimport::ikGoods, previewRows, "总仓", nullptr);
    EXPECT_EQ(column("select F_Code from t_goods order by F_Code"),
              (QStringList{"G1", "G2", "G3"}));
    EXPECT_EQ(column("select F_GoodCode || '/' || F_Amount from t_begDept order by F_GoodCode"),
              (QStringList{"G1/1.0", "G2/2.0", "G3/3.0"}));
}

const QStringList LineHeader{"货品编号", "货品名称", "数量", "折扣", "单价", "金额",
                             "字符项一", "数值项一", "日期项一"};

// Each document kind appends one line per row with the target's number: the trading kinds take
// the workbook's rate (1 when the cell is empty), the others 1; an empty amount cell leaves the
// amount the document works out; a stocktaking's row gives the difference found, on top of the
// book stock in the form's depot.
TEST_F(ExcelImportTest, DocumentLinesPerKind) {
    addOpening("总仓", "G1", 10, 50);
    struct Case {
        int kind;
        QString rate, total;
        double lineRate, amount, lineTotal, book, counted;
    } cases[] = {
        {10, "0.9", "", 0.9, 3, 5.4, 0, 0},  {10, "", "7", 1, 3, 7, 0, 0},
        {211, "0.5", "", 0.5, 3, 3, 0, 0},  {12, "0.5", "", 1, 3, 6, 0, 0},
        {31, "", "", 1, 3, 6, 10, 13},       {31, "", "", 1, -4, -8, 10, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        FakeDocument doc;
        preview("depotD", {LineHeader,
                           {"G1", "螺丝刀", QString::number(c.amount), c.rate, "2", c.total, "红色",
                            "7", ""}});
        excelimport::FinishImport(c.kind, previewRows, "", &doc);
        db::DataSet &l = doc.lines;
        ASSERT_EQ(l.recordCount(), 1);
        l.first();
        EXPECT_EQ(l.asString("F_Code"), doc.code);
        EXPECT_EQ(l.asString("F_GoodName"), "螺丝刀");
        EXPECT_DOUBLE_EQ(l.asFloat("F_Rate"), c.lineRate);
        EXPECT_DOUBLE_EQ(l.asFloat("F_Amount"), c.amount);
        EXPECT_DOUBLE_EQ(l.asFloat("F_TotalPrice"), c.lineTotal);
        EXPECT_DOUBLE_EQ(l.asFloat("F_CurAmount"), c.book);
        EXPECT_DOUBLE_EQ(l.asFloat("F_SJamount"), c.counted);
        EXPECT_EQ(l.asString("F_ZF1"), "红色");
        EXPECT_DOUBLE_EQ(l.asFloat("F_SZ1"), 7);
        EXPECT_EQ(l.asString("F_RQ1"), "1900-08-14");
    }
}

// A target that refuses a line part-way keeps none of the run's lines, so finishing again after
// the cause is gone appends each row once.
TEST_F(ExcelImportTest, AFailedLineImportLeavesNoLinesAndARetryAppendsOnce) {
    struct Refusing : FakeDocument {
        void appendLine(const db::Params &values) override {
            if (refuse && lines.recordCount() == 2)
                throw std::runtime_error("refused");
            FakeDocument::appendLine(values);
        }
        bool refuse = true;
    } doc;
    doc.lines.appendRecord({{"F_Code", doc.code}, {"F_GoodCode", "OLD"}});
    preview("depotD", {LineHeader,
                       {"G1", "甲", "1", "", "1", "", "", "", ""},
                       {"G2", "乙", "1", "", "1", "", "", "", ""},
                       {"G3", "丙", "1", "", "1", "", "", "", ""}});
    EXPECT_THROW(excelimport::FinishImport(10, previewRows, "", &doc), std::runtime_error);
    EXPECT_EQ(doc.lines.recordCount(), 1);
    doc.refuse = false;
    excelimport::FinishImport(10, previewRows, "", &doc);
    QStringList codes;
    for (int i = 0; i < doc.lines.recordCount(); ++i)
        codes << doc.lines.valueAt(i, "F_GoodCode").toString();
    EXPECT_EQ(codes, (QStringList{"OLD", "G1", "G2", "G3"}));
}

} // namespace
