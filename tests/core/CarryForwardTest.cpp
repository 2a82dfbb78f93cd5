/*
 * Checks the closing of a period: carry::CarryForward folds documents up to a cut-off day into the
 * opening rows and deletes them, while the figures after that day must stay as they were. seed()
 * fills the tables through stockDoc(), money(), invoice() and order(); figures() works out
 * balances from openings plus movements, and expectSame() compares them before and after a run.
 * everything() is the stricter picture of document codes and opening rows, used where a run must
 * change nothing. A snapshot holds only what was there when it was taken, so rows added later need
 * a new one.
 */
#include "ShellFixture.h"

#include "core/CarryForward.h"
#include "core/FrmAccountBeg.h"
#include "core/MoneyBalances.h"
#include "core/StockRule.h"

#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>

#include <QRegularExpression>

#include <cmath>
#include <map>

namespace {

using balances::PartnerSide;

// Equals the middle date in seed(), so the boundary itself is tested: a document dated on this day
// belongs to the closed period. Change the two together, and keep the days in figures() later than
// this one.
const QDate CutOff(2025, 6, 30);

class CarryForwardTest : public ShellTest {
protected:
    // A stock document: header kind and sign from the kind, lines of goods, quantity, amount,
    // cost and role (1 = product line).
    struct Line {
        QString goods;
        double qty, amount, cost;
        int role = 0;
        // Code of the order that a receipt line names, written to F_JHcode; when left empty the
        // column gets NULL, not an empty string.
        QString source = {};
    };
    // Writes the lines first and adds up the header total on the way. Kind and sign are stored as
    // given and not checked against each other, so the caller must pass a matching pair, such as
    // -2 with -1 for a delivery.
    void stockDoc(const QString &code, int kind, int sign, const QString &date,
                  const QString &depot, const QString &client, const std::vector<Line> &lines) {
        double total = 0;
        for (const Line &l : lines) {
            // A product line stays out of the header total: ZZD has two lines of 6, the second
            // with role 1, so F_TotalPrice becomes 6 and not 12.
            if (l.role != 1)
                total += l.amount;
            sql("insert into depotD (F_Code, F_GoodCode, F_Amount, F_TotalPrice, F_CBprice, "
                "F_flag, F_JHcode) values (:c, :g, :q, :a, :k, :r, :s)",
                {{"c", code},
                 {"g", l.goods},
                 {"q", l.qty},
                 {"a", l.amount},
                 {"k", l.cost},
                 {"r", l.role},
                 {"s", l.source.isEmpty() ? QVariant() : QVariant(l.source)}});
        }
        // Both date columns receive the same day, so these tests do not show which of them the
        // cut-off is compared with.
        sql("insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, "
            "F_Client, F_TotalPrice) values (:c, :f, :o, :d, :d, :p, :l, :t)",
            {{"c", code},
             {"f", kind},
             {"o", sign},
             {"d", date},
             {"p", depot},
             {"l", client},
             {"t", total}});
    }
    // total and received are separate columns. seed() gives them different values in FKD (90 and
    // 80) and SKD (70 and 60), so carrying one while the balance counts the other would shift a
    // figure.
    void money(const QString &code, int kind, int sign, const QString &date,
               const QString &partner, const QString &account, double total, double received,
               const QString &outAccount = {}) {
        sql("insert into cashPayM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Client, "
            "F_Account, F_OutAccount, F_TotalPrice, F_SKprice) "
            "values (:c, :f, :o, :d, :d, :p, :a, :b, :t, :s)",
            {{"c", code},
             {"f", kind},
             {"o", sign},
             {"d", date},
             {"p", partner},
             {"a", account},
             {"b", outAccount},
             {"t", total},
             {"s", received}});
        // One detail line per document, so that cashPayD has a row that must go or stay with its
        // header.
        sql("insert into cashPayD (F_Code, F_CGDcode) values (:c, 'X')", {{"c", code}});
    }
    // seed() uses kind -1 for the supplier's invoices and 1 for those of clients.
    void invoice(const QString &code, int kind, const QString &date, const QString &partner,
                 double amount) {
        sql("insert into KPdepotM (F_code, F_flag, F_MakeDate, F_Date, F_cltName, F_KPprice) "
            "values (:c, :f, :d, :d, :p, :a)",
            {{"c", code}, {"f", kind}, {"d", date}, {"p", partner}, {"a", amount}});
        sql("insert into KPdepotD (F_code) values (:c)", {{"c", code}});
    }
    void order(const QString &code, const QString &date) {
        sql("insert into ddDepotM (F_Code, F_Flag, F_MakeDate) values (:c, 1, :d)",
            {{"c", code}, {"d", date}});
        sql("insert into ddDepotD (F_Code, F_GoodCode, F_Amount) values (:c, 'G1', 1)",
            {{"c", code}});
    }

