/*
 * Drives nine document query windows against a small SQL history and checks which numbers each one
 * lists, how cells and rows are drawn, what a double-click opens and what gets printed. Most tests
 * are tables of cases: a case opens a window afresh, sets controls, runs the query and compares
 * the listed F_Code values with an expected set. The expected sets depend on the rows the fixture
 * inserts, so a changed fixture row can shift the results of several tests. The last test needs no
 * window and compares a database condition with Qt's own string search.
 */
#include "DocumentQueryFixture.h"

#include "core/RegisterReportFunctions.h"
#include "platform/report/Report.h"

namespace {

using Codes = std::set<QString>;
using T = DocumentQueryTest;

// In the item cases the number is a list index for a combo box and a name suffix for radio
// buttons, so item("cbbtype", 2) picks the entry at index 2 while item("rgSH", 1) clicks the
// button rgSH1.
TEST_F(DocumentQueryTest, PurchaseAndSalesQueriesFilterTheirSide) {
    // Four of the stored stock documents belong to the purchase side. The kinds 3, -3, 10, 11 and
    // 7 and the sales documents must stay out even when nothing is filled.
    const Codes purchases = {"CGD20240105001", "CGD20240210001", "CTD20240212001",
                             "WCD20240218001"};
    // The typed " A1 " has a trailing blank that the stored " A1" lacks, so it matches only once
    // trimmed. In the case before it, "1" is found in O'Brien-1, " A1" and R1, while
    // WCD20240218001 has an empty reference. The fixture also holds an invoice line and a payment
    // line with a NULL settled number; the "not invoiced" and "not paid" cases must still list
    // rows, which an SQL "not in" over a list holding NULL would never do.
    checkFilters<TFrmInCaiGouDeptCX>({
        {"nothing filled", [](T &) {}, purchases},
        {"type 采购退货", item("cbbtype", 2), {"CTD20240212001"}},
        {"type 委托加工出库", item("cbbtype", 4), {"WCD20240218001"}},
        {"reference number contained",
         text("edtoldcode", "1"),
         {"CGD20240105001", "CGD20240210001", "CTD20240212001"}},
        {"reference number trimmed", text("edtoldcode", " A1 "), {"CGD20240210001"}},
        {"supplier prefix", text("cbeClient", "永信"), {"CGD20240210001"}},
        {"depot prefix", text("cbbDepot", "分"), {"CGD20240210001"}},
        {"audited", item("rgSH", 1), {"CGD20240105001"}},
        // Each of these is named by one invoice or payment line for part of its amount.
        {"invoiced", item("rgKP", 1), {"CGD20240105001", "CTD20240212001"}},
        {"not invoiced", item("rgKP", 2), {"CGD20240210001", "WCD20240218001"}},
        {"paid", item("rgFK", 1), {"CGD20240105001"}},
        {"not paid", item("rgFK", 2), {"CGD20240210001", "CTD20240212001", "WCD20240218001"}},
        {"goods on the lines", text("cbeGoodCode", "G001"), {"CGD20240105001"}},
    });
    // DRD20240219001 has no handler, so it is in the client case but drops out of the handler
    // case. XSD20240211001 is the one sales document named by both an invoice line and a receipt
    // line.
    const Codes sales = {"XSD20240211001", "XTD20240213001", "DRD20240219001"};
    checkFilters<TFrmOutXiaoshouDeptCX>({
        {"nothing filled", [](T &) {}, sales},
        {"type 销售退货", item("cbbtype", 2), {"XTD20240213001"}},
        {"client prefix", text("cbeClient", "华联"), {"XTD20240213001", "DRD20240219001"}},
        {"invoiced", item("rgKP", 1), {"XSD20240211001"}},
        {"received", item("rgSK", 1), {"XSD20240211001"}},
        {"not received", item("rgSK", 2), {"XTD20240213001", "DRD20240219001"}},
        {"handler", text("cbbEmpName", "张"), {"XSD20240211001", "XTD20240213001"}},
    });
}

// Purchases count in by their stock effect, sales against it: a sales return shows a negative
// quantity and amount, on pale orange like every row whose quantity is not above zero.
TEST_F(DocumentQueryTest, TradeQueriesSignKindsAndBlankTheMissingEntryDate) {
    // The expected display of one document: day is the shown text, empty for a blank date, and qty
    // carries the sign the window should show.
    struct Row {
        const char *code, *kind, *day;
        double qty;
    };
    // The sign depends on the side as well as on the stock direction. CTD20240212001 is stored as
    // 2 with direction -1 and shows -2 among purchases; XTD20240213001 is stored as 3 with
    // direction 1 and shows -3 among sales, because sales turn the sign round.
    const std::vector<std::pair<bool, std::vector<Row>>> sides = {
        {true,
         {{"CGD20240105001", "采购收货", "2024-01-05", 10},
          {"CGD20240210001", "采购收货", "", 5},
          {"CTD20240212001", "采购退货", "2024-02-12", -2},
          {"WCD20240218001", "委托加工出库", "2024-02-18", -1}}},
        {false,
         {{"XSD20240211001", "销售出货", "2024-02-11", 4},
          {"XTD20240213001", "销售退货", "2024-02-13", -3},
          {"DRD20240219001", "代加工入库", "2024-02-19", -1}}},
    };
    // One window serves all rows of a side, so the query runs once for each side and the rows are
    // then looked up in the same result.
    for (const auto &[purchase, rows] : sides) {
        if (purchase)
            openAllDates<TFrmInCaiGouDeptCX>();
        else
            openAllDates<TFrmOutXiaoshouDeptCX>();
        run();
        auto *grid = w<grid::DataGrid>("DBGridEh1");
        for (const Row &r : rows) {
            SCOPED_TRACE(r.code);
            // A missing document is reported and skipped, so the remaining rows are still checked;
            // reading on would test whatever record happens to be current.
            if (!result()->locate("F_Code", r.code)) {
                ADD_FAILURE() << "not listed";
                continue;
            }
            // After locate, recNo is the position of the found record. It serves both as the row
            // for valueAt and as the row of the grid's model, so the two must stay in the same
            // order.
            const int pos = result()->recNo();
            EXPECT_EQ(shownText(r.code, "F_flag"), r.kind);
            EXPECT_EQ(shownText(r.code, "F_date"), r.day);
            EXPECT_DOUBLE_EQ(result()->valueAt(pos, "F_amount").toDouble(), r.qty);
            EXPECT_DOUBLE_EQ(result()->valueAt(pos, "F_totalprice").toDouble(), r.qty * 10);
            const QColor background =
                grid->model()->index(pos, 0).data(Qt::BackgroundRole).value<QBrush>().color();
            // Comparing two truth values checks both directions: a quantity of -2 must give the
            // orange row, and a quantity of 10 must not.
            EXPECT_EQ(background == QColor(255, 227, 200), r.qty <= 0);
        }
    }
}

TEST_F(DocumentQueryTest, OrderQueriesFilterHeadersAndTheirLines) {
    // CDD20240301001 has neither a depot nor any order line. It shows that an order without lines
    // is still listed when nothing is filled, and that it falls out once a depot or goods filter
    // is set.
    checkFilters<TfrmInCaiGouDdCx>({
        {"nothing filled", [](T &) {}, {"CDD20240105001", "CDD20240210001", "CDD20240301001"}},
        {"reference number prefix", text("edtoldcode", "P1"), {"CDD20240105001"}},
        {"supplier prefix", text("cbeClient", "永信"), {"CDD20240210001"}},
        {"handler", text("cbbEmpName", "张三"), {"CDD20240105001"}},
        {"depot", text("cbbDepot", "总"), {"CDD20240105001"}},
        {"audited", item("RadioGroup1", 1), {"CDD20240105001"}},
        {"not audited", item("RadioGroup1", 2), {"CDD20240210001", "CDD20240301001"}},
        {"goods code on the order lines", text("cbeGoodCode", "G002"), {"CDD20240210001"}},
        {"goods name on the order lines", text("edtGoodName", "螺栓"), {"CDD20240105001"}},
    });
    // G002 is on a purchase order line but on no sales order line, so the empty result also shows
    // that lines of the other side do not count.
    checkFilters<TFrmOutXiaoshouDdCx>({
        {"nothing filled", [](T &) {}, {"XDD20240211001"}},
        {"client prefix", text("cbeClient", "华联"), {"XDD20240211001"}},
        {"goods not ordered", text("cbeGoodCode", "G002"), {}},
    });
    // The kind in words, every second row on pale orange.
    openAllDates<TfrmInCaiGouDdCx>();
    run();
    EXPECT_EQ(shownText("CDD20240105001", "F_flag"), "采购订单");
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    // Here the colour follows the position and not the quantity. Positions count from zero, so of
    // the three purchase orders only the one at position 1 is orange.
    for (int pos = 0; pos < result()->recordCount(); ++pos) {
        const QColor background =
            grid->model()->index(pos, 0).data(Qt::BackgroundRole).value<QBrush>().color();
        EXPECT_EQ(background == QColor(255, 227, 200), pos % 2 == 1) << pos;
    }
}

TEST_F(DocumentQueryTest, PaymentAndReceiptQueriesFilterEveryControl) {
    // The values tell a contained text from a prefix: 信 is the second character of 永信标准件 and "-2"
    // ends F-2. For the remark, 付 occurs in the remark 首付 of the first payment and in the item
    // name 预付 of the second, so only the first may be listed.
    checkFilters<TfrmFkCaigouCX>({
        {"nothing filled", [](T &) {}, {"FKD20240110001", "FKD20240212001"}},
        {"supplier contained", text("cbeClient", "信"), {"FKD20240212001"}},
        {"account prefix", text("cbbAccount", "工"), {"FKD20240212001"}},
        {"handler prefix", text("cbbEmpName", "张"), {"FKD20240110001"}},
        {"reference number contained", text("edtOldCode", "-2"), {"FKD20240212001"}},
        {"payment mode prefix", text("cbbPaymode", "支"), {"FKD20240212001"}},
        {"item prefix", text("cbbItemName", "货"), {"FKD20240110001"}},
        {"remark contained", text("edtMem", "付"), {"FKD20240110001"}},
        {"not audited", item("RadioGroup1", 2), {"FKD20240212001"}},
    });
    // 宏达五金厂 does have a payment in the same table, so an empty list shows that the receipt window
    // leaves payments out whatever the filter.
    checkFilters<TfrmSKxiaoshouCX>({
        {"nothing filled", [](T &) {}, {"SKD20240215001"}},
        {"another client", text("cbeClient", "宏达"), {}},
    });
    // A date never set shows blank.
    openAllDates<TfrmFkCaigouCX>();
    run();
    // FKD20240110001 is stored with the entry date 1900-08-14, which must come out as empty text,
    // while its making date is shown as usual.
    EXPECT_EQ(shownText("FKD20240110001", "F_date"), "");
    EXPECT_EQ(shownText("FKD20240110001", "F_makeDate"), "2024-01-10");
}

TEST_F(DocumentQueryTest, InvoiceQueriesFilterAlsoBySettledNumber) {
    // The settled number is matched against the invoice's lines: "0212" lies inside
    // CTD20240212001, which a line of CKP20240220001 names. For the invoice name, 公司 is part of
    // the stored 宏达公司 but not its beginning, so a prefix search finds nothing.
    checkFilters<TfrmKPcaigouCX>({
        {"nothing filled", [](T &) {}, {"CKP20240120001", "CKP20240220001"}},
        {"supplier contained", text("cbeClient", "达"), {"CKP20240120001"}},
        {"handler prefix", text("cbbKPemp", "张"), {"CKP20240120001"}},
        {"invoice number contained", text("edtKPcode", "8802"), {"CKP20240220001"}},
        {"invoice type prefix", text("cbbKPtype", "普"), {"CKP20240220001"}},
        {"invoice name prefix", text("edtKPname", "宏达"), {"CKP20240120001"}},
        {"invoice name is no contains", text("edtKPname", "公司"), {}},
        {"remark contained", text("edtMem", "月"), {"CKP20240120001"}},
        {"audited", item("RadioGroup1", 1), {"CKP20240120001"}},
        {"a fragment of a settled number", text("edtCGDcode", "0212"), {"CKP20240220001"}},
        {"a settled prefix", text("edtCGDcode", "CGD"), {"CKP20240120001"}},
    });
    checkFilters<TfrmKPxiaoshouCX>({
        {"nothing filled", [](T &) {}, {"XKP20240221001"}},
        {"settled delivery", text("edtCGDcode", "XSD"), {"XKP20240221001"}},
        {"no purchase settled", text("edtCGDcode", "CGD"), {}},
    });
    openAllDates<TfrmKPcaigouCX>();
    run();
    // Unlike the stock and order windows, which put the kind in words, this result shows the
    // stored number itself.
    EXPECT_EQ(shownText("CKP20240120001", "F_flag"), "-1");
}

// The money windows fill their lists whenever one takes the focus, so a name added meanwhile is
// offered; the typed text stays.
TEST_F(DocumentQueryTest, MoneyWindowsFillTheirListsOnFocus) {
    // The second account has F_Flag 1 and must never be offered; the lists below count on its
    // absence.
    db::exec("insert into t_Account(F_Code, F_Name, F_Flag) values('01','现金',0),('02','旧户',1)");
    // The unnamed kptype entry is there to show that empty names are left out of the list.
    db::exec("insert into t_code(F_name, F_type) values('现金','paymode'),('货款','itemname'),"
             "('','kptype'),('增值税','kptype')");
    open<TfrmFkCaigouCX>();
    // Opening the window alone leaves the list empty; the text typed next must then survive the
    // filling that the focus event starts.
    EXPECT_EQ(items("cbbAccount"), QStringList());
    setText("cbbAccount", "现");
    focus("cbbAccount");
    EXPECT_EQ(items("cbbAccount"), QStringList{"现金"});
    EXPECT_EQ(w<QComboBox>("cbbAccount")->currentText(), "现");
    db::exec("insert into t_Account(F_Code, F_Name, F_Flag) values('03','工行',0)");
    focus("cbbAccount");
    // Three accounts are stored by now, but 旧户 is still left out, so the second filling gives two.
    // It also shows that the list is replaced and not appended to, which would give three.
    EXPECT_EQ(items("cbbAccount").size(), 2);
    for (const auto &[list, expected] : std::initializer_list<std::pair<const char *, QStringList>>{
             {"cbbPaymode", {"现金"}}, {"cbbItemName", {"货款"}}, {"cbbEmpName", {"张三"}}}) {
        focus(list);
        EXPECT_EQ(items(list), expected) << list;
    }
    open<TfrmKPxiaoshouCX>();
    focus("cbbKPtype");
    EXPECT_EQ(items("cbbKPtype"), QStringList{"增值税"});
    // The sales order takes its depots on focus, the purchase order at show.
    open<TFrmOutXiaoshouDdCx>();
    EXPECT_EQ(items("cbbDepot"), QStringList());
    focus("cbbDepot");
    EXPECT_EQ(items("cbbDepot"), (QStringList{"总仓", "分仓"}));
    open<TfrmInCaiGouDdCx>();
    EXPECT_EQ(items("cbbDepot"), (QStringList{"总仓", "分仓"}));
}

// The stock-document and order queries start on this month; the six others on every date.
TEST_F(DocumentQueryTest, OnlyThreeWindowsStartOnTheMonth) {
    const QString day = today();
    const QString stamp = QDate::currentDate().toString("yyyyMMdd");
    // One document dated today for each side, so the windows that start on the month have
    // something to list whenever the test runs.
    addDocument("CGD" + stamp + "001", 1, 1, day, "总仓", "宏达五金厂", "", "", 1, 0, {});
    addDocument("XSD" + stamp + "001", -2, -1, day, "总仓", "华联商场", "", "", 1, 0, {});
    db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Date) values"
             "(:p,1,1,:d,:d),(:s,-2,-1,:d,:d)",
             {{"p", "CDD" + stamp + "001"}, {"s", "XDD" + stamp + "001"}, {"d", day}});
    struct Row {
        std::function<void()> open;
        int all;       // rows over every date
        Codes ofMonth; // rows when only this month is listed; empty: every date listed
    };
    // These rows use open and not openAllDates, because unticking the date pickers would hide the
    // very setting under test. The counts are the fixture's documents plus today's: four purchases
    // and one more make 5, three sales documents and one more make 4. The 0 in the first three
    // rows is not read.
    const Row rows[] = {
        {[this] { open<TFrmInDanjuDeptCX>(); }, 0, {"CGD" + stamp + "001", "XSD" + stamp + "001"}},
        {[this] { open<TfrmInCaiGouDdCx>(); }, 0, {"CDD" + stamp + "001"}},
        {[this] { open<TFrmOutXiaoshouDdCx>(); }, 0, {"XDD" + stamp + "001"}},
        {[this] { open<TFrmInCaiGouDeptCX>(); }, 5, {}},
        {[this] { open<TFrmOutXiaoshouDeptCX>(); }, 4, {}},
        {[this] { open<TfrmFkCaigouCX>(); }, 2, {}},
        {[this] { open<TfrmSKxiaoshouCX>(); }, 1, {}},
        {[this] { open<TfrmKPcaigouCX>(); }, 2, {}},
        {[this] { open<TfrmKPxiaoshouCX>(); }, 1, {}},
    };
    for (const Row &r : rows) {
        // The window must be open before the trace is set, since the trace takes its title from
        // the current form.
        r.open();
        SCOPED_TRACE(form->windowTitle().toStdString());
        if (r.ofMonth.empty()) {
            EXPECT_EQ(int(codes().size()), r.all);
        } else {
            EXPECT_EQ(codes(), r.ofMonth);
        }
    }
}

