/*
 * Calls TDocumentService directly to audit, un-audit and delete one purchase receipt, and compares
 * the result and the stored rows with what is expected. The fixture writes the receipt by SQL, and
 * state() condenses what is left of it into one string. One test takes each operation through both
 * audit states, the other sets hooks on the description and checks that their writes and errors
 * take part in the change.
 */
#include "TradeTest.h"

#include "core/DocKinds.h"
#include "trade/DocumentDescription.h"
#include "trade/DocumentService.h"

namespace {

// Delete, audit and un-audit without a window, on a saved purchase receipt with one line.
class DocumentServiceTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        d.setKind(TDocKind::dkPurchaseReceipt);
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Mem,F_CheckFlag) "
                 "values('CGD20260105001',1,1,'总仓','到货',0)");
        db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount) "
                 "values('CGD20260105001','G001',4)");
    }
    // Gives flag, auditor, date and memo joined by slashes, with nulls as empty parts, so "1///到货"
    // is an audited header without name or date. Once the header is gone it gives the number of
    // lines left, "gone/0" when they went too. The query has no condition, so DepotM must hold a
    // single document.
    QString state() {
        db::Statement s("select F_CheckFlag, coalesce(F_Auditer,''), coalesce(F_AudDate,''), "
                        "F_Mem from DepotM");
        if (!s.next())
            return "gone/" + QString::number(count("select count(*) from depotD"));
        return QStringList{s.value(0).toString(), s.value(1).toString(), s.value(2).toString(),
                           s.value(3).toString()}
            .join("/");
    }
    // Must stay equal to the number written out in the inserts of SetUp().
    static constexpr const char *Code = "CGD20260105001";
    TDocumentDescription d;
};

TEST_F(DocumentServiceTest, EachChangeNeedsTheStateItExpects) {
    using R = TDocumentService::Result;
    enum class Op { Delete, Audit, Unaudit };
    const QString day = "2026-01-07";
    struct Case {
        Op op;
        bool audited; // before
        R result;
        QString after;
    } cases[] = {
        {Op::Audit, false, R::Done, "1/张三/" + day + "/到货"},
        {Op::Audit, true, R::Stale, "1///到货"},
        {Op::Unaudit, true, R::Done, "0/张三//到货反审"},
        {Op::Unaudit, false, R::Stale, "0///到货"},
        {Op::Delete, true, R::Stale, "1///到货"},
        {Op::Delete, false, R::Done, "gone/0"},
    };
    for (const Case &c : cases) {
        // Gives each case its own number from 0 to 5: un-auditing an audited receipt is 2 * 2 + 1
        // = 5.
        SCOPED_TRACE(int(c.op) * 2 + c.audited);
        db::exec("update DepotM set F_CheckFlag = :A, F_Auditer = null, F_AudDate = null, "
                 "F_Mem = '到货'",
                 {{"A", c.audited ? 1 : 0}});
        TDocumentService service(d);
        // No case expects Failed, so an operation that was not carried out cannot pass.
        R r = R::Failed;
        switch (c.op) {
        case Op::Delete:
            r = service.remove(Code);
            break;
        case Op::Audit:
            r = service.audit(Code, "张三", QDate::fromString(day, "yyyy-MM-dd"));
            break;
        case Op::Unaudit:
            r = service.unaudit(Code, "张三");
            break;
        }
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(state(), c.after);
    }
    // A number of another kind is no document of this one.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag) values(:C,1,1)", {{"C", Code}});
    // The loop ended with the receipt deleted, so the insert above puts its header back. The
    // service for returns must report no audit state for it and leave it in place.
    TDocumentDescription other;
    other.setKind(TDocKind::dkPurchaseReturn);
    TDocumentService returns(other);
    EXPECT_EQ(returns.auditState(Code), std::nullopt);
    EXPECT_EQ(returns.remove(Code), R::Stale);
    EXPECT_EQ(count("select count(*) from DepotM"), 1);
}

// The member's hooks run inside the change's transaction: what they write stands or falls with
// it, and a hook that fails takes the change back.
TEST_F(DocumentServiceTest, HooksRunInsideTheTransactionOfTheChange) {
    QStringList seen;
    d.hooks.afterAudit = [&seen](const QString &code) {
        seen << "audit " + code;
        db::exec("update DepotM set F_Mem = '已结' where F_Code = :C", {{"C", code}});
    };
    d.hooks.beforeDelete = [&seen](const QString &code) {
        // The count of 1 recorded here shows that the lines still exist when the hook runs.
        seen << "delete " + code + " " +
                    QString::number(
                        db::scalar("select count(*) from depotD where F_Code = :C", {{"C", code}})
                            .toInt());
        // The service turns this exception into Failed and keeps its text for error().
        throw db::DbError("引用单据不能删除");
    };
    TDocumentService service(d);
    EXPECT_EQ(service.audit(Code, "张三", QDate(2026, 1, 7)), TDocumentService::Result::Done);
    EXPECT_EQ(state(), "1/张三/2026-01-07/已结");
    EXPECT_EQ(service.unaudit(Code, "张三"), TDocumentService::Result::Done);
    EXPECT_EQ(service.remove(Code), TDocumentService::Result::Failed);
    EXPECT_EQ(service.error().message(), "引用单据不能删除");
    // Un-auditing appends 反审 to the memo the audit hook wrote and leaves the audit date as it was.
    EXPECT_EQ(state(), "0/张三/2026-01-07/已结反审") << "the refused delete changed nothing";
    EXPECT_EQ(seen, (QStringList{"audit " + QString(Code), "delete " + QString(Code) + " 1"}));
}

} // namespace
