#include "basedata/GoodPickerFixture.h"

#include "basedata/ExcelImport.h"
#include "basedata/ImportWorkbooks.h"
#include "platform/excel/Workbook.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace {

using excelimport::FinishResult;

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

QString refusedText(const FinishResult &r) {
    QStringList out;
    for (const excelimport::RefusedRow &row : r.refused)
        out << QStringLiteral("%1:%2").arg(row.row).arg(row.reasons);
    return out.join('\n');
}

class ExcelImportTest : public GoodPickerTest {
protected:
    // What the wizard does with a sheet: the stored mapping less the columns the sheet lacks
    // (changed by remap: S_Field → workbook header, an empty header unmaps it), the plan, the
    // rules over what is stored, and the preview.
    void preview(TImportKind kind, const excel::Sheet &sheet, const QString &depot = "总仓",
                 const std::map<QString, QString> &remap = {}) {
        const QStringList columns = excelimport::columnNames(sheet);
        excelimport::openMapping(excelimport::tableOfKind(kind), mapping);
        unmapped = excelimport::unmapMissingColumns(mapping, columns);
        for (const auto &[target, header] : remap) {
            ASSERT_TRUE(mapping.locate("S_Field", target, true)) << target.toStdString();
            mapping.setValue("F_field", header);
            mapping.post();
        }
        plan = excelimport::ImportPlan::make(kind, mapping, columns);
        plan.depot = depot;
        rules.emplace(plan, excelimport::StoredRecords::read(plan, db::Connection::current()));
        excelimport::BuildImportPreview(sheet, plan, *rules, previewRows);
    }
    void preview(TImportKind kind, const QList<QStringList> &rows, const QString &depot = "总仓",
                 const std::map<QString, QString> &remap = {}) {
        preview(kind, sheetOf(rows), depot, remap);
    }
    FinishResult finish(IDocumentSurface *target = nullptr) {
        return excelimport::FinishImport(plan, previewRows, target);
    }
    // The workbook in the format read as the wizard reads it, previewed and finished.
    FinishResult importBook(TImportKind kind, BookFormat format, const QList<QStringList> &rows,
                            IDocumentSurface *target = nullptr, const QString &depot = "总仓") {
        const QString file = writeWorkbook(dataFolder() + "导入", format, rows);
        preview(kind, excel::Workbook::open(file)->sheet(0), depot);
        return finish(target);
    }
    QString problemOfRow(int sheetRow) {
        for (int i = 0; i < previewRows.recordCount(); ++i)
            if (previewRows.valueAt(i, excelimport::RowField).toInt() == sheetRow)
                return previewRows.valueAt(i, excelimport::ProblemField).toString();
        return "no such row";
    }
    void addDepot(const QString &name, int disabled = 0) {
        sql("insert into T_depot(F_code, F_name, F_flag) values(:c, :n, :f)",
            {{"c", name}, {"n", name}, {"f", disabled}});
    }

    db::DataSet mapping, previewRows;
    QStringList unmapped;
    excelimport::ImportPlan plan;
    std::optional<excelimport::RowRules> rules;
};

const QStringList GoodsHeader{"货品编号", "货品名称", "进货价", "期初数量"};

