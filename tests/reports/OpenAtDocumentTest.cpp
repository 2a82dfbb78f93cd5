/*
 * Opens documents through OpenAtDocument, called directly or through a double-click on a report
 * grid, and checks which window comes up and what number and day it shows. Kinds with a window in
 * this build are checked on the real form; the others are checked on the fixture's recorder, which
 * keeps the arguments it was given. Many checks read the window pointers FrmInCaiGouDeptGl and
 * FrmOutXiaoshouDeptGl, where null means that no such window exists. That holds between tests
 * because the fixture deletes every opened document window in TearDown and makes the actions
 * visible again in SetUp.
 */
#include "OpenAtDocumentFixture.h"

namespace {

// The kinds a report opens, and the window each one opens.
TEST_F(OpenAtDocumentTest, EveryKindOpensItsWindowAtTheNumberAndDay) {
    struct Row {
        TDocKind kind;
        const char *prefix;
        const char *window;
        int action;
    };
    using enum TDocKind;
    const Row rows[] = {
        {dkPurchaseReceipt, "CGD", "TFrmInCaiGouDeptGl", 302},
        {dkPurchaseReturn, "CTD", "TFrmOutCaigouDeptGl", 303},
        {dkSalesReturn, "XTD", "TFrmInXiaoShouDeptGl", 403},
        {dkSalesDelivery, "XSD", "TFrmOutXiaoshouDeptGl", 402},
        {dkProductionReceipt, "SCD", "TFrmInShenChanDeptGl", 501},
        {dkRequisitionIssue, "LCD", "TFrmOutLinyongDeptGl", 502},
        {dkRequisitionReturn, "LTD", "TFrmInLinyongDeptGl", 503},
        {dkOtherReceipt, "JRD", "TFrmInJiehuoDeptGl", 504},
        {dkOtherIssue, "JCD", "TFrmOutJieHuoDeptGl", 505},
        {dkOutsourceIn, "WRD", "TfrmInWeiTuoDeptGL", 311},
        {dkOutsourceOut, "WCD", "TfrmOutWeiTuoDeptGL", 310},
        {dkContractIn, "DRD", "TfrmInDaiGongDeptGL", 410},
        {dkContractOut, "DCD", "TfrmOutDaiGongDeptGL", 411},
        {dkTransfer, "DBD", "TFrmInDiaoboDeptGl", 506},
        {dkStocktaking, "PDD", "TFrmInPandianDeptGl", 507},
        {dkAssembly, "ZZD", "TfrmInZuZhuangDeptGL", 509},
        {dkDisassembly, "CXD", "TfrmOutChaiXieDeptGL", 510},
        {dkPurchaseOrder, "CDD", "TFrmInCaigouDdGl", 301},
        {dkSalesOrder, "XDD", "TFrmOutXiaoshouDdGl", 401},
        {dkSupplierPayment, "FKD", "TfrmFkCaiGouDeptGl", 305},
        {dkCustomerReceipt, "SKD", "TfrmSkXiaoshouDeptGl", 405},
        {dkPurchaseInvoice, "CKP", "TfrmKPcaigouDeptGL", 304},
        {dkSalesInvoice, "XKP", "TfrmKPxiaoshouDeptGL", 404},
    };
    // Ties the table to the registry: a kind added to drillDownKinds() stops the test here until
    // it has a row above.
    ASSERT_EQ(drillDownKinds().size(), std::size(rows));
    // Documents of the windows that exist, so they have something to show.
    addDocument("CGD20240301002", 1, 1, "2024-03-01", "总仓", "宏达五金厂", "", "", 1, 0, {});
    addDocument("XSD20240301002", -2, -1, "2024-03-01", "总仓", "宏达五金厂", "", "", 1, 0, {});
    // The third argument follows the flag's sign in this loop: CTD with flag -1 gets -1, XTD with
    // flag 2 gets 1. The payment and invoice kinds get no documents, because the fixture puts
    // recorders in place of their windows and a recorder reads no data.
    for (const auto &[code, flag] :
         std::initializer_list<std::pair<const char *, int>>{{"CTD20240301002", -1},
                                                             {"XTD20240301002", 2},
                                                             {"SCD20240301002", 3},
                                                             {"LCD20240301002", -3},
                                                             {"LTD20240301002", 4},
                                                             {"JRD20240301002", 5},
                                                             {"JCD20240301002", -5},
                                                             {"DBD20240301002", 10},
                                                             {"PDD20240301002", 11},
                                                             {"WRD20240301002", 8},
                                                             {"WCD20240301002", -8},
                                                             {"DRD20240301002", 9},
                                                             {"DCD20240301002", -9}})
        addDocument(code, flag, flag > 0 ? 1 : -1, "2024-03-01", "总仓", "", "", "", 1, 0, {});
    // An assembly or disassembly is listed with its product line.
    for (const auto &[code, flag] : std::initializer_list<std::pair<const char *, int>>{
             {"ZZD20240301002", 12}, {"CXD20240301002", 13}}) {
        // The sign rule of the loop above does not fit here: 12 and 13 are both positive, yet the
        // assembly takes -1 and the disassembly 1.
        addDocument(code, flag, flag == 12 ? -1 : 1, "2024-03-01", "总仓", "总仓", "", "", 1, 0,
                    {});
        db::exec("insert into depotD(F_Code, F_GoodCode, F_Amount, F_flag) values(:c, '', 1, 1)",
                 {{"c", code}});
    }
    // Orders are kept in ddDepotM, so their headers are inserted directly, one for each of the two
    // order kinds.
    db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Date,F_Client) values"
             "('CDD20240301002',1,1,'2024-03-01','2024-03-01','宏达五金厂'),"
             "('XDD20240301002',-2,-1,'2024-03-01','2024-03-01','宏达五金厂')");
    for (const Row &r : rows) {
        SCOPED_TRACE(r.window);
        const DocKindInfo &kind = docKind(r.kind);
        EXPECT_EQ(QString(kind.prefix), r.prefix);
        EXPECT_EQ(kind.action, r.action);
        // Every number has the same tail, so CGD gives CGD20240301002: the prefix, the day
        // 2024-03-01 and the sequence 002. dayOfNumber must read that same day back for each
        // prefix.
        const QString number = QString(r.prefix) + "20240301002";
        // Compares addresses, so the lookup by number and docKind must return the same entry and
        // not just an equal one.
        EXPECT_EQ(drillDownKindOfNumber(number), &kind);
        EXPECT_TRUE(
            OpenAtDocument(nullptr, kind, number, dayOfNumber(number), TOpenWay::InMainWindow));
        // Asked only after the jump: for a recorded action windowOf gives null until the jump has
        // created its recorder, so a jump that opened nothing stops the test at the next line.
        QWidget *window = windowOf(r.action);
        ASSERT_NE(window, nullptr);
        // A recorder's C++ class is the same for every kind, so it carries the registered window
        // class as its object name; a real form is told by its meta-object.
        const bool recorder = dynamic_cast<RecordingWindow *>(window) != nullptr;
        EXPECT_EQ(recorder ? window->objectName() : QString(window->metaObject()->className()),
                  QString(r.window));
        EXPECT_EQ(shown(r.action), std::make_pair(number, QDate(2024, 3, 1)));
    }
    // The fund documents have no drill-down.
    EXPECT_EQ(drillDownKindOfNumber("ZCD20240301001"), nullptr);
    // The number and its day are well formed, so the refusal can only come from the kind.
    EXPECT_FALSE(OpenAtDocument(nullptr, docKind(dkOtherExpense), "ZCD20240301001",
                                QDate(2024, 3, 1), TOpenWay::InMainWindow));
}

