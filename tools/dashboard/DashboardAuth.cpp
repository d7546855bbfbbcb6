/*
 * Builds and checks the three messages by which both ends prove that they hold the token without
 * sending it. The listener calls challenge, checkAnswer and confirm; the dashboard calls
 * challengeNonce, answerMessage and checkConfirm. Nothing is kept here, so each end must hold on
 * to the nonce it sent until the reply is checked.
 */
#include "DashboardAuth.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace dashboardauth {

namespace {

// One byte, as the fixed lengths count on; in UTF-8 the sign would take two.
const QByteArray kMark("\xA4", 1); // "¤" in Latin-1

QByteArray randomHex(int bytes)
{
    QByteArray out(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(out.begin(), out.end());
    return out.toHex();
}

bool isHex(const QByteArray &text, qsizetype length)
{
    if (text.size() != length)
        return false;
    // Lower case only, as toHex writes it.
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool startsWithFlag(const QByteArray &message, char flag)
{
    return message.size() >= 2 && message.at(0) == flag && message.at(1) == kMark.at(0);
}

} // namespace

QByteArray newToken()
{
    return randomHex(32);
}

QByteArray newNonce()
{
    // The constant counts hex digits, two to a byte: 32 / 2 = 16 bytes.
    return randomHex(nonceHexLength / 2);
}

QByteArray answer(const QByteArray &tokenHex, const QByteArray &who, const QByteArray &nonceHex)
{
    // The token goes in as decoded bytes but the nonce as its hex text. With who in front, the two
    // ends give different answers to the same nonce.
    return QMessageAuthenticationCode::hash(who + nonceHex, QByteArray::fromHex(tokenHex), QCryptographicHash::Sha256)
        .toHex();
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray challenge(const QByteArray &nonceHex)
{
    return "C" + kMark + nonceHex;
}

QByteArray answerMessage(const QByteArray &tokenHex, const QByteArray &challengeNonce, const QByteArray &ownNonce)
{
    return "A" + kMark + answer(tokenHex, "KtCruscotto", challengeNonce) + kMark + ownNonce;
}

QByteArray confirm(const QByteArray &tokenHex, const QByteArray &dashboardNonce)
{
    return "K" + kMark + answer(tokenHex, "Norv", dashboardNonce);
}

QByteArray challengeNonce(const QByteArray &message)
{
    if (message.size() != challengeLength || !startsWithFlag(message, 'C'))
        return {};
    const QByteArray nonce = message.mid(2);
    return isHex(nonce, nonceHexLength) ? nonce : QByteArray();
}

QByteArray checkAnswer(const QByteArray &message, const QByteArray &tokenHex, const QByteArray &challengeNonce)
{
    // The length is tested before at(): a full answer has 2 + 64 + 1 + 32 = 99 bytes, with the
    // second mark at index 66 and the nonce from 67. An empty token is refused, since a keyed hash
    // without a key proves nothing.
    if (tokenHex.isEmpty() || message.size() != answerLength || !startsWithFlag(message, 'A')
        || message.at(2 + answerHexLength) != kMark.at(0))
        return {};
    const QByteArray nonce = message.mid(3 + answerHexLength);
    if (!isHex(nonce, nonceHexLength))
        return {};
    const bool right = sameBytes(message.mid(2, answerHexLength), answer(tokenHex, "KtCruscotto", challengeNonce));
    return right ? nonce : QByteArray();
}

bool checkConfirm(const QByteArray &message, const QByteArray &tokenHex, const QByteArray &ownNonce)
{
    if (tokenHex.isEmpty() || message.size() != confirmLength || !startsWithFlag(message, 'K'))
        return false;
    return sameBytes(message.mid(2), answer(tokenHex, "Norv", ownNonce));
}

} // namespace dashboardauth