    // Every stock kind before, on and after the cut-off day; payments, receipts, fund
    // documents, invoices and orders; a name that is both a supplier and a client.
    void seed() {
        // G3 is flagged inactive yet has movements below, so a run that carried only active goods
        // would lose its stock.
        sql("insert into t_goods (F_Code, F_Name, F_EnterPrice, F_flag) values "
            "('G1', '螺栓', 7, 0), ('G2', '垫圈', 3, 0), ('G3', '停用件', 2, 1)");
        sql("insert into t_begDept (F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice) "
            "values ('A', 'G1', 10, 5, 50), ('B', 'G2', 4, 3, 12), ('A1', '23', 1, 1, 1)");
        // 双方 has two rows, told apart only by F_operFlag, so a balance written by name alone would
        // land on both. 空户 has openings but no documents and must keep its 5.
        sql("insert into t_client (F_Name, F_operFlag, F_BegPrice, F_KPprice) values "
            "('宏达', 0, 100, 10), ('星河', 1, 200, 20), ('双方', 0, 1000, 0), "
            "('双方', 1, 2000, 0), ('空户', 1, 5, 5)");
        // 旧户 is flagged like the inactive goods and still receives money from SRD, so its balance
        // has to be carried as well.
        sql("insert into t_Account (F_Name, F_BegPrice, F_Flag) values ('现金', 300, 0), "
            "('银行', 1000, 0), ('旧户', 50, 1)");
        // The index becomes the last character of each code: 0 lies before the cut-off, 1 on it
        // and 2 after it. The tests pick out closed documents by that digit.
        const QString dates[] = {"2025-03-01", "2025-06-30", "2025-09-01"};
        for (int i = 0; i < 3; ++i) {
            const QString d = dates[i];
            const QString n = QString::number(i);
            stockDoc("CGD" + n, 1, 1, d, "A", "宏达", {{"G1", 10, 120, 110}, {"G2", 5, 20, 20}});
            stockDoc("CTD" + n, -1, -1, d, "A", "宏达", {{"G1", 1, 12, 11}});
            stockDoc("XSD" + n, -2, -1, d, "A", "星河", {{"G1", 5, 100, 40}});
            stockDoc("XTD" + n, 2, 1, d, "A", "星河", {{"G1", 1, 20, 8}});
            stockDoc("SCD" + n, 3, 1, d, "B", "", {{"G2", 3, 9, 9}});
            stockDoc("LCD" + n, -3, -1, d, "B", "", {{"G2", 1, 3, 3}});
            stockDoc("LTD" + n, 4, 1, d, "B", "", {{"G2", 1, 3, 3}});
            stockDoc("JRD" + n, 5, 1, d, "A", "", {{"G3", 2, 4, 4}});
            stockDoc("JCD" + n, -5, -1, d, "A", "", {{"G2", 1, 3, 3}});
            // The amount of 6 enters neither balance of 双方: the expected openings of 1030 and 2030
            // are reached without it.
            stockDoc("WCD" + n, -8, -1, d, "A", "双方", {{"G2", 2, 6, 6}});
            stockDoc("WRD" + n, 8, 1, d, "A", "双方", {{"G1", 2, 30, 30}});
            stockDoc("DRD" + n, 9, 1, d, "B", "双方", {{"G2", 3, 0, 0}});
            stockDoc("DCD" + n, -9, -1, d, "B", "双方", {{"G2", 2, 40, 0}});
            // The client column holds a depot name here, and M in ZZD and CXD. No t_client row has
            // these names and the run must still finish, so such kinds must not be reported as
            // partners without a record.
            stockDoc("DBD" + n, 10, 1, d, "B", "A", {{"G1", 2, 10, 10}});
            stockDoc("PDD" + n, 11, 1, d, "A", "", {{"G1", -1, -5, -5}});
            stockDoc("ZZD" + n, 12, -1, d, "P", "M",
                     {{"G2", 2, 6, 6}, {"G1", 1, 6, 6, 1}});
            stockDoc("CXD" + n, 13, 1, d, "P", "M", {{"G2", 2, 6, 6}, {"G1", 1, 6, 6, 1}});
            money("FKD" + n, -1, -1, d, "宏达", "银行", 90, 80);
            money("SKD" + n, 1, 1, d, "星河", "现金", 70, 60);
            money("YFD" + n, -8, -1, d, "双方", "银行", 15, 15);
            money("YSD" + n, 8, 1, d, "双方", "现金", 25, 25);
            // The code ZZD is also used for a stock document; the two live in different tables and
            // do not clash.
            money("ZZD" + n, 2, 1, d, "", "现金", 40, 40, "银行");
            money("SRD" + n, 3, 1, d, "", "旧户", 11, 11);
            money("ZCD" + n, -4, -1, d, "", "现金", 13, 13);
            invoice("CKP" + n, -1, d, "宏达", 50);
            invoice("XKP" + n, 1, d, "星河", 30);
            invoice("SKP" + n, 1, d, "双方", 8);
        }
        // Orders: one named by a later receipt, one by nothing, one after the cut-off.
        order("CDD1", "2025-05-01");
        order("CDD2", "2025-05-02");
        order("CDD3", "2025-08-01");
        // Dated after the cut-off, so it survives and its line still refers to CDD1. That
        // reference is what keeps an order from before the cut-off.
        stockDoc("CGD9", 1, 1, "2025-08-02", "A", "宏达", {{"G1", 1, 12, 11, 0, "CDD1"}});
    }

