/*
 * Builds a dialog from a TLinePickerDescription and copies listed lines into a target document
 * through IDocumentSurface. The constructor lays out the filters and grids; query() then fills the
 * work table if the partner changed, turns the filter boxes into SQL conditions and opens the
 * documents in QryMain. Each move in QryMain runs listLines(), which reopens QryTable with the
 * line conditions stored by the last query(), so query() must have set them first. Picking sends
 * the current QryTable row through the description's lineValues to the target. The linepickers
 * functions open such a dialog from a document form, and compose the SQL that computes outstanding
 * quantities and the values of a new target line.
 */
#include "trade/LinePickerForm.h"

#include "basedata/CategoryFilter.h"
#include "basedata/DlgCltXz.h"
#include "basedata/DlgGoodXz.h"
#include "basedata/FrmTreeCodeMan.h"
#include "core/CategoryPath.h"
#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Condition.h"
#include "platform/db/Statement.h"
#include "platform/ui/Named.h"
#include "platform/ui/Services.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"
#include "trade/DocumentForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Filter = TLinePickerDescription::Filter;

// The date test comes before isListFilter() wherever a filter's kind is decided, so a From or To
// filter gets a date box whatever its chooser says.
bool isDateFilter(const Filter &f) {
    return f.test == Filter::Test::From || f.test == Filter::Test::To;
}

// Here the chooser decides, not the test: such a filter is a combo box, and its text is read from
// a QComboBox instead of a QLineEdit.
bool isListFilter(const Filter &f) {
    return f.chooser == Filter::Chooser::Employees || f.chooser == Filter::Chooser::Depots;
}

// Both buildFilters(), which creates the tick, and query(), which looks it up by objectName, go
// through this, so the two names cannot drift apart. A box "dtFrom" without a tickName gives
// "dtFromCheck".
QString tickName(const Filter &f) {
    return f.tickName.isEmpty() ? f.box + "Check" : f.tickName;
}

// The columns of one grid: the layout saved under its key, else the description's; price
// columns hidden from an operator without the price right where the picker hides them.
void setUpGrid(grid::DataGrid *grid, const std::vector<grid::GridColumn> &columns,
               const QString &layoutKey, TColumnFormat formatKind, bool hidePrices) {
    grid->setColumns(columns);
    grid->setReadOnly(true);
    if (!layoutKey.isEmpty())
        dmData->LoadGridLayout(grid, layoutKey);
    // Comes after the saved layout, so that formats and price hiding act on the columns finally in
    // place.
    dmData->ApplyColumnFormats(grid, formatKind,
                               hidePrices ? TPriceHiding::Hidden : TPriceHiding::None);
}

} // namespace

