/*
 * Two fixtures put a TLinePickerForm over the purchase receipt window: one lists stored receipts
 * with their lines below, the other lists in a single grid what orders still owe. Each seeds its
 * tables in SetUp, builds the picker from a description and finds the picker's datasets by object
 * name. Tests then read what is offered through `listed` and what was appended through the
 * receipt's own `lines`. A pick lands only while the receipt is being entered, so tbNew has to
 * come before it.
 */
#include "DocumentFormTest.h"

#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/LinePickerForm.h"

#include <QCheckBox>

namespace {

// A picker described the way the return's receipt picker is: receipts above, their lines below,
// the supplier and the document date on the receipts, the goods code on the lines.
TLinePickerDescription receiptLines() {
    using Filter = TLinePickerDescription::Filter;
    TLinePickerDescription d;
    d.formName = "DLGTestXZ";
    d.caption = "采购入库单选择";
    // The flag keeps out the seeded return, which has flag -1 and shares its partner with the
    // first receipt.
    d.documentsSql = "Select * from DepotM where F_Flag = 1";
    d.documentsOrder = " Order by F_Code";
    d.operatorsDepotsOnly = true;
    d.linesSql = "Select * from depotD where F_Code = :Code";
    d.linesOrder = " Order by F_ID";
    // The trailing true puts the goods code filter on the lines: typing G002 keeps receipt
    // CGD20260105001 listed and drops only its G001 line.
    d.filters = {{"cbeClient", "供 应 商", "F_Client"},
                 {"dtpFromDate", "开单日期 自", "F_MakeDate", Filter::Test::From},
                 {"edtCode", "货品编码", "F_GoodCode", Filter::Test::StartsWith, true}};
    d.documentColumns = {{"F_Code", "单据编号"}, {"F_Client", "供应商"}, {"F_TotalPrice", "金额"}};
    d.lineColumns = {{"F_GoodCode", "货品编号"},
                     {"F_Amount", "数量"},
                     {"F_Price", "单价"},
                     {"F_TotalPrice", "金额"}};
    // F_TotalPrice is deliberately not among the values, so a total on the receipt can only come
    // from the receipt's own formula. F_JHcode comes from the document, which ties each appended
    // line to the receipt it was picked from.
    d.lineValues = [](const db::DataSet &line, const db::DataSet &document) -> db::Params {
        return {{"F_GoodCode", line.value("F_GoodCode")}, {"F_GoodName", line.value("F_GoodName")},
                {"F_JHcode", document.value("F_Code")},   {"F_Rate", 1},
                {"F_Price", line.value("F_Price")},       {"F_Amount", line.value("F_Amount")}};
    };
    return d;
}

class LinePickerTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        // The two receipts lie one day apart, so a From date of 2026-01-06 separates them.
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_MakeDate,"
                 "F_TotalPrice) values('CGD20260105001',1,1,'总仓','宏达五金厂','2026-01-05',12),"
                 "('CGD20260106001',1,1,'总仓','永信标准件','2026-01-06',3),"
                 "('CTD20260106001',-1,-1,'总仓','宏达五金厂','2026-01-06',1)");
        db::exec("insert into depotD(F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_TotalPrice)"
                 " values('CGD20260105001','G001','六角螺栓',4,2.5,10),"
                 "('CGD20260105001','G002','平垫圈',10,0.2,2),"
                 "('CGD20260106001','G001','六角螺栓',1,3,3)");
    }
    // The test body owns the picker. `documents` and `listed` are its children, so they dangle
    // once it is destroyed and are set anew by the next call.
    std::unique_ptr<TLinePickerForm> openPicker() {
        auto picker = std::make_unique<TLinePickerForm>(receiptLines(), *form, form);
        documents = picker->findChild<db::DataSet *>("QryMain");
        listed = picker->findChild<db::DataSet *>("QryTable");
        return picker;
    }
    db::DataSet *documents = nullptr, *listed = nullptr;
};