// A restricted operator sees the documents of own depots and those without depot in the
// windows over stock documents and orders, and every payment, receipt and invoice.
TEST_F(DocumentQueryTest, OwnDepotsRestrictTheStockAndOrderWindowsOnly) {
    // The argument is a list of quoted names, as it would stand in an SQL statement.
    ownDepots("'总仓'");
    // Left out are CGD20240210001 and LCD20240215001, both in 分仓. QTD20240220001 has no depot and
    // stays.
    checkFilters<TFrmInDanjuDeptCX>(
        {{"own depots",
          [](T &) {},
          {"CGD20240105001", "XSD20240211001", "CTD20240212001", "XTD20240213001", "SCD20240214001",
           "DBD20240216001", "PDD20240217001", "WCD20240218001", "DRD20240219001",
           "QTD20240220001"}}});
    checkFilters<TFrmInCaiGouDeptCX>(
        {{"own depots", [](T &) {}, {"CGD20240105001", "CTD20240212001", "WCD20240218001"}}});
    checkFilters<TfrmInCaiGouDdCx>(
        {{"own depots", [](T &) {}, {"CDD20240105001", "CDD20240301001"}}});
    // The fixture's sales documents and its sales order are in 总仓, so an operator of 分仓 sees none
    // of them, while the settlement windows below still list everything.
    ownDepots("'分仓'");
    checkFilters<TFrmOutXiaoshouDeptCX>({{"own depots", [](T &) {}, {}}});
    checkFilters<TFrmOutXiaoshouDdCx>({{"own depots", [](T &) {}, {}}});
    checkFilters<TfrmFkCaigouCX>(
        {{"every payment", [](T &) {}, {"FKD20240110001", "FKD20240212001"}}});
    checkFilters<TfrmSKxiaoshouCX>({{"every receipt", [](T &) {}, {"SKD20240215001"}}});
    checkFilters<TfrmKPcaigouCX>(
        {{"every invoice", [](T &) {}, {"CKP20240120001", "CKP20240220001"}}});
    checkFilters<TfrmKPxiaoshouCX>({{"every invoice", [](T &) {}, {"XKP20240221001"}}});
}