TLinePickerForm::TLinePickerForm(const TLinePickerDescription &description,
                                 IDocumentSurface &target, QWidget *parent)
    : QDialog(parent), d(description), target_(target) {
    setObjectName(d.formName);
    setWindowTitle(d.caption);
    auto *v = new QVBoxLayout(this);
    const bool withDocuments = !d.documentsSql.isEmpty();

    ToolBar1 = named<QToolBar>(this, "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto button = [this](const QString &name, const QString &caption, const QString &icon) {
        auto *b = named<QToolButton>(ToolBar1, name);
        b->setText(caption);
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        ToolBar1->addWidget(b);
        return b;
    };
    tbQuery = button("tbQuery", "查询", "edit-find");
    tbDanXuan = button("tbDanXuan", "单选", "list-add");
    tbQuanXuan = button("tbQuanXuan", "整单", "go-bottom");
    tbFirst = button("tbFirst", "首张", "go-first");
    tbPrior = button("tbPrior", "上张", "go-previous");
    tbNext = button("tbNext", "下张", "go-next");
    tbLast = button("tbLast", "末张", "go-last");
    tbExit = button("tbExit", "退出", "application-exit");
    connect(tbQuery, &QToolButton::clicked, this, &TLinePickerForm::query);
    connect(tbDanXuan, &QToolButton::clicked, this, &TLinePickerForm::pickLine);
    connect(tbQuanXuan, &QToolButton::clicked, this, &TLinePickerForm::pickDocument);
    // The four moves read QryMain at the click, not now: the data set is created further down in
    // this constructor.
    connect(tbFirst, &QToolButton::clicked, this, [this] { QryMain->first(); });
    connect(tbPrior, &QToolButton::clicked, this, [this] { QryMain->prior(); });
    connect(tbNext, &QToolButton::clicked, this, [this] { QryMain->next(); });
    connect(tbLast, &QToolButton::clicked, this, [this] { QryMain->last(); });
    // Closing accepts rather than rejects; lines already picked are on the target and are not
    // taken back.
    connect(tbExit, &QToolButton::clicked, this, &QDialog::accept);
    v->addWidget(ToolBar1);
    // Without documents there is no whole document to take and nothing to move through.
    if (!withDocuments)
        for (QAction *a : ToolBar1->actions())
            for (QToolButton *b : {tbQuanXuan, tbFirst, tbPrior, tbNext, tbLast})
                if (ToolBar1->widgetForAction(a) == b)
                    a->setVisible(false);

    auto *filters = named<QGroupBox>(this, "GroupBox1");
    buildFilters(filters);
    v->addWidget(filters);

    QryMain = named<db::DataSet>(this, "QryMain");
    QryTable = named<db::DataSet>(this, "QryTable");
    auto *split = new QSplitter(Qt::Vertical, this);
    if (withDocuments) {
        DBGridEh1 = named<grid::DataGrid>(split, "DBGridEh1");
        DBGridEh1->setDataSet(QryMain);
        setUpGrid(DBGridEh1, d.documentColumns, d.documentsGridKey, TColumnFormat::DocumentLines,
                  d.hidePrices);
        // The layout key goes to the menu as well, so what it saves is what setUpGrid() loads at
        // the next opening.
        addGridMenu(DBGridEh1, d.documentsGridKey, "");
    }
    // The lines' grid: the only one, DBGridEh1, when there are no documents.
    DBGridEh2 = named<grid::DataGrid>(split, withDocuments ? "DBGridEh2" : "DBGridEh1");
    // DBGridEh2 is the lines' grid in both forms of the picker, even when its objectName is
    // "DBGridEh1"; DBGridEh1 stays null without documents, and later code tests it for that.
    DBGridEh2->setDataSet(QryTable);
    setUpGrid(DBGridEh2, d.lineColumns, d.linesGridKey, d.linesFormat, d.hidePrices);
    addGridMenu(DBGridEh2, d.linesGridKey, withDocuments ? "1" : "");
    // The hook hands over the row position being drawn, which need not be the current row, so a
    // lineStyle must read its values at pos.
    if (d.lineStyle)
        DBGridEh2->setCellStyleHook([this](int pos, int, grid::CellStyle &style) {
            d.lineStyle(*QryTable, pos, style);
        });
    v->addWidget(split, 1);

    // Moving to another document replaces the lines below and sets the move buttons anew. Both
    // need QryTable and the toolbar, which exist by now.
    QryMain->afterScroll = [this](db::DataSet &) {
        listLines();
        enableMoves();
    };
    // A double click in either grid takes the current row of the lines' grid, also when the click
    // fell on a document.
    for (grid::DataGrid *g : {DBGridEh1, DBGridEh2})
        if (g)
            connect(g, &QAbstractItemView::doubleClicked, this, &TLinePickerForm::pickLine);
    enableMoves();
    resize(900, 600);
    // Must stay last, since query() reads the filter boxes, grids and data sets made above. It
    // runs inside the constructor, so workTablePartner() resolves to this class's version here,
    // and the boxes still hold their starting values: setFilterText() can only be called
    // afterwards.
    if (d.listOnOpen)
        query();
}

