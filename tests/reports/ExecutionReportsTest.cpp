// Order execution and processing completion: due documents against the stock documents that name
// them in F_JHcode, on documents inserted by SQL.
#include "ReportTest.h"

#include "platform/report/Report.h"
#include "reports/ExecutionReportParts.h"
#include "reports/FrmDDDetailTJ.h"
#include "reports/FrmDdExecutionTj.h"
#include "reports/FrmZZwanchengTj.h"

#include <functional>
#include <tuple>

namespace {

using Rows = std::map<QString, QStringList>;

struct Line {
    QString goods;
    double qty;
    double price = 0;
    double rate = 1;
};

const QStringList Quantities = {"F_yinWG", "F_yiWG", "F_yiTH", "F_weiWG"};
const QStringList Money = {"F_yinWG2", "F_yiWG2", "F_yiTH2", "F_weiWG2"};

class ExecutionReportsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
    }

public:
    void order(const QString &code, int flag, const QString &day, const QString &client,
               const QString &emp, const QString &depot, int checked,
               const std::vector<Line> &lines) {
        db::exec("insert into ddDepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_JHdate, "
                 "F_Depot, F_Client, F_EmpName, F_OldCode, F_CheckFlag) values (:c, :f, 1, :d, :d, "
                 ":d, :dp, :cl, :e, '', :k)",
                 {{"c", code},
                  {"f", flag},
                  {"d", day},
                  {"dp", depot},
                  {"cl", client},
                  {"e", emp},
                  {"k", checked}});
        addLines("ddDepotD", code, lines, QString());
    }
    // A stock document of a kind whose lines name jh as their source.
    void stockDoc(const QString &code, int flag, const QString &day, const QString &client,
                  const QString &emp, const QString &depot, int checked, const QString &jh,
                  const std::vector<Line> &lines) {
        addDocument(code, flag, flag > 0 ? 1 : -1, day, depot, client, emp, "", 0, checked, {});
        addLines("depotD", code, lines, jh);
    }
    void addLines(const QString &table, const QString &code, const std::vector<Line> &lines,
                  const QString &jh) {
        for (const Line &l : lines)
            db::exec("insert into " + table +
                         " (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Unit, F_Amount, "
                         "F_Price, F_Rate, F_JHcode) select :c, F_Code, F_Name, F_Type, F_Spec, "
                         "F_Unit, :q, :p, :r, :j from t_goods where F_Code = :g",
                     {{"c", code},
                      {"g", l.goods},
                      {"q", l.qty},
                      {"p", l.price},
                      {"r", l.rate},
                      {"j", jh}});
    }
    // key/goods -> the fields' values as numbers.
    Rows byKey(const QString &key, const QStringList &fields) {
        return ReportTest::byKey(key, fields, "F_code");
    }
    // Whether the shown row of key/goods is drawn red.
    bool red(const QString &key, const QString &row) {
        db::DataSet *q = result();
        auto *g = w<grid::DataGrid>("DBGridEh1");
        for (int i = 0; i < q->recordCount(); ++i)
            if (q->valueAt(i, key).toString() + "/" + q->valueAt(i, "F_code").toString() == row)
                return g->model()->index(i, 0).data(Qt::ForegroundRole).value<QColor>() ==
                       QColor(Qt::red);
        ADD_FAILURE() << row.toStdString();
        return false;
    }
    void showAll(bool on) {
        auto *box = w<QCheckBox>("CheckBox1");
        if (box->isChecked() != on)
            box->click();
    }
    void group(int item) { w<QRadioButton>(QString("rgXM%1").arg(item))->click(); }
    void audit(int item) { w<QRadioButton>(QString("rgSH%1").arg(item))->click(); }
    void type(const QString &control, const QString &text) {
        if (auto *combo = form->findChild<QComboBox *>(control))
            combo->setEditText(text);
        else
            w<QLineEdit>(control)->setText(text);
    }
    void period(QDate from, QDate to) {
        w<TCheckDatePicker>("dtpFromDate")->setDate(from);
        w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
        w<TCheckDatePicker>("dtpToDate")->setDate(to);
        w<TCheckDatePicker>("dtpToDate")->setChecked(true);
    }
};

// An order side: its kind, the kind that fulfils it and the kind that gives back, the windows.
struct OrderSide {
    const char *name;
    int order, done, returned;
    std::function<void(ExecutionReportsTest &)> detail, totals;
};

