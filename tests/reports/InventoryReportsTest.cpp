// Summaries and details of production receipts, requisitions, other stock in and out, transfers
// and stocktaking, on documents of every inventory kind inserted by SQL.
#include "ReportTest.h"

#include "reports/FrmDiaoboTj.h"
#include "reports/FrmJieHuoTj.h"
#include "reports/FrmLingyongTj.h"
#include "reports/FrmPandianTj.h"
#include "reports/FrmShengChanTj.h"

#include <QFileDialog>

#include <functional>

namespace {

using Rows = std::map<QString, QStringList>;

class InventoryReportsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        // One document of every inventory kind, each of G001 at price 2 (money = 2 × qty):
        // production 3, requisition issue -3 and return 4, other in 5 and out -5, transfer 10
        // from 分仓 to 总仓, stocktaking 11 (a loss of 1).
        doc("SCD20240301001", 3, 1, "2024-03-01", "总仓", "一车间", 10);
        doc("LYD20240302001", -3, -1, "2024-03-02", "总仓", "一车间", 5);
        doc("TLD20240303001", 4, 1, "2024-03-03", "总仓", "一车间", 7);
        doc("QRD20240304001", 5, 1, "2024-03-04", "总仓", "宏达五金厂", 8);
        doc("QCD20240305001", -5, -1, "2024-03-05", "总仓", "宏达五金厂", 3);
        doc("DBD20240306001", 10, 1, "2024-03-06", "总仓", "分仓", 4);
        doc("PDD20240307001", 11, 1, "2024-03-07", "总仓", "", -1);
    }
    void doc(const QString &code, int flag, int sign, const QString &day, const QString &depot,
             const QString &client, double qty, const QString &goods = "G001", double price = 2,
             const QString &oldCode = "R1") {
        header(code, flag, sign, day, depot, client);
        db::exec("update DepotM set F_OldCode = :o, F_EmpName = '张三' where F_Code = :c",
                 {{"o", oldCode}, {"c", code}});
        line(code, goods, qty, qty * price, 0, 0, {}, price);
    }
    // key field/goods -> the fields' values as numbers.
    Rows byKey(const QString &key, const QStringList &fields, const QString &goods = "F_GoodCode") {
        return ReportTest::byKey(key, fields, goods);
    }
    bool red(int row) {
        auto *g = w<grid::DataGrid>("DBGridEh1");
        return g->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>() ==
               QColor(Qt::red);
    }
    void group(int item) { w<QRadioButton>(QString("RadioGroup1%1").arg(item))->click(); }
};

const QStringList TwoSided = {"F_enter", "F_enterPrice", "F_out", "F_outPrice", "F_end",
                              "F_endPrice"};

// Issued 5 and returned 7 leaves −2 issued, drawn red; received 8 and sent out 3 leaves 5 in.
// Each summary reads its own two kinds only.
TEST_F(InventoryReportsTest, TwoSidedSummariesSubtractTheSecondSide) {
    open<TfrmLingyongTotalTJ>();
    group(1);
    run();
    EXPECT_EQ(byKey("F_depot", TwoSided, "F_goodcode"),
              (Rows{{"一车间/G001", {"5", "10", "7", "14", "-2", "-4"}}}));
    EXPECT_TRUE(red(0));
    EXPECT_EQ(status(2), "记录数/1");

    open<TFrmJieHuoTotalTj>();
    run();
    EXPECT_EQ(byKey("F_depot", TwoSided, "F_goodcode"),
              (Rows{{"R1/G001", {"8", "16", "3", "6", "5", "10"}}}));
    EXPECT_FALSE(red(0));
}