// A row with a bad cell or one that breaks a rule of the goods editor stays in the preview
// marked with its row number and reason and is not written; every other row is, with its
// opening stock. Both workbook formats read alike.
TEST_F(ExcelImportTest, ARefusedRowStaysOutAndTheOthersGoIn) {
    addDepot("总仓");
    addGoods("OLD", "旧货品");
    struct Case {
        const char *what;
        QStringList badRow; // the third of five rows, row 4 of the sheet
        QString reason;
    } cases[] = {
        {"text in a number", {"G3", "丙", "十二元", "1"}, "进货价：“十二元”不是数字"},
        {"infinity", {"G3", "丙", "inf", "1"}, "进货价：“inf”不是数字"},
        {"beyond the grid", {"G3", "丙", "1", "1e300"}, "期初数量：“1e300”超出允许的范围"},
        {"no code", {"", "丙", "1", "1"}, "货品编号不能为空"},
        {"no name", {"G3", "", "1", "1"}, "货品名称不能为空"},
        {"code of an earlier row", {"g1", "丙", "1", "1"}, "货品编号“g1”与第2行重复"},
        {"stored code", {"OLD", "丙", "1", "1"}, "货品编号“OLD”已经存在"},
    };
    for (BookFormat format : kBookFormats)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(formatName(format)) + " " + c.what);
            sql("delete from t_goods where F_Code <> 'OLD'");
            sql("delete from t_begDept");
            const FinishResult r = importBook(TImportKind::Goods, format,
                                              {GoodsHeader,
                                               {"G1", "甲", "2.5", "4"},
                                               {"G2", "乙", "1", ""},
                                               c.badRow,
                                               {"G4", "丁", "3", "2"},
                                               {"G5", "戊", "1", "1"}});
            EXPECT_EQ(previewRows.recordCount(), 5);
            EXPECT_EQ(problemOfRow(4), c.reason);
            EXPECT_EQ(problemOfRow(5), "");
            EXPECT_EQ(r.imported, 4);
            EXPECT_EQ(refusedText(r), "4:" + c.reason);
            EXPECT_EQ(column("select F_Code || '/' || F_EnterPrice || '/' || F_BegAmount from "
                             "t_goods where F_Code <> 'OLD' order by F_Code"),
                      (QStringList{"G1/2.5/4.0", "G2/1.0/0.0", "G4/3.0/2.0", "G5/1.0/1.0"}));
            EXPECT_EQ(column("select F_Depot || '/' || F_GoodCode || '/' || F_Amount || '/' || "
                             "F_totalPrice from t_begDept order by F_GoodCode"),
                      (QStringList{"总仓/G1/4.0/10.0", "总仓/G4/2.0/6.0", "总仓/G5/1.0/1.0"}));
        }
}

// Typed Chinese dates, percentages, currency signs and grouped digits read as a clerk means them.
TEST_F(ExcelImportTest, ChineseDatesAndPercentagesReadAsMeant) {
    for (BookFormat format : kBookFormats) {
        SCOPED_TRACE(formatName(format));
        sql("delete from t_goods");
        const FinishResult r =
            importBook(TImportKind::Goods, format,
                       {{"货品编号", "货品名称", "进货价", "数值项一", "日期项一"},
                        {"G1", "螺丝刀", "¥1,250.50", "12%", "2026年3月5日"}});
        EXPECT_TRUE(r.refused.empty()) << refusedText(r).toStdString();
        EXPECT_EQ(previewRows.valueAt(0, "F_SZ1").toString(), "0.12");
        EXPECT_EQ(previewRows.valueAt(0, "F_RQ1").toString(), "2026-03-05");
        EXPECT_EQ(column("select F_EnterPrice || '/' || F_SZ1 || '/' || F_RQ1 || '/' || F_RQ2 "
                         "from t_goods"),
                  QStringList{"1250.5/0.12/2026-03-05/1900-08-14"});
    }
}

// A partner name held by a stored partner of the kind, or by an earlier row, is refused and
// listed, whatever its letter case or blanks; the other kind keeps its own names.
TEST_F(ExcelImportTest, PartnerNamesAreOnePerKind) {
    for (BookFormat format : kBookFormats) {
        SCOPED_TRACE(formatName(format));
        sql("delete from t_client");
        sql("insert into t_client(F_Code, F_Name, F_operFlag) values('K0', 'Acme 贸易', 1)");
        const QList<QStringList> rows{{"编号", "名称", "期初欠款"}, {"K1", "华联超市", "100"},
                                      {"K2", "华联超市 ", "20"},    {"K3", "ACME 贸易", ""},
                                      {"K1", "鑫达电子", ""},       {"K4", "鑫达电子", ""}};
        FinishResult r = importBook(TImportKind::Clients, format, rows);
        EXPECT_EQ(r.imported, 2);
        EXPECT_EQ(refusedText(r), "3:名称“华联超市”与第2行重复\n"
                                  "4:名称“ACME 贸易”已经存在\n"
                                  "5:编号“K1”与第2行重复");
        EXPECT_EQ(column("select F_Code || '/' || F_Name || '/' || F_BegPrice || '/' || "
                         "F_useFlag from t_client where F_operFlag = 1 order by F_Code"),
                  (QStringList{"K0/Acme 贸易/0.0/0", "K1/华联超市/100.0/0", "K4/鑫达电子/0.0/0"}));
        r = importBook(TImportKind::Suppliers, format, rows);
        EXPECT_EQ(r.imported, 3);
        EXPECT_EQ(db::scalar("select count(*) from t_client where F_operFlag = 0").toInt(), 3);
    }
}

