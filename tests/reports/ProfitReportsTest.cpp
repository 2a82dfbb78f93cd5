// Sales profit totals, details and goods ranking, the profit chart, on sales documents and
// documents of every other kind inserted by SQL.
#include "ReportTest.h"

#include "basedata/CheckDatePicker.h"
#include "core/SessionLoad.h"
#include "reports/FrmGoodXSdetailTJ.h"
#include "reports/FrmLirunDetailTj.h"
#include "reports/FrmLirunTotalTj.h"
#include "reports/FrmSaleLiRunFx.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLineSeries>
#include <QRadioButton>

#include <functional>
#include <map>

namespace {

class ProfitReportsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
    }
    // A header without lines; a null reference number is stored as NULL.
    void header(const QString &code, int flag, int sign, const QString &day, const QString &client,
                const QString &oldCode = QString(), const QString &depot = "总仓",
                const QString &emp = "张三") {
        addDocument(code, flag, sign, day, depot, client, emp, oldCode, 0, 0, {});
        if (oldCode.isNull())
            db::exec("update DepotM set F_OldCode = NULL where F_Code = :c", {{"c", code}});
    }
    void line(const QString &code, const QString &goods, double qty, double money, double cost) {
        db::exec("insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Unit, "
                 "F_Address, F_Amount, F_TotalPrice, F_CBprice) select :c, F_Code, F_Name, "
                 "F_Type, F_Spec, F_Unit, F_Address, :q, :m, :k from t_goods where F_Code = :g",
                 {{"c", code}, {"g", goods}, {"q", qty}, {"m", money}, {"k", cost}});
    }
    // One document of one line.
    void document(const QString &code, int flag, int sign, const QString &day,
                  const QString &client, const QString &oldCode, const QString &goods, double qty,
                  double money, double cost) {
        header(code, flag, sign, day, client, oldCode);
        line(code, goods, qty, money, cost);
    }
    void run() { click("tbQuery"); }
    QStringList gridFields() {
        QStringList out;
        auto *g = w<grid::DataGrid>("DBGridEh1");
        for (int i = 0; i < g->columnCount(); ++i)
            if (g->column(i).visible)
                out << g->column(i).fieldName.toLower();
        return out;
    }
    void clickTitle(const QString &field) {
        auto *g = w<grid::DataGrid>("DBGridEh1");
        Q_EMIT g->horizontalHeader()->sectionClicked(g->findColumn(field));
    }
    void dropPriceRight() {
        Session &s = session();
        s.CurOperatorCode = "001";
        s.CanSeePrices = false;
        s.PriceHiddenSuffix = "1";
    }
};

using Rows = std::map<QString, QStringList>;
const QStringList Money{"F_totalPrice", "F_CBprice", "F_LRprice"};
const QStringList QtyAndMoney{"F_amount", "F_totalPrice", "F_CBprice", "F_LRprice"};

