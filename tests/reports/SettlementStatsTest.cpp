// The payment, receipt and invoice summaries and details on headers and lines inserted by SQL:
// the groupings, the filters and how each compares, the price right and the printed forms.
#include "ReportTest.h"

#include "core/DataModule.h"
#include "core/RegisterReportFunctions.h"
#include "platform/report/Report.h"
#include "reports/FrmPartnerChangeTotal.h"
#include "reports/FrmSettlementTj.h"


namespace {

// SetUp() writes payments and receipts into cashPayM and cashPayD; invoices are added by the tests
// that need them. A test then opens a window, sets its grouping or filter boxes, calls run() and
// compares sums() for a summary or detailRows() for a detail. The expected figures below are all
// worked out from these few rows, so changing one amount in SetUp() means recalculating several
// tests.
class SettlementStatsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // Payments: FKD2 paid 50 against lines of 60; FKD3 has no line.
        pay("FKD1", -1, "2024-03-01", "宏达五金厂", "工行", "张三", "O1", "现金", 100, 100, 1);
        pay("FKD2", -1, "2024-03-02", "宏达五金厂", "现金", "李四", "O2", "转帐", 50, 60, 0);
        pay("FKD3", -1, "2024-03-03", "永信标准件", "工行", "张三", "O1", "现金", 30, 30, 1);
        // A receipt that shares partner, account, handler and original number with FKD1. If it
        // slipped into the payment summary, 宏达五金厂 would show 220/230 instead of 150/160.
        pay("SKD1", 1, "2024-03-04", "宏达五金厂", "工行", "张三", "O1", "现金", 70, 70, 1);
        // Two lines, 40 and 60, under one header of 100: a summary that joined the lines and added
        // up the header amount would count this payment twice.
        payLine("FKD1", "CGD20240105001", 40, "首付");
        payLine("FKD1", "CGD20240210001", 60, "");
        payLine("FKD2", "CGD20240105001", 60, "");
        payLine("SKD1", "XSD20240211001", 70, "");
    }
    // The flag goes into both F_Flag and F_OperFlag, -1 for a payment and 1 for a receipt. paid
    // becomes F_SKprice and total F_TotalPrice, the two figures that sums() shows as "paid/total".
    // The item is fixed to 货款.
    void pay(const QString &code, int flag, const QString &day, const QString &partner,
             const QString &account, const QString &emp, const QString &oldCode,
             const QString &mode, double paid, double total, int checked) {
        db::exec("insert into cashPayM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Client, "
                 "F_Account, F_EmpName, F_OldCode, F_PayMode, F_ItemName, F_SKprice, "
                 "F_TotalPrice, F_CheckFlag, F_CGDcode) values (:c, :f, :f, :d, :d, :p, :a, :e, "
                 ":o, :m, '货款', :s, :t, :k, '')",
                 {{"c", code},
                  {"f", flag},
                  {"d", day},
                  {"p", partner},
                  {"a", account},
                  {"e", emp},
                  {"o", oldCode},
                  {"m", mode},
                  {"s", paid},
                  {"t", total},
                  {"k", checked}});
    }
    // settled is the number of the document that the amount pays for. Nothing here adjusts the
    // header, so a test has to keep both sides consistent itself if it relies on that.
    void payLine(const QString &code, const QString &settled, double amount, const QString &mem) {
        db::exec("insert into cashPayD (F_Code, F_CGDcode, F_TotalPrice, F_Mem) values (:c, :s, "
                 ":t, :m)",
                 {{"c", code}, {"s", settled}, {"t", amount}, {"m", mem}});
    }
    // One amount fills both F_KPprice and F_totalprice, which is why invoice summaries are
    // expected with equal halves such as "500/500". The code and the partner are likewise used for
    // two columns. The flag is 1 for a sales invoice and -1 for a purchase invoice.
    void invoice(const QString &code, int flag, const QString &day, const QString &partner,
                 double amount, const QString &memo = "", const QString &type = "增值税") {
        db::exec("insert into KPdepotM (F_code, F_flag, F_MakeDate, F_date, F_cltName, F_KPtype, "
                 "F_KPcode, F_KPname, F_KPprice, F_totalprice, F_memo1, F_KPemp, F_CGDcode) "
                 "values (:c, :f, :d, :d, :p, :t, :c, :p, :k, :k, :m, '张三', '')",
                 {{"c", code},
                  {"f", flag},
                  {"d", day},
                  {"p", partner},
                  {"t", type},
                  {"k", amount},
                  {"m", memo}});
    }
    // The memo goes into the line's F_mem, apart from the header's F_memo1 that invoice() fills;
    // the tests rely on the two being different columns.
    void invoiceLine(const QString &code, const QString &settled, double amount,
                     const QString &mem = "") {
        db::exec("insert into KPdepotD (F_code, F_CGDcode, F_totalprice, F_mem) values (:c, :s, "
                 ":t, :m)",
                 {{"c", code}, {"s", settled}, {"t", amount}, {"m", mem}});
    }
    // key -> "money/total" of a summary's rows.
    std::map<QString, QString> sums(const QString &money = "F_SKprice") {
        // A closed result gives the same empty map as a query without rows, so a test that must
        // tell them apart has to check active() as well. For invoices the caller passes F_KPprice.
        std::map<QString, QString> out;
        db::DataSet *q = result();
        for (int i = 0; q->active() && i < q->recordCount(); ++i)
            out[q->valueAt(i, "F_name").toString()] =
                QString::number(q->valueAt(i, money).toDouble()) + "/" +
                QString::number(q->valueAt(i, "F_totalprice").toDouble());
        return out;
    }
    // The button's name is the group's name followed by a zero-based index, so group(2) clicks
    // RadioGroup12, the third choice of RadioGroup1.
    void group(int item) { w<QRadioButton>(QString("RadioGroup1%1").arg(item))->click(); }
    // The key column keeps the field F_name under all groupings and changes just its title, so it
    // is found by field and told apart by title.
    QString keyTitle() {
        auto *g = w<grid::DataGrid>("DBGridEh1");
        return g->column(g->findColumn("F_name")).title;
    }
    // Code and settled document of each row of a detail: "FKD1:CGD…".
    QStringList detailRows() {
        // A null settled number turns into empty text, so a header without lines reads "FKD3:".
        QStringList out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i)
            out << q->valueAt(i, "F_code").toString() + ":" + q->valueAt(i, "F_CGDcode").toString();
        return out;
    }
    // Asks the grid's model instead of the data set, so the text is what the user sees after the
    // display rules, for example an empty cell where a date is stored.
    QString shownText(int row, const QString &field) {
        auto *g = w<grid::DataGrid>("DBGridEh1");
        return g->model()->index(row, g->findColumn(field)).data(Qt::DisplayRole).toString();
    }
    // Samples the first column alone. A cell without a colour of its own gives an invalid QColor,
    // which does not equal red.
    bool red(int row) {
        auto *g = w<grid::DataGrid>("DBGridEh1");
        return g->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>() ==
               QColor(Qt::red);
    }
};

