// The data module's report services: which variables each print declares and who answers
// them, what prints, Chinese capitals for money and the period text.
#include "support/TestDb.h"

#include "core/DataModule.h"
#include "core/ReportServices.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/report/ListTemplate.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateXml.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

TEST(MoneyToChineseUpper, WritesEveryPosition) {
    // No position is left out, even when it is zero: 100 gives 壹佰零拾零元整. Amounts are rounded to the
    // fen first, so 0.999 becomes one yuan and -0.001 becomes zero without the 负 sign. 整 ends a
    // whole amount; otherwise both 角 and 分 are written, as in 伍角零分 for 0.5. From 亿 upward the 仟佰拾
    // group starts again, so 1000000000000 begins with 壹万 and ends that group with 亿.
    const std::pair<double, const char *> cases[] = {
        {1234.56, "壹仟贰佰叁拾肆元伍角陆分"},
        {100, "壹佰零拾零元整"},
        {10.01, "壹拾零元零角壹分"},
        {0.5, "零元伍角零分"},
        {-3, "负叁元整"},
        {-0.001, "零元整"},
        {0, "零元整"},
        {1000000000, "壹拾零亿零仟零佰零拾零万零仟零佰零拾零元整"},
        {100000000, "壹亿零仟零佰零拾零万零仟零佰零拾零元整"},
        {0.01, "零元零角壹分"},
        {0.999, "壹元整"},
        {-1234.5, "负壹仟贰佰叁拾肆元伍角零分"},
        {100000, "壹拾零万零仟零佰零拾零元整"},
        {98765432109.87, "玖佰捌拾柒亿陆仟伍佰肆拾叁万贰仟壹佰零拾玖元捌角柒分"},
        {1000000000000, "壹万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元整"},
    };
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(TdmData::MoneyToChineseUpper(amount), QString::fromUtf8(text)) << amount;
}

// bsFax answers the company's mobile number: every shipped template labels it so.
TEST(ShippedTemplates, LabelTheCompanyMobileAsMobile) {
    const QDir qr(QStringLiteral(DEPOT_SOURCE_DIR "/Qr"));
    int labelled = 0;
    for (const QString &name : qr.entryList({"*.fr3"})) {
        const QString text = QString::fromUtf8(readFile(qr.filePath(name)));
        // Counts every label that ends in a colon before bsFax, whatever its wording. A template
        // with one such label that is not 手机 gives 1 here against 0 below, and fails.
        const int uses = int(text.count(QStringLiteral("：[bsFax]")));
        EXPECT_EQ(int(text.count(QStringLiteral("手机：[bsFax]"))), uses) << name.toStdString();
        labelled += uses;
    }
    // With no template found, or none using the variable, the loop would pass without having
    // checked anything.
    EXPECT_GT(labelled, 0);
}

TEST(DateRangeText, NamesBothEnds) {
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    // A false flag makes its date irrelevant: the dates passed here are real, yet the text names
    // the start of use and the last booked day instead.
    EXPECT_EQ(TdmData::DateRangeText(from, false, to, false),
              QStringLiteral("统计日期：自 启用系统 至 记帐最后一天"));
    EXPECT_EQ(TdmData::DateRangeText(from, true, to, true),
              QStringLiteral("统计日期：自 2024年03月01日 至 2024年03月31日"));
    EXPECT_EQ(TdmData::DateRangeText(from, true, to, false),
              QStringLiteral("统计日期：自 2024年03月01日 至 记帐最后一天"));
}

