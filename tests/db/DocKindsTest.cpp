/*
 * Checks the table of document kinds, first by itself and then against the database. The plain
 * tests look at the rows in memory: that every lookup leads back to the same row, that keys are
 * unique, and that chosen kinds keep their stored values. The fixture tests then use the rows to
 * find rights, to write and read back a document of each kind, and to check how a view pairs the
 * lines of assembly documents.
 */
#include "support/TestDb.h"

#include "core/DocKinds.h"
#include "platform/db/Statement.h"

#include <QSet>

namespace {

// A separate suite name is needed because googletest does not allow TEST and TEST_F to share one.
// Only tests that need the database pay for setting it up.
class DocKindsTest : public DbTest {};

TEST(DocKinds, TableIsConsistent) {
    const auto kinds = docKinds();
    ASSERT_EQ(kinds.size(), 28u);
    QSet<QString> pairs, prefixes;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const DocKindInfo &k = kinds[i];
        SCOPED_TRACE(k.name);
        // The enum value is also the position in the table, so a kind added to one has to be added
        // at the same place in the other.
        EXPECT_EQ(static_cast<size_t>(k.kind), i);
        // Comparing addresses shows that the lookups hand out the table row itself and not a copy.
        EXPECT_EQ(&docKind(k.kind), &k);
        EXPECT_EQ(findDocKind(k.table, k.flag), &k);
        // The lookup by table name has to ignore case, so KPDEPOTM finds the same row as KPdepotM.
        EXPECT_EQ(findDocKind(QString::fromLatin1(k.headerTable()).toUpper(), k.flag), &k);
        // A flag alone does not name a kind: -8 is an outsourcing delivery in DepotM and an
        // advance payment in cashPayM. Only table and flag together must be unique.
        const QString pair = QString("%1/%2").arg(k.headerTable()).arg(k.flag);
        EXPECT_FALSE(pairs.contains(pair));
        pairs << pair;
        if (k.isNumbered()) {
            // A prefix is unique within its header table: numbering queries name the table.
            const QString key = QString(k.headerTable()) + "/" + k.prefix;
            // ZZD is used by both assembly and account transfer, which is allowed because their
            // header tables differ.
            EXPECT_FALSE(prefixes.contains(key));
            prefixes << key;
            EXPECT_EQ(QString(k.prefix).size(), 3);
        }
        EXPECT_EQ(k.hasSign(), k.table != TDocTable::Invoice);
        // The goods picker fills lines by the rules of the kind its mode names: one mode per
        // kind with goods lines, which stock documents and orders have.
        const bool goodsLines = k.table == TDocTable::Stock || k.table == TDocTable::Order;
        EXPECT_EQ(k.lines.pickMode != TPickMode::None, goodsLines);
        if (goodsLines) {
            EXPECT_EQ(findDocKindByPickMode(k.lines.pickMode), &k);
        }
    }
    // An unused flag, a table that holds no documents and a pick mode without a kind of its own
    // all give null, so callers must test the result before using it.
    EXPECT_EQ(findDocKind(TDocTable::Stock, 7), nullptr);
    EXPECT_EQ(findDocKind(QStringLiteral("t_goods"), 1), nullptr);
    for (TPickMode m : {TPickMode::None, TPickMode::BomComponent, TPickMode::AssemblyProduct,
                        TPickMode::DisassemblyProduct})
        EXPECT_EQ(findDocKindByPickMode(m), nullptr);
}

// The rows every form relies on: the values it writes for its kind of document.
TEST(DocKinds, KnownKinds) {
    // These values end up in stored documents, so changing one in the table would cut existing
    // rows off from their kind. A sign of 0 marks a kind without direction, and an empty prefix
    // with action 0 one that has neither numbering nor a right of its own.
    struct Row {
        TDocKind kind;
        const char *header;
        int flag, sign;
        const char *prefix;
        int action;
        const char *caption;
    };
    const Row rows[] = {
        {TDocKind::dkPurchaseReceipt, "DepotM", 1, 1, "CGD", 302, "采购进货"},
        {TDocKind::dkSalesDelivery, "DepotM", -2, -1, "XSD", 402, "销售出库"},
        {TDocKind::dkTransfer, "DepotM", 10, 1, "DBD", 506, "库存调拨"},
        {TDocKind::dkAssembly, "DepotM", 12, -1, "ZZD", 509, "货品组装"},
        {TDocKind::dkOutsourceOut, "DepotM", -8, -1, "WCD", 310, "委托加工出库"},
        {TDocKind::dkSalesOrder, "ddDepotM", -2, -1, "XDD", 401, "销售订单"},
        {TDocKind::dkPurchaseInvoice, "KPdepotM", -1, 0, "CKP", 304, "采购开票"},
        {TDocKind::dkAccountTransfer, "cashPayM", 2, 1, "ZZD", 701, "帐户转帐"},
        {TDocKind::dkOtherExpense, "cashPayM", -4, -1, "ZCD", 703, "其他支出"},
        {TDocKind::dkAdvancePayment, "cashPayM", -8, -1, "", 0, "预付"},
    };
    for (const Row &r : rows) {
        const DocKindInfo &k = docKind(r.kind);
        SCOPED_TRACE(k.name);
        // Compares the text; EXPECT_EQ on two char pointers would compare their addresses.
        EXPECT_STREQ(k.headerTable(), r.header);
        EXPECT_EQ(k.flag, r.flag);
        EXPECT_EQ(k.operFlag, r.sign);
        EXPECT_STREQ(k.prefix, r.prefix);
        EXPECT_EQ(k.action, r.action);
        EXPECT_EQ(k.caption, QString::fromUtf8(r.caption));
    }
    EXPECT_STREQ(docKind(TDocKind::dkAssembly).name, "dkAssembly");
    // These two are stored in F_flag of the stock lines, so they are pinned as numbers.
    EXPECT_EQ(lkNormal, 0);
    EXPECT_EQ(lkProduct, 1);
}