using Sums = std::map<QString, QString>;

TEST_F(SettlementStatsTest, PaymentSummaryGroupsByEachKeyAndSplitsByAudit) {
    open<TfrmFKcaigouTotalTJ>();
    EXPECT_EQ(form->windowTitle(), "采购付款汇总统计");
    // One entry per radio button, in button order. By supplier, FKD1 and FKD2 add up to 100 + 50
    // paid and 100 + 60 total; by account, 工行 takes FKD1 and FKD3, 130/130.
    const Sums byKey[] = {
        {{"宏达五金厂", "150/160"}, {"永信标准件", "30/30"}},
        {{"工行", "130/130"}, {"现金", "50/60"}},
        {{"张三", "130/130"}, {"李四", "50/60"}},
        {{"O1", "130/130"}, {"O2", "50/60"}},
        {{"现金", "130/130"}, {"转帐", "50/60"}},
    };
    const QStringList titles = {"供 应 商", "付款帐户", "经 手 人", "原始单号", "支付方式"};
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        group(item);
        // The grouping closes the result and the buttons wait for the next run.
        EXPECT_FALSE(result()->active());
        EXPECT_FALSE(enabled("tbPrint"));
        EXPECT_FALSE(enabled("tbExport"));
        EXPECT_EQ(keyTitle(), titles[item]);
        run();
        EXPECT_EQ(sums(), byKey[item]) << "the receipt SKD1 is not a payment";
        EXPECT_EQ(form->reportValue("memoCaption").toString(), titles[item]);
    }
    EXPECT_EQ(status(2), "记录数/2");

    // Back to the supplier, because the loop left the grouping at 支付方式.
    group(0);
    // RadioGroup21 and RadioGroup22 are the second and third choices of the audit filter: audited
    // gives FKD1 and FKD3, unaudited leaves FKD2 alone.
    w<QRadioButton>("RadioGroup21")->click();
    run();
    EXPECT_EQ(sums(), Sums({{"宏达五金厂", "100/100"}, {"永信标准件", "30/30"}}));
    w<QRadioButton>("RadioGroup22")->click();
    run();
    EXPECT_EQ(sums(), Sums({{"宏达五金厂", "50/60"}}));
}