const OrderSide Sides[] = {
    {"purchase", 1, 1, -1, [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdDetailTj>(); },
     [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdTotalTj>(); }},
    {"sales", -2, -2, 2, [](ExecutionReportsTest &t) { t.open<TfrmXiaoshouDdDetailTj>(); },
     [](ExecutionReportsTest &t) { t.open<TFrmXiaoshouDdTotalTj>(); }},
};

// DD1 (audited, 张三, 总仓): G001 10 at 2 × rate 0.5, G002 4 at 1; received 3 of G001 and 6 of
// G002, one G001 given back against the order and five against the receipt. DD2 (not audited,
// 李四, 分仓): G001 7 at 3, nothing received.
void ordersFixture(ExecutionReportsTest &t, const OrderSide &s, const QString &p = QString()) {
    t.order(p + "DD1", s.order, "2024-03-01", "宏达五金厂", "张三", "总仓", 1,
            {{"G001", 10, 2, 0.5}, {"G002", 4, 1}});
    t.order(p + "DD2", s.order, "2024-03-05", "永信标准件", "李四", "分仓", 0, {{"G001", 7, 3}});
    t.stockDoc(p + "D1", s.done, "2025-01-10", "宏达五金厂", "张三", "总仓", 0, p + "DD1",
               {{"G001", 3}});
    t.stockDoc(p + "D2", s.done, "2023-12-01", "宏达五金厂", "张三", "总仓", 1, p + "DD1",
               {{"G002", 6}});
    t.stockDoc(p + "R1", s.returned, "2024-03-02", "宏达五金厂", "张三", "总仓", 0, p + "DD1",
               {{"G001", 1}});
    t.stockDoc(p + "R2", s.returned, "2024-03-02", "宏达五金厂", "张三", "总仓", 0, p + "D1",
               {{"G001", 5}});
}

// Ordered less received plus returned against the order, valued at the order's price × rate;
// an over-received line shows only with 显示已完, in red. The return made against the receipt
// changes no order: it stays a row of its own with no order behind it.
TEST_F(ExecutionReportsTest, OrderDetailsCountReceiptsAndReturnsNamingTheOrder) {
    for (const OrderSide &s : Sides) {
        SCOPED_TRACE(s.name);
        ordersFixture(*this, s);
        s.detail(*this);
        run();
        const QStringList f = Quantities + Money;
        EXPECT_EQ(byKey("F_JHcode", f),
                  (Rows{{"DD1/G001", {"10", "3", "1", "8", "10", "3", "1", "8"}},
                        {"DD2/G001", {"7", "0", "0", "7", "21", "0", "0", "21"}},
                        {"/", {"0", "0", "5", "5", "0", "0", "0", "0"}}}));
        EXPECT_EQ(status(2), "记录数/3");
        // The delivery date column shows the order's delivery date.
        for (int i = 0; i < result()->recordCount(); ++i)
            if (result()->valueAt(i, "F_JHcode").toString() == "DD1") {
                EXPECT_EQ(result()->valueAt(i, "F_JHdate").toDate(), QDate(2024, 3, 1));
            }
        EXPECT_FALSE(red("F_JHcode", "DD1/G001"));
        showAll(true);
        EXPECT_EQ(byKey("F_JHcode", f)["DD1/G002"],
                  (QStringList{"4", "6", "0", "-2", "4", "6", "0", "-2"}));
        EXPECT_TRUE(red("F_JHcode", "DD1/G002"));
        // The toggle filters the shown result only: no new run, the count stays.
        EXPECT_EQ(result()->recordCount(), 4);
        EXPECT_EQ(status(2), "记录数/3");
        db::exec("delete from ddDepotD");
        db::exec("delete from ddDepotM");
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
    }
}