// The suffix keeps the objectNames of two menus in one window apart: "miSave" belongs to the first
// grid and "miSave1" to the lines' grid when documents are shown above it.
void TLinePickerForm::addGridMenu(grid::DataGrid *grid, const QString &layoutKey,
                                  const QString &suffix) {
    auto *menu = new QMenu(grid);
    menu->setObjectName("PopupMenu" + suffix);
    auto item = [menu, &suffix](const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name + suffix);
        return a;
    };
    connect(item("miDisp", "显示字段列表"), &QAction::triggered, this,
            [grid] { dmData->ChooseVisibleColumns(grid); });
    QAction *save = item("miSave", "保存当前设置");
    // Without a key there is nothing to save the layout under.
    save->setEnabled(!layoutKey.isEmpty());
    connect(save, &QAction::triggered, this,
            [grid, layoutKey] { dmData->ConfirmSaveGridLayout(grid, layoutKey); });
    // Acts on the current row of the lines' grid, whichever grid the menu was opened on.
    connect(item("miXZ", "当前货品选择"), &QAction::triggered, this, &TLinePickerForm::pickLine);
    QAction *whole = item("miZDxz", "当前整单选择");
    whole->setVisible(!d.documentsSql.isEmpty()); // a list of lines alone has no whole document
    connect(whole, &QAction::triggered, this, &TLinePickerForm::pickDocument);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the coordinates of the viewport, not of the whole grid with its header,
    // hence the mapping through viewport().
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint &p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
}

// Record numbers count from 0: with three documents, record 0 disables the first pair of buttons
// and record 2 (3 - 1) the second. With no open or filled list all four are disabled and recNo()
// is not consulted.
void TLinePickerForm::enableMoves() {
    const bool any = QryMain->active() && !QryMain->isEmpty();
    const bool atFirst = !any || QryMain->recNo() <= 0;
    const bool atLast = !any || QryMain->recNo() >= QryMain->recordCount() - 1;
    tbFirst->setEnabled(!atFirst);
    tbPrior->setEnabled(!atFirst);
    tbNext->setEnabled(!atLast);
    tbLast->setEnabled(!atLast);
}

void TLinePickerForm::buildFilters(QGroupBox *box) {
    auto *g = new QGridLayout(box);
    int i = 0;
    for (const Filter &f : d.filters) {
        // Three filters to a row, each taking a label column and an input column. The fifth filter
        // has i = 4, so row 1 and column 2, with its input in column 3.
        const int row = i / 3, column = (i % 3) * 2;
        ++i;
        QWidget *input = nullptr;
        if (isDateFilter(f)) {
            auto *date = named<QDateEdit>(box, f.box);
            date->setCalendarPopup(true);
            date->setDisplayFormat("yyyy-MM-dd");
            // From starts at the first of the current month and To at today, so ticking both
            // covers the month so far.
            date->setDate(f.test == Filter::Test::From
                              ? QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)
                              : QDate::currentDate());
            // Unticked when the picker opens: no date condition until the operator asks.
            auto *tick = named<QCheckBox>(box, tickName(f));
            auto *pair = new QWidget(box);
            auto *h = new QHBoxLayout(pair);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(tick);
            h->addWidget(date, 1);
            input = pair;
        } else if (isListFilter(f)) {
            auto *list = named<QComboBox>(box, f.box);
            list->setEditable(true);
            // Only the depots are narrowed by the session's name filter, which is spliced in as
            // SQL text before the order clause and therefore has to bring its own leading "and".
            dmData->FillCombo(f.chooser == Filter::Chooser::Employees
                                  ? QStringLiteral("select F_Name from t_employee where F_flag = 0")
                                  : "select f_name from T_depot Where (F_flag = 0) " +
                                        session().DepotNameFilter + " order by F_code",
                              list);
            // Qt makes the first item of a newly filled combo box current; blanking the text keeps
            // that name from acting as a filter nobody chose.
            list->setEditText(QString());
            input = list;
        } else {
            auto *edit = named<QLineEdit>(box, f.box);
            if (f.chooser == Filter::Chooser::Category)
                categorypath::markBox(edit);
            if (f.chooser != Filter::Chooser::None) {
                QAction *pick = edit->addAction(QIcon::fromTheme("document-open"),
                                                QLineEdit::TrailingPosition);
                pick->setObjectName(f.box + "Button");
                pick->setText("…");
                // The filter is captured by copy, so the action does not depend on the loop's
                // reference into d.filters.
                connect(pick, &QAction::triggered, this, [this, f] { chooseFor(f); });
            }
            input = edit;
        }
        auto *label = new QLabel(f.label, box);
        label->setObjectName(f.labelName);
        g->addWidget(label, row, column);
        g->addWidget(input, row, column + 1);
    }
    // Comes after the loop because buildSignBoxes() places its group below the rows already in the
    // grid.
    if (!d.outstandingColumn.isEmpty())
        buildSignBoxes(box);
}

