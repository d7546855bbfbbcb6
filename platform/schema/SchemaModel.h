#pragma once
// A schema file as parsed: its statements in the order written, in the neutral form.

#include "Engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace zelmor::schema {

struct Column {
    QString name;
    QString definition; // neutral form, e.g. "@TEXT(20) NOT NULL"
};

struct Table {
    QString name;
    QList<Column> columns;
    QStringList constraints; // table constraints, e.g. "UNIQUE (Codice)"
    int line = 0;

    QStringList columnNames() const;
};

struct Index {
    QString name;
    QString table;
    bool unique = false;
    QString columns; // "(Codice)" and anything after it, without the final ";"
    int line = 0;
};

struct View {
    QString name;
    QString select; // the text after AS, without the final ";"
    int line = 0;
};

struct Seed {
    QString table;
    QString values; // "(cols) VALUES (...)", without the final ";"
    int line = 0;
};

// A statement of a "-- @postgres" or "-- @sqlite" block, run as written.
struct EngineStatement {
    Engine engine = Engine::SQLite;
    QString sql;
    int line = 0;
};

// A named query of a "-- @query <name>" block: the file database's stand-in for a
// stored procedure, registered with the database layer by the program that calls it.
struct NamedQuery {
    QString name;
    QString sql; // without the final ";"
    int line = 0;
};

using Statement = std::variant<Table, Index, View, Seed, EngineStatement>;

struct SchemaFile {
    QString fileName;
    QList<Statement> statements;
    QList<NamedQuery> queries;
    QStringList errors; // "file:line: message"

    QList<Table> tables() const;
    QStringList views() const;
};

} // namespace zelmor::schema