// Each grouping keys the totals by the order's handler, partner, depot or number; a click closes
// the result and retitles the key column.
TEST_F(ExecutionReportsTest, OrderTotalsGroupByTheChosenKey) {
    ordersFixture(*this, Sides[0]);
    db::exec("delete from depotD where F_Code = 'R2'");
    auto *f = open<TFrmCaigouDdTotalTj>();
    const struct {
        int item;
        QString caption;
        Rows rows;
    } cases[] = {
        {0, "业 务 员", {{"张三/G001", {"8", "8"}}, {"李四/G001", {"7", "21"}}}},
        {1, "供 应 商", {{"宏达五金厂/G001", {"8", "8"}}, {"永信标准件/G001", {"7", "21"}}}},
        {2, "仓    库", {{"总仓/G001", {"8", "8"}}, {"分仓/G001", {"7", "21"}}}},
        {3, "计划单号", {{"DD1/G001", {"8", "8"}}, {"DD2/G001", {"7", "21"}}}},
    };
    for (const auto &c : cases) {
        run();
        group(c.item);
        EXPECT_FALSE(result()->active());
        auto *g = w<grid::DataGrid>("DBGridEh1");
        EXPECT_EQ(g->column(g->findColumn("F_client")).title, c.caption);
        EXPECT_EQ(f->reportValue("memoCaption").toString(), c.caption);
        run();
        EXPECT_EQ(byKey("F_client", {"F_weiWG", "F_weiWG2"}), c.rows) << c.item;
    }
}

// The totals compare the outstanding quantity as a whole number, halves to even: 0.5 passes the
// filter (above 0) and is red, 1.5 is not.
TEST_F(ExecutionReportsTest, OrderTotalsDrawHalfOutstandingRed) {
    order("DD3", 1, "2024-03-01", "宏达五金厂", "张三", "总仓", 0, {{"G001", 10.5, 1}});
    order("DD4", 1, "2024-03-01", "宏达五金厂", "张三", "总仓", 0, {{"G002", 1.5, 1}});
    stockDoc("D3", 1, "2024-03-02", "宏达五金厂", "张三", "总仓", 0, "DD3", {{"G001", 10}});
    open<TFrmCaigouDdTotalTj>();
    group(3);
    run();
    EXPECT_EQ(byKey("F_client", {"F_weiWG"}), (Rows{{"DD3/G001", {"0.5"}}, {"DD4/G002", {"1.5"}}}));
    EXPECT_TRUE(red("F_client", "DD3/G001"));
    EXPECT_FALSE(red("F_client", "DD4/G002"));
}

// Dates and the audit choice pick orders; receipts and returns count whatever their own date
// and audit state. The other filters act on each side's own documents.
TEST_F(ExecutionReportsTest, FiltersSelectOrdersAndEachSidesOwnDocuments) {
    ordersFixture(*this, Sides[0]);
    db::exec("delete from depotD where F_Code = 'R2'");
    stockDoc("D9", 1, "2024-03-03", "宏达五金厂", "王五", "总仓", 0, "DD1", {{"G001", 2}});
    const struct {
        const char *name;
        std::function<void(ExecutionReportsTest &)> set;
        Rows rows;
    } cases[] = {
        {"dates",
         [](ExecutionReportsTest &t) {
             t.period({2024, 3, 1}, {2024, 3, 3});
         },
         {{"DD1/G001", {"10", "5", "1", "6"}}}},
        {"audited",
         [](ExecutionReportsTest &t) { t.audit(1); },
         {{"DD1/G001", {"10", "5", "1", "6"}}}},
        {"not audited",
         [](ExecutionReportsTest &t) { t.audit(2); },
         {{"DD2/G001", {"7", "0", "0", "7"}}}},
        // 王五's receipt does not count for 张三's order; 李四's order has no 张三 documents.
        {"handler",
         [](ExecutionReportsTest &t) { t.type("cbbempName", "张"); },
         {{"DD1/G001", {"10", "3", "1", "8"}}}},
        {"number",
         [](ExecutionReportsTest &t) { t.type("edtOldcode", "D2"); },
         {{"DD2/G001", {"7", "0", "0", "7"}}}},
        {"goods",
         [](ExecutionReportsTest &t) {
             t.type("cbeGoodCode", "G001");
             t.type("cbbDepot", "总");
         },
         {{"DD1/G001", {"10", "5", "1", "6"}}}},
        // The period's values and the handler's are bound side by side in one statement.
        {"dates and handler",
         [](ExecutionReportsTest &t) {
             t.period({2024, 3, 1}, {2024, 3, 5});
             t.type("cbbempName", "张");
         },
         {{"DD1/G001", {"10", "3", "1", "8"}}}},
        {"dates and not audited",
         [](ExecutionReportsTest &t) {
             t.period({2024, 3, 1}, {2024, 3, 5});
             t.audit(2);
         },
         {{"DD2/G001", {"7", "0", "0", "7"}}}},
    };
    for (const auto &c : cases) {
        open<TFrmCaigouDdDetailTj>();
        c.set(*this);
        run();
        EXPECT_EQ(byKey("F_JHcode", Quantities), c.rows) << c.name;
    }
}

