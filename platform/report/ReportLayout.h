#pragma once
// Lays a design's bands out on pages: report header, page header on every page,
// groups with their headers and footers, details, subreports below the band that
// holds them, page footer at the bottom of every page, report footer. A second pass
// writes the page numbers and the page count, so both are known on the first page.

#include "DataTable.h"
#include "LaidOutReport.h"

#include <QHash>

namespace zelmor::report {

// The rows of one subreport, ready for linking.
struct SubreportData {
    DataTable table;
    QHash<QString, QString> formulas; // the subreport's own formula values
};

struct LayoutInput {
    const ReportDesign *design = nullptr;
    const DataTable *table = nullptr;
    QHash<QString, QString> formulas; // formula name (lower case) -> text
    QHash<QString, const SubreportData *> subreports; // name (lower case) -> rows
};

LaidOutReport layoutReport(const LayoutInput &input);

} // namespace zelmor::report
