/*
 * Edits one goods record of t_Goods together with its opening stock per depot. createFields()
 * builds the boxes and fills Columns, the bindings between boxes and record fields. LoadRecord()
 * fills the boxes, sets RowCode and LoadedCode and then loads the opening rows into QryDetail. For
 * a save, validate() settles the code, and writeRecord() writes the opening rows, the goods, the
 * code setting and a new unit; in EditMode 1 it also passes on a changed code and the copied
 * fields. EditGoodsRecord() and AddGoodsFromPicker() each run an editor of their own.
 */
#include "basedata/FrmGoodEdit.h"

#include "basedata/FrmTreeCodeMan.h"
#include "basedata/GoodsCodes.h"
#include "basedata/GoodsOpeningRows.h"
#include "basedata/ListWindowParts.h"
#include "basedata/MasterRecordList.h"
#include "platform/ui/Named.h"
#include "basedata/OptionPickers.h"
#include "core/CategoryPath.h"
#include "core/DataModule.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QPointer<TFrmGoodEdit> frmGoodEdit;

namespace {

const char *const kCustomFields[] = {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5", "F_SZ1",
                                     "F_SZ2", "F_SZ3", "F_RQ1", "F_RQ2", "F_RQ3"};

// Besides the custom fields.
std::vector<TColumnBinding> goodsRecordColumns() {
    using Kind = TColumnBinding::Kind;
    auto text = [](const char *column, const char *box) {
        return TColumnBinding{column, box, Kind::Text, true};
    };
    // Each entry names its box by the object name given in createFields(), so a box renamed there
    // has to be renamed here too. F_begAmount has no box and no entry; writeRecord() passes it
    // separately.
    std::vector<TColumnBinding> c{
        text("F_Code", "edtCode"),
        text("F_Name", "edtName"),
        // Category and default depot stay for a new goods: the next one often shares them.
        {"F_Type", "cbeType", Kind::Text, false, {}, true},
        text("F_Spec", "cbeSpec"),
        {"F_Unit", "cbbUnit", Kind::Combo, true},
        text("F_BarCode", "edtBarCode"),
        {"F_EnterPrice", "ceEnterprice", Kind::Number},
        {"F_salePrice", "ceSalePrice", Kind::Number},
        {"F_Depot", "cbbDepot", Kind::Combo, true, {}, true},
        {"F_deptUp", "rceDeptUp", Kind::Number},
        {"F_deptDown", "rceDeptDown", Kind::Number},
        {"F_Mem", "Mem", Kind::Memo},
        {"F_Flag", "cbFlag"},
        text("F_Address", "edtAddress"),
    };
    return c;
}

} // namespace

TFrmGoodEdit::TFrmGoodEdit(QWidget *parent) : TMasterEditForm("frmGoodEdit", parent) {
    // Has to come first: it leads to createFields(), which makes QryDetail and ceEnterprice.
    // TGoodsOpeningRows refers to that data set and gets a callback instead of a number, so it
    // reads the cost price as it stands at the moment of use.
    initialize();
    opening_ = std::make_unique<TGoodsOpeningRows>(*QryDetail,
                                                   [this] { return ceEnterprice->storedValue(); });
    // Comes after initialize(), as it changes the grid, labels and boxes made there.
    applySessionLook();
}

TFrmGoodEdit::~TFrmGoodEdit() = default;

