/*
 * Turns a report template and its data sets into finished pages of placed items. layoutReport runs
 * one pass, or two when a text mentions TotalPages#; each template page gets its own Engine, while
 * the page number runs on. An Engine sorts the bands into roles and parses the texts, then walks
 * the master rows, opening and closing groups and printing detail rows under each. A body band is
 * built at its own coordinates, tested against the room left, then moved to y_. A row feeds the
 * aggregates after any page break and before its final build.
 */
#include "platform/report/Layout.h"

#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/report/Expression.h"
#include "platform/report/ObjectPlacement.h"

#include <QDate>
#include <QSet>

#include <cmath>
#include <limits>

namespace report {

namespace {

const QString ErrText = QStringLiteral("#ERR");
// Slack for rounding in summed heights, so rows that add up to exactly the room left still fit.
constexpr double Eps = 1e-6;

// Where an aggregate restarts: the band it stands in decides.
enum class Scope { Report, Page, Group };

// Running state of one aggregate expression. The first value replaces the initial 0 of min and
// max, so a 0 that no row gave cannot win. valued counts only rows that gave a number, and the
// average divides by it: 10, null and 20 give 30 / 2 = 15.
struct Accumulator {
    const Band *target = nullptr;
    Scope scope = Scope::Report;
    int groupLevel = -1;
    double sum = 0, min = 0, max = 0;
    qint64 count = 0, valued = 0;

    void reset() { *this = Accumulator{target, scope, groupLevel}; }
    void add(double v) {
        min = valued == 0 ? v : std::min(min, v);
        max = valued == 0 ? v : std::max(max, v);
        sum += v;
        ++valued;
    }
};

// A data band with the header printed before its rows and the footer printed after them.
struct Section {
    const Band *data = nullptr;
    const Band *header = nullptr;
    const Band *footer = nullptr;
};

struct Group {
    const Band *header = nullptr;
    const Band *footer = nullptr;
    ExprPtr condition;
    QString last;
    bool open = false;
};

struct BuiltBand {
    double height = 0;
    std::vector<PlacedItem> items;
};

class Engine : public EvalContext {
public:
    Engine(const LayoutInput &in, const TemplatePage &tp, int totalPages, int &pageNo,
           PageList &out)
        : in_(in), tp_(tp), totalPages_(totalPages), pageNo_(pageNo), out_(out) {
        // prepare() needs the groups and the master band that structure() finds, so the order is
        // fixed.
        structure();
        prepare();
    }

    void run() {
        startPage(true);
        if (master_.data)
            runMaster();
        emitBand(summary_);
        finishPage();
    }

    QVariant fieldValue(const QString &dataSet, const QString &field) override;
    QVariant nameValue(const QString &name) override;
    QVariant aggregateValue(const ExprNode &node) override;

private:
    void structure();
    void prepare();
    void warn(const QString &message);

    const DataBinding *binding(const QString &dataSet) const;
    std::vector<int> rowsOf(const Band &band);
    int rowsPerPage(const Band &band);
    QVariant variable(const QString &name);

    QString objectText(const ReportObject &o);
    QString formatValue(const ReportObject &o, const QVariant &v) const;
    BuiltBand build(const Band &band, bool blank);
    void place(BuiltBand &built, double y);
    // Room is kept for the footers that close each page of their data band.
    bool fits(const BuiltBand &built) const {
        return y_ + built.height + footerReserve_ <= bottom_ + Eps;
    }
    // False while a page holds only headers, so a band too tall for any page is printed there
    // instead of leaving behind a page without rows.
    bool pageHasBody() const { return y_ > bodyStart_ + Eps; }

    void startPage(bool first);
    void finishPage();
    void newPage();
    void emitBand(const Band *band);
    void emitHeader(const Band *header);
    void popHeader(const Band *header);
    void openFooter(const Band *footer);
    void closeFooter(const Band *footer);
    void emitDataRow(const Band &band, int perPage, bool blank);
    void fillBlankRows(const Band &band, int perPage, double closingHeight);
    double closingHeight(const Band *footer, bool withGroupsAndSummary) const;
    void accumulate(const Band &band);
    void resetAccumulators(Scope scope, int groupLevel = -1);

