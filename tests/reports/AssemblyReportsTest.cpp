// Assembly and disassembly totals and detail, on assembly documents and documents of other kinds
// inserted by SQL.
#include "ReportTest.h"

#include "reports/FrmZzcxDetailTJ.h"
#include "reports/FrmZzcxTotalTJ.h"

#include <QTabBar>

namespace {

using Rows = std::map<QString, QStringList>;

class AssemblyReportsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
    }
    // An assembly (12) or disassembly (13) of product from material, all at one unit price:
    // the product line carries the role 1, the material line none.
    void document(const QString &code, int flag, const QString &day, const QString &depot,
                  const QString &outDepot, const QString &product, double qty,
                  const QString &material, double materialQty, double price = 2) {
        header(code, flag, flag == 12 ? -1 : 1, day, depot, outDepot);
        line(code, product, qty, qty * price, qty * price, 1, {}, price);
        line(code, material, materialQty, materialQty * price, materialQty * price, 0, {}, price);
    }
    // goods/price -> quantity, cost, amount of every shown row.
    Rows totals() {
        Rows out;
        db::DataSet *q = w<db::DataSet>(tab() == 1 ? "QryTable1" : "QryTable");
        for (int i = 0; q->active() && i < q->recordCount(); ++i) {
            QStringList v;
            for (const char *f : {"F_amount", "F_CBprice", "F_totalprice"})
                v << QString::number(q->valueAt(i, f).toDouble());
            out[q->valueAt(i, "f_goodcode").toString() + "/" +
                QString::number(q->valueAt(i, "F_price").toDouble())] = v;
        }
        return out;
    }
    int tab() { return w<QTabBar>("PageControl1")->currentIndex(); }
    void showTab(int index) { w<QTabBar>("PageControl1")->setCurrentIndex(index); }
public:
    void chooseKind(int item) {
        w<QRadioButton>(QString("RadioGroup1%1").arg(item))->click();
    }
};