// The two-sided summary shows what its former work table showed: every field of tempDepot, the
// groups by goods code, then key, then the other texts, texts differing only in case together
// (shown as one of their lines has them), NULL keys first.
TEST_F(InventoryReportsTest, TwoSidedSummaryRowsAreThoseOfTheWorkTable) {
    db::exec("delete from depotD");
    db::exec("delete from DepotM");
    const struct {
        const char *code;
        int flag;
        const char *client;
    } heads[] = {{"LY1", -3, "二车间"}, {"LY2", -3, "一车间"}, {"TL1", 4, "一车间"},
                 {"LY3", -3, nullptr}};
    for (const auto &h : heads) {
        header(h.code, h.flag, h.flag == 4 ? 1 : -1, "2024-03-02", "总仓", "");
        db::exec("update DepotM set F_Client = :c where F_Code = :k",
                 {{"c", h.client ? QVariant(QString::fromUtf8(h.client)) : QVariant()},
                  {"k", h.code}});
    }
    const char *lines[] = {
        "'LY1', 'g002', '螺母', 'A', null, null, '个', 3, 6",
        "'LY2', 'G002', '螺母', 'A', null, null, '个', 1, 2",
        "'LY2', 'G001', '螺栓', 'a', 'M6', '上海', '个', 2, 5",
        "'TL1', 'g001', '螺栓', 'A', 'm6', '上海', '个', 4, 9",
        "'LY1', 'G001', '螺栓', 'b', null, null, '个', 1, 1",
        "'LY3', 'G003', '垫片', null, null, null, '片', 7, 7",
        "'TL1', 'G002', '螺母', 'A', null, null, '个', 2, 4",
    };
    for (const char *v : lines)
        db::exec(QString::fromUtf8("insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Type, "
                                   "F_Spec, F_Address, F_Unit, F_Amount, F_TotalPrice) values (%1)")
                     .arg(QString::fromUtf8(v)));
    open<TfrmLingyongTotalTJ>();
    group(1);
    run();
    db::DataSet *got = result();

    db::exec("delete from tempDepot");
    db::exec("insert into tempDepot (F_Depot, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Address, "
             "F_Unit, F_enter, F_enterPrice, F_out, F_outPrice, F_end, F_endPrice, F_flag) "
             "select m.F_client, d.F_GoodCode, d.F_GoodName, d.F_Type, d.F_Spec, d.F_Address, "
             "d.F_Unit, sum(case when m.F_flag = -3 then d.F_Amount else 0 end), "
             "sum(case when m.F_flag = -3 then d.F_TotalPrice else 0 end), "
             "sum(case when m.F_flag = -3 then 0 else d.F_Amount end), "
             "sum(case when m.F_flag = -3 then 0 else d.F_TotalPrice end), "
             "sum(case when m.F_flag = -3 then d.F_Amount else -d.F_Amount end), "
             "sum(case when m.F_flag = -3 then d.F_TotalPrice else -d.F_TotalPrice end), 1 "
             "from depotD d join DepotM m on d.F_Code = m.F_Code where m.F_flag in (-3, 4) "
             "group by m.F_client, d.F_GoodCode, d.F_GoodName, d.F_Type, d.F_Spec, d.F_Address, "
             "d.F_Unit");
    db::DataSet want;
    want.open("select * from tempDepot order by F_goodcode");
    ASSERT_EQ(got->fieldCount(), want.fieldCount());
    ASSERT_EQ(got->recordCount(), want.recordCount());
    EXPECT_EQ(got->recordCount(), 5);
    for (int f = 0; f < want.fieldCount(); ++f) {
        SCOPED_TRACE(want.field(f).name.toStdString());
        EXPECT_EQ(got->field(f).name, want.field(f).name);
        EXPECT_EQ(got->field(f).type, want.field(f).type);
        for (int r = 0; r < want.recordCount(); ++r) {
            const QVariant a = got->valueAt(r, f), b = want.valueAt(r, f);
            if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
                EXPECT_EQ(a.toString().toLower(), b.toString().toLower()) << "row " << r;
            } else {
                EXPECT_EQ(a, b) << "row " << r << ": " << a.toString().toStdString() << " / "
                                << b.toString().toStdString();
            }
        }
    }
}

// The details sign each line by its direction: issues positive and returns negative, receipts
// positive and issues negative, transfers and production as stored.
TEST_F(InventoryReportsTest, DetailsListEachLineWithItsDirection) {
    const struct {
        std::function<void(InventoryReportsTest &)> open;
        QStringList amounts;
    } cases[] = {
        {[](InventoryReportsTest &t) { t.open<TFrmShengChanDetailTj>(); }, {"10"}},
        {[](InventoryReportsTest &t) { t.open<TFrmLingyongDetailTj>(); }, {"5", "-7"}},
        {[](InventoryReportsTest &t) { t.open<TFrmJieHuoDetailTj>(); }, {"-3", "8"}},
        {[](InventoryReportsTest &t) { t.open<TfrmDiaoboDetailTJ>(); }, {"4"}},
        {[](InventoryReportsTest &t) { t.open<TfrmPandianDetailTJ>(); }, {"-1"}},
    };
    for (const auto &c : cases) {
        c.open(*this);
        EXPECT_FALSE(enabled("tbPrint"));
        run();
        EXPECT_TRUE(enabled("tbPrint"));
        QStringList amounts, money;
        for (int i = 0; i < result()->recordCount(); ++i) {
            amounts << QString::number(result()->valueAt(i, "F_Amount").toDouble());
            money << QString::number(result()->valueAt(i, "F_TotalPrice").toDouble() / 2);
        }
        EXPECT_EQ(amounts, c.amounts) << form->objectName().toStdString();
        EXPECT_EQ(money, c.amounts) << form->objectName().toStdString();
    }
}

