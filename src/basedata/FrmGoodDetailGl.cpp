/*
 * Ties the list of bills in QryTable to the components of the current bill in QryDetail. A move or
 * reset of QryTable runs loadLines(), which queries t_GDdetail by F_MBcode while linked_ is true.
 * ShowBomLines() clears linked_ so that an editor can hold unsaved component changes, and
 * LinkBomLines() or reopenAt() sets it again. The category current in tvTree narrows the bills, so
 * one must be current before the first listing. A non-empty take_ turns the window into a picker,
 * where double click and btnOK hand both data sets to the caller.
 */
#include "basedata/FrmGoodDetailGl.h"

#include "basedata/BomStore.h"
#include "basedata/CategoryFilter.h"
#include "basedata/FrmGoodDetailEdit.h"
#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QPointer<TfrmGoodDetailGl> frmGoodDetailGl;

namespace {

const QString kTemplate = QStringLiteral("frGoodDetailGL");

// Names and titles are paired by index, so both arrays must keep the same order: index 5 gives
// F_SZ1 the title 数值项一.
void addCustomColumns(std::vector<grid::GridColumn> &c) {
    const char *const fields[] = {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5", "F_SZ1",
                                  "F_SZ2", "F_SZ3", "F_RQ1", "F_RQ2", "F_RQ3"};
    const char *const titles[] = {"字符项一", "字符项二", "字符项三", "字符项四",
                                  "字符项五", "数值项一", "数值项二", "数值项三",
                                  "日期项一", "日期项二", "日期项三"};
    for (int i = 0; i < 11; ++i) {
        grid::GridColumn col(QString::fromLatin1(fields[i]), QString::fromUtf8(titles[i]));
        col.visible = false;
        c.push_back(col);
    }
}

std::vector<grid::GridColumn> bomColumns() {
    std::vector<grid::GridColumn> c = {
        {"F_code", "编号", 90},     {"F_name", "名称", 150},   {"F_type", "类型", 120},
        {"F_spec", "规格", 90},     {"F_Address", "产地", 80}, {"F_unit", "单位", 50},
        {"F_enterPrice", "成本价"}, {"F_salePrice", "销售价"}, {"F_mem", "备注", 140},
    };
    addCustomColumns(c);
    return c;
}

} // namespace

std::vector<grid::GridColumn> BomComponentColumns() {
    std::vector<grid::GridColumn> c = {
        {"F_code", "原料编号", 90}, {"F_name", "原料名称", 150}, {"F_type", "原料类型", 120},
        {"F_spec", "原料规格", 90}, {"F_address", "产地", 80},   {"F_unit", "单位", 50},
        {"F_amount", "数量"},       {"F_price", "单价"},         {"F_totalprice", "金额", 90},
        {"F_mem", "备注", 140},
    };
    // The footers are addressed by position: 0 is F_code, 6 is F_amount and 8 is F_totalprice. A
    // column put in front of these would shift the sums to other columns; addCustomColumns() only
    // appends, so the positions hold.
    c[0].footerType = grid::FooterType::Text;
    c[0].footerValue = QStringLiteral("合  计");
    c[6].footerType = grid::FooterType::Sum;
    c[8].footerType = grid::FooterType::Sum;
    addCustomColumns(c);
    return c;
}

namespace {

TMasterListDescription bomDescription() {
    TMasterListDescription d;
    d.formName = "frmGoodDetailGl";
    d.caption = QStringLiteral("货品(BOM)资料管理");
    d.table = "t_GD";
    d.inactiveField = "F_flag";
    d.layoutKey = "goodDetailGL1";
    d.templateName = kTemplate;
    d.exportName = QStringLiteral("货品(BOM)资料");
    d.searches = {
        {QStringLiteral("编号"), "F_code", true, {}},
        {QStringLiteral("名称"), "F_name", true, {}},
        {QStringLiteral("规格"), "F_spec", false, {}},
        {QStringLiteral("产地"), "F_address", false, {}},
        {QStringLiteral("备注"), "F_mem", false, {}},
    };
    d.columns = bomColumns();
    // Two bills of the same finished good stand in the order they were made.
    d.orderBy = QStringLiteral("F_ID");
    return d;
}

} // namespace

