#pragma once
// The statement of a report's data: the design's source, its own SQL condition, the
// selection formula as a bound condition, and the order (groups first). Named
// parameters of the design (":user") are bound from the given values.

#include "ReportDesign.h"
#include "WhereBuilder.h"

#include <Engine.h>

#include <QVariantMap>

namespace zelmor::ado {
class Connection;
class Recordset;
}

namespace zelmor::report {

struct BuiltQuery {
    QString sql;
    QVariantList params;
};

// selection: the formula to apply (the design's own when the caller gave none).
// Throws PlatformError for a formula that does not parse and for a named parameter
// that has no value.
BuiltQuery buildReportQuery(const ReportDesign &design, const QString &selection,
                            const QVariantMap &parameters, ado::Engine engine);

std::shared_ptr<ado::Recordset> runReportQuery(const BuiltQuery &query, ado::Connection &connection);

} // namespace zelmor::report