// A due document with one goods on two lines makes one row, counted once in the detail and in
// the totals, valued at the first line's price and rate.
TEST_F(ExecutionReportsTest, GoodsOnTwoDueLinesCountsOnce) {
    const struct {
        const char *name;
        bool processing;
        std::function<void(ExecutionReportsTest &)> detail, totals;
    } cases[] = {
        {"orders", false, [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdDetailTj>(); },
         [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdTotalTj>(); }},
        {"processing", true, [](ExecutionReportsTest &t) { t.open<TfrmWeituoZZdetailTJ>(); },
         [](ExecutionReportsTest &t) { t.open<TfrmWeituoZZtotalTJ>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.processing) {
            stockDoc("WCD1", -8, "2024-03-01", "宏达五金厂", "张三", "总仓", 0, "",
                     {{"G001", 4, 2, 0.5}, {"G001", 6, 5}});
            stockDoc("WRD1", 8, "2024-03-02", "宏达五金厂", "张三", "总仓", 0, "WCD1",
                     {{"G001", 3, 9}});
        } else {
            order("WCD1", 1, "2024-03-01", "宏达五金厂", "张三", "总仓", 0,
                  {{"G001", 4, 2, 0.5}, {"G001", 6, 5}});
            stockDoc("WRD1", 1, "2024-03-02", "宏达五金厂", "张三", "总仓", 0, "WCD1",
                     {{"G001", 3, 9}});
        }
        c.detail(*this);
        run();
        EXPECT_EQ(byKey("F_JHcode", {"F_yinWG", "F_yiWG", "F_weiWG", "F_price", "F_rate",
                                     "F_yinWG2", "F_yiWG2", "F_weiWG2"}),
                  (Rows{{"WCD1/G001", {"10", "3", "7", "2", "0.5", "10", "3", "7"}}}));
        c.totals(*this);
        group(3);
        run();
        EXPECT_EQ(byKey("F_client", {"F_yinWG", "F_yiWG", "F_weiWG", "F_weiWG2"}),
                  (Rows{{"WCD1/G001", {"10", "3", "7", "7"}}}));
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        db::exec("delete from ddDepotD");
        db::exec("delete from ddDepotM");
    }
}

// A period reads only its own due documents and the lines naming them, yet each of its rows
// shows what the whole history shows for it: completions dated before or after the period,
// several completing documents, partial ones, returns against the due document (not those
// against a completing one) and a source number written in other case; every window of the
// family, orders and processing alike.
TEST_F(ExecutionReportsTest, APeriodShowsItsDocumentsAsTheWholeHistoryDoes) {
    const struct {
        const char *name;
        std::function<void(ExecutionReportsTest &)> fixture;
        std::function<void(ExecutionReportsTest &)> open;
        bool totals;
        int done; // the kind that completes
    } windows[] = {
        {"purchase detail", [](ExecutionReportsTest &t) { ordersFixture(t, Sides[0]); },
         [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdDetailTj>(); }, false, 1},
        {"purchase totals", [](ExecutionReportsTest &t) { ordersFixture(t, Sides[0]); },
         [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdTotalTj>(); }, true, 1},
        {"sales detail", [](ExecutionReportsTest &t) { ordersFixture(t, Sides[1]); },
         [](ExecutionReportsTest &t) { t.open<TfrmXiaoshouDdDetailTj>(); }, false, -2},
        {"sales totals", [](ExecutionReportsTest &t) { ordersFixture(t, Sides[1]); },
         [](ExecutionReportsTest &t) { t.open<TFrmXiaoshouDdTotalTj>(); }, true, -2},
        {"processing detail",
         [](ExecutionReportsTest &t) {
             t.stockDoc("DD1", -8, "2024-03-01", "宏达五金厂", "张三", "总仓", 1, "",
                        {{"G001", 10, 2, 0.5}, {"G002", 4, 1}});
             t.stockDoc("DD2", -8, "2024-03-05", "永信标准件", "李四", "分仓", 0, "",
                        {{"G001", 7, 3}});
             t.stockDoc("D1", 8, "2025-01-10", "宏达五金厂", "张三", "总仓", 0, "DD1",
                        {{"G001", 3}});
             t.stockDoc("D2", 8, "2023-12-01", "宏达五金厂", "张三", "总仓", 1, "DD1",
                        {{"G002", 6}});
         },
         [](ExecutionReportsTest &t) { t.open<TfrmWeituoZZdetailTJ>(); }, false, 8},
    };
    const QStringList f = Quantities + Money;
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        w.fixture(*this);
        // Completions that a period of March 2024 leaves out by their own date, one naming the
        // due document in lower case.
        stockDoc("D7", w.done, "2026-06-30", "宏达五金厂", "张三", "总仓", 0, "dd1", {{"G001", 2}});
        stockDoc("D8", w.done, "2024-02-01", "宏达五金厂", "张三", "总仓", 0, "DD1", {{"G002", 1}});
        const auto shown = [&] {
            if (w.totals)
                group(3);
            run();
            return byKey(w.totals ? "F_client" : "F_JHcode", f);
        };
        w.open(*this);
        showAll(true);
        const Rows whole = shown();
        ASSERT_EQ(whole.count("DD1/G001"), 1u);
        EXPECT_EQ(whole.at("DD1/G001")[1], "5"); // 3 + 2 named "dd1"
        for (const auto &[from, to, keys] :
             {std::tuple{QDate(2024, 3, 1), QDate(2024, 3, 31), QStringList{"DD1", "DD2"}},
              std::tuple{QDate(2024, 3, 1), QDate(2024, 3, 4), QStringList{"DD1"}},
              std::tuple{QDate(2024, 3, 2), QDate(2024, 3, 31), QStringList{"DD2"}},
              std::tuple{QDate(2025, 1, 1), QDate(2025, 1, 31), QStringList{}}}) {
            Rows expected;
            for (const auto &[key, values] : whole)
                if (keys.contains(key.section('/', 0, 0)))
                    expected[key] = values;
            period(from, to);
            EXPECT_EQ(shown(), expected) << from.toString().toStdString();
        }
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        db::exec("delete from ddDepotD");
        db::exec("delete from ddDepotM");
    }
}

