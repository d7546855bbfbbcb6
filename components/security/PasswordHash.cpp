/*
 * Turns passwords into self-describing hash strings and checks passwords against them. Each string
 * carries its own random salt and cost limits, so hashing one password twice gives different texts
 * and a comparison has to go through verify().
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

namespace zelmor::security {

namespace {

bool s_minimal = false;

bool ready()
{
    // sodium_init() gives 0 the first time and 1 when the library was already initialised, so both
    // count as success.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

} // namespace

void PasswordHash::setMinimalLimits(bool minimal)
{
    s_minimal = minimal;
}

QString PasswordHash::hash(const QString &password)
{
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const auto ops = s_minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = s_minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), ops, mem) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    if (!ready() || !isHash(stored))
        return false;
    const QByteArray hashText = stored.toLatin1();
    // Must be the same encoding as in hash(), or passwords with accented letters would stop
    // matching.
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hashText.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}

bool PasswordHash::isHash(const QString &stored)
{
    // The size limit is strict because crypto_pwhash_STRBYTES includes the terminating zero.
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) && stored.size() < crypto_pwhash_STRBYTES;
}

} // namespace zelmor::security