// Only built when the description has an outstandingColumn, the same condition under which query()
// calls signCondition(), which finds these boxes by name.
void TLinePickerForm::buildSignBoxes(QGroupBox *box) {
    auto *signs = new QGroupBox("待发数量：(包含)", box);
    auto *h = new QHBoxLayout(signs);
    for (const auto &[name, caption] : {std::pair{"CheckBox3", "大于零"},
                                        std::pair{"CheckBox1", "等于零"},
                                        std::pair{"CheckBox2", "小于零"}}) {
        auto *c = named<QCheckBox>(signs, name);
        c->setText(caption);
        c->setChecked(QString(name) == "CheckBox3");
        // clicked comes only from the operator, not from setChecked(), so setting a tick in code
        // does not run a query.
        connect(c, &QCheckBox::clicked, this, &TLinePickerForm::query);
        h->addWidget(c);
    }
    // Relies on buildFilters() having given the box a QGridLayout. The span of 6 is its three
    // label and input pairs.
    auto *g = static_cast<QGridLayout *>(box->layout());
    g->addWidget(signs, g->rowCount(), 0, 1, 6);
}

// Sums of decimal quantities: what lies within 5e-10 of zero is zero.
QString TLinePickerForm::signCondition() const {
    // The three tests meet without gap or overlap: 5e-10 itself counts as positive, -5e-10 as
    // negative, and what lies strictly between as zero. In binary fractions 0.1 + 0.2 - 0.3 leaves
    // about 5.6e-17, which is listed as zero.
    const QString &c = d.outstandingColumn;
    QStringList signs;
    if (findChild<QCheckBox *>("CheckBox3")->isChecked())
        signs << c + " >= 5e-10";
    if (findChild<QCheckBox *>("CheckBox1")->isChecked())
        signs << "abs(" + c + ") < 5e-10";
    if (findChild<QCheckBox *>("CheckBox2")->isChecked())
        signs << c + " <= -5e-10";
    // The parentheses hold the "or" together among the other conditions joined by "and". With no
    // box ticked, 1 <> 1 is false for every row.
    return " And (" + (signs.isEmpty() ? QStringLiteral("1 <> 1") : signs.join(" or ")) + ")";
}

// tempCode := the key of every line on the target. A failure is said: the list would otherwise
// offer lines the target already has.
void TLinePickerForm::leaveOutTargetLines() {
    try {
        db::Connection &conn = dmData->ADOcnn();
        db::exec(QStringLiteral("delete from tempCode"), {}, conn);
        // Read anew on each call, since every pick adds a line to the target. A target whose lines
        // are not open leaves tempCode empty, and so leaves nothing out.
        const db::DataSet &lines = target_.detailLines();
        for (int pos = 0; lines.active() && pos < lines.recordCount(); ++pos) {
            // The columns are joined without a separator, in the order of leaveOutLineColumns, and
            // must give the same text as the key expression in query(): number "A1" and goods "G7"
            // become "A1G7". Trimming serves only the test for emptiness; the key is stored as it
            // stands.
            QString key;
            for (const QString &column : d.leaveOutLineColumns)
                key += lines.valueAt(pos, column).toString();
            // The target's pending empty line is on no listed row.
            if (!key.trimmed().isEmpty())
                db::exec(QStringLiteral("insert into tempCode(F_code) values(:Code)"),
                         {{"Code", key}}, conn);
        }
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
    }
}

