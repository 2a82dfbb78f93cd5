/*
 * Tests the dialog that lists a partner's purchase or sales documents still open for payment or
 * invoicing and copies picked ones onto a settlement form. Documents go into DepotM and settlement
 * lines into cashPayD or KPdepotD; the picker then works out total, settled amount and remainder,
 * which the listed helper reads back for comparison. LinesSurface stands in for the settlement
 * form, so a pick can be checked by looking at its in-memory lines. Seed the tables and the form's
 * lines before calling picker, because it prepares the list immediately.
 */
#include "trade/TradeTest.h"

#include "core/DocumentSurface.h"
#include "settlement/DlgCGDXZ.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// A settlement form as the picker sees it: its lines and its number.
class LinesSurface : public QWidget, public IDocumentSurface {
public:
    // These are the columns a settlement line needs here: its own document number, the number of
    // the document it settles, and the amount.
    LinesSurface() {
        lines.createInMemory({{"F_Code", db::FieldType::Text},
                              {"F_CGDcode", db::FieldType::Text},
                              {"F_totalprice", db::FieldType::Currency}});
    }
    QWidget *surfaceWidget() override { return this; }
    db::DataSet &detailLines() override { return lines; }
    void moveToEntryLine() override { lines.append(); }
    void appendLine(const db::Params &values) override {
        // The form's number is filled in first and the caller's values follow, so a value passed
        // for F_Code would override it. The row is posted at the end, which makes it count as a
        // finished line.
        lines.append();
        lines.setValue("F_Code", currentCode());
        for (const auto &[name, value] : values)
            lines.setValue(name, value);
        lines.post();
    }
    QString currentCode() const override { return "FKD001"; }
    QString documentNumber() const override { return "FKD001"; }
    QString depotText() const override { return {}; }
    QString partnerName() const override { return partner; }
    bool inEditState() const override { return true; }
    // Header access and document navigation are answered with a plain refusal or an empty value,
    // as these tests look only at the lines, the number and the partner.
    bool setHeaderValue(THeaderField, const QVariant &) override { return false; }
    QVariant headerValue(THeaderField) const override { return {}; }
    bool startNewDocument() override { return false; }
    bool openAtDocument(const QString &, const QDate &) override { return false; }

    db::DataSet lines;
    // The same name as the default client in stockDocument, so documents stored without naming a
    // client belong to this form's partner.
    QString partner = "宏达五金厂";
};

class OpenItemPickerTest : public TradeTest {
protected:
    // The total is stored positive and operFlag carries the direction, so a return of 40 is passed
    // as 40 with -1 and not as -40.
    void stockDocument(const QString &code, int flag, int operFlag, double total,
                       const QString &client = "宏达五金厂", const QString &day = "2026-03-10") {
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice,F_MakeDate,"
                 "F_Depot,F_EmpName) values(:c,:f,:o,:p,:t,:d,'总仓','张三')",
                 {{"c", code}, {"f", flag}, {"o", operFlag}, {"p", client}, {"t", total},
                  {"d", day}});
    }
    // The table chooses the kind of settlement: cashPayD for money, KPdepotD for invoices. The
    // settled argument is the document being paid or invoiced, while code is the number of the
    // settling document.
    void settle(const QString &table, const QString &settled, double amount,
                const QString &code = "X1") {
        db::exec("insert into " + table + "(F_Code,F_CGDCode,F_TotalPrice) values(:c,:s,:t)",
                 {{"c", code}, {"s", settled}, {"t", amount}});
    }
    // code -> (total, settled, remainder) as the picker lists them.
    std::map<QString, std::array<double, 3>> listed(TDlgCGDXZ &dialog) {
        // Rows are keyed by document number, so comparisons do not depend on the order in which
        // the picker lists them.
        std::map<QString, std::array<double, 3>> rows;
        auto *list = dialog.findChild<db::DataSet *>("QryTable");
        for (int i = 0; i < list->recordCount(); ++i)
            rows[list->valueAt(i, "F_code").toString()] = {list->valueAt(i, "F_totalprice").toDouble(),
                                                           list->valueAt(i, "F_yishou").toDouble(),
                                                           list->valueAt(i, "F_yinShou").toDouble()};
        return rows;
    }
    // Mode and partner have to be set before prepare, which builds the list from them. Each call
    // gives a new dialog that reads the tables and the form's lines afresh.
    std::unique_ptr<TDlgCGDXZ> picker(int mode) {
        auto dialog = std::make_unique<TDlgCGDXZ>(form);
        dialog->PickMode = mode;
        dialog->PartnerName = form.partner;
        EXPECT_TRUE(dialog->prepare());
        return dialog;
    }
    LinesSurface form;
};

