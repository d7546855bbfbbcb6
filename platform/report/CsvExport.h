#pragma once
// The detail rows of a laid-out report as CSV: the field names in the first line, one
// line per row, ";" between values (the separator of the Italian spreadsheet), values
// quoted when they hold a ";", a quote or a line break; UTF-8.

#include "LaidOutReport.h"

namespace zelmor::report {

QByteArray csvText(const LaidOutReport &report);
// Throws PlatformError (err::Output) when the file cannot be written.
void writeCsv(const LaidOutReport &report, const QString &file);

} // namespace zelmor::report
