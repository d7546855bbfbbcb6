#pragma once
// Helpers of the set-up tests: the expected lists of db/expected, a database's shape, and
// the schema applied to a test database.

#include <SetupResult.h>

#include <QMap>
#include <QString>
#include <QStringList>

namespace zelmor::ado
{
class Connection;
}
namespace zelmor::test
{
class TestDatabase;
}

namespace zelmor::dbsetup::test
{

// One line "Table: Col1, Col2" of an expected list.
struct ExpectedTable {
    QString where; // "09.txt:3"
    QString table;
    QStringList columns;
};

QList<ExpectedTable> readExpectedLists(const QString &folder);

// Empty when "SELECT <columns> FROM <table> WHERE 1=0" runs, else the engine's reason.
QString selectProblem(ado::Connection &connection, const ExpectedTable &expected);

// Every table and view with its columns (lower case) and, for tables, its row count;
// SchemaVersione left out, as it records each application.
QMap<QString, QString> shapeOf(ado::Connection &connection);

// A copy of a schema folder, to change files between applications.
QString copySchemaFolder(const QString &from, const QString &to);
// Replaces text in a file of a folder; false when the text is not there.
bool replaceInFile(const QString &path, const QString &before, const QString &after);

SetupResult applySchema(const zelmor::test::TestDatabase &db, const QString &folder);

} // namespace zelmor::dbsetup::test
