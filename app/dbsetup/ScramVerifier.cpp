/*
 * Reaches through Qt's PostgreSQL driver to the libpq connection beneath it and lets libpq turn a
 * password into a verifier, with a failure returned as text.
 */
#include "ScramVerifier.h"

#include <libpq-fe.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace zelmor::dbsetup
{

namespace
{

PGconn *libpqConnection(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The driver names the type by its struct: "pg_conn*".
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant stores a PGconn pointer, so constData() is the address of that pointer. The cast
    // is unchecked, hence the type name test before it.
    return *static_cast<PGconn *const *>(handle.constData());
}

} // namespace

ScramVerifier scramVerifier(const QSqlDatabase &db, const QString &role, const QString &password)
{
    PGconn *connection = libpqConnection(db);
    if (!connection)
        return {{}, QStringLiteral("no PostgreSQL connection")};
    char *verifier = PQencryptPasswordConn(connection, password.toUtf8().constData(), role.toUtf8().constData(),
                                           "scram-sha-256");
    if (!verifier)
        return {{}, QString::fromUtf8(PQerrorMessage(connection)).trimmed()};
    ScramVerifier out{QString::fromLatin1(verifier), {}};
    // libpq allocated the text, so libpq must free it, after the copy into out.
    PQfreemem(verifier);
    return out;
}

} // namespace zelmor::dbsetup