// Filters narrow the documents and the lines; typed wildcards are taken as text.
TEST_F(LinePickerTest, FiltersNarrowDocumentsAndLines) {
    auto picker = openPicker();
    // No partner name contains a percent sign, so "%" must list nothing; passed on as a wildcard
    // it would list both receipts.
    struct Case {
        QString client, code;
        bool fromTicked;
        QStringList documents, lines; // the lines of the first document listed
    } cases[] = {
        {"", "", false, {"CGD20260105001", "CGD20260106001"}, {"G001", "G002"}},
        {"宏达", "", false, {"CGD20260105001"}, {"G001", "G002"}},
        {"宏达", "G002", false, {"CGD20260105001"}, {"G002"}},
        {"", "", true, {"CGD20260106001"}, {"G001"}},
        {"%", "", false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.client.toStdString() + "/" + c.code.toStdString());
        picker->setFilterText("cbeClient", c.client);
        picker->setFilterText("edtCode", c.code);
        // The date is set in every case, so only the tick box decides whether it counts.
        picker->findChild<QDateEdit *>("dtpFromDate")->setDate(QDate(2026, 1, 6));
        picker->findChild<QCheckBox *>("dtpFromDateCheck")->setChecked(c.fromTicked);
        picker->findChild<QToolButton *>("tbQuery")->click();
        EXPECT_EQ(column(documents, "F_Code"), c.documents);
        EXPECT_EQ(column(listed, "F_GoodCode"), c.lines);
    }
}

// 单选 appends the current line, 整单 every listed line of the document, through the target's
// surface: its own line rules run, and nothing is appended outside the edit state.
TEST_F(LinePickerTest, SingleAndWholeDocumentPicksAppendThroughTheSurface) {
    auto picker = openPicker();
    // This makes a line current, so the zero count below comes from the receipt's state and not
    // from an empty list.
    picker->findChild<QToolButton *>("tbQuery")->click();
    picker->findChild<QToolButton *>("tbDanXuan")->click();
    EXPECT_EQ(picker->pickedCount(), 0) << "the receipt is not being entered";

    click("tbNew");
    lines->cancel(); // the empty line the new document opens
    // Rows count from zero, so this is G002, the second line of the first receipt. Picking a line
    // other than the first shows that the current one is taken.
    listed->moveTo(1);
    picker->findChild<QToolButton *>("tbDanXuan")->click();
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(lines->asString("F_GoodCode"), "G002");
    EXPECT_EQ(lines->asString("F_JHcode"), "CGD20260105001");
    // The line carries the new receipt's number; the source's number stays in F_JHcode.
    EXPECT_EQ(lines->asString("F_Code"), todayNumber(1));
    // 10 pieces at 0.2 make 2.
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 2) << "the receipt's own formula ran";

    // The description sets no leaveOutKey, so the whole document brings G002 a second time: one
    // line from the single pick plus two makes three, and pickedCount runs on across both buttons.
    picker->findChild<QToolButton *>("tbQuanXuan")->click();
    EXPECT_EQ(column(lines, "F_GoodCode"), (QStringList{"G002", "G001", "G002"}));
    EXPECT_EQ(picker->pickedCount(), 3);
}

// Prices and totals disappear from both grids while quantities stay. The session is changed before
// the picker is built, and each round builds a new one.
TEST_F(LinePickerTest, AmountsAreHiddenWithoutThePriceRight) {
    for (bool seesPrices : {true, false}) {
        SCOPED_TRACE(seesPrices);
        session().CanSeePrices = seesPrices;
        session().CurOperatorCode = seesPrices ? "000" : "101";
        auto picker = openPicker();
        for (const char *name : {"DBGridEh1", "DBGridEh2"}) {
            auto *g = picker->findChild<grid::DataGrid *>(name);
            // A hidden column still has to exist. The assertion also stops a negative index from
            // reaching column().
            const int total = g->findColumn("F_TotalPrice");
            ASSERT_GE(total, 0) << name;
            EXPECT_EQ(g->column(total).visible, seesPrices) << name;
        }
        auto *g = picker->findChild<grid::DataGrid *>("DBGridEh2");
        EXPECT_EQ(g->column(g->findColumn("F_Price")).visible, seesPrices);
        EXPECT_TRUE(g->column(g->findColumn("F_Amount")).visible);
    }
}

