// The load run: several workstations, each a process of its own, save purchase receipts and
// sales deliveries on one database file for a bounded time through the program's own save. It
// reports what a clerk waits for (saves per second, the latency of a save: median, 95th
// percentile and longest) and every save that failed, then checks the file: every header with
// its lines and every line with its header, each header's quantity the sum of its lines, stock
// as the documents give it, and no stock below zero while negative stock is forbidden.
//
//   depot-load [--seconds S] [--think MS] [--processes 2,5,10]
//
// --think is the pause of a clerk between two saves (0: save as fast as possible).
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbBuilder.h"
#include "platform/db/Statement.h"
#include "platform/ui/ScriptedServices.h"
#include "trade/DocumentDescription.h"
#include "trade/DocumentSaver.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kGoods = 20;

QString goodsCode(int i) {
    return QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'));
}

// A fresh database with one depot, a supplier, a client and the goods, each with some opening
// stock.
void prepare(const QString &folder) {
    const QString file = folder + QStringLiteral("/depot.db");
    db::buildDatabase(QStringLiteral(DEPOT_SOURCE_DIR) + QStringLiteral("/db"), file,
                      db::defaultPassword(), true);
    db::Connection c;
    c.open(file, db::defaultPassword());
    db::Transaction t(c);
    db::exec("insert into T_depot(F_code,F_name,F_flag) values('001','总仓',0)", {}, c);
    db::exec("insert into t_client(F_Code,F_Name,F_useFlag,F_operFlag) values"
             "('S001','宏达五金厂',0,0),('C001','恒通机电',0,1)",
             {}, c);
    for (int i = 0; i < kGoods; ++i) {
        db::exec("insert into t_goods(F_Code,F_Name,F_Unit,F_EnterPrice,F_Flag) values"
                 "(:C,:N,'个',2.5,0)",
                 {{"C", goodsCode(i)}, {"N", QStringLiteral("货品%1").arg(i)}}, c);
        db::exec("insert into t_begDept(F_Depot,F_GoodCode,F_Amount,F_totalPrice) values"
                 "('总仓',:C,20,50)",
                 {{"C", goodsCode(i)}}, c);
    }
    t.commit();
}

TDocumentDescription described(TDocKind kind) {
    TDocumentDescription d;
    d.setKind(kind);
    d.depotLabel = QStringLiteral("仓库：");
    d.partnerLabel = QStringLiteral("单位：");
    d.lineFormula = lineformulas::purchaseAmount;
    return d;
}

// One workstation: saves for the given time, one line per document, receipts and deliveries
// in turn; prints one line per save: kind, result (S saved, R refused, F failed) and
// milliseconds.
int work(const QString &folder, int seconds, int thinkMs) {
    session() = Session();
    Session &s = session();
    s.CurOperName = QStringLiteral("负载");
    s.QtyFormat = QStringLiteral("0.##");
    s.AmountFormat = QStringLiteral("0.00");
    s.AllowNegativeStock = false;
    ui::ScriptedServices prompts; // a refusal is read at once; no question is asked
    ui::setServices(&prompts);
    TdmData module;
    module.connectTo(folder);
    const TDocumentDescription receipt = described(TDocKind::dkPurchaseReceipt);
    const TDocumentDescription delivery = described(TDocKind::dkSalesDelivery);
    QTextStream out(stdout);
    QElapsedTimer run;
    run.start();
    for (int n = 0; run.elapsed() < seconds * 1000; ++n) {
        const bool in = n % 2 == 0;
        const TDocumentDescription &d = in ? receipt : delivery;
        db::DataSet lines;
        lines.setBatchMode(true);
        lines.setTableName(QStringLiteral("depotD"));
        lines.open(QStringLiteral("select * from depotD where 0 = 1"));
        lines.append();
        lines.setValue("F_GoodCode", goodsCode(QRandomGenerator::global()->bounded(kGoods)));
        lines.setValue("F_Price", 2.5);
        lines.setValue("F_Amount", in ? 6 : QRandomGenerator::global()->bounded(1, 7));
        lines.post();
        TDocumentSaver saver(d, lines);
        saver.number = TDocumentSaver::nextNumber(d);
        saver.drawnNumber = saver.number;
        saver.headerValues = {
            {"F_MakeDate", QDate::currentDate().toString("yyyy-MM-dd")},
            {"F_Maker", s.CurOperName},
            {"F_Depot", QStringLiteral("总仓")},
            {"F_Client", in ? QStringLiteral("宏达五金厂") : QStringLiteral("恒通机电")},
            {"F_date", QDate::currentDate().toString("yyyy-MM-dd")}};
        QElapsedTimer clock;
        clock.start();
        const TDocumentSaver::Result r = saver.save();
        const qint64 ms = clock.elapsed();
        const char *what = r == TDocumentSaver::Result::Saved     ? "S"
                           : r == TDocumentSaver::Result::Refused ? "R"
                                                                  : "F";
        out << (in ? "in " : "out ") << what << ' ' << ms;
        if (r == TDocumentSaver::Result::Failed)
            out << ' ' << saver.error().message().simplified();
        out << '\n';
        out.flush();
        if (thinkMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(
                QRandomGenerator::global()->bounded(thinkMs / 2, thinkMs * 3 / 2 + 1)));
    }
    ui::setServices(nullptr);
    return 0;
}