// Deliveries count positive, returns negative, every other kind not at all: a delivery and its
// full return net to 0, a return of 100 at a cost of 80 gives -100, -80 and -20.
TEST_F(ProfitReportsTest, SalesCountWithTheirSignAndNoOtherKindAppears) {
    document("XSD20240301001", -2, -1, "2024-03-01", "宏达五金厂", "R1", "G001", 5, 100, 80);
    document("XTD20240302001", 2, 1, "2024-03-02", "宏达五金厂", "R1", "G001", 5, 100, 80);
    document("XTD20240303001", 2, 1, "2024-03-03", "永信标准件", "R2", "G002", 2, 100, 80);
    const int others[][2] = {{1, 1},   {-1, -1}, {8, 1},   {-8, -1}, {9, 1},
                             {-9, -1}, {3, 1},   {-3, -1}, {5, 1},   {-5, -1}};
    int n = 0;
    for (const auto &[flag, sign] : others)
        document(QString("QTD2024030400%1").arg(n++), flag, sign, "2024-03-04", "其他单位", "X",
                 "G002", 7, 999, 500);

    open<TFrmLirunTotalTj>();
    run();
    EXPECT_EQ(byKey("F_client", Money),
              (Rows{{"R1", {"0", "0", "0"}}, {"R2", {"-100", "-80", "-20"}}}));
    EXPECT_EQ(status(2), "记录数/2");

    open<TFrmLirunDetailTj>();
    run();
    EXPECT_EQ(column("F_client"), (QStringList{"宏达五金厂", "永信标准件"}));
    EXPECT_EQ(byKey("F_goodcode", QtyAndMoney),
              (Rows{{"G001", {"0", "0", "0", "0"}}, {"G002", {"-2", "-100", "-80", "-20"}}}));

    open<TfrmGoodXSdetailTJ>();
    run();
    EXPECT_EQ(byKey("F_goodcode", QtyAndMoney),
              (Rows{{"G001", {"0", "0", "0", "0"}}, {"G002", {"-2", "-100", "-80", "-20"}}}));
    EXPECT_EQ(result()->valueAt(0, "F_goodName").toString(), "六角螺栓");
}

// The detail works its rows out a client at a time; it shows what its grouped statement gives,
// row for row and field for field, also past the first slice of a load: no client first, then
// clients and salesmen that differ in case only met, goods copies and custom values as the
// statement groups them, other kinds left out; and under a client filter. Values are quarters,
// whose sums are exact in any order.
TEST_F(ProfitReportsTest, DetailGivesTheRowsOfItsGroupedStatement) {
    // Documents 78 apart share their keys; from the 150th on, a client, salesman or goods code
    // is written in other case.
    db::exec("with recursive i(x) as (select 1 union all select x + 1 from i where x < 300) "
             "insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, "
             "F_Client, F_EmpName, F_CheckFlag) select 'D' || x, case x % 5 when 0 then 2 "
             "when 4 then 1 else -2 end, case when x % 5 in (0, 4) then 1 else -1 end, "
             "'2024-03-01', '2024-03-01', '总仓', case x % 6 when 0 then case when x < 150 then "
             "'abc Co' else 'ABC co' end when 1 then '宏达五金厂' when 2 then '' when 3 then null "
             "else 'b' || (x % 4) end, case x % 3 when 0 then '张三' when 1 then null else "
             "case when x < 150 then 'Li' else 'LI' end end, 0 from i");
    db::exec("with recursive i(x) as (select 1 union all select x + 1 from i where x < 300), "
             "j(y) as (select 1 union all select y + 1 from j where y < 3) "
             "insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Address, "
             "F_Unit, F_Amount, F_TotalPrice, F_CBprice, F_ZF1, F_SZ1, F_RQ1) select 'D' || x, "
             "case (x + y) % 3 when 0 then case when x < 150 then 'G1' else 'g1' end when 1 "
             "then 'G3' else 'G2' end, '螺栓', '', 'M' || (x % 13), null, '个', (x % 7) * 0.5, "
             "x * y * 0.25, x * 0.125, case y when 1 then 'a' when 2 then 'A' else null end, "
             "case y when 3 then 1.0 else 1 end, case y when 2 then '2024-05-06' else "
             "'1900-08-14' end from i, j");
    const TReportDescription d = TFrmLirunDetailTj::describe();
    const QString restriction = depotRestrictionText(d.depotRestriction);
    open<TFrmLirunDetailTj>();
    run();
    expectRowsOf(d.select + restriction + d.groupBy + d.orderBy);
    EXPECT_GT(result()->recordCount(), db::DataSet::FirstSliceRows);
    EXPECT_TRUE(result()->valueAt(0, "F_client").isNull());

    open<TFrmLirunDetailTj>();
    w<QLineEdit>("cbeClient")->setText("b");
    run();
    expectRowsOf(d.select + restriction + "and m.F_client like '%b%' " + d.groupBy + d.orderBy);
    EXPECT_GT(result()->recordCount(), 0);
}