// Processing: due less done per document and goods, for outsourced work (issue -8, receipt 8)
// and work for clients (receipt 9, delivery -9); a done document outside the depot filter does
// not count.
TEST_F(ExecutionReportsTest, ProcessingCompletionCountsDoneLinesNamingTheDueDocument) {
    const struct {
        const char *name;
        int due, done;
        std::function<void(ExecutionReportsTest &)> detail, totals;
    } cases[] = {
        {"outsourced", -8, 8, [](ExecutionReportsTest &t) { t.open<TfrmWeituoZZdetailTJ>(); },
         [](ExecutionReportsTest &t) { t.open<TfrmWeituoZZtotalTJ>(); }},
        {"for clients", 9, -9, [](ExecutionReportsTest &t) { t.open<TfrmDaiGongZZdetailTJ>(); },
         [](ExecutionReportsTest &t) { t.open<TfrmDaiGongZZtotalTJ>(); }},
    };
    const QStringList f = {"F_yinWG", "F_yiWG", "F_weiWG", "F_yinWG2", "F_yiWG2", "F_weiWG2"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stockDoc("P1", c.due, "2024-03-01", "宏达五金厂", "张三", "总仓", 0, "",
                 {{"G001", 10, 2}, {"G002", 2, 1}});
        stockDoc("P2", c.due, "2024-03-02", "永信标准件", "张三", "总仓", 1, "", {{"G001", 3, 1}});
        stockDoc("Q1", c.done, "2024-03-05", "宏达五金厂", "张三", "总仓", 0, "P1",
                 {{"G001", 4, 7}});
        stockDoc("Q2", c.done, "2024-03-06", "永信标准件", "张三", "总仓", 0, "P2", {{"G001", 5}});
        stockDoc("Q3", c.done, "2024-03-06", "宏达五金厂", "张三", "分仓", 0, "P1", {{"G001", 1}});
        c.detail(*this);
        run();
        EXPECT_EQ(byKey("F_JHcode", f), (Rows{{"P1/G001", {"10", "5", "5", "20", "10", "10"}},
                                              {"P1/G002", {"2", "0", "2", "2", "0", "2"}}}));
        showAll(true);
        EXPECT_EQ(byKey("F_JHcode", f)["P2/G001"], (QStringList{"3", "5", "-2", "3", "5", "-2"}));
        EXPECT_TRUE(red("F_JHcode", "P2/G001"));
        EXPECT_EQ(status(2), "记录数/2");

        type("cbbDepot", "总仓");
        run();
        EXPECT_EQ(byKey("F_JHcode", {"F_yiWG"})["P1/G001"], QStringList{"4"});

        c.totals(*this);
        group(1);
        run();
        EXPECT_EQ(
            byKey("F_client", {"F_yinWG", "F_yiWG", "F_weiWG"}),
            (Rows{{"宏达五金厂/G001", {"10", "5", "5"}}, {"宏达五金厂/G002", {"2", "0", "2"}}}));
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
    }
}

