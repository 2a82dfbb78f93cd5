/*
 * Fits the shared master list form to goods: one description supplies the table, columns, searches
 * and edit right, and the overrides add a category tree beside the grid. The tree's current item
 * is the state they share. It feeds the F_Type condition, tells whether the list is ready and
 * gives a new goods its starting category. createMemberControls builds the tree and listShown
 * fills it, so the controls must exist before the form is shown. Deleting a goods first looks for
 * other uses of its code and afterwards clears its opening stock.
 */
#include "basedata/FrmGoodGl.h"

#include "basedata/CategoryFilter.h"
#include "basedata/FrmGoodEdit.h"
#include "basedata/ListWindowParts.h"
#include "basedata/RecordUses.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

// Set by the constructor; being a QPointer it turns null by itself when the form is destroyed.
QPointer<TFrmGoodGl> FrmGoodGl;

namespace {

std::vector<grid::GridColumn> goodsColumns() {
    using grid::GridColumn;
    std::vector<GridColumn> c = {
        {"F_Code", "编号", 90},       {"F_Name", "名称", 150},     {"F_Type", "类型", 120},
        {"F_Spec", "规格", 90},       {"F_Unit", "单位", 50},      {"F_Barcode", "条码", 100},
        {"F_EnterPrice", "成本单价"}, {"F_SalePrice", "销售单价"}, {"F_BegAmount", "期初总量"},
        {"F_DeptUp", "库存上限"},     {"F_DeptDown", "库存下限"},  {"F_Depot", "默认仓库"},
        {"F_Mem", "备注", 140},       {"F_Flag", "停用否", 50},    {"F_address", "产地"},
        {"F_ZF1", "字符项一"},        {"F_ZF2", "字符项二"},       {"F_ZF3", "字符项三"},
        {"F_ZF4", "字符项四"},        {"F_ZF5", "字符项五"},       {"F_SZ1", "数值项一"},
        {"F_SZ2", "数值项二"},        {"F_SZ3", "数值项三"},       {"F_RQ1", "日期项一", 90},
        {"F_RQ2", "日期项二", 90},    {"F_RQ3", "日期项三", 90},
    };
    // The footers are set by position, so a column inserted further up moves them: index 0 is
    // F_Code with the total's label, index 8 is F_BegAmount with the sum.
    c[0].footerType = grid::FooterType::Text;
    c[0].footerValue = QStringLiteral("合  计");
    c[8].footerType = grid::FooterType::Sum;
    return c;
}

TMasterListDescription goodsDescription() {
    TMasterListDescription d;
    d.formName = "FrmGoodGl";
    d.caption = QStringLiteral("货品资料管理");
    d.table = "t_goods";
    d.inactiveField = "F_Flag";
    d.layoutKey = "goodgl";
    d.templateName = "frGoodMan";
    d.priceVariant = true;
    d.exportName = QStringLiteral("货品资料");
    d.exportNeedsRows = true;
    // The order matters: listShown renames the entries of the five text fields by position,
    // counting on exactly five searches before F_ZF1.
    d.searches = {
        {QStringLiteral("货品编号"), "f_code", true, {}},
        {QStringLiteral("货品名称"), "f_name", false, {}},
        {QStringLiteral("商品规格"), "f_spec", false, {}},
        {QStringLiteral("产    地"), "f_address", true, {}},
        {QStringLiteral("备    注"), "f_mem", false, {}},
        {QStringLiteral("字符项一"), "F_ZF1", false, {}},
        {QStringLiteral("字符项二"), "F_ZF2", false, {}},
        {QStringLiteral("字符项三"), "F_ZF3", false, {}},
        {QStringLiteral("字符项四"), "F_ZF4", false, {}},
        {QStringLiteral("字符项五"), "F_ZF5", false, {}},
    };
    d.columns = goodsColumns();
    // Asked through a function, so the right is read from the session at the time of the call and
    // not frozen when the description is built.
    d.editRight = [] { return session().CanEditGoods; };
    d.inUseKind = ui::mkWarning;
    return d;
}

// Tree images: the root, a top category with children, any other category.
void setTreeImages(QTreeWidgetItem *node, int level) {
    static const char *const names[] = {"user-home", "folder", "text-x-generic"};
    // Only level 1 looks at its children: a top category without any gets image 2, and so does a
    // level 2 category even when it has children of its own.
    const int image = level == 0 ? 0 : (level == 1 && node->childCount() > 0) ? 1 : 2;
    node->setIcon(0, QIcon::fromTheme(QString::fromLatin1(names[image])));
    for (int i = 0; i < node->childCount(); ++i)
        setTreeImages(node->child(i), level + 1);
}

} // namespace

