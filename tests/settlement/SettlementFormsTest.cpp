#include "trade/DocumentFormTest.h"

#include "basedata/FrmAccountGl.h"
#include "core/ActionRegistry.h"
#include "core/DocKinds.h"
#include "core/DocumentWindows.h"
#include "core/OpenAtDocument.h"
#include "core/RegisterReportFunctions.h"
#include "platform/report/Report.h"
#include "platform/report/ReportModel.h"
#include "settlement/DlgCGDXZ.h"
#include "settlement/SettlementForm.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

// What a test needs to know of each settlement window.
struct Member {
    TDocKind kind;
    const char *table;
    int flag;
    const char *prefix;
    const char *partnerBox, *partnerColumn, *amountBox, *amountColumn;
    bool cash;
    QString partnerRequired, partnerToPick;
};

const Member kPayment{TDocKind::dkSupplierPayment, "cashPayM", -1, "FKD", "cbeClient", "F_Client",
                      "ceSKprice", "F_SKprice", true, "供应商不能为空！",
                      "采购供应商不能为空，请选择！"};
const Member kReceipt{TDocKind::dkCustomerReceipt, "cashPayM", 1, "SKD", "cbeClient", "F_Client",
                      "ceSKprice", "F_SKprice", true, "销售客户不能为空！",
                      "销售客户不能为空，请选择！"};
const Member kPurchaseInvoice{TDocKind::dkPurchaseInvoice, "KPdepotM", -1, "CKP", "cbeCLTname",
                              "F_CLTname", "ceKPprice", "F_KPprice", false, "供应商名称不能为空！",
                              "供应商不能为空，请选择！"};
const Member kSalesInvoice{TDocKind::dkSalesInvoice, "KPdepotM", 1, "XKP", "cbeCLTname",
                           "F_CLTname", "ceKPprice", "F_KPprice", false, "客户名称不能为空！",
                           "客户不能为空，请选择！"};
const Member kMembers[] = {kPayment, kReceipt, kPurchaseInvoice, kSalesInvoice};

TDocumentForm *createWindow(TDocKind kind) {
    switch (kind) {
    case TDocKind::dkSupplierPayment:
        return new TfrmFkCaiGouDeptGl;
    case TDocKind::dkCustomerReceipt:
        return new TfrmSkXiaoshouDeptGl;
    case TDocKind::dkPurchaseInvoice:
        return new TfrmKPcaigouDeptGL;
    default:
        return new TfrmKPxiaoshouDeptGL;
    }
}

// One settlement window at a time, of the member under test.
class SettlementFormsTest : public DocumentFormTest<TDocumentForm> {
protected:
    void SetUp() override {
        makeForm = [this] { return createWindow(member.kind); };
        DocumentFormTest::SetUp();
        db::exec("insert into t_account(F_Code,F_Name,F_Flag) values('01','基本户',0)");
        // A client beside the suppliers: no refusal here meets an empty partner list.
        db::exec("insert into t_client(F_Code,F_Name,F_useFlag,F_operFlag) "
                 "values('C900','华东客户',0,1)");
        db::exec("insert into t_client(F_Code,F_Name,F_useFlag,F_operFlag) values"
                 "('C009','华联商厦',0,1)");
        // The stock documents the typed lines settle: a line names a document that exists. They
        // are another partner's, so the picker does not offer them here.
        for (const char *code : {"c1", "c2", "c"})
            db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice) values"
                     "(:C,1,1,'别家',5000)",
                     {{"C", code}});
    }
    void open(const Member &m) {
        member = m;
        openForm();
        prompts.clear();
    }
    // 新增 with the partner (and the account of a payment or receipt).
    void startDocument(const QString &partner = "宏达五金厂") {
        click("tbNew");
        w<QLineEdit>(member.partnerBox)->setText(partner);
        if (member.cash)
            w<QComboBox>("cbbAccount")->setEditText("基本户");
    }
    void typeLine(const QString &code, double amount) {
        grid->setCurrentColumn(0);
        typeCell("F_CGDCode", code);
        typeCell("F_TotalPrice", amount);
        typeCell("F_Mem", "");
    }
    QDoubleSpinBox *amountBox() { return w<QDoubleSpinBox>(member.amountBox); }
    QVariant header(const QString &column) {
        return db::scalar(QString("select %1 from %2 where F_flag = %3 order by F_ID desc limit 1")
                              .arg(column, member.table)
                              .arg(member.flag));
    }

    Member member = kPayment;
};

