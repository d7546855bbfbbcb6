/*
 * Builds one Error from a failed query or connection. Both public functions end in make(), which
 * first collects the native code or SQLSTATE through fillNative(), then decides whether a
 * constraint was broken, and only then looks for a referencing table. On PostgreSQL that table is
 * read from the message; on SQLite it is found by further queries on the same connection and, for
 * committed rows, through a second read-only one.
 */
#include "ErrorMapper.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlResult>

#include <RecordInUse.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

namespace zelmor::ado {

namespace {

// Extended codes keep the primary code in their low byte: 787 is 3 * 256 + 19, so masking with
// 0xff gives 19.
constexpr int sqliteConstraint = 19; // SQLITE_CONSTRAINT: primary code of every extended constraint code
constexpr int sqliteForeignKey = 787; // SQLITE_CONSTRAINT_FOREIGNKEY

struct Diagnostic {
    bool found = false;
    QString sqlState;
    long native = 0;
};

// The type name is checked before the cast because the QVariant's bytes are read as a handle. Any
// other type, such as the handle of a different driver, gives null, which odbcDiagnostic() takes
// as nothing found.
SQLHANDLE odbcHandle(const QVariant &v)
{
    // Qt registers the handle under its typedef's underlying name.
    if (!v.isValid() || (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0))
        return nullptr;
    return *static_cast<const SQLHANDLE *>(v.constData());
}

// Reads only the first diagnostic record of the handle. A message longer than the buffer still
// counts as success, and the message itself is not used.
Diagnostic odbcDiagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    Diagnostic d;
    if (!handle)
        return d;
    // An SQLSTATE has five characters; the sixth place is for the terminating zero.
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[512];
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    if (SQL_SUCCEEDED(r)) {
        d.found = true;
        d.sqlState = QString::fromLatin1(reinterpret_cast<const char *>(state));
        d.native = native;
    }
    return d;
}

// Gives null unless the driver's handle is an sqlite3 pointer, so a SQLite file opened through
// ODBC has none here.
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// SQLite is judged by its numeric code, PostgreSQL by SQLSTATE class 23, which covers integrity
// violations such as 23503 and 23505.
bool isConstraint(const Error &e, const ConnectionInfo &info)
{
    if (info.engine() == Engine::SQLite)
        return (e.nativeError & 0xff) == sqliteConstraint;
    return e.sqlState.startsWith(QLatin1String("23"));
}

// Which fields are filled depends on the driver: QSQLITE sets only nativeError, QPSQL only
// sqlState, and ODBC both.
void fillNative(Error &e, const QSqlError &error, const QSqlDatabase &db, const ConnectionInfo &info,
                SQLHANDLE stmt)
{
    if (info.qtDriver == u"QSQLITE") {
        sqlite3 *h = sqliteHandle(db);
        // The extended code tells a foreign key from other constraints. It belongs to the latest
        // call on the connection, so it must be read before any further query runs there.
        e.nativeError = h ? sqlite3_extended_errcode(h) : error.nativeErrorCode().toLong();
    } else if (info.qtDriver == u"QPSQL") {
        e.sqlState = error.nativeErrorCode();
    } else {
        // The statement handle is asked first. When it is null, as from fromDriver(), or holds no
        // record, the connection handle is asked instead.
        Diagnostic d = odbcDiagnostic(SQL_HANDLE_STMT, stmt);
        if (!d.found)
            d = odbcDiagnostic(SQL_HANDLE_DBC, odbcHandle(db.driver() ? db.driver()->handle() : QVariant()));
        e.sqlState = d.sqlState;
        e.nativeError = d.native;
    }
}

// Doubles inner quotes, so a"b becomes "a""b" and stays one identifier.
QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Whether the committed state of the file holds the parent key: then the refused
// transaction removed a row that another still uses (rather than writing a reference
// to a row that never was).
bool committedRowExists(const QString &file, const QString &table, const QString &column, const QVariant &key)
{
    // A separate connection does not see the uncommitted changes of the first, which is what makes
    // the comparison possible. Failure to open or prepare counts as not found.
    sqlite3 *reader = nullptr;
    bool found = false;
    if (sqlite3_open_v2(file.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(reader, 2000);
        const QByteArray sql =
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(quotedName(table), quotedName(column)).toUtf8();
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(reader, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            // The key is bound as a 64-bit integer, so the lookup is meant for integer keys.
            sqlite3_bind_int64(statement, 1, key.toLongLong());
            found = sqlite3_step(statement) == SQLITE_ROW;
        }
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, since SQLite may hand back a handle that still has to be
    // closed.
    sqlite3_close(reader);
    return found;
}

// SQLite names no table in its refusal: the schema's references that the pending
// changes break tell which table still uses the removed row. Empty when the refusal
// is a reference to a row that does not exist.
QString sqliteReferencingTable(const QSqlDatabase &db, const ConnectionInfo &info)
{
    QSqlDatabase connection(db);
    QSqlQuery check(connection);
    // Each result row holds the child table, its rowid, the parent table and the number of the
    // broken reference, which matches the id in column 0 of foreign_key_list.
    if (!check.exec(QStringLiteral("PRAGMA foreign_key_check")))
        return {};
    QString file = info.database;
    // The path SQLite itself reports replaces the configured one. It is empty for an in-memory
    // database, and then no committed state can be looked up.
    if (sqlite3 *h = sqliteHandle(db))
        file = QString::fromUtf8(sqlite3_db_filename(h, "main"));
    while (check.next()) {
        const QString child = check.value(0).toString();
        const qint64 rowId = check.value(1).toLongLong();
        const QString parent = check.value(2).toString();
        const int reference = check.value(3).toInt();
        QSqlQuery keys(connection);
        if (!keys.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quotedName(child))))
            continue;
        while (keys.next()) {
            if (keys.value(0).toInt() != reference)
                continue;
            const QString from = keys.value(3).toString();
            // A reference that names no parent column leaves this empty, and RID is taken as the
            // column.
            const QString to = keys.value(4).toString().isEmpty() ? QStringLiteral("RID") : keys.value(4).toString();
            QSqlQuery value(connection);
            value.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quotedName(from), quotedName(child)));
            value.addBindValue(rowId);
            // If the child row holds 7 and the committed parent has a row 7, the open transaction
            // removed it and the child is the answer. If not, the reference never had a target and
            // the search goes on.
            if (value.exec() && value.next() && !file.isEmpty() && committedRowExists(file, parent, to, value.value(0)))
                return child;
        }
    }
    return {};
}