using Row = std::array<double, 3>;

// CGD1 shows 100 - (30 + 20) = 50 left. CGD2 has 0.00004 left, which is zero at four decimals, so
// it is not listed, while the overpaid CGD3 stays with 10 - 12 = -2. The return CTD1 counts as
// -40.
TEST_F(OpenItemPickerTest, PaymentModeListsTotalSettledAndRemainderAndPicksTheRemainder) {
    stockDocument("CGD1", 1, 1, 100);
    stockDocument("CTD1", -1, -1, 40);
    stockDocument("CGD2", 1, 1, 70);  // settled exactly
    stockDocument("CGD3", 1, 1, 10);  // settled beyond its total
    stockDocument("CGD4", 1, 1, 5, "宏达五金厂贸易部"); // another partner whose name begins alike
    settle("cashPayD", "CGD1", 30, "FKD-A");  // audited or not, of any partner: all count
    settle("cashPayD", "CGD1", 20, "FKD-B");
    settle("KPdepotD", "CGD1", 100);          // invoices leave the payment modes alone
    settle("cashPayD", "CGD2", 69.99996);     // at four decimals: settled
    settle("cashPayD", "CGD3", 12);
    auto dialog = picker(omPayment);
    EXPECT_EQ(dialog->windowTitle(), "采购付款选择");
    EXPECT_EQ(listed(*dialog), (std::map<QString, Row>{{"CGD1", Row{100, 50, 50}},
                                                       {"CGD3", Row{10, 12, -2}},
                                                       {"CTD1", Row{-40, 0, -40}}}));
    EXPECT_EQ(dialog->findChild<QLabel *>("lblCGnum")->text(), "记录条数： 3 条");

    auto *list = dialog->findChild<db::DataSet *>("QryTable");
    // PickOpenItem acts on the current row of the list, so each pick first moves there. The line
    // receives the remainder and not the total: 50 for CGD1.
    list->locate("F_code", "CGD1");
    dialog->PickOpenItem();
    list->locate("F_code", "CTD1");
    dialog->PickOpenItem();
    ASSERT_EQ(form.lines.recordCount(), 2);
    EXPECT_EQ(form.lines.valueAt(0, "F_CGDcode").toString(), "CGD1");
    EXPECT_DOUBLE_EQ(form.lines.valueAt(0, "F_totalprice").toDouble(), 50);
    EXPECT_EQ(form.lines.valueAt(0, "F_Code").toString(), "FKD001");
    EXPECT_DOUBLE_EQ(form.lines.valueAt(1, "F_totalprice").toDouble(), -40);
    // Picked documents leave the list at once; the count is that of the last query.
    EXPECT_EQ(listed(*dialog).size(), 1u);
    EXPECT_EQ(dialog->findChild<QLabel *>("lblCGnum")->text(), "记录条数： 3 条");
}

