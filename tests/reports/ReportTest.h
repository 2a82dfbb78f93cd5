/*
 * Supplies what the report-window tests share: two windows described just for testing and a
 * fixture that adds three stock documents to the trade fixture. A test calls open() to make a
 * window the current form; the helpers that click, read cells or compare rows then look their
 * widgets up by object name in that form, so a window has to be open first. run() presses the
 * query button, and the results are read afterwards from the window's data set QryTable. Documents
 * go into DepotM and depotD by plain SQL, without any document window.
 */
#pragma once

#include "trade/TradeTest.h"

#include "core/DocKinds.h"
#include "core/SessionLoad.h"
#include "basedata/CheckDatePicker.h"
#include "reports/ReportForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

#include <map>

// A query window that exists only for the tests: the stock documents with every kind of filter
// control, row colours and the drill-down by the row's kind.
class TFrmTestCX : public TReportForm {
public:
    // Being static, it can serve as the constructor's default argument; a test can also take the
    // description, change a member and pass it in.
    static TReportDescription describe() {
        using namespace filters;
        TReportDescription d;
        d.formName = "FrmTestCX";
        d.caption = "测试单据查询";
        d.select = "select F_CheckFlag,F_OldCode,F_Code,F_MakeDate,F_client,F_depot,F_date,"
                   "F_totalPrice,F_flag,F_amount,F_mem from DepotM Where (1=1) ";
        d.orderBy = "Order By F_makedate";
        // The type combo's captions pair by position with the values after them: none for ==全部==,
        // 1 for 采购收货, -2 for 销售出货, the same F_Flag values that the fixture's documents carry.
        d.filters = {
            typeCombo("cbbtype", "查询类型：", "F_flag", {"==全部==", "采购收货", "销售出货"},
                      {QVariant(), 1, -2}),
            edit("edtoldcode", "原始单号：", "F_OldCode", db::Match::Prefix, false),
            partner("cbeClient", "供 应 商：", "F_client", db::Match::Contains, 0),
            combo("cbbDepot", "仓    库：", "F_Depot", db::Match::Equal, depotListSql()),
            combo("cbbEmpName", "经 手 人：", "F_empName", db::Match::Prefix, EmployeeListSql),
            goodsCode(),
            goodsName(),
            goodsType(),
            audit(),
        };
        d.layoutKey = "testcx";
        d.exportFileName = "测试单据列表";
        d.templateName = "frTestCX";
        d.rowColour = TRowColour::below("F_amount", 0, true, TRowColour::Style::PaleOrange);
        TDrillDown drill;
        drill.table = TDocTable::Stock;
        drill.flags = {1, -1, 2, -2, 3, -3, 4, 5, -5, 8, -8, 9, -9, 10, 11, 12, 13};
        d.drillDown = drill;
        return d;
    }
    explicit TFrmTestCX(const TReportDescription &d = describe(), QWidget *parent = nullptr)
        : TReportForm(d, parent) {
        // Called here because a virtual call made while TReportForm is still being constructed
        // would not reach this class's createMemberControls().
        initialize();
    }

protected:
    // A memo of the member's own, where Enter belongs to the text.
    void createMemberControls() override {
        auto *memo = new QPlainTextEdit(GroupBox1);
        memo->setObjectName("edtMem");
        addFilterWidget("备    注：", memo);
    }
};