// A double-click opens the row's document: stock documents and orders in the main window, the
// settlement documents in a modal window of their own.
TEST_F(DocumentQueryTest, DoubleClickOpensEachWindowsDocuments) {
    // One double-click: the window to open, the document to pick, the action its window is
    // registered under, and the day that window should receive.
    struct Row {
        std::function<void()> open;
        const char *code;
        int action;
        QDate day;
        bool modal;
    };
    // The action depends on the picked document's kind and not just on the query window: the sales
    // return expects 403 and the processing issue 310.
    const Row rows[] = {
        {[this] { openAllDates<TFrmInDanjuDeptCX>(); },
         "DBD20240216001",
         506,
         {2024, 2, 16},
         false},
        {[this] { openAllDates<TFrmInCaiGouDeptCX>(); },
         "WCD20240218001",
         310,
         {2024, 2, 18},
         false},
        {[this] { openAllDates<TFrmOutXiaoshouDeptCX>(); },
         "XTD20240213001",
         403,
         {2024, 2, 13},
         false},
        {[this] { openAllDates<TfrmInCaiGouDdCx>(); }, "CDD20240210001", 301, {2024, 2, 10}, false},
        {[this] { openAllDates<TFrmOutXiaoshouDdCx>(); },
         "XDD20240211001",
         401,
         {2024, 2, 11},
         false},
        {[this] { openAllDates<TfrmFkCaigouCX>(); }, "FKD20240212001", 305, {2024, 2, 12}, true},
        {[this] { openAllDates<TfrmSKxiaoshouCX>(); }, "SKD20240215001", 405, {2024, 2, 15}, true},
        {[this] { openAllDates<TfrmKPcaigouCX>(); }, "CKP20240220001", 304, {2024, 2, 20}, true},
        {[this] { openAllDates<TfrmKPxiaoshouCX>(); }, "XKP20240221001", 404, {2024, 2, 21}, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        r.open();
        run();
        // The double-click below passes on the grid's current index, so the wanted record has to
        // be made current first; without it the rest of the row would test another document.
        ASSERT_TRUE(result()->locate("F_Code", r.code));
        auto *grid = w<grid::DataGrid>("DBGridEh1");
        // Starts as an empty text and an invalid date, so the comparison fails if no dialog
        // appears or if it holds no recording window.
        std::pair<QString, QDate> modalShown;
        // The answer has to be in place before the double-click, because a modal dialog holds up
        // the call until it is closed. The handler reads what the window inside was given and then
        // rejects the dialog.
        if (r.modal)
            prompts.answerDialog([&modalShown](QDialog *host) {
                if (auto *window = host->findChild<RecordingWindow *>())
                    modalShown = {window->code, window->day};
                return int(QDialog::Rejected);
            });
        Q_EMIT grid->doubleClicked(grid->currentIndex());
        if (r.modal) {
            EXPECT_EQ(modalShown, std::make_pair(QString(r.code), r.day));
            EXPECT_EQ(windowOf(r.action), nullptr) << "no window in the main window";
            continue;
        }
        EXPECT_EQ(shown(r.action), std::make_pair(QString(r.code), r.day));
        // A window that is no RecordingWindow is destroyed before the next row. If there is no
        // window at all, deleting null does nothing.
        if (QWidget *window = windowOf(r.action); !dynamic_cast<RecordingWindow *>(window))
            delete window;
    }
    // A settlement window not built yet says so.
    documents::unregisterWindow(305);
    openAllDates<TfrmFkCaigouCX>();
    run();
    ASSERT_TRUE(result()->locate("F_Code", "FKD20240212001"));
    // The index is invalid on purpose: the document is taken from the record that locate made
    // current, so the message must appear all the same.
    Q_EMIT w<grid::DataGrid>("DBGridEh1")->doubleClicked(QModelIndex());
    EXPECT_EQ(prompts.messages(), QStringList{"该功能尚未开通"});
}

} // namespace