// The summary groups by the chosen key; documents without a reference number are one group,
// whether the number is missing or empty. A change of grouping empties the grid and renames the
// key column before the next run.
TEST_F(ProfitReportsTest, GroupingByReferenceNumberKeepsDocumentsWithoutOneTogether) {
    document("XSD20240301001", -2, -1, "2024-03-01", "宏达五金厂", QString(), "G001", 1, 10, 6);
    document("XSD20240301002", -2, -1, "2024-03-01", "永信标准件", "", "G001", 1, 20, 6);
    document("XSD20240301003", -2, -1, "2024-03-01", "永信标准件", "R9", "G001", 1, 30, 6);
    open<TFrmLirunTotalTj>();
    auto *g = w<grid::DataGrid>("DBGridEh1");
    EXPECT_EQ(g->column(g->findColumn("F_client")).title, "原始单号");
    run();
    EXPECT_EQ(byKey("F_client", Money),
              (Rows{{"", {"30", "12", "18"}}, {"R9", {"30", "6", "24"}}}));
    EXPECT_EQ(form->reportValue("memoCaption").toString(), "原始单号");

    w<QRadioButton>("RadioGroup11")->click();
    EXPECT_FALSE(result()->active());
    EXPECT_EQ(g->column(g->findColumn("F_client")).title, "客    户");
    run();
    EXPECT_EQ(byKey("F_client", Money),
              (Rows{{"宏达五金厂", {"10", "6", "4"}}, {"永信标准件", {"50", "12", "38"}}}));
    EXPECT_EQ(form->reportValue("memoCaption").toString(), "客    户");
}

// Keys that differ only in the case of their letters are one group, as their columns compare:
// one row per reference number, client, salesman or depot, with the figures of a plain GROUP BY
// on the column.
TEST_F(ProfitReportsTest, SummaryGroupsKeysThatDifferOnlyInCase) {
    header("XSD20240301001", -2, -1, "2024-03-01", "ABC商行", "po-1", "B仓", "Li");
    line("XSD20240301001", "G001", 2, 7092.54, 5000);
    header("XSD20240302001", -2, -1, "2024-03-02", "abc商行", "PO-1", "b仓", "LI");
    line("XSD20240302001", "G001", 1, 30, 550.77);
    header("XTD20240303001", 2, 1, "2024-03-03", "Abc商行", "Po-1", "B仓", "li");
    line("XTD20240303001", "G002", 1, 20, 15);
    header("XSD20240304001", -2, -1, "2024-03-04", "永信标准件", "PO-2", "总仓", "张三");
    line("XSD20240304001", "G002", 3, 90, 30);
    const char *const columns[] = {"F_OLDcode", "F_client", "F_empname", "F_depot"};
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(columns[item]);
        open<TFrmLirunTotalTj>();
        w<QRadioButton>(QString("RadioGroup1%1").arg(item))->click();
        run();
        Rows shown;
        for (const auto &[key, figures] : byKey("F_client", Money))
            shown[key.toLower()] = figures;
        Rows plain;
        db::Statement q(QString("select m.%1, sum(d.F_totalPrice * -m.F_operFlag), "
                                "sum(d.F_CBprice * -m.F_operFlag), "
                                "sum((d.F_totalPrice - d.F_CBprice) * -m.F_operFlag) "
                                "from DepotM m join depotD d on d.F_Code = m.F_Code "
                                "where m.F_Flag in (2, -2) group by m.%1")
                            .arg(columns[item]));
        while (q.next())
            plain[q.value(0).toString().toLower()] = {QString::number(q.value(1).toDouble()),
                                                      QString::number(q.value(2).toDouble()),
                                                      QString::number(q.value(3).toDouble())};
        EXPECT_EQ(result()->recordCount(), 2);
        EXPECT_EQ(shown, plain);
    }
}