double percentile(std::vector<qint64> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))]);
}

// The file after the run: what every workstation saved is whole and stock is what the lines
// say. Empty when nothing is wrong.
QStringList integrity(const QString &folder) {
    db::Connection c;
    c.open(folder + QStringLiteral("/depot.db"), db::defaultPassword());
    QStringList faults;
    static const struct {
        const char *sql, *fault;
    } wholeness[] = {
        {"select count(*) from DepotM m where not exists "
         "(select 1 from depotD d where d.F_Code = m.F_Code)",
         "%1 headers without lines"},
        {"select count(*) from depotD d where not exists "
         "(select 1 from DepotM m where m.F_Code = d.F_Code)",
         "%1 lines without a header"},
        {"select count(*) from DepotM m where abs(m.F_Amount - (select sum(d.F_Amount) from "
         "depotD d where d.F_Code = m.F_Code)) > 1e-9",
         "%1 headers whose quantity is not their lines'"},
        {"select count(*) from (select F_Code from DepotM group by F_Code having count(*) > 1)",
         "%1 numbers used twice"},
    };
    for (const auto &w : wholeness)
        if (const qint64 n = db::scalar(QString::fromUtf8(w.sql), {}, c).toLongLong())
            faults << QString::fromUtf8(w.fault).arg(n);
    // Stock from the movements the program reads, against the lines joined to their headers.
    stock::RuleOptions all;
    db::Statement moves(stock::totalsSql(all), {}, c);
    while (moves.next()) {
        const QString goods = moves.value(0).toString();
        const double qty = moves.value(2).toDouble();
        const double fromLines =
            db::scalar("select coalesce((select sum(F_Amount) from t_begDept where F_GoodCode = "
                       ":G and F_Depot = '总仓'), 0) + coalesce((select sum(d.F_Amount * "
                       "m.F_OperFlag) from depotD d join DepotM m on m.F_Code = d.F_Code where "
                       "d.F_GoodCode = :G and m.F_Depot = '总仓'), 0)",
                       {{"G", goods}}, c)
                .toDouble();
        if (std::abs(qty - fromLines) > 1e-6)
            faults << QStringLiteral("stock of %1 is %2, its lines give %3")
                          .arg(goods)
                          .arg(qty)
                          .arg(fromLines);
        if (qty < -1e-9)
            faults << QStringLiteral("stock of %1 below zero: %2").arg(goods).arg(qty);
    }
    return faults;
}

struct RunResult {
    int processes = 0;
    std::vector<qint64> latencies;
    int saved = 0, refused = 0, failed = 0;
    QStringList failures;
    double seconds = 0;
    QStringList faults;
};

RunResult runWith(int processes, int seconds, int thinkMs, const QString &self) {
    QTemporaryDir dir;
    prepare(dir.path());
    std::vector<std::unique_ptr<QProcess>> workers;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < processes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(self, {QStringLiteral("--worker"), dir.path(), QString::number(seconds),
                        QString::number(thinkMs)});
        workers.push_back(std::move(p));
    }
    RunResult r;
    r.processes = processes;
    for (auto &p : workers) {
        p->waitForFinished(-1);
        const QStringList rows = QString::fromUtf8(p->readAllStandardOutput()).split('\n');
        for (const QString &row : rows) {
            const QStringList f = row.split(' ');
            if (f.size() < 3)
                continue;
            r.latencies.push_back(f[2].toLongLong());
            if (f[1] == QLatin1String("S"))
                ++r.saved;
            else if (f[1] == QLatin1String("R"))
                ++r.refused;
            else {
                ++r.failed;
                r.failures << f.mid(3).join(' ');
            }
        }
        const QByteArray err = p->readAllStandardError();
        if (!err.isEmpty())
            r.failures << QString::fromUtf8(err).left(300);
    }
    r.seconds = double(wall.elapsed()) / 1000.0;
    r.faults = integrity(dir.path());
    return r;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--worker"))
        return work(args[2], args[3].toInt(), args[4].toInt());
    int seconds = 20, thinkMs = 0;
    QList<int> counts{2, 5, 10};
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--think"))
            thinkMs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--processes")) {
            counts.clear();
            for (const QString &n : args[i + 1].split(','))
                counts << n.toInt();
        }
    }
    std::printf("%-9s %8s %8s %8s %8s %8s %8s %8s %8s  %s\n", "processes", "saves", "saves/s",
                "median", "p95", "max", "refused", "failed", "seconds", "integrity");
    int rc = 0;
    for (int n : counts) {
        const RunResult r = runWith(n, seconds, thinkMs, QCoreApplication::applicationFilePath());
        const size_t total = r.latencies.size();
        std::printf("%-9d %8zu %8.1f %6.0fms %6.0fms %6.0fms %8d %8d %8.1f  %s\n", n, total,
                    double(r.saved) / double(seconds), percentile(r.latencies, 0.5),
                    percentile(r.latencies, 0.95), percentile(r.latencies, 1.0), r.refused,
                    r.failed, r.seconds,
                    r.faults.isEmpty() ? "whole" : qPrintable(r.faults.join("; ")));
        for (const QString &f : r.failures.mid(0, 5))
            std::printf("    failure: %s\n", qPrintable(f));
        if (!r.faults.isEmpty() || r.failed > 0)
            rc = 1;
    }
    return rc;
}