// Partner and 原始单号 are contained in the column, account, handler, mode and item begin it;
// the settled-number box finds the payments with a line that settles a matching document.
TEST_F(SettlementStatsTest, SummaryAndDetailFiltersCompareAsEachBoxSays) {
    // One text in one box, with what both windows must then show. The summary keeps whole payments
    // and the detail just the matching lines: for 0210 the summary still has FKD1's full 100,
    // while the detail drops its line for CGD20240105001. CGD2024 matches both lines of FKD1, yet
    // the summary counts that payment once, 150/160.
    struct Case {
        const char *control;
        QString text;
        Sums summary;       // grouped by supplier
        QStringList detail; // code:settled document
    };
    // The cases without a result tell "begins with" from "contains": 行 ends 工行 but does not begin
    // it, so nothing is found, while 工 finds FKD1 and FKD3. The blanks around 达五 show that the
    // text is trimmed before it is compared.
    const Case cases[] = {
        {"cbeClient",
         " 达五 ",
         {{"宏达五金厂", "150/160"}},
         {"FKD1:CGD20240105001", "FKD1:CGD20240210001", "FKD2:CGD20240105001"}},
        {"cbbAccount", "行", {}, {}},
        {"cbbAccount",
         "工",
         {{"宏达五金厂", "100/100"}, {"永信标准件", "30/30"}},
         {"FKD1:CGD20240105001", "FKD1:CGD20240210001", "FKD3:"}},
        {"cbbEmpName", "三", {}, {}},
        {"cbbEmpName", "李", {{"宏达五金厂", "50/60"}}, {"FKD2:CGD20240105001"}},
        {"edtOldCode", "2", {{"宏达五金厂", "50/60"}}, {"FKD2:CGD20240105001"}},
        {"cbbPaymode", "转", {{"宏达五金厂", "50/60"}}, {"FKD2:CGD20240105001"}},
        {"cbbItemName", "款", {}, {}},
        {"edtCGDcode", "0210", {{"宏达五金厂", "100/100"}}, {"FKD1:CGD20240210001"}},
        {"edtCGDcode",
         "CGD2024",
         {{"宏达五金厂", "150/160"}},
         {"FKD1:CGD20240105001", "FKD1:CGD20240210001", "FKD2:CGD20240105001"}},
    };
    // Tries for a combo box first. It uses findChild() directly because w() would record a failure
    // for the boxes that are plain line edits.
    auto setText = [this](const char *control, const QString &text) {
        if (auto *combo = form->findChild<QComboBox *>(control))
            combo->setEditText(text);
        else
            w<QLineEdit>(control)->setText(text);
    };
    // The window is opened anew for each case, so no text from the case before stays in another
    // box and narrows the result.
    for (bool detail : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.control) + " " + c.text.toStdString());
            if (detail)
                open<TfrmFKcaigouDetailTJ>();
            else
                open<TfrmFKcaigouTotalTJ>();
            setText(c.control, c.text);
            run();
            EXPECT_TRUE(prompts.messages().isEmpty())
                << prompts.messages().join("\n").toStdString();
            if (detail) {
                EXPECT_EQ(detailRows(), c.detail);
            } else {
                EXPECT_EQ(sums(), c.summary);
            }
        }
    }
}