// The grouped summaries average the line prices by quantity; a group whose quantities cancel
// gets the signed sum of quantity times price.
TEST_F(InventoryReportsTest, GroupedSummaryAveragesPricesAndSurvivesAZeroQuantity) {
    doc("SCD20240308001", 3, 1, "2024-03-08", "总仓", "一车间", 30, "G001", 4);
    doc("SCD20240309001", 3, 1, "2024-03-09", "总仓", "二车间", 5, "G002", 1, "R2");
    doc("SCD20240309002", 3, 1, "2024-03-09", "总仓", "二车间", -5, "G002", 3, "R2");
    open<TFrmShengChanTotalTj>();
    run();
    const QStringList f = {"F_Amount", "F_Price", "F_TotalPrice"};
    EXPECT_EQ(byKey("F_client", f),
              (Rows{{"R1/G001", {"40", "3.5", "140"}}, {"R2/G002", {"0", "-10", "-10"}}}));
}

// A grouping change empties the grid, retitles the key column, disables print and export until
// the next run and names the export after the grouping.
TEST_F(InventoryReportsTest, GroupingChangeEmptiesTheResult) {
    auto *f = open<TFrmShengChanTotalTj>();
    run();
    ASSERT_EQ(result()->recordCount(), 1);
    group(1);
    EXPECT_FALSE(result()->active());
    EXPECT_FALSE(enabled("tbPrint"));
    EXPECT_FALSE(enabled("tbExport"));
    auto *g = w<grid::DataGrid>("DBGridEh1");
    EXPECT_EQ(g->column(g->findColumn("F_client")).title, "生产部门");
    EXPECT_EQ(f->reportValue("memoCaption").toString(), "生产部门");
    run();
    EXPECT_EQ(byKey("F_client", {"F_Amount"}), (Rows{{"一车间/G001", {"10"}}}));
    EXPECT_TRUE(enabled("tbExport"));

    // The export proposes the grouping's prefix before the title.
    QString proposed;
    prompts.answerDialog([&](QDialog *d) {
        if (auto *fd = qobject_cast<QFileDialog *>(d))
            proposed = fd->selectedFiles().value(0);
        return int(QDialog::Rejected);
    });
    click("tbExport");
    EXPECT_TRUE(proposed.contains("部门生产入库汇总统计")) << proposed.toStdString();
}

// Grouped by the source depot or by the receiving one; the operator's own depots restrict the
// receiving depot only.
TEST_F(InventoryReportsTest, TransfersGroupBySourceOrReceivingDepot) {
    doc("DBD20240308001", 10, 1, "2024-03-08", "分仓", "总仓", 6);
    open<TfrmDiaoboTotalTJ>();
    group(1);
    run();
    EXPECT_EQ(byKey("F_client", {"F_Amount"}), (Rows{{"分仓/G001", {"4"}}, {"总仓/G001", {"6"}}}));
    group(3);
    run();
    EXPECT_EQ(byKey("F_client", {"F_Amount"}), (Rows{{"总仓/G001", {"4"}}, {"分仓/G001", {"6"}}}));

    ownDepots("'分仓'");
    for (int detail = 0; detail < 2; ++detail) {
        if (detail)
            open<TfrmDiaoboDetailTJ>();
        else
            open<TfrmDiaoboTotalTJ>();
        run();
        EXPECT_EQ(column("F_Amount"), (QStringList{"6"})) << detail;
    }
}

