#include "reports/FrmSaleLiRunFx.h"

#include "basedata/CheckDatePicker.h"
#include "platform/ui/Named.h"
#include "core/Session.h"
#include "reports/ProfitReportParts.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <vector>

QPointer<TFrmSaleLiRunFx> FrmSaleLiRunFx;

namespace {

// The first day of the period a document date (the column given) falls in, by the item of the
// period group: 日 the day itself, 旬 the 1st, 11th or 21st, 月 the 1st of the month.
QString periodStart(int item, const QString &date) {
    const QString day = "cast(substr(" + date + ", 9, 2) as integer)";
    switch (item) {
    case 1:
        return "substr(" + date + ", 1, 8) || case when " + day + " <= 10 then '01' when " + day +
               " <= 20 then '11' else '21' end";
    case 2:
        return "substr(" + date + ", 1, 8) || '01'";
    default:
        return date;
    }
}

QLineSeries *addSeries(QChart *chart, const QString &name, const QColor &colour) {
    auto *s = new QLineSeries(chart);
    s->setName(name);
    s->setColor(colour);
    s->setPointsVisible(false);
    chart->addSeries(s);
    return s;
}

} // namespace

TReportDescription TFrmSaleLiRunFx::describe() {
    using namespace filters;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "FrmSaleLiRunFx";
    d.caption = "商品销售毛利润分析";
    d.dateColumn = "m.F_makedate";
    d.filters = {partner("cbeClient", "客    户：", "m.F_Client", db::Match::Contains, 1),
                 combo("cbbDepot", "仓库名称：", "m.F_Depot", db::Match::Prefix, depotListSql()),
                 radio("RadioGroup1", "", {"日", "旬", "月"}, {}),
                 radio("RadioGroup2", "", {"全部", "销售", "退货"},
                       {"", "And m.F_Flag = -2 ", "And m.F_Flag = 2 "})};
    // The period shapes the statement's dates rather than adding a condition.
    d.filters[2].manual = true;
    d.select = "select * from tempSaleLiRun ";
    d.orderBy = "order by F_tempDate";
    d.depotRestriction = TDepotRestriction::MasterDepotFilterAlways;
    d.layoutKey = "salelirunfx";
    d.columns = {{"F_MakeDate", "日    期", 100},
                 {"F_totalprice", "销售金额", 100},
                 {"F_CBprice", "成本金额", 100},
                 {"F_LRprice", "利润金额", 100},
                 {"F_Rate", "利润率(%)"}};
    d.formatKind = TColumnFormat::PricesAsMoney;
    d.priceMode = TPriceHiding::None;
    d.exportCaption = "输出";
    d.exportShown = false;
    d.templateName = "frSaleLiRunFx";
    d.priceSuffix = false;
    d.statistics.progressMax = 3;
    d.statistics.progressBar = false;
    return d;
}

