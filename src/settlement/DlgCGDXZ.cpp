/*
 * Shows the open documents of one partner, so that they can be taken into a payment or invoice
 * document. PickOpenItems creates the dialog and gives it a mode and a partner; ShowOpenItems then
 * prepares the texts and the fill statement, lists the rows and runs the dialog. The mode selects
 * one entry of modeText, which decides the side, the way of settling and the captions. The rows
 * pass through the work table tempZhangkuan, which openitems::build can also fill without a
 * dialog.
 */
#include "settlement/DlgCGDXZ.h"

#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "core/Settlement.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <memory>

QPointer<TDlgCGDXZ> DlgCGDXZ;

namespace {

struct ModeText {
    const char *caption;
    settlement::TSide side;
    settlement::TBy by;
    std::array<const char *, 6> titles; // F_code, F_totalprice, F_yishou, F_yinShou, F_makeDate, F_depot
    const char *codeLabel, *depotLabel, *dateLabel;
};

const ModeText &modeText(int mode) {
    static const std::array<ModeText, 4> modes{{
        {"采购付款选择",
         settlement::TSide::Purchase,
         settlement::TBy::Money,
         {"采购单号", "采购金额", "已付金额", "未付金额", "采购日期", "采购仓库"},
         "采购单号：",
         "采购仓库",
         "采购日期："},
        {"采购收票选择",
         settlement::TSide::Purchase,
         settlement::TBy::Invoice,
         {"采购单号", "采购金额", "已开票额", "未开票额", "采购日期", "采购仓库"},
         "采购单号：",
         "采购仓库",
         "采购日期："},
        {"销售收款选择",
         settlement::TSide::Sales,
         settlement::TBy::Money,
         {"销售单号", "销售金额", "已收金额", "未收金额", "销售日期", "销售仓库"},
         "销售单号：",
         "销售仓库",
         "销售日期："},
        {"销售开票选择",
         settlement::TSide::Sales,
         settlement::TBy::Invoice,
         {"销售单号", "销售金额", "已开票额", "未开票额", "销售日期", "销售仓库"},
         "销售单号：",
         "销售仓库",
         "销售日期："},
    }};
    // Modes count from 1, array positions from 0: mode 3 gives entry 2, the sales receipts. Values
    // outside the range are clamped, so 0 acts as 1 and 7 as 4.
    return modes[size_t(std::clamp(mode, 1, 4) - 1)];
}

// Must keep the order of ModeText::titles, since applyModeTitles pairs them by index: position 3
// titles F_yinShou "未付金额" in mode 1.
const std::array<const char *, 6> kTitledFields{"F_code",     "F_totalprice", "F_yishou",
                                                "F_yinShou",  "F_makeDate",   "F_depot"};
const std::array<const char *, 3> kAmountFields{"F_totalprice", "F_yishou", "F_yinShou"};

// Per document of the partner its signed total and what every settlement document (audited or
// not, of any partner) already settles of it, by the settlement module's one rule.
QString fillSql(int mode) {
    const ModeText &m = modeText(mode);
    // Only the inner select is put in with arg; :Partner stays a named parameter and is bound when
    // the statement runs, as build does below.
    return QStringLiteral("insert into tempZhangkuan(F_code, F_TotalPrice, F_Yishou, F_Yinshou) "
                          "select F_Code, Total, Settled, Remainder from (%1)")
        .arg(settlement::openItemsSql(m.side, m.by, QStringLiteral("m.F_Client = :Partner")));
}

// The texts are the payment mode's until the picker is given its mode.
TLinePickerDescription openItemsDescription() {
    using Filter = TLinePickerDescription::Filter;
    using Test = Filter::Test;
    using Chooser = Filter::Chooser;
    const ModeText &m = modeText(omPayment);
    TLinePickerDescription d;
    d.formName = QStringLiteral("DlgCGDXZ");
    d.caption = QString::fromUtf8(m.caption);
    // The left join keeps a work table row even when no header matches its code. "where 1 = 1"
    // gives added conditions something to follow with "and".
    d.linesSql = QStringLiteral(
        "select t.rowid as F_RowId, t.F_code, t.F_totalprice, t.F_yishou, t.F_yinShou, "
        "m.F_makeDate, m.F_empname, m.F_depot, m.F_oldcode from tempZhangkuan as t left join "
        "DepotM as m on t.F_code = m.F_code where 1 = 1");
    d.linesOrder = QStringLiteral(" order by t.F_Code");
    d.workTable = QStringLiteral("tempZhangkuan");
    d.fillSql = {fillSql(omPayment)};
    d.leaveOutKey = QStringLiteral("t.F_code");
    d.leaveOutGoodsColumn.clear();
    // This is the column lineValues fills with the picked document's code, so the two must keep
    // the same name.
    d.leaveOutLineColumns = {QStringLiteral("F_CGDcode")};
    // Mode and partner are set after construction, so listing has to wait for prepare.
    d.listOnOpen = false;
    // The labels named lblcode, lbldepot and lblDate are looked up by applyModeTitles to change
    // their texts; renaming one here means renaming it there.
    d.filters = {
        {"edtCGDCode", m.codeLabel, "t.F_code", Test::Contains, true, Chooser::None, "lblcode"},
        {"cbbDepot", m.depotLabel, "m.F_depot", Test::StartsWith, true, Chooser::Depots,
         "lbldepot"},
        {"cbbEmpName", "经 手 人：", "m.F_empName", Test::StartsWith, true, Chooser::Employees},
        {"edtOLDcode", "原始单号：", "m.F_OLDcode", Test::Contains, true},
        {"dtpFromDate", m.dateLabel, "m.F_makeDate", Test::From, true, Chooser::None, "lblDate",
         "chkFromDate"},
        {"dtpToDate", "至", "m.F_makeDate", Test::To, true, Chooser::None, {}, "chkToDate"},
    };
    d.lineColumns = {{"F_code", "采购单号", 130},    {"F_totalprice", "采购金额", 90},
                     {"F_yishou", "已付金额", 90},   {"F_yinShou", "未付余额", 90},
                     {"F_makeDate", "采购日期", 90}, {"F_empname", "经手人", 70},
                     {"F_depot", "采购仓库", 90},    {"F_oldcode", "原始单号", 100}};
    d.lineColumns[0].footerType = grid::FooterType::Text;
    d.lineColumns[0].footerValue = QStringLiteral("合  计");
    // Positions 1 to 3 are the three amount columns; a column inserted before them would move the
    // sums onto the wrong fields.
    for (size_t i = 1; i <= 3; ++i)
        d.lineColumns[i].footerType = grid::FooterType::Sum;
    d.linesGridKey = QStringLiteral("dlgcgdxz");
    // What is left to settle is what the clerk picks by: shown to every operator.
    d.hidePrices = false;
    d.lineValues = [](const db::DataSet &line, const db::DataSet &) -> db::Params {
        // The new line takes the remainder, not the document's total: of 1000 with 300 already
        // settled, 700 is entered.
        return {{"F_CGDcode", line.value("F_code")}, {"F_totalprice", line.asFloat("F_yinShou")}};
    };
    return d;
}

} // namespace

