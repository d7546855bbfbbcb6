#pragma once
// Users' passwords as salted Argon2id hashes (libsodium crypto_pwhash_str).

#include <QString>

namespace zelmor::security {

class PasswordHash {
public:
    // The hash string of a password; empty when hashing failed (out of memory).
    static QString hash(const QString &password);
    // True when the password matches the stored hash; a stored text that is no hash
    // never matches.
    static bool verify(const QString &password, const QString &stored);
    // True when the text has the form of a hash this class writes.
    static bool isHash(const QString &stored);

    // The interactive limits are the production values. Tests may switch to the
    // library's minimum to stay fast; the hashes stay verifiable either way.
    static void setMinimalLimits(bool minimal);
};

} // namespace zelmor::security