// Every window prints its list with its own template: kinds in words, the price-free variant
// without the money.
TEST_F(DocumentQueryTest, EachWindowPrintsItsList) {
    // One template for each window, plus frInDanjuDeptCX1, the variant with the suffix 1 that the
    // price-free print at the end uses.
    ASSERT_TRUE(
        installTemplates({"frInDanjuDeptCX", "frInDanjuDeptCX1", "frInCaigouDeptCX",
                          "frOutXiaoshouDeptCX", "frInCaigouDDcx", "frOutXiaoshouDDcx",
                          "frFKcaigouCX", "frSKxiaoshouCX", "frKPcaigouCX", "frKPxiaoshouCX"}));
    // Comes before the first print: the expected texts hold words such as 库存调拨, where the fixture
    // stores the kind as 10.
    registerReportFunctions();
    // A reference to the shared report, so it shows the pages of the latest print each time it is
    // read.
    const report::Report &r = TdmData::frxReport1();
    struct Row {
        std::function<void()> open;
        QStringList expected;
    };
    // Each list starts with the title, followed by texts from the rows. They are compared with
    // whole texts of the page, so "P1" must be a cell of its own and not part of a longer text.
    const Row rows[] = {
        {[this] { openAllDates<TFrmInDanjuDeptCX>(); },
         {"库存单据列表", "金额", "库存调拨", "代工入库"}},
        {[this] { openAllDates<TFrmInCaiGouDeptCX>(); }, {"采购单据列表", "委托加工出库"}},
        {[this] { openAllDates<TFrmOutXiaoshouDeptCX>(); }, {"销售单据列表", "代加工入库"}},
        {[this] { openAllDates<TfrmInCaiGouDdCx>(); }, {"采购订单列表", "采购订单", "P1"}},
        {[this] { openAllDates<TFrmOutXiaoshouDdCx>(); }, {"销售订单列表", "销售订单", "S1"}},
        {[this] { openAllDates<TfrmFkCaigouCX>(); }, {"采购付款单列表", "首付", "工行"}},
        {[this] { openAllDates<TfrmSKxiaoshouCX>(); }, {"销售收款单列表", "华联商场"}},
        {[this] { openAllDates<TfrmKPcaigouCX>(); }, {"采购开票列表", "NO.8801"}},
        {[this] { openAllDates<TfrmKPxiaoshouCX>(); }, {"销售开票列表", "NO.9901"}},
    };
    // Runs the query, prints and returns the texts of the first page. The dialog's answer is
    // queued before the click, since the click would otherwise wait on it. Without pages the list
    // is empty, so the expectations fail instead of reading past the end.
    const auto print = [&]() {
        run();
        prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        click("tbPrint");
        EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();
        return r.pages().count() > 0 ? r.pages().pages[0].texts() : QStringList();
    };
    for (const Row &row : rows) {
        row.open();
        SCOPED_TRACE(form->windowTitle().toStdString());
        const QStringList texts = print();
        for (const QString &e : row.expected)
            EXPECT_TRUE(texts.contains(e))
                << e.toStdString() << " in " << texts.join('|').toStdString();
    }
    dropPriceRight();
    openAllDates<TFrmInDanjuDeptCX>();
    const QStringList texts = print();
    // Shows that the page was really printed; an empty page would pass the check for the missing
    // 金额 as well.
    EXPECT_TRUE(texts.contains("库存调拨"));
    EXPECT_FALSE(texts.contains("金额"));
}