TFrmGoodGl::TFrmGoodGl(QWidget *parent) : TMasterListForm(goodsDescription(), parent) {
    FrmGoodGl = this;
    // Custom dates never set hold the floor date: shown blank.
    QryTable->onGetText = [](const db::DataSet &rows, int pos, int column) -> QString {
        // Lower-cased because the spelling of a field name may differ in case between the query
        // and this code.
        const QString name = rows.field(column).name.toLower();
        if (name == "f_rq1" || name == "f_rq2" || name == "f_rq3") {
            // This is a comparison of text, not of dates, so it orders correctly only while both
            // sides are written year first with padded fields. An empty value also sorts below the
            // floor and stays blank.
            const QString text = rows.valueAt(pos, column).toString();
            return text < DisplayDateFloor ? QStringLiteral("") : text;
        }
        // A null string for the other columns, distinct from the empty but non-null string that
        // blanks a date.
        return QString();
    };
    // Runs from this constructor because virtual calls made in the base constructor would not yet
    // reach the overrides below. The text hook is set before it.
    initialize();
}

void TFrmGoodGl::createMemberControls() {
    tvTree = new QTreeWidget(this);
    tvTree->setObjectName("tvTree");
    tvTree->setHeaderHidden(true);
    // A double-click rebuilds the list, so it must not open an inline editor on the category name.
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setMinimumWidth(180);
    tvTree->setMaximumWidth(260);
    bodyLayout->insertWidget(0, tvTree);
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, &TFrmGoodGl::RefreshList);

    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setIcon(QIcon::fromTheme("view-list-tree"));
    SpeedButton2->setText(QStringLiteral("类型"));
    SpeedButton2->setToolTip(QStringLiteral("货品类型"));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setCheckable(true);
    SpeedButton2->setChecked(true);
    // Goes in front of the first tool button; on an empty toolbar value(0) gives null and the
    // button is simply appended.
    ToolBar1->insertWidget(ToolBar1->actions().value(0), SpeedButton2);
    // Connected after the initial setChecked, so only later toggles reach the tree, which starts
    // out visible to match the checked button.
    connect(SpeedButton2, &QToolButton::toggled, tvTree, &QWidget::setVisible);

    auto *separator = new QAction(this);
    separator->setSeparator(true);
    N4 = new QAction(QStringLiteral("更改当前所选商品类型"), this);
    N4->setObjectName("N4");
    DBGridEh1->addActions({separator, N4});
    connect(N4, &QAction::triggered, this, &TFrmGoodGl::ChangeSelectedCategory);
    // Moving goods to another category edits them: the goods editor's right.
    N4->setEnabled(session().CanEditGoods);
}

