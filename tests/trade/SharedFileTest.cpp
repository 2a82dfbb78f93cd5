// Saves on a file other workstations share: nothing is said while the write lock is held, the
// stock rule holds for every change that lowers stock, and a failure says its cause.
#include "DocumentFormTest.h"
#include "OtherWorkstation.h"

#include "core/SessionLoad.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

#include <QElapsedTimer>

namespace {

QString shortage(const QString &goods, const QString &depot, const QString &level, bool asked) {
    return QStringLiteral("货品 \"%1\" 在仓库 \"%2\" 中已经不足，操作会造成库存为 \"%3\"%4")
        .arg(goods, depot, level, asked ? "，当前操作继续吗？" : "，当前操作不能继续！");
}

// A stock document of another workstation: header and one line of G001 at 总仓.
void writeDocument(db::Connection &c, const QString &code, int flag, int sign, double qty) {
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date) values(:C,:F,:O,'总仓',"
             "'2024-01-01')",
             {{"C", code}, {"F", flag}, {"O", sign}}, c);
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount) values(:C,'G001',:A)",
             {{"C", code}, {"A", qty}}, c);
}

class DeliveryOnSharedFileTest : public DocumentFormTest<TFrmOutXiaoshouDeptGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        db::exec("insert into t_client(F_Code,F_Name,F_Type,F_useFlag,F_operFlag) values"
                 "('C001','恒通机电','客户',0,1)");
        db::exec("insert into t_begDept(F_Depot,F_GoodCode,F_Amount,F_totalPrice) values"
                 "('总仓','G001',10,25)");
        conn->setStallLimit(300);
        openForm();
    }
    // While each prompt is on screen the other workstation writes: it gets the file at once.
    void writeWhileShown() {
        prompts.whileShown = [this](const QString &, const QString &) {
            QElapsedTimer clock;
            clock.start();
            EXPECT_NO_THROW(other.write("insert into t_code(F_type,F_name) values('x','y')"));
            writes.push_back(clock.elapsed());
        };
    }
    OtherWorkstation other{conn};
    std::vector<qint64> writes;
};

// The refusal and the question come after the transaction: another workstation writes while
// they are on screen; a no leaves nothing written.
TEST_F(DeliveryOnSharedFileTest, OtherWorkstationsWriteWhileAStockMessageIsShown) {
    writeWhileShown();
    enterDocument("恒通机电", {{"G001", 11}});
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("G001", "总仓", "-1", false)});

    session().AllowNegativeStock = true;
    prompts.clear();
    prompts.answerNo();
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("G001", "总仓", "-1", true)});
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_EQ(count("select count(*) from t_code where F_type = 'x'"), 2);
    EXPECT_EQ(count("select count(*) from DepotM"), 0);
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
}

// A yes runs the save again and checks again: another workstation that issued the same goods
// while the question was on screen makes it ask again with the worse figure.
TEST_F(DeliveryOnSharedFileTest, AYesReChecksAndAsksAgainWhenTheStockFellMeanwhile) {
    session().AllowNegativeStock = true;
    enterDocument("恒通机电", {{"G001", 11}});
    bool issued = false;
    prompts.whileShown = [&](const QString &, const QString &) {
        if (!issued)
            writeDocument(*conn, "XSD20240101900", -2, -1, 2);
        issued = true;
    };
    prompts.answerYes();
    prompts.answerYes();
    click("tbSave");
    EXPECT_EQ(prompts.messages(), (QStringList{shortage("G001", "总仓", "-1", true),
                                               shortage("G001", "总仓", "-3", true)}));
    EXPECT_EQ(count("select count(*) from DepotM"), 2);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), -3);
}

class ReceiptOnSharedFileTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {
protected:
    OtherWorkstation other{conn};
};

// "Negative stock forbidden" holds for every change that lowers stock: a quantity edited down,
// a line deleted, the depot changed and the document deleted, once the goods were delivered.
TEST_F(ReceiptOnSharedFileTest, ChangesThatLowerStockAfterADeliveryAreRefused) {
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *level;
    };
    const Case cases[] = {
        {"edited down",
         [this] {
             click("tbEdit");
             lines->first();
             editCell("F_Amount", 5);
             click("tbSave");
         },
         "-3"},
        {"line deleted",
         [this] {
             click("tbEdit");
             lines->first();
             form->findChild<QAction *>("actDel")->trigger();
             click("tbSave");
         },
         "-8"},
        {"depot changed",
         [this] {
             click("tbEdit");
             w<QComboBox>("cbbDepot")->setEditText("分仓");
             click("tbSave");
         },
         "-8"},
        {"document deleted",
         [this] {
             prompts.answerYes();
             click("tbDel");
         },
         "-8"},
    };
    enterDocument("宏达五金厂", {{"G001", 10}});
    click("tbSave");
    other.write("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date) values"
                "('XSD20240101001',-2,-1,'总仓','2024-01-01')");
    other.write("insert into depotD(F_Code,F_GoodCode,F_Amount) values('XSD20240101001','G001',8)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        c.change();
        EXPECT_EQ(prompts.messages().last(), shortage("G001", "总仓", c.level, false));
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 2) << "nothing changed";
        EXPECT_EQ(count("select count(*) from depotD where F_Code like 'CGD%'"), 1);
        if (w<QToolButton>("tbCancel")->isEnabled())
            click("tbCancel");
    }
    // Raising the stock, or lowering it within what is left, goes through.
    click("tbEdit");
    lines->first();
    editCell("F_Amount", 9);
    prompts.clear();
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 1);
}

