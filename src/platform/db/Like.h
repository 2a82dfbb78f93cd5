#pragma once

#include <QString>

namespace db {

// Typed text as a LIKE pattern that matches the text itself: "%", "_" and the escape character
// stand for themselves. The condition must name the escape: "F_Name LIKE :Name" + kLikeEscape.
enum class LikeMatch { Contains, Prefix };
QString likePattern(const QString &typed, LikeMatch match);
inline constexpr char kLikeEscape[] = " ESCAPE '\\' ";

// The longest text a search takes; SQLite refuses a long LIKE pattern with an error that would
// read like a broken connection.
constexpr int kMaxSearchLength = 100;

} // namespace db
