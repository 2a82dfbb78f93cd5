#pragma once

#include <QString>

namespace db {

// Operator passwords are stored as argon2id hashes (libsodium). The stored form of the empty
// password verifies against an empty text.
QString HashPassword(const QString &plain);
bool VerifyPassword(const QString &stored, const QString &plain);

} // namespace db
