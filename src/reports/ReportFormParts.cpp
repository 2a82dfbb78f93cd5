/*
 * Turns the report description d into a working window and reads the filled controls back as a
 * db::Condition. Each filter's control name is the link between the stages: it is given to the
 * widget at build time and looked up again through findChild or radios_ when lists are filled and
 * conditions are made. The builders must therefore run before formShow, filterConditions and
 * period. Optional parts leave their member pointers unset, and later methods test either the
 * pointer or the same field of d that decided the building.
 */
#include "reports/ReportForm.h"

#include "basedata/CheckDatePicker.h"
#include "basedata/DlgCltXz.h"
#include "basedata/DlgGoodXz.h"
#include "basedata/FrmTreeCodeMan.h"
#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/CategoryPath.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/grid/DataGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

// The report window's parts: tool bar, filter panel from the filter table, grids, the show
// defaults, and the conditions the filled controls give.

// ---- building -----------------------------------------------------------------------------------

void TReportForm::buildToolBar() {
    ToolBar1 = named<QToolBar>(this, "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbQuery = listparts::addToolButton(ToolBar1, "tbQuery", QStringLiteral("查询"), "edit-find");
    ToolBar1->addSeparator();
    // The buttons are assigned by position, so this order has to match the order in which
    // addNavigationButtons returns them.
    std::tie(tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbset, tbExport, tbExit) =
        listparts::addNavigationButtons(ToolBar1, d.exportButton, d.exportCaption);

    // With MenuButtonPopup only the arrow opens the menu. A click on the button itself still emits
    // clicked and goes through the handler connected further down, so both ways of printing stay
    // available.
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

// The order of the calls is the order on screen, because every control takes the next free cell.
// Dates come first, then the filters in table order, then the statistics controls; moving an entry
// of d.filters shifts all that follow it.
void TReportForm::buildPanel() {
    GroupBox1 = named<QGroupBox>(this, "GroupBox1");
    panelLayout = new QGridLayout(GroupBox1);
    if (d.hasDates) {
        dtpFromDate = named<TCheckDatePicker>(GroupBox1, "dtpFromDate");
        dtpToDate = named<TCheckDatePicker>(GroupBox1, "dtpToDate");
        addFilterWidget(d.dateLabel + QStringLiteral(" 自"), dtpFromDate);
        addFilterWidget(QStringLiteral("至"), dtpToDate);
    }
    // The second date pair depends on its column name alone, not on hasDates. Later methods test
    // the pointer dtpFromDate1 to learn whether the pair was built.
    if (!d.secondDateColumn.isEmpty()) {
        dtpFromDate1 = named<TCheckDatePicker>(GroupBox1, "dtpFromDate1");
        dtpToDate1 = named<TCheckDatePicker>(GroupBox1, "dtpToDate1");
        addFilterWidget(d.secondDateLabel + QStringLiteral(" 自"), dtpFromDate1);
        addFilterWidget(QStringLiteral("至"), dtpToDate1);
    }
    for (const TFilterControl &f : d.filters)
        buildFilterControl(f);
    buildStatistics();
}

// Puts a control into the next cell and returns its caption label, or null when the label text is
// empty; the caption's column then stays blank. A cell spans two grid columns: panelCell_ 4 gives
// row 1 and column 2, so the caption sits in column 2 and the control in column 3.
QLabel *TReportForm::addFilterWidget(const QString &label, QWidget *widget) {
    // Three labelled controls to a row.
    const int row = panelCell_ / 3, col = (panelCell_ % 3) * 2;
    QLabel *caption = nullptr;
    if (!label.isEmpty()) {
        caption = new QLabel(label, GroupBox1);
        panelLayout->addWidget(caption, row, col);
    }
    panelLayout->addWidget(widget, row, col + 1);
    ++panelCell_;
    return caption;
}

// The kind is read at the moment of the call, so a filter tied to a radio group follows the
// current choice. A negative result makes the partner pick button do nothing.
int TReportForm::partnerKindOf(const TFilterControl &f) const {
    return f.partnerKindRadio.isEmpty() ? f.partnerKind : radioItem(f.partnerKindRadio);
}

// The object name f.control is what fillList, addFilterCondition and filterText search for later,
// so it must be unique within the window. Radio groups are found through radios_ instead.
void TReportForm::buildFilterControl(const TFilterControl &f) {
    using Kind = TFilterControl::Kind;
    // A control in its predecessor's place goes into that cell, under the label already there.
    const auto place = [this, &f](QWidget *widget) {
        // Stepping the counter back makes addFilterWidget use the previous cell and leaves the
        // count unchanged: 5 becomes 4, the widget goes to row 1, and the count is 5 again. The
        // filter's own label is not used here. The very first cell has no predecessor, so such a
        // filter is placed normally.
        if (f.samePlace && panelCell_ > 0) {
            --panelCell_;
            addFilterWidget(QString(), widget);
            return;
        }
        if (QLabel *label = addFilterWidget(f.label, widget); label && !f.labelName.isEmpty())
            label->setObjectName(f.labelName);
    };
    switch (f.kind) {
    case Kind::Edit:
        place(named<QLineEdit>(GroupBox1, f.control));
        return;
    // NoInsert keeps text that the operator types and confirms out of the list; the typed text
    // itself is still what filterText reads.
    case Kind::Combo: {
        auto *combo = named<QComboBox>(GroupBox1, f.control);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        place(combo);
        return;
    }
    // Not editable, since the condition is found by position: entry i of items stands for entry i
    // of values, and entry 0 means no condition. Both lists must keep the same order.
    case Kind::TypeCombo: {
        auto *combo = named<QComboBox>(GroupBox1, f.control);
        combo->addItems(f.items);
        place(combo);
        return;
    }
    // The caption goes into the box title, so the cell gets no label. Button ids are the item
    // positions, which addFilterCondition uses to index f.fragments.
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
        // The group needs at least one item, as button(0) is null for an empty list. Item 0 is the
        // choice that adds no condition.
        group->button(0)->setChecked(true);
        radios_[f.control] = group;
        addFilterWidget(QString(), box);
        return;
    }
    case Kind::PartnerBox:
    case Kind::GoodsBox:
    case Kind::CategoryBox: {
        auto *box = named<QLineEdit>(GroupBox1, f.control);
        // filterText asks isPathBox to tell these boxes from plain edits and then reads the
        // category through categorypath rather than from the visible text.
        if (f.kind == Kind::CategoryBox)
            categorypath::markBox(box);
        QAction *pick =
            box->addAction(QIcon::fromTheme("document-open"), QLineEdit::TrailingPosition);
        pick->setObjectName(f.control + QStringLiteral("Button"));
        // The filter is captured by value, so the handler owns its copy after this call has
        // returned. The partner kind is still worked out at each click.
        connect(pick, &QAction::triggered, this, [this, box, f] {
            if (f.kind == Kind::PartnerBox) {
                if (const int kind = partnerKindOf(f); kind >= 0)
                    box->setText(PickPartnerName(this, kind, box->text()));
            } else if (f.kind == Kind::GoodsBox)
                // Started empty: a cancelled pick clears the goods filter.
                box->setText(PickGoodsCode(this, QString()));
            else
                categorypath::setPath(box, PickCategory(this, categorypath::path(box), 2));
        });
        place(box);
        return;
    }
    }
}

// Builds the grouping radios and the show-all box, each only if the description gives it a text.
// The frame gets the suffix Box because the plain control name belongs to the button group.
void TReportForm::buildStatistics() {
    const TStatistics &s = d.statistics;
    if (!s.groupItems.isEmpty()) {
        auto *box = named<QGroupBox>(GroupBox1, s.groupControl + QStringLiteral("Box"));
        auto *layout = new QHBoxLayout(box);
        rgXM = new QButtonGroup(box);
        rgXM->setObjectName(s.groupControl);
        for (int i = 0; i < s.groupItems.size(); ++i) {
            auto *b = new QRadioButton(s.groupItems[i], box);
            b->setObjectName(s.groupControl + QString::number(i));
            rgXM->addButton(b, i);
            layout->addWidget(b);
        }
        // groupDefault must be a valid position in groupItems.
        rgXM->button(s.groupDefault)->setChecked(true);
        // Checking a button in code does not emit idClicked, so the choice is recorded by hand
        // here and formShow calls groupingClick itself.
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

// Creates a read-only grid on the given dataset, with key as the name for its stored layout. With
// no columns given, setColumns is left out and formShow later skips the column formats too.
grid::DataGrid *TReportForm::buildGrid(const QString &name, db::DataSet *query, const QString &key,
                                       const std::vector<grid::GridColumn> &columns) {
    auto *g = named<grid::DataGrid>(this, name);
    g->setDataSet(query);
    if (!columns.empty())
        g->setColumns(columns);
    g->setReadOnly(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    const listparts::LayoutPopup popup = listparts::addLayoutPopup(g, this, [key] { return key; });
    // A window can have two grids, each with its own popup; N1 and N2 keep the actions of the
    // first grid built.
    if (!N1) {
        N1 = popup.N1;
        N2 = popup.N2;
    }
    // The grid may paint while the dataset is closed, hence the test. The column is passed on as a
    // field name, so colouring does not depend on the order of the columns. The dataset is held as
    // a bare pointer and must live as long as the grid paints.
    g->setCellStyleHook([this, query, g](int pos, int column, grid::CellStyle &style) {
        if (query->active())
            cellStyle(*query, pos, g->column(column).fieldName, style);
    });
    connect(g, &grid::DataGrid::titleClicked, this, [this, g](int c) { titleClick(g, c); });
    connect(g, &QAbstractItemView::doubleClicked, this, &TReportForm::openRowDocument);
    return g;
}

// ---- show defaults --------------------------------------------------------------------------

void TReportForm::formShow() {
    // The default period runs from the first of the current month to today: on the 17th it covers
    // the 1st to the 17th.
    const QDate today = QDate::currentDate();
    if (d.hasDates) {
        dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
        dtpToDate->setDate(today);
        dtpFromDate->setChecked(d.datesChecked);
        dtpToDate->setChecked(d.datesChecked);
    }
    // The second pair only receives dates; datesChecked governs the ticks of the first pair alone.
    if (dtpFromDate1) {
        dtpFromDate1->setDate(QDate(today.year(), today.month(), 1));
        dtpToDate1->setDate(today);
    }
    fillLists();
    setStatusText(3, QStringLiteral("Kestrow软件  "));
    if (d.resultGrid)
        dmData->LoadGridLayout(DBGridEh1, d.layoutKey);
    if (DBGridEh2)
        dmData->LoadGridLayout(DBGridEh2, d.secondLayoutKey);
    // No click has happened yet, so the default grouping recorded by buildStatistics is applied
    // here.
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

// Lists marked to fill on focus are left out unless fillAtShowToo is set, which keeps their
// statements from running when the window opens.
void TReportForm::fillLists() {
    for (const TFilterControl &f : d.filters)
        if (f.kind == TFilterControl::Kind::Combo && !f.fillSql.isEmpty() &&
            (!f.fillOnFocus || f.fillAtShowToo))
            fillList(f);
}

void TReportForm::fillList(const TFilterControl &f) {
    // A list offers values; its text stays what the operator typed (empty at show), so a
    // filled list adds no condition by itself.
    auto *combo = findChild<QComboBox *>(f.control);
    const QString typed = combo->currentText();
    dmData->FillCombo(f.fillSql, combo);
    // Clearing the index of an editable combo also clears its text, so the saved text has to be
    // put back last.
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

// The panel number must be a valid position in panels_, as it is used directly as an index.
void TReportForm::setStatusText(int panel, const QString &text) {
    panels_[size_t(panel)]->setText(text);
}

// ---- conditions ---------------------------------------------------------------------------------

db::Condition TReportForm::filterConditions(const TConditionOptions &options) const {
    // Gathers the conditions in a fixed order: first date pair, second pair, then the filters in
    // table order. The options let one panel serve several statements by changing the date column,
    // renaming or dropping single filters, and moving line filters into a sub-select.
    db::Condition c;
    const QString dateColumn = options.dateColumn.isEmpty() ? d.dateColumn : options.dateColumn;
    // Each end counts only if ticked, so one tick alone gives a range open on the other side.
    if (options.dates && d.hasDates && !dateColumn.isEmpty()) {
        if (dtpFromDate->checked())
            c.addDate(dateColumn, QStringLiteral(">="), dtpFromDate->date());
        if (dtpToDate->checked())
            c.addDate(dateColumn, QStringLiteral("<="), dtpToDate->date());
    }
    // The second pair keeps its own column; options.dateColumn replaces only that of the first.
    if (options.dates && dtpFromDate1) {
        if (dtpFromDate1->checked())
            c.addDate(d.secondDateColumn, QStringLiteral(">="), dtpFromDate1->date());
        if (dtpToDate1->checked())
            c.addDate(d.secondDateColumn, QStringLiteral("<="), dtpToDate1->date());
    }
    // Line filters are collected apart so that they share one sub-select and must all hold on the
    // same line, not on different lines of one document.
    db::Condition goods;
    bool goodsPlaced = false;
    for (const TFilterControl &f : d.filters) {
        if (f.manual)
            continue;
        QString column = f.column;
        // An entry for the control replaces its column in this statement; an entry with an empty
        // column drops the filter from it.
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
    // The (1=1) gives the first collected condition something to follow, since the fragments begin
    // with "and".
    if (goodsPlaced)
        c.addGroup(QStringLiteral("and F_code in (select F_code from %1 where (1=1) ")
                       .arg(d.goodsLineTable),
                   goods, QStringLiteral(") "));
    return c;
}

void TReportForm::addFilterCondition(db::Condition &c, const TFilterControl &f,
                                     const QString &column) const {
    using Kind = TFilterControl::Kind;
    // The test for item > 0 covers both the neutral first button and checkedId's -1 for no choice.
    // Fragments are complete conditions, so column plays no part here.
    if (f.kind == Kind::RadioGroup) {
        const int item = radios_.at(f.control)->checkedId();
        if (item > 0 && item < f.fragments.size())
            c.add(f.fragments[item]);
        return;
    }
    if (f.kind == Kind::TypeCombo) {
        // Index 0 is the neutral entry and -1 means nothing is selected; neither adds a condition.
        // The value is handed to nextParam, and only what that returns enters the text.
        const int item = findChild<QComboBox *>(f.control)->currentIndex();
        if (item > 0 && item < f.values.size())
            c.add(QStringLiteral("and %1 = %2 ").arg(column, c.nextParam(f.values[item])));
        return;
    }
    c.addValue(column, f.match, filterText(f.control));
}

// The filter entry is looked up before the widget because its match decides how the text is read.
// A control that is not in d.filters gives an empty string.
QString TReportForm::filterText(const QString &control) const {
    for (const TFilterControl &f : d.filters) {
        if (f.control != control)
            continue;
        QWidget *w = findChild<QWidget *>(control);
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!categorypath::isPathBox(edit))
                return filterValue(f, edit->text());
            // A Contains match takes the box's search text; other matches take its category path.
            return filterValue(f, f.match == db::Match::Contains ? categorypath::searchText(edit)
                                                                 : categorypath::path(edit));
        }
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return filterValue(f, combo->currentText());
    }
    return {};
}

// An unticked end keeps the floor or ceiling that TReportPeriod starts with, so the result can
// always be bound. Only the first date pair counts.
TReportPeriod TReportForm::period() const {
    TReportPeriod p;
    const QString format = QStringLiteral("yyyy-MM-dd");
    if (d.hasDates && dtpFromDate->checked())
        p.from = dtpFromDate->date().toString(format);
    if (d.hasDates && dtpToDate->checked())
        p.to = dtpToDate->date().toString(format);
    return p;
}