// A picker over what orders still owe: the ordered quantity less what receipts naming the order
// took plus what returns naming it gave back, listed in one grid.
TLinePickerDescription owedOrderLines() {
    using Role = linepickers::TOutstanding::Role;
    TLinePickerDescription d;
    d.formName = "DLGTestOwedXZ";
    d.caption = "订单货品选择";
    // The list is read from the work table, not from the orders, so it shows what fillSql last put
    // there.
    d.linesSql = "select rowid as F_RowId, * from tempDdGood where 1 = 1";
    d.linesOrder = " order by F_JHcode, F_code";
    d.workTable = "tempDdGood";
    // Each entry gives header table, line table, document flag and role. Receipts and returns
    // share their tables and differ only by flag. For CDD1 G001 this gives 100 owed - 60 taken +
    // 10 given back = 50.
    d.fillSql = {linepickers::outstandingSql({{{"ddDepotM", "ddDepotD", 1, Role::Owed},
                                               {"DepotM", "depotD", 1, Role::Taken},
                                               {"DepotM", "depotD", -1, Role::GivenBack}}})};
    d.leaveOutKey = "F_JHcode";
    d.outstandingColumn = "F_weiWG";
    // The list is filled while the picker opens, so the tests can read rows without pressing
    // tbQuery.
    d.listOnOpen = true;
    d.filters = {{"edtCode", "货品编码", "F_code", TLinePickerDescription::Filter::Test::StartsWith,
                  true}};
    d.lineColumns = {{"F_JHcode", "订单号"}, {"F_code", "货品编码"}, {"F_weiWG", "未完成数"}};
    d.linesFormat = TColumnFormat::OrderQuantities;
    // The second dataset goes unused because this picker has no documents grid; the order number
    // is on the line itself. The quantity offered is the remainder, not what was ordered.
    d.lineValues = [](const db::DataSet &line, const db::DataSet &) -> db::Params {
        return {{"F_JHcode", line.value("F_JHcode")}, {"F_GoodCode", line.value("F_code")},
                {"F_GoodName", line.value("F_name")}, {"F_Price", line.value("F_price")},
                {"F_Rate", 1},                        {"F_Amount", line.value("F_weiWG")}};
    };
    return d;
}

class OutstandingPickerTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        // The second partner's name begins with the whole of the first's, so a match by prefix
        // would let CDD2 into the list.
        db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_Client) values"
                 "('CDD1',1,1,'宏达五金厂'),('CDD2',1,1,'宏达五金厂二厂')");
        // CDD1 has G001 twice, 40 and 60, which must come out as one row of 100.
        db::exec("insert into ddDepotD(F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price) values"
                 "('CDD1','G001','六角螺栓',40,2),('CDD1','G001','六角螺栓',60,2),"
                 "('CDD1','G002','平垫圈',10,0.2),('CDD2','G001','六角螺栓',5,2)");
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values"
                 "('CGD1',1,1,'宏达五金厂'),('CTD1',-1,-1,'宏达五金厂'),"
                 "('CGD2',1,1,'宏达五金厂二厂')");
        // Two of these lines must not count: the 7 that name no order, and the 30 booked by the
        // other partner against CDD1. Counting the 30 would leave 20 instead of 50. G002 is
        // received in full and leaves 0.
        db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_JHcode) values"
                 "('CGD1','G001',60,'CDD1'),('CGD1','G002',10,'CDD1'),('CGD1','G001',7,''),"
                 "('CTD1','G001',10,'CDD1'),('CGD2','G001',30,'CDD1')");
        click("tbNew");
        // The description has no partner filter, so the name comes from the receipt and must be
        // there before the picker opens.
        w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    }
    std::unique_ptr<TLinePickerForm> openPicker() {
        auto picker = std::make_unique<TLinePickerForm>(owedOrderLines(), *form, form);
        listed = picker->findChild<db::DataSet *>("QryTable");
        return picker;
    }
    // One string per row: order, goods, then ordered/taken/given back/outstanding. Rows are read
    // by index, which leaves the picker's current line alone.
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < listed->recordCount(); ++i)
            out << QString("%1 %2 %3/%4/%5/%6")
                       .arg(listed->valueAt(i, "F_JHcode").toString(),
                            listed->valueAt(i, "F_code").toString())
                       .arg(listed->valueAt(i, "F_yinWG").toDouble())
                       .arg(listed->valueAt(i, "F_yiWG").toDouble())
                       .arg(listed->valueAt(i, "F_yiTH").toDouble())
                       .arg(listed->valueAt(i, "F_weiWG").toDouble());
        return out;
    }
    db::DataSet *listed = nullptr;
};

