#include "basedata/DlgGoodXz.h"

#include "basedata/CategoryFilter.h"
#include "basedata/FrmGoodEdit.h"
#include "basedata/GoodsStockView.h"
#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/SearchText.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Condition.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

QPointer<TDlgGoodXz> DlgGoodXz;

namespace {

const QString kGoodsPickerLayout = QStringLiteral("dlggoodxz");

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *b = named<QPushButton>(parent, QString::fromLatin1(name));
    b->setText(text);
    b->setAutoDefault(false);
    return b;
}


// The hourglass and the progress bar of a stock build, put away also when a statement fails.
class BuildFeedback {
public:
    explicit BuildFeedback(QProgressBar *bar) : bar_(bar) {
        bar_->setMaximum(GoodsStockView::ProgressSteps);
        bar_->setValue(1);
        bar_->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BuildFeedback() {
        QApplication::restoreOverrideCursor();
        bar_->hide();
    }
    void step(int position) { bar_->setValue(position); }

private:
    QProgressBar *bar_;
};

} // namespace

TDlgGoodXz::TDlgGoodXz(QWidget *parent) : QDialog(parent) {
    DlgGoodXz = this;
    setObjectName("DlgGoodXz");
    setWindowTitle(QStringLiteral("货品选择"));
    QryTable = new db::DataSet(this);
    QryTable->setObjectName("QryTable");
    QryBegDepot = new db::DataSet(this);
    QryBegDepot->setObjectName("QryBegDepot");

    tvTree = named<QTreeWidget>(this, "tvTree");
    tvTree->setHeaderHidden(true);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setMinimumWidth(170);

    SpeedButton2 = named<QToolButton>(this, "SpeedButton2");
    SpeedButton2->setIcon(QIcon::fromTheme("view-list-tree"));
    SpeedButton2->setToolTip(QStringLiteral("商品类别"));
    edtCode = named<QLineEdit>(this, "edtCode");
    edtName = named<QLineEdit>(this, "edtName");
    edtSpec = named<QLineEdit>(this, "edtSpec");
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("查询"));
    auto *filters = new QHBoxLayout;
    filters->addWidget(SpeedButton2);
    filters->addWidget(new QLabel(QStringLiteral("货品编码："), this));
    filters->addWidget(edtCode, 1);
    filters->addWidget(new QLabel(QStringLiteral("货品名称："), this));
    filters->addWidget(edtName, 1);
    filters->addWidget(new QLabel(QStringLiteral("货品规格："), this));
    filters->addWidget(edtSpec, 1);
    filters->addWidget(BitBtn3);

    DBGridEh1 = named<grid::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setDataSet(QryTable);
    std::vector<grid::GridColumn> columns{
        {"F_Code", QStringLiteral("货品编码"), 90},   {"F_Name", QStringLiteral("货品名称"), 150},
        {"F_Type", QStringLiteral("类型"), 110},      {"F_Spec", QStringLiteral("规格"), 90},
        {"F_Address", QStringLiteral("产地"), 80},    {"F_Unit", QStringLiteral("单位"), 50},
        {"F_EnterPrice", QStringLiteral("成本单价")}, {"F_SalePrice", QStringLiteral("销售单价")},
        {"F_Mem", QStringLiteral("备注"), 140},
    };
    columns[0].footerType = grid::FooterType::Text;
    columns[0].footerValue = QStringLiteral("合  计");
    DBGridEh1->setColumns(columns);
    listparts::addLayoutPopup(DBGridEh1, this, [] { return kGoodsPickerLayout; });
    Label2 = named<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("当前货品数量："));

    DBGridEh2 = named<grid::DataGrid>(this, "DBGridEh2");
    DBGridEh2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh2->setDataSet(QryBegDepot);
    std::vector<grid::GridColumn> stockColumns{
        {"f_dept", QStringLiteral("仓库"), 120},
        {"F_amount", QStringLiteral("当前库存"), 90},
        {"F_price", QStringLiteral("平均单价"), 90},
        {"F_totalprice", QStringLiteral("库存金额"), 100},
    };
    stockColumns[0].footerType = grid::FooterType::Text;
    stockColumns[0].footerValue = QStringLiteral("合  计");
    stockColumns[1].footerType = grid::FooterType::Sum;
    stockColumns[3].footerType = grid::FooterType::Sum;
    DBGridEh2->setColumns(stockColumns);
    DBGridEh2->setMaximumHeight(170);
    // The pane says whose stock it shows: with the stock computed on demand it keeps the goods
    // last computed while the list moves on.
    lblStockGoods = named<QLabel>(this, "lblStockGoods");
    btnQR = button(this, "btnQR", QStringLiteral("显示库存"));
    ProgressBar1 = named<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setMaximum(GoodsStockView::ProgressSteps);
    ProgressBar1->hide();

    auto *listSide = new QWidget(this);
    auto *list = new QVBoxLayout(listSide);
    list->setContentsMargins(0, 0, 0, 0);
    list->addLayout(filters);
    list->addWidget(DBGridEh1, 1);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(Label2);
    countRow->addStretch(1);
    countRow->addWidget(ProgressBar1);
    countRow->addWidget(btnQR);
    list->addLayout(countRow);
    list->addWidget(lblStockGoods);
    list->addWidget(DBGridEh2);

    auto *body = new QSplitter(this);
    body->addWidget(tvTree);
    body->addWidget(listSide);
    body->setStretchFactor(1, 1);

    BitBtn4 = button(this, "BitBtn4", QStringLiteral("新增商品"));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("确定"));
    BitBtn1->setDefault(true);
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("关闭"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn4);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(buttons);
    resize(900, 600);

    for (QLineEdit *box : {edtCode, edtName, edtSpec})
        connect(box, &QLineEdit::textChanged, this, &TDlgGoodXz::ListGoods);
    connect(BitBtn3, &QPushButton::clicked, this, &TDlgGoodXz::ListGoods);
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, &TDlgGoodXz::tvTreeDblClick);
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { tvTree->setVisible(!tvTree->isVisible()); });
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TDlgGoodXz::gridDoubleClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TDlgGoodXz::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TDlgGoodXz::BitBtn4Click);
    // Enter walks the tree (listing its node) and the filter boxes on to the list, where it takes
    // the current goods as a double-click does.
    for (QWidget *w : std::initializer_list<QWidget *>{tvTree, edtCode, edtName, edtSpec})
        w->installEventFilter(this);
    DBGridEh1->onKeyPress = [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        gridDoubleClick();
        return true;
    };
    connect(btnQR, &QPushButton::clicked, this, &TDlgGoodXz::btnQRClick);
    // Every move of the list, also the re-reading after a pick or a new goods, which the list
    // does with its controls held.
    connect(QryTable, &db::DataSet::currentChanged, this, &TDlgGoodXz::followCurrentGoods);
    connect(QryTable, &db::DataSet::resetDone, this, &TDlgGoodXz::followCurrentGoods);
    // A category added through the goods editor's category box shows at once.
    listparts::followGoodsCategories(tvTree, QStringLiteral("商品类别"),
                                     listparts::setCategoryImages);
}