TEST_F(SettlementStatsTest, DetailListsEveryLineBesideItsHeaderAndAHeaderWithoutLinesOnce) {
    open<TfrmFKcaigouDetailTJ>();
    EXPECT_EQ(form->windowTitle(), "采购付款明细统计");
    run();
    ASSERT_EQ(detailRows(), QStringList({"FKD1:CGD20240105001", "FKD1:CGD20240210001",
                                         "FKD2:CGD20240105001", "FKD3:"}));
    db::DataSet *q = result();
    // The header's figures repeat on its lines: both rows show the 100 paid, while F_totalprice is
    // the line's own 40 or 60. Adding up F_SKprice over a detail would therefore count FKD1 twice.
    for (int row : {0, 1}) {
        EXPECT_EQ(q->valueAt(row, "F_client").toString(), "宏达五金厂");
        EXPECT_EQ(q->valueAt(row, "F_SKprice").toDouble(), 100);
    }
    EXPECT_EQ(q->valueAt(0, "F_totalprice").toDouble(), 40);
    EXPECT_EQ(q->valueAt(0, "F_mem").toString(), "首付");
    EXPECT_EQ(q->valueAt(1, "F_totalprice").toDouble(), 60);
    EXPECT_TRUE(q->valueAt(3, "F_totalprice").isNull()) << "no line";
    EXPECT_EQ(status(2), "记录数/4");
    // No title sort in these windows.
    w<grid::DataGrid>("DBGridEh1")->titleClicked(1);
    EXPECT_EQ(q->valueAt(0, "F_code").toString(), "FKD1");

    // This deletes the payment window together with the data set behind q, so q must not be used
    // from here on.
    open<TfrmSKxiaoshouDetailTJ>();
    EXPECT_EQ(form->windowTitle(), "销售收款明细统计");
    run();
    EXPECT_EQ(detailRows(), QStringList({"SKD1:XSD20240211001"}));
}

// Price mode 1 removes the summaries' amounts, the payment details keep theirs; the invoice
// windows lose both amounts and print their price-free templates.
TEST_F(SettlementStatsTest, WithoutThePriceRightTheAmountsGoAsEachWindowSays) {
    dropPriceRight();
    // The window class is a template argument of open(), so the table holds a small function per
    // window instead of a class name.
    struct Case {
        std::function<void()> open;
        QStringList shown;
        QString templateFile;
    };
    // The session's suffix "1" shows up in the template names of the invoice windows but not in
    // those of the payment and receipt windows.
    const Case cases[] = {
        {[this] { open<TfrmFKcaigouTotalTJ>(); }, {"F_name"}, "frFKcaigouTotalTJ"},
        {[this] { open<TfrmSKxiaoshouDetailTJ>(); },
         {"F_checkFlag", "F_code", "F_client", "F_OLDcode", "F_payMode", "F_Account", "F_makeDate",
          "F_empName", "F_itemName", "F_maker", "F_date", "F_Auditer", "F_CGDcode", "F_totalprice",
          "F_mem"},
         "frSKxiaoshouDetailTJ"},
        {[this] { open<TfrmKPxiaoshouTotalTJ>(); }, {"F_name"}, "frKPxiaoshouTotalTJ1"},
        {[this] { open<TfrmKPcaigouDetailTJ>(); },
         {"F_code", "F_makeDate", "F_KPemp", "F_KPtype", "F_CLTname", "F_KPname", "F_KPcode",
          "F_CGDcode", "F_mem"},
         "frKPcaigouDetailTJ1"},
    };
    for (const Case &c : cases) {
        c.open();
        // Placed after the opening because the title is read from the new window.
        SCOPED_TRACE(form->windowTitle().toStdString());
        QStringList visible;
        auto *g = w<grid::DataGrid>("DBGridEh1");
        for (int i = 0; i < g->columnCount(); ++i)
            if (g->column(i).visible)
                visible << g->column(i).fieldName;
        EXPECT_EQ(visible, c.shown);
        EXPECT_EQ(form->templateFile(), c.templateFile);
    }
}

