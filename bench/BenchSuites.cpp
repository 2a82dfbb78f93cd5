#include "BenchSuites.h"

namespace bench {

namespace {
std::vector<Suite> &registry() {
    static std::vector<Suite> all;
    return all;
}
} // namespace

bool addSuite(Suite suite) {
    registry().push_back(std::move(suite));
    return true;
}

const std::vector<Suite> &suites() {
    return registry();
}

std::string caseName(const std::string &what, int lines) {
    return what + "/lines:" + std::to_string(lines);
}

} // namespace bench