// Fractions keep their decimals in both windows when the rows shown first have nothing done or
// nothing due (a row without an order comes first in the totals); the detail's money is money,
// to the ten-thousandth.
TEST_F(ExecutionReportsTest, FractionsKeepTheirDecimalsWhateverTheFirstRowHolds) {
    order("DD1", 1, "2024-03-01", "宏达五金厂", "张三", "总仓", 0, {{"G001", 10, 1}});
    order("DD2", 1, "2024-03-02", "宏达五金厂", "张三", "总仓", 0, {{"G001", 5, 1.33335}});
    stockDoc("D1", 1, "2024-03-03", "宏达五金厂", "张三", "总仓", 0, "DD2", {{"G001", 2.5}});
    stockDoc("R1", -1, "2024-03-04", "宏达五金厂", "张三", "总仓", 0, "D1", {{"G001", 1.5}});
    const Rows quantities = {{"DD1/G001", {"10", "0", "0", "10"}},
                             {"DD2/G001", {"5", "2.5", "0", "2.5"}},
                             {"/", {"0", "0", "1.5", "1.5"}}};
    open<TFrmCaigouDdDetailTj>();
    showAll(true);
    run();
    EXPECT_EQ(byKey("F_JHcode", Quantities), quantities);
    EXPECT_EQ(byKey("F_JHcode", {"F_yiWG2", "F_weiWG2"})["DD2/G001"],
              (QStringList{"3.3334", "3.3334"}));
    open<TFrmCaigouDdTotalTj>();
    showAll(true);
    group(3);
    run();
    EXPECT_EQ(byKey("F_client", Quantities), quantities);
}

// Format one prints the window's template with the result, the price-free variant for an
// operator without the price right: both name the window and list the rows.
TEST_F(ExecutionReportsTest, PrintsTheResultWithItsTemplate) {
    ordersFixture(*this, Sides[0]);
    ordersFixture(*this, Sides[1], "S");
    stockDoc("W1", -8, "2024-03-01", "宏达五金厂", "张三", "总仓", 0, "", {{"G001", 2, 1}});
    stockDoc("C1", 9, "2024-03-01", "宏达五金厂", "张三", "总仓", 0, "", {{"G001", 2, 1}});
    const struct {
        std::function<TReportForm *(ExecutionReportsTest &)> open;
        QString templateName, caption, number;
    } cases[] = {
        {[](ExecutionReportsTest &t) { return t.open<TFrmCaigouDdTotalTj>(); }, "frCaigouDdTotalTJ",
         "采购订货执行汇总统计（业 务 员）", "DD1"},
        {[](ExecutionReportsTest &t) { return t.open<TFrmCaigouDdDetailTj>(); },
         "frCaigouDdDetailTJ", "采购订单执行明细统计", "DD1"},
        {[](ExecutionReportsTest &t) { return t.open<TFrmXiaoshouDdTotalTj>(); },
         "frXiaoshouDdTotalTJ", "销售订货执行汇总统计（业 务 员）", "SDD1"},
        {[](ExecutionReportsTest &t) { return t.open<TfrmXiaoshouDdDetailTj>(); },
         "frXiaoshouDdDetailTJ", "销售订单执行明细统计", "SDD1"},
        {[](ExecutionReportsTest &t) { return t.open<TfrmWeituoZZtotalTJ>(); }, "frWeituoZZtotalTJ",
         "委托加工完成汇总统计（业 务 员）", "W1"},
        {[](ExecutionReportsTest &t) { return t.open<TfrmWeituoZZdetailTJ>(); },
         "frWeituoZZdetailTJ", "委托加工完成明细统计", "W1"},
        {[](ExecutionReportsTest &t) { return t.open<TfrmDaiGongZZtotalTJ>(); },
         "frDaigongZZtotalTJ", "代加工完成汇总统计（业 务 员）", "C1"},
        {[](ExecutionReportsTest &t) { return t.open<TfrmDaiGongZZdetailTJ>(); },
         "frDaigongZZdetailTJ", "代加工完成明细统计", "C1"},
        {[](ExecutionReportsTest &t) { return t.open<TFrmDDcaigouDetailTJ>(); },
         "frDDcaigouDetailTJ", "采购订货查询明细统计", "DD1"},
        {[](ExecutionReportsTest &t) { return t.open<TfrmDDxiaoshouDetailTJ>(); },
         "frDDxiaoshouDetailTJ", "销售订货查询明细统计", "SDD1"},
    };
    for (bool right : {true, false}) {
        if (!right)
            dropPriceRight();
        for (const auto &c : cases) {
            const QString name = c.templateName + (right ? "" : "1");
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(installTemplates({name}));
            TReportForm *f = c.open(*this);
            EXPECT_EQ(f->templateFile(), name);
            run();
            EXPECT_TRUE(previewsOn("tbPrint"));
            const report::Report &r = TdmData::frxReport1();
            ASSERT_FALSE(r.pages().pages.empty());
            const QStringList texts = r.pages().pages[0].texts();
            EXPECT_TRUE(texts.contains(c.caption)) << texts.join("|").toStdString();
            // The totals are grouped by handler here: only the details list the numbers.
            EXPECT_EQ(texts.contains(c.number), c.caption.contains("明细"));
            EXPECT_EQ(texts.join("|").contains("金额"), right);
        }
    }
}

