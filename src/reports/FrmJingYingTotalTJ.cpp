/*
 * Lays out one page of read-only boxes, a box per named figure, and fills them from a single
 * computation over a period, a depot and a salesman. createMemberControls builds the boxes and
 * keeps them by name in boxes_; buildWorkTable recomputes figures_, and showFigures copies that
 * map into the boxes. The report variables and the result statement read the same map, so screen
 * and print agree as long as both follow the same run.
 */
#include "reports/FrmJingYingTotalTJ.h"

#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

QPointer<TfrmJingYingTotalTJ> frmJingYingTotalTJ;

namespace {

// Decides the decimals by name, counts and quantities first. A value of 12.3456 shows as 12 for a
// count, 12.35 for ceCK8 and 12.3456 for another amount.
int decimalsOf(const QString &name) {
    if (business::isCountOrQuantity(name))
        return 0;
    // The assembly and disassembly amounts keep two decimals.
    if (name == QLatin1String("ceCK8") || name == QLatin1String("ceCK9"))
        return 2;
    return 4;
}

} // namespace

TReportDescription TfrmJingYingTotalTJ::describe() {
    using namespace filters;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "frmJingYingTotalTJ";
    d.caption = "营业综合统计详单";
    // The period reaches the figures through business::Conditions, so no date column is named
    // here.
    d.dateColumn.clear();
    d.filters = {combo("cbbDepot", "仓库名称：", "m.F_depot", db::Match::Prefix, depotListSql()),
                 combo("cbbEmpName", "经 手 人：", "m.F_empName", db::Match::Prefix,
                       "select f_name from t_employee where (f_flag = 0)")};
    // The index depends on the order of the list above: 0 is the depot box, 1 the salesman box.
    d.filters[1].fillOnFocus = true;
    // Each figure takes its own subset of the conditions.
    for (TFilterControl &f : d.filters)
        f.manual = true;
    d.depotRestriction = TDepotRestriction::None;
    d.resultGrid = false;
    d.navDisabledAtShow = false;
    d.recordCountStatus = false;
    d.templateName = "frJingYingTotalTJ";
    d.priceSuffix = false;
    d.designVariables = {{"sCurKHname", ""}, {"memoDate", ""}};
    // Each figure is entered twice under one name: as a variable for the designer with the value
    // 0, and as a value that reportValue answers when printing.
    for (const QString &name : business::figureNames()) {
        d.designVariables.emplace_back(name, "0");
        d.reportValues << name;
    }
    d.statistics.progressBar = false;
    return d;
}

// initialize() is called from this constructor and not from the base one, so that virtual calls
// made in it reach the overrides of this class.
TfrmJingYingTotalTJ::TfrmJingYingTotalTJ(QWidget *parent)
    : TReportForm(describe(), parent), figures_(business::zeroFigures()) {
    initialize();
}

// The section boxes are made before the rows, because each row looks its section up with at(),
// which throws if the row names a section missing from business::sections().
void TfrmJingYingTotalTJ::createMemberControls() {
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    std::map<QString, std::pair<QGroupBox *, QGridLayout *>> sections;
    int column = 0;
    for (const QString &s : business::sections()) {
        auto *box = new QGroupBox(s, page);
        auto *grid = new QGridLayout(box);
        sections[s] = {box, grid};
        // Two sections to a row, in reading order.
        layout->addWidget(box, column / 2, column % 2);
        ++column;
    }
    for (const business::FigureRow &r : business::rows()) {
        QGridLayout *grid = sections.at(r.section).second;
        // QGridLayout reports one row even when empty, so the first line of a section lands in row
        // 1. The number is taken before the cells are added, since adding them raises the count.
        const int line = grid->rowCount();
        int cell = 0;
        const std::pair<QString, QString> figures[] = {
            {r.countCaption, r.count}, {r.quantityCaption, r.quantity}, {r.amountCaption, r.amount}};
        // A missing figure takes no cell and the next one moves left: a row with only a count and
        // an amount puts the amount's caption in column 2 and its box in column 3.
        for (const auto &[caption, name] : figures) {
            if (name.isEmpty())
                continue;
            auto *edit = named<QLineEdit>(sections.at(r.section).first, name);
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignRight);
            // Room for the whole figure: counts are short, money runs to four decimals.
            edit->setMinimumWidth(business::isCountOrQuantity(name) ? 60 : 110);
            grid->addWidget(new QLabel(caption, edit->parentWidget()), line, cell * 2);
            grid->addWidget(edit, line, cell * 2 + 1);
            boxes_[name] = edit;
            ++cell;
        }
    }
    for (const char *list : {"cbbDepot", "cbbEmpName"})
        findChild<QComboBox *>(list)->setMinimumWidth(150);
    auto *scroll = named<QScrollArea>(this, "ScrollBox1");
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    addResultWidget(scroll);
    showFigures();
}

double TfrmJingYingTotalTJ::figure(const QString &name) const {
    const auto it = figures_.find(name);
    return it == figures_.end() ? 0 : it->second;
}

// Names outside the figures, such as the heading variables, are left to the base class.
QVariant TfrmJingYingTotalTJ::reportValue(const QString &name) {
    if (figures_.count(name))
        return figure(name);
    return TReportForm::reportValue(name);
}

void TfrmJingYingTotalTJ::showFigures() {
    for (const auto &[name, edit] : boxes_)
        edit->setText(QString::number(figure(name), 'f', decimalsOf(name)));
}

void TfrmJingYingTotalTJ::buildWorkTable() {
    // Figures of two runs would otherwise pass for one result.
    figures_ = business::zeroFigures();
    business::Conditions c;
    c.period = period();
    c.salesman = filterText("cbbEmpName");
    c.depot = filterText("cbbDepot");
    // On a database error the figures reached so far are shown, and the error goes on with its
    // code kept and a text saying that the numbers are incomplete.
    try {
        business::compute(c, figures_, dmData->ADOcnn());
    } catch (const db::DbError &e) {
        showFigures();
        throw db::DbError(QStringLiteral("统计未能全部完成，显示的数字不完整：") + e.message(),
                          e.code());
    }
    showFigures();
}

QString TfrmJingYingTotalTJ::resultStatement(db::Params &params) {
    // The window's own query holds the last figure's row, which the print needs to print on.
    params = {{"N", figure("rceZZ")}, {"T", figure("ceZZ")}};
    return "select :N as num, :T as F_totalPrice";
}