// Two workstations receive one order line: the second save is told what is left of it, its line
// takes that, and the order is never received beyond what was ordered.
TEST_F(ReceiptOnSharedFileTest, TheSecondExecutionOfAnOrderLineIsToldWhatIsLeft) {
    db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_Client,F_CheckFlag) values"
             "('CDD20240101001',1,1,'宏达五金厂',1)");
    db::exec("insert into ddDepotD(F_Code,F_GoodCode,F_Amount,F_Price) values"
             "('CDD20240101001','G001',10,2)");
    click("tbNew");
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    // As the order line picker appends the order's outstanding 10.
    form->appendLine({{"F_JHcode", "CDD20240101001"}, {"F_GoodCode", "G001"}, {"F_Amount", 10}});
    other.write("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Date) values"
                "('CGD20240101900',1,1,'总仓','宏达五金厂','2024-01-01')");
    other.write("insert into depotD(F_Code,F_GoodCode,F_Amount,F_JHcode) values"
                "('CGD20240101900','G001',6,'CDD20240101001')");
    click("tbSave");
    EXPECT_EQ(prompts.messages(),
              QStringList{"CDD20240101001 中的货品 \"G001\" 已被其他操作员执行，剩余 4"});
    lines->first();
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 4) << "the window shows what is left";
    prompts.clear();
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(
        db::scalar("select sum(F_Amount) from depotD where F_JHcode = 'CDD20240101001'").toDouble(),
        10);
}

// The depot scope and the master lists hold at save, whatever was typed into the boxes and
// whatever another workstation deleted meanwhile; each refusal names what it refuses.
TEST_F(ReceiptOnSharedFileTest, DepotScopeAndMasterListsHoldAtSave) {
    session().CurOperatorCode = "001";
    session().OwnDepotsOnly = 1;
    session().OperDepotList = "'分仓'";
    BuildDepotFilters(session());
    openForm();
    struct Case {
        QString depot, partner;
        std::function<void()> meanwhile;
        QString message;
    };
    const Case cases[] = {
        {"总仓", "宏达五金厂", {}, "您无权使用仓库\"总仓\"，不能保存！"},
        {"西仓", "宏达五金厂", {}, "仓库\"西仓\"不存在或已被删除，不能保存！"},
        {"分仓", "无名厂", {}, "供应商\"无名厂\"不存在或已被删除，不能保存！"},
        {"分仓", "宏达五金厂", [this] { other.write("delete from t_goods where F_Code = 'G002'"); },
         "货品\"G002\"不存在或已被删除，不能保存！"},
        {"分仓", "宏达五金厂", [this] { other.write("delete from T_depot where F_name = '分仓'"); },
         "仓库\"分仓\"不存在或已被删除，不能保存！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        enterDocument(c.partner, {{"G001", 1}, {"G002", 1}}, c.depot);
        if (c.meanwhile)
            c.meanwhile();
        prompts.clear();
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(count("select count(*) from DepotM"), 0);
        click("tbCancel");
    }
}

// Each failure of a save says its cause; the connection message only when the file failed.
TEST_F(ReceiptOnSharedFileTest, FailuresNameTheirCause) {
    struct Case {
        const char *what;
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"amount out of range",
         [this] {
             lines->first();
             editCell("F_Price", 1e12);
         },
         "金额超出允许的范围"},
        {"a rule of the schema",
         [this] {
             db::exec("create trigger t_refuse before insert on DepotM begin "
                      "select raise(abort, '不许保存'); end");
         },
         "保存失败，数据不符合约束：不许保存"},
        {"the file fails", [this] { connection().failNextStatementContaining("Insert into"); },
         "保存失败，请检测数据库连接！"},
        // Last: the other workstation's thread holds its connection until the test ends.
        {"another workstation keeps the file",
         [this] {
             connection().setStallLimit(300);
             other.writeAndHold(
                 [](db::Connection &c) {
                     db::exec("insert into t_code(F_type,F_name) values('x','y')", {}, c);
                 },
                 2500);
         },
         "其他工作站正在写入，请稍后重试"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        enterDocument("宏达五金厂", {{"G001", 1000}});
        c.arrange();
        prompts.clear();
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled()) << "the document stays for a retry";
        EXPECT_EQ(count("select count(*) from DepotM"), 0);
        click("tbCancel");
        db::exec("drop trigger if exists t_refuse");
    }
    other.finish();
}

} // namespace