TfrmGoodDetailGl::TfrmGoodDetailGl(QWidget *parent) : TMasterListForm(bomDescription(), parent) {
    frmGoodDetailGl = this;
    // QryDetail has to exist before createMemberControls() runs, since that binds DBGridEh2 to it.
    QryDetail = named<db::DataSet>(this, "QryDetail");
    QryDetail->setTableName("t_GDdetail");
    // The editor keeps its component changes here until it saves or cancels them.
    QryDetail->setBatchMode(true);
    // Keeps a line's amount at price times quantity: 4 at a price of 2.5 gives 10. The name is
    // compared in lower case, so its spelling does not matter. F_totalprice matches neither name,
    // so writing it here starts no further calculation.
    QryDetail->onFieldChange = [](db::DataSet &rows, const QString &field) {
        const QString f = field.toLower();
        if (f == "f_amount" || f == "f_price")
            rows.setValue("F_totalprice", rows.asFloat("F_price") * rows.asFloat("F_amount"));
    };
    initialize();
}

TfrmGoodDetailGl::~TfrmGoodDetailGl() = default;

void TfrmGoodDetailGl::createMemberControls() {
    tbCopy = named<QToolButton>(ToolBar1, "tbCopy");
    tbCopy->setText(QStringLiteral("复制"));
    tbCopy->setIcon(QIcon::fromTheme("edit-copy"));
    tbCopy->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbCopy->setAutoRaise(true);
    // Goes in before the toolbar's second action; with fewer than two actions value(1) is null and
    // the button is appended.
    ToolBar1->insertWidget(ToolBar1->actions().value(1), tbCopy);
    connect(tbCopy, &QToolButton::clicked, this, [this] {
        if (!hasRows()) {
            ui::ShowMess(QStringLiteral("此表为空，没有记录可以复制！"), ui::mkError);
            return;
        }
        openEditor(2);
    });

    tvTree = named<QTreeWidget>(this, "tvTree");
    tvTree->setHeaderHidden(true);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setMinimumWidth(180);
    tvTree->setMaximumWidth(260);
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, &TfrmGoodDetailGl::RefreshList);

    DBGridEh2 = named<grid::DataGrid>(this, "DBGridEh2");
    DBGridEh2->setDataSet(QryDetail);
    DBGridEh2->setReadOnly(true);
    DBGridEh2->setColumns(BomComponentColumns());
    listparts::addLayoutPopup(DBGridEh2, this, [] { return QStringLiteral("goodDetailGL2"); });
    connect(DBGridEh2, &grid::DataGrid::titleClicked, this, [this](int column) {
        // The bills are sorted by the column; the components keep their order by code.
        sortListBy(DBGridEh2->column(column).fieldName,
                   DBGridEh1->findColumn(DBGridEh2->column(column).fieldName));
    });
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this,
            &TfrmGoodDetailGl::listDoubleClicked);

    auto *split = new QSplitter(Qt::Vertical, this);
    // The base's layout gives up DBGridEh1 first, so that the splitter alone sizes it above the
    // components.
    bodyLayout->removeWidget(DBGridEh1);
    split->addWidget(DBGridEh1);
    split->addWidget(DBGridEh2);
    bodyLayout->addWidget(tvTree);
    bodyLayout->addWidget(split, 1);

    N3 = new QAction(QStringLiteral("更改当前所选材料的类型"), this);
    N3->setObjectName("N3");
    // Both grids share the one N3 action, while each has a separator of its own.
    for (grid::DataGrid *g : {DBGridEh1, DBGridEh2}) {
        auto *separator = new QAction(g);
        separator->setSeparator(true);
        g->addActions({separator, N3});
    }
    connect(N3, &QAction::triggered, this, &TfrmGoodDetailGl::ChangeSelectedCategory);

    pBomList = named<QWidget>(this, "pBomList");
    auto *row = new QHBoxLayout(pBomList);
    cbLSprice = named<QCheckBox>(pBomList, "cbLSprice");
    cbLSprice->setText(QStringLiteral("取历史成本价"));
    row->addWidget(cbLSprice);
    row->addStretch();
    btnOK = named<QPushButton>(pBomList, "btnOK");
    btnOK->setText(QStringLiteral("选定(&S)"));
    btnCancel = named<QPushButton>(pBomList, "btnCancel");
    btnCancel->setText(QStringLiteral("取消(&C)"));
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    pBomList->hide();
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertWidget(outer->count() - 1, pBomList);
    connect(btnOK, &QPushButton::clicked, this, &TfrmGoodDetailGl::btnOKClick);

    // Both signals are needed: currentChanged follows a move between bills, resetDone a list whose
    // rows were replaced.
    connect(QryTable, &db::DataSet::currentChanged, this, &TfrmGoodDetailGl::loadLines);
    connect(QryTable, &db::DataSet::resetDone, this, &TfrmGoodDetailGl::loadLines);
}

