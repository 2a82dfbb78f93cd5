#include "trade/LinePickerForm.h"

#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Like.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <class W, class P> W *named(P *parent, const QString &name) {
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

using Filter = TLinePickerDescription::Filter;

bool isDateFilter(const Filter &f) {
    return f.test == Filter::Test::From || f.test == Filter::Test::To;
}

// The columns of one grid: the layout saved under its key, else the description's; price
// columns hidden from an operator without the price right.
void setUpGrid(grid::DataGrid *grid, const std::vector<grid::GridColumn> &columns,
               const QString &layoutKey) {
    grid->setColumns(columns);
    grid->setReadOnly(true);
    if (!layoutKey.isEmpty())
        dmData->LoadGridLayout(grid, layoutKey);
    dmData->ApplyColumnFormats(grid, 1, 3);
}

} // namespace

TLinePickerForm::TLinePickerForm(const TLinePickerDescription &description,
                                 IDocumentSurface &target, QWidget *parent)
    : QDialog(parent), d(description), target_(target) {
    setObjectName(d.formName);
    setWindowTitle(d.caption);
    auto *v = new QVBoxLayout(this);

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
    tbExit = button("tbExit", "退出", "application-exit");
    connect(tbQuery, &QToolButton::clicked, this, &TLinePickerForm::query);
    connect(tbDanXuan, &QToolButton::clicked, this, &TLinePickerForm::pickLine);
    connect(tbQuanXuan, &QToolButton::clicked, this, &TLinePickerForm::pickDocument);
    connect(tbExit, &QToolButton::clicked, this, &QDialog::accept);
    v->addWidget(ToolBar1);

    auto *filters = named<QGroupBox>(this, "GroupBox1");
    buildFilters(filters);
    v->addWidget(filters);

    QryMain = named<db::DataSet>(this, "QryMain");
    QryTable = named<db::DataSet>(this, "QryTable");
    auto *split = new QSplitter(Qt::Vertical, this);
    DBGridEh1 = named<grid::DataGrid>(split, "DBGridEh1");
    DBGridEh1->setDataSet(QryMain);
    DBGridEh2 = named<grid::DataGrid>(split, "DBGridEh2");
    DBGridEh2->setDataSet(QryTable);
    setUpGrid(DBGridEh1, d.documentColumns, d.documentsGridKey);
    setUpGrid(DBGridEh2, d.lineColumns, d.linesGridKey);
    v->addWidget(split, 1);

    QryMain->afterScroll = [this](db::DataSet &) { listLines(); };
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this, &TLinePickerForm::pickLine);
    resize(900, 600);
}

void TLinePickerForm::buildFilters(QGroupBox *box) {
    auto *g = new QGridLayout(box);
    int i = 0;
    for (const Filter &f : d.filters) {
        const int row = i / 3, column = (i % 3) * 2;
        ++i;
        QWidget *input = nullptr;
        if (isDateFilter(f)) {
            auto *date = named<QDateEdit>(box, f.box);
            date->setCalendarPopup(true);
            date->setDisplayFormat("yyyy-MM-dd");
            date->setDate(f.test == Filter::Test::From
                              ? QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)
                              : QDate::currentDate());
            // Unticked when the picker opens: no date condition until the operator asks.
            auto *tick = named<QCheckBox>(box, f.box + "Check");
            auto *pair = new QWidget(box);
            auto *h = new QHBoxLayout(pair);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(tick);
            h->addWidget(date, 1);
            input = pair;
        } else {
            input = named<QLineEdit>(box, f.box);
        }
        g->addWidget(new QLabel(f.label, box), row, column);
        g->addWidget(input, row, column + 1);
    }
}

void TLinePickerForm::setFilterText(const QString &box, const QString &text) {
    if (auto *e = findChild<QLineEdit *>(box))
        e->setText(text);
}

void TLinePickerForm::query() {
    QString documents, lines;
    db::Params documentParams, lineParams;
    int n = 0;
    for (const Filter &f : d.filters) {
        const QString name = QStringLiteral("P%1").arg(++n);
        QString condition;
        QVariant value;
        if (isDateFilter(f)) {
            if (!findChild<QCheckBox *>(f.box + "Check")->isChecked())
                continue;
            value = findChild<QDateEdit *>(f.box)->date().toString("yyyy-MM-dd");
            condition = QStringLiteral(" And %1 %2 :%3")
                            .arg(f.column, f.test == Filter::Test::From ? ">=" : "<=", name);
        } else {
            const QString text = findChild<QLineEdit *>(f.box)->text().trimmed();
            if (text.isEmpty())
                continue;
            value =
                db::likePattern(text, f.test == Filter::Test::StartsWith ? db::LikeMatch::Prefix
                                                                         : db::LikeMatch::Contains);
            condition = QStringLiteral(" And %1 Like :%2").arg(f.column, name) + db::kLikeEscape;
        }
        (f.onLines ? lines : documents) += condition;
        (f.onLines ? lineParams : documentParams).push_back({name, value});
    }
    lineConditions_ = lines;
    lineConditionParams_ = lineParams;
    if (d.operatorsDepotsOnly)
        documents += session().DepotFilter;
    dmData->OpenQuery(d.documentsSql + documents + d.documentsOrder, *QryMain, documentParams);
    listLines();
}

void TLinePickerForm::listLines() {
    db::Params params = lineConditionParams_;
    params.push_back({"Code", QryMain->isEmpty() ? QVariant() : QryMain->value("F_Code")});
    dmData->OpenQuery(d.linesSql + lineConditions_ + d.linesOrder, *QryTable, params);
}

bool TLinePickerForm::appendCurrentLine() {
    if (!target_.inEditState())
        return false;
    target_.appendLine(d.lineValues(*QryTable, *QryMain));
    ++picked_;
    return true;
}

void TLinePickerForm::pickLine() {
    if (QryTable->active() && !QryTable->isEmpty())
        appendCurrentLine();
}

void TLinePickerForm::pickDocument() {
    if (!QryTable->active() || QryTable->isEmpty())
        return;
    for (QryTable->first(); !QryTable->eof(); QryTable->next())
        if (!appendCurrentLine())
            return;
}
