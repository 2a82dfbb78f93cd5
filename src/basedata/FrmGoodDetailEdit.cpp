/*
 * Edits one finished good's bill of materials: a header, custom values shown disabled, and a grid
 * of component lines. The lines are not held here: the grid, the key handling and the save all
 * work on the data set behind list_.bomLines(), so the list window must outlive the dialog.
 * EditBom fills header and lines for its mode, runs the dialog modally and rolls the lines back
 * unless it was accepted. Meanwhile components are typed into the grid or picked, and writeRecord
 * hands header and lines to bom::SaveBom in one call.
 */
#include "basedata/FrmGoodDetailEdit.h"

#include "basedata/BomStore.h"
#include "basedata/DlgGoodXz.h"
#include "basedata/FrmGoodDetailGl.h"
#include "basedata/LineInsertion.h"
#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/CategoryPath.h"
#include "core/DataModule.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Becomes null by itself when EditBomRecord frees the editor, because a QPointer follows the
// object's lifetime.
QPointer<TfrmGoodDetailEdit> frmGoodDetailEdit;

namespace {


// The list's component columns, editable but for the goods copies; the name's ellipsis picks.
std::vector<grid::GridColumn> editableColumns() {
    std::vector<grid::GridColumn> c = BomComponentColumns();
    // Positions count here: column 0 carries the total caption and is where componentEnter sends
    // the cursor for the next code, and column 1 gets the ellipsis. Reordering BomComponentColumns
    // affects both.
    c[0].footerValue = QStringLiteral("合    计");
    for (grid::GridColumn &col : c) {
        const QString f = col.fieldName.toLower();
        // These five are the fields componentEnter copies from t_goods, so a value typed into them
        // would be overwritten at the next code look-up.
        col.readOnly = f == "f_name" || f == "f_type" || f == "f_spec" || f == "f_address" ||
                       f == "f_unit";
    }
    c[1].button = grid::EditButton::Always;
    return c;
}

} // namespace

TfrmGoodDetailEdit::TfrmGoodDetailEdit(TfrmGoodDetailGl &list, QWidget *parent)
    : TMasterEditForm(QStringLiteral("frmGoodDetailEdit"), parent), list_(list) {
    // Runs in this constructor's body, where virtual calls already reach overrides such as
    // createFields; from the base constructor they would not. list_ is bound by then, which
    // createFields needs for the grid.
    initialize();
    setList(&list);
    resize(860, 600);
}

