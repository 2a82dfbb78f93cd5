// The statistics windows as a clerk meets them: every report window of the main menu opened by its
// action on the generated database, 查询 clicked, and the wait measured until its first rows are
// painted and until its whole result is in: over the whole history, for one month, and the first
// run after the file was opened in turn with a warm one; with the window's peak memory.
//
// A window's memory is how far the process's peak resident memory rose above what it held before
// the run, its result closed; SQLite's page cache is the connection's, bounded by the file, and
// counts only where the run brings pages in (the first run after opening: cold_MB).
#include "BenchSuites.h"

#include "basedata/CheckDatePicker.h"
#include "core/ActionRegistry.h"
#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "reports/RegisterActions.h"
#include "reports/ReportForm.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <ctime>
#include <functional>
#include <set>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace windowbench {

namespace {

// Records when a widget is first painted after arm() with what counts as shown: a grid painted
// empty while a window still works out its result is not the clerk's first screen.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget *w, std::function<bool()> shown) : w_(w), shown_(std::move(shown)) {
        if (w_)
            w_->installEventFilter(this);
    }
    ~PaintWatch() override {
        if (w_)
            w_->removeEventFilter(this);
    }
    void arm() { at_ = -1; }
    double at() const { return at_; }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint && at_ < 0 && shown_())
            at_ = bench::now();
        return false;
    }

private:
    QPointer<QWidget> w_;
    std::function<bool()> shown_;
    double at_ = -1;
};

double statusKiB(const char *key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(strlen(key))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Sets the peak resident memory back to what the process holds now; that.
double resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusKiB("VmRSS:");
}

struct Run {
    double first = -1, whole = -1, peakMB = 0, cpu = 0;
    int rows = 0;
};

// The thread's processor time: beside the wall clock, what the run itself took on a machine that
// other work shares.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void flush() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// One 查询 as a clerk clicks it: the time to the grid's first paint with rows (or to the end
// where the window has no rows to show), and to the whole result in and painted.
Run runOnce(TReportForm &w) {
    for (db::DataSet *q : {w.currentQuery()})
        if (q)
            q->close();
    flush();
    Run r;
    const double base = resetPeak();
    grid::DataGrid *grid = w.currentGrid();
    // Shown: the new result is open with rows, or has ended (a result without rows is shown
    // once it is known to be empty).
    PaintWatch watch(grid && grid->isVisible() ? grid->viewport() : nullptr, [&w] {
        const db::DataSet *q = w.currentQuery();
        return q && q->active() && (q->recordCount() > 0 || !q->loading());
    });
    watch.arm();
    const double start = bench::now(), cpuStart = cpuNow();
    w.findChild<QToolButton *>(QStringLiteral("tbQuery"))->click();
    db::DataSet *q = w.currentQuery();
    QApplication::processEvents();
    while (q && q->loading())
        QApplication::processEvents();
    QApplication::processEvents();
    r.whole = bench::now() - start;
    // Never painted with its rows while loading: the clerk saw them only at the end.
    r.first = watch.at() > 0 ? watch.at() - start : r.whole;
    r.cpu = cpuNow() - cpuStart;
    r.rows = q && q->active() ? q->recordCount() : 0;
    r.peakMB = (statusKiB("VmHWM:") - base) / 1024;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void setFigures(benchmark::State &state, const std::string &prefix, const std::vector<double> &t) {
    state.counters[prefix + "ms"] = median(t) * 1e3;
    state.counters[prefix + "ms_lo"] = *std::min_element(t.begin(), t.end()) * 1e3;
    state.counters[prefix + "ms_hi"] = *std::max_element(t.begin(), t.end()) * 1e3;
}

struct Window {
    int action;
    std::string name;
};

// The report windows of the main menu, by action: those the report layer registers.
std::vector<Window> windows() {
    static std::vector<Window> found;
    if (!found.empty())
        return found;
    registerAllActions();
    std::set<int> others;
    for (const actions::ActionInfo &a : actions::all())
        if (actions::hasOpener(a.number))
            others.insert(a.number);
    for (int n : others)
        actions::setOpener(n, nullptr);
    registerReportsActions();
    std::vector<int> reports;
    for (const actions::ActionInfo &a : actions::all())
        if (actions::hasOpener(a.number))
            reports.push_back(a.number);
    registerAllActions();
    for (int n : reports)
        found.push_back(
            {n, "Window/" + std::to_string(n) + "/" + actions::find(n)->windowClass.toStdString()});
    return found;
}

TReportForm *openWindow(int action) {
    std::set<QWidget *> before;
    for (QWidget *w : QApplication::topLevelWidgets())
        before.insert(w);
    actions::setVisible(action, true);
    actions::open(action, nullptr);
    flush();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!before.count(w))
            if (auto *form = qobject_cast<TReportForm *>(w)) {
                form->resize(1280, 720);
                form->show();
                flush();
                return form;
            }
    return nullptr;
}

QDate lastFullMonth() {
    const QDate last = QDate::fromString(
        db::scalar(QStringLiteral("select max(F_MakeDate) from DepotM where F_MakeDate < "
                                  "'2099-01-01'"))
            .toString()
            .left(10),
        QStringLiteral("yyyy-MM-dd"));
    return QDate(last.year(), last.month(), 1).addMonths(-1);
}

