#include "reports/ReportForm.h"

#include "basedata/DlgCltXz.h"
#include "basedata/DlgGoodXz.h"
#include "basedata/FrmTreeCodeMan.h"
#include "basedata/ListWindowParts.h"
#include "basedata/NamedWidget.h"
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/OpenAtDocument.h"
#include "core/Session.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/Report.h"
#include "platform/ui/Services.h"
#include "reports/CheckDatePicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor PaleOrange(255, 227, 200);

bool isMemo(QObject *o) {
    return qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QTextEdit *>(o);
}

bool isTextBox(QObject *o) {
    if (qobject_cast<QLineEdit *>(o) || isMemo(o))
        return true;
    auto *combo = qobject_cast<QComboBox *>(o);
    return combo && combo->isEditable();
}

// Restores the normal cursor and hides the bar however a statistics run ends.
class RunGuard {
public:
    explicit RunGuard(QProgressBar *bar) : bar_(bar) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunGuard() {
        bar_->hide();
        QApplication::restoreOverrideCursor();
    }

private:
    QProgressBar *bar_;
};

} // namespace

TReportForm::TReportForm(const TReportDescription &description, QWidget *parent)
    : QWidget(parent), d(description) {
    QryTable = listparts::setUpListWindow(this, d.formName, d.caption, QString());
    if (!d.secondLayoutKey.isEmpty())
        QryTable1 = named<db::DataSet>(this, "QryTable1");
}

TReportForm::~TReportForm() {
    qApp->removeEventFilter(this);
}