TEST_F(DocKindsTest, EveryKindOpensFromARight) {
    for (const DocKindInfo &k : docKinds()) {
        if (k.action == 0)
            continue;
        // The count must be exactly 1: 0 would mean a form that no right opens, 2 an ambiguous
        // one.
        EXPECT_EQ(db::scalar("select count(*) from Limits where F_Code = :C",
                             {{"C", QString::number(k.action)}})
                      .toInt(),
                  1)
            << k.name;
    }
}

TEST_F(DocKindsTest, HeaderAndLineOfEveryKindReadBack) {
    int n = 0;
    for (const DocKindInfo &k : docKinds()) {
        SCOPED_TRACE(k.name);
        // Pads the running number to 11 digits, so CGD with 1 becomes CGD00000000001. The number
        // keeps rising across kinds, which keeps codes apart where two kinds share a prefix or
        // have none and take ADV.
        const QString code =
            QString("%1%2").arg(k.isNumbered() ? k.prefix : "ADV").arg(++n, 11, 10, QChar('0'));
        const QString header = k.headerTable(), lines = k.lineTable();
        // Invoices have no direction, so their insert leaves F_OperFlag out.
        if (k.hasSign())
            db::exec("insert into " + header +
                         "(F_Code, F_Flag, F_OperFlag, F_MakeDate) values(:C, :F, :S, :D)",
                     {{"C", code}, {"F", k.flag}, {"S", k.operFlag}, {"D", "2026-12-17"}});
        else
            db::exec("insert into " + header + "(F_Code, F_Flag, F_MakeDate) values(:C, :F, :D)",
                     {{"C", code}, {"F", k.flag}, {"D", "2026-12-17"}});
        // Stock documents and orders have goods lines with quantity and price; the lines of the
        // other kinds name a document and an amount instead.
        if (k.table == TDocTable::Stock || k.table == TDocTable::Order)
            db::exec("insert into " + lines +
                         "(F_Code, F_GoodCode, F_Amount, F_Price) "
                         "values(:C, 'G1', 3, 2.5)",
                     {{"C", code}});
        else
            db::exec("insert into " + lines +
                         "(F_Code, F_CGDcode, F_TotalPrice) "
                         "values(:C, 'CGD20261217001', 7.5)",
                     {{"C", code}});

        // Asks with the code in lower case, so a comparison that minds case would return no row.
        db::Statement back("select m.F_Flag, count(d.F_ID) from " + header + " m join " + lines +
                               " d on d.F_Code = m.F_Code where m.F_Code = :C "
                               "group by m.F_Flag",
                           {{"C", code.toLower()}});
        ASSERT_TRUE(back.next());
        const DocKindInfo *found = findDocKind(header, back.value(0).toInt());
        // Stops the test here, because the next check reads through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->kind, k.kind);
        EXPECT_EQ(back.value(1).toInt(), 1);
    }
    // Stock lines posted without a role are ordinary lines.
    EXPECT_EQ(db::scalar("select count(*) from depotD where F_flag = 0").toInt(),
              db::scalar("select count(*) from depotD").toInt());
}

TEST_F(DocKindsTest, AssemblyViewPairsMaterialsWithTheProduct) {
    db::exec("insert into DepotM(F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Depot, F_Client) "
             "values('ZZD20261217001', 12, -1, '2026-12-17', '成品库', '材料库'),"
             "('CXD20261217001', 13, 1, '2026-12-18', '成品库', '材料库'),"
             "('CGD20261217001', 1, 1, '2026-12-17', '成品库', '供应商')");
    // The product comes first in ZZD and last in CXD, so the pairing has to go by F_flag and not
    // by line order. The receipt has an ordinary line too and must stay out of the view.
    db::exec("insert into depotD(F_Code, F_GoodCode, F_Amount, F_Price, F_TotalPrice, F_flag) "
             "values('ZZD20261217001', 'P', 10, 5, 50, 1),"
             "('ZZD20261217001', 'A', 20, 2, 40, 0),"
             "('ZZD20261217001', 'B', 10, 1, 10, 0),"
             "('CXD20261217001', 'A', 8, 2, 16, 0),"
             "('CXD20261217001', 'P', 4, 5, 20, 1),"
             "('CGD20261217001', 'A', 1, 1, 1, 0)");
    // The view gives one row per material line, with the product of the same document in the
    // columns ending in 1. ZZD has materials A and B, so its product P, 10 pieces for 50, appears
    // twice; adding up those columns would count it double.
    db::Statement v("select F_flag0, F_code, F_makeDate, F_depot, F_outDepot, F_goodcode, "
                    "F_amount, F_goodcode1, F_amount1, F_totalprice1 from chaixiezuzhuang "
                    "where (1=1) order by F_makeDate, F_code, F_goodCode");
    const QStringList expected{
        "12|ZZD20261217001|2026-12-17|成品库|材料库|A|20|P|10|50",
        "12|ZZD20261217001|2026-12-17|成品库|材料库|B|10|P|10|50",
        "13|CXD20261217001|2026-12-18|成品库|材料库|A|8|P|4|20",
    };
    QStringList got;
    while (v.next()) {
        QStringList cells;
        for (int i = 0; i < 10; ++i)
            cells << v.value(i).toString();
        got << cells.join('|');
    }
    EXPECT_EQ(got, expected);
    // The date column must keep its declared type through the view, so that readers can still
    // recognise it as a date.
    EXPECT_EQ(v.declaredType(2), "DATE TEXT");
}

} // namespace