// A statistics window that exists only for the tests: the stock per depot or goods rebuilt in
// tempDepot, with a grouping and a show-all check box.
class TFrmTestTJ : public TReportForm {
public:
    static TReportDescription describe() {
        TReportDescription d;
        d.kind = TReportKind::Statistics;
        d.formName = "FrmTestTJ";
        d.caption = "测试库存统计";
        d.depotRestriction = TDepotRestriction::MasterDepotFilterIfOwn;
        d.filters = {filters::goodsCode(), filters::audit("rgSH", "m.F_checkFlag")};
        d.select = "select * from tempDepot ";
        d.orderBy = "order by F_Depot";
        d.layoutKey = "testtj";
        d.formatKind = TColumnFormat::StockFigures;
        d.priceMode = TPriceHiding::PriceAndSecondColumns;
        d.twoFormats = true;
        d.templateName = "frTestTJ";
        d.designMode = TListVariables::WithMemoCaption;
        d.reportValues << "memoCaption";
        d.statistics.progressMax = 5;
        d.statistics.groupItems = {"仓    库", "货    品"};
        // Pairs by position with groupItems: the first choice groups by m.F_Depot, the second by
        // d.F_GoodCode. The aliases are those of the join in buildWorkTable(), so the two have to
        // change together.
        d.statistics.groupKeys = {"m.F_Depot", "d.F_GoodCode"};
        // The work table keeps the grouping key in F_Depot whatever the grouping is, so with the
        // second choice this column holds goods codes.
        d.statistics.keyColumn = "F_Depot";
        d.statistics.showAllCaption = "显示零库存";
        d.statistics.showAllFilter = rowfilters::anyNonZero({"F_End"});
        return d;
    }
    explicit TFrmTestTJ(QWidget *parent = nullptr) : TReportForm(describe(), parent) {
        initialize();
    }
    using TReportForm::filterConditions;

protected:
    // Works in two passes over tempDepot. Signed quantities are summed per key into rows flagged
    // 0, these are summed again into rows flagged 1, and then the 0 rows are deleted; without that
    // last step the final select would show a key twice. From the fixture's three documents,
    // unfiltered, 总仓 gets 10 - 4 = 6 and 分仓 gets 5.
    void buildWorkTable() override {
        TConditionOptions o;
        o.goodsSubselect = false;
        o.columns = {{"cbeGoodCode", "d.F_GoodCode"}};
        const db::Condition c = filterConditions(o);
        runStep("delete from tempDepot");
        runStep("insert into tempDepot (F_Depot, F_End, F_flag) select " + groupKey() +
                    ", sum(d.F_Amount * m.F_OperFlag), 0 from depotD as d join DepotM as m on "
                    "d.F_Code = m.F_Code where (1=1) " +
                    depotRestrictionText(description().depotRestriction) + c.text() + "group by " +
                    groupKey(),
                c.params());
        runStep("insert into tempDepot (F_Depot, F_End, F_flag) select F_Depot, sum(F_End), 1 "
                "from tempDepot where F_flag = 0 group by F_Depot");
        runStep("delete from tempDepot where F_flag = 0");
    }
};

// Stock documents of three kinds over two months, with lines, on the trade fixture.
class ReportTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        // The lines copy their goods from t_goods, so the base SetUp has to run first. The
        // documents differ in depot, partner, kind and audit flag, and the original numbers
        // include a quote (O'Brien-1) and a leading blank ( A1), which filter texts have to cope
        // with.
        addDocument("CGD20240105001", 1, 1, "2024-01-05", "总仓", "宏达五金厂", "张三", "O'Brien-1",
                    10, 1, {{"G001", 10}});
        addDocument("CGD20240210001", 1, 1, "2024-02-10", "分仓", "永信标准件", "", " A1", 5, 0,
                    {{"G002", 5}});
        addDocument("XSD20240211001", -2, -1, "2024-02-11", "总仓", "宏达五金厂", "张三", "A2", 4,
                    0, {{"G001", 4}});
    }
    // The window goes before the base fixture is torn down, so it does not outlive what it was
    // opened on. The QPointer is null if no window is left, and deleting null does nothing.
    void TearDown() override {
        delete form.data();
        TradeTest::TearDown();
    }

