/*
 * Builds the assembly and disassembly form on the shared document form: the product sits in header
 * boxes, its materials in the grid, and both are stored as DepotD lines told apart by F_flag 1 for
 * the product. The description tells the base how to treat depots, lines and audit. Setting a
 * quantity while editing explodes the bill of materials into the grid and then recalculates the
 * product's total. On saving, the product code has to be checked before the product line is
 * written, because the check refreshes the boxes that line is written from.
 */
#include "inventory/AssemblyForm.h"

#include "basedata/BomStore.h"
#include "basedata/DlgGoodXz.h"
#include "basedata/FrmGoodDetailGl.h"
#include "basedata/LineInsertion.h"
#include "core/CategoryPath.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/Session.h"
#include "inventory/InventoryDocument.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Named.h"
#include "platform/ui/Services.h"
#include "trade/SaveStop.h"

#include <QAction>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

QDoubleSpinBox *numberBox(QWidget *parent, const QString &name) {
    auto *box = named<QDoubleSpinBox>(parent, name);
    // A new QDoubleSpinBox accepts only 0 to 99.99 and would clamp larger or negative figures
    // without a word, so the range is widened. Values are rounded to the decimals set here:
    // 1.23456 becomes 1.2346.
    box->setRange(-1e12, 1e12);
    box->setDecimals(4);
    box->setGroupSeparatorShown(true);
    return box;
}

// A line edit with the picker button at its end.
QLineEdit *pickerBox(QWidget *parent, const QString &name) {
    auto *box = named<QLineEdit>(parent, name);
    QAction *pick = box->addAction(QIcon::fromTheme("document-open"), QLineEdit::TrailingPosition);
    // The action is a child of the line edit, and createMemberControls finds it by this name to
    // connect the picker. Changing the suffix here means changing it there too.
    pick->setObjectName(name + "Button");
    pick->setText("…");
    return box;
}

// The column counts pairs of label and box, not grid columns: pair 2 takes grid columns 4 and 5.
// The box needs its parent beforehand, since the label is created in the same parent.
void addRow(QGridLayout *grid, int row, int column, const QString &label, QWidget *box) {
    auto *l = new QLabel(label, box->parentWidget());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(box);
    grid->addWidget(l, row, column * 2);
    grid->addWidget(box, row, column * 2 + 1);
}

} // namespace

TDocumentDescription assemblyDescription(TDocKind kind) {
    // The inventory description for the kind comes first and the assignments below override it, so
    // they have to stay after this call. The Partner field carries the materials depot here, which
    // is why it is required and labelled as a depot.
    TDocumentDescription d = inventoryDescription(kind);
    d.depotLabel = "成品仓库：";
    d.partnerLabel = "物料仓库：";
    setSecondDepotBox(d);
    d.depotRemembered = false;
    // No handler box; the original number and the remark sit on the product's tab.
    d.standardBoxes = false;
    d.required = {{THeaderField::Depot, "成品仓库不能为空！"},
                  {THeaderField::Partner, "物料仓库不能为空！"}};
    // The materials leave or enter the materials depot: their stock is tested there, and a
    // material's cost is its unit cost there, where it is stocked.
    d.stockCheckDepot = THeaderField::Partner;
    d.lineFormula = lineformulas::amountAtPrice;
    d.costFields = {"F_Amount"};
    // Keeps the product line out of the grid, where it would pass for a material. In SQL a null
    // flag fails this comparison as well, so a material line needs a flag that is set and is not
    // 1.
    d.linesCondition = "F_flag <> 1";
    d.addLineRefusedWhenAudited = false;
    d.copyButton = true;
    // The rate before the quantity: the disassembly's cost, fixed when the quantity is set,
    // takes the rate.
    d.copiedLineFields = {"F_goodcode", "F_GoodName",   "F_type", "F_spec",
                          "F_Address",  "F_unit",       "F_rate", "F_amount",
                          "F_price",    "F_totalPrice", "F_mem"};
    d.copyEmptyMessage = "此表为空，没有记录需要修改！";
    d.auditWritesDate = false;
    d.auditMovesEntryDay = true;
    d.unauditAppendsMem = false;
    return d;
}

TAssemblyForm::TAssemblyForm(const TDocumentDescription &description,
                             const TAssemblySettings &settings, const QString &formName,
                             QWidget *parent)
    : TDocumentForm(description, formName, parent), settings_(settings) {}