// A row is red when its profit, rounded to a whole number with halves to the even one, is below
// zero.
TEST_F(ProfitReportsTest, RowsAreRedFromAProfitThatRoundsBelowZero) {
    const struct {
        const char *oldCode;
        double profit;
        bool red;
    } cases[] = {{"A", -0.6, true}, {"B", -0.5, false}, {"C", -0.3, false},
                 {"D", 0, false},   {"E", -1.5, true},  {"F", -2.5, true}};
    int n = 0;
    for (const auto &c : cases)
        document(QString("XSD2024030100%1").arg(n++), -2, -1, "2024-03-01", "宏达五金厂", c.oldCode,
                 "G001", 1, 10, 10 - c.profit);
    for (bool detail : {false, true}) {
        if (detail)
            open<TFrmLirunDetailTj>();
        else
            open<TFrmLirunTotalTj>();
        for (const auto &c : cases) {
            if (detail)
                w<QLineEdit>("edtOldcode")->setText(c.oldCode);
            run();
            auto *g = w<grid::DataGrid>("DBGridEh1");
            int row = 0;
            while (!detail && row < result()->recordCount() &&
                   result()->valueAt(row, "F_client").toString() != c.oldCode)
                ++row;
            ASSERT_LT(row, result()->recordCount()) << c.oldCode;
            const QColor fg = g->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
            EXPECT_EQ(fg == QColor(Qt::red), c.red) << c.oldCode << " detail " << detail;
        }
    }
    // The ranking colours nothing.
    open<TfrmGoodXSdetailTJ>();
    run();
    EXPECT_NE(w<grid::DataGrid>("DBGridEh1")
                  ->model()
                  ->index(0, 0)
                  .data(Qt::ForegroundRole)
                  .value<QColor>(),
              QColor(Qt::red));
}

// The ranking: the first click on 金额 puts the best-selling goods first, the second the
// other way round.
TEST_F(ProfitReportsTest, RankingSortsBestSellingFirstOnTheFirstClick) {
    document("XSD20240301001", -2, -1, "2024-03-01", "宏达五金厂", "", "G001", 1, 10, 5);
    document("XSD20240301002", -2, -1, "2024-03-01", "宏达五金厂", "", "G002", 1, 30, 5);
    header("XSD20240301003", -2, -1, "2024-03-01", "宏达五金厂");
    line("XSD20240301003", "G003", 1, 20, 5);
    open<TfrmGoodXSdetailTJ>();
    run();
    clickTitle("F_totalprice");
    EXPECT_EQ(column("F_goodcode"), (QStringList{"G002", "G003", "G001"}));
    clickTitle("F_totalprice");
    EXPECT_EQ(column("F_goodcode"), (QStringList{"G001", "G003", "G002"}));
}

