/*
 * Renames depots, accounts and partners through their windows and checks what happens to the
 * documents, which refer to them by name and not by code. SetUp fills the tables, cells takes a
 * snapshot of them, a rename runs, and changed lists the cells that moved. A good rename must
 * reach each column that means the record and leave namesakes alone, with stock, balances and
 * statements equal under the new name. A refused or failed rename must leave the snapshot as it
 * was.
 */
#include "MasterDataFixture.h"

#include "basedata/FrmAccountGl.h"
#include "basedata/FrmCltEdit.h"
#include "basedata/FrmCltMan.h"
#include "basedata/FrmDepotGL.h"
#include "core/WindowDispatch.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>

namespace {

// Documents of every table naming two depots, two accounts, a supplier and a client, with the
// names that must not move along: a client of the supplier's name, a department of a depot's name.
class MasterUses : public MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        sql("insert into T_depot(F_code, F_name) values('001','总仓'),('002','分仓')");
        sql("insert into t_Account(F_Code, F_Name, F_BegPrice) values('001','现金',1000),"
            "('002','银行',500)");
        // These two amounts open the supplier's statement, which starts with 300.0/40.0. S1 and C2
        // share a name and differ only in kind, so a rename that matched by name alone would show
        // up in the snapshot.
        addPartner(pkSupplier, "S1", "甲厂", {{"F_BegPrice", 300}, {"F_KPprice", 40}});
        addPartner(pkClient, "C1", "乙店", {{"F_BegPrice", 70}});
        addPartner(pkClient, "C2", "甲厂");
        addGoods("G1", "水笔", {{"F_Depot", "总仓"}});
        addGoods("G2", "笔芯", {{"F_Depot", "分仓"}});
        sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_totalPrice) "
            "values('总仓','G1',5,50),('分仓','G2',7,14)");
        // Stock documents: a receipt and an outsourced issue of the supplier, deliveries to the
        // client and to the client of the supplier's name, a transfer and an assembly out of 总仓,
        // and a production receipt from a department that happens to be called 总仓.
        sql("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Depot,F_Client,F_TotalPrice)"
            " values('CGD1',1,1,'2026-01-05','总仓','甲厂',100),"
            "('WCD1',-8,-1,'2026-01-06','总仓','甲厂',0),"
            "('XSD1',-2,-1,'2026-01-07','总仓','乙店',60),"
            "('XSD2',-2,-1,'2026-01-07','分仓','甲厂',20),"
            "('DBD1',10,1,'2026-01-08','分仓','总仓',0),"
            "('ZZD1',12,-1,'2026-01-09','分仓','总仓',0),"
            "('SCD1',3,1,'2026-01-10','分仓','总仓',0)");
        // Amounts are positive on each line; the direction comes from the document. ZZD1 has two
        // lines: the one with F_flag 0 takes a G2 out of 总仓 and leaves it at -1, while the G1 line
        // with F_flag 1 does not touch the stock of 总仓.
        sql("insert into depotD(F_Code,F_GoodCode,F_Amount,F_TotalPrice,F_CBprice,F_flag) values"
            "('CGD1','G1',10,100,100,0),('WCD1','G1',1,0,10,0),('XSD1','G1',3,60,30,0),"
            "('XSD2','G2',1,20,2,0),('DBD1','G1',2,0,20,0),('ZZD1','G2',1,0,2,0),"
            "('ZZD1','G1',1,0,2,1),('SCD1','G2',4,0,8,0)");
        sql("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client) values"
            "('CDD1',1,1,'总仓','甲厂'),('XDD1',-2,-1,'分仓','乙店')");
        sql("insert into ddDepotD(F_Code,F_GoodCode,F_Amount) values('CDD1','G1',4),"
            "('XDD1','G2',2)");
        // F_flag -1 is an invoice of a supplier and 1 one of a client. XKP2 belongs to the client
        // 甲厂 and has to stay put when the supplier 甲厂 is renamed.
        sql("insert into KPdepotM(F_code,F_flag,F_cltName,F_totalprice) values"
            "('CKP1',-1,'甲厂',100),('XKP1',1,'乙店',60),('XKP2',1,'甲厂',20)");
        sql("insert into KPdepotD(F_code,F_CGDcode,F_totalprice) values('CKP1','CGD1',100),"
            "('XKP1','XSD1',60)");
        // ZZD1 is the one row with an F_OutAccount: its 30 enters 银行 and leaves 现金, so an account
        // rename has two columns to follow.
        sql("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_Client,F_Account,F_OutAccount,"
            "F_TotalPrice,F_SKprice) values"
            "('FKD1',-1,-1,'甲厂','现金','',80,80),('SKD1',1,1,'乙店','银行','',50,50),"
            "('ZZD1',2,1,'','银行','现金',30,30),('SRD1',3,1,'','现金','',20,20),"
            "('ZCD1',-4,-1,'','银行','',10,10)");
        sql("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values('FKD1','CGD1',80),"
            "('SKD1','XSD1',50)");
        sql("insert into t_GD(F_MBcode,F_code,F_depot) values('MB1','G1','总仓')");
        sql("insert into t_GDdetail(F_MBcode,F_code,F_amount) values('MB1','G2',1)");
        // The doubled quotes are SQL escapes: the column holds a list of names, each in its own
        // single quotes, as in '总仓','分仓'. A depot rename has to replace one name inside that text.
        sql("insert into OperList(F_Code,F_Name,F_CKflag,F_depot) values"
            "('001','张三',1,'''总仓'',''分仓'''),('002','李四',1,'''分仓''')");
    }

    // Every cell of the tables that name master records, by table, row and column.
    static QMap<QString, QString> cells() {
        // The key holds the row id because a code can repeat within a table: ZZD1 has two lines in
        // depotD, and without the id the second would overwrite the first.
        QMap<QString, QString> all;
        for (const char *table :
             {"DepotM", "depotD", "ddDepotM", "ddDepotD", "KPdepotM", "KPdepotD", "cashPayM",
              "cashPayD", "t_begDept", "t_goods", "t_GD", "t_GDdetail", "OperList", "T_depot",
              "t_Account", "t_client"}) {
            db::DataSet rows;
            rows.open(QString("select * from %1 order by F_ID").arg(table));
            for (int r = 0; r < rows.recordCount(); ++r) {
                // Rows of a table without F_Code, such as t_begDept, are named by their goods code
                // instead.
                const QString row = rows.hasField("F_Code")
                                        ? rows.valueAt(r, "F_Code").toString()
                                        : rows.valueAt(r, "F_GoodCode").toString();
                for (int c = 0; c < rows.fieldCount(); ++c)
                    all.insert(QString("%1 %2#%3 %4")
                                   .arg(table, row)
                                   .arg(rows.valueAt(r, "F_ID").toInt())
                                   .arg(rows.field(c).name),
                               rows.valueAt(r, c).toString());
            }
        }
        return all;
    }
    // The cells that differ, as "table row column", the row id left out.
    static QStringList changed(const QMap<QString, QString> &before) {
        const QMap<QString, QString> after = cells();
        QStringList diff;
        // A key such as "DepotM CGD1#1 F_Depot" is cut at the # and at the second space, giving
        // "DepotM CGD1 F_Depot". This relies on codes that hold neither a space nor a #.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key()) != it.value())
                diff << it.key().section('#', 0, 0) + " " + it.key().section(' ', 2);
        // Sorted by character code, capitals before small letters, so T_depot comes before
        // ddDepotM and t_GD before t_begDept. The expected lists must be written in that order.
        diff.sort();
        return diff;
    }

    // Stock of every goods in a depot.
    QString stockIn(const QString &depot) const {
        // G1 comes first, then G2, as in "9/-1".
        return QString("%1/%2").arg(dm->StockQty(depot, "G1")).arg(dm->StockQty(depot, "G2"));
    }
    // An account's balance: opening, money in and out, transfers out of it.
    static double balance(const QString &account) {
        // SQLite's total gives 0.0 where no row matches; sum would give NULL and turn the whole
        // balance into NULL. Money in and out counts with the sign of F_OperFlag, while a transfer
        // is taken off the account named in F_OutAccount.
        return db::scalar("select (select F_BegPrice from t_Account where F_Name = :A)"
                          " + (select total(F_SKprice * F_OperFlag) from cashPayM"
                          "    where F_Account = :A)"
                          " - (select total(F_SKprice) from cashPayM where F_OutAccount = :A)",
                          {{"A", account}})
            .toDouble();
    }
    // A supplier's statement: opening debt, receipts and outsourced issues, invoices, payments.
    static QString supplierStatement(const QString &name) {
        // The flags keep out the documents of a client of the same name: XSD2 has flag -2 and XKP2
        // has flag 1, so neither counts for the supplier 甲厂. The parts are joined as text, and one
        // NULL among them would empty the whole statement, which total avoids.
        return db::scalar(
                   "select (select F_BegPrice||'/'||F_KPprice from t_client where F_Name = :N and "
                   "F_operFlag = 0) || '/' || (select total(F_TotalPrice * F_OperFlag) from "
                   "DepotM where F_Client = :N and F_Flag in (1,-1,8,-8)) || '/' || (select "
                   "total(F_totalprice) from KPdepotM where F_cltName = :N and F_flag = -1) || "
                   "'/' || (select total(F_SKprice) from cashPayM where F_Client = :N and "
                   "F_Flag in (-1,-8))",
                   {{"N", name}})
            .toString();
    }

    void openPanel(bool depots) {
        // The previous window is deleted before the next one opens, so the names used here find
        // their children in the window just opened.
        delete window.data();
        if (depots)
            window = ShowOrCreateChild(frmDepotGL, nullptr);
        else
            window = ShowOrCreateChild(FrmAccountGl, nullptr);
    }
    // Renames the panel list's record of that name through 修改 and 保存.
    void renameInPanel(bool depots, const QString &from, const QString &to) {
        openPanel(depots);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails again at its own checks.
        ASSERT_TRUE(rows()->locate("F_Name", from, true));
        click("tbEdit");
        child<QLineEdit>("edtName")->setText(to);
        click("tbSave");
    }
    // Renames a partner through its editor.
    void renamePartner(int kind, const QString &code, const QString &to) {
        delete window.data();
        OpenPartnerList(kind, nullptr);
        window = frmCltMan.data();
        ASSERT_TRUE(rows()->locate("F_Code", code, true));
        // Queued before the click on tbEdit, since the dialog runs inside that click. The new name
        // is captured by value because the function is stored until then.
        answerWith<TfrmCltEdit>([this, to](TfrmCltEdit &e) {
            e.edtName->setText(to);
            e.Button1->click();
            // A successful save has accepted the dialog by now. Otherwise it is still open and
            // must be closed here, with the answer queued before reject because reject is what
            // asks the question.
            if (e.result() != QDialog::Accepted) {
                // The refused name is given up, which the editor asks about first.
                prompts.answerYes();
                e.reject();
                EXPECT_EQ(prompts.lastMessage(), "当前资料尚未保存，放弃修改吗？");
            }
        });
        click("tbEdit");
    }
    // What the windows said, but the question before giving up a refused change.
    QStringList said() const {
        // The question comes up only for the partner editor, so dropping it lets one expected
        // message serve panels and editor alike. Tests of a rename that succeeds read
        // prompts.messages directly, where the question would count as a failure.
        QStringList shown = prompts.messages();
        shown.removeAll("当前资料尚未保存，放弃修改吗？");
        return shown;
    }
};