TEST_F(SettlementFormsTest, SaveListsSettledDocumentsAndTakesLineSumForZeroAmount) {
    for (const Member &m : kMembers) {
        SCOPED_TRACE(m.prefix);
        open(m);
        startDocument();
        typeLine("c1", 60);
        typeLine("", 5); // money on no document: kept, but not listed
        typeLine(" c2 ", 40);
        ASSERT_EQ(amountBox()->value(), 0);
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(header("F_Code").toString(), TradeTest::numberOf(m.prefix, 1));
        EXPECT_EQ(header(m.partnerColumn).toString(), "宏达五金厂");
        EXPECT_EQ(header("F_CGDmem").toString(), "'c1','c2'");
        EXPECT_EQ(header("F_CGDcode").toString(), "");
        EXPECT_DOUBLE_EQ(header("F_TotalPrice").toDouble(), 105);
        EXPECT_DOUBLE_EQ(header(m.amountColumn).toDouble(), 105);
        EXPECT_DOUBLE_EQ(amountBox()->value(), 105);
        EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("ceTotalPrice")->value(), 105);
        // The empty line the last Enter opened is dropped; the line with an amount is not.
        EXPECT_EQ(count(QString("select count(*) from %1 where F_Code = :C")
                            .arg(m.cash ? "cashPayD" : "KPdepotD"),
                        {{"C", TradeTest::numberOf(m.prefix, 1)}}),
                  3);

        // A typed amount stays as typed, also when it differs from the line sum.
        click("tbEdit");
        amountBox()->setValue(80);
        click("tbSave");
        EXPECT_DOUBLE_EQ(header(m.amountColumn).toDouble(), 80);
        EXPECT_DOUBLE_EQ(header("F_TotalPrice").toDouble(), 105);
    }
}

TEST_F(SettlementFormsTest, DocumentWithoutSettledLinesListsNothing) {
    open(kReceipt);
    startDocument("华联商厦");
    amountBox()->setValue(-30); // a refund typed by hand
    click("tbSave");
    EXPECT_EQ(header("F_CGDmem").toString(), "");
    EXPECT_DOUBLE_EQ(header("F_TotalPrice").toDouble(), 0);
    EXPECT_DOUBLE_EQ(header("F_SKprice").toDouble(), -30);
    EXPECT_EQ(header("F_OperFlag").toInt(), 1);
    EXPECT_EQ(count("select count(*) from cashPayD"), 0);
}

TEST_F(SettlementFormsTest, TakenNumberIsDrawnAgain) {
    open(kPayment);
    startDocument();
    typeLine("c1", 10);
    // Another workstation saved a payment under the number this one shows.
    db::exec("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_date) values(:C,-1,-1,:D)",
             {{"C", TradeTest::numberOf("FKD", 1)}, {"D", today()}});
    click("tbSave");
    EXPECT_EQ(header("F_Code").toString(), TradeTest::numberOf("FKD", 2));
    EXPECT_EQ(count("select count(*) from cashPayD where F_Code = :C",
                    {{"C", TradeTest::numberOf("FKD", 2)}}),
              1);
}

TEST_F(SettlementFormsTest, PartnerAndAccountAreRequired) {
    for (const Member &m : kMembers) {
        SCOPED_TRACE(m.prefix);
        open(m);
        click("tbNew");
        form->findChild<QAction *>("actAdd")->trigger(); // the picker needs a partner
        click("tbSave");
        // A payment or receipt tests its account first.
        QStringList expected{m.partnerToPick, m.cash ? "收款帐户不能为空！" : m.partnerRequired};
        if (m.cash) {
            w<QComboBox>("cbbAccount")->setEditText("基本户");
            click("tbSave");
            expected << m.partnerRequired;
        }
        EXPECT_EQ(prompts.messages(), expected);
        EXPECT_EQ(count(QString("select count(*) from %1").arg(m.table)), 0);
    }
}

