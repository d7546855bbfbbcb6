/*
 * Keeps the rights of user groups per window and reads them back for one user. The database holds
 * four flags as -1 or 0; forWindow() folds them into a text of digits, and right() picks one digit
 * by its position. Registering a window writes its row and one rights row per group in a single
 * transaction. The public methods that use the database catch exceptions, report them and answer
 * with a refusal.
 */
#include "Permissions.h"

#include "SecurityErrors.h"
#include "SecurityShared.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <ErrObject.h>

#include <cstdlib>

namespace zelmor::security {

namespace {

const QString kObjectName = QStringLiteral("CSecurity");

QString source(const char *routine)
{
    return kObjectName + u'.' + QLatin1String(routine);
}

CAdoSqlServer &ado()
{
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    // Callers reach this inside a try block, so a missing database object ends as a reported error
    // and not as a null dereference.
    if (!ado)
        throw PlatformError(91, QStringLiteral("Variabile oggetto non impostata"), QStringLiteral("KtSecurity"));
    return *ado;
}

} // namespace

QString Permissions::forWindow(const QString &sTableName, qint32 idUtente)
{
    try {
        CAdoSqlServer &db = ado();
        // The user's id leads to his group and the group to its rights, so a user whose group has
        // no row for the window gets no result row.
        const QString sql = QStringLiteral("SELECT Visualizza, Scrivi, Elimina, Stampa "
                                           "FROM GruppoPermessi gp, GruppoUtenti gu, ElencoTabelle et, Utente ut "
                                           "WHERE gp.FK_Tabelle = et.RID AND gp.FK_GruppoUtenti = gu.RID AND "
                                           "ut.FK_GruppoUtenti = gu.RID AND et.RifForm = ? AND ut.RID = ?");
        const AdoRecordset rs = db.getNewRecordset(sql, {sTableName, idUtente}, source("getPermissions"));
        // The empty text tells a failed query apart from "0000", though right() refuses everything
        // for both.
        if (!rs) {
            db.JobConnectionEnd();
            return {};
        }
        QString result = QStringLiteral("0000");
        if (!rs->eof()) {
            result.clear();
            // The column order of the SELECT fixes the digit positions that right() expects. The
            // stored -1 becomes "1" through abs, so a row of -1, -1, 0, 0 gives "1100"; a Null
            // reads as 0.
            for (int i = 0; i < 4; ++i)
                result += QString::number(std::abs(rs->value(i).toInt()));
        }
        rs->Close();
        db.JobConnectionEnd();
        return result;
    } catch (const std::exception &e) {
        reportException(e, kObjectName, QStringLiteral("getPermissions"), QStringLiteral("TableName=") + sTableName);
        return QStringLiteral("0000");
    }
}

bool Permissions::right(const QString &sPermissions, int index)
{
    // Covers the empty text of a failed query as well as a short string. The index must not be
    // negative.
    if (index >= sPermissions.size())
        return false;
    const QChar c = sPermissions.at(index);
    // Any digit but 0 grants the right, and a character that is no digit refuses it: for "1100",
    // index 1 is true and index 2 false.
    return c.isDigit() && c.digitValue() != 0;
}

bool Permissions::verificaEsistenzaTabella(const QString &sTableName)
{
    try {
        CAdoSqlServer &db = ado();
        const qint32 count = db.getValueBySQL(QStringLiteral("SELECT COUNT(RID) FROM ELENCOTABELLE WHERE RifForm = ?"),
                                              {sTableName}, source("verificaEsistenzaTabella"));
        db.JobConnectionEnd();
        return count > 0;
    } catch (const std::exception &e) {
        reportException(e, kObjectName, QStringLiteral("verificaEsistenzaTabella"));
        return false;
    }
}

// Must run inside the transaction of addTable(), which does not commit when this answers false, so
// groups handled before a failure keep no rows.
bool Permissions::seedRights(qint32 tableId)
{
    CAdoSqlServer &db = ado();
    const AdoRecordset rs = db.getNewRecordset(QStringLiteral("SELECT RID, Amministratore FROM GruppoUtenti"),
                                               source("addTable"));
    if (!rs)
        return false;
    for (; !rs->eof(); rs->MoveNext()) {
        const QVariant admin = rs->value(1);
        // A Null flag counts as an ordinary group.
        const bool administrator = !admin.isNull() && admin.toInt() != 0;
        // The third piece brings the closing parenthesis with it: ordinary group 3 and window 7
        // give VALUES (3, 7, -1,0,0,0). Only integers and fixed text enter the statement.
        const QString sql = QStringLiteral("INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, "
                                           "Scrivi, Elimina, Stampa) VALUES (%1, %2, %3")
                                .arg(rs->value(0).toInt())
                                .arg(tableId)
                                .arg(administrator ? QStringLiteral("-1,-1,-1,-1)") : QStringLiteral("-1,0,0,0)"));
        if (!db.executeSQL(sql, source("addTable")))
            return false;
    }
    rs->Close();
    return true;
}

// A window whose row could not be written (no new ID) is not registered: the answer is
// False and nothing stays behind.
bool Permissions::addTable(const QString &sTableName, const QString &sTableDesc)
{
    try {
        // A window already registered keeps its description and rights as they are; sTableDesc is
        // then ignored.
        if (verificaEsistenzaTabella(sTableName))
            return true;
        CAdoSqlServer &db = ado();
        AdoTransaction tx(db, source("addTable"));
        if (!tx)
            return false;
        const qint32 id = db.getIDByInsert(QStringLiteral("INSERT INTO ElencoTabelle (RifForm, Nome) values (?, ?)"),
                                           {sTableName, sTableDesc}, source("addTable"), QStringLiteral("RID"),
                                           QStringLiteral("ElencoTabelle"));
        // The order matters: the rights need the new id, and the commit comes last, so that it is
        // reached only when both steps succeeded.
        return id > 0 && seedRights(id) && tx.commit();
    } catch (const std::exception &e) {
        reportException(e, kObjectName, QStringLiteral("addTable"),
                        QStringLiteral("TableName=") + sTableName + QStringLiteral("\r\nDescrizione=") + sTableDesc);
        return false;
    }
}

} // namespace zelmor::security
