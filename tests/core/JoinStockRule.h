#pragma once

#include "core/StockRule.h"

// The stock rule written straight from its definition: every line joined to its header, one
// UNION ALL branch per source. It is what the movements must always give, so the tests and
// benchmarks keep it as their oracle; the program reads the movements.
namespace joinrule {

QString rowsSql(const stock::RuleOptions &options);
QString totalsSql(const stock::RuleOptions &options);
QString sumSql(const stock::RuleOptions &options);

} // namespace joinrule