TEST_F(SettlementFormsTest, AddLinePicksOpenItemsOfThePartner) {
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice,F_MakeDate,F_date,"
             "F_CheckFlag) values('CGD20260101001',1,1,'宏达五金厂',100,'2026-01-01',"
             "'2026-01-01',1)");
    db::exec("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values('FKD1',"
             "'CGD20260101001',30)");
    open(kPayment);
    startDocument();
    int mode = 0;
    prompts.answerDialog([&mode](QDialog *dialog) {
        auto *picker = qobject_cast<TDlgCGDXZ *>(dialog);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return int(QDialog::Rejected);
        mode = picker->PickMode;
        picker->PickOpenItem();
        return int(QDialog::Rejected);
    });
    w<QPushButton>("Button1")->click(); // 增行
    EXPECT_EQ(mode, omPayment);
    // The empty line of the new document gave way to the picked one.
    EXPECT_EQ(column(lines, "F_CGDCode"), QStringList{"CGD20260101001"});
    EXPECT_EQ(column(lines, "F_TotalPrice"), QStringList{"70"});
}

TEST_F(SettlementFormsTest, AuditLocksAndOnlyTheBuiltInOperatorReversesIt) {
    for (const Member &m : {kPayment, kPurchaseInvoice}) {
        SCOPED_TRACE(m.prefix);
        open(m);
        startDocument();
        typeLine("c1", 10);
        click("tbSave");
        prompts.answerYes();
        click("tbCheck");
        EXPECT_EQ(header("F_CheckFlag").toInt(), 1);
        EXPECT_EQ(w<QLabel>("Label22")->text(), "已审核");
        prompts.clear();
        click("tbEdit");
        click("tbDel");
        EXPECT_EQ(prompts.messages(),
                  (QStringList{"此单据已经审核，不能再修改！", "此单据已经审核，不能再删除！"}));

        // Another operator reaches the handler without the button: nothing happens.
        session().CurOperatorCode = "001";
        click("tbFcheck");
        EXPECT_EQ(header("F_CheckFlag").toInt(), 1);
        session().CurOperatorCode = "000";
        prompts.answerYes();
        click("tbFcheck");
        EXPECT_EQ(header("F_CheckFlag").toInt(), 0);
        if (m.cash)
            EXPECT_EQ(header("F_Mem").toString(), "反审");
        else
            EXPECT_EQ(header("F_memo1").toString(), "");
    }
}

TEST_F(SettlementFormsTest, NegativeLinesAreRedFromMinusHalfOnward) {
    open(kReceipt);
    startDocument();
    for (double amount : {-0.6, -3.0, -0.5, -0.4, 2.0})
        typeLine("c", amount);
    const int amountColumn = grid->findColumn("F_TotalPrice");
    QList<bool> red;
    for (int row = 0; row < 5; ++row)
        red << (grid->model()->index(row, amountColumn).data(Qt::ForegroundRole).value<QColor>() ==
                QColor(Qt::red));
    EXPECT_EQ(red, (QList<bool>{true, true, false, false, false}));
}

// The shipped vouchers: the template follows the line under the cursor, and the amount is
// printed in capitals.
TEST_F(SettlementFormsTest, PrintsByCurrentLineWithAmountInCapitals) {
    ASSERT_TRUE(installTemplates({"frFKcaigouDeptGL", "frFKcaigouDeptGL1", "frSKxiaoshouDeptGL",
                                  "frSKxiaoshouDeptGL1"}));
    registerReportFunctions();
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice) values"
             "('CGD20260101001',1,1,'宏达五金厂',5000)");
    struct Case {
        Member m;
        const char *withCode, *withoutCode;
    } cases[] = {{kPayment, "frFKcaigouDeptGL", "frFKcaigouDeptGL1"},
                 {kReceipt, "frSKxiaoshouDeptGL1", "frSKxiaoshouDeptGL"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.m.prefix);
        open(c.m);
        startDocument();
        typeLine("CGD20260101001", 1234.5);
        typeLine("", 100);
        click("tbSave");
        ASSERT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        const report::Report &r = TdmData::frxReport1();
        for (int row : {0, 1}) {
            lines->moveTo(row);
            prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
            click("tbPrint");
            EXPECT_EQ(QFileInfo(r.fileName()).baseName(), row == 0 ? c.withCode : c.withoutCode);
            ASSERT_EQ(r.pages().count(), 1);
            const QString all = r.pages().pages[0].texts().join("|");
            EXPECT_TRUE(all.contains(TdmData::MoneyToChineseUpper(1334.5))) << all.toStdString();
            EXPECT_TRUE(all.contains("宏达五金厂")) << all.toStdString();
            EXPECT_TRUE(all.contains(TradeTest::numberOf(c.m.prefix, 1))) << all.toStdString();
        }
    }
}

} // namespace