// Reached only from the pick action of a line edit, so the box is a QLineEdit. The list choosers
// have a combo box and no such action, and appear in the switch only to complete it.
void TLinePickerForm::chooseFor(const Filter &f) {
    auto *edit = findChild<QLineEdit *>(f.box);
    switch (f.chooser) {
    case Filter::Chooser::Partner:
        edit->setText(PickPartnerName(this, d.partnerKind, edit->text()));
        break;
    case Filter::Chooser::Category:
        // A category box is read and written through categorypath, as filterText() does, because
        // its path is not taken from the plain text of the edit.
        categorypath::setPath(edit, PickCategory(this, categorypath::path(edit)));
        break;
    case Filter::Chooser::Goods:
        edit->setText(PickGoodsCode(this, QString()));
        break;
    case Filter::Chooser::None:
    case Filter::Chooser::Employees:
    case Filter::Chooser::Depots:
        break;
    }
}

// Serves line edits and combo boxes. A name that fits neither, such as that of a date box, changes
// nothing. The lists are not refreshed; the text counts from the next query().
void TLinePickerForm::setFilterText(const QString &box, const QString &text) {
    if (auto *e = findChild<QLineEdit *>(box))
        e->setText(text);
    else if (auto *c = findChild<QComboBox *>(box))
        c->setEditText(text);
}

// Not for date filters, whose box is neither a combo box nor a line edit of that name; query()
// deals with those before it calls this.
QString TLinePickerForm::filterText(const Filter &f) const {
    if (isListFilter(f))
        return findChild<QComboBox *>(f.box)->currentText().trimmed();
    const auto *edit = findChild<QLineEdit *>(f.box);
    return categorypath::isPathBox(edit) ? categorypath::path(edit) : edit->text().trimmed();
}

// A Partner box overrides the target's partner even when it is empty; with several such boxes the
// last in the description decides.
QString TLinePickerForm::workTablePartner() const {
    QString partner = target_.partnerName();
    for (const Filter &f : d.filters)
        if (f.test == Filter::Test::Partner)
            partner = filterText(f);
    return partner;
}

void TLinePickerForm::setFillSql(const QStringList &sql) {
    d.fillSql = sql;
    // An unset optional equals no partner, so the next fillWorkTable() runs the new statements
    // even for an unchanged partner.
    filledFor_.reset();
}

void TLinePickerForm::fillWorkTable() {
    if (d.workTable.isEmpty())
        return;
    const QString partner = workTablePartner();
    // Skipping the rebuild also keeps lines already taken by pickLine() out of the table while the
    // partner stays the same. At the first call the optional is unset and differs even from an
    // empty name, so the table is built.
    if (filledFor_ == partner)
        return;
    // The work table is the connection's own: no other workstation sees or empties it.
    db::exec("delete from " + d.workTable);
    for (const QString &sql : d.fillSql)
        db::exec(sql, {{"Partner", partner}});
    filledFor_ = partner;
}