// Builds the page from top to bottom and then the binding list. The object names given to the
// boxes are repeated as strings in Columns, so the two must be changed together.
void TfrmGoodDetailEdit::createFields(QWidget *body) {
    auto *column = new QVBoxLayout(body);
    auto *title = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("产成品(BOM)档案"), body);
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    caption->setFont(f);
    title->addWidget(caption);
    title->addStretch();
    title->addWidget(new QLabel(QStringLiteral("NO."), body));
    lblMBcode = named<QLabel>(body, "lblMBcode");
    title->addWidget(lblMBcode);
    column->addLayout(title);

    auto *grid = new QGridLayout;
    listparts::FieldGrid fields{grid, body};
    cbeCode = named<QLineEdit>(body, "cbeCode");
    cbeCodeButton = cbeCode->addAction(QIcon::fromTheme("edit-find"), QLineEdit::TrailingPosition);
    cbeCodeButton->setObjectName("cbeCodeButton");
    connect(cbeCodeButton, &QAction::triggered, this, &TfrmGoodDetailEdit::pickFinishedGood);
    edtName = named<QLineEdit>(body, "edtName");
    edttype = named<QLineEdit>(body, "edttype");
    categorypath::markBox(edttype);
    // The type is a category path that comes from the chosen good, not from typing; fillFromGoods
    // sets it through categorypath::setPath instead of setText.
    edttype->setReadOnly(true);
    edtSpec = named<QLineEdit>(body, "edtSpec");
    edtUnit = named<QLineEdit>(body, "edtUnit");
    edtAddress = named<QLineEdit>(body, "edtAddress");
    edtBarCode = named<QLineEdit>(body, "edtBarCode");
    // Filled by LoadRecord and fillFromGoods but given no entry in the Columns list below.
    edtBarCode->hide();
    Mem = named<QPlainTextEdit>(body, "Mem");
    Mem->setMaximumHeight(46);
    fields.add(QStringLiteral("货品编码："), cbeCode);
    fields.add(QStringLiteral("货品名称："), edtName);
    fields.add(QStringLiteral("货品类型："), edttype);
    fields.add(QStringLiteral("商品规格："), edtSpec);
    fields.add(QStringLiteral("单    位："), edtUnit);
    fields.add(QStringLiteral("产    地："), edtAddress);
    fields.add(QStringLiteral("备    注："), Mem, true);
    column->addLayout(grid);

    // The bill keeps the custom values it holds; they are shown, not edited.
    auto *custom = named<QGroupBox>(body, "GroupBox2");
    custom->setEnabled(false);
    auto *customGrid = new QGridLayout(custom);
    listparts::FieldGrid customFields{customGrid, custom};
    const Session &s = session();
    // Slots 0-4 are texts, 5-7 numbers, 8-10 dates with a check box. Slot 6, for example, becomes
    // rceSZ[1] with the object name rceSZ2, and slot 9 becomes cbRQ[1] and dtpRQ[1], named cbRQ2
    // and dtpRQ2. Captions and visibility are read at slot + 1, so slot 6 uses entry 7.
    for (int slot = 0; slot < 11; ++slot) {
        QWidget *box;
        if (slot < 5) {
            box = edtZF[size_t(slot)] = named<QLineEdit>(custom, QStringLiteral("edtZF%1").arg(slot + 1));
        } else if (slot < 8) {
            box = rceSZ[size_t(slot - 5)] =
                listparts::numberBox(custom, QStringLiteral("rceSZ%1").arg(slot - 4), 6);
        } else {
            const int i = slot - 8;
            box = new QWidget(custom);
            auto *l = new QHBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 0);
            cbRQ[size_t(i)] = named<QCheckBox>(box, QStringLiteral("cbRQ%1").arg(i + 1));
            dtpRQ[size_t(i)] = named<QDateEdit>(box, QStringLiteral("dtpRQ%1").arg(i + 1));
            dtpRQ[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            l->addWidget(cbRQ[size_t(i)]);
            l->addWidget(dtpRQ[size_t(i)], 1);
        }
        QLabel *label =
            customFields.add(s.CustomFieldCaptions[size_t(slot + 1)] + QStringLiteral("："), box);
        // A field that is switched off is hidden rather than left out, so its array entry still
        // points to a real box.
        const bool visible = s.CustomFieldVisible[size_t(slot + 1)];
        label->setVisible(visible);
        box->setVisible(visible);
    }
    column->addWidget(custom);

    auto *lines = new QHBoxLayout;
    DBGridEh1 = named<grid::DataGrid>(body, "DBGridEh1");
    DBGridEh1->setDataSet(&list_.bomLines());
    DBGridEh1->setColumns(editableColumns());
    DBGridEh1->setReadOnly(false);
    dmData->ApplyColumnFormats(DBGridEh1, TColumnFormat::DocumentLines, TPriceHiding::PriceColumns);
    dmData->ApplyCustomFieldCaptions(DBGridEh1);
    // Enter goes to componentEnter and is reported as handled; other keys return false and stay
    // with the grid. eventFilter lets Enter through for the grid so that it arrives here.
    DBGridEh1->onKeyPress = [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        componentEnter();
        return true;
    };
    connect(DBGridEh1, &grid::DataGrid::editButtonClicked, this,
            &TfrmGoodDetailEdit::addComponents);
    lines->addWidget(DBGridEh1, 1);
    auto *side = new QVBoxLayout;
    btnAdd = named<QToolButton>(body, "btnAdd");
    btnAdd->setText(QStringLiteral("新增"));
    btnDel = named<QToolButton>(body, "btnDel");
    btnDel->setText(QStringLiteral("删除"));
    side->addWidget(btnAdd);
    side->addWidget(btnDel);
    side->addStretch();
    lines->addLayout(side);
    column->addLayout(lines, 1);
    connect(btnAdd, &QToolButton::clicked, this, &TfrmGoodDetailEdit::addComponents);
    connect(btnDel, &QToolButton::clicked, this, &TfrmGoodDetailEdit::deleteComponent);
    auto *popupAdd = new QAction(QStringLiteral("新增"), DBGridEh1);
    auto *popupDel = new QAction(QStringLiteral("删除"), DBGridEh1);
    DBGridEh1->addActions({popupAdd, popupDel});
    DBGridEh1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(popupAdd, &QAction::triggered, this, &TfrmGoodDetailEdit::addComponents);
    connect(popupDel, &QAction::triggered, this, &TfrmGoodDetailEdit::deleteComponent);

    using Kind = TColumnBinding::Kind;
    // Pairs each database field with the object name of its box. writeRecord collects the header
    // through this list, so a new header field needs an entry here to be saved.
    Columns = {{"F_code", "cbeCode", Kind::Text, true},
               {"F_name", "edtName", Kind::Text, true},
               {"F_type", "edttype", Kind::Text, true},
               {"F_spec", "edtSpec", Kind::Text, true},
               {"F_address", "edtAddress", Kind::Text, true},
               {"F_unit", "edtUnit", Kind::Text, true},
               {"F_Mem", "Mem", Kind::Memo}};
    const std::vector<TColumnBinding> customColumns = customFieldColumns();
    Columns.insert(Columns.end(), customColumns.begin(), customColumns.end());
}