// Ten P assembled from twenty A, then four P taken apart into eight A: the products count as
// they went into stock and the materials as they left it, money with its quantity's sign; other
// kinds of document stay out, and a material line without a role still counts.
TEST_F(AssemblyReportsTest, TotalsCountEachTabByItsStockEffect) {
    document("ZZD20240301001", 12, "2024-03-01", "总仓", "分仓", "G001", 10, "G002", 20);
    document("CXD20240302001", 13, "2024-03-02", "总仓", "分仓", "G001", 4, "G002", 8);
    db::exec("update depotD set F_flag = NULL where F_Code = 'CXD20240302001' and F_flag = 0");
    header("XSD20240303001", -2, -1, "2024-03-03", "总仓", "宏达五金厂");
    line("XSD20240303001", "G001", 3, 30, 6, 1, {}, 2);

    auto *f = open<TfrmZzcxTotalTJ>();
    // Nothing is disabled before the first run, and nothing happens on the empty result.
    for (const char *b : {"tbFirst", "tbLast", "tbPrint", "tbExport"})
        EXPECT_TRUE(enabled(b)) << b;
    // (A dialog would come unanswered and fail the test.)
    for (const char *b : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbExport", "tbPrint"})
        click(b);

    run();
    EXPECT_EQ(totals(), (Rows{{"G001/2", {"6", "12", "12"}}}));
    EXPECT_EQ(status(2), "记录数/1");
    EXPECT_EQ(f->reportValue("memoCaption").toString(), "成品");

    showTab(1);
    EXPECT_FALSE(w<db::DataSet>("QryTable")->active());
    EXPECT_EQ(f->currentGrid(), w<grid::DataGrid>("DBGridEh2"));
    EXPECT_TRUE(totals().empty());
    run();
    EXPECT_EQ(totals(), (Rows{{"G002/2", {"-12", "-24", "-24"}}}));
    EXPECT_EQ(f->reportValue("memoCaption").toString(), "物料");

    showTab(0);
    EXPECT_FALSE(w<db::DataSet>("QryTable1")->active());
    EXPECT_EQ(f->currentGrid(), w<grid::DataGrid>("DBGridEh1"));
}

// The unit price is a group key; the kind radio, the materials depot (the header's F_Client)
// and every goods box narrow the documents, on either tab.
TEST_F(AssemblyReportsTest, TotalsFiltersAndPriceGroups) {
    document("ZZD20240301001", 12, "2024-03-01", "总仓", "分仓", "G001", 10, "G002", 20, 5);
    document("ZZD20240301002", 12, "2024-03-01", "分仓", "总仓", "G001", 1, "G002", 2, 6);
    document("CXD20240302001", 13, "2024-03-02", "总仓", "分仓", "G001", 4, "G002", 8, 5);

    const struct {
        const char *what;
        std::function<void(AssemblyReportsTest &)> set;
        int tab;
        Rows expected;
    } cases[] = {
        {"all", [](AssemblyReportsTest &) {}, 0,
         {{"G001/5", {"6", "30", "30"}}, {"G001/6", {"1", "6", "6"}}}},
        {"组装", [](AssemblyReportsTest &t) { t.chooseKind(1); }, 0,
         {{"G001/5", {"10", "50", "50"}}, {"G001/6", {"1", "6", "6"}}}},
        {"拆卸", [](AssemblyReportsTest &t) { t.chooseKind(2); }, 1,
         {{"G002/5", {"8", "40", "40"}}}},
        {"materials depot",
         [](AssemblyReportsTest &t) { t.w<QComboBox>("cbbOutDepot")->setEditText("总"); }, 0,
         {{"G001/6", {"1", "6", "6"}}}},
        {"finished-goods depot",
         [](AssemblyReportsTest &t) { t.w<QComboBox>("cbbDepot")->setEditText("总"); }, 1,
         {{"G002/5", {"-12", "-60", "-60"}}}},
        // A product box applies to the material lines too: no material is named 螺栓.
        {"product name on the material tab",
         [](AssemblyReportsTest &t) { t.w<QLineEdit>("edtGoodName1")->setText("螺栓"); }, 1, {}},
        {"material code",
         [](AssemblyReportsTest &t) { t.w<QLineEdit>("cbeGoodcode")->setText("G00"); }, 1,
         {{"G002/5", {"-12", "-60", "-60"}}, {"G002/6", {"-2", "-12", "-12"}}}},
        {"from date",
         [](AssemblyReportsTest &t) {
             t.w<TCheckDatePicker>("dtpFromDate")->setDate({2024, 3, 2});
             t.w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
         },
         0, {{"G001/5", {"-4", "-20", "-20"}}}},
    };
    for (const auto &c : cases) {
        open<TfrmZzcxTotalTJ>();
        showTab(c.tab);
        c.set(*this);
        run();
        EXPECT_EQ(totals(), c.expected) << c.what;
    }
}

// The rows come in goods order, codes without case, then by unit price, as the lines' grouping
// orders them; codes that differ in case only are one goods.
TEST_F(AssemblyReportsTest, TotalsInGoodsThenPriceOrder) {
    document("ZZD20240301001", 12, "2024-03-01", "总仓", "分仓", "G003", 1, "G001", 2, 6);
    document("ZZD20240301002", 12, "2024-03-01", "总仓", "分仓", "G002", 1, "G001", 2, 5);
    document("ZZD20240301003", 12, "2024-03-01", "总仓", "分仓", "G003", 1, "G001", 2, 6);
    db::exec("update depotD set F_GoodCode = lower(F_GoodCode) where F_Code = 'ZZD20240301003'");
    open<TfrmZzcxTotalTJ>();
    for (int t : {0, 1}) {
        showTab(t);
        run();
        db::DataSet *q = w<db::DataSet>(t == 1 ? "QryTable1" : "QryTable");
        QStringList rows;
        for (int i = 0; i < q->recordCount(); ++i)
            rows << q->valueAt(i, "f_goodcode").toString().toUpper() + "/" +
                        QString::number(q->valueAt(i, "F_price").toDouble()) + "/" +
                        QString::number(q->valueAt(i, "F_amount").toDouble());
        const QStringList expected = t == 0 ? QStringList{"G002/5/1", "G003/6/2"}
                                            : QStringList{"G001/5/-2", "G001/6/-4"};
        EXPECT_EQ(rows, expected) << t;
    }
}

// The restricted operator sees the documents of his own finished-goods depots.
TEST_F(AssemblyReportsTest, OwnDepotsRestrictTheFinishedGoodsDepot) {
    document("ZZD20240301001", 12, "2024-03-01", "总仓", "分仓", "G001", 10, "G002", 20);
    document("ZZD20240301002", 12, "2024-03-01", "分仓", "总仓", "G001", 1, "G002", 2);
    ownDepots("'分仓'");
    open<TfrmZzcxTotalTJ>();
    run();
    EXPECT_EQ(totals(), (Rows{{"G001/2", {"1", "2", "2"}}}));
    open<TfrmZzcxDetailTJ>();
    run();
    EXPECT_EQ(column("F_code"), (QStringList{"ZZD20240301002"}));
}

// One row per material line beside its document's product, in date and number order; the kind
// in words and disassemblies in red.
TEST_F(AssemblyReportsTest, DetailListsMaterialLinesBesideTheirProduct) {
    document("CXD20240302001", 13, "2024-03-02", "总仓", "分仓", "G001", 4, "G002", 8);
    document("ZZD20240301001", 12, "2024-03-01", "总仓", "分仓", "G001", 10, "G002", 20);
    line("ZZD20240301001", "G003", 5, 10, 10, 0, {}, 2);
    header("XSD20240303001", -2, -1, "2024-03-03", "总仓", "宏达五金厂");
    line("XSD20240303001", "G001", 3, 30, 6, 0, {}, 2);

    open<TfrmZzcxDetailTJ>();
    EXPECT_FALSE(enabled("tbPrint"));
    EXPECT_FALSE(enabled("tbExpert"));
    run();
    EXPECT_TRUE(enabled("tbExpert"));
    EXPECT_EQ(column("F_code"),
              (QStringList{"ZZD20240301001", "ZZD20240301001", "CXD20240302001"}));
    EXPECT_EQ(column("F_goodcode"), (QStringList{"G002", "G003", "G002"}));
    EXPECT_EQ(column("F_goodcode1"), (QStringList{"G001", "G001", "G001"}));
    EXPECT_EQ(column("F_amount1"), (QStringList{"10", "10", "4"}));
    EXPECT_EQ(column("F_outDepot"), (QStringList{"分仓", "分仓", "分仓"}));
    EXPECT_EQ(status(2), "记录数/3");

    auto *g = w<grid::DataGrid>("DBGridEh1");
    const int kind = g->findColumn("F_flag0");
    for (int row = 0; row < 3; ++row) {
        const bool disassembly = row == 2;
        EXPECT_EQ(g->model()->index(row, kind).data().toString(),
                  disassembly ? "货品拆卸" : "货品组装");
        const QColor fg = g->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(fg == QColor(Qt::red), disassembly) << row;
    }
    for (const auto &[flag, text] : std::vector<std::pair<QVariant, QString>>{
             {12, "货品组装"}, {13, "货品拆卸"}, {1, ""}, {QVariant(), ""}})
        EXPECT_EQ(TfrmZzcxDetailTJ::kindText(flag), text) << flag.toString().toStdString();

    // The product boxes compare the product's columns, the material boxes the line's.
    w<QLineEdit>("cbeGoodCode1")->setText("G001");
    w<QLineEdit>("edtgoodname")->setText("停用");
    run();
    EXPECT_EQ(column("F_goodcode"), (QStringList{"G003"}));
    w<QLineEdit>("edtgoodname")->clear();
    w<QComboBox>("cbbOutDepot")->setEditText("总");
    run();
    EXPECT_TRUE(column("F_code").isEmpty());
}

// Without its saved query the detail says so and stays empty.
TEST_F(AssemblyReportsTest, DetailWithoutTheSavedQueryFailsVisibly) {
    document("ZZD20240301001", 12, "2024-03-01", "总仓", "分仓", "G001", 10, "G002", 20);
    db::exec("drop view chaixiezuzhuang");
    open<TfrmZzcxDetailTJ>();
    run();
    EXPECT_EQ(prompts.lastMessage(), "打开操作失败，请检查数据连接... ");
    EXPECT_EQ(result()->recordCount(), 0);
}

} // namespace