    void runMaster();
    void runDetail();
    QString groupValue(Group &g);
    void closeGroups(int fromLevel);

    const LayoutInput &in_;
    const TemplatePage &tp_;
    int totalPages_;
    int &pageNo_;
    PageList &out_;

    const Band *title_ = nullptr, *pageHeader_ = nullptr, *pageFooter_ = nullptr,
               *summary_ = nullptr;
    Section master_, detail_;
    std::vector<Group> groups_;

    // Keyed by the address of objects inside the template, so the template must not change during
    // layout. The parts hold the expression nodes that accs_ uses as keys and must stay as long as
    // accs_ does.
    std::map<const ReportObject *, std::vector<TextPart>> parsed_;
    std::map<const ExprNode *, Accumulator> accs_;
    // Row now printed for each data set, by lower-case name. The last row stays set after its
    // loop, so closing footers and the summary still show it.
    std::map<QString, int> rowOf_;
    std::map<QString, QVariant> varCache_;
    QSet<QString> varBusy_;
    QSet<QString> warned_;
    const ReportObject *curObject_ = nullptr;

    int lineNo_ = 0;
    double y_ = 0, bottom_ = 0, bodyStart_ = 0;
    std::map<const Band *, int> rowsOnPage_;
    std::vector<const Band *> openHeaders_;
    std::vector<const Band *> openFooters_;
    // Sum of the declared heights of the bands in openFooters_; openFooter() and closeFooter()
    // keep the two in step.
    double footerReserve_ = 0;
};

// ---- structure ----------------------------------------------------------------------------

void Engine::structure() {
    const Band *pendingHeader = nullptr;
    bool groupFooterSeen = false;
    std::vector<const Band *> groupFooters;
    for (const auto &b : tp_.bands) {
        switch (b.type) {
        case BandType::ReportTitle:
            title_ = &b;
            break;
        case BandType::PageHeader:
            pageHeader_ = &b;
            break;
        case BandType::PageFooter:
            pageFooter_ = &b;
            break;
        case BandType::ReportSummary:
            summary_ = &b;
            break;
        case BandType::Header:
            pendingHeader = &b;
            break;
        case BandType::GroupHeader:
            groups_.push_back({&b, nullptr, nullptr, {}, false});
            break;
        case BandType::GroupFooter:
            // Paired after the loop, once the number of groups is known: with group headers A, B
            // and footers f0, f1, f0 goes to B and f1 to A.
            groupFooters.push_back(&b);
            groupFooterSeen = true;
            break;
        case BandType::MasterData:
        case BandType::DetailData: {
            // Position, not the declared type, decides the role: the first data band is the
            // master, the second its detail.
            Section &s = master_.data ? detail_ : master_;
            if (s.data) {
                warn(QStringLiteral("数据带“%1”不会打印：一页只打印一个主数据带和它的明细数据带")
                         .arg(b.name));
                break;
            }
            s.data = &b;
            s.header = pendingHeader;
            pendingHeader = nullptr;
            break;
        }
        case BandType::Footer:
            // The first footer after the detail band belongs to the detail, the next to the
            // master. Once a group footer has been passed, a footer goes to the master even if the
            // detail got none.
            if (detail_.data && !detail_.footer && !groupFooterSeen)
                detail_.footer = &b;
            else if (master_.data && !master_.footer)
                master_.footer = &b;
            break;
        }
    }
    // Group footers stand innermost first after the data band.
    for (size_t i = 0; i < groupFooters.size() && i < groups_.size(); ++i)
        groups_[groups_.size() - 1 - i].footer = groupFooters[i];
}

// Parses the texts and sets up an accumulator for each aggregate in them. Page bands restart their
// sums per page, group bands per group at their own level.
void Engine::prepare() {
    for (const auto &b : tp_.bands) {
        Scope scope = Scope::Report;
        int level = -1;
        if (b.type == BandType::PageHeader || b.type == BandType::PageFooter)
            scope = Scope::Page;
        for (size_t i = 0; i < groups_.size(); ++i)
            if (groups_[i].header == &b || groups_[i].footer == &b) {
                scope = Scope::Group;
                level = int(i);
            }
        for (const auto &o : b.objects) {
            if (o.kind != ObjectKind::Text)
                continue;
            auto &parts = parsed_[&o] = parseText(o.text);
            for (const auto &p : parts) {
                if (!p.expr)
                    continue;
                std::vector<const ExprNode *> aggs;
                collectAggregates(*p.expr, aggs);
                for (const ExprNode *n : aggs) {
                    // An aggregate that names no band runs over the master rows. A name that leads
                    // to no data band leaves target null, which aggregateValue() turns into an
                    // evaluation error.
                    const Band *target = n->band.isEmpty() ? master_.data : tp_.findBand(n->band);
                    if (target && !target->isData())
                        target = nullptr;
                    accs_[n] = Accumulator{target, n->running ? Scope::Report : scope, level};
                }
            }
        }
    }
    for (auto &g : groups_) {
        QString error;
        // With a condition that does not parse, groupValue() gives the same text for each row, so
        // the whole data forms one group at this level.
        g.condition = parseExpression(g.header->condition, &error);
        if (!g.condition)
            warn(QStringLiteral("分组“%1”的条件有误：%2").arg(g.header->name, error));
    }
}

// Reports each distinct text once per Engine, since a faulty expression would otherwise warn again
// for each row. curObject_ is set only while an object's text is worked out.
void Engine::warn(const QString &message) {
    const QString text =
        curObject_ ? QStringLiteral("“%1”：%2").arg(curObject_->name, message) : message;
    if (!warned_.contains(text)) {
        warned_.insert(text);
        out_.warnings << text;
    }
}

// ---- values -------------------------------------------------------------------------------

const DataBinding *Engine::binding(const QString &dataSet) const {
    auto it = in_.dataSets.find(dataSet.toLower());
    if (it == in_.dataSets.end() || !it->second.dataSet)
        return nullptr;
    return &it->second;
}

// Lists the row numbers a band prints. With currentRowOnly a cursor outside the data is pulled to
// the nearest row, so recNo() -1 prints row 0.
std::vector<int> Engine::rowsOf(const Band &band) {
    std::vector<int> rows;
    const DataBinding *b = binding(band.boundDataSet());
    if (!b) {
        warn(QStringLiteral("数据带“%1”的数据集 %2 没有连接").arg(band.name, band.boundDataSet()));
        return rows;
    }
    const int n = b->dataSet->recordCount();
    if (b->currentRowOnly) {
        if (n > 0)
            rows.push_back(std::clamp(b->dataSet->recNo(), 0, n - 1));
        return rows;
    }
    for (int i = 0; i < n; ++i)
        rows.push_back(i);
    return rows;
}

// Gives the fixed row count of a page; 0 means no limit and no blank rows. The setting is an
// expression with or without brackets, so [20] and 20 mean the same. Fractions are cut off,
// negative results become 0, and a faulty expression warns and gives 0.
int Engine::rowsPerPage(const Band &band) {
    if (band.rowsPerPage.trimmed().isEmpty())
        return 0;
    QString source = band.rowsPerPage.trimmed();
    if (source.startsWith(QLatin1Char('[')) && source.endsWith(QLatin1Char(']')))
        source = source.mid(1, source.size() - 2);
    QString error;
    const ExprPtr e = parseExpression(source, &error);
    try {
        if (!e)
            throw EvalError{error};
        const double rows = toNumber(evaluate(*e, *this));
        if (!(rows <= kMaxRowsPerPage)) { // NaN included
            warn(QStringLiteral("数据带“%1”的每页行数 %2 超过 %3 行，按 %3 行打印")
                     .arg(band.name, toText(rows))
                     .arg(kMaxRowsPerPage));
            return kMaxRowsPerPage;
        }
        return std::max(0, int(rows));
    } catch (const EvalError &err) {
        warn(QStringLiteral("数据带“%1”的每页行数有误：%2").arg(band.name, err.message));
        return 0;
    }
}

QVariant Engine::fieldValue(const QString &dataSet, const QString &field) {
    const DataBinding *b = binding(dataSet);
    if (!b)
        throw EvalError{QStringLiteral("未知的数据集 %1").arg(dataSet)};
    const int col = b->dataSet->fieldIndex(field);
    if (col < 0)
        throw EvalError{QStringLiteral("数据集 %1 没有字段 %2").arg(dataSet, field)};
    auto it = rowOf_.find(dataSet.toLower());
    // Before a data set's loop has begun, as in the title, the cursor's row is used, and a cursor
    // before the first row reads row 0. A row out of range gives a null value, not an error.
    const int row = it != rowOf_.end() ? it->second : std::max(0, b->dataSet->recNo());
    if (row < 0 || row >= b->dataSet->recordCount())
        return {};
    // A field is printed as the data set shows it on screen.
    const QVariant v = b->dataSet->valueAt(row, col);
    if (v.typeId() == QMetaType::QString)
        return db::presentedText(v.toString());
    return v;
}

// The built-in names come first and ignore case, so they hide template variables of the same name.
// TotalPages# is 0 during the first pass.
QVariant Engine::nameValue(const QString &name) {
    const QString n = name.toLower();
    if (n == QLatin1String("page#"))
        return pageNo_;
    if (n == QLatin1String("totalpages#"))
        return totalPages_;
    if (n == QLatin1String("line#"))
        return lineNo_;
    if (n == QLatin1String("date"))
        return QDate::currentDate();
    return variable(name);
}

// Works a variable out once per Engine: declared value, then the caller's handler, then the cache.
// A variable that reads Page# therefore keeps the number it saw first. A failed evaluation is not
// cached.
QVariant Engine::variable(const QString &name) {
    const QString key = name.toLower();
    if (auto it = varCache_.find(key); it != varCache_.end())
        return it->second;
    // The name came up again while still being worked out, as when x reads y and y reads x;
    // without this test the recursion would not end.
    if (varBusy_.contains(key))
        throw EvalError{QStringLiteral("变量 %1 引用了自己").arg(name)};
    QVariant value;
    const Variable *decl = in_.tpl->findVariable(name);
    if (decl) {
        // An empty but valid string tells the handler that the name is declared; an undeclared
        // name reaches it as an invalid value.
        value = QString();
        if (!decl->value.trimmed().isEmpty()) {
            QString error;
            const ExprPtr e = parseExpression(decl->value, &error);
            varBusy_.insert(key);
            try {
                value = e ? evaluate(*e, *this) : QVariant(decl->value);
            } catch (...) {
                varBusy_.remove(key);
                throw;
            }
            varBusy_.remove(key);
        }
    }
    if (in_.values)
        in_.values(decl ? decl->name : name, value);
    if (!decl && !value.isValid())
        throw EvalError{QStringLiteral("未知的名称 %1").arg(name)};
    varCache_[key] = value;
    return value;
}

// Reads the figures gathered so far, so the moment a band is built decides the result. Before the
// first value each function gives 0.
QVariant Engine::aggregateValue(const ExprNode &node) {
    auto it = accs_.find(&node);
    if (it == accs_.end() || !it->second.target)
        throw EvalError{QStringLiteral("%1 找不到数据带 %2").arg(node.name, node.band)};
    const Accumulator &a = it->second;
    switch (node.aggregate) {
    case AggregateFunc::Sum:
        return a.sum;
    case AggregateFunc::Count:
        return double(a.count);
    case AggregateFunc::Min:
        return a.min;
    case AggregateFunc::Max:
        return a.max;
    case AggregateFunc::Avg:
        return a.valued ? a.sum / double(a.valued) : 0.0;
    }
    return {};
}

QString Engine::formatValue(const ReportObject &o, const QVariant &v) const {
    // Tests the value before rounding: 0.001 is not hidden, even if its format would show it as
    // zero.
    if (o.hideZeros && isNumeric(v) && v.toDouble() == 0)
        return QString();
    if (o.formatKind == FormatKind::Number && !v.isNull()) {
        if (isNumeric(v))
            return db::formatFloat(o.format, v.toDouble());
        bool ok = false;
        const double d = toText(v).trimmed().toDouble(&ok);
        if (ok)
            return db::formatFloat(o.format, d);
    }
    if (o.formatKind == FormatKind::Date && !v.isNull()) {
        const QDateTime dt = toDateTime(v);
        if (dt.isValid())
            return db::formatDateTime(o.format, dt);
    }
    return toText(v);
}

QString Engine::objectText(const ReportObject &o) {
    QString s;
    curObject_ = &o;
    for (const auto &p : parsed_[&o]) {
        if (!p.isExpression()) {
            s += p.literal;
            continue;
        }
        if (!p.expr) {
            warn(QStringLiteral("表达式 [%1] 有误：%2").arg(p.source, p.error));
            s += ErrText;
            continue;
        }
        try {
            s += formatValue(o, evaluate(*p.expr, *this));
        } catch (const EvalError &e) {
            warn(QStringLiteral("表达式 [%1]：%2").arg(p.source, e.message));
            s += ErrText;
        }
    }
    curObject_ = nullptr;
    return s;
}

// ---- bands --------------------------------------------------------------------------------

BuiltBand Engine::build(const Band &band, bool blank) {
    BuiltBand out;
    // The declared height is a minimum: with a height of 6, a text ending at 14.5 stretches the
    // band to 14.5. Lines do not stretch it. A blank row places the same objects with empty texts.
    out.height = band.height;
    for (const auto &o : band.objects) {
        if (!o.visible)
            continue;
        const QString text = o.kind == ObjectKind::Text && !blank ? objectText(o) : QString();
        PlacedItem it = placeObject(o, text);
        it.band = band.name;
        if (o.kind == ObjectKind::Picture && !o.picture.isEmpty() && it.image.isNull())
            warn(QStringLiteral("图片“%1”无法读取").arg(o.name));
        if (o.kind != ObjectKind::Line)
            out.height = std::max(out.height, it.rect.bottom());
        out.items.push_back(std::move(it));
    }
    return out;
}

// Moves the items out onto the current page, so only built.height may be used afterwards. Text
// lines carry rectangles of their own and need the same shift.
void Engine::place(BuiltBand &built, double y) {
    const QPointF offset(tp_.marginLeft, y);
    for (auto &it : built.items) {
        it.rect.translate(offset);
        for (auto &l : it.lines)
            l.rect.translate(offset);
        out_.pages.back().items.push_back(std::move(it));
    }
}

void Engine::startPage(bool first) {
    Page page;
    page.size = QSizeF(tp_.width(), tp_.height());
    out_.pages.push_back(std::move(page));
    // Raised before the bands are built, so Page# in the headers shows the new number.
    ++pageNo_;
    rowsOnPage_.clear();
    y_ = tp_.marginTop;
    bottom_ = tp_.height() - tp_.marginBottom - (pageFooter_ ? pageFooter_->height : 0);
    // This makes pageHasBody() false, so emitBand() cannot call newPage() from here and start a
    // page within a page.
    bodyStart_ = std::numeric_limits<double>::max(); // headers never break a page
    if (first)
        emitBand(title_);
    emitBand(pageHeader_);
    for (const Band *h : openHeaders_)
        emitBand(h);
    bodyStart_ = y_;
}

void Engine::finishPage() {
    if (pageFooter_) {
        // Built before the reset below, so the footer still shows the sums of its page.
        BuiltBand built = build(*pageFooter_, false);
        place(built, tp_.height() - tp_.marginBottom - built.height);
    }
    resetAccumulators(Scope::Page);
}

// The open footers print without a test for room, because fits() counts their height in for each
// row. They stay in the list and close the following pages too.
void Engine::newPage() {
    for (const Band *f : openFooters_) {
        BuiltBand built = build(*f, false);
        place(built, y_);
        y_ += built.height;
    }
    finishPage();
    startPage(false);
}

void Engine::emitBand(const Band *band) {
    if (!band)
        return;
    BuiltBand built = build(*band, false);
    if (!fits(built) && pageHasBody()) {
        newPage();
        // Built again because Page# and the page sums differ on the new page.
        built = build(*band, false);
    }
    place(built, y_);
    y_ += built.height;
}

void Engine::emitHeader(const Band *header) {
    if (!header)
        return;
    emitBand(header);
    // Added only after printing: a page break inside emitBand() would otherwise print the header
    // twice on the new page.
    if (header->reprintOnNewPage)
        openHeaders_.push_back(header);
}

void Engine::popHeader(const Band *header) {
    std::erase(openHeaders_, header);
}

// A footer asked to reprint closes every page of its data band, not only the last.
void Engine::openFooter(const Band *footer) {
    if (!footer || !footer->reprintOnNewPage)
        return;
    openFooters_.push_back(footer);
    footerReserve_ += footer->height;
}

// Gives the reserve back before printing, or the footer would need its own height twice: with 10
// left, a footer of 6 would ask for 12 and move to a new page. A footer that was not opened leaves
// the reserve alone.
void Engine::closeFooter(const Band *footer) {
    if (std::erase(openFooters_, footer))
        footerReserve_ -= footer->height;
    emitBand(footer);
}

// Breaks the page first, for the row limit or for lack of room, then accumulates, then builds for
// good. Accumulating before the break would add the row to the page sums of the page it did not
// fit on.
void Engine::emitDataRow(const Band &band, int perPage, bool blank) {
    if (perPage > 0 && rowsOnPage_[&band] >= perPage)
        newPage();
    BuiltBand built = build(band, blank);
    if (!fits(built) && pageHasBody())
        newPage();
    if (!blank)
        accumulate(band);
    // Built again: the row's own running sums and a new page's number now stand.
    built = build(band, blank);
    place(built, y_);
    y_ += built.height;
    ++rowsOnPage_[&band];
}

// Blank rows fill the last page only as far as its paper goes, and leave room for the bands that
// close the data: a footer pushed onto a sheet of its own by blank rows would print the totals
// apart from the lines they sum. More rows than fit a page never start another one.
void Engine::fillBlankRows(const Band &band, int perPage, double closingHeight) {
    while (perPage > 0 && rowsOnPage_[&band] < perPage) {
        // closingHeight includes footerReserve_, so a row that passes this test also passes fits()
        // and emitDataRow() does not break the page. With a limit of 10 and 7 rows printed, up to
        // 3 blank rows follow.
        const BuiltBand built = build(band, true);
        if (y_ + built.height + closingHeight > bottom_ + Eps)
            break;
        emitDataRow(band, perPage, true);
    }
}

// Height of what prints right after the last row: the data band's footer, and for the outer band
// the footers of the groups still open and the report summary. A footer that reprints on every
// page is already held in footerReserve_.
double Engine::closingHeight(const Band *footer, bool withGroupsAndSummary) const {
    double h = footerReserve_;
    if (footer && !footer->reprintOnNewPage)
        h += footer->height;
    if (withGroupsAndSummary) {
        for (const Group &g : groups_)
            if (g.open && g.footer)
                h += g.footer->height;
        if (summary_)
            h += summary_->height;
    }
    return h;
}

// Feeds the row now set in rowOf_ to the aggregates over this band. Count takes each row without
// looking at its argument; the others skip null values, and a failing expression leaves its row
// out with a warning.
void Engine::accumulate(const Band &band) {
    for (auto &[node, acc] : accs_) {
        if (acc.target != &band)
            continue;
        if (node->aggregate == AggregateFunc::Count) {
            ++acc.count;
            continue;
        }
        try {
            const QVariant v = evaluate(*node->args[0], *this);
            ++acc.count;
            if (!v.isNull())
                acc.add(toNumber(v));
        } catch (const EvalError &e) {
            warn(QStringLiteral("%1 的表达式：%2").arg(node->name, e.message));
        }
    }
}

void Engine::resetAccumulators(Scope scope, int groupLevel) {
    for (auto &[node, acc] : accs_)
        if (acc.scope == scope && (scope != Scope::Group || acc.groupLevel == groupLevel))
            acc.reset();
}

// ---- data ---------------------------------------------------------------------------------

QString Engine::groupValue(Group &g) {
    if (!g.condition)
        return ErrText;
    try {
        return toText(evaluate(*g.condition, *this));
    } catch (const EvalError &e) {
        warn(QStringLiteral("分组“%1”：%2").arg(g.header->name, e.message));
        return ErrText;
    }
}

// Works from the innermost level outwards, so inner footers print above outer ones, and each
// group's sums restart only after its footer has shown them.
void Engine::closeGroups(int fromLevel) {
    for (int level = int(groups_.size()) - 1; level >= fromLevel; --level) {
        Group &g = groups_[size_t(level)];
        if (!g.open)
            continue;
        // Taken off before the footer prints, so a footer that moves to a new page does not bring
        // the header of a finished group along.
        popHeader(g.header);
        emitBand(g.footer);
        resetAccumulators(Scope::Group, level);
        g.open = false;
    }
}

void Engine::runMaster() {
    const Band &band = *master_.data;
    const QString ds = band.boundDataSet().toLower();
    const std::vector<int> rows = rowsOf(band);
    const int perPage = rowsPerPage(band);
    // With no rows and no fixed row count, header and footer stay out too; with a fixed count the
    // band prints as an empty form.
    if (rows.empty() && perPage == 0)
        return;
    emitHeader(master_.header);
    openFooter(master_.footer);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto prev = rowOf_.find(ds) != rowOf_.end() ? rowOf_[ds] : -1;
        rowOf_[ds] = rows[i];
        std::vector<QString> values;
        // Outermost level whose value changed, or -1 when the row joins the open groups. All
        // levels inside it restart as well: going from (A, x) to (B, x) restarts the inner group
        // although x stays the same.
        int changed = -1;
        for (size_t level = 0; level < groups_.size(); ++level) {
            values.push_back(groupValue(groups_[level]));
            if (changed < 0 && (!groups_[level].open || groups_[level].last != values.back()))
                changed = int(level);
        }
        if (changed >= 0) {
            // The footers of the groups that end still show the last row of their group.
            rowOf_[ds] = prev;
            closeGroups(changed);
            rowOf_[ds] = rows[i];
            for (size_t level = size_t(changed); level < groups_.size(); ++level) {
                groups_[level].last = values[level];
                groups_[level].open = true;
                emitHeader(groups_[level].header);
            }
        }
        // Set after the old groups have closed, so Line# in their footers is still that of their
        // last row.
        lineNo_ = int(i) + 1;
        emitDataRow(band, perPage, false);
        if (detail_.data)
            runDetail();
    }
    // Must come before closeGroups(), while closingHeight() can still see which group footers are
    // waiting.
    fillBlankRows(band, perPage, closingHeight(master_.footer, true));
    closeGroups(0);
    popHeader(master_.header);
    closeFooter(master_.footer);
}

// Runs once for each master row, so a fixed row count starts afresh under each one, even in the
// middle of a page. Line# counts detail rows meanwhile and goes back to the master's number at the
// end.
void Engine::runDetail() {
    const Band &band = *detail_.data;
    const QString ds = band.boundDataSet().toLower();
    const std::vector<int> rows = rowsOf(band);
    const int perPage = rowsPerPage(band);
    if (rows.empty() && perPage == 0)
        return;
    const int masterLine = lineNo_;
    rowsOnPage_[&band] = 0;
    emitHeader(detail_.header);
    openFooter(detail_.footer);
    for (size_t i = 0; i < rows.size(); ++i) {
        rowOf_[ds] = rows[i];
        lineNo_ = int(i) + 1;
        emitDataRow(band, perPage, false);
    }
    fillBlankRows(band, perPage, closingHeight(detail_.footer, false));
    popHeader(detail_.header);
    closeFooter(detail_.footer);
    lineNo_ = masterLine;
}

bool mentionsTotalPages(const Template &t) {
    for (const auto &p : t.pages)
        for (const auto &b : p.bands)
            for (const auto &o : b.objects)
                if (o.kind == ObjectKind::Text &&
                    o.text.contains(QLatin1String("TotalPages#"), Qt::CaseInsensitive))
                    return true;
    return false;
}

// pageNo and out live outside the Engine, so numbering runs through the template pages, while row
// positions, sums and cached variables start afresh on each.
PageList layoutPass(const LayoutInput &input, int totalPages) {
    PageList out;
    int pageNo = 0;
    for (const auto &tp : input.tpl->pages) {
        Engine e(input, tp, totalPages, pageNo, out);
        e.run();
    }
    return out;
}

} // namespace

PageList layoutReport(const LayoutInput &input) {
    if (!input.tpl || input.tpl->isEmpty())
        return {};
    // The caller gets the pages and warnings of one pass only: when a second runs, the first
    // serves just for its page count.
    PageList first = layoutPass(input, 0);
    if (!mentionsTotalPages(*input.tpl))
        return first;
    // The page count is known only after a first pass; the second prints it.
    return layoutPass(input, first.count());
}

} // namespace report