// Gives each test a temporary program folder with templates, a master of two documents and a
// detail of three lines. The report behind the prints is reached through static functions and so
// is shared by all tests. A test calls expectPreview before a print and reads the result with
// printed afterwards.
class ReportServices : public ::testing::Test {
protected:
    void SetUp() override {
        installScriptedServices(prompts);
        // The session is global, so it starts from defaults here and is reset again in TearDown.
        session() = Session();
        session().ProgramFolder = dir.path() + "/";
        // Comes out of the report as PageMaxRow, the 8 after the document number in the expected
        // texts.
        session().PageRows = 8;
        session().CompanyName = QStringLiteral("星河公司");
        session().CompanyPhone = "0571-1234";
        // This is what bsFax prints, in spite of the variable's name.
        session().CompanyMobile = "139000";
        session().CanSet = true;
        QDir(dir.path()).mkdir("Qr");
        for (const char *name : {"frCommonList", "frCommonListH"})
            QFile::copy(QStringLiteral(DEPOT_SOURCE_DIR "/Qr/%1.fr3").arg(name),
                        dir.filePath(QStringLiteral("Qr/%1.fr3").arg(name)));
        master.createInMemory({{"F_Code", db::FieldType::Text}, {"F_Client", db::FieldType::Text}});
        master.appendRecord({{"F_Code", "XSD20240301001"}, {"F_Client", "东方商贸"}});
        master.appendRecord({{"F_Code", "XSD20240301002"}, {"F_Client", "西城"}});
        // Prints take the document under the cursor, so it is put on XSD20240301001 whatever
        // appending left behind.
        master.first();
        detail.createInMemory(
            {{"F_Name", db::FieldType::Text}, {"F_Amount", db::FieldType::Double}});
        // Amounts of 100, 200 and 300, which makes 600 the total the tests expect.
        for (int i = 1; i <= 3; ++i)
            detail.appendRecord(
                {{"F_Name", QStringLiteral("商品%1").arg(i)}, {"F_Amount", i * 100.0}});
        writeDocumentTemplate();
    }
    void TearDown() override {
        // An answer still waiting means that an expected preview never opened.
        EXPECT_FALSE(prompts.pendingAnswers());
        setDesignerHook(nullptr);
        // Handler and designer hook stay in place from test to test unless removed, and a handler
        // may refer to objects that end with its test.
        TdmData::frxReport1().clearValueHandler();
        // The scripted services are a member of this fixture, so another set must be installed
        // before it is destroyed.
        installScriptedServices(fallbackPrompts());
        session() = Session();
    }

    // A document template that prints every variable a document print may declare.
    void writeDocumentTemplate() {
        Template t;
        TemplatePage p;
        Band head;
        head.type = BandType::PageHeader;
        head.name = "PageHeader1";
        // Adds to the head band by reference. The bands are copied into the page further down, so
        // every object has to be added before that copy.
        auto add = [&](const QString &name, const QString &text, double top) {
            ReportObject o;
            o.name = name;
            o.text = text;
            o.top = top;
            o.width = 150;
            o.height = 6;
            head.objects.push_back(o);
        };
        add("Company", "[sCurKHname] [bsPhone] [bsFax]", 0);
        add("Partner", "[sLinkMan] [sPhone] [sHandPhone] [sFax] [sAddress]", 6);
        add("Doc", "[frxDM.F_Code] [PageMaxRow]", 12);
        head.height = 18;
        Band rows;
        rows.type = BandType::MasterData;
        rows.name = "MasterData1";
        // frxDD is bound to the detail lines, while frxDM in the head stands for the master
        // document.
        rows.dataSet = "frxDD";
        rows.height = 6;
        ReportObject cell;
        cell.name = "Line";
        cell.text = "[frxDD.F_Name]";
        cell.width = 50;
        cell.height = 6;
        rows.objects.push_back(cell);
        Band foot;
        foot.type = BandType::Footer;
        foot.name = "Footer1";
        foot.height = 6;
        ReportObject money;
        money.name = "Money";
        // The sum runs over the rows of the band named MasterData1, so that name must match the
        // one set above. MoneyMinToBig must be registered before a print can answer it.
        money.text = "[MoneyMinToBig(SUM(frxDD.F_Amount, MasterData1))]";
        money.width = 150;
        money.height = 6;
        foot.objects.push_back(money);
        p.bands = {head, rows, foot};
        t.pages.push_back(p);
        // A failed ASSERT leaves only this helper, not the test that follows.
        ASSERT_TRUE(saveTemplate(dir.filePath("Qr/frTestDoc.fr3"), t));
    }