TEST_F(MasterUses, DepotRenameCarriesIntoEveryColumnThatNamesItAndKeepsItsStock) {
    const QString stock = stockIn("总仓");
    const QString other = stockIn("分仓");
    ASSERT_EQ(stock, "9/-1"); // G1: 5 + 10 - 1 - 3 - 2; the assembly took one G2
    // Taken after the stock has been read and just before the rename, so that the difference shows
    // the rename alone.
    const auto before = cells();
    renameInPanel(true, "总仓", "主仓");
    EXPECT_TRUE(prompts.messages().isEmpty());
    // The department of the production receipt and the supplier's documents keep their names.
    EXPECT_EQ(changed(before), QStringList({
                                   "DepotM CGD1 F_Depot",
                                   "DepotM DBD1 F_Client",
                                   "DepotM WCD1 F_Depot",
                                   "DepotM XSD1 F_Depot",
                                   "DepotM ZZD1 F_Client",
                                   "OperList 001 F_depot",
                                   "T_depot 001 F_name",
                                   "ddDepotM CDD1 F_Depot",
                                   "t_GD G1 F_depot",
                                   "t_begDept G1 F_Depot",
                                   "t_goods G1 F_Depot",
                               }));
    // Only the renamed entry changes, and the quotes, the comma and the second depot stay as they
    // were.
    EXPECT_EQ(scalarText("select F_depot from OperList where F_Code = '001'"), "'主仓','分仓'");
    EXPECT_EQ(stockIn("主仓"), stock);
    EXPECT_EQ(stockIn("分仓"), other);
    // With no document or opening stock left under the old name, both goods count 0 there.
    EXPECT_EQ(stockIn("总仓"), "0/0");
}