void TFrmGoodEdit::createFields(QWidget *body) {
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    column->addLayout(grid);
    listparts::FieldGrid fields{grid, body};

    auto *codeRow = new QWidget(body);
    auto *codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    edtCode = named<QLineEdit>(codeRow, "edtCode");
    cbZDcode = named<QCheckBox>(codeRow, "cbZDcode");
    cbZDcode->setText(QStringLiteral("自动"));
    codeLayout->addWidget(edtCode, 1);
    codeLayout->addWidget(cbZDcode);
    edtName = named<QLineEdit>(body, "edtName");
    cbeType = named<QLineEdit>(body, "cbeType");
    categorypath::markBox(cbeType);
    cbeTypeButton =
        cbeType->addAction(QIcon::fromTheme("folder-open"), QLineEdit::TrailingPosition);
    cbeTypeButton->setObjectName("cbeTypeButton");
    cbeTypeButton->setText(QStringLiteral("…"));
    cbeSpec = named<QLineEdit>(body, "cbeSpec");
    cbeSpecButton =
        cbeSpec->addAction(QIcon::fromTheme("insert-text"), QLineEdit::TrailingPosition);
    cbeSpecButton->setObjectName("cbeSpecButton");
    cbeSpecButton->setText(QStringLiteral("特殊符号"));
    cbbUnit = named<QComboBox>(body, "cbbUnit");
    cbbUnit->setEditable(true);
    edtBarCode = named<QLineEdit>(body, "edtBarCode");
    const Session &s = session();
    ceEnterprice = listparts::numberBox(body, "ceEnterprice", s.PriceDecimals);
    ceSalePrice = listparts::numberBox(body, "ceSalePrice", s.PriceDecimals);
    rceDeptUp = listparts::numberBox(body, "rceDeptUp", s.QtyDecimals);
    rceDeptDown = listparts::numberBox(body, "rceDeptDown", s.QtyDecimals);
    cbbDepot = named<QComboBox>(body, "cbbDepot");
    cbbDepot->setEditable(true);
    edtAddress = named<QLineEdit>(body, "edtAddress");
    Mem = named<QPlainTextEdit>(body, "Mem");
    Mem->setMaximumHeight(50);
    cbFlag = named<QCheckBox>(body, "cbFlag");
    cbFlag->setText(QStringLiteral("停用"));

    fields.add(QStringLiteral("货品编码：*"), codeRow);
    fields.add(QStringLiteral("货品名称：*"), edtName);
    fields.add(QStringLiteral("货品类型："), cbeType);
    fields.add(QStringLiteral("商品规格："), cbeSpec);
    fields.add(QStringLiteral("计量单位："), cbbUnit);
    fields.add(QStringLiteral("货品条码："), edtBarCode);
    lblEnterprice = fields.add(QStringLiteral("成 本 价："), ceEnterprice);
    lblSalePrice = fields.add(QStringLiteral("参考售价："), ceSalePrice);
    fields.add(QStringLiteral("库存上限："), rceDeptUp);
    fields.add(QStringLiteral("库存下限："), rceDeptDown);
    fields.add(QStringLiteral("默认仓库："), cbbDepot);
    fields.add(QStringLiteral("产    地："), edtAddress);
    fields.add(QStringLiteral("备    注："), Mem, true);
    // A grid row holds two cells, so cell / 2 is the row. With cell at 12 the check box goes to
    // row 7 and cell becomes 16, the first cell of row 8, where the custom fields begin.
    grid->addWidget(cbFlag, fields.cell / 2 + 1, 1);
    fields.cell = (fields.cell / 2 + 2) * 2;

    for (int i = 0; i < 5; ++i)
        edtZF[size_t(i)] = named<QLineEdit>(body, QStringLiteral("edtZF%1").arg(i + 1));
    // Custom numbers take 6 decimals, independent of the session's price and quantity decimals.
    for (int i = 0; i < 3; ++i)
        rceSZ[size_t(i)] = listparts::numberBox(body, QStringLiteral("rceSZ%1").arg(i + 1), 6);
    std::array<QWidget *, 3> dateRows{};
    for (int i = 0; i < 3; ++i) {
        auto *row = new QWidget(body);
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        cbRQ[size_t(i)] = named<QCheckBox>(row, QStringLiteral("cbRQ%1").arg(i + 1));
        dtpRQ[size_t(i)] = named<QDateEdit>(row, QStringLiteral("dtpRQ%1").arg(i + 1));
        dtpRQ[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dtpRQ[size_t(i)]->setCalendarPopup(true);
        // A QDateEdit has no empty state, so a check box stands beside it to switch it on. It
        // starts disabled to match the unchecked box.
        dtpRQ[size_t(i)]->setEnabled(false);
        connect(cbRQ[size_t(i)], &QCheckBox::toggled, dtpRQ[size_t(i)], &QWidget::setEnabled);
        l->addWidget(cbRQ[size_t(i)]);
        l->addWidget(dtpRQ[size_t(i)], 1);
        dateRows[size_t(i)] = row;
    }
    // Maps the eleven slots to their boxes: 0 to 4 text, 5 to 7 number, 8 to 10 date. Slot 6 is
    // rceSZ[1] and slot 9 is dateRows[1]. For a date the whole row is kept, so that hiding the
    // slot hides its check box too.
    for (int slot = 0; slot < 11; ++slot) {
        QWidget *box = slot < 5   ? static_cast<QWidget *>(edtZF[size_t(slot)])
                       : slot < 8 ? static_cast<QWidget *>(rceSZ[size_t(slot - 5)])
                                  : dateRows[size_t(slot - 8)];
        customBoxes_[size_t(slot)] = box;
        lblCustom[size_t(slot)] = fields.add(QString(), box);
        // The label's name drops the field's first two characters: F_ZF1 gives lblZF1.
        lblCustom[size_t(slot)]->setObjectName(
            QStringLiteral("lbl%1").arg(QString::fromLatin1(kCustomFields[slot]).mid(2)));
    }

    // Creates lblNoDepot and DBGridEh1, so it must run before the two are added to the layout.
    createOpeningGrid(body);
    column->addWidget(lblNoDepot);
    column->addWidget(DBGridEh1, 1);

    // Connected to clicked, not toggled: prepareMode() sets the box with setChecked(), which does
    // not emit clicked, so only the operator's click draws a code here.
    connect(cbZDcode, &QCheckBox::clicked, this, &TFrmGoodEdit::autoCodeClicked);
    connect(cbeTypeButton, &QAction::triggered, this, &TFrmGoodEdit::cbeTypeButtonClick);
    connect(cbeSpecButton, &QAction::triggered, this, &TFrmGoodEdit::cbeSpecButtonClick);
    resize(640, 620);
    Columns = goodsRecordColumns();
    const std::vector<TColumnBinding> custom = customFieldColumns();
    Columns.insert(Columns.end(), custom.begin(), custom.end());
}

void TFrmGoodEdit::createOpeningGrid(QWidget *body) {
    QryDetail = named<db::DataSet>(this, "QryDetail");
    DBGridEh1 = named<grid::DataGrid>(body, "DBGridEh1");
    DBGridEh1->setDataSet(QryDetail);
    using grid::GridColumn;
    std::vector<GridColumn> c = {{"F_Depot", QStringLiteral("仓    库"), 120},
                                 {"F_Amount", QStringLiteral("期初数量"), 90},
                                 {"F_Price", QStringLiteral("成本单价"), 90},
                                 {"F_totalPrice", QStringLiteral("金额"), 100}};
    // The opening rows belong to their depots: only quantity and price are typed.
    c[0].readOnly = true;
    c[0].footerType = grid::FooterType::Text;
    c[0].footerValue = QStringLiteral("合    计");
    c[1].footerType = grid::FooterType::Sum;
    c[3].readOnly = true;
    c[3].footerType = grid::FooterType::Sum;
    DBGridEh1->setColumns(c);
    DBGridEh1->setReadOnly(false);
    // Returning true marks the key as handled. Any key but Return and Enter gives false and keeps
    // the grid's own handling.
    DBGridEh1->onKeyPress = [this](QKeyEvent *e) {
        return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && gridEnter();
    };
    // Opening stock is kept per depot: without any depot the grid has no row to take it.
    lblNoDepot = named<QLabel>(body, "lblNoDepot");
    lblNoDepot->setText(QStringLiteral("还没有仓库，期初库存无处录入：请先在“基本资料 → "
                                       "仓库资料管理”中新增仓库。"));
    lblNoDepot->setWordWrap(true);
    lblNoDepot->setStyleSheet(QStringLiteral("color: #a03000;"));
    lblNoDepot->hide();
    // The amount column is found by name and not by position, because columns can be removed when
    // prices are hidden. Its background marks it as locked, in line with its readOnly flag.
    DBGridEh1->setCellStyleHook([this](int, int column, grid::CellStyle &style) {
        if (DBGridEh1->column(column).fieldName.compare(QLatin1String("F_totalPrice"),
                                                        Qt::CaseInsensitive) == 0)
            style.background = listparts::lockedColour();
    });
}

void TFrmGoodEdit::applySessionLook() {
    const Session &s = session();
    dmData->LoadGridLayout(DBGridEh1, QStringLiteral("goodedit"));
    // Without the price right the price and amount columns are removed.
    dmData->ApplyColumnFormats(DBGridEh1, TColumnFormat::DocumentLines, TPriceHiding::PriceColumns);
    // The session's custom field lists count from 1, the labels and boxes from 0: slot 9 sets
    // lblCustom[8], the label of the first date. Label and box are shown or hidden together.
    for (int slot = 1; slot <= 11; ++slot) {
        QLabel *label = lblCustom[size_t(slot - 1)];
        label->setText(s.CustomFieldCaptions[size_t(slot)] + QStringLiteral("："));
        const bool visible = s.CustomFieldVisible[size_t(slot)];
        label->setVisible(visible);
        customBoxes_[size_t(slot - 1)]->setVisible(visible);
    }
    // Without the price right the boxes are hidden but still exist, as the opening rows go on
    // reading the cost price from ceEnterprice.
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblEnterprice, ceEnterprice, lblSalePrice, ceSalePrice})
        w->setVisible(s.CanSeePrices);
    // A price format with a leading comma, such as ",0.00", turns the thousands separator on in
    // both price boxes.
    for (TNumberBox *box : {ceEnterprice, ceSalePrice})
        box->setGroupSeparatorShown(s.PriceFormat.startsWith(QLatin1Char(',')));
}