void setMonth(TReportForm &w, const QDate &month) {
    auto *from = w.findChild<TCheckDatePicker *>(QStringLiteral("dtpFromDate"));
    auto *to = w.findChild<TCheckDatePicker *>(QStringLiteral("dtpToDate"));
    if (!from || !to)
        return;
    from->setDate(month);
    to->setDate(month.addMonths(1).addDays(-1));
    from->setChecked(true);
    to->setChecked(true);
}

void wholeHistory(TReportForm &w) {
    for (const char *name : {"dtpFromDate", "dtpToDate"})
        if (auto *p = w.findChild<TCheckDatePicker *>(QString::fromLatin1(name)))
            p->setChecked(false);
}

// What a window needs filled before it runs at all: the partner statement lists one partner's
// documents, here those of the supplier with the most payments.
void requiredChoices(TReportForm &w) {
    if (w.objectName().compare(QLatin1String("frmCltDZdetailTJ"), Qt::CaseInsensitive) != 0)
        return;
    if (auto *box = w.findChild<QLineEdit *>(QStringLiteral("cbeClient")))
        box->setText(db::scalar(QStringLiteral("select F_Client from cashPayM where F_Flag = -1 "
                                               "group by F_Client order by count(*) desc limit 1"))
                         .toString());
}

double largestMB = 0;
std::string largestWindow;

void measureWindow(benchmark::State &state, TdmData *dm, const Window &win) {
    db::Connection &c = dm->ADOcnn();
    db::Connection::setCurrent(&c);
    dmData = dm;
    QPointer<TReportForm> w = openWindow(win.action);
    if (!w)
        return state.SkipWithError("not a report window");
    // The material requirement analysis runs from its own buttons on a plan a clerk enters;
    // timing a click on a hidden 查询 would report an empty run as a met goal.
    const auto *query = w->findChild<QToolButton *>(QStringLiteral("tbQuery"));
    if (!query || query->isHidden()) {
        delete w.data();
        return state.SkipWithError("no 查询 button: measured by its own case");
    }
    requiredChoices(*w);
    wholeHistory(*w);
    runOnce(*w); // the pages it reads in the cache, as for a clerk's second run
    std::vector<double> first, whole, cold, ratios, month, peak, coldPeak, cpu;
    int rows = 0;
    constexpr int runs = 3;
    for (int i = 0; i < runs; ++i) {
        // The first run after the file was opened, then a warm one.
        w->currentQuery()->close();
        c.close();
        c.open(dm->DatabaseFile(), db::defaultPassword());
        const Run coldRun = runOnce(*w);
        const Run warm = runOnce(*w);
        cold.push_back(coldRun.whole);
        coldPeak.push_back(coldRun.peakMB);
        first.push_back(warm.first);
        whole.push_back(warm.whole);
        cpu.push_back(warm.cpu);
        peak.push_back(warm.peakMB);
        ratios.push_back(coldRun.whole / std::max(warm.whole, 1e-9));
        rows = warm.rows;
    }
    if (w->findChild<TCheckDatePicker *>(QStringLiteral("dtpFromDate"))) {
        setMonth(*w, lastFullMonth());
        for (int i = 0; i < runs; ++i)
            month.push_back(runOnce(*w).whole);
        wholeHistory(*w);
    }
    delete w.data();
    flush();
    setFigures(state, "", whole);
    setFigures(state, "first_", first);
    setFigures(state, "cold_", cold);
    if (!month.empty())
        setFigures(state, "month_", month);
    state.counters["cold_x"] = median(cold) / std::max(median(whole), 1e-9);
    state.counters["cold_x_lo"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["cold_x_hi"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["rows"] = rows;
    state.counters["cpu_ms"] = median(cpu) * 1e3;
    state.counters["MB"] = *std::max_element(peak.begin(), peak.end());
    state.counters["cold_MB"] = *std::max_element(coldPeak.begin(), coldPeak.end());
    if (state.counters["MB"] > largestMB) {
        largestMB = state.counters["MB"];
        largestWindow = win.name;
    }
    state.SetIterationTime(median(whole));
}

// A window that fails (another program holding the file past the wait, say) is reported with
// its error, and the windows after it still run.
void measure(benchmark::State &state, TdmData *dm, const Window &win) {
    try {
        measureWindow(state, dm, win);
    } catch (const std::exception &e) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TReportForm *>(w))
                delete w;
        flush();
        state.SkipWithError(e.what());
    }
}

void registerCases(int lines, TdmData *dm) {
    for (const Window &win : windows())
        bench::registerOnce(bench::caseName(win.name, lines),
                            [dm, win](benchmark::State &s) { measure(s, dm, win); });
    bench::registerOnce(bench::caseName("Window/LargestMemory", lines), [](benchmark::State &s) {
        s.counters["MB"] = largestMB;
        s.SetLabel(largestWindow);
        s.SetIterationTime(1e-9);
    });
}

std::vector<bench::Goal> goals() {
    std::vector<bench::Goal> out;
    for (const Window &w : windows()) {
        out.push_back(bench::atMost(w.name, 0.5, "first screen <= 0.5 s", "first_"));
        out.push_back(bench::atMost(w.name, 2, "whole history <= 2 s"));
        out.push_back(bench::atMost(w.name, 0.3, "one month <= 0.3 s", "month_"));
        out.push_back(bench::withinRef(w.name, 2, "first after opening <= 2x warm", "cold_"));
    }
    out.push_back({"Window/LargestMemory", "peak <= 250 MB",
                   [](const bench::Figures &f) { return f.counter("MB") <= 250; }, "MB"});
    return out;
}

} // namespace

[[maybe_unused]] const bool registered = bench::addSuite({registerCases, {}, goals});

} // namespace windowbench
