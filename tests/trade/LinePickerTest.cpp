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
    d.documentsSql = "Select * from DepotM where F_Flag = 1";
    d.documentsOrder = " Order by F_Code";
    d.operatorsDepotsOnly = true;
    d.linesSql = "Select * from depotD where F_Code = :Code";
    d.linesOrder = " Order by F_ID";
    d.filters = {{"cbeClient", "供 应 商", "F_Client"},
                 {"dtpFromDate", "开单日期 自", "F_MakeDate", Filter::Test::From},
                 {"edtCode", "货品编码", "F_GoodCode", Filter::Test::StartsWith, true}};
    d.documentColumns = {{"F_Code", "单据编号"}, {"F_Client", "供应商"}, {"F_TotalPrice", "金额"}};
    d.lineColumns = {{"F_GoodCode", "货品编号"},
                     {"F_Amount", "数量"},
                     {"F_Price", "单价"},
                     {"F_TotalPrice", "金额"}};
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
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_MakeDate,"
                 "F_TotalPrice) values('CGD20260105001',1,1,'总仓','宏达五金厂','2026-01-05',12),"
                 "('CGD20260106001',1,1,'总仓','永信标准件','2026-01-06',3),"
                 "('CTD20260106001',-1,-1,'总仓','宏达五金厂','2026-01-06',1)");
        db::exec("insert into depotD(F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_TotalPrice)"
                 " values('CGD20260105001','G001','六角螺栓',4,2.5,10),"
                 "('CGD20260105001','G002','平垫圈',10,0.2,2),"
                 "('CGD20260106001','G001','六角螺栓',1,3,3)");
    }
    std::unique_ptr<TLinePickerForm> openPicker() {
        auto picker = std::make_unique<TLinePickerForm>(receiptLines(), *form, form);
        documents = picker->findChild<db::DataSet *>("QryMain");
        listed = picker->findChild<db::DataSet *>("QryTable");
        return picker;
    }
    static QStringList column(db::DataSet *set, const QString &field) {
        QStringList out;
        for (int i = 0; i < set->recordCount(); ++i)
            out << set->valueAt(i, field).toString();
        return out;
    }
    db::DataSet *documents = nullptr, *listed = nullptr;
};

// Filters narrow the documents and the lines; typed wildcards are taken as text.
TEST_F(LinePickerTest, FiltersNarrowDocumentsAndLines) {
    auto picker = openPicker();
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
    picker->findChild<QToolButton *>("tbQuery")->click();
    picker->findChild<QToolButton *>("tbDanXuan")->click();
    EXPECT_EQ(picker->pickedCount(), 0) << "the receipt is not being entered";

    click("tbNew");
    lines->cancel(); // the empty line the new document opens
    listed->moveTo(1);
    picker->findChild<QToolButton *>("tbDanXuan")->click();
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(lines->asString("F_GoodCode"), "G002");
    EXPECT_EQ(lines->asString("F_JHcode"), "CGD20260105001");
    EXPECT_EQ(lines->asString("F_Code"), todayNumber(1));
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 2) << "the receipt's own formula ran";

    picker->findChild<QToolButton *>("tbQuanXuan")->click();
    EXPECT_EQ(column(lines, "F_GoodCode"), (QStringList{"G002", "G001", "G002"}));
    EXPECT_EQ(picker->pickedCount(), 3);
}

TEST_F(LinePickerTest, AmountsAreHiddenWithoutThePriceRight) {
    for (bool seesPrices : {true, false}) {
        SCOPED_TRACE(seesPrices);
        session().CanSeePrices = seesPrices;
        session().CurOperatorCode = seesPrices ? "000" : "101";
        auto picker = openPicker();
        for (const char *name : {"DBGridEh1", "DBGridEh2"}) {
            auto *g = picker->findChild<grid::DataGrid *>(name);
            const int total = g->findColumn("F_TotalPrice");
            ASSERT_GE(total, 0) << name;
            EXPECT_EQ(g->column(total).visible, seesPrices) << name;
        }
        auto *g = picker->findChild<grid::DataGrid *>("DBGridEh2");
        EXPECT_EQ(g->column(g->findColumn("F_Price")).visible, seesPrices);
        EXPECT_TRUE(g->column(g->findColumn("F_Amount")).visible);
    }
}

} // namespace