// The whole history is met in memory instead of grouped by the engine: every window of the
// family shows what the engine's own statements give over the same documents, field by field
// and row by row, in their order. The fixture has what the engine's order decides between:
// documents of one date, numbers and goods codes named in other case, handlers spelled in other
// case, goods on two lines of one order, lines naming no order line and orders never received.
TEST_F(ExecutionReportsTest, TheWholeHistoryShowsWhatTheEnginesStatementsGive) {
    const auto line = [](const QString &table, const QString &code, const QString &goods,
                         const QString &name, double qty, double price, double rate,
                         const QString &jh) {
        db::exec("insert into " + table +
                     " (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Unit, F_Amount, F_Price, "
                     "F_Rate, F_JHcode) values (:c, :g, :n, '五金', 'M6', '个', :q, :p, :r, :j)",
                 {{"c", code},
                  {"g", goods},
                  {"n", name},
                  {"q", qty},
                  {"p", price},
                  {"r", rate},
                  {"j", jh}});
    };
    const struct {
        const char *name;
        execreports::TExecutionSides sides;
        std::function<void(ExecutionReportsTest &)> detail, totals;
        bool unit = false;
    } windows[] = {
        {"purchase",
         {"ddDepotM", "ddDepotD", 1, 1, -1},
         [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdDetailTj>(); },
         [](ExecutionReportsTest &t) { t.open<TFrmCaigouDdTotalTj>(); }},
        {"sales",
         {"ddDepotM", "ddDepotD", -2, -2, 2},
         [](ExecutionReportsTest &t) { t.open<TfrmXiaoshouDdDetailTj>(); },
         [](ExecutionReportsTest &t) { t.open<TFrmXiaoshouDdTotalTj>(); }},
        {"processing",
         {"DepotM", "depotD", -8, 8, std::nullopt},
         [](ExecutionReportsTest &t) { t.open<TfrmWeituoZZdetailTJ>(); },
         [](ExecutionReportsTest &t) { t.open<TfrmWeituoZZtotalTJ>(); },
         true},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        const execreports::TExecutionSides &s = w.sides;
        const bool orders = s.dueHeader == "ddDepotM";
        const auto due = [&](const QString &code, const QString &day, const QString &emp,
                             const QString &client, int checked) {
            if (orders)
                order(code, s.dueKind, day, client, emp, "总仓", checked, {});
            else
                stockDoc(code, s.dueKind, day, client, emp, "总仓", checked, "", {});
        };
        const QString dueLines = s.dueLines;
        // Each window against the engine's statements over the whole history, with each audit
        // choice: first without any document, then over the fixture.
        const auto engine = [&](bool totals, const QString &key, const QString &audit,
                                const db::DataSet &shown) {
            const QString rows = execreports::rowsStatement(s, "", "", "");
            db::DataSet q;
            if (!totals)
                for (const char *money : {"F_yinWG2", "F_yiWG2", "F_yiTH2", "F_weiWG2"})
                    q.setFieldType(QLatin1String(money), db::FieldType::Currency);
            q.open(totals ? execreports::totalsStatement(s, rows, key, w.unit, audit)
                          : execreports::detailStatement(s, rows, audit));
            ASSERT_EQ(shown.fieldCount(), q.fieldCount());
            for (int f = 0; f < q.fieldCount(); ++f) {
                EXPECT_EQ(shown.field(f).name, q.field(f).name);
                EXPECT_EQ(shown.field(f).type, q.field(f).type) << q.field(f).name.toStdString();
            }
            ASSERT_EQ(shown.recordCount(), q.recordCount());
            for (int i = 0; i < q.recordCount(); ++i)
                for (int f = 0; f < q.fieldCount(); ++f)
                    EXPECT_EQ(shown.valueAt(i, f), q.valueAt(i, f))
                        << "row " << i << " " << q.field(f).name.toStdString();
        };
        const QString audits[] = {QString(), "and m.F_CheckFlag = 1 ", "And m.F_CheckFlag = 0 "};
        const auto compareAll = [&] {
            for (int a = 0; a < 3; ++a) {
                SCOPED_TRACE(a);
                w.detail(*this);
                showAll(true);
                audit(a);
                run();
                result()->finishLoad();
                engine(false, QString(), audits[a], *result());
                const QString keys[] = {"m.F_EmpName", "m.F_Client", "m.F_Depot", "m.F_Code"};
                for (int k = 0; k < 4; ++k) {
                    SCOPED_TRACE(k);
                    w.totals(*this);
                    showAll(true);
                    audit(a);
                    group(k);
                    run();
                    engine(true, keys[k], audits[a], *result());
                }
            }
        };
        compareAll();
        // Three orders of one day, numbered against their entry order; one of another day.
        due("DD3", "2024-03-01", "Ann", "宏达五金厂", 1);
        due("dd1", "2024-03-01", "ann", "永信标准件", 0);
        due("DD2", "2024-03-01", "Bob", "宏达五金厂", 1);
        due("DD0", "2024-02-01", "Bob", "永信标准件", 0);
        line(dueLines, "DD3", "G002", "螺母", 4, 1.1, 1, "");
        line(dueLines, "DD3", "G001", "螺栓", 10, 2, 0.5, "");
        line(dueLines, "DD3", "g001", "螺栓甲", 5, 3, 1, ""); // the same goods on a second line
        line(dueLines, "dd1", "g001", "螺栓", 7, 2.5, 1, "");
        line(dueLines, "DD2", "G001", "螺栓", 3, 2, 1, "");
        line(dueLines, "DD2", "G003", "垫圈", 0.3, 0.1, 1, "");
        line(dueLines, "DD0", "G002", "螺母", 2, 1.1, 0.9, "");
        // Completions: in other case, partial, over, given back; naming goods or numbers that
        // have no due line.
        stockDoc("D1", s.doneKind, "2024-03-02", "宏达五金厂", "Ann", "总仓", 0, "", {});
        line("depotD", "D1", "G001", "螺栓", 4, 2, 1, "dd3");
        line("depotD", "D1", "G002", "螺母", 5, 1, 1, "DD3");
        line("depotD", "D1", "G009", "别的", 1, 1, 1, "DD3");
        stockDoc("D2", s.doneKind, "2024-03-03", "永信标准件", "ann", "总仓", 1, "", {});
        line("depotD", "D2", "G001", "螺栓", 7, 2, 1, "DD1");
        line("depotD", "D2", "G003", "垫圈", 0.1, 1, 1, "DD2");
        line("depotD", "D2", "G003", "垫圈", 0.2, 1, 1, "DD2");
        line("depotD", "D2", "G001", "螺栓", 2, 1, 1, "DD9");
        if (s.returnKind) {
            stockDoc("R1", *s.returnKind, "2024-03-04", "宏达五金厂", "Ann", "总仓", 0, "", {});
            line("depotD", "R1", "G001", "螺栓", 1, 2, 1, "DD3");
            line("depotD", "R1", "G001", "螺栓", 1, 2, 1, "D1");
        }

        compareAll();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        db::exec("delete from ddDepotD");
        db::exec("delete from ddDepotM");
    }
}

} // namespace
