#pragma once
// The handshake that opens the dashboard link, shared by both ends. Each session has a
// token (32 random bytes in hex) that only the two programs know; fixed lengths,
// Latin-1, no terminator:
//   listener:  "C¤" nonce                              (16 random bytes in hex)
//   dashboard: "A¤" answer("KtCruscotto", nonce) "¤" its own nonce
//   listener:  "K¤" answer("Norv", the dashboard's nonce)
// answer(who, nonce) is the hex HMAC-SHA256 keyed with the token's bytes over who and
// the nonce. Either side drops a peer whose step is wrong, or late by more than
// stepTimeoutMs.

#include <QByteArray>

namespace dashboardauth {

constexpr int stepTimeoutMs = 2000;
constexpr int nonceHexLength = 32;
constexpr int answerHexLength = 64;
constexpr qsizetype challengeLength = 2 + nonceHexLength;                   // "C¤" nonce
constexpr qsizetype answerLength = 2 + answerHexLength + 1 + nonceHexLength; // "A¤" answer "¤" nonce
constexpr qsizetype confirmLength = 2 + answerHexLength;                    // "K¤" answer

// A fresh token for a session: 32 bytes of the system's generator, in hex.
QByteArray newToken();
// A fresh nonce: 16 bytes of the system's generator, in hex.
QByteArray newNonce();
QByteArray answer(const QByteArray &tokenHex, const QByteArray &who, const QByteArray &nonceHex);
// Compares in time that depends on the lengths only.
bool sameBytes(const QByteArray &a, const QByteArray &b);

QByteArray challenge(const QByteArray &nonceHex);
QByteArray answerMessage(const QByteArray &tokenHex, const QByteArray &challengeNonce, const QByteArray &ownNonce);
QByteArray confirm(const QByteArray &tokenHex, const QByteArray &dashboardNonce);

// The nonce of a challenge; empty when the bytes are not one.
QByteArray challengeNonce(const QByteArray &message);
// The dashboard's nonce of a right answer to challengeNonce; empty when it is wrong.
QByteArray checkAnswer(const QByteArray &message, const QByteArray &tokenHex, const QByteArray &challengeNonce);
bool checkConfirm(const QByteArray &message, const QByteArray &tokenHex, const QByteArray &ownNonce);

} // namespace dashboardauth