void TfrmGoodDetailGl::listShown() {
    dmData->LoadGridLayout(DBGridEh2, QStringLiteral("goodDetailGL2"));
    dmData->LoadTree(tvTree, QStringLiteral("商品类型"), QStringLiteral("goodtype"));
    // The root is made current before RefreshList(), because extraConditions() takes the category
    // from the tree. An empty tree has no root and skips this.
    if (QTreeWidgetItem *root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        listparts::setCategoryImages(root);
        tvTree->setCurrentItem(root);
    }
    tvTree->setFocus();
    listparts::followGoodsCategories(tvTree, QStringLiteral("商品类型"),
                                     listparts::setCategoryImages);
    RefreshList();
    dmData->ApplyColumnFormats(DBGridEh1, TColumnFormat::SummedFigures, TPriceHiding::PriceColumns);
    dmData->ApplyColumnFormats(DBGridEh2, TColumnFormat::DocumentLines, TPriceHiding::PriceColumns);
    dmData->ApplyCustomFieldCaptions(DBGridEh1);
    dmData->ApplyCustomFieldCaptions(DBGridEh2);
}

bool TfrmGoodDetailGl::listReady() const {
    return tvTree->currentItem() != nullptr;
}

void TfrmGoodDetailGl::readyForFirstListing() {
    if (!tvTree->currentItem())
        tvTree->setCurrentItem(tvTree->topLevelItem(0));
}

QString TfrmGoodDetailGl::extraConditions(db::Params &params) {
    return treeCategoryCondition(tvTree, "F_type", params);
}

void TfrmGoodDetailGl::loadLines() {
    // Detached components belong to the editor; a reload here would replace its rows.
    if (!linked_)
        return;
    // Without a bill the query still runs, with an empty number, so that the components of the
    // bill shown before do not stay in the lower grid.
    const QString number = hasRows() ? QryTable->asString("F_MBcode") : QString();
    dmData->OpenQuery("select * from t_GDdetail where F_MBcode = :F_MBcode order by F_code",
                      *QryDetail, {{"F_MBcode", number}});
}

void TfrmGoodDetailGl::ShowBomLines(const QString &number) {
    // Detached before the query, so that moves in the bill list no longer reach QryDetail through
    // loadLines().
    linked_ = false;
    dmData->OpenQuery("select * from t_GDdetail where F_MBcode = :F_MBcode order by F_code",
                      *QryDetail, {{"F_MBcode", number}});
}

void TfrmGoodDetailGl::LinkBomLines() {
    linked_ = true;
    loadLines();
}

void TfrmGoodDetailGl::reopenAt(const QString &code) {
    // Linked before the base reopens the list, so that signals raised meanwhile get past the check
    // in loadLines().
    linked_ = true;
    TMasterListForm::reopenAt(code);
}

