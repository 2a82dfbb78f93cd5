#pragma once

namespace db::nocase {

// The engine's NOCASE collation folds the 26 ASCII capitals and nothing else. Code that groups,
// sorts or looks up texts in memory the way a NOCASE column compares them folds exactly these,
// or rows the engine would put together come apart (and letters outside ASCII would meet).
constexpr unsigned char fold(unsigned char b) {
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}
constexpr char fold(char ch) {
    return static_cast<char>(fold(static_cast<unsigned char>(ch)));
}

} // namespace db::nocase
