/*
 * Works out what a quantity of a bill's product needs in components, compares that with the stock
 * of all depots and passes the result on to a new document. Picking a bill fills the header boxes,
 * and the analysis button checks the quantity and starts the query, for which buildWorkTable() has
 * analyse() fill tempDepot. The list then shows need, stock and shortage per component. Each
 * hand-off button calls handOff(), which reads the list together with the header boxes, so
 * dropList() closes the list as soon as the template or the quantity changes.
 */
#include "reports/FrmWLxuqiuFXgl.h"

#include "basedata/CheckDatePicker.h"
#include "basedata/FrmGoodDetailGl.h"
#include "core/ActionRegistry.h"
#include "core/CategoryPath.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/DocumentWindows.h"
#include "core/Session.h"
#include "core/StockRule.h"
#include "core/WindowDispatch.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QIcon>
#include <QToolButton>

QPointer<TfrmWLxuqiuFXgl> frmWLxuqiuFXgl;

namespace {

// Shown both when the quantity is not positive and when a hand-off finds no analysed list.
const QString NeedQuantity = QStringLiteral("请输入模版所需要的数量。");

// The components of the bill :MBcode, as a condition on the movement's goods.
const QString ComponentsOfBill =
    QStringLiteral("{goods} in (select F_code from t_GDdetail where F_MBcode = :MBcode)");

QLineEdit *readOnlyBox(QWidget *parent, const QString &name) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// The range is set explicitly because a QDoubleSpinBox otherwise stops at 99.99 and would silently
// clamp larger quantities. Values are rounded to the session's quantity decimals.
QDoubleSpinBox *numberBox(QWidget *parent, const QString &name, bool readOnly) {
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-1e12, 1e12);
    box->setDecimals(session().QtyDecimals);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setReadOnly(readOnly);
    return box;
}

} // namespace

TReportDescription TfrmWLxuqiuFXgl::describe() {
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "frmWLxuqiuFXgl";
    d.caption = "物料需求分析统计";
    d.hasDates = false;
    // Needs no condition, because analyse() leaves only the finished rows in tempDepot.
    d.select = "select * from tempDepot ";
    d.orderBy = "Order by F_goodcode,F_Depot";
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = "WLxuqiuFX";
    // The work table's columns are reused under other meanings: F_Begin is the need, F_Enter the
    // stock and F_End the shortage. The row colour and handOff() depend on this assignment.
    d.columns = {{"F_GoodCode", "货品编号"}, {"F_GoodName", "货品名称", 140},
                 {"F_Type", "货品类型"},     {"F_Spec", "规格"},
                 {"F_Address", "产地"},      {"F_Unit", "单位", 50},
                 {"F_Begin", "需求数量"},    {"F_Enter", "库存数量"},
                 {"F_End", "缺少数量"}};
    d.formatKind = TColumnFormat::StockFigures;
    d.priceMode = TPriceHiding::PriceColumns;
    d.titleSort = TTitleSort::AscendingFirst;
    // Red marks a real shortage only: need 10 against stock 4 gives 6 and is red, while stock 10
    // gives 0 and is not.
    d.rowColour = TRowColour{[](const db::DataSet &rows, int pos) {
                                 return rows.valueAt(pos, "F_End").toDouble() > 0;
                             },
                             TRowColour::Style::RedOnButtonFace};
    d.exportFileName = "当前库存物料需要分析统计";
    d.templateName = "frWLxuqiuFX";
    d.priceSuffix = false;
    // Each of these names is answered by reportValue() below; a name added here needs a branch
    // there too.
    d.reportValues = {"MBcode", "Goodcode", "GoodName", "type", "spec",
                      "BarCode", "Address", "Amount", "Unit"};
    d.statistics.progressMax = 10;
    return d;
}

QString TfrmWLxuqiuFXgl::bannerText() {
    return QStringLiteral("数量显示成红色时，证明当前库存不足，完成此订单后，库存为负！！");
}