// The day a ledger derives from a number, and the prefixes it opens.
TEST_F(OpenAtDocumentTest, NumbersGiveTheirDayOnlyWhenItIsADate) {
    struct Row {
        const char *number;
        QStringList prefixes;
        const char *prefix; // the kind found; "" none
        QDate day;
    };
    // Kind and day are found independently. An empty prefix list admits every drill-down kind; in
    // the third row the list excludes CGD, yet the day is still read. Month 13 and a number with
    // only seven digits after the prefix keep their kind but give a null day. The prefix must
    // stand at the very start, so XCGD gives neither.
    const Row rows[] = {
        {"CGD20240105001", {}, "CGD", {2024, 1, 5}},
        {"SKD20231231999", {"XSD", "SKD"}, "SKD", {2023, 12, 31}},
        {"CGD20240105001", {"XSD", "SKD"}, "", {2024, 1, 5}},
        {"CGD20241305001", {}, "CGD", {}},
        {"CGD2024010", {}, "CGD", {}},
        {"XCGD20240105001", {}, "", {}},
        {"", {}, "", {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.number);
        const DocKindInfo *k = drillDownKindOfNumber(r.number, r.prefixes);
        EXPECT_EQ(k ? QString(k->prefix) : QString(), r.prefix);
        EXPECT_EQ(dayOfNumber(r.number), r.day);
    }
    // A number whose day is not a date opens nothing.
    EXPECT_FALSE(OpenAtDocument(nullptr, docKind(TDocKind::dkPurchaseReceipt), "CGD20241305001",
                                dayOfNumber("CGD20241305001"), TOpenWay::InMainWindow));
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull());
}