QString TfrmGoodDetailEdit::modeCaption(int mode) const {
    // Every mode but 1 is titled as new, which covers the copy mode of EditBom too.
    return mode == 1 ? QStringLiteral("产成品(BOM)档案 - 修改")
                     : QStringLiteral("产成品(BOM)档案 - 新增");
}

// A null row stands for an empty bill. The number label is then left alone, and EditBom sets it
// right afterwards; when copying, the source's number shown here is replaced the same way.
void TfrmGoodDetailEdit::LoadRecord(const db::DataSet *row) {
    loadColumns(row);
    // The goods' barcode is shown with it, not kept with the bill.
    edtBarCode->setText(row ? row->asString("F_barCode") : QString());
    if (row)
        lblMBcode->setText(row->asString("F_MBcode"));
}

// The components as they stand: a row added, removed or changed shows.
QStringList TfrmGoodDetailEdit::ownState() const {
    const db::DataSet &lines = list_.bomLines();
    QStringList state;
    // Each row adds four strings, so three components give twelve, and an added or removed row
    // changes the length even if its fields are blank.
    for (int pos = 0; pos < lines.recordCount(); ++pos)
        for (const char *f : {"F_code", "F_amount", "F_price", "F_mem"})
            state << lines.valueAt(pos, QString::fromLatin1(f)).toString();
    return state;
}

QString TfrmGoodDetailEdit::discardQuestion() const {
    return QStringLiteral("当前BOM的修改尚未保存，要放弃这些修改吗？");
}

// Mode 1 edits the list's current bill, mode 2 starts a new bill as a copy of it, and other values
// start an empty one. Modes 1 and 2 expect the list's lines to hold that bill's components
// already, since they are not loaded here. Returns the dialog's result.
int TfrmGoodDetailEdit::EditBom(int mode) {
    db::DataSet &lines = list_.bomLines();
    cbeCode->setReadOnly(mode == 1);
    listparts::colourCodeBox(cbeCode, mode == 1);
    if (mode == 1) {
        SetEditMode(1);
        LoadRecord(&list_.records());
    } else {
        std::unique_ptr<db::DataSet> source;
        if (mode == 2) {
            // The copy must be taken before ShowBomLines, which turns the same data set over to
            // the new number.
            source = lines.clone();
            LoadRecord(&list_.records());
        } else {
            LoadRecord(nullptr);
        }
        lblMBcode->setText(bom::NextBomNumber());
        list_.ShowBomLines(lblMBcode->text());
        if (source) {
            for (int pos = 0; pos < source->recordCount(); ++pos) {
                // Rows without a name, such as a blank row whose code was never looked up, are not
                // carried over.
                if (source->valueAt(pos, "F_name").toString().isEmpty())
                    continue;
                // F_MBcode is left out of the copied fields, because the new bill has its own
                // number and SaveBom receives that separately.
                db::Params row;
                for (const char *f :
                     {"F_code", "F_name", "F_type", "F_spec", "F_address", "F_unit", "F_amount",
                      "F_price", "F_totalprice", "F_mem"})
                    row.push_back({f, source->valueAt(pos, f)});
                for (const char *f : bom::kCustomFields)
                    row.push_back({f, source->valueAt(pos, f)});
                lines.appendRecord(row);
            }
        }
        if (lines.isEmpty())
            openBlankRow();
        SetEditMode(0);
    }
    // Has to follow all the filling above; otherwise the copied lines or the blank first row would
    // count as the operator's changes when the dialog is closed.
    markUnchanged();
    const int result = ui::services().execDialog(this);
    if (result != QDialog::Accepted) {
        // The row still being edited is dropped first, then the posted but unsaved changes. In the
        // modes other than 1 the lines were switched to a new number, so they are linked back to
        // the list's current bill.
        lines.cancel();
        lines.cancelUpdates();
        if (mode != 1)
            list_.LinkBomLines();
    }
    return result;
}