TFrmSaleLiRunFx::TFrmSaleLiRunFx(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

void TFrmSaleLiRunFx::createMemberControls() {
    auto *chart = new QChart;
    chart->setTitle("商品销售额及利润对照柱状图");
    seriesAmount = addSeries(chart, "销售金额", Qt::red);
    seriesAmount->setPointLabelsVisible(true);
    seriesAmount->setPointLabelsFormat("@yPoint");
    seriesAmount->setPointLabelsClipping(false);
    seriesCost = addSeries(chart, "销售成本", Qt::green);
    seriesProfit = addSeries(chart, "利润金额", Qt::yellow);
    auto *x = new QDateTimeAxis(chart);
    x->setFormat("yyyy-MM-dd");
    // Until a run gives it dates, the axis has none to show (its own range starts in 1970).
    x->setLabelsVisible(false);
    auto *y = new QValueAxis(chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries *s : {seriesAmount, seriesCost, seriesProfit}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    DBChart1 = named<QChartView>(this, "DBChart1");
    // The view hands back, rather than deletes, the empty chart it was built with.
    QChart *builtWith = DBChart1->chart();
    DBChart1->setChart(chart);
    delete builtWith;
    DBChart1->setRenderHint(QPainter::Antialiasing);
    DBChart1->setMinimumHeight(220);
    addResultWidget(DBChart1);
    QryTable->afterOpen = [this](db::DataSet &) { redrawChart(); };
}

void TFrmSaleLiRunFx::buildWorkTable() {
    // An old chart would pass for this run's should the run fail.
    for (QLineSeries *s : {seriesAmount, seriesCost, seriesProfit})
        s->clear();
    TConditionOptions o;
    o.goodsSubselect = false;
    const db::Condition c = filterConditions(o);
    runStep("delete from tempSaleLiRun");
    runStep(periodsStatement(radioItem("RadioGroup1"),
                             depotRestrictionText(description().depotRestriction) + c.text()),
            c.params());
}

QString TFrmSaleLiRunFx::periodsStatement(int periodItem, const QString &conditions) {
    // Every line of a delivery or return lands in its period, a header without lines too (with
    // amounts of 0). The lines are summed per kind and day first: the headers come in that order
    // from the kind index, so only the few days are sorted into periods, not the lines. A period
    // whose amount sums to 0 takes a divisor of 1 for its rate.
    return "insert into tempSaleLiRun (F_TempDate, F_MakeDate, F_totalprice, F_CBprice, "
           "F_LRprice, F_Rate, F_flag) select P, P, A, C, L, (L / (case when round_even(A, 4) = 0 "
           "then 1 else A end)) * 100, 1 from (select P, coalesce(F_totalPrice, 0) as A, "
           "coalesce(F_CBprice, 0) as C, coalesce(F_LRprice, 0) as L from (select " +
           periodStart(periodItem, "D") + " as P, " + profit::GroupFigures +
           "from (select m.F_MakeDate as D, " + profit::SignedSums +
           "from depotM as m left join depotD as d on m.F_code = d.F_code "
           "Where (m.F_flag = 2 or m.F_flag = -2) " +
           conditions + "group by m.F_flag, m.F_MakeDate) group by P))";
}

void TFrmSaleLiRunFx::redrawChart() {
    struct Point {
        qint64 x;
        std::array<double, 3> y;
    };
    std::vector<Point> points;
    QryTable->finishLoad();
    const db::DataSet &q = *QryTable;
    for (int i = 0; i < q.recordCount(); ++i) {
        const QDate day =
            QDate::fromString(q.valueAt(i, "F_TempDate").toString().left(10), "yyyy-MM-dd");
        points.push_back(
            {QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch(),
             {q.valueAt(i, "F_totalprice").toDouble(), q.valueAt(i, "F_CBprice").toDouble(),
              q.valueAt(i, "F_LRprice").toDouble()}});
    }
    // The axis runs by date whatever order the grid shows.
    std::stable_sort(points.begin(), points.end(),
                     [](const Point &a, const Point &b) { return a.x < b.x; });
    const std::array<QLineSeries *, 3> series{seriesAmount, seriesCost, seriesProfit};
    double low = 0, high = 0;
    for (size_t k = 0; k < series.size(); ++k) {
        QList<QPointF> list;
        for (const Point &p : points) {
            list.append(QPointF(double(p.x), p.y[k]));
            low = std::min(low, p.y[k]);
            high = std::max(high, p.y[k]);
        }
        series[k]->replace(list);
    }
    QChart *chart = DBChart1->chart();
    const auto xAxes = chart->axes(Qt::Horizontal), yAxes = chart->axes(Qt::Vertical);
    QDateTime first, last;
    if (!points.empty()) {
        first = QDateTime::fromMSecsSinceEpoch(points.front().x);
        last = QDateTime::fromMSecsSinceEpoch(points.back().x);
    } else {
        // No sales: the axis spans the period asked for, or stays blank when none was.
        const auto chosen = [](const TCheckDatePicker *picker) {
            return picker && picker->checked() ? QDateTime(picker->date(), QTime(0, 0))
                                               : QDateTime();
        };
        first = chosen(dtpFromDate);
        last = chosen(dtpToDate);
        if (!first.isValid())
            first = last;
        if (!last.isValid())
            last = first;
    }
    xAxes.front()->setLabelsVisible(first.isValid());
    if (first.isValid()) {
        // One period alone still gets an axis of some width.
        if (first >= last)
            last = first.addDays(1);
        xAxes.front()->setRange(first, last);
    }
    yAxes.front()->setRange(low, high > low ? high : low + 1);
}