// Visibility is checked per action, and a hidden one is refused silently: no window, no message.
// The delivery at the end still opens, which shows that hiding 302 affects only the receipt.
TEST_F(OpenAtDocumentTest, AHiddenActionOpensNothing) {
    actions::setVisible(302, false);
    EXPECT_FALSE(OpenAtDocument(nullptr, docKind(TDocKind::dkPurchaseReceipt), "CGD20240105001",
                                {2024, 1, 5}, TOpenWay::InMainWindow));
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull());
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_TRUE(OpenAtDocument(nullptr, docKind(TDocKind::dkSalesDelivery), "XSD20240211001",
                               {2024, 2, 11}, TOpenWay::InMainWindow));
    EXPECT_EQ(FrmOutXiaoshouDeptGl->documentNumber(), "XSD20240211001");
}

// The query's double-click: the row's kind, number and entry day.
TEST_F(OpenAtDocumentTest, DoubleClickOpensTheRowsDocument) {
    TFrmTestCX *f = open<TFrmTestCX>();
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    // The handler goes by the grid's current row and not by the index passed, so an invalid index
    // is enough here and in the later tests. Nothing opens at this point because no query has been
    // run.
    Q_EMIT grid->doubleClicked(QModelIndex());
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull()) << "no result yet";

    click("tbQuery");
    // Locating the row makes it the current one, which is what the double-click opens.
    ASSERT_TRUE(result()->locate("F_Code", "XSD20240211001"));
    Q_EMIT grid->doubleClicked(grid->currentIndex());
    ASSERT_FALSE(FrmOutXiaoshouDeptGl.isNull());
    EXPECT_EQ(FrmOutXiaoshouDeptGl->documentNumber(), "XSD20240211001");

    // A kind the window does not open.
    TReportDescription d = TFrmTestCX::describe();
    // Leaves only flag 1, the purchase receipt's. The row located below is a sales delivery, flag
    // -2, so it no longer matches.
    d.drillDown->flags = {1};
    delete f;
    form = new TFrmTestCX(d);
    click("tbQuery");
    ASSERT_TRUE(result()->locate("F_Code", "XSD20240211001"));
    // The first half of the test left this window open; unless it is deleted, the null check below
    // would fail even when the double-click opens nothing.
    delete FrmOutXiaoshouDeptGl.data();
    Q_EMIT w<grid::DataGrid>("DBGridEh1")->doubleClicked(QModelIndex());
    EXPECT_TRUE(FrmOutXiaoshouDeptGl.isNull());
}