// Only the partner's own documents count, by the exact name; lines that name no order count
// nowhere. The sign boxes choose which remainders are listed.
TEST_F(OutstandingPickerTest, ListsWhatIsStillOwedUnderTheSignBoxes) {
    auto picker = openPicker();
    struct Case {
        bool positive, zero, negative;
        QStringList rows;
    } cases[] = {
        {true, false, false, {"CDD1 G001 100/60/10/50"}},
        {true, true, false, {"CDD1 G001 100/60/10/50", "CDD1 G002 10/10/0/0"}},
        {false, true, false, {"CDD1 G002 10/10/0/0"}},
        {false, false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rows().join(";").toStdString());
        // setChecked does not emit clicked, so the three boxes can be set one by one and tbQuery
        // lists once for the combination.
        picker->findChild<QCheckBox *>("CheckBox3")->setChecked(c.positive);
        picker->findChild<QCheckBox *>("CheckBox1")->setChecked(c.zero);
        picker->findChild<QCheckBox *>("CheckBox2")->setChecked(c.negative);
        picker->findChild<QToolButton *>("tbQuery")->click();
        EXPECT_EQ(rows(), c.rows);
    }
    // The price is the order line's.
    picker->findChild<QCheckBox *>("CheckBox3")->click();
    // The last case left every box off, so the click turned CheckBox3 on and listed again by
    // itself.
    ASSERT_EQ(listed->recordCount(), 1);
    EXPECT_DOUBLE_EQ(listed->valueAt(0, "F_price").toDouble(), 2);
}

// A picked line leaves the list at once, and lines the document already has are not offered.
TEST_F(OutstandingPickerTest, PickedAndPresentLinesAreLeftOut) {
    {
        // The inner scope destroys this picker before the second one opens; only the unsaved
        // receipt line carries over.
        auto picker = openPicker();
        ASSERT_EQ(rows(), QStringList{"CDD1 G001 100/60/10/50"});
        picker->findChild<QToolButton *>("tbDanXuan")->click();
        EXPECT_EQ(rows(), QStringList());
    }
    // This fixture does not cancel the empty line of the new receipt, so the picked one is looked
    // for at the end.
    lines->last();
    EXPECT_EQ(lines->asString("F_JHcode"), "CDD1");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 50);
    auto again = openPicker();
    EXPECT_EQ(rows(), QStringList());
}

// The exclusion list cannot be written: said, not swallowed.
TEST_F(OutstandingPickerTest, AFailedExclusionListIsSaid) {
    // The receipt needs a line naming an order, or there would be nothing to write to the
    // exclusion list and the trigger would not fire.
    lines->append();
    lines->setValue("F_GoodCode", "G001");
    lines->setValue("F_JHcode", "CDD1");
    lines->post();
    // SQLite shows a temp trigger only to the connection that created it, so it is made on
    // connection().
    db::exec("create temp trigger refuse before insert on tempCode "
             "begin select raise(abort, 'tempCode refused'); end",
             {}, connection());
    // Opening already fills the list, so the refusal is reported here, exactly once.
    auto picker = openPicker();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().contains("tempCode refused"))
        << prompts.lastMessage().toStdString();
}

} // namespace