TEST_F(SettlementStatsTest, InvoiceSummaryGroupsFiltersTheHeaderMemoAndKeepsItsButtons) {
    invoice("XKP1", 1, "2024-03-01", "宏达五金厂", 300, "首批", "增值税");
    invoice("XKP2", 1, "2024-03-02", "宏达五金厂", 200, "", "普通");
    invoice("XKP3", 1, "2024-03-03", "华东商场", 50, "首批", "普通");
    // A purchase invoice, which must stay out of the sales figures below.
    invoice("CKP1", -1, "2024-03-03", "永信标准件", 80);
    // The line's memo differs from its header's 首批 on purpose, so that the search for 第二批 can tell
    // which of the two the box compares.
    invoiceLine("XKP1", "XSD20240211001", 300, "第二批");
    invoiceLine("XKP2", "XSD9", 200);
    open<TfrmKPxiaoshouTotalTJ>();
    EXPECT_EQ(form->windowTitle(), "销售开票汇总统计");
    run();
    EXPECT_EQ(sums("F_KPprice"), Sums({{"宏达五金厂", "500/500"}, {"华东商场", "50/50"}}));
    group(2);
    // The result closes, the buttons stay as they were.
    EXPECT_FALSE(result()->active());
    EXPECT_TRUE(enabled("tbPrint"));
    EXPECT_EQ(keyTitle(), "票据类型");
    run();
    // By type, XKP2 and XKP3 together make 200 + 50 = 250 for 普通, although their partners differ.
    EXPECT_EQ(sums("F_KPprice"), Sums({{"增值税", "300/300"}, {"普通", "250/250"}}));

    group(0);
    w<QLineEdit>("edtMem")->setText(" 首批 ");
    run();
    EXPECT_EQ(sums("F_KPprice"), Sums({{"宏达五金厂", "300/300"}, {"华东商场", "50/50"}}));
    w<QLineEdit>("edtMem")->setText("第二批");
    run();
    EXPECT_EQ(sums("F_KPprice"), Sums()) << "a line's memo is not the header's";
    // Boxes narrow the result together, so 第二批 left standing here would keep the next query empty.
    w<QLineEdit>("edtMem")->clear();
    // Part of XSD20240211001, which just XKP1's line settles.
    w<QLineEdit>("edtCGDcode")->setText("0211");
    run();
    EXPECT_EQ(sums("F_KPprice"), Sums({{"宏达五金厂", "300/300"}}));
}