TEST_F(MasterUses, AccountRenameKeepsItsBalanceUnderTheNewName) {
    const double cash = balance("现金");
    // Opening 1000, payment FKD1 of 80 out, receipt SRD1 of 20 in, and 30 moved to 银行, which makes
    // 910.
    ASSERT_EQ(cash, 1000 - 80 + 20 - 30);
    const auto before = cells();
    renameInPanel(false, "现金", "库存现金");
    EXPECT_EQ(changed(before), QStringList({"cashPayM FKD1 F_Account", "cashPayM SRD1 F_Account",
                                            "cashPayM ZZD1 F_OutAccount", "t_Account 001 F_Name"}));
    EXPECT_EQ(balance("库存现金"), cash);
    // The other account is the far end of the same transfer, and its 570 must not move either.
    EXPECT_EQ(balance("银行"), 500 + 50 + 30 - 10);
}

TEST_F(MasterUses, PartnerRenameCarriesOnlyIntoTheDocumentsOfItsKind) {
    const QString statement = supplierStatement("甲厂");
    // Opening debt 300 and 40, then receipts of 100 from CGD1 with WCD1 adding 0, invoice CKP1 of
    // 100 and payment FKD1 of 80.
    ASSERT_EQ(statement, "300.0/40.0/100.0/100.0/80.0");
    const auto before = cells();
    renamePartner(pkSupplier, "S1", "甲制造厂");
    EXPECT_TRUE(prompts.messages().isEmpty());
    // The client 甲厂 keeps its delivery and its invoice.
    EXPECT_EQ(changed(before), QStringList({"DepotM CGD1 F_Client", "DepotM WCD1 F_Client",
                                            "KPdepotM CKP1 F_cltName", "cashPayM FKD1 F_Client",
                                            "ddDepotM CDD1 F_Client", "t_client S1 F_Name"}));
    EXPECT_EQ(supplierStatement("甲制造厂"), statement);

    // A client's rename, by the same way.
    const auto middle = cells();
    renamePartner(pkClient, "C1", "乙商店");
    EXPECT_EQ(changed(middle), QStringList({"DepotM XSD1 F_Client", "KPdepotM XKP1 F_cltName",
                                            "cashPayM SKD1 F_Client", "ddDepotM XDD1 F_Client",
                                            "t_client C1 F_Name"}));
}