// Gains count positive and losses negative and red, one row per unit price; the detail carries
// the book and the counted quantity.
TEST_F(InventoryReportsTest, StocktakingKeepsTheDifferenceAndOneRowPerPrice) {
    doc("PDD20240308001", 11, 1, "2024-03-08", "总仓", "", 3, "G001", 2);
    doc("PDD20240309001", 11, 1, "2024-03-09", "总仓", "", 2, "G001", 5);
    db::exec("update depotD set F_curAmount = 10, F_sjAmount = 10 + F_Amount where F_Code like "
             "'PDD%'");
    open<TfrmPandianTotalTJ>();
    run();
    const QStringList f = {"F_Amount", "F_totalPrice"};
    EXPECT_EQ(byKey("F_Price", f), (Rows{{"2/G001", {"2", "4"}}, {"5/G001", {"2", "10"}}}));

    db::exec("update depotD set F_Amount = -3, F_TotalPrice = -6, F_sjAmount = 7 where F_Code = "
             "'PDD20240308001'");
    run();
    EXPECT_EQ(byKey("F_Price", f), (Rows{{"2/G001", {"-4", "-8"}}, {"5/G001", {"2", "10"}}}));
    EXPECT_TRUE(red(0));
    EXPECT_FALSE(red(1));

    open<TfrmPandianDetailTJ>();
    run();
    EXPECT_EQ(column("F_curAmount"), (QStringList{"10", "10", "10"}));
    EXPECT_EQ(column("F_sjAmount"), (QStringList{"9", "7", "12"}));
}

// Red from a quantity that rounds below zero: −0.6 is, −0.5 (to even: 0) and −0.4 are not.
TEST_F(InventoryReportsTest, DetailRowsAreRedFromAQuantityRoundingBelowZero) {
    db::exec("delete from depotD");
    db::exec("delete from DepotM");
    const double amounts[] = {-0.6, -0.5, -0.4, -1.5};
    const bool reds[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        doc(QString("QRD2024031000%1").arg(i), 5, 1, "2024-03-10", "总仓", "宏达五金厂",
            amounts[i]);
    open<TFrmJieHuoDetailTj>();
    run();
    ASSERT_EQ(result()->recordCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(red(i), reds[i]) << amounts[i];
}

// Each window's filters: the other in/out summary finds the exact goods code and its detail
// every code that begins with it; a category takes its sub-categories; a blank box is ignored;
// a box compared as typed keeps its blanks.
TEST_F(InventoryReportsTest, FilterTables) {
    db::exec("insert into t_goods(F_Code,F_Name,F_Type,F_Unit,F_Flag) values"
             "('G0011','长螺栓','\\紧固件\\螺栓','个',0),('H001','扳手','\\工具','把',0)");
    doc("QRD20240310001", 5, 1, "2024-03-10", "总仓", "宏达五金厂", 2, "G0011");
    doc("QRD20240310002", 5, 1, "2024-03-10", "总仓", "宏达五金厂", 1, "H001");
    const struct {
        const char *what;
        std::function<void(InventoryReportsTest &)> open;
        const char *control;
        QString text;
        QStringList goods;
    } cases[] = {
        {"summary code exact", [](auto &t) { t.template open<TFrmJieHuoTotalTj>(); },
         "cbeGoodCode", "G001", {"G001"}},
        {"detail code prefix", [](auto &t) { t.template open<TFrmJieHuoDetailTj>(); },
         "cbeGoodCode", "G001", {"G001", "G001", "G0011"}},
        {"category and below", [](auto &t) { t.template open<TFrmJieHuoDetailTj>(); }, "cbeType",
         "\\紧固件", {"G001", "G001", "G0011"}},
        {"blank box ignored", [](auto &t) { t.template open<TFrmJieHuoDetailTj>(); },
         "edtOldcode", "   ", {"G001", "G001", "G0011", "H001"}},
        {"name as typed", [](auto &t) { t.template open<TFrmJieHuoTotalTj>(); }, "edtGoodName",
         " 螺栓", {}},
        {"name trimmed", [](auto &t) { t.template open<TFrmJieHuoDetailTj>(); }, "edtGoodName",
         " 螺栓", {"G001", "G001", "G0011"}},
    };
    for (const auto &c : cases) {
        c.open(*this);
        w<QLineEdit>(c.control)->setText(c.text);
        run();
        QStringList goods;
        const QString field = result()->fieldIndex("F_goodcode") >= 0 ? "F_goodcode" : "F_GoodCode";
        for (int i = 0; i < result()->recordCount(); ++i)
            goods << result()->valueAt(i, field).toString();
        goods.sort();
        EXPECT_EQ(goods, c.goods) << c.what;
    }
    // The depot compared as typed: a leading blank finds nothing.
    open<TFrmJieHuoTotalTj>();
    w<QComboBox>("cbbDepot")->setEditText(" 总");
    run();
    EXPECT_EQ(result()->recordCount(), 0);
    w<QComboBox>("cbbDepot")->setEditText("总");
    run();
    EXPECT_EQ(result()->recordCount(), 3);
}

} // namespace