public: // the helpers are also used by the tables of cases
    // The steps SQLite takes for a statement, joined by " / ".
    static std::string queryPlan(const QString &sql) {
        QStringList steps;
        db::Statement q("explain query plan " + sql);
        while (q.next())
            steps << q.value(q.columnCount() - 1).toString();
        return steps.join(" / ").toStdString();
    }
    // flag is the document's kind and sign the direction of its stock movement. The day fills both
    // date columns, and the total is ten times the amount: 4 gives a F_TotalPrice of 40.
    void addDocument(const QString &code, int flag, int sign, const QString &day,
                     const QString &depot, const QString &client, const QString &emp,
                     const QString &oldCode, double amount, int checked,
                     const std::vector<std::pair<QString, double>> &lines) {
        db::exec("insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, "
                 "F_Client, F_EmpName, F_OldCode, F_Mem, F_TotalPrice, F_Amount, F_CheckFlag) "
                 "values (:c, :f, :s, :d, :d, :dp, :cl, :e, :o, '', :t, :a, :k)",
                 {{"c", code},
                  {"f", flag},
                  {"s", sign},
                  {"d", day},
                  {"dp", depot},
                  {"cl", client},
                  {"e", emp},
                  {"o", oldCode},
                  {"t", amount * 10},
                  {"a", amount},
                  {"k", checked}});
        // Insert from select: a goods code that t_goods does not hold adds no line and raises no
        // error.
        for (const auto &[goods, qty] : lines)
            db::exec("insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Amount) "
                     "select :c, F_Code, F_Name, F_Type, :q from t_goods where F_Code = :g",
                     {{"c", code}, {"g", goods}, {"q", qty}});
    }

    // A header without lines, then lines with their own amounts and costs.
    void header(const QString &code, int flag, int sign, const QString &day, const QString &depot,
                const QString &client) {
        addDocument(code, flag, sign, day, depot, client, "", "", 0, 0, {});
    }
    void line(const QString &code, const QString &goods, double qty, double money = 0,
              double cost = 0, int role = 0, const QString &name = QString(), double price = 0) {
        // A null name is bound as SQL NULL, so coalesce falls back to the master name; an empty
        // but non-null string is stored as an empty name. The role ends up in the line's F_flag.
        db::exec("insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Unit, "
                 "F_Amount, F_Price, F_TotalPrice, F_CBprice, F_flag) select :c, F_Code, "
                 "coalesce(:n, F_Name), F_Type, F_Spec, F_Unit, :q, :p, :m, :k, :r from t_goods "
                 "where F_Code = :g",
                 {{"c", code},
                  {"g", goods},
                  {"q", qty},
                  {"p", price},
                  {"m", money},
                  {"k", cost},
                  {"r", role},
                  {"n", name.isNull() ? QVariant() : QVariant(name)}});
    }
    void run() { click("tbQuery"); }
    // Rows of the shown result: "depot/goods" -> the fields' values.
    std::map<QString, QStringList> rows(const QStringList &fields) {
        // The result must have both F_Depot and F_GoodCode. If two rows share a key, the later one
        // replaces the earlier.
        std::map<QString, QStringList> out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i) {
            QStringList values;
            for (const QString &f : fields)
                values << q->valueAt(i, f).toString();
            out[q->valueAt(i, "F_Depot").toString() + "/" +
                q->valueAt(i, "F_GoodCode").toString()] = values;
        }
        return out;
    }
    // Changes the shared session, so the loss of the right also holds for windows opened later in
    // the same test.
    void dropPriceRight() {
        Session &s = session();
        s.CurOperatorCode = "001";
        s.CanSeePrices = false;
        s.PriceHiddenSuffix = "1";
    }
    void ownDepots(const QString &list) {
        Session &s = session();
        s.CurOperatorCode = "001";
        s.OwnDepotsOnly = 1;
        s.OperDepotList = list;
        // Comes last because it works from the session it is given, which must already hold the
        // flag and the list.
        BuildDepotFilters(s);
    }
    QStringList visibleFields() {
        QStringList out;
        auto *g = w<grid::DataGrid>("DBGridEh1");
        for (int i = 0; i < g->columnCount(); ++i)
            out << g->column(i).fieldName;
        return out;
    }

    template <class Form> Form *open() {
        // One window at a time: the former one is deleted first, so pointers got from it through
        // w() or result() are invalid afterwards and have to be fetched again.
        delete form.data();
        auto *f = new Form;
        form = f;
        f->resize(1000, 600);
        f->show();
        return f;
    }

    template <class T = QWidget> T *w(const QString &name) {
        T *found = form->findChild<T *>(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void click(const QString &name) { w<QToolButton>(name)->click(); }
    // Clicks the button and tells whether a print preview came up (and was closed).
    bool previewsOn(const QString &button) {
        bool previewed = false;
        // The answer must be in place before the click, since a modal dialog keeps click() from
        // returning until it is closed.
        prompts.answerDialog([&](QDialog *) {
            previewed = true;
            return int(QDialog::Accepted);
        });
        click(button);
        return previewed;
    }
    bool enabled(const QString &name) { return w<QToolButton>(name)->isEnabled(); }
    db::DataSet *result() { return w<db::DataSet>("QryTable"); }
    QStringList column(const QString &field) {
        QStringList out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i)
            out << q->valueAt(i, field).toString();
        return out;
    }
    QString status(int panel) { return w<QLabel>(QString("StatusPanel%1").arg(panel))->text(); }
    // The shown result, read to its end, holds the rows of the statement sql: the same fields of
    // the same types, and row for row the same values and shown texts; but where a group joins
    // texts alike but for case, which of them it shows depends on the order its rows are read,
    // in the engine's plan as in code, and either is the group's.
    void expectRowsOf(const QString &sql) {
        db::DataSet *got = result();
        db::DataSet want;
        want.onGetText = got->onGetText; // the window's display rules
        want.open(sql);
        // Rows may still be waiting to be fetched; without this the record counts below could
        // differ although the results agree.
        got->finishLoad();
        // ASSERT, so that a difference in size or fields stops here and the loops do not index
        // rows or columns that one side lacks.
        ASSERT_EQ(got->recordCount(), want.recordCount());
        ASSERT_EQ(got->fieldNames(), want.fieldNames());
        for (int c = 0; c < want.fieldCount(); ++c)
            EXPECT_EQ(int(got->field(c).type), int(want.field(c).type)) << c;
        const auto same = [](const QVariant &a, const QVariant &b) {
            if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
                return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
            return a == b;
        };
        // Counts all differing cells but prints just the first four, so a wholly wrong result does
        // not flood the log.
        int wrong = 0;
        for (int r = 0; r < want.recordCount(); ++r)
            for (int c = 0; c < want.fieldCount(); ++c)
                if (!same(got->valueAt(r, c), want.valueAt(r, c)) ||
                    !same(got->displayTextAt(r, c), want.displayTextAt(r, c)))
                    if (++wrong < 5)
                        ADD_FAILURE() << "row " << r << " " << want.field(c).name.toStdString()
                                      << ": " << got->valueAt(r, c).toString().toStdString()
                                      << " for " << want.valueAt(r, c).toString().toStdString();
        EXPECT_EQ(wrong, 0);
    }
    // key (with "/" and the goods field when one is named) -> the fields' values as numbers, over
    // the result or another data set.
    using Rows = std::map<QString, QStringList>;
    // A closed data set gives an empty map, and a repeated key keeps its last row. QString::number
    // writes six significant digits, so 1234567 becomes "1.23457e+06" and expected values have to
    // be written the same way.
    Rows byKey(const QString &key, const QStringList &fields, const QString &goods = QString(),
               db::DataSet *q = nullptr) {
        Rows out;
        q = q ? q : result();
        for (int i = 0; q->active() && i < q->recordCount(); ++i) {
            QStringList v;
            for (const QString &f : fields)
                v << QString::number(q->valueAt(i, f).toDouble());
            QString k = q->valueAt(i, key).toString();
            if (!goods.isEmpty())
                k += "/" + q->valueAt(i, goods).toString();
            out[k] = v;
        }
        return out;
    }

    QPointer<TReportForm> form;
};