TDlgGoodXz::~TDlgGoodXz() {
    QryTable->disconnect(this);
}

// What the picker does when it first shows: layouts and formats, then the category tree with its
// root current. The list stays empty until the first filter change, 查询 or tree double-click.
void TDlgGoodXz::prepareToShow() {
    const Session &s = session();
    btnQR->setVisible(!s.AutoRefreshStock);
    dmData->LoadGridLayout(DBGridEh1, kGoodsPickerLayout);
    dmData->ApplyCustomFieldCaptions(DBGridEh1);
    // Prices are shown in the amount format, and not at all to an operator without the price
    // right, as the document grids hide them.
    const bool seesPrices = s.CanSeePrices || s.isSuperUser();
    for (const char *field : {"F_enterPrice", "F_salePrice"}) {
        const int c = DBGridEh1->findColumn(QString::fromLatin1(field));
        if (c < 0)
            continue;
        if (seesPrices)
            DBGridEh1->setColumnDisplayFormat(c, s.AmountFormat);
        else
            DBGridEh1->removeColumn(c);
    }
    dmData->ApplyColumnFormats(DBGridEh2, TColumnFormat::DocumentLines, TPriceHiding::Hidden);
    dmData->LoadTree(tvTree, QStringLiteral("商品类别"), QStringLiteral("goodtype"));
    if (QTreeWidgetItem *root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        listparts::setCategoryImages(root);
        tvTree->setCurrentItem(root);
    }
    tvTree->setFocus();
}