// Opening stock needs an existing depot: without any, or with one that is not there, the rows
// with an opening quantity are refused and say why; goods without opening stock go in.
TEST_F(ExcelImportTest, OpeningStockNeedsAnExistingDepot) {
    const QList<QStringList> rows{GoodsHeader, {"G1", "甲", "2", "5"}, {"G2", "乙", "2", ""}};
    FinishResult r = importBook(TImportKind::Goods, BookFormat::Xlsx, rows, nullptr, "");
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(refusedText(r), "2:期初数量：系统中还没有仓库，请先建立仓库");
    addDepot("总仓");
    addDepot("旧库", 1);
    sql("delete from t_goods");
    for (const char *depot : {"三号库", "旧库"}) {
        sql("delete from t_goods");
        r = importBook(TImportKind::Goods, BookFormat::Xlsx, rows, nullptr, depot);
        EXPECT_EQ(refusedText(r), QStringLiteral("2:期初仓库“%1”不存在").arg(depot));
    }
    sql("delete from t_goods");
    r = importBook(TImportKind::Goods, BookFormat::Xlsx, rows, nullptr, " 总仓 ");
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(column("select F_Depot || '/' || F_GoodCode from t_begDept"), QStringList{"总仓/G1"});
    EXPECT_EQ(count("t_begDept"), 1);
}

const QStringList LineHeader{"货品编号", "货品名称", "数量",     "折扣",    "单价",
                             "金额",     "字符项一", "数值项一", "日期项一"};

// Only existing active goods become lines; the others are listed and left out. A line names its
// goods by the stored code and takes the goods' texts the sheet leaves empty.
TEST_F(ExcelImportTest, DocumentLinesTakeOnlyExistingActiveGoods) {
    addGoods("G1", "螺丝刀", {{"F_Unit", "把"}});
    addGoods("G2", "老扳手", {{"F_Flag", 1}});
    for (BookFormat format : kBookFormats) {
        SCOPED_TRACE(formatName(format));
        FakeDocument doc;
        const FinishResult r = importBook(TImportKind::PurchaseReceiptLines, format,
                                          {LineHeader,
                                           {"g1", "", "3", "", "2", "", "", "", ""},
                                           {"G9", "无此货", "1", "", "1", "", "", "", ""},
                                           {"G2", "老扳手", "1", "", "1", "", "", "", ""},
                                           {"G1", "改名的螺丝刀", "2", "", "1e12", "", "", "", ""},
                                           {"G1", "螺丝刀", "1", "", "2", "", "", "", "下周"}},
                                          &doc);
        EXPECT_EQ(r.imported, 1);
        EXPECT_EQ(refusedText(r), "3:货品“G9”不存在\n4:货品“G2”已停用\n"
                                  "5:单价：“1e12”超出允许的范围\n"
                                  "6:日期项一：“下周”不是日期");
        ASSERT_EQ(doc.lines.recordCount(), 1);
        EXPECT_EQ(doc.lines.valueAt(0, "F_GoodCode").toString(), "G1");
        EXPECT_EQ(doc.lines.valueAt(0, "F_GoodName").toString(), "螺丝刀");
        EXPECT_EQ(doc.lines.valueAt(0, "F_Unit").toString(), "把");
        EXPECT_DOUBLE_EQ(doc.lines.valueAt(0, "F_TotalPrice").toDouble(), 6);
    }
}

