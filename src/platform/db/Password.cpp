/*
 * Turns operator passwords into hash strings and checks an attempt against one, through libsodium.
 * Hashing and checking both start the library first and both encode the password as UTF-8, so the
 * same bytes are compared each time. Salt and cost travel inside the stored string, so a check
 * needs nothing besides that string and the attempt.
 */
#include "platform/db/Password.h"

#include <sodium.h>

#include <stdexcept>

namespace db {

namespace {
bool minimumCost = false;

void ensureSodium() {
    // Runs once per process; a failed start is remembered too, so later calls throw as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not start");
}
} // namespace

QString HashPassword(const QString &plain) {
    ensureSodium();
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login must answer at once on a small office machine.
    const auto ops = minimumCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = minimumCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()), ops, mem) !=
        0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString &stored, const QString &plain) {
    ensureSodium();
    const QByteArray s = stored.toLatin1();
    const QByteArray p = plain.toUtf8();
    if (s.isEmpty())
        return false;
    return crypto_pwhash_str_verify(s.constData(), p.constData(),
                                    static_cast<unsigned long long>(p.size())) == 0;
}

void UseMinimumPasswordCostForTests() {
    minimumCost = true;
}

} // namespace db