bool TLinePickerForm::query() {
    try {
        // Must come first: the conditions below may select from the work table, and both lists
        // read what it holds.
        fillWorkTable();
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
        return false;
    }
    db::Condition documents, lines;
    // One counter for both condition sets, because addGroup() below can bring the line conditions
    // into the documents' statement, where two category filters need different parameter names:
    // Category1, Category2.
    int categories = 0;
    for (const Filter &f : d.filters) {
        db::Condition &c = f.onLines ? lines : documents;
        if (isDateFilter(f)) {
            // An unticked date adds no condition, whatever day its box shows.
            if (findChild<QCheckBox *>(tickName(f))->isChecked()) {
                // Up to the next day: the chosen day in whole, whatever time a document carries.
                const bool from = f.test == Filter::Test::From;
                // From the 3rd to the 5th becomes >= the 3rd and < the 6th, so a document stamped
                // 23:59 on the 5th is still included.
                c.addDate(f.column, from ? ">=" : "<",
                          findChild<QDateEdit *>(f.box)->date().addDays(from ? 0 : 1));
            }
        } else if (f.test == Filter::Test::Partner) {
            c.add(QStringLiteral("and %1 = %2 ").arg(f.column, c.nextParam(filterText(f))));
        } else if (f.test == Filter::Test::InCategory) {
            const QString condition =
                categoryCondition(f.column, filterText(f), c.params(),
                                  QStringLiteral("Category%1").arg(++categories));
            if (!condition.isEmpty())
                c.add("and " + condition + " ");
        } else {
            c.addValue(f.column,
                       f.test == Filter::Test::StartsWith ? db::Match::Prefix : db::Match::Contains,
                       filterText(f));
        }
    }
    if (!d.outstandingColumn.isEmpty())
        lines.add(signCondition());
    // A row is dropped when its key is among the target's keys in tempCode. The goods column is
    // qualified with the work table's name because tempCode has an F_code of its own: a bare
    // F_code inside the subquery would mean that one, not the listed row's goods.
    if (!d.leaveOutKey.isEmpty())
        lines.add(QStringLiteral(" And not exists (select 1 from tempCode k where k.F_code = %1)")
                      .arg(d.leaveOutGoodsColumn.isEmpty()
                               ? d.leaveOutKey
                               : QStringLiteral("%1 || %2.%3")
                                     .arg(d.leaveOutKey, d.workTable, d.leaveOutGoodsColumn)));
    // Text and parameters are kept together for listLines(), which uses them again at every move
    // between documents. Filter boxes edited meanwhile have no effect on the lines until the next
    // query(). They are stored before the documents are opened, since a move in QryMain already
    // reads them.
    lineConditions_ = ' ' + lines.text();
    lineConditionParams_ = lines.params();
    if (!d.workTableDocument.isEmpty()) {
        // Only documents with lines in the work table, those lines passing the line filters.
        const QString within = QStringLiteral(" and F_Code in (select %1 from %2 where 1 = 1 ")
                                   .arg(d.workTableDocument, d.workTable);
        if (lines.isEmpty())
            documents.add(within + ") ");
        else
            documents.addGroup(within, lines, QStringLiteral(") "));
    }
    // Stands for "there are documents", as the grid is created only with a documentsSql.
    if (DBGridEh1) {
        if (d.operatorsDepotsOnly)
            documents.add(session().DepotFilter);
        dmData->OpenQuery(d.documentsSql + ' ' + documents.text() + d.documentsOrder, *QryMain,
                          documents.params());
    }
    // Called outright because a picker of lines alone has no document list whose scrolling would
    // do it.
    listLines();
    return true;
}

void TLinePickerForm::listLines() {
    // Before the lines are opened, because their condition looks into tempCode, and on every
    // listing, because the target may have gained lines since the last one.
    if (!d.leaveOutKey.isEmpty())
        leaveOutTargetLines();
    // A copy, so that the :Code added next does not pile up in the stored parameters from one
    // document to the next.
    db::Params params = lineConditionParams_;
    // With no document listed, :Code is null, and an equality with null is true for no row, so the
    // lines below go empty instead of staying those of an earlier document.
    if (DBGridEh1)
        params.push_back({"Code", QryMain->isEmpty() ? QVariant() : QryMain->value("F_Code")});
    dmData->OpenQuery(d.linesSql + lineConditions_ + d.linesOrder, *QryTable, params);
}

// Reads the current rows of QryTable and QryMain, so the caller must have checked that a line is
// there. The description must supply lineValues: calling an empty std::function throws. A target
// not in edit state gets nothing and the result is false.
bool TLinePickerForm::appendCurrentLine() {
    if (!target_.inEditState())
        return false;
    target_.appendLine(d.lineValues(*QryTable, *QryMain));
    ++picked_;
    return true;
}