TEST_F(MasterUses, AFailurePartWayChangesNothing) {
    // Each case makes one statement of a rename fail, picked by a piece of its text. The second
    // case renames 分仓, a name found in both operators' depot lists, to fail in OperList.
    struct Case {
        const char *what;
        std::function<void()> rename;
        QString failingStatement, message;
    };
    const Case cases[] = {
        {"depot", [this] { renameInPanel(true, "总仓", "主仓"); }, "update t_GD",
         "保存失败，请检测数据库连接！"},
        {"depot scope", [this] { renameInPanel(true, "分仓", "二仓"); }, "update OperList",
         "保存失败，请检测数据库连接！"},
        {"account", [this] { renameInPanel(false, "银行", "工行"); }, "set F_OutAccount",
         "保存失败，请检测数据库连接！"},
        {"partner", [this] { renamePartner(pkSupplier, "S1", "甲制造厂"); }, "update KPdepotM",
         "保存失败，请检测数据库连接！"},
    };
    for (const Case &c : cases) {
        const auto before = cells();
        prompts.clear();
        // Set just before the rename that is to meet it. If no statement of the rename held this
        // text, the rename would succeed and the missing message would fail the case.
        dm->ADOcnn().failNextStatementContaining(c.failingStatement);
        c.rename();
        EXPECT_EQ(said(), QStringList({c.message})) << c.what;
        EXPECT_EQ(changed(before), QStringList()) << c.what;
        // The rollback must also have ended the transaction, or later work on this connection
        // would run inside it.
        EXPECT_FALSE(dm->ADOcnn().inTransaction());
    }
}