    // Keeps the template's own order, so comparisons with a list check the order of the variables
    // too.
    QStringList declared() const {
        QStringList names;
        for (const auto &v : TdmData::frxReport1().tpl().variables)
            names << v.name;
        return names;
    }

    // Answers the next preview with a look at it; the pages it showed are kept.
    void expectPreview() {
        prompts.answerDialog([this](QDialog *d) {
            EXPECT_NE(qobject_cast<PreviewDialog *>(d), nullptr);
            pages = TdmData::frxReport1().pages();
            return int(QDialog::Rejected);
        });
    }

    // Looks at the first page of the last preview that was answered. A marker text is returned
    // when there is no page or no such object, so a missing object differs from an empty one.
    QString printed(const QString &object) const {
        if (pages.empty() || !pages.pages[0].find(object))
            return "<none>";
        return pages.pages[0].find(object)->text();
    }

    QTemporaryDir dir;
    ui::ScriptedServices prompts;
    TdmData dm;
    db::DataSet master, detail;
    PageList pages;
};

TEST_F(ReportServices, DocumentModesDeclareTheirVariables) {
    // Mode 1 is mode -1 without sHandPhone, mode 2 swaps PageMaxRow and the partner's names for
    // memoPrice, and mode 3 declares nothing.
    const struct {
        int mode;
        QStringList names;
    } cases[] = {
        {-1,
         {"PageMaxRow", "sCurKHname", "bsPhone", "bsFax", "sLinkMan", "sPhone", "sHandPhone",
          "sFax", "sAddress"}},
        {0, {"PageMaxRow", "sCurKHname"}},
        {1,
         {"PageMaxRow", "sCurKHname", "bsPhone", "bsFax", "sLinkMan", "sPhone", "sFax",
          "sAddress"}},
        {2, {"sCurKHname", "bsPhone", "bsFax", "memoPrice"}},
        {3, {}},
    };
    // All modes print through the same report, so each pass also shows that the variables of the
    // pass before are gone; mode 3 must end with an empty list.
    for (const auto &c : cases) {
        expectPreview();
        dm.PrintDocument("frTestDoc", &master, &detail, c.mode);
        EXPECT_EQ(declared(), c.names) << c.mode;
        for (const auto &v : TdmData::frxReport1().tpl().variables)
            EXPECT_EQ(v.category, QStringLiteral(" 自定义变量"));
    }
}

TEST_F(ReportServices, ModeZeroIsAnsweredByTheDataModule) {
    // The footer of the test template calls MoneyMinToBig, which this makes known to the report.
    registerReportFunctions();
    expectPreview();
    dm.PrintDocument("frTestDoc", &master, &detail, 0);
    EXPECT_EQ(printed("Doc"), "XSD20240301001 8");
    // Mode 0 does not declare bsPhone and bsFax, but the data module's handler answers them all
    // the same.
    EXPECT_EQ(printed("Company"), "星河公司 0571-1234 139000");
    EXPECT_EQ(printed("Money"), QStringLiteral("陆佰零拾零元整"));
    EXPECT_EQ(pages.pages[0].texts().filter("商品").size(), 3);
}