void TFrmGoodEdit::fillDepots() {
    // The text is kept aside because refilling the combo can change it. It is put back even when
    // the list does not contain it, so a goods keeps a depot that is disabled or filtered out.
    const QString text = cbbDepot->currentText();
    // DepotNameFilter is pasted into the statement as it is: it must be empty or a piece of SQL
    // that can follow the F_flag condition.
    dmData->FillCombo(QStringLiteral("select f_name from T_depot Where (F_flag = 0) ") +
                          session().DepotNameFilter + QStringLiteral(" order by F_code"),
                      cbbDepot);
    cbbDepot->setEditText(text);
    if (text.isEmpty() && cbbDepot->count() > 0)
        cbbDepot->setCurrentIndex(0);
    // Later show events skip the refill, so the first depot is not filled in again for a box the
    // operator has emptied.
    depotsFilled_ = true;
}

void TFrmGoodEdit::showEvent(QShowEvent *event) {
    // Before the editor takes the record as shown: the default depot is no change of the
    // operator's.
    if (!depotsFilled_)
        fillDepots();
    TMasterEditForm::showEvent(event);
}

int TFrmGoodEdit::EditGoods(int mode) {
    return runEditor(mode);
}

void TFrmGoodEdit::SetGoodsFromPicker(bool value) {
    SetFromPicker(value);
}