    using Figures = std::map<QString, double>;
    // Stock of every depot and goods on several later days; every partner's balance per side
    // and every account's balance.
    Figures figures() {
        // The same sums are taken before and after a run. Closed documents move from the movements
        // into the openings, so each sum must come out equal even though both of its parts change.
        Figures out;
        stock::RuleOptions o;
        o.toDate = true;
        // The first day comes before the later documents and so shows the new opening stock almost
        // alone; the second is the date of the last round, and the third lies after every
        // document.
        for (const char *day : {"2025-07-01", "2025-09-01", "2030-01-01"}) {
            db::Statement q(stock::totalsSql(o), {{"ToDate", day}});
            while (q.next())
                if (std::fabs(q.value(2).toDouble()) > 1e-9)
                    out[QString("%1 %2/%3").arg(day, q.value(1).toString(),
                                                q.value(0).toString())] = q.value(2).toDouble();
        }
        for (PartnerSide side : {PartnerSide::Receivable, PartnerSide::Payable,
                                 PartnerSide::SalesUninvoiced, PartnerSide::PurchaseUninvoiced}) {
            // coalesce keeps partners without movements at their opening figure instead of turning
            // the sum into NULL. The side supplies both the opening column and the F_operFlag
            // value, so the two rows of 双方 stay apart.
            db::Statement q(QString("SELECT t.F_Name, t.%1 + coalesce((SELECT F_Amount FROM (%2) "
                                    "x WHERE x.F_Unit = t.F_Name), 0) FROM t_client t WHERE "
                                    "t.F_operFlag = %3")
                                .arg(balances::openingColumn(side),
                                     balances::partnerMovementsSql(side, {}))
                                .arg(balances::partnerKind(side)));
            while (q.next())
                out[QString("side%1 %2").arg(int(side)).arg(q.value(0).toString())] =
                    q.value(1).toDouble();
        }
        // No filter on F_Flag, so inactive accounts are compared too.
        db::Statement a("SELECT t.F_Name, t.F_BegPrice + coalesce((SELECT F_Amount FROM (" +
                        balances::accountMovementsSql({}) +
                        ") x WHERE x.F_Unit = t.F_Name), 0) FROM t_Account t");
        while (a.next())
            out["account " + a.value(0).toString()] = a.value(1).toDouble();
        return out;
    }