TEST_F(SettlementStatsTest, SalesInvoiceDetailColoursCreditsAndBlanksUnsetDates) {
    // An invoice per amount, each with two lines (the first also without any).
    const std::pair<double, bool> amounts[] = {{-3, true},  {0, true},    {0.4, true},
                                               {0.5, true}, {0.6, false}, {1.5, false}};
    int day = 1;
    // The amounts step over the limit: 0.5 is still red, 0.6 is not. Each line gets half the
    // amount, so the lines of the 0.6 invoice hold 0.3 and must stay uncoloured all the same; the
    // colour goes by the header's amount.
    for (const auto &[amount, credit] : amounts) {
        const QString code = QString("XKP%1").arg(day);
        // The day is padded to two digits, as in 2024-03-01, to keep the dates in ISO form.
        invoice(code, 1, QString("2024-03-%1").arg(day, 2, 10, QChar('0')), "宏达五金厂", amount);
        invoiceLine(code, "XSD1", amount / 2, "行备注" + QString::number(day));
        invoiceLine(code, "XSD2", amount / 2);
        ++day;
    }
    // Dated 1900, which the window shows as a blank date, and placed before the other invoices, so
    // it takes row 0.
    invoice("XKP0", 1, "1900-08-14", "无行客户", 9);
    open<TfrmKPxiaoshouDetailTJ>();
    run();
    db::DataSet *q = result();
    // Six invoices with two lines each, and one row for XKP0.
    ASSERT_EQ(q->recordCount(), 13);
    EXPECT_EQ(q->valueAt(0, "F_code").toString(), "XKP0");
    EXPECT_TRUE(q->valueAt(0, "F_CGDcode").isNull()) << "an invoice without lines: one row";
    EXPECT_EQ(shownText(0, "F_makeDate"), "");
    EXPECT_EQ(shownText(1, "F_makeDate"), "2024-03-01");
    EXPECT_FALSE(red(0));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(amounts[i].first);
        // Row 0 is XKP0, so invoice i stands in rows 1 + 2i and 2 + 2i; the one of 0.6 (i = 4) is
        // in rows 9 and 10.
        EXPECT_EQ(red(1 + 2 * i), amounts[i].second);
        EXPECT_EQ(red(2 + 2 * i), amounts[i].second) << "every line of the invoice alike";
    }

    // The memo box compares the lines' memo here.
    w<QLineEdit>("edtMem")->setText("行备注3");
    run();
    EXPECT_EQ(detailRows(), QStringList({"XKP3:XSD1"}));

    // The purchase detail colours nothing.
    invoice("CKP1", -1, "2024-03-01", "永信标准件", -3);
    open<TfrmKPcaigouDetailTJ>();
    run();
    ASSERT_EQ(result()->recordCount(), 1);
    EXPECT_FALSE(red(0));
}

