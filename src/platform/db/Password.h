#pragma once

#include <QString>

namespace db {

// Operator passwords are stored as argon2id hashes (libsodium). The stored form of the empty
// password verifies against an empty text.
QString HashPassword(const QString &plain);
bool VerifyPassword(const QString &stored, const QString &plain);

// Test setting: later hashes use libsodium's minimum cost, so suites that set many passwords
// run in milliseconds. A stored hash carries its own cost, so verifying is unaffected. The
// program never calls this and keeps the interactive cost.
void UseMinimumPasswordCostForTests();

} // namespace db