void TFrmGoodGl::listShown() {
    dmData->LoadTree(tvTree, QStringLiteral("货品类型"), QStringLiteral("goodtype"));
    if (QTreeWidgetItem *root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        // Runs after the load because the choice of image depends on the finished child counts.
        setTreeImages(root, 0);
    }
    tvTree->setFocus();
    // Categories written elsewhere show at once; the list itself is rebuilt only when asked.
    listparts::followGoodsCategories(tvTree, QStringLiteral("货品类型"),
                                     [](QTreeWidgetItem *root) { setTreeImages(root, 0); });

    dmData->ApplyCustomFieldCaptions(DBGridEh1);
    const Session &s = session();
    if (int c = DBGridEh1->findColumn("F_begAmount"); c >= 0)
        DBGridEh1->setColumnDisplayFormat(c, s.QtyFormat);
    // The index is looked up anew for each field, since removing the cost column shifts the
    // columns behind it. Without the price right the columns are taken out altogether, not just
    // blanked.
    for (const char *field : {"F_enterPrice", "F_salePrice"}) {
        const int c = DBGridEh1->findColumn(QString::fromLatin1(field));
        if (c < 0)
            continue;
        if (s.CanSeePrices || s.isSuperUser())
            DBGridEh1->setColumnDisplayFormat(c, s.PriceFormat);
        else
            DBGridEh1->removeColumn(c);
    }
    // Search entries count from 0 and captions from 1: caption 1 goes to entry 5, F_ZF1, and
    // caption 5 to entry 9, F_ZF5. An empty caption keeps the built-in text.
    for (int i = 1; i <= 5; ++i)
        if (!s.CustomFieldCaptions[size_t(i)].isEmpty())
            ComboBox1->setItemText(4 + i, s.CustomFieldCaptions[size_t(i)]);
}

bool TFrmGoodGl::listReady() const {
    return tvTree->currentItem() != nullptr;
}

// All categories: the saved goods is listed whatever its category.
void TFrmGoodGl::readyForFirstListing() {
    // A category already chosen stays current; the root is taken only when there is none, and that
    // makes listReady true.
    if (!tvTree->currentItem())
        tvTree->setCurrentItem(tvTree->topLevelItem(0));
}

QString TFrmGoodGl::extraConditions(db::Params &params) {
    return treeCategoryCondition(tvTree, "F_Type", params);
}

QString TFrmGoodGl::currentUse() {
    // Stock documents, orders and bills of materials carry the code; opening stock goes along.
    const QString use = uses::goodsUse(QryTable->asString("F_Code"), dmData->ADOcnn());
    // An empty answer means the goods may be deleted; otherwise the place of use is worked into
    // the refusal text.
    return use.isEmpty()
               ? QString()
               : QStringLiteral("该货品资料已经被") + use + QStringLiteral("使用，不能被删除！");
}

QString TFrmGoodGl::deleteConfirmText() const {
    return QStringLiteral("真的要删除货品") + QryTable->asString("F_Name") + QStringLiteral("吗？");
}

void TFrmGoodGl::afterDelete(const QString &code) {
    // Works by the code passed in and not by the current row, which need not be the deleted goods
    // any more.
    db::exec("delete from t_begDept where F_goodcode = :Code ", {{"Code", code}}, dmData->ADOcnn());
}

void TFrmGoodGl::openEditor(int mode) {
    // A new goods belongs to the category chosen in the tree (none at the root).
    const QTreeWidgetItem *node = tvTree->currentItem();
    // The form serves both as the editor's owner and as its list. The root has no parent, so it
    // yields an empty category just as a missing selection does.
    EditGoodsRecord(this, this, mode,
                    node && node->parent() ? TdmData::NodeData(node).likeCode : QString());
}

void TFrmGoodGl::ChangeSelectedCategory() {
    // The method is public and can be called without the menu entry, so the right is checked here
    // as well as on N4.
    if (!session().CanEditGoods)
        return;
    const auto unchanged =
        changeSelectedCategory(QStringLiteral("F_Type"), QStringLiteral("F_Code"));
    // No result and an empty list both end silently; a message appears only when the list names
    // goods that were not changed.
    if (unchanged && !unchanged->isEmpty())
        ui::ShowMess(QStringLiteral("下列货品的类型未能更改，请检查数据连接：") +
                         unchanged->join(QStringLiteral("、")),
                     ui::mkError);
}