TEST_F(SettlementStatsTest, PrintsEachWindowsTemplate) {
    invoice("XKP1", 1, "2024-03-01", "宏达五金厂", 300);
    invoice("CKP1", -1, "2024-03-01", "永信标准件", 80);
    registerReportFunctions();
    // A reference to the shared report object, so it shows whatever was printed last and has to be
    // read after the click.
    const report::Report &r = TdmData::frxReport1();
    struct Case {
        std::function<void()> open;
        QString templateFile;
        QStringList expected;
    };
    // The texts are looked for on the printed page. In the first case 180.00 is the sum of the
    // amounts paid, 100 + 50 + 30.
    const Case cases[] = {
        {[this] { open<TfrmFKcaigouTotalTJ>(); },
         "frFKcaigouTotalTJ",
         {"采购付款汇总统计", "供 应 商", "宏达五金厂", "150.00", "160.00", "180.00"}},
        {[this] { open<TfrmFKcaigouDetailTJ>(); },
         "frFKcaigouDetailTJ",
         {"采购付款明细统计", "FKD3", "CGD20240210001", "60.00"}},
        {[this] { open<TfrmSKxiaoshouTotalTJ>(); },
         "frSKxiaoshouTotalTJ",
         {"销售收款汇总统计", "客    户", "70.00"}},
        {[this] { open<TfrmSKxiaoshouDetailTJ>(); },
         "frSKxiaoshouDetailTJ",
         {"销售收款明细统计", "SKD1", "XSD20240211001"}},
        {[this] { open<TfrmKPcaigouTotalTJ>(); },
         "frKPcaigouTotalTJ",
         {"采购开票汇总统计", "永信标准件", "80.00"}},
        {[this] { open<TfrmKPcaigouDetailTJ>(); },
         "frKPcaigouDetailTJ",
         {"采购开票明细统计", "CKP1", "80.00"}},
        {[this] { open<TfrmKPxiaoshouTotalTJ>(); },
         "frKPxiaoshouTotalTJ",
         {"销售开票汇总统计", "宏达五金厂", "300.00"}},
        {[this] { open<TfrmKPxiaoshouDetailTJ>(); },
         "frKPxiaoshouDetailTJ",
         {"销售开票明细统计", "XKP1", "300.00"}},
        {[this] {
             // The right is not given back, so the case after this one also runs without it. Cases
             // that expect amounts have to stand before this one.
             dropPriceRight();
             open<TfrmKPxiaoshouTotalTJ>();
         },
         "frKPxiaoshouTotalTJ1",
         {"销售开票汇总统计", "宏达五金厂"}},
        {[this] { open<TfrmKPxiaoshouDetailTJ>(); },
         "frKPxiaoshouDetailTJ1",
         {"销售开票明细统计", "XKP1"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(installTemplates({c.templateFile}));
        const QString file = dataFolder() + "Qr/" + c.templateFile + ".fr3";
        c.open();
        SCOPED_TRACE(c.templateFile.toStdString());
        EXPECT_GT(db::scalar("select count(*) from cfg_Grid where F_name = :K",
                             {{"K", form->description().layoutKey}})
                      .toInt(),
                  0);
        run();
        // Set before the click, for each pass anew, so that the preview closes by itself and does
        // not hold up the test.
        prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        click("tbPrint");
        EXPECT_EQ(r.fileName(), file);
        // ASSERT, because the next line takes the first page by index.
        ASSERT_EQ(r.pages().count(), 1);
        const QStringList texts = r.pages().pages[0].texts();
        // contains() compares whole texts, so an amount has to stand alone in its printed field to
        // be found.
        for (const QString &e : c.expected)
            EXPECT_TRUE(texts.contains(e))
                << e.toStdString() << " in " << texts.join('|').toStdString();
        // A final 1 marks the price-free templates. Both cases print XKP1, whose amount would
        // appear as 300.00.
        if (c.templateFile.endsWith('1')) {
            EXPECT_FALSE(texts.contains("300.00")) << "no amounts in the price-free form";
        }
        EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();
    }
}

} // namespace

namespace {

// The uninvoiced balances: partners with opening uninvoiced amounts, stock documents of every
// kind that moves them and invoices, some naming partners the master data does not list.
class UninvoicedTest : public SettlementStatsTest {
protected:
    void SetUp() override {
        SettlementStatsTest::SetUp();
        // Removes the headers that ReportTest::SetUp() wrote; otherwise their partners would turn
        // up in the balances, 宏达五金厂 for one with a sale of 40.
        db::exec("delete from DepotM");
        // F_operFlag is 1 for a client and 0 for a supplier, F_useFlag 1 marks a disabled partner,
        // and F_KPprice is the opening uninvoiced amount. 零客户 has nothing at all and serves the
        // show-all box.
        db::exec("insert into t_client (F_Name, F_operFlag, F_useFlag, F_KPprice) values "
                 "('甲客户', 1, 0, 200), ('乙供应商', 0, 0, 50), ('丙停用', 1, 1, 10), "
                 "('零客户', 1, 0, 0)");
        stock("XSD1", -2, -1, "2024-03-05", "甲客户", 1000);
        invoice("XKP1", 1, "2024-03-10", "甲客户", 700);
        stock("CGD1", 1, 1, "2024-03-05", "乙供应商", 500);
        stock("CTD1", -1, -1, "2024-03-06", "乙供应商", 40);
        stock("WRD1", 8, 1, "2024-03-07", "乙供应商", 30);
        stock("WCD1", -8, -1, "2024-03-08", "乙供应商", 80);
        invoice("CKP1", -1, "2024-03-09", "乙供应商", 100);
        // Named on an invoice only; a disabled client; a supplier on a sales invoice.
        invoice("XKP2", 1, "2024-03-11", "开票户", 300);
        invoice("XKP3", 1, "2024-03-11", "丙停用", 5);
        invoice("XKP4", 1, "2024-03-11", "乙供应商", 6);
    }
    void stock(const QString &code, int kind, int sign, const QString &day, const QString &partner,
               double total) {
        // header() writes a total of 0, so the row has to exist before the update can put in the
        // real one. No lines are needed, as the expected balances come from the header totals.
        header(code, kind, sign, day, "总仓", partner);
        db::exec("update DepotM set F_TotalPrice = :t where F_Code = :c",
                 {{"t", total}, {"c", code}});
    }
    // Partner -> "begin/enter/out/end" in the order shown.
    QStringList figures() {
        // A list and not a map, so the comparison also covers the order of the partners. The four
        // figures hang together: begin + enter - out = end.
        QStringList out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i) {
            QStringList v;
            for (const char *f : {"F_Begin", "F_Enter", "F_Out", "F_End"})
                v << QString::number(q->valueAt(i, f).toDouble());
            out << q->valueAt(i, "F_Unit").toString() + " " + v.join('/');
        }
        return out;
    }
};

TEST_F(UninvoicedTest, SalesSideFromOpeningDeliveriesAndInvoices) {
    // The ledger's other kinds: a return (2) and a client's materials (9) lower, processed
    // goods sent back (−9) raise.
    stock("XTD1", 2, 1, "2024-03-12", "甲客户", 100);
    stock("DRD1", 9, 1, "2024-03-12", "甲客户", 20);
    stock("DCD1", -9, -1, "2024-03-12", "甲客户", 50);
    open<TfrmKPxiaoshouFx>();
    EXPECT_EQ(form->windowTitle(), "销售开票统计分析");
    // For 甲客户 the movements come to 1000 - 100 - 20 + 50 = 930, and 200 + 930 - 700 leaves 430.
    // 开票户 has nothing but an invoice of 300 and ends at -300. The disabled 丙停用 and the supplier
    // 乙供应商 do not appear, although both have a sales invoice.
    run();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join("\n").toStdString();
    // Unticked pickers: the opening is the master amount alone, every document in the period.
    EXPECT_EQ(figures(), QStringList({"开票户 0/0/300/-300", "甲客户 200/930/700/430"}));
    EXPECT_EQ(status(2), "记录数/2");

    // The figures are read without another run(): the box works on the result already loaded.
    // Ticked, it brings in 零客户, whose four figures are zero.
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(figures(),
              QStringList({"开票户 0/0/300/-300", "甲客户 200/930/700/430", "零客户 0/0/0/0"}));
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(figures().size(), 2);

    // From the 6th: the delivery moves into the opening; up to the 9th: the invoice is left out.
    auto *from = w<TCheckDatePicker>("dtpFromDate");
    // The delivery of the 5th now counts as opening, 200 + 1000 = 1200.
    from->setDate({2024, 3, 6});
    from->setChecked(true);
    auto *to = w<TCheckDatePicker>("dtpToDate");
    to->setDate({2024, 3, 9});
    // An unticked picker sets no limit, so the tick is needed as well as the date. The invoice of
    // the 10th and the documents of the 12th fall out, and the end stays at 1200.
    to->setChecked(true);
    w<QLineEdit>("cbeClient")->setText(" 甲 ");
    run();
    EXPECT_EQ(figures(), QStringList({"甲客户 1200/0/0/1200"}));
}

TEST_F(UninvoicedTest, PurchaseSideCountsProcessingAndPrintsTheGridOnly) {
    open<TfrmKPcaigouFx>();
    EXPECT_EQ(form->windowTitle(), "采购开票统计分析");
    EXPECT_EQ(w<grid::DataGrid>("DBGridEh1")->column(1).title, "期初欠票额") << "stored layout";
    // The movements give 500 + 30 - 40 - 80 = 410, and 50 + 410 - 100 leaves 360. The sales
    // invoice XKP4 of 6 names the same partner but does not enter this side.
    run();
    // Received 500 and processed goods 30 add, the return 40 and the issue to the processor 80
    // lower; the purchase invoice covers 100.
    EXPECT_EQ(figures(), QStringList({"乙供应商 50/410/100/360"}));
    // isVisible() is false for any widget of a window that is not shown, so this check means
    // something just because open() shows the window.
    EXPECT_FALSE(w<QToolButton>("tbset")->isVisible());
    EXPECT_FALSE(enabled("tbset"));
    EXPECT_TRUE(previewsOn("tbPrint")) << "the grid's own printout";
}

} // namespace