// The ranking groups and orders its lines as a GROUP BY over the goods and its copies would:
// texts alike but for the case of ASCII letters are one group, other letters and the custom
// dates keep their case apart, NULL is apart from an empty text and comes first, numbers group
// by value (1 and 1.0, 0 and -0.0).
TEST_F(ProfitReportsTest, RankingGroupsLikeAGroupByOverTheGoodsAndItsCopies) {
    header("XSD20240301001", -2, -1, "2024-03-01", "宏达五金厂");
    header("XTD20240302001", 2, 1, "2024-03-02", "宏达五金厂");
    const struct {
        const char *doc, *code, *name, *spec, *address, *zf1, *rq1;
        QVariant sz1;
        double money;
    } lines[] = {
        {"XSD20240301001", "G001", "Bolt", "M8", "", nullptr, "2024-01-01", 1, 10},
        {"XSD20240301001", "g001", "BOLT", "m8", "", nullptr, "2024-01-01", 1.0, 20},
        {"XTD20240302001", "G001", "bolt", "M8", "", nullptr, "2024-01-01", 1, 4},
        {"XSD20240301001", "G001", "Bolt", "M8", nullptr, nullptr, "2024-01-01", 1, 100},
        {"XSD20240301001", "G001", "Bolt", "M8", "", "x", "2024-01-01", 1, 1000},
        {"XSD20240301001", "G001", "Bolt", "M8", "", "X", "2024-01-01", 1, 2000},
        {"XSD20240301001", "G001", "Bolt", "M8", "", nullptr, "2024-01-01", 2.5, 30},
        {"XSD20240301001", "G001", "Bolt", "M8", "", nullptr, "2024-01-01", 0.0, 40},
        {"XSD20240301001", "G001", "Bolt", "M8", "", nullptr, "2024-01-01", -0.0, 50},
        {"XSD20240301001", "G001", "Bolt", "M8", "", nullptr, "2024-1-1", 1, 60},
        {"XSD20240301001", "G002", "Écrou", "", "", nullptr, "A", 0, 70},
        {"XSD20240301001", "G002", "écrou", "", "", nullptr, "A", 0, 80},
        {"XSD20240301001", "G002", "Écrou", "", "", nullptr, "a", 0, 90},
        {"XSD20240301001", "G000", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 5},
    };
    const auto text = [](const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const auto &l : lines)
        db::exec("insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Spec, F_Address, F_ZF1, "
                 "F_RQ1, F_SZ1, F_Amount, F_TotalPrice, F_CBprice) values (:d, :c, :n, :s, :a, "
                 ":z, :r, :q, 1, :m, 1)",
                 {{"d", l.doc},
                  {"c", l.code},
                  {"n", text(l.name)},
                  {"s", text(l.spec)},
                  {"a", text(l.address)},
                  {"z", text(l.zf1)},
                  {"r", text(l.rq1)},
                  {"q", l.sz1},
                  {"m", l.money}});
    const QString keys = "d.F_goodcode, d.F_goodName, d.F_type, d.F_spec, d.F_unit, d.F_Address, "
                         "d.F_ZF1, d.F_ZF2, d.F_ZF3, d.F_ZF4, d.F_ZF5, d.F_SZ1, d.F_SZ2, d.F_SZ3, "
                         "d.F_RQ1, d.F_RQ2, d.F_RQ3";
    const QStringList fields = QString(keys).remove("d.").split(", ");
    // A row as a text: the keys as their groups compare them, then the figures.
    const auto rowText = [&](const db::DataSet &q, int row) {
        QStringList out;
        for (const QString &f : fields) {
            const QVariant v = q.valueAt(row, f);
            out << (v.isNull()             ? "NULL"
                    : f.startsWith("F_RQ") ? v.toString()
                                           : v.toString().toLower());
        }
        for (const QString &f : QtyAndMoney)
            out << QString::number(q.valueAt(row, f).toDouble());
        return out.join('|');
    };
    db::DataSet expected;
    ASSERT_TRUE(dmData->OpenQuery("select " + keys +
                                      ", sum(d.F_amount * -m.F_operFlag) as F_amount, "
                                      "sum(d.F_totalPrice * -m.F_operFlag) as F_totalPrice, "
                                      "sum(d.F_CBprice * -m.F_operFlag) as F_CBprice, "
                                      "sum((d.F_totalPrice - d.F_CBprice) * -m.F_operFlag) as "
                                      "F_LRprice from DepotM as m join depotD as d on d.F_code = "
                                      "m.F_code where m.F_flag in (2, -2) group by " +
                                      keys,
                                  expected));
    open<TfrmGoodXSdetailTJ>();
    run();
    QStringList want, got;
    for (int i = 0; i < expected.recordCount(); ++i)
        want << rowText(expected, i);
    for (int i = 0; i < result()->recordCount(); ++i)
        got << rowText(*result(), i);
    EXPECT_EQ(got, want);
    EXPECT_EQ(got.size(), 10);
}