    // Sorted by code, so that lists from different tables can be compared directly. A document
    // with several lines appears several times in a detail table.
    QStringList codes(const QString &table) {
        QStringList out;
        db::Statement q("select F_Code from " + table + " order by F_Code");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Table names are put between the code lists, so a code that vanished from one table cannot be
    // made up for by the same code in the next. Opening rows follow in F_ID order, which makes
    // their order part of the comparison.
    QStringList everything() {
        QStringList out;
        for (const char *t : {"DepotM", "depotD", "cashPayM", "cashPayD", "KPdepotM",
                              "KPdepotD", "ddDepotM", "ddDepotD"})
            out << t << codes(t);
        db::Statement b("select F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice from "
                        "t_begDept order by F_ID");
        while (b.next())
            out << QString("%1/%2 %3 %4 %5")
                       .arg(b.value(0).toString(), b.value(1).toString())
                       .arg(b.value(2).toDouble())
                       .arg(b.value(3).toDouble())
                       .arg(b.value(4).toDouble());
        db::Statement c("select F_Name, F_operFlag, F_BegPrice, F_KPprice from t_client "
                        "order by F_ID");
        while (c.next())
            out << QString("%1 %2 %3 %4")
                       .arg(c.value(0).toString())
                       .arg(c.value(1).toInt())
                       .arg(c.value(2).toDouble())
                       .arg(c.value(3).toDouble());
        db::Statement a("select F_Name, F_BegPrice from t_Account order by F_ID");
        while (a.next())
            out << a.value(0).toString() + " " + QString::number(a.value(1).toDouble());
        return out;
    }

    // Looks in both directions: the first loop finds figures that were lost or changed, the second
    // those that appeared from nowhere. The tolerance allows for doubles added up in a different
    // order.
    static void expectSame(const Figures &before, const Figures &after) {
        for (const auto &[key, value] : before) {
            const auto it = after.find(key);
            if (it == after.end()) {
                ADD_FAILURE() << "lost " << key.toStdString() << " = " << value;
                // Without this the end iterator would be dereferenced below.
                continue;
            }
            EXPECT_NEAR(it->second, value, 1e-6) << key.toStdString();
        }
        for (const auto &[key, value] : after)
            EXPECT_TRUE(before.count(key)) << "new " << key.toStdString() << " = " << value;
    }
};

TEST_F(CarryForwardTest, LaterFiguresStayAndTheClosedPeriodIsGone) {
    seed();
    const Figures before = figures();
    // The connection, the last day to close and the costing mode are passed in. The mode sets the
    // value of the opening stock but not its quantity, and figures() looks at quantities only.
    const auto result = carry::CarryForward(dm->ADOcnn(), CutOff, cmMovingAverage);
    ASSERT_TRUE(result.done) << result.partnersWithoutRecord.join(",").toStdString();
    expectSame(before, figures());

    // Documents dated up to the cut-off day, with their lines, are gone; later ones stay.
    const QRegularExpression closed("[01]$");
    // Only rounds 0 and 1 match the pattern; round 2 and CGD9 fall outside it and are checked by
    // name.
    EXPECT_EQ(codes("DepotM").filter(closed), QStringList());
    EXPECT_TRUE(codes("DepotM").contains("XSD2"));
    EXPECT_TRUE(codes("DepotM").contains("CGD9"));
    EXPECT_EQ(codes("depotD").filter(closed), QStringList());
    EXPECT_EQ(codes("cashPayM"), QStringList({"FKD2", "SKD2", "SRD2", "YFD2", "YSD2", "ZCD2",
                                              "ZZD2"}));
    // Each seeded payment has exactly one detail line, so equal lists mean that no line lost its
    // header and no header lost its line.
    EXPECT_EQ(codes("cashPayD"), codes("cashPayM"));
    EXPECT_EQ(codes("KPdepotM"), QStringList({"CKP2", "SKP2", "XKP2"}));
    EXPECT_EQ(codes("KPdepotD"), codes("KPdepotM"));
    // The order a later receipt names stays with its lines.
    EXPECT_EQ(codes("ddDepotM"), QStringList({"CDD1", "CDD3"}));
    EXPECT_EQ(codes("ddDepotD"), QStringList({"CDD1", "CDD3"}));

    // A name that is a supplier and a client keeps a balance on each side.
    const auto begPrice = [](int kind) {
        return db::scalar("select F_BegPrice from t_client where F_Name = '双方' and "
                          "F_operFlag = :k",
                          {{"k", kind}})
            .toDouble();
    };
    // Supplier: 1000 + 2 × (receipt 30 − payment 15); client: 2000 + 2 × (delivery 40 − 25).
    EXPECT_DOUBLE_EQ(begPrice(0), 1030);
    EXPECT_DOUBLE_EQ(begPrice(1), 2030);
    // Depot "A1" with goods "23" is its own opening row, untouched by depot "A" / goods "123".
    EXPECT_EQ(db::scalar("select count(*) from t_begDept where F_Depot = 'A1' and "
                         "F_GoodCode = '23'")
                  .toInt(),
              1);
    // Inactive goods with movements are carried too.
    EXPECT_DOUBLE_EQ(
        db::scalar("select F_Amount from t_begDept where F_Depot = 'A' and F_GoodCode = 'G3'")
            .toDouble(),
        4);

    // A second run with the same day counts nothing twice.
    const QStringList once = everything();
    // The closed documents are already gone, so a repeat has nothing to add to the openings and
    // must leave each of them as it is.
    ASSERT_TRUE(carry::CarryForward(dm->ADOcnn(), CutOff, cmMovingAverage).done);
    EXPECT_EQ(everything(), once);
}

TEST_F(CarryForwardTest, TheNewOpeningStockIsValuedByTheCostingMode) {
    // Opening 10 at 50; in: 10 for 120 at cost 110; out: 5 for 100 at cost 40. Quantity 15,
    // value at line amounts 70, at cost 120. A second goods ends at 0 with values left over.
    struct Case {
        // The mode decides which price values the stock: the goods' F_EnterPrice, the lines' cost
        // or the lines' amounts.
        int mode;
        // For G1, fixed price gives 15 × 7 = 105. Cost gives 50 + 110 - 40 = 120, or 8 each, and
        // line amounts give 50 + 120 - 100 = 70, or 70 / 15 each. For G2, cost leaves 30 - 20 = 10
        // and amounts leave 30 - 50 = -20. With no quantity to divide by, the price is expected to
        // equal that remainder.
        double price, total, zeroPrice, zeroTotal;
    } cases[] = {
        {cmFixedPrice, 7, 105, 3, 0},
        {cmMovingAverage, 8, 120, 10, 10},
        {cmAverageCost, 70.0 / 15, 70, -20, -20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // The previous mode's run has replaced the opening row and deleted the documents, so each
        // case rebuilds the same starting point.
        sql("delete from t_goods");
        sql("delete from t_begDept");
        sql("delete from DepotM");
        sql("delete from depotD");
        sql("insert into t_goods (F_Code, F_EnterPrice) values ('G1', 7), ('G2', 3)");
        sql("insert into t_begDept (F_Depot, F_GoodCode, F_Amount, F_totalPrice) values "
            "('A', 'G1', 10, 50)");
        stockDoc("CGD1", 1, 1, "2025-01-01", "A", "", {{"G1", 10, 120, 110}, {"G2", 2, 30, 30}});
        // Dated on the cut-off day itself, so the expected 15 also depends on that day being
        // included.
        stockDoc("XSD1", -2, -1, "2025-06-30", "A", "", {{"G1", 5, 100, 40}, {"G2", 2, 50, 20}});
        ASSERT_TRUE(carry::CarryForward(dm->ADOcnn(), CutOff, c.mode).done);
        db::Statement q("select F_GoodCode, F_Amount, F_Price, F_totalPrice from t_begDept "
                        "order by F_GoodCode");
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 15);
        EXPECT_NEAR(q.value(2).toDouble(), c.price, 1e-9);
        EXPECT_NEAR(q.value(3).toDouble(), c.total, 1e-9);
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 0) << "a row of zero quantity is kept";
        EXPECT_NEAR(q.value(2).toDouble(), c.zeroPrice, 1e-9);
        EXPECT_NEAR(q.value(3).toDouble(), c.zeroTotal, 1e-9);
        // Two rows and no more: the old opening row of G1 must be replaced, not joined by a second
        // one.
        EXPECT_FALSE(q.next());
    }
}

TEST_F(CarryForwardTest, AFailureOrAPartnerWithoutRecordChangesNothing) {
    seed();
    const QStringList before = everything();
    // Makes a statement in the middle of the run fail. Whatever was written before it has to be
    // rolled back, and the error must reach the caller as a DbError.
    dm->ADOcnn().failNextStatementContaining("DELETE FROM KPdepotM");
    EXPECT_THROW(carry::CarryForward(dm->ADOcnn(), CutOff, cmMovingAverage), db::DbError);
    EXPECT_EQ(everything(), before);

    // A delivery to a name no client row holds: its balance would be lost.
    stockDoc("XSD7", -2, -1, "2025-04-01", "A", "无名氏", {{"G1", 1, 10, 4}});
    // The earlier snapshot lacks XSD7, so a new one is needed to show that the refusal changed
    // nothing.
    const QStringList withIt = everything();
    const auto result = carry::CarryForward(dm->ADOcnn(), CutOff, cmMovingAverage);
    // A missing partner is reported in the result and not thrown, so callers must check done even
    // when no exception comes.
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.partnersWithoutRecord, QStringList({"无名氏"}));
    EXPECT_EQ(everything(), withIt);
}

