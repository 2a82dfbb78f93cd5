/*
 * Drives the stock document query form through its controls and compares what it finds and shows
 * with the fixture's documents. The first test gives checkFilters a table of control settings with
 * the document numbers each must leave; Codes is a set, so the order of the rows found does not
 * matter. The other tests open the form themselves, look widgets up by object name and read both
 * the result set and the grid model. Choosing a type also resets the counterparty controls, so a
 * type has to be set before any counterparty text.
 */
#include "DocumentQueryFixture.h"

namespace {

using Codes = std::set<QString>;

const Codes AllStock = {"CGD20240105001", "CGD20240210001", "XSD20240211001", "CTD20240212001",
                        "XTD20240213001", "SCD20240214001", "LCD20240215001", "DBD20240216001",
                        "PDD20240217001", "WCD20240218001", "DRD20240219001", "QTD20240220001"};

TEST_F(DocumentQueryTest, StockQueryFiltersByEachControl) {
    using T = DocumentQueryTest;
    // Several cases work as pairs that pin down the matching rule. " A" finds only CGD20240210001
    // while "A" finds two other documents, so a leading blank counts in a reference number; the
    // handler's blanks do not. "%1" finds nothing because the percent sign is no wildcard.
    checkFilters<TFrmInDanjuDeptCX>({
        {"nothing filled", [](T &) {}, AllStock},
        {"type 采购收货", item("cbbtype", 1), {"CGD20240105001", "CGD20240210001"}},
        {"type 代工入库", item("cbbtype", 17), {"DRD20240219001"}},
        {"reference number as typed, prefix", text("edtoldcode", " A"), {"CGD20240210001"}},
        {"reference number prefix", text("edtoldcode", "A"), {"XSD20240211001", "XTD20240213001"}},
        {"a quote mark is ordinary text", text("edtoldcode", "O'B"), {"CGD20240105001"}},
        {"an operator's percent sign is text", text("edtoldcode", "%1"), {}},
        {"supplier of the chosen type",
         [](T &t) {
             // The type goes first: changing it empties the counterparty text, so a name entered
             // earlier would be lost.
             t.setItem("cbbtype", 1);
             t.setText("cbeClient", "宏达");
         },
         {"CGD20240105001"}},
        {"source depot of a transfer",
         [](T &t) {
             // Type 10 brings up the depot list in place of the partner field, so the source depot
             // is entered in cbbdept; "分" is enough to match 分仓.
             t.setItem("cbbtype", 10);
             t.setText("cbbdept", "分");
         },
         {"DBD20240216001"}},
        {"department as typed",
         [](T &t) {
             t.setItem("cbbtype", 5);
             t.setText("cbbdept", " 一车间");
         },
         {}},
        {"depot prefix", text("cbbDepot", "分"), {"CGD20240210001", "LCD20240215001"}},
        {"depot as typed", text("cbbDepot", "分 "), {}},
        {"handler trimmed",
         text("cbbEmpName", " 张三 "),
         {"CGD20240105001", "XSD20240211001", "XTD20240213001"}},
        {"goods code prefix on the lines",
         text("cbeGoodCode", "G002"),
         {"CGD20240210001", "CTD20240212001"}},
        {"goods name contained in the lines",
         text("edtGoodName", "垫"),
         {"CGD20240210001", "CTD20240212001"}},
        {"goods type and name together",
         [](T &t) {
             // The literal holds a single backslash, the character goods types such as \紧固件 start
             // with.
             t.setText("cbeType", "\\紧固");
             t.setText("edtGoodName", "螺栓");
         },
         {"CGD20240105001", "XSD20240211001", "XTD20240213001"}},
        {"audited", item("RadioGroup1", 1), {"CGD20240105001"}},
        {"type and audit together",
         [](T &t) {
             // Type 1 alone leaves two documents and audit item 1 keeps CGD20240105001, so item 2
             // must leave just the other one.
             t.setItem("cbbtype", 1);
             t.setItem("RadioGroup1", 2);
         },
         {"CGD20240210001"}},
    });
}

// Amounts and quantities by the stock effect, the kind in words, and the pale orange of a
// negative amount.
TEST_F(DocumentQueryTest, StockQueryShowsSignedAmountsAndKindNames) {
    openAllDates<TFrmInDanjuDeptCX>();
    run();
    const std::vector<std::tuple<const char *, const char *, double, bool>> rows = {
        {"CGD20240105001", "采购收货", 10, false}, {"XSD20240211001", "销售出货", -4, true},
        {"CTD20240212001", "采购退货", -2, true},  {"XTD20240213001", "销售退货", 3, false},
        {"DBD20240216001", "库存调拨", 1, false},  {"WCD20240218001", "委托出库", -1, true},
        {"DRD20240219001", "代工入库", 1, false},  {"QTD20240220001", "", 1, false},
    };
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    for (const auto &[code, kind, qty, orange] : rows) {
        SCOPED_TRACE(code);
        // A failed locate has to end the test here, since the position read next would belong to
        // some other row.
        ASSERT_TRUE(result()->locate("F_Code", code));
        const int pos = result()->recNo();
        EXPECT_EQ(shownText(code, "F_flag"), kind);
        EXPECT_DOUBLE_EQ(result()->valueAt(pos, "F_amount").toDouble(), qty);
        // The amount carries the same sign as the quantity at ten per unit: the sale of -4 shows
        // -40.
        EXPECT_DOUBLE_EQ(result()->valueAt(pos, "F_totalPrice").toDouble(), qty * 10);
        // The result's record position doubles as the grid row. A row without a background gives a
        // default brush, whose colour is black and so never equals the orange.
        const QColor background =
            grid->model()->index(pos, 0).data(Qt::BackgroundRole).value<QBrush>().color();
        EXPECT_EQ(background == QColor(255, 227, 200), orange);
    }
}

// The type decides which counterparty control shows, under which label, with which list or
// picker; a new type starts with both empty.
TEST_F(DocumentQueryTest, TheTypeSwitchesTheCounterpartyControl) {
    open<TFrmInDanjuDeptCX>();
    // The form is already open, so the departments can only appear if the list is read later. The
    // kptype row must stay out of it.
    db::exec("insert into t_code(F_name, F_type) values('一车间','department'),"
             "('二车间','department'),('增值税','kptype')");
    auto *list = w<QComboBox>("cbbdept");
    auto *partner = w<QLineEdit>("cbeClient");
    auto *label = w<QLabel>("Label4");
    EXPECT_TRUE(list->isHidden() && partner->isHidden() && label->isHidden());

    // Supplier and Client share one line edit and differ in label and in the kind their picker is
    // opened with.
    enum Shown { None, List, Supplier, Client };
    struct Row {
        int item;
        Shown shown;
        const char *label;
        QStringList listed;
    };
    const QStringList departments = {"一车间", "二车间"}, depots = {"总仓", "分仓"};
    const Row rows[] = {
        {1, Supplier, "供 应 商：", {}},
        {2, Supplier, "供 应 商：", {}},
        {3, Client, "客    户：", {}},
        {4, Client, "客    户：", {}},
        {5, List, "生产部门：", departments},
        {6, List, "领用部门：", departments},
        {7, List, "领用部门：", departments},
        {8, Client, "相关单位：", {}},
        {9, Client, "相关单位：", {}},
        {10, List, "调出仓库：", depots},
        {11, None, "", {}},
        {12, List, "物料仓库：", depots},
        {13, List, "物料仓库：", depots},
        {14, Supplier, "加工单位：", {}},
        {15, Supplier, "加工单位：", {}},
        {16, Client, "加工单位：", {}},
        {17, Client, "加工单位：", {}},
        {0, None, "", {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item);
        // Both controls are filled before every switch, the hidden one too, so the empty texts
        // below prove clearing even between two types of the same kind, such as 1 and 2.
        partner->setText("宏达");
        list->setEditText("总");
        setItem("cbbtype", r.item);
        EXPECT_EQ(partner->text(), "");
        EXPECT_EQ(list->currentText(), "");
        EXPECT_EQ(list->isVisible(), r.shown == List);
        EXPECT_EQ(partner->isVisible(), r.shown == Supplier || r.shown == Client);
        EXPECT_EQ(label->isVisible(), r.shown != None);
        if (r.shown != None) {
            EXPECT_EQ(label->text(), r.label);
        }
        if (r.shown == List) {
            EXPECT_EQ(items("cbbdept"), r.listed);
        }
        // -1 means no dialog came up and -2 one of another class; a picker reports 0 for suppliers
        // and 1 for clients.
        int pickedKind = -1;
        if (r.shown == Supplier || r.shown == Client)
            prompts.answerDialog([&pickedKind](QDialog *d) {
                auto *picker = qobject_cast<TDlgCltXz *>(d);
                pickedKind = picker ? picker->PartnerKind : -2;
                return int(QDialog::Rejected);
            });
        // Triggered for list and empty rows as well, where no answer is prepared and the kind must
        // stay -1.
        w<QAction>("cbeClientButton")->trigger();
        EXPECT_EQ(pickedKind, r.shown == Supplier ? 0 : r.shown == Client ? 1 : -1);
    }
    // Stocktaking hides the counterparty: no counterparty condition remains.
    setItem("cbbtype", 11);
    // With both dates unticked the type is the only condition left, and it matches the one
    // stocktaking document.
    for (const char *picker : {"dtpFromDate", "dtpToDate"})
        w<TCheckDatePicker>(picker)->setChecked(false);
    EXPECT_EQ(codes(), Codes{"PDD20240217001"});
}

} // namespace