namespace {

// A report's drill-down shows a second instance of the window modally, at the document and its
// day, beside the one in the main window.
TEST_F(SettlementFormsTest, DrillDownShowsTheDocumentInAModalInstance) {
    open(kPurchaseInvoice);
    db::exec("insert into KPdepotM(F_Code,F_Flag,F_MakeDate,F_Date,F_cltName,F_TotalPrice) values"
             "('CKP20240301001',-1,'2024-03-01','2024-03-01','宏达五金厂',10),"
             "('CKP20240301002',-1,'2024-03-01','2024-03-01','永信标准件',20)");
    documents::registerActionWindow(304, frmKPcaigouDeptGL);
    actions::setVisible(304, true);
    QString shown;
    prompts.answerDialog([&shown](QDialog *host) {
        if (auto *f = host->findChild<TDocumentForm *>())
            shown = f->documentNumber() + " " + f->partnerName();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(OpenAtDocument(form, docKind(TDocKind::dkPurchaseInvoice), "CKP20240301001",
                               QDate(2024, 3, 1), TOpenWay::Modal));
    EXPECT_EQ(shown, "CKP20240301001 宏达五金厂");
    EXPECT_TRUE(frmKPcaigouDeptGL.isNull()) << "not the main window's instance";
    actions::setVisible(304, false);
    documents::unregisterWindow(304);
}

// Money on the document shows the decimals of the options, the amount box, the total and the
// lines alike; what is stored keeps its four decimals through a save that does not change it.
TEST_F(SettlementFormsTest, MoneyShowsTheOptionsDecimalsAndKeepsTheStoredAmount) {
    open(kReceipt);
    startDocument();
    typeLine("c1", 12.3456);
    click("tbSave");
    ASSERT_DOUBLE_EQ(header("F_SKprice").toDouble(), 12.3456);
    EXPECT_EQ(amountBox()->text(), "12.35");
    EXPECT_EQ(w<QDoubleSpinBox>("ceTotalPrice")->text(), "12.35");
    lines->first();
    EXPECT_EQ(grid->model()->index(0, grid->findColumn("F_TotalPrice")).data().toString(), "12.35");
    click("tbEdit");
    click("tbSave");
    EXPECT_DOUBLE_EQ(header("F_SKprice").toDouble(), 12.3456);
}

// An empty account list is named with the window that fills it; an account added there, or by
// another workstation, is in the open receipt's list at once, or as the list drops down.
TEST_F(SettlementFormsTest, TheAccountListFollowsTheAccountsAndAnEmptyOneSaysWhereToAddThem) {
    db::exec("delete from t_account");
    open(kReceipt);
    startDocument();
    auto *accounts = w<QComboBox>("cbbAccount");
    ASSERT_EQ(accounts->count(), 0);
    accounts->setEditText("");
    click("tbSave");
    EXPECT_EQ(prompts.lastMessage(),
              "收款帐户不能为空！\n可选的列表还是空的，请先在“基本资料 → 帐户资料管理”中添加。");

    auto *window = new TFrmAccountGl;
    window->show();
    window->findChild<QToolButton *>("tbNew")->click();
    window->findChild<QLineEdit *>("edtName")->setText("现金");
    window->findChild<QToolButton *>("tbSave")->click();
    delete window;
    EXPECT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->itemText(0), "现金");
    EXPECT_EQ(accounts->currentText(), "") << "what the box shows stays";

    db::exec("insert into t_account(F_Code,F_Name,F_Flag) values('09','工行',0)");
    QTest::mouseClick(accounts, Qt::LeftButton);
    accounts->hidePopup();
    QStringList listed;
    for (int i = 0; i < accounts->count(); ++i)
        listed << accounts->itemText(i);
    EXPECT_EQ(listed, QStringList({"现金", "工行"}));
}

} // namespace
