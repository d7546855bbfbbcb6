#pragma once
// The SCRAM-SHA-256 verifier of a role's password, in the form the server stores, made
// by libpq on the client. CREATE ROLE then carries the verifier and never the password,
// so that no statement log of the server can show it.

#include <QString>

class QSqlDatabase;

namespace zelmor::dbsetup
{

struct ScramVerifier {
    QString text;  // "SCRAM-SHA-256$<iterations>:<salt>$<stored key>:<server key>"
    QString error; // empty on success, else libpq's reason
};

// db: an open QPSQL connection, whose libpq connection makes the verifier.
ScramVerifier scramVerifier(const QSqlDatabase &db, const QString &role, const QString &password);

} // namespace zelmor::dbsetup