// One document of each kind is stored once and viewed through all four modes. WCD1 and JRD1 appear
// in none of them, so they guard against a mode taking in too many kinds.
TEST_F(OpenItemPickerTest, EachModeTakesItsKindsSignsAndSettlementLines) {
    stockDocument("CGD1", 1, 1, 100);
    stockDocument("WRD1", 8, 1, 30);
    stockDocument("WCD1", -8, -1, 9);
    stockDocument("XSD1", -2, -1, 80);
    stockDocument("XTD1", 2, 1, 15);
    stockDocument("JCD1", -9, -1, 25);
    stockDocument("JRD1", 9, 1, 35);
    // This payment removes XSD1 from the receipt mode but leaves it fully open at 80 for sales
    // invoicing. Likewise the invoice of 60 for CGD1 counts only in the purchase invoice mode.
    settle("cashPayD", "XSD1", 80);
    settle("KPdepotD", "CGD1", 60);
    struct Case {
        int mode;
        const char *caption;
        std::map<QString, Row> rows;
    };
    // The sales modes turn the stored direction round: XSD1 with -1 is listed as +80 and the
    // return XTD1 with +1 as -15. The purchase modes use the direction as stored.
    const Case cases[] = {
        {omPayment, "采购付款选择", {{"CGD1", {100, 0, 100}}, {"WRD1", {30, 0, 30}}}},
        {omPurchaseInvoice, "采购收票选择", {{"CGD1", {100, 60, 40}}, {"WRD1", {30, 0, 30}}}},
        {omReceipt, "销售收款选择", {{"JCD1", {25, 0, 25}}, {"XTD1", {-15, 0, -15}}}},
        {omSalesInvoice, "销售开票选择",
         {{"JCD1", {25, 0, 25}}, {"XSD1", {80, 0, 80}}, {"XTD1", {-15, 0, -15}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        auto dialog = picker(c.mode);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        EXPECT_EQ(listed(*dialog), c.rows);
    }
    // The same dialog serves purchases and sales, so the column title and the label must change
    // their wording with the mode.
    auto sales = picker(omReceipt);
    auto *grid = sales->findChild<grid::DataGrid *>("DBGridEh1");
    EXPECT_EQ(grid->column(grid->findColumn("F_yinShou")).title, "未收金额");
    EXPECT_EQ(sales->findChild<QLabel *>("lblcode")->text(), "销售单号：");
}

// CGD1 has no settlement in the database but already sits on the form, so it must not be offered
// twice. The blank line carries no document number; in SQL, NOT IN against a list holding a NULL
// matches no row, so such a line must not empty the whole list.
TEST_F(OpenItemPickerTest, DocumentsOnTheFormsLinesAreNotListedBesideABlankLine) {
    stockDocument("CGD1", 1, 1, 100);
    stockDocument("CGD2", 1, 1, 50);
    stockDocument("CGD3", 1, 1, 20);
    form.appendLine({{"F_CGDcode", "CGD1"}, {"F_totalprice", 100}});
    form.appendLine({}); // the pending empty line
    auto dialog = picker(omPayment);
    EXPECT_EQ(listed(*dialog), (std::map<QString, Row>{{"CGD2", Row{50, 0, 50}},
                                                       {"CGD3", Row{20, 0, 20}}}));
}

TEST_F(OpenItemPickerTest, FiltersNarrowTheListAndTheToDateIncludesItsDay) {
    // The time of day matters: compared as text, "2026-03-10 16:30:00" sorts after "2026-03-10",
    // so a plain "up to" comparison would lose this document on the last day of the range.
    stockDocument("CGD1", 1, 1, 100, "宏达五金厂", "2026-03-10 16:30:00");
    stockDocument("CGD2", 1, 1, 50, "宏达五金厂", "2026-03-11");
    stockDocument("CGD3", 1, 1, 20, "宏达五金厂", "2026-03-09");
    auto dialog = picker(omPayment);
    EXPECT_EQ(listed(*dialog).size(), 3u); // unticked dates set no condition
    dialog->findChild<QDateEdit *>("dtpFromDate")->setDate(QDate(2026, 3, 10));
    dialog->findChild<QCheckBox *>("chkFromDate")->setChecked(true);
    dialog->findChild<QDateEdit *>("dtpToDate")->setDate(QDate(2026, 3, 10));
    dialog->findChild<QCheckBox *>("chkToDate")->setChecked(true);
    // Ticking the boxes is followed by an explicit ListOpenItems, which runs the query again with
    // the current filters. With both days set to 10 March, just CGD1 is left.
    dialog->ListOpenItems();
    EXPECT_EQ(listed(*dialog).size(), 1u);
    EXPECT_EQ(listed(*dialog).count("CGD1"), 1u);

    dialog->findChild<QCheckBox *>("chkFromDate")->setChecked(false);
    dialog->findChild<QCheckBox *>("chkToDate")->setChecked(false);
    // The surrounding blanks must be ignored and the text may match inside the number, so " D2 "
    // finds CGD2. The dates are unticked first, as CGD2 lies outside their range.
    dialog->findChild<QLineEdit *>("edtCGDCode")->setText(" D2 ");
    dialog->ListOpenItems();
    EXPECT_EQ(listed(*dialog).count("CGD2"), 1u);
    EXPECT_EQ(listed(*dialog).size(), 1u);
    // Typed text is a value, never SQL.
    dialog->findChild<QLineEdit *>("edtCGDCode")->setText("%' or 1=1 --");
    dialog->ListOpenItems();
    EXPECT_TRUE(listed(*dialog).empty());
}

} // namespace