TEST_F(MasterUses, ANameInUseIsRefused) {
    // Documents of a depot deleted long ago still carry its name.
    sql("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot) values('CGD9',1,1,'旧仓')");
    sql("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_Account) values('SRD9',3,1,'旧户')");
    sql("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('CGD8',1,1,'老厂')");
    struct Case {
        const char *what;
        std::function<void()> rename;
        QString message;
    };
    // Refused cases change nothing, so later ones still find 总仓, 现金 and S1 under their old names.
    // The one case that succeeds stands last.
    const Case cases[] = {
        {"another depot's name", [this] { renameInPanel(true, "总仓", "分仓"); },
         "仓库名称重复，请重新输入！"},
        {"a name documents carry", [this] { renameInPanel(true, "总仓", "旧仓"); },
         "仓库名称重复，请重新输入！"},
        {"another account's name", [this] { renameInPanel(false, "现金", "银行"); },
         "帐户名称重复，请重新输入！"},
        {"an account name documents carry", [this] { renameInPanel(false, "现金", "旧户"); },
         "帐户名称重复，请重新输入！"},
        {"a supplier name documents carry", [this] { renamePartner(pkSupplier, "S1", "老厂"); },
         "供应商名称重复，请重新输入！"},
        {"a client's name (the other kind): taken, since the client's documents stay its own",
         [this] { renamePartner(pkClient, "C1", "老厂"); }, ""},
    };
    for (const Case &c : cases) {
        const auto before = cells();
        prompts.clear();
        c.rename();
        // An empty message marks a rename that must go through. It does change cells, so the check
        // for an unchanged snapshot is skipped.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.messages().isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(said(), QStringList({c.message})) << c.what;
        EXPECT_EQ(changed(before), QStringList()) << c.what;
    }
    // A change of letter case only is the record's own name.
    sql("update T_depot set F_name = 'abc' where F_code = '002'");
    // Four documents name 分仓 as their depot: XSD2, DBD1, ZZD1 and SCD1. The depot and its
    // documents are given a name in Latin letters because Chinese has no letter case to change.
    sql("update DepotM set F_Depot = 'abc' where F_Depot = '分仓'");
    prompts.clear();
    renameInPanel(true, "abc", "ABC");
    EXPECT_TRUE(prompts.messages().isEmpty());
    // The binary collation compares case exactly, so a document still carrying abc would not be
    // counted among the 4.
    EXPECT_EQ(count("select count(*) from DepotM where F_Depot = 'ABC' collate binary"), 4);
}

} // namespace