QString TfrmGoodDetailGl::deleteConfirmText() const {
    return QStringLiteral("真的要删除当前产品编号为") + QryTable->asString("F_code") +
           QStringLiteral("产品吗？");
}

bool TfrmGoodDetailGl::deleteCurrent() {
    try {
        // Deletes by F_MBcode, the bill's own number: F_code names the finished good, which
        // several bills may share. A std::exception becomes a message and false.
        bom::DeleteBom(QryTable->asString("F_MBcode"));
        return true;
    } catch (const std::exception &) {
        ui::ShowMess(QStringLiteral("操作失败，请检查连接..."), ui::mkError);
        return false;
    }
}

void TfrmGoodDetailGl::openEditor(int mode) {
    EditBomRecord(this, *this, mode);
}

void TfrmGoodDetailGl::printList() {
    if (hasRows())
        dmData->PrintDocument(kTemplate, QryTable, QryDetail, 0);
}

void TfrmGoodDetailGl::designList() {
    dmData->DesignDocument(kTemplate, QryTable, QryDetail, 0);
}

void TfrmGoodDetailGl::listDoubleClicked() {
    if (take_)
        btnOK->click();
    else
        TMasterListForm::listDoubleClicked();
}

void TfrmGoodDetailGl::ChangeSelectedCategory() {
    // The result may hold no value, and an empty list means that no bill was left unchanged;
    // neither brings a message.
    const auto unchanged =
        changeSelectedCategory(QStringLiteral("F_type"), QStringLiteral("F_MBcode"));
    if (unchanged && !unchanged->isEmpty())
        ui::ShowMess(QStringLiteral("以下BOM的类型未能更改：") +
                         unchanged->join(QStringLiteral("，")),
                     ui::mkWarning);
}

bool TfrmGoodDetailGl::SelectBom(const TBomTaker &take) {
    QDialog host(parentWidget());
    host.setObjectName("BomPicker");
    host.setWindowTitle(windowTitle());
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *oldParent = parentWidget();
    // Embeds the window in the dialog as a plain child. setParent() hides a widget, hence the
    // show() that follows.
    setParent(&host, Qt::Widget);
    layout->addWidget(this);
    show();
    host.resize(900, 600);
    pBomList->show();
    // While take_ is set, btnOKClick() works and a double click picks the bill instead of
    // following the base's handling.
    take_ = take;
    // The picker lives until its caller frees it: 退出 and Esc only end the choice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(btnCancel, &QPushButton::clicked, &host, &QDialog::reject);
    connect(tbExit, &QToolButton::clicked, &host, &QDialog::reject);
    connect(this, &TfrmGoodDetailGl::picked, &host, &QDialog::accept);
    const int result = ui::services().execDialog(&host);
    take_ = nullptr;
    // The window leaves the dialog before host goes out of scope, because a QWidget deletes its
    // children and would take the picker with it. The connections to host end with host.
    layout->removeWidget(this);
    setParent(oldParent, Qt::Window);
    hide();
    return result == QDialog::Accepted;
}

void TfrmGoodDetailGl::btnOKClick() {
    // Without a bill in the list the click does nothing and the dialog stays open.
    if (!take_ || !hasRows())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The taker runs before picked() accepts the dialog, so SelectBom() returns true only after
    // the bill has been handed over.
    take_(*QryTable, *QryDetail, cbLSprice->isChecked());
    QApplication::restoreOverrideCursor();
    Q_EMIT picked();
}

bool PickBom(QWidget *owner, const TBomTaker &take) {
    // The picker's constructor points frmGoodDetailGl at itself, so the former window is kept
    // aside here and put back at the end. Being a QPointer, it turns null if that window is
    // destroyed while the picker is open.
    const QPointer<TfrmGoodDetailGl> listWindow = frmGoodDetailGl;
    auto picker = std::make_unique<TfrmGoodDetailGl>(owner);
    const bool taken = picker->SelectBom(take);
    picker.reset();
    frmGoodDetailGl = listWindow;
    return taken;
}