QString TFrmGoodEdit::modeCaption(int mode) const {
    return mode == 0 ? QStringLiteral("货品信息编辑 - 新增")
                     : QStringLiteral("货品信息编辑 - 修改");
}

void TFrmGoodEdit::prepareMode() {
    // A changed goods keeps its code unless the operator types another. With the box unchecked,
    // LoadRecord() draws no code and validate() refuses a duplicate instead of replacing it.
    if (EditMode == 1) {
        cbZDcode->setChecked(false);
        cbZDcode->setEnabled(false);
        return;
    }
    cbZDcode->setEnabled(true);
    // With automatic codes on, the code box then takes focus by click only, so Tab passes over it.
    cbZDcode->setChecked(session().AutoGoodsCode);
    // The boxes are cleared next, and the code drawn with them.
    if (cbZDcode->isChecked())
        edtCode->setFocusPolicy(Qt::ClickFocus);
}

// A null row means a goods without a stored record. RowCode then gets a marker in place of a code,
// by which loadOpeningRows() knows that there are no stored rows to read.
void TFrmGoodEdit::LoadRecord(const db::DataSet *row) {
    loadColumns(row);
    if (row) {
        RowCode = edtCode->text().trimmed();
    } else {
        // A new goods' code is the next automatic one where codes are drawn.
        RowCode = QStringLiteral("tempcode");
        if (EditMode == 0 && cbZDcode->isChecked())
            edtCode->setText(NextGoodsCode());
    }
    // Kept as loaded: writeRecord() compares it with the code being saved to detect a change of
    // code. RowCode must be set before the opening rows are loaded, as they are read by it.
    LoadedCode = RowCode;
    loadOpeningRows();
}