// Drives the window through its buttons. Each click on btnOk asks a question that takes its reply
// from the answer prepared just before, so the answer has to be set ahead of the click.
TEST_F(CarryForwardTest, TheWindowAsksRunsOnceAndTicksOffItsStages) {
    seed();
    runDialog<TFrmAccountBeg>(FrmAccountBeg, [&](TFrmAccountBeg &w) {
        EXPECT_EQ(w.dtpDate->date(), QDate::currentDate());
        w.dtpDate->setDate(CutOff);
        prompts.answerNo();
        w.btnOk->click();
        // After a no the button stays usable, so the user can correct the day and try again.
        EXPECT_TRUE(w.btnOk->isEnabled());
        EXPECT_TRUE(codes("DepotM").contains("CGD0")) << "no: nothing ran";
        prompts.answerYes();
        w.btnOk->click();
        EXPECT_FALSE(w.btnOk->isEnabled()) << "one run per opening";
        EXPECT_FALSE(w.ProgressBar1->isVisible());
        // isHidden() reports only whether the mark itself was hidden, whatever the state of the
        // window around it.
        for (QLabel *mark : w.marks)
            EXPECT_FALSE(mark->isHidden()) << mark->objectName().toStdString();
    });
    EXPECT_FALSE(codes("DepotM").contains("CGD0"));
    EXPECT_EQ(prompts.messages().size(), 2) << "two questions, no error";

    // A refusal names the partner and leaves the marks off.
    stockDoc("XSD7", -2, -1, "2025-04-01", "A", "无名氏", {{"G1", 1, 10, 4}});
    // A new window is needed because the first one has disabled its button after the run. XSD7 was
    // added after that run and lies in the period already closed, so the same cut-off day meets
    // it.
    runDialog<TFrmAccountBeg>(FrmAccountBeg, [&](TFrmAccountBeg &w) {
        w.dtpDate->setDate(CutOff);
        prompts.answerYes();
        w.btnOk->click();
        for (QLabel *mark : w.marks)
            EXPECT_TRUE(mark->isHidden());
    });
    EXPECT_TRUE(prompts.lastMessage().contains("无名氏"));
    EXPECT_TRUE(codes("DepotM").contains("XSD7"));
}

} // namespace
