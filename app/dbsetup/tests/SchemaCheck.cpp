/*
 * Gives the set-up tests their means of comparison. Expected lists are parsed into tables with
 * columns, and each entry is tried against a live database with a query that returns no row.
 * shapeOf() reduces a whole database to a map that can be compared before and after an
 * application. The file helpers make a schema folder that a test can alter, which applySchema()
 * then applies to a test database.
 */
#include "SchemaCheck.h"

#include <Connection.h>
#include <DatabaseSetup.h>
#include <PlatformError.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace zelmor::dbsetup::test
{

QList<ExpectedTable> readExpectedLists(const QString &folder)
{
    QList<ExpectedTable> out;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int lineNumber = 0;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNumber;
            const qsizetype colon = line.indexOf(u':');
            // Blank lines and lines without a colon are skipped but still counted, so the position
            // reported is the one in the file.
            if (line.trimmed().isEmpty() || colon < 0)
                continue;
            ExpectedTable t;
            t.where = QStringLiteral("%1:%2").arg(name).arg(lineNumber);
            t.table = line.left(colon).trimmed();
            for (const QString &column : line.mid(colon + 1).split(u',', Qt::SkipEmptyParts))
                if (!column.trimmed().isEmpty())
                    t.columns << column.trimmed();
            out << t;
        }
    }
    return out;
}

QString selectProblem(ado::Connection &connection, const ExpectedTable &expected)
{
    // A line with nothing after its colon asks only whether the table exists, so it selects "*".
    const QString columns =
        expected.columns.isEmpty() ? QStringLiteral("*") : expected.columns.join(QStringLiteral(", "));
    try {
        ado::Recordset::open(QStringLiteral("SELECT %1 FROM %2 WHERE 1=0").arg(columns, expected.table), connection);
    } catch (const PlatformError &e) {
        return e.description();
    }
    return {};
}

QMap<QString, QString> shapeOf(ado::Connection &connection)
{
    const bool sqlite = connection.engine() == ado::Engine::SQLite;
    // SQLite lists its internal tables, such as sqlite_sequence, in sqlite_master as well; the
    // name filter keeps them out of the shape.
    const QString list = sqlite ? QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view')"
                                                 " AND name NOT LIKE 'sqlite%'")
                                : QStringLiteral("SELECT table_name, table_type FROM information_schema.tables"
                                                 " WHERE table_schema = 'public'");
    QMap<QString, QString> shape;
    auto objects = ado::Recordset::open(list, connection);
    for (; !objects->eof(); objects->MoveNext()) {
        const QString name = objects->value(0).toString();
        if (name.compare(QStringLiteral("SchemaVersione"), Qt::CaseInsensitive) == 0)
            continue;
        // The engines word the type differently, "view" in SQLite and "VIEW" against "BASE TABLE"
        // in PostgreSQL, so the test ignores case.
        const bool view = objects->value(1).toString().contains(QStringLiteral("view"), Qt::CaseInsensitive);
        auto columns = ado::Recordset::open(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(name), connection);
        // A table with two columns and one row becomes "rid,denominazione rows=1"; a view gets the
        // column part alone. Lower case evens out how the engines report names.
        QString text = columns->fieldNames().join(u',').toLower();
        if (!view)
            text += QStringLiteral(" rows=%1")
                        .arg(ado::Recordset::open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name), connection)
                                 ->value(0)
                                 .toInt());
        shape.insert(name.toLower(), text);
    }
    return shape;
}

QString copySchemaFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &name : source.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        const QString target = QDir(to).filePath(name);
        // QFile::copy() does not overwrite, so the old target goes first. That lets a second call
        // put altered files back to their source text.
        QFile::remove(target);
        QFile::copy(source.filePath(name), target);
        // The copy takes over the source's permissions; tests need to write to it even if the
        // source is read-only.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return to;
}

bool replaceInFile(const QString &path, const QString &before, const QString &after)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Checked before the file is opened for truncation, so a text that is not found leaves the
    // file as it was. When it is found, every occurrence is replaced.
    if (!text.contains(before))
        return false;
    text.replace(before, after);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}

SetupResult applySchema(const zelmor::test::TestDatabase &db, const QString &folder)
{
    try {
        // The connection string is parsed afresh, so the schema is applied from the same details
        // the test database was opened with, and a PlatformError becomes a failed result that
        // tests can print.
        return DatabaseSetup(folder).applySchema(ado::ConnectionString::parse(db.connectionString()));
    } catch (const PlatformError &e) {
        return SetupResult::failure(e.description());
    }
}

} // namespace zelmor::dbsetup::test