void TDlgGoodXz::SelectGoodsCode(const QString &initial, QString &code) {
    code = initial;
    prepareToShow();
    if (ui::services().execDialog(this) == QDialog::Accepted && QryTable->active() &&
        !QryTable->isEmpty())
        code = QryTable->asString("F_code");
}

void TDlgGoodXz::PickDocumentLines(const LineInsertion::Target &target) {
    target_ = target;
    dmData->ExecSql(QStringLiteral("delete from tempCode"));
    if (LineInsertion::isDocumentMode(PickMode) && target_.document)
        LineInsertion::RefillExclusion(target_.document->detailLines());
    else if (PickMode == TPickMode::BomComponent && target_.bomComponents)
        LineInsertion::RefillExclusion(*target_.bomComponents, QStringLiteral("F_code"));
    lineMode_ = true;
    QString ignored;
    SelectGoodsCode(QString(), ignored);
}

void TDlgGoodXz::ListGoods() {
    QTreeWidgetItem *node = tvTree->currentItem();
    if (!node)
        return;
    if (!lineMode_ && !ExclusionCleared) {
        // Codes an earlier line pick left behind must not hide goods from a plain selection.
        dmData->ExecSql(QStringLiteral("delete from tempCode"));
        ExclusionCleared = true;
    }
    // NOT EXISTS, not NOT IN: a blank line of the target leaves a NULL code in tempCode, which
    // would make NOT IN exclude every goods.
    QString sql = QStringLiteral(
        "select F_code,F_name,F_type,F_spec,F_unit,F_address, F_enterPrice,F_salePrice, F_mem,"
        "F_ZF1,F_ZF2,F_ZF3,F_ZF4,F_ZF5,F_SZ1,F_SZ2,F_SZ3,F_RQ1,F_RQ2,F_RQ3 from t_goods "
        "where F_flag = 0 and not exists (select 1 from tempCode x where x.F_code = "
        "t_goods.F_code) ");
    for (const QLineEdit *box : {edtCode, edtName, edtSpec})
        if (!SearchTextFits(box->text()))
            return;
    db::Condition c;
    c.addValue("F_code", db::Match::Prefix, edtCode->text());
    // The name is looked for as typed, blanks around it included, once it holds more than blanks.
    if (!edtName->text().trimmed().isEmpty())
        c.addValue("F_name", db::Match::Contains, edtName->text());
    c.addValue("F_spec", db::Match::Contains, edtSpec->text().trimmed());
    if (node->parent()) {
        // The chosen category and those below it (not a sibling whose name merely begins alike).
        const QString condition =
            categoryCondition("F_type", TdmData::NodeData(node).likeCode, c.params());
        if (!condition.isEmpty())
            c.add("and " + condition + " ");
    }
    dmData->OpenQuery(sql + c.text() + QStringLiteral("order by F_code"), *QryTable, c.params());
    showCount();
}

void TDlgGoodXz::showCount() {
    Label2->setText(QStringLiteral("当前货品数量： %1 个").arg(QryTable->recordCount()));
}

void TDlgGoodXz::reopenAt(const QString &code) {
    // Goods added before the list was first shown: the list is built now, so that it shows them.
    if (QryTable->sql().isEmpty())
        ListGoods();
    else
        QryTable->open();
    if (!QryTable->locate("F_code", code))
        QryTable->first();
    showCount();
}

bool TDlgGoodXz::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == tvTree)
                tvTreeDblClick();
            if (watched == edtSpec || watched == tvTree)
                DBGridEh1->setFocus();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- taking a row ------------------------------------------------------------------------------

void TDlgGoodXz::gridDoubleClick() {
    if (!lineMode_ || !LineInsertion::isKnownMode(PickMode)) {
        accept();
        return;
    }
    insertCurrentGoods();
}

void TDlgGoodXz::insertCurrentGoods() {
    if (!QryTable->active() || QryTable->isEmpty())
        return;
    try {
        if (PickMode == TPickMode::AssemblyProduct || PickMode == TPickMode::DisassemblyProduct) {
            if (target_.document)
                LineInsertion::FillProductHeader(*target_.document, *QryTable);
            accept();
            return;
        }
        if (PickMode == TPickMode::BomComponent) {
            if (!target_.bomComponents)
                return;
            LineInsertion::InsertBomComponent(*target_.bomComponents, target_.bomCode, *QryTable);
            LineInsertion::RefillExclusion(*target_.bomComponents, QStringLiteral("F_code"));
        } else {
            if (!target_.document)
                return;
            LineInsertion::InsertPickedGoods(PickMode, *target_.document, *QryTable);
            LineInsertion::RefillExclusion(target_.document->detailLines());
        }
    } catch (const std::exception &e) {
        // The price or stock statement failed before the line was begun: nothing was added.
        ui::ShowMess(QString::fromUtf8(e.what()), ui::mkError);
        return;
    }
    PositionAfterPick();
}