// A ledger's row: the kind from the number's prefix among the window's, the day from the number.
TEST_F(OpenAtDocumentTest, ALedgerRowOpensByItsNumbersPrefixAndDay) {
    TReportDescription d = TFrmTestCX::describe();
    d.drillDown->from = TDrillDown::KindFrom::NumberPrefix;
    // CGD is left out on purpose: it is a kind that can be opened elsewhere, so the first
    // double-click below tests the window's own list and not the general lookup.
    d.drillDown->prefixes = {"XSD", "XTD", "SKD"};
    form = new TFrmTestCX(d);
    click("tbQuery");
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    ASSERT_TRUE(result()->locate("F_Code", "CGD20240105001"));
    Q_EMIT grid->doubleClicked(QModelIndex());
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull()) << "not a prefix of this window";

    ASSERT_TRUE(result()->locate("F_Code", "XSD20240211001"));
    Q_EMIT grid->doubleClicked(QModelIndex());
    ASSERT_FALSE(FrmOutXiaoshouDeptGl.isNull());
    EXPECT_EQ(FrmOutXiaoshouDeptGl->documentNumber(), "XSD20240211001");
    // The day comes from the digits after the prefix: 20240211 gives 11 February 2024.
    EXPECT_EQ(FrmOutXiaoshouDeptGl->findChild<QDateEdit *>("dtpXzDate")->date(),
              QDate(2024, 2, 11));
}

// The window already shows 5 January when the second jump asks for that day, so the date does not
// change. A jump that relied on a date change to reload and locate would stay on 002, where tbNext
// had moved it.
TEST_F(OpenAtDocumentTest, AJumpToTheDayShownRelocates) {
    addDocument("CGD20240105002", 1, 1, "2024-01-05", "总仓", "宏达五金厂", "", "", 1, 0, {});
    const DocKindInfo &receipt = docKind(TDocKind::dkPurchaseReceipt);
    OpenAtDocument(nullptr, receipt, "CGD20240105001", {2024, 1, 5}, TOpenWay::InMainWindow);
    ASSERT_EQ(FrmInCaiGouDeptGl->documentNumber(), "CGD20240105001");
    FrmInCaiGouDeptGl->findChild<QToolButton *>("tbNext")->click();
    ASSERT_EQ(FrmInCaiGouDeptGl->documentNumber(), "CGD20240105002");
    // Kept to tell the same window brought forward from a new one showing the same number.
    QPointer<TFrmInCaiGouDeptGl> first = FrmInCaiGouDeptGl;

    OpenAtDocument(nullptr, receipt, "CGD20240105001", {2024, 1, 5}, TOpenWay::InMainWindow);
    EXPECT_EQ(FrmInCaiGouDeptGl.data(), first.data()) << "the window is brought forward";
    EXPECT_EQ(FrmInCaiGouDeptGl->documentNumber(), "CGD20240105001");
}

