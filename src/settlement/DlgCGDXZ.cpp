#include "settlement/DlgCGDXZ.h"

#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/Settlement.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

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
    return modes[size_t(std::clamp(mode, 1, 4) - 1)];
}

const std::array<const char *, 6> kTitledFields{"F_code",     "F_totalprice", "F_yishou",
                                                "F_yinShou",  "F_makeDate",   "F_depot"};

} // namespace

namespace openitems {

void build(int mode, const QString &partner, db::Connection &conn) {
    const ModeText &m = modeText(mode);
    db::exec(QStringLiteral("delete from tempZhangkuan"), {}, conn);
    // Per document of the partner its signed total and what every settlement document (audited
    // or not, of any partner) already settles of it, by the settlement module's one rule.
    db::exec(
        QStringLiteral("insert into tempZhangkuan(F_code, F_TotalPrice, F_Yishou, F_Yinshou) "
                       "select F_Code, Total, Settled, Remainder from (%1)")
            .arg(settlement::openItemsSql(m.side, m.by, QStringLiteral("m.F_Client = :Partner"))),
        {{"Partner", partner}}, conn);
}

void excludeLines(const db::DataSet &lines, db::Connection &conn) {
    db::exec(QStringLiteral("delete from tempCode"), {}, conn);
    for (int pos = 0; lines.active() && pos < lines.recordCount(); ++pos) {
        const QString code = lines.valueAt(pos, "F_CGDcode").toString().trimmed();
        if (!code.isEmpty())
            db::exec(QStringLiteral("insert into tempCode(F_code) values(:Code)"),
                     {{"Code", code}}, conn);
    }
}

} // namespace openitems

TDlgCGDXZ::TDlgCGDXZ(IDocumentSurface &target, QWidget *parent)
    : QDialog(parent), target_(target) {
    setObjectName("DlgCGDXZ");
    auto *v = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    auto named = [this](auto *w, const char *name) {
        w->setObjectName(name);
        return w;
    };
    lblcode = named(new QLabel(this), "lblcode");
    edtCGDCode = named(new QLineEdit(this), "edtCGDCode");
    lbldepot = named(new QLabel(this), "lbldepot");
    cbbDepot = named(new QComboBox(this), "cbbDepot");
    cbbDepot->setEditable(true);
    cbbEmpName = named(new QComboBox(this), "cbbEmpName");
    cbbEmpName->setEditable(true);
    edtOLDcode = named(new QLineEdit(this), "edtOLDcode");
    lblDate = named(new QLabel(this), "lblDate");
    chkFromDate = named(new QCheckBox(this), "chkFromDate");
    dtpFromDate = named(new QDateEdit(this), "dtpFromDate");
    chkToDate = named(new QCheckBox(this), "chkToDate");
    dtpToDate = named(new QDateEdit(this), "dtpToDate");
    for (QDateEdit *d : {dtpFromDate, dtpToDate}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy-MM-dd");
    }
    BitBtn3 = named(new QPushButton("查询", this), "BitBtn3");
    filters->addWidget(lblcode, 0, 0);
    filters->addWidget(edtCGDCode, 0, 1);
    filters->addWidget(lbldepot, 0, 2);
    filters->addWidget(cbbDepot, 0, 3);
    filters->addWidget(new QLabel("经 手 人：", this), 0, 4);
    filters->addWidget(cbbEmpName, 0, 5);
    filters->addWidget(new QLabel("原始单号：", this), 1, 0);
    filters->addWidget(edtOLDcode, 1, 1);
    filters->addWidget(lblDate, 1, 2);
    auto *dates = new QHBoxLayout;
    dates->addWidget(chkFromDate);
    dates->addWidget(new QLabel("自", this));
    dates->addWidget(dtpFromDate);
    dates->addWidget(chkToDate);
    dates->addWidget(new QLabel("至", this));
    dates->addWidget(dtpToDate);
    filters->addLayout(dates, 1, 3, 1, 2);
    filters->addWidget(BitBtn3, 1, 5);
    v->addLayout(filters);

    QryTable = named(new db::DataSet(this), "QryTable");
    DBGridEh1 = named(new grid::DataGrid(this), "DBGridEh1");
    DBGridEh1->setDataSet(QryTable);
    std::vector<grid::GridColumn> columns{
        {"F_code", "采购单号", 130},   {"F_totalprice", "采购金额", 90},
        {"F_yishou", "已付金额", 90},  {"F_yinShou", "未付余额", 90},
        {"F_makeDate", "采购日期", 90}, {"F_empname", "经手人", 70},
        {"F_depot", "采购仓库", 90},   {"F_oldcode", "原始单号", 100}};
    columns[0].footerType = grid::FooterType::Text;
    columns[0].footerValue = "合  计";
    for (int i = 1; i <= 3; ++i)
        columns[size_t(i)].footerType = grid::FooterType::Sum;
    DBGridEh1->setColumns(columns);
    DBGridEh1->setReadOnly(true);
    v->addWidget(DBGridEh1, 1);

    auto *menu = new QMenu(DBGridEh1);
    menu->setObjectName("PopupMenu1");
    connect(menu->addAction("显示字段列表"), &QAction::triggered, this,
            [this] { dmData->ChooseVisibleColumns(DBGridEh1); });
    connect(menu->addAction("保存当前设置"), &QAction::triggered, this,
            [this] { dmData->ConfirmSaveGridLayout(DBGridEh1, "dlgcgdxz"); });
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(DBGridEh1->viewport()->mapToGlobal(p)); });

    auto *bottom = new QHBoxLayout;
    lblCGnum = named(new QLabel(this), "lblCGnum");
    BitBtn1 = named(new QPushButton("确定", this), "BitBtn1");
    BitBtn2 = named(new QPushButton("关闭", this), "BitBtn2");
    bottom->addWidget(lblCGnum, 1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    v->addLayout(bottom);
    BitBtn1->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TDlgCGDXZ::ListOpenItems);
    resize(820, 480);
}

