/*
 * Builds one statement for many rows and works out how many rows such a statement can carry.
 */
#include "SqlBatch.h"

#include <Engine.h>

QString SqlBatch::text(qsizetype rows) const
{
    static const QString separator = QStringLiteral(", ");
    QString sql;
    sql.reserve(head.size() + rows * (row.size() + separator.size()) + tail.size());
    sql += head;
    for (qsizetype i = 0; i < rows; ++i) {
        if (i > 0)
            sql += separator;
        sql += row;
    }
    sql += tail;
    return sql;
}

qsizetype SqlBatch::rowsPerStatement(qsizetype valuesPerRow, int serverType) const
{
    // Four values per row on SQLite give 32766 / 4 = 8191 rows; the last line still answers 1 when
    // a single row exceeds the limit.
    qsizetype rows = valuesPerRow > 0 ? maxBoundValues(serverType) / valuesPerRow : maxBoundValues(serverType);
    if (maxRows > 0)
        rows = qMin(rows, maxRows);
    return qMax<qsizetype>(rows, 1);
}

qsizetype maxBoundValues(int serverType)
{
    return zelmor::ado::engineOfServerType(serverType) == zelmor::ado::Engine::PostgreSQL ? 65535 : 32766;
}