void TLinePickerForm::pickLine() {
    // The append stands last in the test, so it is tried only when there is a current line, and a
    // refusal by the target leaves the list as it is.
    if (!QryTable->active() || QryTable->isEmpty() || !appendCurrentLine())
        return;
    // Without a work table there is no row to remove, and the list is not refreshed.
    if (d.workTable.isEmpty())
        return;
    // A line taken once is not offered again in this opening.
    const int row = QryTable->recNo();
    try {
        // F_RowId is read from the current row, so this has to happen before listLines() replaces
        // the rows. linesSql must supply that column whenever a work table is named.
        db::exec("delete from " + d.workTable + " where rowid = :Row",
                 {{"Row", QryTable->value("F_RowId")}});
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
    }
    listLines();
    // Keeps the operator's place. After taking row 2 of rows 0 to 4, the cursor stands on row 2
    // again, now the line that followed; after taking row 4, min(4, 3) puts it on the new last
    // line.
    if (!QryTable->isEmpty())
        QryTable->moveTo(std::min(row, QryTable->recordCount() - 1));
}

// Appends directly instead of through pickLine(), which would reload QryTable in the middle of the
// walk. Nothing is removed from the work table, as the dialog closes. If the target refuses a
// line, the walk stops, the dialog stays open and the lines appended before it remain.
void TLinePickerForm::pickDocument() {
    if (!QryTable->active() || QryTable->isEmpty())
        return;
    for (QryTable->first(); !QryTable->eof(); QryTable->next())
        if (!appendCurrentLine())
            return;
    accept();
}