void TDlgCGDXZ::applyModeTitles() {
    // One stored layout serves the four modes: the mode's own titles stay, so a sales list never
    // reads as purchases.
    const ModeText &m = modeText(PickMode);
    for (size_t i = 0; i < kTitledFields.size(); ++i) {
        const int c = DBGridEh1->findColumn(kTitledFields[i]);
        if (c >= 0)
            DBGridEh1->setColumnTitle(c, QString::fromUtf8(m.titles[i]));
    }
    lblcode->setText(m.codeLabel);
    lbldepot->setText(m.depotLabel);
    lblDate->setText(m.dateLabel);
}

bool TDlgCGDXZ::excludeCallerItems() {
    // A failure is said: the list would otherwise offer documents the form already has.
    try {
        openitems::excludeLines(target_.detailLines(), dmData->ADOcnn());
        return true;
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
        return false;
    }
}

bool TDlgCGDXZ::prepare() {
    setWindowTitle(modeText(PickMode).caption);
    excludeCallerItems();
    try {
        openitems::build(PickMode, PartnerName, dmData->ADOcnn());
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
        return false;
    }
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TDlgCGDXZ::PickOpenItem,
            Qt::UniqueConnection);

    const QDate today = QDate::currentDate();
    dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
    dtpToDate->setDate(today);
    chkFromDate->setChecked(false);
    chkToDate->setChecked(false);
    dmData->LoadGridLayout(DBGridEh1, "dlgcgdxz");
    applyModeTitles();
    for (const char *field : {"F_totalprice", "F_yishou", "F_yinShou"}) {
        const int c = DBGridEh1->findColumn(field);
        if (c >= 0)
            DBGridEh1->setColumnDisplayFormat(c, session().AmountFormat);
    }
    dmData->FillCombo("select f_name from T_depot Where (F_flag = 0) " +
                          session().DepotNameFilter + " order by F_code",
                      cbbDepot);
    cbbDepot->setEditText(QString());
    dmData->FillCombo("select f_name from t_employee where (F_flag = 0)", cbbEmpName);
    cbbEmpName->setEditText(QString());
    ListOpenItems();
    return true;
}

int TDlgCGDXZ::ShowOpenItems() {
    if (!prepare())
        return QDialog::Rejected;
    return ui::services().execDialog(this);
}

void TDlgCGDXZ::ListOpenItems() {
    QString sql = QStringLiteral(
        "select t.F_code, t.F_totalprice, t.F_yishou, t.F_yinShou, m.F_makeDate, m.F_empname, "
        "m.F_depot, m.F_oldcode from tempZhangkuan as t left join DepotM as m on t.F_code = "
        "m.F_code where not exists (select 1 from tempCode c where c.F_code = t.F_code) ");
    db::Params params;
    if (chkFromDate->isChecked()) {
        sql += "and m.F_makeDate >= :FromDate ";
        params.push_back({"FromDate", dtpFromDate->date().toString("yyyy-MM-dd")});
    }
    // Before the next day: the chosen day is in whole, whatever time a document carries.
    if (chkToDate->isChecked()) {
        sql += "and m.F_makeDate < :ToDate ";
        params.push_back({"ToDate", dtpToDate->date().addDays(1).toString("yyyy-MM-dd")});
    }
    auto like = [&](const QString &column, const QString &typed, db::LikeMatch match,
                    const char *name) {
        const QString text = typed.trimmed();
        if (text.isEmpty())
            return;
        sql += QStringLiteral("and %1 Like :%2").arg(column, QLatin1String(name)) +
               db::kLikeEscape;
        params.push_back({name, db::likePattern(text, match)});
    };
    like("t.F_code", edtCGDCode->text(), db::LikeMatch::Contains, "Code");
    like("m.F_depot", cbbDepot->currentText(), db::LikeMatch::Prefix, "Depot");
    like("m.F_empName", cbbEmpName->currentText(), db::LikeMatch::Prefix, "EmpName");
    like("m.F_OLDcode", edtOLDcode->text(), db::LikeMatch::Contains, "OldCode");
    sql += "order by t.F_Code";
    lastSql_ = sql;
    lastParams_ = params;
    dmData->OpenQuery(sql, *QryTable, params);
    lblCGnum->setText(QStringLiteral("记录条数： %1 条").arg(QryTable->recordCount()));
}

void TDlgCGDXZ::PickOpenItem() {
    if (!QryTable->active() || QryTable->isEmpty() || !target_.inEditState())
        return;
    target_.appendLine({{"F_CGDcode", QryTable->value("F_code")},
                        {"F_totalprice", QryTable->asFloat("F_yinShou")}});
    // The picked document leaves the list; the count stays that of the last query.
    if (excludeCallerItems())
        dmData->OpenQuery(lastSql_, *QryTable, lastParams_);
}

void PickOpenItems(IDocumentSurface &target, int mode) {
    std::unique_ptr<TDlgCGDXZ> dialog(new TDlgCGDXZ(target, target.surfaceWidget()));
    DlgCGDXZ = dialog.get();
    dialog->PickMode = mode;
    dialog->PartnerName = target.partnerName();
    ui::DispFormPos(dialog.get(), 1);
    dialog->ShowOpenItems();
    DlgCGDXZ = nullptr;
}