// The filters are bound and narrow the lines; the goods filters act on the lines themselves (a
// document of two goods counts only the chosen one); an operator of own depots sees those and
// documents without a depot.
TEST_F(ProfitReportsTest, FiltersNarrowTheLinesAndOwnDepotsTheDocuments) {
    header("XSD20240301001", -2, -1, "2024-03-01", "O'Brien 公司", "R1");
    line("XSD20240301001", "G001", 1, 10, 4);
    line("XSD20240301001", "G002", 1, 100, 40);
    header("XSD20240401001", -2, -1, "2024-04-01", "宏达五金厂", "R2", "分仓", "李四");
    line("XSD20240401001", "G001", 1, 1000, 400);
    header("XSD20240402001", -2, -1, "2024-04-02", "宏达五金厂", "R3", "");
    line("XSD20240402001", "G001", 1, 5, 1);

    open<TFrmLirunDetailTj>();
    w<QLineEdit>("cbeClient")->setText("O'Brien");
    w<QLineEdit>("edtGoodName")->setText("螺栓");
    run();
    EXPECT_EQ(byKey("F_goodcode", QtyAndMoney), (Rows{{"G001", {"1", "10", "4", "6"}}}));

    open<TfrmGoodXSdetailTJ>();
    w<QComboBox>("cbbempName")->setEditText("李");
    run();
    EXPECT_EQ(byKey("F_goodcode", QtyAndMoney), (Rows{{"G001", {"1", "1000", "400", "600"}}}));

    open<TFrmLirunTotalTj>();
    w<TCheckDatePicker>("dtpFromDate")->setDate({2024, 4, 1});
    w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
    w<QLineEdit>("cbeGoodCode")->setText("G001");
    run();
    EXPECT_EQ(byKey("F_client", Money),
              (Rows{{"R2", {"1000", "400", "600"}}, {"R3", {"5", "1", "4"}}}));

    Session &s = session();
    s.CurOperatorCode = "001";
    s.OwnDepotsOnly = 1;
    s.OperDepotList = "'总仓'";
    BuildDepotFilters(s);
    open<TFrmLirunTotalTj>();
    run();
    EXPECT_EQ(column("F_client"), (QStringList{"R1", "R3"}));
}

// Money is shown to whoever may open the summary; the detail and the ranking hide it, grid and
// print alike, from an operator without the price right.
TEST_F(ProfitReportsTest, PriceRightDecidesTheMoneyColumnsAndTheTemplate) {
    struct Case {
        std::function<TReportForm *()> open;
        bool hidesMoney;
        QString templateName;
    };
    const std::vector<Case> cases = {
        {[this] { return open<TFrmLirunTotalTj>(); }, false, "frLirunTotalTJ"},
        {[this] { return open<TFrmLirunDetailTj>(); }, true, "frLirunDetailTJ"},
        {[this] { return open<TfrmGoodXSdetailTJ>(); }, true, "frGoodXSdetailTJ"},
    };
    for (bool right : {true, false}) {
        if (!right)
            dropPriceRight();
        for (const Case &c : cases) {
            TReportForm *f = c.open();
            const bool money =
                gridFields().contains("f_lrprice") && gridFields().contains("f_cbprice");
            const bool hidden = !right && c.hidesMoney;
            EXPECT_EQ(money, !hidden) << f->objectName().toStdString() << " right " << right;
            EXPECT_EQ(gridFields().join(',').contains("price"), !hidden);
            EXPECT_EQ(f->templateFile(), c.templateName + (hidden ? "1" : ""))
                << f->objectName().toStdString();
        }
    }
}

// Profit chart ---------------------------------------------------------------------------------