// A refused DELETE has been undone, so no pending change shows the reference: the
// tables whose references point at the statement's table are asked whether a row uses
// one that the statement's condition selects.
QString sqliteTableUsingDeleted(const QSqlDatabase &db, const QSqlQuery &statement)
{
    // Captures the table name, quoted or not, and the optional condition. Other statements, such
    // as INSERT or UPDATE, do not match and yield an empty name.
    static const QRegularExpression deletion(QStringLiteral(R"re(^\s*DELETE\s+FROM\s+"?(\w+)"?(?:\s+WHERE\s+(.*))?$)re"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = deletion.match(statement.lastQuery());
    if (!m.hasMatch())
        return {};
    const QString parent = m.captured(1);
    const QString condition = m.captured(2).trimmed();
    QSqlDatabase connection(db);
    QSqlQuery tables(connection);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        return {};
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString &child : names) {
        QSqlQuery keys(connection);
        if (!keys.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quotedName(child))))
            continue;
        while (keys.next()) {
            // Column 2 is the table a reference points to; names are compared without regard to
            // case, as SQLite does.
            if (keys.value(2).toString().compare(parent, Qt::CaseInsensitive) != 0)
                continue;
            const QString from = keys.value(3).toString();
            const QString to = keys.value(4).toString().isEmpty() ? QStringLiteral("RID") : keys.value(4).toString();
            // For DELETE FROM T WHERE RID = ? and a child C with column TID this asks SELECT 1
            // FROM "C" WHERE "TID" IN (SELECT "RID" FROM "T" WHERE RID = ?) LIMIT 1.
            QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 IN (SELECT %3 FROM %4")
                              .arg(quotedName(child), quotedName(from), quotedName(to), quotedName(parent));
            if (!condition.isEmpty())
                sql += QStringLiteral(" WHERE ") + condition;
            sql += QStringLiteral(") LIMIT 1");
            QSqlQuery uses(connection);
            if (!uses.prepare(sql))
                continue;
            // The condition is copied with its placeholders, so the values of the DELETE are bound
            // again in the same order.
            for (const QVariant &value : statement.boundValues())
                uses.addBindValue(value);
            if (uses.exec() && uses.next())
                return child;
        }
    }
    return {};
}