// Has to run once the object is constructed: it reads settings_, which is initialised after the
// base class, and a virtual call made from the base constructor would not reach this override.
void TAssemblyForm::createMemberControls() {
    using Kind = TColumnBinding::Kind;
    cbeGoodCode = pickerBox(GroupBox1, "cbeGoodCode");
    addHeaderField("货品编号：", cbeGoodCode);
    edtGoodName = named<QLineEdit>(GroupBox1, "edtGoodName");
    edtGoodName->setReadOnly(true);
    addHeaderField("名    称：", edtGoodName);
    ProductAddress = named<QLineEdit>(GroupBox1, "ProductAddress");
    ProductAddress->hide();

    PageControl1 = named<QTabWidget>(GroupBox1, "PageControl1");
    // The row count is taken after the code and name fields were added, so the tabs land beneath
    // them, across the six columns of the header.
    headerLayout->addWidget(PageControl1, headerLayout->rowCount(), 0, 1, 6);
    // The tabs are built before the bindings below, which use edttype, cePrice, rceAmount and
    // other boxes created there; bound earlier, those pointers would still be null.
    buildProductTab();
    buildCustomFieldTab();

    auto *mbLabel = new QLabel("模版编号：", Panel1);
    cbeMBcode = pickerBox(Panel1, "cbeMBcode");
    mbLabel->setBuddy(cbeMBcode);
    daySelectorRow->insertWidget(2, mbLabel);
    daySelectorRow->insertWidget(3, cbeMBcode);

    bindHeaderBox("F_MBcode", cbeMBcode, Kind::Text, true, THeaderField::BomCode);
    // The product boxes show the product line of the day list's row; the save writes them into
    // that line, not into the header.
    bindHeaderBox("F_goodcode", cbeGoodCode, Kind::Text, true, THeaderField::ProductCode, false);
    bindHeaderBox("F_goodname", edtGoodName, Kind::Text, true, THeaderField::ProductName, false);
    bindHeaderBox("F_type", edttype, Kind::Text, true, THeaderField::ProductType, false);
    bindHeaderBox("F_spec", edtspec, Kind::Text, true, THeaderField::ProductSpec, false);
    bindHeaderBox("F_unit", edtUnit, Kind::Text, true, THeaderField::ProductUnit, false);
    bindHeaderBox("F_address", ProductAddress, Kind::Text, false, THeaderField::ProductAddress,
                  false);
    bindHeaderBox("F_price", cePrice, Kind::Number, false, THeaderField::ProductPrice, false);
    bindHeaderBox("F_amount1", rceAmount, Kind::Number, false, THeaderField::ProductQuantity,
                  false);
    bindHeaderBox("F_totalprice1", ceTotalPrice, Kind::Number, false, std::nullopt, false);

    // valueChanged fires for values set by code as well as for typed ones, so a picker that fills
    // the box also triggers the rebuild. It does not fire when the value stays the same: setting
    // 10 over 10 leaves the material lines alone.
    connect(rceAmount, &QDoubleSpinBox::valueChanged, this, [this] { productQuantityChanged(); });
    connect(cePrice, &QDoubleSpinBox::valueChanged, this, [this] { updateProductTotal(); });
    connect(cbeGoodCode->findChild<QAction *>("cbeGoodCodeButton"), &QAction::triggered, this,
            [this] {
                LineInsertion::Target target;
                target.document = this;
                PickGoodsLines(this, settings_.productPickMode, target);
            });
    connect(cbeMBcode->findChild<QAction *>("cbeMBcodeButton"), &QAction::triggered, this, [this] {
        PickBom(this,
                [this](const db::DataSet &bill, const db::DataSet &components, bool historyCost) {
                    bom::TakeBom(bill, components, *this, historyCost);
                });
    });
    if (tbCopy && !settings_.copyButtonName.isEmpty())
        tbCopy->setObjectName(settings_.copyButtonName);
}

void TAssemblyForm::buildProductTab() {
    auto *page = named<QWidget>(PageControl1, "TabSheet1");
    PageControl1->addTab(page, " 货品信息 ");
    auto *grid = new QGridLayout(page);
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    edttype = named<QLineEdit>(page, "edttype");
    categorypath::markBox(edttype);
    edtspec = named<QLineEdit>(page, "edtspec");
    edtUnit = named<QLineEdit>(page, "edtUnit");
    for (QLineEdit *e : {edttype, edtspec, edtUnit})
        e->setReadOnly(true);
    cePrice = numberBox(page, "cePrice");
    cePrice->setPrefix("￥");
    rceAmount = numberBox(page, "rceAmount");
    ceTotalPrice = numberBox(page, "ceTotalPrice");
    // The total shows at least four decimals and more when the session asks for them: a setting of
    // 2 gives 4, a setting of 6 gives 6. This replaces the four decimals numberBox has set.
    ceTotalPrice->setDecimals(session().AmountDecimals > 4 ? session().AmountDecimals : 4);
    edtOldCode = named<QLineEdit>(page, "edtOldCode");
    Mem = named<QPlainTextEdit>(page, "Mem");
    Mem->setFixedHeight(Mem->fontMetrics().height() * 2 + 12);
    addRow(grid, 0, 0, "货品类型：", edttype);
    addRow(grid, 0, 1, "商品规格：", edtspec);
    addRow(grid, 0, 2, "计量单位：", edtUnit);
    addRow(grid, 1, 0, "单    价：", cePrice);
    addRow(grid, 1, 1, "数    量：", rceAmount);
    addRow(grid, 1, 2, "金额合计：", ceTotalPrice);
    addRow(grid, 2, 0, "原始单号：", edtOldCode);
    auto *memLabel = new QLabel("备    注：", page);
    memLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(memLabel, 3, 0);
    grid->addWidget(Mem, 3, 1, 1, 5);
    using Kind = TColumnBinding::Kind;
    bindHeaderBox("F_OldCode", edtOldCode, Kind::Text, true, THeaderField::PaperNumber);
    bindHeaderBox("F_Mem", Mem, Kind::Memo, false, THeaderField::Memo);
}