// initialize() is called from this constructor, once the base is complete, so that virtual calls
// it makes reach this class's overrides. From the base constructor they would not.
TfrmWLxuqiuFXgl::TfrmWLxuqiuFXgl(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

void TfrmWLxuqiuFXgl::createMemberControls() {
    // No query button: 库存分析 runs the analysis after its own check.
    hideToolButton(tbQuery);
    GroupBox1->setTitle(QStringLiteral("货品物料信息"));

    cbeMBcode = new QLineEdit(GroupBox1);
    cbeMBcode->setObjectName("cbeMBcode");
    QAction *pick = cbeMBcode->addAction(QIcon::fromTheme("document-open"),
                                         QLineEdit::TrailingPosition);
    pick->setObjectName("cbeMBcodeButton");
    // The pick only fills the header; the analysis still has to be started by its button.
    connect(pick, &QAction::triggered, this, [this] {
        PickBom(this,
                [this](const db::DataSet &bill, const db::DataSet &, bool) { takeBill(bill); });
    });
    addFilterWidget("模版编号：", cbeMBcode);
    // Holds the addresses of the member pointers, so that the loop can create each box and store
    // it in its member. The labels below are matched by index, so both lists must keep the same
    // order and length.
    const std::pair<QLineEdit **, const char *> boxes[] = {
        {&edtCode, "edtCode"}, {&edtName, "edtName"},       {&edtType, "edtType"},
        {&edtSpec, "edtSpec"}, {&edtUnit, "edtUnit"},       {&edtAddress, "edtAddress"},
        {&edtBarCode, "edtBarCode"}};
    const char *labels[] = {"货品编号：", "货品名称：", "货品类型：", "商品规格：",
                            "单位：",     "产    地：", "货品条码："};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        *boxes[i].first = readOnlyBox(GroupBox1, boxes[i].second);
        // Must be marked as a category box, since handOff() later reads it through
        // categorypath::path() instead of its plain text.
        if (*boxes[i].first == edtType)
            categorypath::markBox(edtType);
        addFilterWidget(labels[i], *boxes[i].first);
    }
    const Session &s = session();
    // The custom captions share one array: entries 1 to 5 belong to the text fields, 6 to 8 to the
    // numbers and 9 to 11 to the dates. For the second number box i is 1, which gives entry 7.
    for (int i = 0; i < 5; ++i) {
        edtZF[size_t(i)] = readOnlyBox(GroupBox1, QString("edtZF%1").arg(i + 1));
        addFilterWidget(s.CustomFieldCaptions[size_t(1 + i)] + "：", edtZF[size_t(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        rceSZ[size_t(i)] = numberBox(GroupBox1, QString("rceSZ%1").arg(i + 1), true);
        addFilterWidget(s.CustomFieldCaptions[size_t(6 + i)] + "：", rceSZ[size_t(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        dtpRQ[size_t(i)] = new TCheckDatePicker(GroupBox1);
        dtpRQ[size_t(i)]->setObjectName(QString("dtpRQ%1").arg(i + 1));
        dtpRQ[size_t(i)]->setEnabled(false);
        addFilterWidget(s.CustomFieldCaptions[size_t(9 + i)] + "：", dtpRQ[size_t(i)]);
    }
    // The only number box the user can edit; the three custom numbers above just display the
    // bill's product.
    rceAmount = numberBox(GroupBox1, "rceAmount", false);
    addFilterWidget("数    量：", rceAmount);

    auto *buttons = new QWidget(GroupBox1);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Takes the member pointer by reference, so the new button is stored in the member as well as
    // added to the row.
    auto button = [&](QPushButton *&b, const char *name, const char *caption) {
        b = new QPushButton(QString::fromUtf8(caption), buttons);
        b->setObjectName(name);
        row->addWidget(b);
    };
    button(Button2, "Button2", "库存分析");
    button(btnCG, "btnCG", "采购入库");
    button(btnSC, "btnSC", "生产入库");
    button(btnLY, "btnLY", "领用出库");
    button(btnZZ, "btnZZ", "货品组装");
    button(btnCX, "btnCX", "货品拆卸");
    button(Button1, "Button1", "关闭(&C)");
    addFilterWidget(QString(), buttons);
    auto *banner = new QLabel(bannerText(), GroupBox1);
    banner->setObjectName("Label1");
    banner->setStyleSheet("color: red");
    addFilterWidget(QString(), banner);

    // The hand-offs stay off until an analysis has been started; Button2Click() turns them on and
    // dropList() off again.
    for (QPushButton *b : {btnCG, btnSC, btnLY, btnZZ, btnCX})
        b->setEnabled(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btnCG, &QPushButton::clicked, this, [this] { btnCGClick(); });
    connect(btnSC, &QPushButton::clicked, this, [this] { btnSCClick(); });
    connect(btnLY, &QPushButton::clicked, this, [this] { btnLYClick(); });
    connect(btnZZ, &QPushButton::clicked, this, [this] { btnZZClick(); });
    connect(btnCX, &QPushButton::clicked, this, [this] { btnCXClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { close(); });
    // textChanged also fires when code sets the text, so picking another bill drops the list just
    // as typing does. Both connections come after all controls exist, because dropList() touches
    // the buttons.
    connect(cbeMBcode, &QLineEdit::textChanged, this, [this] { dropList(); });
    connect(rceAmount, &QDoubleSpinBox::valueChanged, this, [this] { dropList(); });
}

// The hand-offs take the list together with the header as it stands; a list computed for
// another template or quantity would hand off the wrong lines under the new header.
void TfrmWLxuqiuFXgl::dropList() {
    // Runs on every keystroke in the template box, so often there is no open list left to close.
    if (QryTable->active())
        QryTable->close();
    for (QPushButton *b : {btnCG, btnSC, btnLY, btnZZ, btnCX})
        b->setEnabled(false);
    setNavButtons(false);
    setStatusText(2, QString());
}

// Writing a different template code triggers dropList() through textChanged. The quantity is left
// as the user entered it.
void TfrmWLxuqiuFXgl::takeBill(const db::DataSet &bill) {
    const std::pair<QWidget *, const char *> boxes[] = {
        {cbeMBcode, "F_MBcode"},   {edtCode, "F_code"},       {edtName, "F_name"},
        {edtType, "F_type"},       {edtSpec, "F_spec"},       {edtUnit, "F_unit"},
        {edtAddress, "F_Address"}, {edtBarCode, "F_barCode"}, {edtZF[0], "F_ZF1"},
        {edtZF[1], "F_ZF2"},       {edtZF[2], "F_ZF3"},       {edtZF[3], "F_ZF4"},
        {edtZF[4], "F_ZF5"},       {rceSZ[0], "F_SZ1"},       {rceSZ[1], "F_SZ2"},
        {rceSZ[2], "F_SZ3"}};
    for (const auto &[box, field] : boxes)
        bindings::setBoxValue(box, bill.value(field));
    // A date never set leaves its box unticked.
    for (size_t i = 0; i < dtpRQ.size(); ++i) {
        // ISO dates sort as text in calendar order, so a plain comparison with the floor finds the
        // unset ones. Text that does not parse gives an invalid QDate and is treated the same way.
        const QString stored = bill.asString(QString("F_RQ%1").arg(i + 1));
        const QDate day =
            stored < DisplayDateFloor ? QDate() : QDate::fromString(stored, Qt::ISODate);
        dtpRQ[i]->setChecked(day.isValid());
        // An unticked box still needs a valid date to hold, so it gets today's.
        dtpRQ[i]->setDate(day.isValid() ? day : QDate::currentDate());
    }
}

void TfrmWLxuqiuFXgl::Button2Click() {
    // The box accepts negative numbers, so zero and everything below it are stopped here, before
    // tempDepot is touched.
    if (rceAmount->value() <= 0) {
        ui::ShowMess(NeedQuantity, ui::mkInformation);
        rceAmount->setFocus();
        return;
    }
    // The buttons go on before the query and whatever it finds; handOff() checks for itself that
    // there are rows.
    for (QPushButton *b : {btnCG, btnSC, btnLY, btnZZ, btnCX})
        b->setEnabled(true);
    tbQueryClick();
}

// One level of the bill against the stock of all depots; the stock comes from the stock rule
// summed over every depot, so a transfer nets to nothing and an assembly's product counts.
void TfrmWLxuqiuFXgl::buildWorkTable() {
    // The spaces around a typed template code are cut off, as it is compared for equality in the
    // statements.
    analyse(cbeMBcode->text().trimmed(), rceAmount->value(),
            [this](const QString &sql, const db::Params &p) { runStep(sql, p); });
}

// Needs and stock are first written as separate rows with F_flag 0, then merged per component into
// rows with F_flag 1, after which the first set is deleted. The statements depend on this order.
// Example: 2 pieces per product and quantity 5 give a need of 10; with 4 in stock the merged row
// has F_begin 10, F_enter 4 and F_end 6.
void TfrmWLxuqiuFXgl::analyse(const QString &billCode, double quantity,
                              const std::function<void(const QString &, const db::Params &)> &run) {
    const db::Params bill{{"MBcode", billCode}};
    // Rows left in the work table by an earlier run would otherwise be added into the new sums.
    run("delete from tempDepot", {});
    // The need goes into F_begin. Grouping joins a component listed on several lines of the bill:
    // lines of 1 and 3 at quantity 5 give one row of 20.
    run("insert into tempDepot (F_depot, F_goodCode, F_begin, F_beginPrice, F_end, "
        "F_endprice, F_flag) select '', d.F_code, sum(d.F_Amount * :Qty), "
        "sum(d.F_totalPrice * :Qty), 0, 0, 0 from t_GDdetail as d where F_MBcode = :MBcode "
        "group by d.F_code",
        {{"MBcode", billCode}, {"Qty", quantity}});
    // On every movement, so that the movement index seeks each component.
    stock::RuleOptions o;
    // The condition contains :MBcode, so the statement built from it must be run with the bill
    // parameter.
    o.goodsCondition = ComponentsOfBill;
    // Stock goes into F_end with F_begin 0, so that the merge can subtract one from the other. A
    // component without movements may get no row here and then simply counts as stock 0.
    run("insert into tempDepot (F_depot, F_goodCode, F_begin, F_beginPrice, F_end, "
        "F_endprice, F_flag) select '', GoodCode, 0, 0, sum(Qty), sum(Cost), 0 from (" +
            stock::totalsSql(o) + ") group by GoodCode",
        bill);
    // F_end changes meaning here: in the source rows it is stock, in the merged row need minus
    // stock, which turns negative when there is more than enough (10 needed, 15 held, -5). Despite
    // the left join, a component not found in t_goods is left out by the condition. The money
    // columns are not carried over.
    run("Insert into tempDepot(F_depot,F_goodcode,F_goodname,F_type,F_spec, F_Address,"
        "F_unit,F_begin,F_enter,F_end,F_flag)select d.F_depot,d.F_goodcode,g.F_name,"
        "g.F_type,g.F_spec,g.F_Address, g.F_unit,sum(F_begin) as F_begin,sum(F_end) as "
        "F_enter, sum(F_begin - F_end) as F_end,1 from tempDepot as d left join t_goods as g "
        "on d.F_goodcode = g.F_code where (F_goodcode in (select F_code from t_goods where "
        "F_flag = 0)) group by d.F_depot,d.F_goodcode,g.F_name,g.F_type,g.F_spec,"
        "g.F_Address, g.F_unit ",
        {});
    // Without this the list would show the separate need and stock rows beside each merged one.
    run("delete from tempDepot where F_flag = 0", {});
}

// Names are compared with their exact case. Those not handled here go on to the base class.
QVariant TfrmWLxuqiuFXgl::reportValue(const QString &name) {
    const std::pair<const char *, QLineEdit *> values[] = {
        {"MBcode", cbeMBcode}, {"Goodcode", edtCode},     {"GoodName", edtName},
        {"type", edtType},     {"spec", edtSpec},         {"BarCode", edtBarCode},
        {"Address", edtAddress}, {"Unit", edtUnit}};
    for (const auto &[field, box] : values)
        if (name == QLatin1String(field))
            return box->text();
    // Kept apart from the table because it is a spin box; text() gives the quantity as displayed,
    // with its decimals.
    if (name == QLatin1String("Amount"))
        return rceAmount->text();
    return TReportForm::reportValue(name);
}

// The two receipts take what is short, the issue takes the full need, and assembly and disassembly
// take the product with its components. Only the purchase line carries a rate.
void TfrmWLxuqiuFXgl::btnCGClick() { handOff(302, Take::Shortage, true); }
void TfrmWLxuqiuFXgl::btnSCClick() { handOff(501, Take::Shortage, false); }
void TfrmWLxuqiuFXgl::btnLYClick() { handOff(502, Take::Requirement, false); }
void TfrmWLxuqiuFXgl::btnZZClick() { handOff(509, Take::Product, false); }
void TfrmWLxuqiuFXgl::btnCXClick() { handOff(510, Take::Product, false); }

// Every hand-off starts a new document, so each needs the new-document right besides the
// target's action.
void TfrmWLxuqiuFXgl::handOff(int action, Take take, bool withRate) {
    db::DataSet &rows = wholeResult();
    // Covers a list closed by dropList() as well as an analysis without components.
    if (!rows.active() || rows.isEmpty()) {
        ui::ShowMess(NeedQuantity, ui::mkInformation);
        rceAmount->setFocus();
        return;
    }
    // Rights and window are checked before anything opens, so a refusal leaves no half-started
    // document behind.
    if (!ActionRight(action) || !session().CanNew)
        return;
    if (!documents::hasWindow(action)) {
        actions::showNotAvailable();
        return;
    }
    IDocumentSurface *target = documents::showWindow(action, this);
    // If the target does not start a new document, nothing is written, so the lines cannot end up
    // in the one it already shows.
    if (!target || !target->startNewDocument())
        return;
    auto enterPrice = [](const QString &code) {
        return dmData->LookupFloat("select F_enterPrice from t_goods where F_code = :Code ",
                                   {{"Code", code}});
    };
    if (take == Take::Product) {
        // The quantity goes in while the template box is still empty, so that the target does
        // not rebuild its materials from the bill before the lines below arrive.
        const std::pair<THeaderField, QVariant> header[] = {
            {THeaderField::ProductCode, edtCode->text()},
            {THeaderField::ProductName, edtName->text()},
            {THeaderField::ProductType, categorypath::path(edtType)},
            {THeaderField::ProductSpec, edtSpec->text()},
            {THeaderField::ProductAddress, edtAddress->text()},
            {THeaderField::ProductUnit, edtUnit->text()},
            {THeaderField::ProductQuantity, rceAmount->value()},
            {THeaderField::BomCode, cbeMBcode->text()},
            // Priced as choosing the template prices it, so the product line is not saved at 0.
            {THeaderField::ProductPrice, enterPrice(edtCode->text().trimmed())}};
        // Sends the values in the order of the array, so its order is part of the logic.
        for (const auto &[field, value] : header)
            target->setHeaderValue(field, value);
    }
    // With need 10 and stock 4, a receipt gets 6, while the issue, assembly and disassembly get
    // 10.
    const QString quantityField = take == Take::Shortage ? "F_End" : "F_Begin";
    for (int pos = 0; pos < rows.recordCount(); ++pos) {
        auto v = [&](const QString &field) { return rows.valueAt(pos, field); };
        const double quantity = v(quantityField).toDouble();
        // A component with enough stock has a shortage of 0 or less and gets no line. For a
        // product the components all go over, whatever their quantity.
        if (take != Take::Product && quantity <= 0)
            continue;
        const QString code = v("F_GoodCode").toString();
        // The price comes from the goods record at the moment of the hand-off, as the analysed
        // list holds none.
        const double price = enterPrice(code);
        db::Params line{{"F_goodCode", code},         {"F_goodName", v("F_GoodName")},
                        {"F_type", v("F_Type")},       {"F_spec", v("F_Spec")},
                        {"F_unit", v("F_Unit")},       {"F_address", v("F_Address")},
                        {"F_amount", quantity}};
        if (withRate)
            line.push_back({"F_rate", 1});
        line.push_back({"F_price", price});
        line.push_back({"F_totalprice", quantity * price});
        // Receives the amount for the whole line, the same figure as F_totalprice, not a price per
        // unit: 10 pieces at 2.5 give 25.
        if (take == Take::Product)
            line.push_back({"F_CBprice", price * quantity});
        target->appendLine(line);
    }
}