void TReportForm::initialize() {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildToolBar();
    outer->addWidget(ToolBar1);
    buildPanel();
    outer->addWidget(GroupBox1);

    rpcList = named<QStackedWidget>(this, "rpcList");
    DBGridEh1 = buildGrid("DBGridEh1", QryTable, d.layoutKey, d.columns);
    rpcList->addWidget(DBGridEh1);
    if (QryTable1) {
        DBGridEh2 = buildGrid("DBGridEh2", QryTable1, d.secondLayoutKey, d.secondColumns);
        rpcList->addWidget(DBGridEh2);
    }
    outer->addWidget(rpcList, 1);

    ProgressBar1 = named<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->hide();
    outer->addWidget(ProgressBar1);
    StatusBar = listparts::buildStatusBar(this, panels_);
    StatusBar->setObjectName("StatusBar");
    const int widths[] = {150, 150, 100, 50};
    for (size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setMinimumWidth(widths[i]);
    panels_[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outer->addWidget(StatusBar);

    createMemberControls();
    // The window sees every key first, whichever of its controls has the focus.
    qApp->installEventFilter(this);
    resize(900, 560);
    formShow();
}

// ---- building -----------------------------------------------------------------------------------

void TReportForm::buildToolBar() {
    ToolBar1 = named<QToolBar>(this, "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto button = [this](const QString &name, const QString &caption, const char *icon) {
        return listparts::addToolButton(ToolBar1, name.toLatin1().constData(), caption, icon);
    };
    tbQuery = button("tbQuery", QStringLiteral("查询"), "edit-find");
    ToolBar1->addSeparator();
    tbFirst = button("tbFirst", QStringLiteral("首项"), "go-first");
    tbPrior = button("tbPrior", QStringLiteral("前项"), "go-previous");
    tbNext = button("tbNext", QStringLiteral("后项"), "go-next");
    tbLast = button("tbLast", QStringLiteral("末项"), "go-last");
    ToolBar1->addSeparator();
    tbPrint = button("tbPrint", QStringLiteral("打印"), "document-print");
    tbset = button("tbset", QStringLiteral("设置"), "document-properties");
    tbExport = button(d.exportButton, d.exportCaption, "document-export");
    ToolBar1->addSeparator();
    tbExit = button("tbExit", QStringLiteral("退出"), "application-exit");

    if (d.twoFormats) {
        PopupMenu2 = named<QMenu>(this, "PopupMenu2");
        nPrint = PopupMenu2->addAction(QStringLiteral("打印格式一"));
        nPrint->setObjectName("nPrint");
        nPrint1 = PopupMenu2->addAction(QStringLiteral("打印格式二"));
        nPrint1->setObjectName("nPrint1");
        tbPrint->setMenu(PopupMenu2);
        tbPrint->setPopupMode(QToolButton::MenuButtonPopup);
        connect(nPrint, &QAction::triggered, this, &TReportForm::nPrintClick);
        connect(nPrint1, &QAction::triggered, this, &TReportForm::nPrint1Click);
    }
    connect(tbQuery, &QToolButton::clicked, this, &TReportForm::tbQueryClick);
    connect(tbFirst, &QToolButton::clicked, this, &TReportForm::tbFirstClick);
    connect(tbPrior, &QToolButton::clicked, this, &TReportForm::tbPriorClick);
    connect(tbNext, &QToolButton::clicked, this, &TReportForm::tbNextClick);
    connect(tbLast, &QToolButton::clicked, this, &TReportForm::tbLastClick);
    // A window without a template prints the grid as shown.
    connect(tbPrint, &QToolButton::clicked, this,
            [this] { d.templateName.isEmpty() ? nPrint1Click() : nPrintClick(); });
    connect(tbset, &QToolButton::clicked, this, &TReportForm::tbsetClick);
    connect(tbExport, &QToolButton::clicked, this, &TReportForm::tbExportClick);
    connect(tbExit, &QToolButton::clicked, this, &QWidget::close);
}

void TReportForm::buildPanel() {
    GroupBox1 = named<QGroupBox>(this, "GroupBox1");
    panelLayout = new QGridLayout(GroupBox1);
    if (d.hasDates) {
        dtpFromDate = named<TCheckDatePicker>(GroupBox1, "dtpFromDate");
        dtpToDate = named<TCheckDatePicker>(GroupBox1, "dtpToDate");
        addFilterWidget(d.dateLabel + QStringLiteral(" 自"), dtpFromDate);
        addFilterWidget(QStringLiteral("至"), dtpToDate);
    }
    if (!d.secondDateColumn.isEmpty()) {
        dtpFromDate1 = named<TCheckDatePicker>(GroupBox1, "dtpFromDate1");
        dtpToDate1 = named<TCheckDatePicker>(GroupBox1, "dtpToDate1");
        addFilterWidget(d.secondDateLabel + QStringLiteral(" 自"), dtpFromDate1);
        addFilterWidget(QStringLiteral("至"), dtpToDate1);
    }
    for (const TFilterControl &f : d.filters)
        buildFilterControl(f);
    if (d.kind == TReportKind::Statistics)
        buildStatistics();
}

void TReportForm::addFilterWidget(const QString &label, QWidget *widget) {
    // Three labelled controls to a row.
    const int row = panelCell_ / 3, col = (panelCell_ % 3) * 2;
    if (!label.isEmpty())
        panelLayout->addWidget(new QLabel(label, GroupBox1), row, col);
    panelLayout->addWidget(widget, row, col + 1);
    ++panelCell_;
}

void TReportForm::buildFilterControl(const TFilterControl &f) {
    using Kind = TFilterControl::Kind;
    switch (f.kind) {
    case Kind::Edit:
        addFilterWidget(f.label, named<QLineEdit>(GroupBox1, f.control));
        return;
    case Kind::Combo: {
        auto *combo = named<QComboBox>(GroupBox1, f.control);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        addFilterWidget(f.label, combo);
        return;
    }
    case Kind::TypeCombo: {
        auto *combo = named<QComboBox>(GroupBox1, f.control);
        combo->addItems(f.items);
        addFilterWidget(f.label, combo);
        return;
    }
    case Kind::RadioGroup: {
        auto *box = named<QGroupBox>(GroupBox1, f.control);
        box->setTitle(f.label);
        auto *layout = new QHBoxLayout(box);
        auto *group = new QButtonGroup(box);
        for (int i = 0; i < f.items.size(); ++i) {
            auto *b = new QRadioButton(f.items[i], box);
            b->setObjectName(f.control + QString::number(i));
            group->addButton(b, i);
            layout->addWidget(b);
        }
        group->button(0)->setChecked(true);
        radios_[f.control] = group;
        addFilterWidget(QString(), box);
        return;
    }
    case Kind::PartnerBox:
    case Kind::GoodsBox:
    case Kind::CategoryBox: {
        auto *box = named<QLineEdit>(GroupBox1, f.control);
        QAction *pick =
            box->addAction(QIcon::fromTheme("document-open"), QLineEdit::TrailingPosition);
        pick->setObjectName(f.control + QStringLiteral("Button"));
        connect(pick, &QAction::triggered, this, [this, box, f] {
            if (f.kind == Kind::PartnerBox)
                box->setText(PickPartnerName(this, f.partnerKind, box->text()));
            else if (f.kind == Kind::GoodsBox)
                // Started empty: a cancelled pick clears the goods filter.
                box->setText(PickGoodsCode(this, QString()));
            else
                box->setText(PickCategory(this, box->text(), 2));
        });
        addFilterWidget(f.label, box);
        return;
    }
    }
}

void TReportForm::buildStatistics() {
    const TStatistics &s = d.statistics;
    if (!s.groupItems.isEmpty()) {
        auto *box = named<QGroupBox>(GroupBox1, "rgXMBox");
        auto *layout = new QHBoxLayout(box);
        rgXM = new QButtonGroup(box);
        rgXM->setObjectName("rgXM");
        for (int i = 0; i < s.groupItems.size(); ++i) {
            auto *b = new QRadioButton(s.groupItems[i], box);
            b->setObjectName(QStringLiteral("rgXM%1").arg(i));
            rgXM->addButton(b, i);
            layout->addWidget(b);
        }
        rgXM->button(s.groupDefault)->setChecked(true);
        groupItem_ = s.groupDefault;
        connect(rgXM, &QButtonGroup::idClicked, this, &TReportForm::groupingClick);
        addFilterWidget(QString(), box);
    }
    if (!s.showAllCaption.isEmpty()) {
        CheckBox1 = named<QCheckBox>(GroupBox1, "CheckBox1");
        CheckBox1->setText(s.showAllCaption);
        connect(CheckBox1, &QCheckBox::clicked, this, &TReportForm::showAllClick);
        addFilterWidget(QString(), CheckBox1);
    }
}

grid::DataGrid *TReportForm::buildGrid(const QString &name, db::DataSet *query, const QString &key,
                                       const std::vector<grid::GridColumn> &columns) {
    auto *g = named<grid::DataGrid>(this, name);
    g->setDataSet(query);
    if (!columns.empty())
        g->setColumns(columns);
    g->setReadOnly(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    const listparts::LayoutPopup popup = listparts::addLayoutPopup(g, this, [key] { return key; });
    if (!N1) {
        N1 = popup.N1;
        N2 = popup.N2;
    }
    g->setCellStyleHook([this, query](int pos, int, grid::CellStyle &style) {
        if (query->active())
            rowStyle(*query, pos, style);
    });
    connect(g, &grid::DataGrid::titleClicked, this, [this, g](int c) { titleClick(g, c); });
    connect(g, &QAbstractItemView::doubleClicked, this, &TReportForm::openRowDocument);
    return g;
}

// ---- show defaults --------------------------------------------------------------------------

void TReportForm::formShow() {
    const QDate today = QDate::currentDate();
    if (d.hasDates) {
        dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
        dtpToDate->setDate(today);
        dtpFromDate->setChecked(d.datesChecked);
        dtpToDate->setChecked(d.datesChecked);
    }
    if (dtpFromDate1) {
        dtpFromDate1->setDate(QDate(today.year(), today.month(), 1));
        dtpToDate1->setDate(today);
    }
    fillLists();
    setStatusText(3, QStringLiteral("Kestrow软件  "));
    dmData->LoadGridLayout(DBGridEh1, d.layoutKey);
    if (DBGridEh2)
        dmData->LoadGridLayout(DBGridEh2, d.secondLayoutKey);
    if (rgXM)
        groupingClick(groupItem_);
    // After the layout, so that the formats and the price rule act on the loaded columns.
    for (grid::DataGrid *g : {DBGridEh1, DBGridEh2}) {
        // A grid without columns shows whatever the result holds.
        if (!g || g->columnCount() == 0)
            continue;
        dmData->ApplyColumnFormats(g, d.formatKind, d.priceMode);
        if (d.customFieldCaptions)
            dmData->ApplyCustomFieldCaptions(g);
    }
    if (d.navDisabledAtShow)
        setNavButtons(false);
}

void TReportForm::fillLists() {
    for (const TFilterControl &f : d.filters)
        if (f.kind == TFilterControl::Kind::Combo && !f.fillSql.isEmpty() && !f.fillOnFocus)
            fillList(f);
}

void TReportForm::fillList(const TFilterControl &f) {
    // A list offers values; its text stays what the operator typed (empty at show), so a
    // filled list adds no condition by itself.
    auto *combo = findChild<QComboBox *>(f.control);
    const QString typed = combo->currentText();
    dmData->FillCombo(f.fillSql, combo);
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

void TReportForm::setStatusText(int panel, const QString &text) {
    panels_[size_t(panel)]->setText(text);
}

// ---- runs -------------------------------------------------------------------------------------

void TReportForm::setNavButtons(bool enabled) {
    for (QToolButton *b : {tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbExport})
        b->setEnabled(enabled);
    // Designing a template needs the design right.
    tbset->setEnabled(enabled && session().CanSet);
}

void TReportForm::tbQueryClick() {
    markers_.clear();
    setNavButtons(true);
    if (d.kind == TReportKind::Statistics)
        runStatistics();
    else
        runQuery();
}

void TReportForm::runQuery() {
    db::Params params;
    const QString sql = resultStatement(params);
    db::DataSet *result = currentQuery();
    result->setSort(QString());
    if (!dmData->OpenQuery(sql, *result, params))
        return;
    afterRun(*result);
}

void TReportForm::runStatistics() {
    RunGuard guard(ProgressBar1);
    ProgressBar1->setMaximum(d.statistics.progressMax);
    ProgressBar1->setValue(1);
    ProgressBar1->show();
    try {
        buildWorkTable();
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
        return;
    }
    db::Params params;
    const QString sql = resultStatement(params);
    db::DataSet *result = currentQuery();
    result->setSort(QString());
    if (!dmData->OpenQuery(sql, *result, params))
        return;
    applyShowAllFilter();
    ProgressBar1->setValue(d.statistics.progressMax);
    afterRun(*result);
}

void TReportForm::afterRun(db::DataSet &result) {
    if (d.recordCountStatus)
        setStatusText(2, QStringLiteral("记录数/%1").arg(result.recordCount()));
}

void TReportForm::runStep(const QString &sql, const db::Params &params) {
    db::exec(sql, params, dmData->ADOcnn());
    ProgressBar1->setValue(ProgressBar1->value() + 1);
}

QString TReportForm::resultStatement(db::Params &params) {
    if (d.kind == TReportKind::Statistics)
        return d.select + d.orderBy;
    TReportConditions c;
    c.add(depotRestrictionText(d.depotRestriction));
    c.addGroup(QString(), filterConditions(), QString());
    memberConditions(c);
    params = c.params();
    return d.select + c.text() + d.orderBy;
}

// ---- conditions ---------------------------------------------------------------------------------

TReportConditions TReportForm::filterConditions(const TConditionOptions &options) const {
    TReportConditions c;
    const QString dateColumn = options.dateColumn.isEmpty() ? d.dateColumn : options.dateColumn;
    if (options.dates && d.hasDates && !dateColumn.isEmpty()) {
        if (dtpFromDate->checked())
            c.addDate(dateColumn, QStringLiteral(">="), dtpFromDate->date());
        if (dtpToDate->checked())
            c.addDate(dateColumn, QStringLiteral("<="), dtpToDate->date());
    }
    if (options.dates && dtpFromDate1) {
        if (dtpFromDate1->checked())
            c.addDate(d.secondDateColumn, QStringLiteral(">="), dtpFromDate1->date());
        if (dtpToDate1->checked())
            c.addDate(d.secondDateColumn, QStringLiteral("<="), dtpToDate1->date());
    }
    TReportConditions goods;
    bool goodsPlaced = false;
    for (const TFilterControl &f : d.filters) {
        if (f.manual)
            continue;
        QString column = f.column;
        if (auto it = options.columns.find(f.control); it != options.columns.end()) {
            if (it->second.isEmpty())
                continue;
            column = it->second;
        }
        if (f.goodsLine && options.goodsSubselect) {
            addFilterCondition(goods, f, column);
            goodsPlaced = true;
            continue;
        }
        addFilterCondition(c, f, column);
    }
    if (goodsPlaced)
        c.addGroup(QStringLiteral("and F_code in (select F_code from %1 where (1=1) ")
                       .arg(d.goodsLineTable),
                   goods, QStringLiteral(") "));
    return c;
}

void TReportForm::addFilterCondition(TReportConditions &c, const TFilterControl &f,
                                     const QString &column) const {
    using Kind = TFilterControl::Kind;
    if (f.kind == Kind::RadioGroup) {
        const int item = radios_.at(f.control)->checkedId();
        if (item > 0 && item < f.fragments.size())
            c.add(f.fragments[item]);
        return;
    }
    if (f.kind == Kind::TypeCombo) {
        const int item = findChild<QComboBox *>(f.control)->currentIndex();
        if (item > 0 && item < f.values.size())
            c.add(QStringLiteral("and %1 = %2 ").arg(column, c.nextParam(f.values[item])));
        return;
    }
    c.addValue(column, f.match, filterText(f.control));
}

QString TReportForm::filterText(const QString &control) const {
    for (const TFilterControl &f : d.filters) {
        if (f.control != control)
            continue;
        QWidget *w = findChild<QWidget *>(control);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return filterValue(f, edit->text());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return filterValue(f, combo->currentText());
    }
    return {};
}

QString TReportForm::fromDateText() const {
    return d.hasDates && dtpFromDate->checked() ? dateLiteral(dtpFromDate->date())
                                                : QLatin1Char('\'') + DateFloor + '\'';
}

QString TReportForm::toDateText() const {
    return d.hasDates && dtpToDate->checked() ? dateLiteral(dtpToDate->date())
                                              : QLatin1Char('\'') + DateCeiling + '\'';
}

// ---- navigation ---------------------------------------------------------------------------------

grid::DataGrid *TReportForm::currentGrid() const {
    return rpcList->currentIndex() == 1 ? DBGridEh2 : DBGridEh1;
}

db::DataSet *TReportForm::currentQuery() const {
    return rpcList->currentIndex() == 1 ? QryTable1 : QryTable;
}

void TReportForm::showGrid(int index) {
    rpcList->setCurrentIndex(index == 1 && DBGridEh2 ? 1 : 0);
}

void TReportForm::tbFirstClick() {
    currentQuery()->first();
    tbFirst->setEnabled(false);
    tbPrior->setEnabled(false);
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
}

void TReportForm::tbPriorClick() {
    db::DataSet *q = currentQuery();
    if (q->bof()) {
        tbFirst->setEnabled(false);
        tbPrior->setEnabled(false);
    } else {
        q->prior();
    }
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
}

void TReportForm::tbNextClick() {
    db::DataSet *q = currentQuery();
    if (q->eof()) {
        tbLast->setEnabled(false);
        tbNext->setEnabled(false);
    } else {
        q->next();
    }
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
}

void TReportForm::tbLastClick() {
    currentQuery()->last();
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
    tbLast->setEnabled(false);
    tbNext->setEnabled(false);
}

// ---- sort, show-all, grouping -------------------------------------------------------------------

void TReportForm::titleClick(grid::DataGrid *g, int column) {
    db::DataSet *q = g->dataSet();
    if (d.titleSort == TTitleSort::None || !q->active() || column < 0 || column >= g->columnCount())
        return;
    const QString field = g->column(column).fieldName;
    // No marker or the down marker becomes up; up becomes down.
    auto &marks = markers_[g];
    auto it = marks.find(field);
    const bool up = it == marks.end() || !it->second;
    marks[field] = up;
    // A remark column only takes the marker.
    if (!field.toLower().contains(QLatin1String("mem"))) {
        const bool descending = up == (d.titleSort == TTitleSort::DescendingFirst);
        q->setSort(field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    QHeaderView *h = g->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TReportForm::applyShowAllFilter() {
    if (!CheckBox1 || !d.statistics.showAllFilter)
        return;
    db::DataSet *q = currentQuery();
    if (CheckBox1->isChecked())
        q->clearFilter();
    else
        q->setFilter(d.statistics.showAllFilter);
}

void TReportForm::showAllClick() {
    if (currentQuery()->active())
        applyShowAllFilter();
}

void TReportForm::groupingClick(int item) {
    groupItem_ = item;
    for (db::DataSet *q : {QryTable, QryTable1})
        if (q)
            q->close();
    const int c = DBGridEh1->findColumn(d.statistics.keyColumn);
    if (c >= 0)
        DBGridEh1->setColumnTitle(c, groupCaption());
    groupingChanged(item);
}

QString TReportForm::groupCaption() const {
    return d.statistics.groupItems.value(groupItem_);
}

QString TReportForm::groupKey() const {
    return d.statistics.groupKeys.value(groupItem_);
}

// ---- print, design, export ------------------------------------------------------------------

QString TReportForm::templateFile() const {
    return d.templateName + (d.priceSuffix ? session().PriceHiddenSuffix : QString());
}

QVariant TReportForm::reportValue(const QString &name) {
    if (!d.reportValues.contains(name))
        return {};
    if (name == QLatin1String("memoDate"))
        return TdmData::DateRangeText(
            dtpFromDate ? dtpFromDate->date() : QDate(), dtpFromDate && dtpFromDate->checked(),
            dtpToDate ? dtpToDate->date() : QDate(), dtpToDate && dtpToDate->checked());
    if (name == QLatin1String("sCurKHname"))
        return session().CompanyName;
    if (name == QLatin1String("memoCaption"))
        return groupCaption();
    return {};
}

void TReportForm::hookReportValues() {
    TdmData::frxReport1().setValueHandler(this, [this](const QString &name, QVariant &value) {
        const QVariant v = reportValue(name);
        if (v.isValid())
            value = v;
    });
}

void TReportForm::nPrintClick() {
    hookReportValues();
    dmData->PrintList(templateFile(), currentQuery());
}

QString TReportForm::dateRangeText() const {
    const bool from = dtpFromDate && dtpFromDate->checked(), to = dtpToDate && dtpToDate->checked();
    return TdmData::DateRangeText(from ? dtpFromDate->date() : QDate(), from,
                                  to ? dtpToDate->date() : QDate(), to);
}

QString TReportForm::gridPrintHeader() const {
    return d.hasDates && d.gridPrintDates ? dateRangeText() : QString();
}

void TReportForm::nPrint1Click() {
    dmData->PrintGrid(currentGrid(), windowTitle(), gridPrintHeader(), QStringLiteral("date"), 0);
}

void TReportForm::tbsetClick() {
    hookReportValues();
    dmData->DesignList(templateFile(), currentQuery(), d.designMode);
}

QString TReportForm::exportFileName() const {
    return d.exportFileName;
}

void TReportForm::tbExportClick() {
    dmData->ExportGrid(currentGrid(), exportFileName(), d.exportFilterIndex);
}

// ---- rows -------------------------------------------------------------------------------------

void TReportForm::rowStyle(const db::DataSet &rows, int pos, grid::CellStyle &style) {
    if (!d.rowColour || !d.rowColour->test || !d.rowColour->test(rows, pos))
        return;
    if (d.rowColour->style == TRowColour::Style::PaleOrange) {
        style.background = PaleOrange;
    } else {
        style.foreground = Qt::red;
        style.background = palette().color(QPalette::Button);
    }
}

bool TReportForm::rowDocument(const DocKindInfo *&kind, QString &number, QDate &day) {
    if (!d.drillDown)
        return false;
    const TDrillDown &dd = *d.drillDown;
    const db::DataSet &q = *currentQuery();
    number = q.asString(dd.numberField).trimmed();
    switch (dd.from) {
    case TDrillDown::KindFrom::RowFlag:
    case TDrillDown::KindFrom::Fixed: {
        const int flag = dd.from == TDrillDown::KindFrom::Fixed && dd.flags.size() == 1
                             ? dd.flags.front()
                             : int(q.asInt(dd.flagField));
        if (std::find(dd.flags.begin(), dd.flags.end(), flag) == dd.flags.end())
            return false;
        kind = findDocKind(dd.table, flag);
        day = QDate::fromString(q.asString(dd.dayField).left(10), QStringLiteral("yyyy-MM-dd"));
        return kind != nullptr;
    }
    case TDrillDown::KindFrom::NumberPrefix:
        kind = drillDownKindOfNumber(number, dd.prefixes);
        day = dayOfNumber(number);
        return kind != nullptr && day.isValid();
    }
    return false;
}

void TReportForm::openRowDocument() {
    db::DataSet *q = currentQuery();
    if (!d.drillDown || !q->active() || q->isEmpty())
        return;
    const DocKindInfo *kind = nullptr;
    QString number;
    QDate day;
    if (!rowDocument(kind, number, day) || !kind)
        return;
    OpenAtDocument(this, *kind, number, day,
                   d.drillDown->modal ? TOpenWay::Modal : TOpenWay::InMainWindow);
}

// ---- keys -------------------------------------------------------------------------------------

void TReportForm::clickIfEnabled(QToolButton *button) {
    if (button && button->isEnabled())
        button->click();
}

bool TReportForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != this && !isAncestorOf(w)) || !isEnabled())
        return false;
    if (event->type() == QEvent::FocusIn) {
        // Lists filled each time they take the focus.
        for (const TFilterControl &f : d.filters)
            if (f.fillOnFocus && watched->objectName() == f.control)
                fillList(f);
        return false;
    }
    return handleKey(watched, static_cast<QKeyEvent *>(event));
}

bool TReportForm::handleKey(QObject *watched, const QKeyEvent *key) {
    const int k = key->key();
    if (key->modifiers() & Qt::ControlModifier) {
        if (k != Qt::Key_Q)
            return false;
        clickIfEnabled(tbQuery);
        return true;
    }
    switch (k) {
    case Qt::Key_Escape:
        clickIfEnabled(tbExit);
        return true;
    case Qt::Key_PageUp:
        clickIfEnabled(tbPrior);
        return true;
    case Qt::Key_PageDown:
        clickIfEnabled(tbNext);
        return true;
    // In a text box these keys edit the text, as in the master lists.
    case Qt::Key_End:
        if (isTextBox(watched))
            return false;
        clickIfEnabled(tbLast);
        return true;
    case Qt::Key_Home:
        if (isTextBox(watched))
            return false;
        clickIfEnabled(tbFirst);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isMemo(watched))
            return false;
        focusNextChild();
        return true;
    default:
        return false;
    }
}
