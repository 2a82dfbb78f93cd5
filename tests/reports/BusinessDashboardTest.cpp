// The business dashboard on one small fixture of every kind of document, inserted by SQL.
#include "ReportTest.h"

#include "reports/FrmJingYingTotalTJ.h"
#include "platform/report/Report.h"

#include <QScrollArea>

#include <array>
#include <map>
#include <vector>

namespace {

class BusinessDashboardTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        // Purchasing: receipt 10, return 2, outsourced issue 3 and receipt 4.
        stock("CGD1", 1, 1, "总仓", "宏达五金厂", {{10, 100, 0}});
        stock("CTD1", -1, -1, "总仓", "宏达五金厂", {{2, 20, 0}});
        stock("WCD1", -8, -1, "分仓", "宏达五金厂", {{3, 30, 0}});
        stock("WRD1", 8, 1, "分仓", "宏达五金厂", {{4, 40, 0}});
        // Sales: a delivery and a return, with their costs.
        stock("XSD1", -2, -1, "总仓", "客户甲", {{6, 600, 400}});
        stock("XTD1", 2, 1, "总仓", "客户甲", {{1, 100, 70}});
        // Assembly of 6 + 4 materials into 2 products; disassembly of 2 into 10.
        stock("ZZD1", 12, -1, "总仓", "分仓", {{6, 30, 0}, {4, 20, 0}, {2, 45, 0, 1}});
        stock("CXD1", 13, 1, "总仓", "分仓", {{10, 50, 0}, {2, 45, 0, 1}});
        // A transfer from 分仓 (F_client) into 总仓, by another salesman.
        stock("DBD1", 10, 1, "总仓", "分仓", {{5, 25, 0}}, "李四");
        db::exec("insert into ddDepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Depot, "
                 "F_EmpName) values ('CDD1', 1, 1, '2024-03-01', '总仓', '张三')");
        db::exec("insert into ddDepotD (F_Code, F_Amount, F_TotalPrice) values ('CDD1', 7, 70)");
        money("SKD1", 1, 300, 0);
        money("YSD1", 8, 500, 0); // an advance receipt, which no window enters
        money("FKD1", -1, 200, 0);
        money("QSD1", 3, 0, 60);
        money("QZD1", -4, 0, 100, "2024-05-01");
    }
    void stock(const QString &code, int flag, int sign, const QString &depot, const QString &client,
               const std::vector<std::array<double, 4>> &lines, const QString &emp = "张三") {
        db::exec("insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, "
                 "F_Client, F_EmpName) values (:c, :f, :s, '2024-03-01', '2024-03-01', :d, :cl, "
                 ":e)",
                 {{"c", code}, {"f", flag}, {"s", sign}, {"d", depot}, {"cl", client}, {"e", emp}});
        for (const auto &l : lines)
            db::exec("insert into depotD (F_Code, F_GoodCode, F_Amount, F_TotalPrice, F_CBprice, "
                     "F_flag) values (:c, 'G001', :q, :m, :k, :r)",
                     {{"c", code}, {"q", l[0]}, {"m", l[1]}, {"k", l[2]}, {"r", l[3]}});
    }
    void money(const QString &code, int flag, double moved, double total,
               const QString &day = "2024-03-01") {
        db::exec("insert into cashPayM (F_Code, F_Flag, F_MakeDate, F_Date, F_SKprice, "
                 "F_TotalPrice, F_EmpName) values (:c, :f, :d, :d, :s, :t, '张三')",
                 {{"c", code}, {"f", flag}, {"d", day}, {"s", moved}, {"t", total}});
    }
    TfrmJingYingTotalTJ *dashboard() { return static_cast<TfrmJingYingTotalTJ *>(form.data()); }
    double figure(const QString &name) { return dashboard()->figure(name); }
    QString box(const QString &name) { return w<QLineEdit>(name)->text(); }
    void period(const QDate &from, const QDate &to) {
        w<TCheckDatePicker>("dtpFromDate")->setDate(from);
        w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
        w<TCheckDatePicker>("dtpToDate")->setDate(to);
        w<TCheckDatePicker>("dtpToDate")->setChecked(true);
    }
};