class SaleLiRunFxTest : public ProfitReportsTest {
protected:
    TFrmSaleLiRunFx *chart() { return static_cast<TFrmSaleLiRunFx *>(form.data()); }
    QStringList dates() {
        QStringList out;
        for (int i = 0; i < result()->recordCount(); ++i)
            out << result()->valueAt(i, "F_MakeDate").toString();
        return out;
    }
    // The points of a series as "yyyy-MM-dd=value".
    static QStringList points(const QLineSeries *s) {
        QStringList out;
        for (const QPointF &p : s->points())
            out << QDateTime::fromMSecsSinceEpoch(qint64(p.x())).date().toString("yyyy-MM-dd") +
                       "=" + QString::number(p.y());
        return out;
    }
    // The result's rows in date order, as points of one figure.
    QStringList rowsAsPoints(const QString &field) {
        std::map<QString, QString> byDate;
        for (int i = 0; i < result()->recordCount(); ++i)
            byDate[result()->valueAt(i, "F_TempDate").toString()] =
                QString::number(result()->valueAt(i, field).toDouble());
        QStringList out;
        for (const auto &[day, v] : byDate)
            out << day + "=" + v;
        return out;
    }
};

TEST_F(SaleLiRunFxTest, PeriodsStartOnTheirFirstDay) {
    const char *days[] = {"2024-02-02", "2024-02-28", "2024-03-10", "2024-03-11",
                          "2024-03-20", "2024-03-21", "2024-03-31"};
    int n = 0;
    for (const char *day : days)
        document(QString("XSD2024000000%1").arg(n++), -2, -1, day, "宏达五金厂", "", "G001", 1, 10,
                 6);
    const struct {
        int item;
        QStringList periods;
        QStringList amounts;
    } cases[] = {
        {0,
         {"2024-02-02", "2024-02-28", "2024-03-10", "2024-03-11", "2024-03-20", "2024-03-21",
          "2024-03-31"},
         {"10", "10", "10", "10", "10", "10", "10"}},
        {1,
         {"2024-02-01", "2024-02-21", "2024-03-01", "2024-03-11", "2024-03-21"},
         {"10", "10", "10", "20", "20"}},
        {2, {"2024-02-01", "2024-03-01"}, {"20", "50"}},
    };
    open<TFrmSaleLiRunFx>();
    for (const auto &c : cases) {
        w<QRadioButton>(QString("RadioGroup1%1").arg(c.item))->click();
        run();
        EXPECT_EQ(dates(), c.periods) << c.item;
        QStringList amounts;
        for (int i = 0; i < result()->recordCount(); ++i)
            amounts << QString::number(result()->valueAt(i, "F_totalprice").toDouble());
        EXPECT_EQ(amounts, c.amounts) << c.item;
    }
}

// Figures and rates of a period: returns alone are negative with the rate on the negative
// amount; an amount of 0 takes a divisor of 1; a header without lines shows 0.
TEST_F(SaleLiRunFxTest, FiguresAndRatesOfAPeriod) {
    document("XTD20240301001", 2, 1, "2024-03-01", "宏达五金厂", "", "G001", 1, 100, 80);
    document("XSD20240302001", -2, -1, "2024-03-02", "宏达五金厂", "", "G001", 1, 50, 40);
    document("XTD20240302001", 2, 1, "2024-03-02", "宏达五金厂", "", "G001", 1, 50, 45);
    header("XSD20240303001", -2, -1, "2024-03-03", "宏达五金厂");
    document("CGD20240304001", 1, 1, "2024-03-04", "宏达五金厂", "", "G001", 1, 70, 70);
    open<TFrmSaleLiRunFx>();
    run();
    EXPECT_EQ(byKey("F_MakeDate", {"F_totalprice", "F_CBprice", "F_LRprice", "F_Rate"}),
              (Rows{{"2024-03-01", {"-100", "-80", "-20", "20"}},
                    {"2024-03-02", {"0", "-5", "5", "500"}},
                    {"2024-03-03", {"0", "0", "0", "0"}}}));
    EXPECT_EQ(status(2), "记录数/3");

    // 退货 alone lists the returns, negative.
    w<QRadioButton>("RadioGroup22")->click();
    run();
    EXPECT_EQ(byKey("F_MakeDate", {"F_totalprice", "F_LRprice"}),
              (Rows{{"2024-03-01", {"-100", "-20"}}, {"2024-03-02", {"-50", "-5"}}}));
    w<QRadioButton>("RadioGroup21")->click();
    run();
    EXPECT_EQ(column("F_MakeDate"), (QStringList{"2024-03-02", "2024-03-03"}));
}