// The product's custom fields, for information: the product picker fills them from the goods;
// they are neither stored nor shown from a saved document.
void TAssemblyForm::buildCustomFieldTab() {
    auto *page = named<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(page, " 备    注 ");
    auto *grid = new QGridLayout(page);
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    const Session &s = session();
    for (int slot = 1; slot <= 11; ++slot) {
        QWidget *box = nullptr;
        THeaderField field;
        // Slots 1 to 5 are texts, 6 to 8 numbers and 9 to 11 dates. Object names count from 1
        // within their group and the field index from 0: slot 7 is rceSZ2 and productNumber(1),
        // slot 9 is dtpRQ1 and productDate(0).
        if (slot <= 5) {
            box = named<QLineEdit>(page, QString("edtZF%1").arg(slot));
            field = productText(slot - 1);
        } else if (slot <= 8) {
            box = numberBox(page, QString("rceSZ%1").arg(slot - 5));
            field = productNumber(slot - 6);
        } else {
            auto *date = named<QDateEdit>(page, QString("dtpRQ%1").arg(slot - 8));
            date->setCalendarPopup(true);
            date->setDisplayFormat("yyyy-MM-dd");
            box = date;
            field = productDate(slot - 9);
        }
        // Three fields stand in a row: slot 5 has position 4, so it goes to row 1, pair 1, which
        // is grid columns 2 and 3. Captions and visibility are indexed by the slot itself, without
        // the shift.
        const int position = slot - 1;
        addRow(grid, position / 3, position % 3, s.CustomFieldCaptions[size_t(slot)] + "：", box);
        const bool visible = s.CustomFieldVisible[size_t(slot)];
        box->setVisible(visible);
        // addRow does not hand back the label it makes, so it is looked up in its grid cell. It
        // has to be hidden along with the box, or its caption would stand alone.
        if (auto *label = qobject_cast<QLabel *>(
                grid->itemAtPosition(position / 3, (position % 3) * 2)->widget()))
            label->setVisible(visible);
        // Hidden fields are bound too, so their slots have a box whatever the session shows.
        bindHeaderField(field, box);
    }
}

void TAssemblyForm::browseStateChanged(bool browse) {
    cbeMBcode->setEnabled(!browse);
    if (tbCopy)
        tbCopy->setEnabled(tbEdit->isEnabled());
}

// One row per document, its header joined with its product line; a document without a product
// line is not listed.
QString TAssemblyForm::dayListStatement() const {
    // The test on d.F_flag drops the null rows of the left join, which is why a document without a
    // product line is missing. The aliases F_amount1, F_totalprice1 and F_flag1 keep the product's
    // figures apart from columns of the same name in m.*, and the header bindings read the first
    // two by those names. The depot filter is appended after the arguments are filled in, so a
    // percent sign in it is not taken for a placeholder.
    return QStringLiteral(
               "select m.*,d.F_goodcode,d.F_goodname,d.F_type,d.F_spec,d.F_unit,d.F_address,"
               "d.F_price,d.F_amount as F_amount1,F_ZF1,F_ZF2,F_ZF3,F_ZF4,F_ZF5,F_SZ1,F_SZ2,"
               "F_SZ3,F_RQ1,F_RQ2,F_RQ3,d.F_totalprice as F_totalprice1,%1d.F_flag as F_flag1 "
               "from depotM as m left join depotD as d on m.F_code = d.F_code "
               "where (d.F_flag = 1) and (m.F_Flag = %2) ")
               .arg(settings_.dayListWithCost ? "d.F_CBprice," : "")
               .arg(description().flag) +
           session().MasterDepotFilter + " And m.F_date = :Day Order By m.F_Code";
}