void TFrmGoodEdit::loadOpeningRows() {
    // Only a goods loaded from the list has stored rows; new goods start from zero rows.
    opening_->load(RowCode, RowCode != QLatin1String("tempcode") && !RowCode.isEmpty());
    // The hint appears only when there are no opening rows and T_depot is empty. Disabled depots
    // count as depots here, and the count is queried only if the rows are missing.
    lblNoDepot->setVisible(QryDetail->isEmpty() &&
                           dmData->LookupInt(QStringLiteral("select count(*) from T_depot")) == 0);
}

// Unchecking leaves the code in the box, to be kept or typed over.
void TFrmGoodEdit::autoCodeClicked(bool checked) {
    if (checked)
        edtCode->setText(NextGoodsCode());
}

bool TFrmGoodEdit::validate() {
    // The checks stop at the first refusal, each naming the box concerned. The code is checked for
    // content before the database is asked about it.
    const QString code = edtCode->text().trimmed();
    if (code.isEmpty())
        return refuse(QStringLiteral("当前货品编号不能为空！"), edtCode);
    // right(4) gives the whole code if it is shorter: "A0012" is tested as "0012" and passes,
    // "A12" is tested as "A12" and does not.
    if (cbZDcode->isChecked() && !IsAllDigits(code.right(4)))
        return refuse(QStringLiteral("采用自动编号，货品编号最后四位必须全为数字！"), edtCode);
    if (edtName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("当前货品名称不能为空！"), edtName);
    if (takenByOther(QStringLiteral("Select F_ID From t_Goods Where F_Code = :Code "),
                     {{"Code", code}})) {
        // An automatic code taken meanwhile silently gives way to the next free one.
        if (!cbZDcode->isChecked())
            return refuse(duplicateCodeText(), edtCode);
        // The replacement goes into the box itself, which is bound to F_Code.
        edtCode->setText(NextGoodsCode());
    }
    return true;
}

QString TFrmGoodEdit::duplicateCodeText() const {
    return QStringLiteral("货品编号重复，请重新输入！");
}

void TFrmGoodEdit::writeRecord() {
    const QString code = recordCode();
    // The rows get the goods code before applyUpdates() sends them, since a new goods was loaded
    // without one and a changed goods may have another by now. The returned figure is stored with
    // the goods as F_begAmount.
    const double begAmount = opening_->stamp(code);
    QryDetail->applyUpdates();

    // The fields that CascadeGoodsCopies() passes on, taken from the boxes in trimmed form; the
    // category comes as its path, not as the box's text.
    const TGoodsCopies copies{edtName->text().trimmed(), categorypath::path(cbeType),
                              cbeSpec->text().trimmed(), cbbUnit->currentText().trimmed(),
                              edtAddress->text().trimmed()};
    db::Connection &c = dmData->ADOcnn();
    writeColumns("t_Goods", {{"F_begAmount", begAmount}});
    if (EditMode == 0) {
        // The last new goods decides whether the next one starts with an automatic code.
        const bool automatic = cbZDcode->isChecked();
        db::exec("update SysInfo set F_b2 = :b2 ", {{"b2", automatic ? 1 : 0}}, c);
        // The session follows only once the transaction has committed, so a rolled back save
        // leaves the setting as it was. The value is captured by copy, since the callback runs
        // after this block has ended.
        c.onOutcome([automatic](bool committed) {
            if (committed)
                session().AutoGoodsCode = automatic;
        });
    }

    // A unit typed here joins the unit list with the goods that uses it, and only then.
    if (!copies.unit.isEmpty() &&
        db::scalar("select count(*) from t_code where f_name = :Unit and f_type = 'goodunit' ",
                   {{"Unit", copies.unit}}, c)
                .toInt() == 0)
        db::exec("insert into t_code(f_name,f_type) values(:Unit,'goodunit') ",
                 {{"Unit", copies.unit}}, c);

    // Only a changed goods can be in use elsewhere. The change of code goes first because
    // CascadeGoodsCopies() is given the new code alone: from A1 to A2, the copies are then looked
    // for under A2.
    if (EditMode == 1) {
        if (code != LoadedCode)
            CarryGoodsCodeChange(LoadedCode, code);
        CascadeGoodsCopies(code, copies);
    }
}

