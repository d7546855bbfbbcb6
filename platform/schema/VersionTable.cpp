/*
 * Keeps one row for each applied schema file, which the applier compares with the file's present
 * checksum. ensure must succeed before checksum or record is called, as both expect the table to
 * exist.
 */
#include "VersionTable.h"

#include "Catalog.h"
#include "SchemaParser.h"
#include "SqlBuilder.h"
#include "SqlExec.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zelmor::schema {

namespace {

// Written in the neutral form, so that the same text serves both engines through the parser and
// builder used for schema files.
const char *const definition = R"(CREATE TABLE SchemaVersione (
  NomeFile @TEXT(255) NOT NULL,
  Checksum @TEXT(64) NOT NULL,
  DataApplicazione @DATETIME NOT NULL,
  PRIMARY KEY (NomeFile)
);)";

} // namespace

QString VersionTable::ensure()
{
    Catalog catalog(m_db, m_engine);
    const auto exists = catalog.hasTable(QStringLiteral("SchemaVersione"));
    // No value means that the lookup itself failed, which is not the same as a missing table.
    if (!exists)
        return catalog.lastError();
    if (*exists)
        return {};
    const SchemaFile file = parseText(QString::fromLatin1(definition), QStringLiteral("SchemaVersione"));
    const Rendered create = createTableSql(file.tables().constFirst(), m_engine);
    return create.error.isEmpty() ? execSql(m_db, create.sql) : create.error;
}

std::optional<QString> VersionTable::checksum(const QString &fileName)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT Checksum FROM SchemaVersione WHERE NomeFile = ?"))) {
        m_lastError = query.lastError().text();
        return std::nullopt;
    }
    query.addBindValue(fileName);
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return std::nullopt;
    }
    // No row gives an empty string; nullopt is kept for failures, with the text in m_lastError.
    return query.next() ? query.value(0).toString() : QString();
}

QString VersionTable::record(const QString &fileName, const QString &checksum)
{
    // Delete and insert replace the row in the same way on both engines. The caller's transaction
    // keeps a failed insert from losing the old row.
    QString error = execSql(m_db, QStringLiteral("DELETE FROM SchemaVersione WHERE NomeFile = ?"), {fileName});
    if (!error.isEmpty())
        return error;
    // Local time, without a zone.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return execSql(m_db,
                   QStringLiteral("INSERT INTO SchemaVersione (NomeFile, Checksum, DataApplicazione) VALUES (?, ?, ?)"),
                   {fileName, checksum, now});
}

} // namespace zelmor::schema