// ---- the product and its materials -------------------------------------------------------------

void TAssemblyForm::updateProductTotal() {
    // A shown document keeps its stored total. Otherwise a change of price or quantity replaces
    // the total, even one typed by hand: 12.5 times 8 gives 100.
    if (!isShowingDocument())
        ceTotalPrice->setValue(cePrice->value() * rceAmount->value());
}

// A product quantity the operator or a picker sets rebuilds the materials from the bill; a
// document being shown keeps the lines it was saved with.
void TAssemblyForm::productQuantityChanged() {
    if (isShowingDocument())
        return;
    // Outside the edit state the grid is left as it is and only the total follows the quantity.
    if (inEditState())
        RefreshMaterialLines();
    updateProductTotal();
}

void TAssemblyForm::RefreshMaterialLines() {
    const QString bill = cbeMBcode->text().trimmed();
    // Without a bill the materials were entered by hand, and a new product quantity must not touch
    // them. The lines also need an open detail query to go into.
    if (bill.isEmpty() || !QryDetail->active())
        return;
    db::DataSet components;
    dmData->OpenQuery("select * from t_GDdetail where F_MBcode = :Code", components,
                      {{"Code", bill}});
    // A code with no components leaves the present lines standing instead of emptying the grid.
    if (components.isEmpty())
        return;
    bom::ExplodeBom(components, *this, true);
}

// ---- save --------------------------------------------------------------------------------------

void TAssemblyForm::CheckFinishedGood(const QString &productCode) {
    const QString code = productCode.trimmed();
    db::DataSet goods;
    // An empty code skips the query, and the data set left unopened then takes the same refusal as
    // an unknown or inactive goods.
    if (!code.isEmpty())
        goods.open("select F_ID,F_code,F_name,F_type,F_unit,F_spec from t_goods "
                   "where F_code = :Code and F_flag = 0",
                   {{"Code", code}});
    if (goods.isEmpty())
        throw TSaveStop::refusal(QStringLiteral("此货品并不存在，请检查重新录入，保存失败！"),
                                 ui::mkError, QStringLiteral("cbeGoodCode"));
    // The stored texts replace what the boxes held, so the product line is saved with the goods'
    // current name, type, spec and unit. Price, quantity and origin stay as entered.
    cbeGoodCode->setText(goods.asString("F_code"));
    edtGoodName->setText(goods.asString("F_name"));
    edttype->setText(goods.asString("F_type"));
    edtspec->setText(goods.asString("F_spec"));
    edtUnit->setText(goods.asString("F_unit"));
}

// The product's stock is tested with the materials' once everything is written: the product
// line counts in the document's movements.
void TAssemblyForm::saveChecks(const QString & /*code*/, const TSaveAnswers & /*answers*/) {
    CheckFinishedGood(cbeGoodCode->text());
}

// The product line, written from the header boxes; a document that lost it gets it back.
void TAssemblyForm::saveStatements(const QString &code, bool editing) {
    // One set of values serves both statements below. The total is written as the line's amount
    // and as its cost, so F_totalprice and F_CBprice agree after every save.
    const db::Params values{{"goodcode", cbeGoodCode->text().trimmed()},
                            {"goodName", edtGoodName->text().trimmed()},
                            {"type", edttype->text().trimmed()},
                            {"spec", edtspec->text().trimmed()},
                            {"unit", edtUnit->text().trimmed()},
                            {"address", ProductAddress->text()},
                            {"price", cePrice->value()},
                            {"amount", rceAmount->value()},
                            {"totalprice", ceTotalPrice->value()},
                            {"CBprice", ceTotalPrice->value()},
                            {"code", code}};
    // A new document goes straight to the insert. When editing, the number of rows changed
    // decides: one or more ends the save here, while zero means the product line is gone and the
    // insert restores it. Without the return, an edited document would gain a second product line
    // and appear twice in the day list.
    if (editing && db::exec("Update DepotD Set F_goodcode = :goodcode,F_goodName = :goodName,"
                            "F_type = :type,F_spec = :spec,F_unit = :unit,F_address = :address,"
                            "F_price = :price,F_amount = :amount,F_totalprice = :totalprice,"
                            "F_CBprice = :CBprice Where (F_code = :code) and (F_flag = 1)",
                            values) > 0)
        return;
    db::exec("Insert into DepotD(F_Code,F_goodcode,F_goodName,F_type,F_spec,F_unit,F_address,"
             "F_price,F_amount,F_totalprice,F_CBprice,F_flag) Values(:code,:goodcode,:goodName,"
             ":type,:spec,:unit,:address,:price,:amount,:totalprice,:CBprice,1)",
             values);
}