QLineEdit *TFrmGoodEdit::codeBox() const {
    return edtCode;
}

bool TFrmGoodEdit::mayEdit() const {
    return session().CanEditGoods;
}

// Puts the picker's list on the goods just saved; without a list there is nothing to reopen.
void TFrmGoodEdit::pickerSaved() {
    if (list())
        list()->reopenAt(recordCode());
}

// An automatic code needs no typing, so entry goes on at the name.
void TFrmGoodEdit::readyForNext() {
    if (cbZDcode->isChecked())
        edtName->setFocus();
    else
        edtCode->setFocus();
}

// The opening stock typed into the grid.
QStringList TFrmGoodEdit::ownState() const {
    // Three strings a row, in row order: two depots give six. F_totalPrice is left out because it
    // is read-only in the grid, so quantity and price already show whatever was typed.
    QStringList state;
    for (int pos = 0; pos < QryDetail->recordCount(); ++pos)
        for (const char *f : {"F_Depot", "F_Amount", "F_Price"})
            state << QryDetail->valueAt(pos, QString::fromLatin1(f)).toString();
    return state;
}

void TFrmGoodEdit::cbeTypeButtonClick() {
    categorypath::setPath(cbeType, PickCategory(this, categorypath::path(cbeType), 2));
}

void TFrmGoodEdit::cbeSpecButtonClick() {
    TDlgCodeFuHaoXz picker(this);
    picker.OptionKind = QStringLiteral("abSheet1");
    picker.setWindowTitle(QStringLiteral("特殊符号"));
    QString symbol;
    // The symbol goes in at the cursor and replaces selected text; the rest of the specification
    // stays. Without a choice the box is unchanged.
    if (picker.SelectOption(symbol))
        cbeSpec->insert(symbol);
}

void TFrmGoodEdit::cbbUnitExit() {
    // A unit already agreed to is held in acceptedUnit_, so leaving the box again does not repeat
    // the question.
    const QString unit = cbbUnit->currentText().trimmed();
    // Without the right nothing can be saved, so there is no unit to add.
    if (unit.isEmpty() || !mayEdit() || unit == acceptedUnit_)
        return;
    if (dmData->LookupInt(QStringLiteral("select count(*) from t_code where f_name = :Unit and "
                                         "f_type = 'goodunit' "),
                          {{"Unit", unit}}) > 0)
        return;
    // Answer 2 declines the new unit: the box is emptied and gets the focus back.
    if (ui::ShowMess(QStringLiteral("此货品计量单位不存在，真的要新增此单位吗？"),
                     ui::mkQuestion) == 2) {
        cbbUnit->setEditText(QString());
        // Queued because this runs while the focus is still moving; setting it at once would
        // interfere with the change under way.
        QMetaObject::invokeMethod(
            this, [this] { cbbUnit->setFocus(); }, Qt::QueuedConnection);
        return;
    }
    // Added by the save, inside its transaction.
    acceptedUnit_ = unit;
    QMetaObject::invokeMethod(
        this,
        [this] {
            edtBarCode->setFocus();
            edtBarCode->selectAll();
        },
        Qt::QueuedConnection);
}