// The table whose rows still use the row a statement or a commit removed; empty when
// the refusal is not that.
QString referencingTable(const Error &e, const QSqlDatabase &db, const ConnectionInfo &info, const QSqlQuery *statement)
{
    if (info.engine() == Engine::SQLite) {
        const bool foreignKey = e.nativeError == sqliteForeignKey
                                || e.description.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive);
        if (!foreignKey)
            return {};
        // Pending changes are checked first, which suits a refused commit. The second search needs
        // the text of a statement, so it is left out when fromDriver() passes none.
        const QString pending = sqliteReferencingTable(db, info);
        return pending.isEmpty() && statement ? sqliteTableUsingDeleted(db, *statement) : pending;
    }
    if (e.sqlState != u"23503")
        return {};
    // PostgreSQL words a refused removal this way, while a reference to a missing row starts with
    // "insert or update" and does not match. The captured name is the second table, the one that
    // holds the reference.
    static const QRegularExpression removed(
        QStringLiteral(R"re(update or delete on table "[^"]+" violates foreign key constraint "[^"]+" on table "([^"]+)")re"));
    const QRegularExpressionMatch m = removed.match(e.description);
    return m.hasMatch() ? m.captured(1) : QString();
}

Error make(const QSqlError &error, const QSqlDatabase &db, const ConnectionInfo &info, SQLHANDLE stmt,
           long fallback, const QSqlQuery *statement)
{
    Error e;
    e.description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    e.source = info.provider.isEmpty() ? QStringLiteral("ado.Connection") : info.provider;
    // Must come before isConstraint() and referencingTable(), which read the codes it sets.
    fillNative(e, error, db, info, stmt);
    e.number = isConstraint(e, info) ? errnum::ConstraintViolation : fallback;
    if (e.number == errnum::ConstraintViolation) {
        // Without a table name the error stays ConstraintViolation with the engine's own text.
        if (const QString table = referencingTable(e, db, info, statement); !table.isEmpty()) {
            e.number = zelmor::errnum::RecordInUse;
            e.description = ErrorMapper::recordInUseText(table);
        }
    }
    return e;
}

} // namespace

QString ErrorMapper::recordInUseText(const QString &table)
{
    return QStringLiteral("Impossibile eliminare: il record è usato da altri dati (%1).").arg(table);
}

Error ErrorMapper::fromQuery(const QSqlQuery &query, const QSqlDatabase &db, const ConnectionInfo &info)
{
    // With a driver other than ODBC the handle has another type and stmt stays null.
    SQLHANDLE stmt = query.result() ? odbcHandle(query.result()->handle()) : nullptr;
    return make(query.lastError(), db, info, stmt, errnum::CommandFailed, &query);
}

Error ErrorMapper::fromDriver(const QSqlError &error, const QSqlDatabase &db, const ConnectionInfo &info,
                              long fallbackNumber)
{
    return make(error, db, info, nullptr, fallbackNumber, nullptr);
}

} // namespace zelmor::ado