// The shipped mapping serves a sheet that has only some of its columns: those it lacks are left
// unmapped for the run and named; the required ones are named before any preview.
TEST_F(ExcelImportTest, ASheetWithoutOptionalColumnsIsMappedByWhatItHas) {
    addDepot("总仓");
    preview(TImportKind::Goods, {{"货品名称", "货品编号", "期初数量"}, {"螺丝刀", "G1", "3"}});
    EXPECT_EQ(unmapped.size(), 22);
    EXPECT_TRUE(unmapped.contains("库存上限"));
    EXPECT_TRUE(excelimport::missingRequired(TImportKind::Goods, mapping).isEmpty());
    EXPECT_EQ(finish().imported, 1);
    EXPECT_EQ(column("select F_Code || '/' || F_Name || '/' || F_DeptUp from t_goods"),
              QStringList{"G1/螺丝刀/0.0"});

    preview(TImportKind::Goods, {{"编号", "货品名称"}, {"G1", "螺丝刀"}});
    EXPECT_EQ(excelimport::missingRequired(TImportKind::Goods, mapping), QStringList{"货品编号"});
    preview(TImportKind::PurchaseReceiptLines, {{"货品编号", "单价"}, {"G1", "2"}});
    EXPECT_EQ(excelimport::missingRequired(TImportKind::PurchaseReceiptLines, mapping),
              QStringList{"数量"});
    // A header the operator names that the sheet lacks is named too.
    preview(TImportKind::PurchaseReceiptLines, {{"货品编号", "数量"}, {"G1", "2"}}, "",
            {{"F_Price", "价格"}});
    EXPECT_EQ(plan.missingHeaders, QStringList{"价格"});
}

// A preview cell the operator changes is read again at once: a number column never takes text
// as 0, and a mended row goes in.
TEST_F(ExcelImportTest, AChangedPreviewCellIsReadAgain) {
    addDepot("总仓");
    preview(TImportKind::Goods, {GoodsHeader, {"G1", "甲", "十二", "1"}, {"G2", "乙", "1", "1"}});
    previewRows.beforePost = [this](db::DataSet &rows) {
        excelimport::recheckRow(rows, plan, *rules);
    };
    EXPECT_EQ(problemOfRow(2), "进货价：“十二”不是数字");
    previewRows.moveTo(1);
    previewRows.setValue("F_EnterPrice", "abc");
    previewRows.post();
    EXPECT_EQ(problemOfRow(3), "进货价：“abc”不是数字");
    previewRows.moveTo(0);
    previewRows.setValue("F_EnterPrice", "12");
    previewRows.post();
    EXPECT_EQ(problemOfRow(2), "");
    const FinishResult r = finish();
    EXPECT_EQ(refusedText(r), "3:进货价：“abc”不是数字");
    EXPECT_EQ(column("select F_Code || '/' || F_EnterPrice from t_goods"), QStringList{"G1/12.0"});
}

// Rows that hold nothing in a mapped column carry nothing to import and stay out of the preview;
// with every column unmapped there is nothing to preview.
TEST_F(ExcelImportTest, BlankRowsAndAnEmptyMappingGiveNoRows) {
    preview(TImportKind::Clients, {{"编号", "名称", "备用"}, {"", "", "x"}, {"K1", "甲", ""}});
    EXPECT_EQ(previewRows.recordCount(), 1);
    std::map<QString, QString> none;
    for (int i = 0; i < mapping.recordCount(); ++i)
        none[mapping.valueAt(i, "S_Field").toString()] = "";
    preview(TImportKind::Clients, {{"编号", "名称"}, {"K1", "甲"}}, "", none);
    EXPECT_EQ(previewRows.recordCount(), 0);
}

