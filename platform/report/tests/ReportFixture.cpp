/*
 * Fills a test database for the report suites and writes their design files. The schema has to be
 * applied before tenders are added, since the inserts need the table Gare.
 */
#include "ReportFixture.h"

#include <Connection.h>
#include <ConnectionString.h>
#include <SchemaApplier.h>
#include <SqliteSetup.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

namespace zelmor::report::test {

QString applySchema(const zelmor::test::TestDatabase &db)
{
    return zelmor::test::applySchema(db);
}

void addTenders(ado::Connection &c)
{
    // The suites' expected totals rest on these rows: the amounts add up to 3014, with 3000.75
    // where Aggiudicata is 1 and 13.25 where it is 2.
    const QString insert = QStringLiteral(
        "INSERT INTO Gare (RID, Numero, Oggetto, DataScadenza, ImportoLavori, Aggiudicata) VALUES (?, ?, ?, ?, ?, ?)");
    c.execute(insert, {1, 101, QStringLiteral("Strada D'Angelo"), QStringLiteral("2024-01-14 23:59:59"), 1000.5, 1});
    c.execute(insert, {2, 102, QStringLiteral("Scuola"), QStringLiteral("2024-01-15 00:00:00"), 2000.25, 1});
    c.execute(insert, {3, 103, QStringLiteral("Ponte"), QStringLiteral("2024-01-21 10:00:00"), 0.25, 2});
    c.execute(insert, {4, 104, QStringLiteral("Piazza"), QStringLiteral("2024-01-22 00:00:00"), 3, 2});
    c.execute(insert, {15, 115, QStringLiteral("Municipio"), QVariant(), 10, 2});
}

void addManyTenders(ado::Connection &c, int count)
{
    // One transaction spares a commit for each insert.
    c.beginTrans();
    for (int i = 1; i <= count; ++i)
        c.execute(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, ImportoLavori) VALUES (?, ?, ?, ?)"),
                  {i, i, QStringLiteral("Gara numero %1").arg(i), i * 1.5});
    c.commitTrans();
}

QString writeDesign(const QTemporaryDir &dir, const QString &name, const QString &xml)
{
    const QString path = dir.filePath(name);
    // The file closes when f goes out of scope, so the design is written out before the caller
    // loads it.
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(xml.toUtf8());
    return path;
}

} // namespace zelmor::report::test