namespace openitems {

// The table is emptied first because the fill only inserts, and rows of an earlier partner or mode
// would otherwise stay in the list. Both statements run on the caller's connection, where the
// result is left to be read.
void build(int mode, const QString &partner, db::Connection &conn) {
    db::exec(QStringLiteral("delete from tempZhangkuan"), {}, conn);
    db::exec(fillSql(mode), {{"Partner", partner}}, conn);
}

} // namespace openitems

TDlgCGDXZ::TDlgCGDXZ(IDocumentSurface &target, QWidget *parent)
    : TLinePickerForm(openItemsDescription(), target, parent) {
    // The base class must already have created ToolBar1 and GroupBox1 under these names, the
    // latter with a grid layout, because both are used without a test.
    findChild<QToolBar *>("ToolBar1")->hide();
    // A document is picked by a double-click; the line picker's goods caption does not fit.
    if (auto *pickItem = findChild<QAction *>("miXZ"))
        pickItem->setVisible(false);

    auto *filters = static_cast<QGridLayout *>(findChild<QGroupBox *>("GroupBox1")->layout());
    BitBtn3 = named<QPushButton>(this, "BitBtn3");
    BitBtn3->setText(QStringLiteral("查询"));
    // In a dialog, an auto-default button could be pressed by Enter while the clerk is typing in a
    // filter.
    BitBtn3->setAutoDefault(false);
    // Lands in the last filter row, one column to the right of the existing ones.
    filters->addWidget(BitBtn3, filters->rowCount() - 1, filters->columnCount());
    connect(BitBtn3, &QPushButton::clicked, this, &TDlgCGDXZ::ListOpenItems);

    auto *bottom = new QHBoxLayout;
    lblCGnum = named<QLabel>(this, "lblCGnum");
    BitBtn1 = named<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("确定"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = named<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(QStringLiteral("关闭"));
    BitBtn2->setAutoDefault(false);
    bottom->addWidget(lblCGnum, 1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    static_cast<QBoxLayout *>(layout())->addLayout(bottom);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 480);
}

void TDlgCGDXZ::applyModeTitles() {
    // One stored layout serves the four modes: the mode's own titles stay, so a sales list never
    // reads as purchases.
    const ModeText &m = modeText(PickMode);
    grid::DataGrid *grid = linesGrid();
    for (size_t i = 0; i < kTitledFields.size(); ++i) {
        // A negative index means the grid has no such column; it is skipped and the others still
        // get their titles.
        const int c = grid->findColumn(kTitledFields[i]);
        if (c >= 0)
            grid->setColumnTitle(c, QString::fromUtf8(m.titles[i]));
    }
    for (const char *field : kAmountFields) {
        const int c = grid->findColumn(field);
        if (c >= 0)
            grid->setColumnDisplayFormat(c, session().AmountFormat);
    }
    findChild<QLabel *>("lblcode")->setText(QString::fromUtf8(m.codeLabel));
    findChild<QLabel *>("lbldepot")->setText(QString::fromUtf8(m.depotLabel));
    findChild<QLabel *>("lblDate")->setText(QString::fromUtf8(m.dateLabel));
}

// PickMode must be set before this call. The fill statement from construction is the payment
// mode's, so it is replaced before the first query, which would otherwise list by the wrong side
// or way of settling.
bool TDlgCGDXZ::prepare() {
    setWindowTitle(QString::fromUtf8(modeText(PickMode).caption));
    setFillSql({fillSql(PickMode)});
    applyModeTitles();
    return listOpenItems();
}

bool TDlgCGDXZ::listOpenItems() {
    // When the query fails, the count label keeps its previous text.
    if (!query())
        return false;
    lblCGnum->setText(QStringLiteral("记录条数： %1 条").arg(listedLines().recordCount()));
    return true;
}

int TDlgCGDXZ::ShowOpenItems() {
    // If the list cannot be loaded, the dialog is not shown and the caller gets the same result as
    // from closing it.
    if (!prepare())
        return QDialog::Rejected;
    return ui::services().execDialog(this);
}

void PickOpenItems(IDocumentSurface &target, int mode) {
    // The unique_ptr deletes the dialog at the end of this call instead of leaving it to the
    // parent widget; Qt takes a deleted child off its parent, so it is not deleted twice.
    std::unique_ptr<TDlgCGDXZ> dialog(new TDlgCGDXZ(target, target.surfaceWidget()));
    DlgCGDXZ = dialog.get();
    // Mode and partner must be in place before ShowOpenItems, which builds the texts and the list
    // from them.
    dialog->PickMode = mode;
    dialog->PartnerName = target.partnerName();
    ui::DispFormPos(dialog.get(), 1);
    dialog->ShowOpenItems();
    DlgCGDXZ = nullptr;
}