// A goods import that fails part-way leaves neither goods nor opening rows; finishing again writes
// each row once.
TEST_F(ExcelImportTest, AFailedGoodsImportLeavesNothingAndARetryWritesOnce) {
    addDepot("总仓");
    sql("create temp trigger refuse_g3 before insert on t_goods when new.F_Code = 'G3' "
        "begin select raise(abort, 'refused'); end");
    preview(TImportKind::Goods,
            {GoodsHeader, {"G1", "甲", "1", "1"}, {"G2", "乙", "1", "2"}, {"G3", "丙", "1", "3"}});
    EXPECT_THROW(finish(), std::exception);
    EXPECT_EQ(count("t_goods"), 0);
    EXPECT_EQ(count("t_begDept"), 0);
    sql("drop trigger refuse_g3");
    EXPECT_EQ(finish().imported, 3);
    EXPECT_EQ(column("select F_GoodCode || '/' || F_Amount from t_begDept order by F_GoodCode"),
              (QStringList{"G1/1.0", "G2/2.0", "G3/3.0"}));
}

// Each document kind appends one line per row with the target's number: the trading kinds take
// the workbook's rate (1 when the cell is empty), the others 1; an empty amount cell leaves the
// amount the document works out; a stocktaking's row gives the difference found, on top of the
// book stock in the form's depot.
TEST_F(ExcelImportTest, DocumentLinesPerKind) {
    addGoods("G1", "螺丝刀");
    addOpening("总仓", "G1", 10, 50);
    using enum TImportKind;
    struct Case {
        TImportKind kind;
        QString rate, total;
        double lineRate, amount, lineTotal, book, counted;
    } cases[] = {
        {PurchaseReceiptLines, "0.9", "", 0.9, 3, 5.4, 0, 0},
        {PurchaseReceiptLines, "", "7", 1, 3, 7, 0, 0},
        {SalesReturnLines, "0.9", "", 0.9, 3, 5.4, 0, 0},
        {PurchaseReturnLines, "0.9", "", 0.9, 3, 5.4, 0, 0},
        {SalesDeliveryLines, "0.9", "", 0.9, 3, 5.4, 0, 0},
        {PurchaseOrderLines, "0.9", "", 0.9, 3, 5.4, 0, 0},
        {SalesOrderLines, "50%", "", 0.5, 3, 3, 0, 0},
        {ProductionReceiptLines, "0.5", "", 1, 3, 6, 0, 0},
        {OutsourceOutLines, "0.5", "", 1, 3, 6, 0, 0},
        {TransferLines, "0.5", "", 1, 3, 6, 0, 0},
        {StocktakingLines, "", "", 1, 3, 6, 10, 13},
        {StocktakingLines, "", "", 1, -4, -8, 10, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        FakeDocument doc;
        preview(c.kind, {LineHeader,
                         {"G1", "螺丝刀", QString::number(c.amount), c.rate, "2", c.total, "红色",
                          "7", ""}});
        finish(&doc);
        db::DataSet &l = doc.lines;
        ASSERT_EQ(l.recordCount(), 1);
        l.first();
        EXPECT_EQ(l.asString("F_Code"), doc.code);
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
    for (const char *g : {"G1", "G2", "G3"})
        addGoods(g, g);
    struct Refusing : FakeDocument {
        void appendLine(const db::Params &values) override {
            if (refuse && lines.recordCount() == 2)
                throw std::runtime_error("refused");
            FakeDocument::appendLine(values);
        }
        bool refuse = true;
    } doc;
    doc.lines.appendRecord({{"F_Code", doc.code}, {"F_GoodCode", "OLD"}});
    preview(TImportKind::PurchaseReceiptLines, {LineHeader,
                                                {"G1", "甲", "1", "", "1", "", "", "", ""},
                                                {"G2", "乙", "1", "", "1", "", "", "", ""},
                                                {"G3", "丙", "1", "", "1", "", "", "", ""}});
    EXPECT_THROW(finish(&doc), std::runtime_error);
    EXPECT_EQ(doc.lines.recordCount(), 1);
    doc.refuse = false;
    finish(&doc);
    QStringList codes;
    for (int i = 0; i < doc.lines.recordCount(); ++i)
        codes << doc.lines.valueAt(i, "F_GoodCode").toString();
    EXPECT_EQ(codes, (QStringList{"OLD", "G1", "G2", "G3"}));
}

} // namespace
