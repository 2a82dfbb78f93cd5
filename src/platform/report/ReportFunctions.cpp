/*
 * Holds the functions that report expressions can call: a process-wide list of registered ones and
 * a fixed set of built-ins. Both are found by name without regard to case. callBuiltin checks the
 * argument count, converts the values and reports faults by throwing EvalError.
 */
#include "platform/report/ReportFunctions.h"

#include "platform/db/NumberFormat.h"
#include "platform/report/Expression.h"

#include <cmath>

namespace report {

namespace {

// Created at the first call, so functions may be registered even while other static objects are
// still being set up.
std::vector<UserFunction> &registry() {
    static std::vector<UserFunction> r;
    return r;
}

void needArgs(const QString &name, const QVariantList &args, int min, int max) {
    if (args.size() < min || args.size() > max)
        throw EvalError{QStringLiteral("函数 %1 的参数个数不对").arg(name)};
}

// Half away from zero, as money and quantities are rounded everywhere else in the system.
double roundTo(double v, int digits) {
    const double f = std::pow(10.0, digits);
    return std::round(v * f) / f;
}

} // namespace

void registerFunction(const UserFunction &f) {
    unregisterFunction(f.name);
    registry().push_back(f);
}

void unregisterFunction(const QString &name) {
    auto &r = registry();
    std::erase_if(
        r, [&](const UserFunction &u) { return u.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// The pointer leads into the registry vector; registering or unregistering a function makes it
// invalid.
const UserFunction *findUserFunction(const QString &name) {
    for (const auto &u : registry())
        if (u.name.compare(name, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

std::vector<UserFunction> userFunctions() {
    return registry();
}

QVariant callBuiltin(const QString &name, const QVariantList &args, bool &found) {
    found = true;
    const QString n = name.toLower();
    if (n == QLatin1String("formatfloat")) {
        needArgs(name, args, 2, 2);
        return db::formatFloat(toText(args[0]), toNumber(args[1]));
    }
    if (n == QLatin1String("formatdatetime")) {
        needArgs(name, args, 2, 2);
        // An empty date shows as empty text; only a non-empty value that is no date is a fault.
        if (args[1].isNull() || toText(args[1]).isEmpty())
            return QString();
        const QDateTime dt = toDateTime(args[1]);
        if (!dt.isValid())
            throw EvalError{QStringLiteral("“%1”不是日期").arg(toText(args[1]))};
        return db::formatDateTime(toText(args[0]), dt);
    }
    if (n == QLatin1String("copy")) {
        needArgs(name, args, 3, 3);
        const QString s = toText(args[0]);
        // Positions start at 1: Copy('ABCDE', 2, 3) gives BCD. A start below 1 counts as 1, and a
        // count past the end stops there.
        const int from = std::max(1, int(toNumber(args[1])));
        const int count = int(toNumber(args[2]));
        if (count <= 0 || from > s.size())
            return QString();
        return s.mid(from - 1, count);
    }
    if (n == QLatin1String("trim")) {
        needArgs(name, args, 1, 1);
        return toText(args[0]).trimmed();
    }
    if (n == QLatin1String("round")) {
        needArgs(name, args, 1, 2);
        return roundTo(toNumber(args[0]), args.size() > 1 ? int(toNumber(args[1])) : 0);
    }
    if (n == QLatin1String("abs")) {
        needArgs(name, args, 1, 1);
        return std::fabs(toNumber(args[0]));
    }
    found = false;
    return {};
}

} // namespace report
