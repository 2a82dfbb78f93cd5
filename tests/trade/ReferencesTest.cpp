/*
 * Checks that references from other documents block un-auditing and deleting, first by calling
 * TDocumentService directly and then through the purchase receipt window. The referring documents
 * are written straight into the tables, so each kind of link can be set up without the window that
 * would otherwise create it. A refusal is judged by its result, by a message listing the referring
 * numbers, and by the document being unchanged afterwards.
 */
#include "DocumentFormTest.h"

#include "core/DocKinds.h"
#include "trade/DocumentDescription.h"
#include "trade/DocumentService.h"
#include "trade/FrmInCaiGouDeptGl.h"

namespace {

// A document that another one refers to cannot be deleted or un-audited: the refusal names the
// referring documents, and nothing changes.
class ReferencesTest : public TradeTest {
protected:
    // Writes a bare header for the given kind and no lines. The table name is put into the text
    // because SQL parameters can stand only for values.
    void header(TDocKind kind, const QString &code, bool audited) {
        const DocKindInfo &k = docKind(kind);
        db::exec(QStringLiteral("insert into %1(F_Code,F_Flag,F_CheckFlag) values(:C,:F,:A)")
                     .arg(k.headerTable()),
                 {{"C", code}, {"F", k.flag}, {"A", audited ? 1 : 0}});
        // Only some kinds have a sign, so F_OperFlag is written in a statement of its own, and
        // only for those.
        if (k.hasSign())
            db::exec(QStringLiteral("update %1 set F_OperFlag = :O where F_Code = :C")
                         .arg(k.headerTable()),
                     {{"C", code}, {"O", k.operFlag}});
    }
};

TEST_F(ReferencesTest, AReferredDocumentIsNeitherDeletedNorUnaudited) {
    struct Case {
        const char *what;
        TDocKind kind;
        QString code;
        std::function<void()> refer;
        QString by;
    };
    // Each case refers through its own line table or column, and each brings both a header and a
    // line. All cases share one database, so no number may be used for two documents.
    const Case cases[] = {
        {"a receipt a payment and an invoice settle", TDocKind::dkPurchaseReceipt, "CGD20240101001",
         [this] {
             // The payment comes first and is not audited, yet both documents block and the
             // invoice is named first. The message thus follows the order of the numbers, CKP
             // before FKD, and not the order of entry.
             header(TDocKind::dkSupplierPayment, "FKD20240101001", false);
             db::exec("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values"
                      "('FKD20240101001','CGD20240101001',120)");
             header(TDocKind::dkPurchaseInvoice, "CKP20240101001", true);
             db::exec("insert into KPdepotD(F_code,F_CGDcode,F_totalprice) values"
                      "('CKP20240101001','CGD20240101001',200)");
         },
         "CKP20240101001、FKD20240101001"},
        {"an order a receipt was taken from", TDocKind::dkPurchaseOrder, "CDD20240101001",
         [this] {
             header(TDocKind::dkPurchaseReceipt, "CGD20240101002", false);
             db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_JHcode) values"
                      "('CGD20240101002','G001',10,'CDD20240101001')");
         },
         "CGD20240101002"},
        {"a receipt with a return", TDocKind::dkPurchaseReceipt, "CGD20240101003",
         [this] {
             header(TDocKind::dkPurchaseReturn, "CTD20240101001", false);
             db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_OLDcode) values"
                      "('CTD20240101001','G001',2,'CGD20240101003')");
         },
         "CTD20240101001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TDocumentDescription d;
        d.setKind(c.kind);
        // The document starts out audited, since un-auditing is tried first.
        header(c.kind, c.code, true);
        c.refer();
        TDocumentService service(d);
        prompts.clear();
        EXPECT_EQ(service.unaudit(c.code, "系统管理员"), TDocumentService::Result::Refused);
        EXPECT_EQ(prompts.messages(), QStringList{"此单据已被以下单据引用，不能反审核：" + c.by});
        EXPECT_EQ(service.auditState(c.code), true);

        // The refused un-audit left the flag at 1, so it is cleared directly in the table. The
        // refusal to delete can then come only from the references, not from the audit.
        db::exec(
            QStringLiteral("update %1 set F_CheckFlag = 0 where F_Code = :C").arg(d.headerTable),
            {{"C", c.code}});
        prompts.clear();
        EXPECT_EQ(service.remove(c.code), TDocumentService::Result::Refused);
        EXPECT_EQ(prompts.messages(), QStringList{"此单据已被以下单据引用，不能删除：" + c.by});
        EXPECT_EQ(service.auditState(c.code), false) << "still there";
    }
}

// Lines left without their own header refer to nothing: they do not hold a document.
TEST_F(ReferencesTest, LinesWithoutTheirHeaderReferToNothing) {
    TDocumentDescription d;
    d.setKind(TDocKind::dkPurchaseReceipt);
    header(TDocKind::dkPurchaseReceipt, "CGD20240101001", false);
    // No header is written for FKD-GONE, so this line belongs to no document and must not appear
    // as a reference.
    db::exec("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values('FKD-GONE',"
             "'CGD20240101001',120)");
    EXPECT_EQ(TDocumentService(d).remove("CGD20240101001"), TDocumentService::Result::Done);
}

// A return picked from a receipt names it, so the receipt window refuses to delete the receipt.
class ReturnedReceiptTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {};

TEST_F(ReturnedReceiptTest, TheReceiptWindowRefusesAndKeepsTheReceipt) {
    enterDocument("宏达五金厂", {{"G001", 10}});
    click("tbSave");
    // The number depends on the day of the run, so it is read from the window and used for the
    // link and the messages below.
    const QString receipt = text("edtCode");
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client) values"
             "('CTD20240101001',-1,-1,'总仓','宏达五金厂')");
    // F_OLDcode is what ties the return to the receipt; its header alone would not block anything.
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_OLDcode) values"
             "('CTD20240101001','G001',2,:R)",
             {{"R", receipt}});
    prompts.clear();
    prompts.answerYes();
    click("tbDel");
    // The references are checked only after the question has been answered with "yes", so both
    // messages are expected in this order. The parentheses keep the commas in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(prompts.messages(),
              (QStringList{"真的要删除当前采购入库单 " + receipt + "吗？",
                           "此单据已被以下单据引用，不能删除：CTD20240101001"}));
    // The window still shows the receipt after the refusal and does not move to an empty header.
    EXPECT_EQ(text("edtCode"), receipt);
    EXPECT_EQ(count("select count(*) from DepotM where F_Code = :C", {{"C", receipt}}), 1);
}

} // namespace