bool TfrmGoodDetailEdit::validate() {
    // A code made only of blanks counts as empty. The component lines are not checked here.
    if (cbeCode->text().trimmed().isEmpty())
        return refuse(QStringLiteral("当前产品编号不能为空！"), cbeCode);
    return true;
}

void TfrmGoodDetailEdit::writeRecord() {
    // SaveBom gets the record's Id only when editing and 0 for a new bill. The number it returns
    // may differ from the one shown so far, so the label takes it over.
    lblMBcode->setText(bom::SaveBom(lblMBcode->text(), bindings::values(Panel1, Columns),
                                    EditMode == 1 ? Id : 0, list_.bomLines()));
}

QLineEdit *TfrmGoodDetailEdit::codeBox() const {
    return cbeCode;
}

// Numbers are re-drawn inside the save, so a taken number never reaches the table's index.
QString TfrmGoodDetailEdit::duplicateCodeText() const {
    return QStringLiteral("保存失败，请检测数据库连接！");
}

void TfrmGoodDetailEdit::readyForNext() {
    // The label is set first because ShowBomLines reads the new number from it; the blank row then
    // goes into that new bill's lines.
    lblMBcode->setText(bom::NextBomNumber());
    list_.ShowBomLines(lblMBcode->text());
    openBlankRow();
    cbeCode->setFocus();
}

// A row to type the first component code into; a row left without a code is dropped at the save.
void TfrmGoodDetailEdit::openBlankRow() {
    db::DataSet &lines = list_.bomLines();
    lines.append();
    lines.post();
}

bool TfrmGoodDetailEdit::mayLeaveRecord() {
    db::DataSet &lines = list_.bomLines();
    // Posting first brings a cell edit still in progress into the lines, so that ownState sees it
    // when the question of unsaved changes is decided. If the operator declines to discard, the
    // lines keep their changes.
    lines.post();
    if (!confirmDiscard())
        return false;
    lines.cancelUpdates();
    return true;
}

void TfrmGoodDetailEdit::pickFinishedGood() {
    fillFromGoods(PickGoodsCode(this, cbeCode->text()));
}

// The code box takes the given code even when no good has it; the other boxes are then emptied, so
// nothing of the previous good remains. When the good is found, its memo replaces the one in the
// bill's memo box.
void TfrmGoodDetailEdit::fillFromGoods(const QString &code) {
    db::DataSet goods;
    dmData->OpenQuery("select F_code, F_name, F_type, F_spec, F_address, F_unit, F_barCode, "
                      "F_mem from t_goods where F_code = :Code ",
                      goods, {{"Code", code}});
    const bool found = goods.active() && !goods.isEmpty();
    cbeCode->setText(code);
    auto v = [&](const char *f) { return found ? goods.asString(f) : QString(); };
    edtName->setText(v("F_name"));
    categorypath::setPath(edttype, v("F_type"));
    edtSpec->setText(v("F_spec"));
    edtAddress->setText(v("F_address"));
    edtUnit->setText(v("F_unit"));
    edtBarCode->setText(v("F_barCode"));
    Mem->setPlainText(v("F_mem"));
}

