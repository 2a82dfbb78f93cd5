#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

namespace report {

// A function that templates may call by name (case-insensitive), registered once per process,
// with the declaration, category and description the designer lists.
struct UserFunction {
    QString name;
    QString declaration; // "function MoneyMinToBig(rMoney: real): string;"
    QString category;
    QString description;
    std::function<QVariant(const QVariantList &)> call;
};

// Replaces a function of the same name.
void registerFunction(const UserFunction &f);
void unregisterFunction(const QString &name);
const UserFunction *findUserFunction(const QString &name);
std::vector<UserFunction> userFunctions();

// The built-in functions (IIF is evaluated by the expression engine itself, lazily). found is
// false when no built-in has that name; faults throw EvalError.
QVariant callBuiltin(const QString &name, const QVariantList &args, bool &found);

} // namespace report