TEST_F(ReportServices, OtherModesAskTheWindowsHandler) {
    auto window = std::make_unique<QObject>();
    // The window's handler asks the data module first and then fills in its own names. Passing the
    // window as owner ties the handler to its lifetime, which the second half of the test relies
    // on.
    TdmData::frxReport1().setValueHandler(window.get(), [](const QString &name, QVariant &v) {
        TdmData::frxReport1GetValue(name, v);
        if (name == "sLinkMan")
            v = QStringLiteral("王经理");
        else if (name == "sAddress")
            v = QStringLiteral("杭州");
    });
    // Positions count from zero, so this is the second document.
    master.moveTo(1);
    expectPreview();
    dm.PrintDocument("frTestDoc", &master, &detail, 1);
    EXPECT_EQ(printed("Company"), "星河公司 0571-1234 139000");
    // sPhone and sFax are declared but left unanswered, so they print as nothing and only the
    // blanks around them remain. sHandPhone is not declared in mode 1 and prints as an error.
    EXPECT_EQ(printed("Partner"), "王经理  #ERR  杭州") << "sHandPhone only on the sales side";
    EXPECT_EQ(printed("Doc"), "XSD20240301002 8") << "the document under the cursor";

    // Once its window is gone the handler answers no more: declared values stand.
    window.reset();
    expectPreview();
    dm.PrintDocument("frTestDoc", &master, &detail, -1);
    EXPECT_EQ(printed("Partner"), "5");
    // PageMaxRow now shows the value 5 it was declared with instead of the 8 from the session.
    EXPECT_EQ(printed("Doc"), "XSD20240301002 5");
}

// An export of a document proposes the document's number; of a list, the printing window's title.
TEST_F(ReportServices, ExportsAreNamedAfterTheDocumentOrTheWindow) {
    master.moveTo(1);
    expectPreview();
    dm.PrintDocument("frTestDoc", &master, &detail, 0);
    EXPECT_EQ(TdmData::frxReport1().exportName(), "XSD20240301002");

    QWidget window;
    window.setWindowTitle(QStringLiteral("货品采购汇总统计"));
    window.show();
    window.activateWindow();
    // PrintList is given no window, so the one whose title is wanted has to be active before the
    // print starts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    expectPreview();
    dm.PrintList("frTestDoc", &detail);
    EXPECT_EQ(TdmData::frxReport1().exportName(), "货品采购汇总统计");
}

