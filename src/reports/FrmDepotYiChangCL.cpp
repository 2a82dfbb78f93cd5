#include "reports/FrmDepotYiChangCL.h"

#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/SaveFailure.h"
#include "core/Session.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"
#include "basedata/CheckDatePicker.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

QPointer<TfrmDepotYiChangCL> frmDepotYiChangCL;

namespace {

// Whole units, halves to the even neighbour, as money is rounded everywhere else (SQLite's
// round() takes halves away from zero).
QString wholeUnits(const QString &x) {
    return QString("(round(%1) - (case when abs(%1 - cast(%1 as integer)) = 0.5 and "
                   "cast(round(%1) as integer) % 2 <> 0 then (case when %1 < 0 then -1 else 1 "
                   "end) else 0 end))")
        .arg(x);
}

// The quick tests come first: rounding keeps the order of the values and moves each by half a
// unit at most, so equal values round alike and values more than a unit apart never do.
QString purchaseCondition() {
    return QString("(F_cbPrice < 0 or (F_totalprice <> F_cbPrice and (abs(F_totalprice - "
                   "F_cbPrice) > 1 or %1 <> %2)))")
        .arg(wholeUnits("F_totalprice"), wholeUnits("F_cbPrice"));
}

QString salesCondition() {
    return QString("(F_cbPrice < 0 or (F_cbPrice > F_totalprice and (F_cbPrice - F_totalprice > "
                   "1 or %1 > %2)))")
        .arg(wholeUnits("F_cbPrice"), wholeUnits("F_totalPrice"));
}

// The lines the list may show: purchase and sales lines, known by their number's prefix, whose
// cost fails their kind's test. The number ranges compare without case, as Like would. The
// partial index ix_depotD_cost_anomaly (db/schema.sql) holds exactly these lines, and SQLite
// takes it only for a query holding the same expression as its own: change both together, and
// the index's name with them, as files that already have it keep the old one.
QString anomalyTerm() {
    return "((F_code >= 'CGD' and F_code < 'CGE' or F_code >= 'CTD' and F_code < 'CTE') and " +
           purchaseCondition() +
           " or (F_code >= 'XSD' and F_code < 'XSE' or F_code >= 'XTD' and F_code < 'XTE') and " +
           salesCondition() + ")";
}

const QString DropChangesQuestion = QStringLiteral("当前编辑尚未保存，确定要放弃这些修改吗？");

} // namespace

TReportDescription TfrmDepotYiChangCL::describe() {
    using namespace filters;
    TReportDescription d;
    d.formName = "frmDepotYiChangCL";
    d.caption = "货品库存异常处理";
    d.dateColumn.clear(); // the dates are the header's: memberConditions
    TFilterControl kind = radio("rgDJ", "", {"全部", "采购", "销售"}, {"", "", ""});
    kind.manual = true;
    d.filters = {goodsCode("F_goodCode"), goodsName("F_goodName"), goodsType("F_type"),
                 edit("edtSpec", "货品规格：", "F_spec", db::Match::Contains), kind};
    d.goodsOnLines = true;
    d.orderBy = "order by F_code";
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = "depotYiChangGL";
    d.formatKind = TColumnFormat::DocumentLines;
    d.priceMode = TPriceHiding::Hidden;
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
    d.titleSort = TTitleSort::AscendingFirst;
    d.exportFileName = "当前货品库存异常统计";
    d.templateName = "frdepotYiChangGL";
    d.priceSuffix = false;
    d.reportValues = {"sCurKHname"};
    TDrillDown drill;
    drill.table = TDocTable::Stock;
    drill.flags = {1, -1, 2, -2};
    d.drillDown = drill;
    return d;
}