// Moves data entry along a row. Enter on a code looks the good up, fills the row and, with the
// code in column 0, jumps to F_amount; Enter on an amount of 2 appends a row and returns to column
// 0. In other columns it only posts the row, and a row without a code goes no further than that.
void TfrmGoodDetailEdit::componentEnter() {
    db::DataSet &lines = list_.bomLines();
    lines.post();
    if (lines.isEmpty() || lines.asString("F_code").trimmed().isEmpty())
        return;
    const int col = DBGridEh1->currentColumn();
    const QString field = col >= 0 ? DBGridEh1->column(col).fieldName.toLower() : QString();
    if (field == "f_code") {
        const QString code = lines.asString("F_code").trimmed();
        db::DataSet goods;
        // Only goods with F_flag 0 are accepted, so one with another flag is reported as not
        // existing. fillFromGoods has no such condition.
        dmData->OpenQuery("select F_code, f_name, f_type, f_spec, f_unit, f_enterPrice, "
                          "f_address, F_ZF1, F_ZF2, F_ZF3, F_ZF4, F_ZF5, F_SZ1, F_SZ2, F_SZ3, "
                          "F_RQ1, F_RQ2, F_RQ3 from t_goods where (F_flag = 0) and f_code = :Code ",
                          goods, {{"Code", code}});
        if (!goods.active() || goods.isEmpty()) {
            ui::ShowMess(QStringLiteral("商品\"") + code + QStringLiteral("\"不存在，请检查输入？"),
                         ui::mkInformation);
            DBGridEh1->setCurrentColumn(0);
            return;
        }
        lines.edit();
        for (const char *f : {"F_name", "F_type", "F_spec", "F_address", "F_unit"})
            lines.setValue(f, goods.value(f));
        // Enter on the code again repeats the whole copy, so a price changed by hand is replaced
        // by the good's f_enterPrice. The amount is not touched.
        lines.setValue("F_price", goods.asFloat("f_enterPrice"));
        lines.setValue("F_MBcode", lblMBcode->text());
        // The names in bom::kCustomFields are read from the query's result, so a field added there
        // must also be added to the select above.
        for (const char *f : bom::kCustomFields)
            lines.setValue(f, goods.value(f));
        lines.post();
    }
    if (field == "f_amount") {
        // An amount of zero keeps the cursor where it is and opens no further row.
        if (lines.asFloat("F_amount") != 0) {
            lines.append();
            DBGridEh1->setCurrentColumn(0);
        } else {
            ui::ShowMess(QStringLiteral("对不起，货品数量不能为零！"), ui::mkInformation);
        }
    } else if (col == 0) {
        DBGridEh1->setCurrentColumn(DBGridEh1->findColumn("F_amount"));
    }
}

void TfrmGoodDetailEdit::addComponents() {
    // Serves the button, the context menu and the name column's ellipsis alike. The picker is
    // given the list's lines and the number now in the label, so the label must be set before.
    PickGoodsLines(this, TPickMode::BomComponent,
                   LineInsertion::Target{nullptr, &list_.bomLines(), lblMBcode->text()});
}

void TfrmGoodDetailEdit::deleteComponent() {
    db::DataSet &lines = list_.bomLines();
    if (!lines.active() || lines.isEmpty())
        return;
    // Any answer but 1 leaves the row in place. A confirmed removal stays pending in the data set
    // until the save, so cancelling the dialog brings the row back.
    if (ui::ShowMess(QStringLiteral("真的要删除当前原料名为 \"") + lines.asString("F_name") +
                         QStringLiteral("\"的原料吗？"),
                     ui::mkQuestion) != 1)
        return;
    lines.cancel();
    lines.remove();
}

bool TfrmGoodDetailEdit::eventFilter(QObject *watched, QEvent *event) {
    // Enter in the component grid belongs to the grid (code look-up, next row).
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        // The ancestor test covers the cell editor too, since the focus is on a child widget of
        // the grid while a cell is being typed in. Enter elsewhere goes to the base form.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && w &&
            (w == DBGridEh1 || DBGridEh1->isAncestorOf(w)))
            return false;
    }
    return TMasterEditForm::eventFilter(watched, event);
}

int EditBomRecord(QWidget *owner, TfrmGoodDetailGl &list, int mode) {
    // The owner is the Qt parent, but the unique_ptr frees the editor when this function returns;
    // its destructor takes it off the parent's list of children, so it is not deleted twice.
    auto editor = std::make_unique<TfrmGoodDetailEdit>(list, owner);
    frmGoodDetailEdit = editor.get();
    ui::DispFormPos(editor.get(), 1);
    return editor->EditBom(mode);
}