// Enter in the opening grid acts as Tab there: on to the next column that takes a value, from
// the row's last one to the next row; from the last of all on to the editor's next control.
bool TFrmGoodEdit::gridEnter() {
    const QModelIndex current = DBGridEh1->currentIndex();
    // Without a current cell there is nowhere to move from; the key still counts as handled.
    if (!current.isValid())
        return true;
    auto typed = [this](int c) {
        return DBGridEh1->column(c).visible && !DBGridEh1->column(c).readOnly;
    };
    QModelIndex next;
    // Looks to the right in the same row first. With quantity in column 1 and price in column 2,
    // Enter on quantity goes to price. If the price column has been removed, this finds nothing.
    for (int c = current.column() + 1; c < DBGridEh1->columnCount() && !next.isValid(); ++c)
        if (typed(c))
            next = DBGridEh1->model()->index(current.row(), c);
    // Runs only if the row had no further cell, and starts at the first column of the next row:
    // from price in row 0 to quantity in row 1. In the last row it finds nothing, and the focus
    // leaves the grid.
    for (int c = 0; c < DBGridEh1->columnCount() && !next.isValid(); ++c)
        if (typed(c) && current.row() + 1 < DBGridEh1->model()->rowCount())
            next = DBGridEh1->model()->index(current.row() + 1, c);
    if (next.isValid())
        DBGridEh1->setCurrentIndex(next);
    else
        focusNextChild();
    return true;
}

bool TFrmGoodEdit::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Null if the watched object is not a widget; the condition below tests for that before
        // using it.
        auto *w = qobject_cast<QWidget *>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && w &&
            (w == DBGridEh1 || DBGridEh1->isAncestorOf(w))) {
            // In a cell being edited the grid writes the value first and then hands the key on
            // (onKeyPress), so that the value typed into the last cell is kept too.
            if (w != DBGridEh1 && w != DBGridEh1->viewport())
                return false;
            // On the grid or its viewport no cell editor holds a value, so the move can be made at
            // once.
            return gridEnter();
        }
    }
    // An editable combo box takes focus through its inner line edit, so events of either count as
    // the unit box.
    const bool unitBox = watched == cbbUnit || watched == cbbUnit->lineEdit();
    if (unitBox && event->type() == QEvent::FocusIn) {
        // The unit list is read on entering the box, so units added meanwhile show.
        const QString text = cbbUnit->currentText();
        dmData->FillCombo(QStringLiteral("select f_name from t_code where f_type = 'goodunit' "),
                          cbbUnit);
        cbbUnit->setEditText(text);
    } else if (unitBox && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // By the time of FocusOut the application already names the new focus widget. A move
        // between the combo box and its own parts is not leaving it, nor is opening a popup or
        // switching to another window; otherwise the question about a new unit would come up in
        // the middle of a choice.
        QWidget *next = QApplication::focusWidget();
        const bool stillInBox = next && (next == cbbUnit || cbbUnit->isAncestorOf(next));
        if (!stillInBox && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cbbUnitExit();
    }
    // The unit box's focus events go on to the base as well; only Enter inside the grid ends
    // above.
    return TMasterEditForm::eventFilter(watched, event);
}

int EditGoodsRecord(QWidget *owner, IMasterRecordList *list, int mode, const QString &category) {
    auto editor = std::make_unique<TFrmGoodEdit>(owner);
    // frmGoodEdit is a QPointer, so it becomes null by itself when the editor is freed on return.
    frmGoodEdit = editor.get();
    ui::DispFormPos(editor.get(), 1);
    editor->setList(list);
    // Only a new goods starts with the caller's category. It is set before the editor runs, and
    // the F_Type binding keeps it when the boxes are cleared; a changed goods brings its own.
    if (mode == 0)
        categorypath::setPath(editor->cbeType, category);
    return editor->EditGoods(mode);
}

int AddGoodsFromPicker(QWidget *owner, IMasterRecordList &pickerList) {
    auto editor = std::make_unique<TFrmGoodEdit>(owner);
    frmGoodEdit = editor.get();
    ui::DispFormPos(editor.get(), 1);
    // Automatic codes are drawn by the editor, never typed here.
    if (session().AutoGoodsCode) {
        // Read-only stops typing only, so LoadRecord() and validate() can still put a drawn code
        // into the box.
        editor->edtCode->setReadOnly(true);
        listparts::colourCodeBox(editor->edtCode, true);
    }
    // The list and the picker flag are set before the editor runs; pickerSaved() reopens this list
    // at the new goods.
    editor->setList(&pickerList);
    editor->SetGoodsFromPicker(true);
    return editor->EditGoods(0);
}