TfrmDepotYiChangCL::TfrmDepotYiChangCL(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

bool TfrmDepotYiChangCL::isIdentityColumn(const QString &field) {
    static const QStringList names = {"F_code",    "F_goodCode", "F_goodName", "F_type", "F_spec",
                                      "F_address", "F_unit",     "F_amount",   "F_ZF1",  "F_ZF2",
                                      "F_ZF3",     "F_ZF4",      "F_ZF5",      "F_SZ1",  "F_SZ2",
                                      "F_SZ3",     "F_RQ1",      "F_RQ2",      "F_RQ3"};
    return names.contains(field, Qt::CaseInsensitive);
}

void TfrmDepotYiChangCL::createMemberControls() {
    QryTable->setTableName("depotD");
    QryTable->setBatchMode(true);
    QryTable->afterPost = [this](db::DataSet &rows) {
        changedDocs_.insert(rows.asString("F_Code"));
    };

    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [&](QPushButton *&b, QAction *&a, const char *name, const char *action,
                      const char *caption) {
        a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(action);
        b = new QPushButton(QString::fromUtf8(caption), panel);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        row->addWidget(b);
    };
    button(btnEdit, Action1, "btnEdit", "Action1", "网格编辑记录");
    button(btnSave, Action2, "btnSave", "Action2", "保存当前编辑");
    button(btnCancel, Action3, "btnCancel", "Action3", "取消当前编辑");
    button(Button1, Action4, "Button1", "Action4", "更改成本单价(取自货品资料)");
    button(Button2, Action5, "Button2", "Action5", "更改成本等于金额");
    row->addStretch();
    addResultWidget(panel, 0);
    connect(Action1, &QAction::triggered, this, [this] { Action1Execute(); });
    connect(Action2, &QAction::triggered, this, [this] { Action2Execute(); });
    connect(Action3, &QAction::triggered, this, [this] { Action3Execute(); });
    connect(Action4, &QAction::triggered, this, [this] { Action4Execute(); });
    connect(Action5, &QAction::triggered, this, [this] { Action5Execute(); });
    connect(tbQuery, &QToolButton::clicked, this, [this] { changedDocs_.clear(); });
    setEditMode(false);
}

QString TfrmDepotYiChangCL::anomalyStatement(int kind, const QString &conditions) {
    // The index of the anomalous lines gives them whole and in number order, purchase numbers
    // before sales numbers: one kind is a range of it. The header's date is looked up for the
    // lines it holds only, in an index that has it (the unique number index would read the
    // header's row).
    const QString range = kind == 1   ? "and F_code < 'CTE' "
                          : kind == 2 ? "and F_code >= 'XSD' "
                                      : "";
    return "select * from depotD where (1=1) and " + anomalyTerm() + " " + range + conditions +
           "and exists (select 1 from depotM as h indexed by ix_DepotM_code_kind_date where "
           "h.F_code = depotD.F_code and h.F_makeDate >= :FromDate and h.F_makeDate <= :ToDate) ";
}

QString TfrmDepotYiChangCL::resultStatement(db::Params &params) {
    const db::Condition c = queryConditions();
    params = c.params();
    period().bind(params);
    return anomalyStatement(radioItem("rgDJ"), c.text()) + description().orderBy;
}

void TfrmDepotYiChangCL::setEditMode(bool on) {
    editing_ = on;
    DBGridEh1->setReadOnly(!on);
    DBGridEh1->editColumns([on](std::vector<grid::GridColumn> &columns) {
        for (grid::GridColumn &c : columns)
            c.readOnly = c.fieldName.compare("F_ID", Qt::CaseInsensitive) == 0 ||
                         (on && isIdentityColumn(c.fieldName));
    });
    Action1->setEnabled(!on);
    for (QAction *a : {Action2, Action3, Action4, Action5})
        a->setEnabled(on);
    // The keys of the hidden tool bar and panel still act.
    ToolBar1->setVisible(!on);
    GroupBox1->setVisible(!on);
    DBGridEh1->viewport()->update();
}

void TfrmDepotYiChangCL::cellStyle(const db::DataSet &rows, int pos, const QString &field,
                                   grid::CellStyle &style) {
    TReportForm::cellStyle(rows, pos, field, style);
    if (editing_ && isIdentityColumn(field))
        style.background = QColor(Qt::cyan);
}

void TfrmDepotYiChangCL::Action1Execute() {
    setEditMode(true);
}

// Writes every change of the list with the totals of the documents it touched, in one write
// transaction; lines of audited documents are refused. On failure nothing is written and the
// list keeps its changes in edit mode.
bool TfrmDepotYiChangCL::Action2Execute() {
    db::DataSet &rows = *QryTable;
    if (rows.editing())
        rows.post();
    const QStringList docs(changedDocs_.begin(), changedDocs_.end());
    // Said once the transaction has ended: no message holds the file locked.
    struct AuditedMeanwhile {};
    QStringList audited;
    try {
        db::Connection &c = dmData->ADOcnn();
        db::Transaction tx(c);
        if (!docs.isEmpty()) {
            db::Params params;
            QStringList marks;
            for (int i = 0; i < docs.size(); ++i) {
                marks << QString(":d%1").arg(i);
                params.push_back({QString("d%1").arg(i), docs[i]});
            }
            const QString inDocs = "(" + marks.join(',') + ")";
            db::Statement st("select F_Code from DepotM where F_CheckFlag = 1 and F_Code in " +
                                 inDocs + " order by F_Code",
                             params, c);
            while (st.next())
                audited << st.value(0).toString();
            if (!audited.isEmpty())
                throw AuditedMeanwhile{};
            rows.applyUpdates();
            db::exec("update DepotM set F_TotalPrice = (select coalesce(sum(d.F_TotalPrice), 0) "
                     "from depotD as d where d.F_Code = DepotM.F_Code), F_Amount = (select "
                     "coalesce(sum(d.F_Amount), 0) from depotD as d where d.F_Code = "
                     "DepotM.F_Code) where F_Code in " +
                         inDocs,
                     params, c);
        }
        tx.commit();
    } catch (const db::DbError &e) {
        // Another workstation's long write says so in words a clerk reads, not the engine's.
        ui::ShowMess(failureText(e, e.message()), ui::mkError);
        return false;
    } catch (const AuditedMeanwhile &) {
        ui::ShowMess("以下单据已审核，其明细不能修改：" + audited.join("、"), ui::mkWarning);
        return false;
    }
    changedDocs_.clear();
    setEditMode(false);
    return true;
}

void TfrmDepotYiChangCL::Action3Execute() {
    QryTable->cancelUpdates();
    changedDocs_.clear();
    setEditMode(false);
}

void TfrmDepotYiChangCL::eachRow(const std::function<void(db::DataSet &)> &change) {
    db::DataSet &rows = wholeResult();
    if (!rows.active() || rows.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rows.disableControls();
    ProgressBar1->setMaximum(rows.recordCount());
    ProgressBar1->show();
    const int here = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next()) {
        ProgressBar1->setValue(rows.recNo());
        rows.edit();
        change(rows);
        rows.post();
    }
    rows.moveTo(here);
    ProgressBar1->hide();
    rows.enableControls();
    QApplication::restoreOverrideCursor();
}

// A sales line's price and amount are what the client pays: only the cost takes the goods' cost
// price. Goods no longer on file keep their line as it is.
void TfrmDepotYiChangCL::Action4Execute() {
    eachRow([](db::DataSet &rows) {
        const QString code = rows.asString("F_GoodCode");
        db::Statement st("select F_enterPrice from t_goods where F_code = :Code ", {{"Code", code}},
                         dmData->ADOcnn());
        if (!st.next())
            return;
        const double price = st.value(0).toDouble();
        const QString number = rows.asString("F_Code");
        const bool sales = number.startsWith("XSD", Qt::CaseInsensitive) ||
                           number.startsWith("XTD", Qt::CaseInsensitive);
        if (!sales) {
            rows.setValue("F_Price", price);
            rows.setValue("F_TotalPrice", price * rows.asFloat("F_Amount"));
        }
        rows.setValue("F_CBprice", rows.asFloat("F_Amount") * price);
    });
}

void TfrmDepotYiChangCL::Action5Execute() {
    eachRow([](db::DataSet &rows) { rows.setValue("F_CBprice", rows.asFloat("F_TotalPrice")); });
}

bool TfrmDepotYiChangCL::rowDocument(const DocKindInfo *&kind, QString &number, QDate &day) {
    number = QryTable->asString("F_Code").trimmed();
    db::Statement st("select F_flag,F_date from depotM where F_code = :Code ", {{"Code", number}},
                     dmData->ADOcnn());
    if (!st.next())
        return false;
    const int flag = st.value(0).toInt();
    const std::vector<int> &opened = description().drillDown->flags;
    if (std::find(opened.begin(), opened.end(), flag) == opened.end())
        return false;
    kind = findDocKind(TDocTable::Stock, flag);
    day = QDate::fromString(st.value(1).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return kind != nullptr;
}

bool TfrmDepotYiChangCL::mayDropChanges() {
    if (!QryTable->active() || !QryTable->hasPendingUpdates())
        return true;
    if (ui::ShowMess(DropChangesQuestion, ui::mkQuestion) != 1) // 1: yes
        return false;
    QryTable->cancelUpdates();
    changedDocs_.clear();
    return true;
}

bool TfrmDepotYiChangCL::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrlQ = (key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_Q;
        const bool esc = key->key() == Qt::Key_Escape && !(key->modifiers() & Qt::ControlModifier);
        if (w && (w == this || isAncestorOf(w)) && (ctrlQ || esc) && !mayDropChanges())
            return true;
    }
    return TReportForm::eventFilter(watched, event);
}
