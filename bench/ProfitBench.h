#pragma once

#include <functional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace bench {

// The sales profit totals, details and ranking, the profit chart and the business dashboard,
// each over the whole history, as their windows run them. Each first checks its sales sum
// against the lines summed by a plain join; a wrong answer stops the case. use() makes the
// database the current one.
void registerProfitCases(int lines, const std::function<void()> &use, db::Connection &conn);

// The cases' names (without the line count), for the summary.
std::vector<std::string> profitCaseNames();

} // namespace bench