// The chart is drawn from the result in date order on every run, whatever order the grid shows.
TEST_F(SaleLiRunFxTest, TheChartFollowsTheResultInDateOrder) {
    document("XSD20240305001", -2, -1, "2024-03-05", "宏达五金厂", "", "G001", 1, 10, 4);
    document("XSD20240301001", -2, -1, "2024-03-01", "宏达五金厂", "", "G001", 1, 30, 4);
    document("XTD20240303001", 2, 1, "2024-03-03", "宏达五金厂", "", "G001", 1, 20, 4);
    open<TFrmSaleLiRunFx>();
    EXPECT_TRUE(chart()->seriesAmount->points().isEmpty());
    EXPECT_TRUE(chart()->seriesAmount->pointLabelsVisible());
    EXPECT_FALSE(chart()->seriesCost->pointLabelsVisible());
    for (QLineSeries *s : {chart()->seriesAmount, chart()->seriesCost, chart()->seriesProfit})
        EXPECT_FALSE(s->pointsVisible());
    run();
    const QStringList amounts{"2024-03-01=30", "2024-03-03=-20", "2024-03-05=10"};
    EXPECT_EQ(points(chart()->seriesAmount), amounts);
    EXPECT_EQ(points(chart()->seriesCost), rowsAsPoints("F_CBprice"));
    EXPECT_EQ(points(chart()->seriesProfit), rowsAsPoints("F_LRprice"));

    clickTitle("F_totalprice");
    EXPECT_EQ(dates(), (QStringList{"2024-03-01", "2024-03-05", "2024-03-03"}));
    EXPECT_EQ(points(chart()->seriesAmount), amounts);

    // A new document and a sorted grid: the next run redraws, still by date.
    document("XSD20240302001", -2, -1, "2024-03-02", "宏达五金厂", "", "G001", 1, 5, 4);
    run();
    EXPECT_EQ(points(chart()->seriesAmount), rowsAsPoints("F_totalprice"));
    EXPECT_EQ(points(chart()->seriesAmount).size(), 4);

    // The window offers no export.
    EXPECT_FALSE(w<QToolButton>("tbExport")->isVisibleTo(form));
    EXPECT_FALSE(enabled("tbExport"));
    EXPECT_EQ(w<QToolButton>("tbExport")->text(), "输出");
}

// An empty chart shows no dates of its own: the period asked for, or a blank axis.
TEST_F(SaleLiRunFxTest, AnEmptyChartShowsTheChosenPeriodOrNoDates) {
    open<TFrmSaleLiRunFx>();
    auto *axis =
        qobject_cast<QDateTimeAxis *>(chart()->DBChart1->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_FALSE(axis->labelsVisible()) << "nothing run yet";
    for (const char *picker : {"dtpFromDate", "dtpToDate"})
        w<TCheckDatePicker>(picker)->setChecked(false);
    run();
    EXPECT_TRUE(chart()->seriesAmount->points().isEmpty());
    EXPECT_FALSE(axis->labelsVisible());

    w<TCheckDatePicker>("dtpFromDate")->setDate({2024, 4, 1});
    w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
    w<TCheckDatePicker>("dtpToDate")->setDate({2024, 4, 30});
    w<TCheckDatePicker>("dtpToDate")->setChecked(true);
    run();
    EXPECT_TRUE(axis->labelsVisible());
    EXPECT_EQ(axis->min().date(), QDate(2024, 4, 1));
    EXPECT_EQ(axis->max().date(), QDate(2024, 4, 30));
}

} // namespace