TEST_F(ReportServices, EmptyMasterOrListPrintsNothing) {
    db::DataSet empty;
    empty.createInMemory({{"F_Code", db::FieldType::Text}});
    // No answer is queued for either print, and nothing at all may be shown, neither preview nor
    // message.
    dm.PrintDocument("frTestDoc", &empty, &detail, 0);
    dm.PrintList("frCommonList", &empty);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ReportServices, MissingTemplateShowsAnEmptyPreviewQuietly) {
    expectPreview();
    dm.PrintDocument("frNoSuchTemplate", &master, &detail, 0);
    // The list of pages starts out empty, so this alone would not prove that a preview opened; the
    // check for pending answers in TearDown does.
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ReportServices, BrokenTemplateShowsItsMessageAndNoPreview) {
    QFile broken(dir.filePath("Qr/frBroken.fr3"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The text stops in the middle of a tag, so it cannot be parsed as XML.
    broken.write("<report version=\"1\"><page><band");
    broken.close();
    dm.PrintDocument("frBroken", &master, &detail, 0);
    dm.PrintList("frBroken", &detail);
    ASSERT_EQ(prompts.messages().size(), 2) << "the message, and no preview dialog after it";
    // Messages count as shown dialogs too. Two in all means one message for each print and nothing
    // else.
    EXPECT_EQ(prompts.shown.size(), 2u);
}

TEST_F(ReportServices, GenericListTakesTheGridsColumns) {
    // Without an owner the handler is not tied to any window and stays until TearDown clears it.
    // Names it does not know go on to the data module, which supplies the company name.
    TdmData::frxReport1().setValueHandler(nullptr, [](const QString &name, QVariant &v) {
        if (name == "memoCaption")
            v = QStringLiteral("商品列表");
        else if (name == "memoDate")
            v = TdmData::DateRangeText({}, false, {}, false);
        else
            TdmData::frxReport1GetValue(name, v);
    });
    expectPreview();
    dm.PrintList("frCommonList", &detail,
                 {{"F_Name", "名称", 100, {}, HAlign::Left, false},
                  {"F_Amount", "金额", 60, ",0.00", HAlign::Right, true}});
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.pages[0].texts(),
              QStringList({"星河公司", "商品列表", "统计日期：自 启用系统 至 记帐最后一天", "名称",
                           "金额", "商品1", "100.00", "商品2", "200.00", "商品3", "300.00", "合计",
                           "600.00", "第1页 共1页"}));
    // The shared file itself stays generic.
    Template onDisk;
    // The columns went into the loaded copy, so the file can serve the next list with other
    // columns.
    loadTemplate(dir.filePath("Qr/frCommonList.fr3"), onDisk);
    EXPECT_TRUE(isGenericListTemplate(onDisk));
}

TEST_F(ReportServices, DesignListDeclaresByModeAndOpensTheDesigner) {
    QStringList designed;
    std::vector<const db::DataSet *> bound;
    // Stands in for the designer and notes which file was opened and which data set was bound as
    // frxDM.
    setDesignerHook([&](Report &r, QWidget *) {
        designed << QFileInfo(r.fileName()).fileName();
        bound.push_back(r.dataSet("frxDM"));
    });
    dm.DesignList("frCommonList", &detail, TListVariables::CompanyAndDate);
    EXPECT_EQ(declared(), QStringList({"sCurKHname", "memoDate"}));
    dm.DesignList("frCommonList", &detail, TListVariables::WithMemoCaption);
    EXPECT_EQ(declared(), QStringList({"sCurKHname", "memoDate", "memoCaption"}));
    db::DataSet empty;
    empty.createInMemory({{"F_Code", db::FieldType::Text}});
    // An empty master stops a print but not the designer. Mode 1 declares eight variables, as it
    // does for printing.
    dm.DesignDocument("frTestDoc", &empty, &detail, 1);
    EXPECT_EQ(declared().size(), 8);
    EXPECT_EQ(designed, QStringList({"frCommonList.fr3", "frCommonList.fr3", "frTestDoc.fr3"}))
        << "designing works on empty data too";
    // Addresses are compared: the caller's own data set must be bound, and a plain list takes the
    // place of the master under frxDM.
    EXPECT_EQ(bound, (std::vector<const db::DataSet *>{&detail, &detail, &empty}));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ReportServices, WithoutADesignerDesigningShowsThePreview) {
    // Another test may have created the main window, which installs the designer.
    report::setDesignerHook(nullptr);
    // With no hook installed, designing falls back to the preview, so an answer has to be ready
    // for it.
    expectPreview();
    dm.DesignDocument("frTestDoc", &master, &detail, 0);
    EXPECT_EQ(printed("Doc"), "XSD20240301001 8");
}

TEST_F(ReportServices, DataModuleAnswersOnlyItsNamesExactly) {
    // Variable names must match in case, so pagemaxrow is left alone, as is sLinkMan, which is for
    // a window's handler to answer.
    const std::pair<const char *, QVariant> cases[] = {
        {"PageMaxRow", 8},           {"sCurKHname", QStringLiteral("星河公司")},
        {"bsPhone", "0571-1234"},    {"bsFax", "139000"},
        {"pagemaxrow", "unchanged"}, {"sLinkMan", "unchanged"},
    };
    for (const auto &[name, expected] : cases) {
        // A starting value that no answer uses shows whether the handler wrote to the variable at
        // all.
        QVariant v = "unchanged";
        TdmData::frxReport1GetValue(name, v);
        EXPECT_EQ(v, expected) << name;
    }
    // Function names, unlike variable names, match without regard to case. An unknown function
    // gives an invalid value.
    EXPECT_EQ(TdmData::frxReport1UserFunction("moneymintobig", {12.3}).toString(),
              QStringLiteral("壹拾贰元叁角零分"));
    EXPECT_FALSE(TdmData::frxReport1UserFunction("Other", {1}).isValid());
}

TEST_F(ReportServices, MoneyMinToBigIsRegisteredForTheDesigner) {
    registerReportFunctions();
    const UserFunction *f = findUserFunction("MoneyMinToBig");
    // Stops the test here when nothing is registered, since the lines below use the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->declaration, "function MoneyMinToBig(rMoney: real): string;");
    EXPECT_EQ(f->category, "myTest");
    EXPECT_EQ(f->description, QStringLiteral("金额小写转大写"));
}

} // namespace