void TDlgGoodXz::BitBtn1Click() {
    gridDoubleClick();
    accept();
}

// The list is read again without the goods just picked and stands on the goods that followed
// it; after the last goods of the list, on the first.
void TDlgGoodXz::PositionAfterPick() {
    QryTable->disableControls();
    QryTable->next();
    const QString following = QryTable->asString("F_code");
    QryTable->open();
    if (!QryTable->locate("F_code", following))
        QryTable->first();
    QryTable->enableControls();
    showCount();
}

// The goods editor proposes the new goods' code itself; the picker proposes none.
void TDlgGoodXz::BitBtn4Click() {
    AddGoodsFromPicker(this, *this);
}

// ---- stock pane
// ----------------------------------------------------------------------------------

void TDlgGoodXz::buildStockTable(bool allGoods, const QString &goodCode) {
    try {
        // One goods is computed at once; only the build of every goods shows its progress.
        std::optional<BuildFeedback> feedback;
        if (allGoods)
            feedback.emplace(ProgressBar1);
        GoodsStockView::BuildStockTable(dmData->ADOcnn(), allGoods, goodCode, session().CostMode,
                                        [&](int position) {
                                            if (feedback)
                                                feedback->step(position);
                                        });
    } catch (const std::exception &e) {
        ui::ShowMess(QString::fromUtf8(e.what()), ui::mkError);
    }
}

QString TDlgGoodXz::currentGoodsCode() const {
    return QryTable->active() && !QryTable->isEmpty() ? QryTable->asString("F_code") : QString();
}

// The pane shows the goods' rows of the table built for every goods, or computes the goods alone;
// an empty code (an empty list) empties it.
void TDlgGoodXz::showStockOf(const QString &code) {
    if (StockBuilt) {
        dmData->OpenQuery(QStringLiteral("select * from tempGood where F_code = :F_code ") +
                              GoodsStockView::DepotRestriction(),
                          *QryBegDepot, {{"F_code", code}});
    } else {
        buildStockTable(false, code);
        dmData->OpenQuery(QStringLiteral("select * from tempGood where (1=1) ") +
                              GoodsStockView::DepotRestriction(),
                          *QryBegDepot);
    }
    nameStockGoods();
}

// 显示库存: the current goods now, and from then on whichever goods the list stands on.
void TDlgGoodXz::btnQRClick() {
    if (!QryTable->active())
        return;
    stockAsked_ = true;
    showStockOf(currentGoodsCode());
}

void TDlgGoodXz::nameStockGoods() {
    stockCode_ = currentGoodsCode();
    lblStockGoods->setText(
        stockCode_.isEmpty()
            ? QString()
            : QStringLiteral("库存货品：%1  %2").arg(stockCode_, QryTable->asString("F_name")));
}

void TDlgGoodXz::tvTreeDblClick() {
    ListGoods();
    if (!session().AutoRefreshStock || StockBuilt)
        return;
    buildStockTable(true, QString());
    StockBuilt = true;
    QryBegDepot->close();
    followCurrentGoods();
}

// Once the stock is shown, the pane follows the list's current goods, and is empty with the
// list.
void TDlgGoodXz::followCurrentGoods() {
    if ((!StockBuilt && !stockAsked_) || QryTable->controlsDisabled())
        return;
    const QString code = currentGoodsCode();
    if (QryBegDepot->active() && code == stockCode_)
        return;
    showStockOf(code);
}

// ---- entry points -------------------------------------------------------------------------------

QString PickGoodsCode(QWidget *owner, const QString &initial) {
    TDlgGoodXz picker(owner);
    ui::DispFormPos(&picker, 1);
    QString code;
    picker.SelectGoodsCode(initial, code);
    return code;
}

void PickGoodsLines(QWidget *owner, TPickMode pickMode, const LineInsertion::Target &target) {
    TDlgGoodXz picker(owner);
    ui::DispFormPos(&picker, 1);
    picker.PickMode = pickMode;
    picker.PickDocumentLines(target);
}