namespace {

// A contained text is looked for as it stands, the case of ASCII letters ignored: % and _ and
// the escape character match only themselves, whether the text takes the like test (it holds
// ASCII letters) or the plain search (it holds none).
TEST_F(DocumentQueryTest, AContainedTextMatchesAsItStands) {
    // Each name holds a character that a like pattern treats specially, or letters in differing
    // case, so a wrongly escaped pattern finds too much or too little.
    db::exec("insert into t_goods(F_Code,F_Name,F_Flag) values('G010','M6 Bolt_x',0),"
             "('G011','m6 bolt 50%',0),('G012','螺栓M6',0),('G013','M6\\x',0)");
    QStringList names, codes;
    // Reads all goods, including those the base fixture put in, into two lists with matching
    // positions.
    for (db::Statement q("select F_Code, F_Name from t_goods order by F_Code"); q.next();) {
        codes << q.value(0).toString();
        names << q.value(1).toString();
    }
    // Taken as wildcards, "%" would match every name and "_x" would also match the backslash and x
    // of G013. As plain text, "%" finds only a name with a percent sign, and "t%" finds nothing in
    // "m6 bolt 50%", where a blank follows the t.
    for (const QString value : {"螺栓", "6 ", "bolt", "M6", "_x", "%", "0%", "垫圈", "螺栓m", "6",
                                "Bolt_", "_", "\\", "6\\X", "t%"}) {
        db::Condition c;
        c.addValue("F_Name", db::Match::Contains, value);
        db::DataSet found;
        // The (1=1) gives the condition's text a term to follow, and the searched value travels
        // separately in the parameters.
        found.open("select F_Code from t_goods where (1=1) " + c.text() + "order by F_Code",
                   c.params());
        QStringList expected;
        // Qt's search is the yardstick. It ignores case beyond ASCII too, which makes no
        // difference here because the searched values hold no other letters with case.
        for (int i = 0; i < names.size(); ++i)
            if (names[i].contains(value, Qt::CaseInsensitive))
                expected << codes[i];
        EXPECT_EQ(TradeTest::column(&found, "F_Code"), expected) << value.toStdString();
    }
}

} // namespace