// A second, modal instance shows the document; the instance in the main window and its picker
// are left as they were.
TEST_F(OpenAtDocumentTest, AModalInstanceStandsBesideTheOneInTheMainWindow) {
    addDocument("CGD20240105002", 1, 1, "2024-01-05", "总仓", "宏达五金厂", "", "", 1, 0, {});
    const DocKindInfo &receipt = docKind(TDocKind::dkPurchaseReceipt);
    OpenAtDocument(nullptr, receipt, "CGD20240105001", {2024, 1, 5}, TOpenWay::InMainWindow);
    QPointer<TFrmInCaiGouDeptGl> mdi = FrmInCaiGouDeptGl;
    ASSERT_FALSE(mdi.isNull());

    // Starts a new document in the given window and picks a supplier by name, returning the text
    // that lands in its client field. The answer must be queued before the button is triggered,
    // since the picker opens within that call.
    auto pickSupplier = [this](QWidget *documentWindow, const QString &name) {
        prompts.answerDialog([name](QDialog *dialog) {
            auto *picker = qobject_cast<TDlgCltXz *>(dialog);
            EXPECT_NE(picker, nullptr);
            EXPECT_TRUE(picker && picker->QryTable->locate("F_Name", name));
            return int(QDialog::Accepted);
        });
        documentWindow->findChild<QToolButton *>("tbNew")->click();
        documentWindow->findChild<QAction *>("cbeClientButton")->trigger();
        return documentWindow->findChild<QLineEdit *>("cbeClient")->text();
    };

    QPointer<TFrmInCaiGouDeptGl> modal;
    QString modalNumber, modalPick;
    // Runs while OpenAtDocument is still inside the modal dialog, so everything about the modal
    // instance has to be read here; afterwards only the copied strings remain. The picker's answer
    // is queued from within this one.
    prompts.answerDialog([&](QDialog *host) {
        modal = host->findChild<TFrmInCaiGouDeptGl *>();
        if (!modal)
            return int(QDialog::Rejected);
        // Read before pickSupplier, whose tbNew replaces the document shown.
        modalNumber = modal->documentNumber();
        modalPick = pickSupplier(modal, "永信标准件");
        modal->findChild<QToolButton *>("tbCancel")->click();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(OpenAtDocument(nullptr, receipt, "CGD20240105002", {2024, 1, 5}, TOpenWay::Modal));
    EXPECT_EQ(modalNumber, "CGD20240105002");
    EXPECT_EQ(modalPick, "永信标准件");
    // Deferred deletions wait for an event loop, which the test does not run, so they are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modal.isNull()) << "the modal instance is freed when it closes";

    ASSERT_EQ(FrmInCaiGouDeptGl.data(), mdi.data());
    EXPECT_EQ(mdi->documentNumber(), "CGD20240105001");
    // Picks once more in the first window after the modal one is gone: its picker must still work
    // and fill its own field.
    EXPECT_EQ(pickSupplier(mdi, "宏达五金厂"), "宏达五金厂");
}

// The window a jump creates belongs to the main window: closing the report keeps it and its
// unsaved entries.
TEST_F(OpenAtDocumentTest, ClosingTheReportLeavesTheJumpedToWindowWithItsChanges) {
    QWidget main;
    auto *area = new QMdiArea(&main);
    Q_UNUSED(area);
    // Must be set before the double-click, because the jump takes the new window's parent from it.
    setMainWindow(&main);
    open<TFrmTestCX>();
    click("tbQuery");
    ASSERT_TRUE(result()->locate("F_Code", "CGD20240210001")); // not audited: may be changed
    Q_EMIT w<grid::DataGrid>("DBGridEh1")->doubleClicked(QModelIndex());
    QPointer<TFrmInCaiGouDeptGl> receipt = FrmInCaiGouDeptGl;
    ASSERT_FALSE(receipt.isNull());
    EXPECT_TRUE(main.isAncestorOf(receipt));

    ASSERT_EQ(receipt->documentNumber(), "CGD20240210001");
    receipt->findChild<QToolButton *>("tbEdit")->click();
    QTest::keyClicks(receipt->findChild<QLineEdit *>("edtOldCode"), "X");
    ASSERT_TRUE(receipt->hasUnsavedChanges());

    // Closing only schedules the report's deletion; once it is carried out below, a receipt owned
    // by the report would have gone with it.
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    ASSERT_FALSE(receipt.isNull());
    EXPECT_TRUE(receipt->hasUnsavedChanges());
    delete receipt.data();
    // main is a local widget, so it must stop being the main window before it goes out of scope,
    // or later tests would open windows under a destroyed parent.
    setMainWindow(nullptr);
}

} // namespace
