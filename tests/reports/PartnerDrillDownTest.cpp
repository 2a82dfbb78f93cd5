// A double-click on a row of the receivable and payable ledgers and of the partner statement
// opens the document by its number's prefix, at the day the number holds.
#include "OpenAtDocumentFixture.h"

#include "reports/FrmPartnerChangeTotal.h"

#include <QRadioButton>

namespace {

// Each test opens a report window, runs it, moves the result to a row by its number and fires the
// grid's double-click, then looks at which document window came up.
class PartnerDrillDownTest : public OpenAtDocumentTest {
protected:
    void SetUp() override {
        OpenAtDocumentTest::SetUp();
        // Money documents of both sides, one whose number holds no date.
        struct Money {
            const char *code;
            // Bound to both F_Flag and F_OperFlag, so 1 stores a receipt and -1 a payment, each
            // with the matching sign.
            int kind;
            const char *day;
        };
        for (const Money &m : {Money{"SKD20240301001", 1, "2024-03-01"},
                               Money{"SKD20241301001", 1, "2024-03-02"},
                               Money{"FKD20240305001", -1, "2024-03-05"}})
            db::exec("insert into cashPayM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, "
                     "F_Client, F_TotalPrice, F_SKprice) values (:c, :k, :k, :d, :d, "
                     "'宏达五金厂', 10, 10)",
                     {{"c", m.code}, {"k", m.kind}, {"d", m.day}});
    }
    // Run before each double-click, so that a window left from the previous row cannot pass for
    // the one just opened. Deleting a null pointer does nothing, so windows that were never opened
    // need no check.
    void closeDocuments() {
        delete FrmInCaiGouDeptGl.data();
        delete FrmOutXiaoshouDeptGl.data();
        for (auto &[action, window] : recorders)
            delete window.data();
    }
    bool anyDocumentOpen() {
        bool open = FrmInCaiGouDeptGl || FrmOutXiaoshouDeptGl;
        for (auto &[action, window] : recorders)
            open = open || window;
        return open;
    }
    // Double-clicks the row of that number; false when the result has no such row.
    bool doubleClick(const QString &number) {
        if (!result()->locate("F_GoodCode", number))
            return false;
        // The signal carries an invalid index, so the row is conveyed only by the record that
        // locate() made current.
        Q_EMIT w<grid::DataGrid>("DBGridEh1")->doubleClicked(QModelIndex());
        return true;
    }
};

TEST_F(PartnerDrillDownTest, LedgerAndStatementRowsOpenTheirDocumentsByPrefix) {
    struct Row {
        const char *number;
        // For example, 402 goes with XSD numbers and 302 with CGD numbers.
        int action; // the window that opens; 0: none
    };
    struct Window {
        // A callable rather than a form, so each window is created only when the loop reaches it.
        std::function<TReportForm *()> open;
        std::vector<Row> rows;
    };
    const Window windows[] = {
        {[this] { return open<TfrmSKchangeDetailFx>(); },
         {{"XSD20240211001", 402}, {"SKD20240301001", 405}, {"SKD20241301001", 0}}},
        {[this] { return open<TFrmFKchangeDetailFx>(); },
         {{"CGD20240105001", 302}, {"FKD20240305001", 305}}},
        {[this] {
             auto *f = open<TfrmCltDZdetailTJ>();
             w<QLineEdit>("cbeClient")->setText("宏达五金厂");
             return f;
         },
         {{"CGD20240105001", 302}, {"FKD20240305001", 305}}},
        {[this] {
             auto *f = open<TfrmCltDZdetailTJ>();
             // Switches the statement to the client side before the run, so its rows are XSD and
             // SKD documents instead of CGD and FKD.
             w<QRadioButton>("RadioGroup11")->click();
             w<QLineEdit>("cbeClient")->setText("宏达五金厂");
             return f;
         },
         {{"XSD20240211001", 402}, {"SKD20240301001", 405}}},
    };
    for (const Window &win : windows) {
        TReportForm *f = win.open();
        SCOPED_TRACE(f->objectName().toStdString());
        run();
        for (const Row &r : win.rows) {
            SCOPED_TRACE(r.number);
            closeDocuments();
            ASSERT_TRUE(doubleClick(r.number));
            if (r.action == 0) {
                EXPECT_FALSE(anyDocumentOpen());
                continue;
            }
            const auto [code, day] = shown(r.action);
            EXPECT_EQ(code, r.number);
            // For XSD20240211001 the day expected is 2024-02-11.
            EXPECT_EQ(day, dayOfNumber(r.number));
        }
        delete f;
    }
}

TEST_F(PartnerDrillDownTest, AHiddenActionOpensNothingFromALedger) {
    open<TfrmSKchangeDetailFx>();
    run();
    // Hidden after the run, so the ledger already holds its rows and only the double-click meets
    // the hidden action.
    actions::setVisible(402, false);
    ASSERT_TRUE(doubleClick("XSD20240211001"));
    EXPECT_TRUE(FrmOutXiaoshouDeptGl.isNull());
    // The same row opens once the action is visible again, which shows that the hidden action
    // alone had stopped it.
    actions::setVisible(402, true);
    ASSERT_TRUE(doubleClick("XSD20240211001"));
    ASSERT_FALSE(FrmOutXiaoshouDeptGl.isNull());
    EXPECT_EQ(FrmOutXiaoshouDeptGl->documentNumber(), "XSD20240211001");
}

} // namespace
