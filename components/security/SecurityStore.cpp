/*
 * Writes users and groups to the database through the shared database object. Typed texts and
 * password hashes travel as bound secret values, and a password is hashed before any statement is
 * run. Changes that touch both a group and its rights run in one transaction, so they take effect
 * together or not at all. Failed statements are answered with 0 or false, while a missing database
 * object raises a PlatformError that callers have to handle.
 */
#include "SecurityStore.h"

#include "PasswordHash.h"
#include "SecurityCommands.h"
#include "SecurityShared.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <PlatformError.h>

namespace zelmor::security {

namespace {

// Flags are stored as -1 and 0; readers should test for nonzero, not for 1.
int flag(bool value)
{
    return value ? -1 : 0;
}

} // namespace

CAdoSqlServer &SecurityStore::ado()
{
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    if (!ado)
        throw PlatformError(91, QStringLiteral("Variabile oggetto non impostata"), QStringLiteral("KtSecurity"));
    return *ado;
}

// Both engines hand the new row's key back with RETURNING.
qint32 SecurityStore::insertReturningId(const QString &sql, const QVariantList &values, const QString &source)
{
    CAdoSqlServer &db = ado();
    // The clause is appended to the text, so sql must be a bare INSERT without a closing
    // semicolon, into a table with a RID column.
    const AdoRecordset rs = openWith(db, sql + QStringLiteral(" RETURNING RID"), values, source);
    // Stays 0 when the statement fails or returns no row, and callers take 0 as failure.
    qint32 id = 0;
    if (rs && !rs->eof())
        id = rs->value(0).toInt();
    if (rs)
        rs->Close();
    db.JobConnectionEnd();
    return id;
}

qint32 SecurityStore::addUser(const QString &name, const QString &description, const QString &password,
                              qint32 groupId, const QString &source)
{
    // Hashing comes first, so a failure here returns 0 with no row written.
    const QString hash = PasswordHash::hash(password);
    if (hash.isEmpty())
        return 0;
    return insertReturningId(
        QStringLiteral("INSERT INTO UTENTE (USERNAME, DESCRIZIONE, PSWD, FK_GRUPPOUTENTI) VALUES (?, ?, ?, ?)"),
        {textValue(name), textValue(description), hash, groupId}, source);
}

bool SecurityStore::updateUser(qint32 userId, const QString &name, const QString &description,
                               const QString &password, qint32 groupId, const QString &source)
{
    // An empty password means that the stored one is kept: this statement leaves PSWD out. An
    // existing password therefore cannot be changed to an empty one here.
    if (password.isEmpty())
        return executeWith(ado(),
                           QStringLiteral("UPDATE UTENTE SET USERNAME = ?, DESCRIZIONE = ?, FK_GRUPPOUTENTI = ? "
                                          "WHERE RID = ?"),
                           {textValue(name), textValue(description), groupId, userId}, source);
    // When hashing fails the whole update is dropped, name and group included, and the old
    // password stays valid.
    const QString hash = PasswordHash::hash(password);
    if (hash.isEmpty())
        return false;
    return executeWith(ado(),
                       QStringLiteral("UPDATE UTENTE SET USERNAME = ?, DESCRIZIONE = ?, PSWD = ?, FK_GRUPPOUTENTI = ? "
                                      "WHERE RID = ?"),
                       {textValue(name), textValue(description), hash, groupId, userId}, source);
}

bool SecurityStore::deleteUser(qint32 userId, const QString &source)
{
    return ado().executeSQL(QStringLiteral("DELETE FROM UTENTE WHERE RID = %1").arg(userId), source);
}

qint32 SecurityStore::addGroup(const QString &name, const QString &description, bool administrator,
                               const QString &source)
{
    CAdoSqlServer &db = ado();
    // Spans the group row and its rights rows; each return before the commit leaves neither
    // behind.
    AdoTransaction tx(db, source);
    if (!tx)
        return 0;
    const qint32 id = insertReturningId(
        QStringLiteral("INSERT INTO GRUPPOUTENTI (NOME, DESCRIZIONE, AMMINISTRATORE) VALUES (?, ?, ?)"),
        {textValue(name), textValue(description), flag(administrator)}, source);
    // An ordinary group starts with no right on the existing windows, while
    // Permissions::addTable() grants it view on a window registered later.
    const int rights = administrator ? -1 : 0;
    // The SELECT yields one rights row per registered window: with 12 windows the new group gets
    // 12 rows. The id test comes first, so no rights are written for a group that was not created.
    const bool seeded = id >= 1
        && db.executeSQL(QStringLiteral("INSERT INTO GRUPPOPERMESSI (FK_GRUPPOUTENTI, FK_TABELLE, VISUALIZZA, SCRIVI, "
                                        "ELIMINA, STAMPA) SELECT ?, RID, ?, ?, ?, ? FROM ELENCOTABELLE"),
                         {id, rights, rights, rights, rights}, source);
    // The condition is the whole of seeded && tx.commit(), so the id is handed out only after a
    // successful commit.
    return seeded && tx.commit() ? id : 0;
}

// Changes the group row alone. Its rows in GRUPPOPERMESSI stay as they are, even when the
// administrator flag changes.
bool SecurityStore::updateGroup(qint32 groupId, const QString &name, const QString &description, bool administrator,
                                const QString &source)
{
    return executeWith(ado(),
                       QStringLiteral("UPDATE GRUPPOUTENTI SET NOME = ?, DESCRIZIONE = ?, AMMINISTRATORE = ? "
                                      "WHERE RID = ?"),
                       {textValue(name), textValue(description), flag(administrator), groupId}, source);
}

// Does not look for users still in the group; ask groupIsEmpty() first.
bool SecurityStore::deleteGroup(qint32 groupId, const QString &source)
{
    CAdoSqlServer &db = ado();
    AdoTransaction tx(db, source);
    // The rights rows refer to the group, so they go first. The && chain stops at the first
    // failure and then never reaches the commit.
    return tx && db.executeSQL(QStringLiteral("DELETE FROM GRUPPOPERMESSI WHERE FK_GRUPPOUTENTI = ?"), {groupId}, source)
        && db.executeSQL(QStringLiteral("DELETE FROM GRUPPOUTENTI WHERE RID = ?"), {groupId}, source) && tx.commit();
}

// A failed count answers false: a group is never deleted on a guess.
bool SecurityStore::groupIsEmpty(qint32 groupId, const QString &source)
{
    CAdoSqlServer &db = ado();
    const AdoRecordset rs =
        db.getNewRecordset(QStringLiteral("SELECT COUNT(RID) FROM UTENTE WHERE FK_GRUPPOUTENTI = %1").arg(groupId), source);
    // True only when the count was read and is 0; one user is enough for false.
    const bool empty = rs && !rs->eof() && rs->value(0).toInt() == 0;
    if (rs)
        rs->Close();
    db.JobConnectionEnd();
    return empty;
}

} // namespace zelmor::security