namespace linepickers {

TDocumentDescription::MemberAction opener(const QString &name, const QString &caption, int key,
                                          const QString &partnerMessage,
                                          std::function<TLinePickerDescription()> describe) {
    TDocumentDescription::MemberAction a{name, caption, key};
    // The message and the function are captured by value, because the action is run long after
    // opener() has returned. describe is called at each run, so the description reflects the state
    // at that moment.
    a.run = [partnerMessage, describe](TDocumentForm &form) {
        const QString partner = form.partnerName();
        if (partner.isEmpty()) {
            ui::ShowMess(partnerMessage, ui::mkInformation);
            form.focusHeaderField(THeaderField::Partner);
            return false;
        }
        const TLinePickerDescription d = describe();
        // The picker lives on the stack with the form as its parent: it is destroyed on return,
        // which also takes it off the form's list of children. The form serves as the target as
        // well and outlives it.
        TLinePickerForm picker(d, form, &form);
        for (const auto &f : d.filters)
            if (f.test == TLinePickerDescription::Filter::Test::Partner)
                picker.setFilterText(f.box, partner);
        // Set before the dialog is shown, so the operator's first query already runs under these
        // filters.
        if (!d.paperNumberBox.isEmpty())
            picker.setFilterText(d.paperNumberBox,
                                 form.headerValue(THeaderField::PaperNumber).toString().trimmed());
        ui::services().execDialog(&picker);
        return false;
    };
    return a;
}

// Each source becomes one select with the same columns: K document number, G goods, the five
// descriptions, P price, and A, B, C for owed, taken and given back. The outer statement sums them
// per group. With 10 owed, 4 taken and 1 given back, F_weiWG is 10 - 4 + 1 = 7. Lines that took 3
// under a number with no owing line in the sources still form a row, with -3.
QString outstandingSql(const TOutstanding &o) {
    static const QStringList described{"F_name", "F_type", "F_spec", "F_address", "F_unit"};
    static const QHash<QString, QString> lineColumn{{"f_name", "d.F_GoodName"},
                                                    {"f_type", "d.F_Type"},
                                                    {"f_spec", "d.F_Spec"},
                                                    {"f_address", "d.F_Address"},
                                                    {"f_unit", "d.F_Unit"}};
    using Role = TOutstanding::Role;
    // The owing lines count under their own document's number, the others under the number they
    // name; a taking line carries no description of its own unless the description splits.
    QStringList parts;
    for (const TOutstanding::Source &s : o.sources) {
        const bool owed = s.role == Role::Owed;
        QString select = QStringLiteral("select %1 as K, d.F_GoodCode as G")
                             .arg(owed ? "m.F_Code" : "d.F_JHcode");
        // A taking line gives NULL for a column that does not split, and max() passes over NULL,
        // so the text comes from the owing lines. For a splitting column it must give its own
        // value, or it would fall into a group apart from the owing line it answers. The lookup
        // keys are lower case, hence toLower().
        for (const QString &c : described)
            select += QStringLiteral(", %1 as %2")
                          .arg(owed || o.splitBy.contains(c, Qt::CaseInsensitive)
                                   ? lineColumn.value(c.toLower())
                                   : QStringLiteral("NULL"),
                               c);
        // A quantity goes into just one of A, B and C and is 0 in the others, so the sums stay
        // apart. The price is NULL outside the owing lines, which makes max(P) the highest owing
        // price.
        select += QStringLiteral(", %1 as P, %2 as A, %3 as B, %4 as C")
                      .arg(owed ? "d.F_Price" : "NULL", owed ? "d.F_Amount" : "0",
                           s.role == Role::Taken ? "d.F_Amount" : "0",
                           s.role == Role::GivenBack ? "d.F_Amount" : "0");
        select += QStringLiteral(" from %1 d join %2 m on m.F_Code = d.F_Code"
                                 " where m.F_Flag = %3 and m.F_Client = :Partner")
                      .arg(s.lineTable, s.headerTable)
                      .arg(s.flag);
        // Lines that name no document would otherwise gather in a group under an empty number.
        if (!owed)
            select += QStringLiteral(" and d.F_JHcode <> ''");
        parts << select;
    }
    // columns and values are matched by position in the insert, so every addition must go into
    // both lists at the same place.
    QStringList columns{o.keyColumn, "F_code"}, values{"K", "G"}, groups{"K", "G"};
    for (const QString &c : described) {
        const bool split = o.splitBy.contains(c, Qt::CaseInsensitive);
        columns << c;
        // A column that splits is selected bare and must then be grouped by; any other is reduced
        // to one value per group with max().
        values << (split ? c : QStringLiteral("max(%1)").arg(c));
        if (split)
            groups << c;
    }
    columns << "F_price" << "F_yinWG" << "F_yiWG" << "F_yiTH" << "F_weiWG" << "F_flag";
    values << "max(P)" << "sum(A)" << "sum(B)" << "sum(C)" << "sum(A) - sum(B) + sum(C)" << "1";
    // union all, not union: two lines alike in document, goods, price and a quantity of 5 must
    // count as 10, while union would merge them into one.
    return QStringLiteral("insert into tempDdGood(%1) select %2 from (%3) group by %4")
        .arg(columns.join(','), values.join(','), parts.join(" union all "), groups.join(','));
}

// Reads the current row of line, which has to carry the work table's column names. The pairs stand
// in the order in which the target is to receive them, so the sequence is part of the result. With
// F_weiWG as quantityColumn, the new line takes all that is still outstanding.
db::Params workTableLine(const db::DataSet &line, const QString &keyColumn,
                         const QString &quantityColumn) {
    return {{"F_JHcode", line.value(keyColumn)},      {"F_GoodCode", line.value("F_code")},
            {"F_GoodName", line.value("F_name")},     {"F_Type", line.value("F_type")},
            {"F_Spec", line.value("F_spec")},         {"F_Unit", line.value("F_unit")},
            {"F_Address", line.value("F_address")},   {"F_Price", line.value("F_price")},
            {"F_Amount", line.value(quantityColumn)}, {"F_Rate", 1}};
}

} // namespace linepickers