TEST_F(BusinessDashboardTest, EveryFigureOfTheWholeHistory) {
    open<TfrmJingYingTotalTJ>();
    for (const char *b : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbExport"})
        EXPECT_FALSE(w<QToolButton>(b)->isVisibleTo(form)) << b;
    EXPECT_TRUE(enabled("tbPrint"));
    EXPECT_FALSE(w<grid::DataGrid>("DBGridEh1")->isVisibleTo(form));
    EXPECT_EQ(box("rceCG1"), "0");
    click("tbQuery");
    const std::map<QString, double> expected{
        {"rceCG1", 1},   {"rceCG11", 7},   {"ceCG1", 70},    {"rceCG2", 1},   {"rceCG12", 10},
        {"ceCG2", 100},  {"rceCG13", 2},   {"rceCG14", 3},   {"rceCG15", 4},  {"rceCGhj", 9},
        {"ceCGhj", 90},  {"rceXS2", 1},    {"rceXS12", 6},   {"ceXS2", 600},  {"rceXS3", 1},
        {"ceXS3", 100},  {"rceXShj", 5},   {"ceXShj", 500},  {"rceCK8", 1},   {"rceCK18", 8},
        {"ceCK8", 5},    {"rceCK19", 8},   {"ceCK9", 5},     {"rceCK6", 1},   {"rceCK16", 5},
        {"ceCK6", 25},   {"rceCKhj", 0},   {"ceCKhj", 0},    {"rceSK1", 1},   {"ceSK1", 300},
        {"rceSK2", 1},   {"ceSK2", 500},   {"ceSKhj", 800},  {"ceFK1", 200},  {"ceFKhj", 200},
        {"ceYEhj", 600}, {"rceSR", 1},     {"ceSR", 60},     {"rceZC", 1},    {"ceZC", 100},
        {"ceQThj", -40}, {"ceXS", 500},    {"ceCB", 330},    {"ceQT", -40},   {"ceLR", 130},
    };
    for (const auto &[name, value] : expected)
        EXPECT_DOUBLE_EQ(figure(name), value) << name.toStdString();
    EXPECT_EQ(box("rceCGhj"), "9");
    EXPECT_EQ(box("ceSKhj"), "800.0000");
    EXPECT_EQ(box("ceCK8"), "5.00");
    EXPECT_EQ(dashboard()->reportValue("ceLR").toDouble(), 130);
    EXPECT_EQ(dashboard()->reportValue("sCurKHname").toString(), "华东五金贸易有限公司");
    EXPECT_EQ(status(2), "");
}

// A depot narrows the stock and order documents; a transfer counts when either depot is the one
// chosen, while its count ignores depot and salesman; money ignores the depot.
TEST_F(BusinessDashboardTest, DepotAndSalesmanConditions) {
    const struct {
        const char *depot, *salesman;
        double transferCount, transferQty, purchaseQty, assemblies, received;
    } cases[] = {
        {"总仓", "", 1, 5, 8, 1, 800},
        {"分仓", "", 1, 5, 1, 0, 800},
        {"三仓", "", 1, 0, 0, 0, 800},
        {"", "李", 1, 5, 0, 0, 0},
        {"O'仓", "", 1, 0, 0, 0, 800},
    };
    open<TfrmJingYingTotalTJ>();
    for (const auto &c : cases) {
        w<QComboBox>("cbbDepot")->setEditText(c.depot);
        w<QComboBox>("cbbEmpName")->setEditText(c.salesman);
        click("tbQuery");
        const std::string label = std::string(c.depot) + "/" + c.salesman;
        EXPECT_EQ(figure("rceCK6"), c.transferCount) << label;
        EXPECT_EQ(figure("rceCK16"), c.transferQty) << label;
        EXPECT_EQ(figure("rceCGhj"), c.purchaseQty) << label;
        EXPECT_EQ(figure("rceCK8"), c.assemblies) << label;
        EXPECT_EQ(figure("ceSKhj"), c.received) << label;
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// Lines join their document by number as the engine compares numbers, whatever the case of its
// letters, product lines too; lines of no document or without a number count nowhere, and a
// document without lines counts with nothing.
TEST_F(BusinessDashboardTest, LinesJoinTheirDocumentByNumberWhateverItsCase) {
    db::exec("insert into depotD (F_Code, F_GoodCode, F_Amount, F_TotalPrice, F_CBprice, F_flag) "
             "values ('xsd1', 'G001', 2, 200, 150, 0), ('zzd1', 'G001', 1, 5, 0, 1), "
             "('XSD9', 'G001', 50, 5000, 0, 0), (NULL, 'G001', 70, 7000, 0, 0)");
    db::exec("insert into ddDepotD (F_Code, F_Amount, F_TotalPrice) values ('cdd1', 3, 30)");
    stock("CGD2", 1, 1, "总仓", "宏达五金厂", {});
    open<TfrmJingYingTotalTJ>();
    click("tbQuery");
    const std::map<QString, double> expected{
        {"rceXS2", 1},  {"rceXS12", 8}, {"ceXS2", 800},  {"ceXS", 700},   {"ceCB", 480},
        {"rceCG1", 1},  {"rceCG11", 10}, {"ceCG1", 100}, {"rceCG2", 2},   {"rceCG12", 10},
        {"ceCG2", 100}, {"rceCK18", 7}, {"ceCK8", 0},
    };
    for (const auto &[name, value] : expected)
        EXPECT_DOUBLE_EQ(figure(name), value) << name.toStdString();
}

// A short period holds few documents against the lines of the file, whose lines are then sought
// by number rather than read whole: the figures stay the same.
TEST_F(BusinessDashboardTest, AShortPeriodFindsTheLinesOfItsFewDocuments) {
    for (int i = 0; i < 20; ++i)
        stock(QString("XSD1%1").arg(i), -2, -1, "总仓", "客户甲", {{1, 10, 5}});
    db::exec("update DepotM set F_MakeDate = '2024-04-02' where F_Code = 'XSD1'");
    db::exec("insert into depotD (F_Code, F_GoodCode, F_Amount, F_TotalPrice, F_CBprice) values "
             "('xsd1', 'G001', 2, 200, 150)");
    open<TfrmJingYingTotalTJ>();
    period({2024, 4, 1}, {2024, 4, 30});
    click("tbQuery");
    const std::map<QString, double> expected{
        {"rceXS2", 1}, {"rceXS12", 8}, {"ceXS2", 800}, {"ceXS", 800}, {"ceCB", 550},
        {"rceXS3", 0}, {"rceCG2", 0},  {"rceCK8", 0},  {"rceCK6", 0},
    };
    for (const auto &[name, value] : expected)
        EXPECT_DOUBLE_EQ(figure(name), value) << name.toStdString();
}

// 销售毛利 is sales less cost plus other income less other expense: an expense alone gives its
// negative.
TEST_F(BusinessDashboardTest, AnExpenseAloneIsANegativeGrossProfit) {
    open<TfrmJingYingTotalTJ>();
    period({2024, 5, 1}, {2024, 5, 31});
    click("tbQuery");
    EXPECT_EQ(figure("ceLR"), -100);
    EXPECT_EQ(figure("ceXS"), 0);
    EXPECT_EQ(figure("rceCG2"), 0);
    EXPECT_EQ(dashboard()->reportValue("memoDate").toString(),
              "统计日期：自 2024年05月01日 至 2024年05月31日");
}

// Before the first run there is nothing to print; afterwards the one page prints. 设置 declares
// every figure as a variable.
TEST_F(BusinessDashboardTest, PrintsOnlyAfterARunAndDesignsWithEveryFigure) {
    open<TfrmJingYingTotalTJ>();
    click("tbPrint"); // a preview here would be a prompt nobody answers, failing the test
    click("tbQuery");
    EXPECT_TRUE(previewsOn("tbPrint"));
    EXPECT_EQ(TdmData::frxReport1().fileName(), dataFolder() + "Qr/frJingYingTotalTJ.fr3");

    QStringList declared;
    report::setDesignerHook([&](report::Report &r, QWidget *) {
        for (const QString &name : business::figureNames())
            if (r.tpl().findVariable(name))
                declared << name;
        if (r.tpl().findVariable("memoDate") && r.tpl().findVariable("sCurKHname"))
            declared << "both";
    });
    click("tbset");
    report::setDesignerHook(nullptr);
    EXPECT_EQ(declared.size(), int(business::figureNames().size()) + 1);
}

// A statement that fails leaves no figure of the previous run and says the figures are
// incomplete.
TEST_F(BusinessDashboardTest, AFailedRunSaysItsFiguresAreIncomplete) {
    open<TfrmJingYingTotalTJ>();
    click("tbQuery");
    EXPECT_EQ(figure("ceSK1"), 300);
    db::exec("alter table cashPayM rename to cashPayOld");
    click("tbQuery");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith("统计未能全部完成，显示的数字不完整："));
    EXPECT_EQ(figure("ceSK1"), 0);
    EXPECT_EQ(box("ceSK1"), "0.0000");
    EXPECT_EQ(figure("rceCG12"), 10) << "read before the failure";
}

} // namespace
