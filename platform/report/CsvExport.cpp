/*
 * Renders a laid-out report's header and rows as delimited text and saves it: csvField quotes a
 * value where needed, csvLine joins the values of a line, csvText gathers the lines, and writeCsv
 * calls it once the file is open.
 */
#include "CsvExport.h"

#include "ReportErrors.h"

#include <QFile>

namespace zelmor::report {

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, so a"b becomes "a""b" and reads
    // back as one value.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvLine(const QStringList &values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString &v : values)
        fields << csvField(v);
    return fields.join(u';') + QStringLiteral("\r\n");
}

} // namespace

QByteArray csvText(const LaidOutReport &report)
{
    QString text = csvLine(report.csvHeader);
    for (const QStringList &row : report.csvRows)
        text += csvLine(row);
    return text.toUtf8();
}

void writeCsv(const LaidOutReport &report, const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(csvText(report)) < 0)
        fail(err::Output, QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));
}

} // namespace zelmor::report
