/*
 * Gathers the settings of a report and turns them into pages. run builds one statement for the
 * main report and one per subreport, reads the rows of each into a table, and passes tables and
 * formula values to the layout. Formula names are keyed in lower case throughout.
 */
#include "ReportJob.h"

#include "DesignReader.h"
#include "FormulaAssignments.h"
#include "ReportErrors.h"
#include "ReportLayout.h"

#include <Connection.h>
#include <Recordset.h>

namespace zelmor::report {

namespace {

QHash<QString, QString> defaultFormulas(const ReportDesign &design)
{
    QHash<QString, QString> values;
    for (const auto &[name, value] : design.formulas)
        values.insert(name.toLower(), evaluateFormulaValue(value));
    return values;
}

} // namespace

void ReportJob::load(const QString &file)
{
    m_design = readDesignFile(file);
}

QStringList ReportJob::subreportNames() const
{
    QStringList names;
    if (m_design)
        for (const auto &s : m_design->subreports)
            names << s->name;
    return names;
}

// Replaces all earlier assignments; when a name occurs twice, the later value wins.
void ReportJob::setFormulas(const QString &assignments, const QString &separator)
{
    m_assigned.clear();
    for (const FormulaAssignment &a : parseFormulaAssignments(assignments, separator))
        m_assigned.insert(a.name.toLower(), a.value);
}

QHash<QString, QString> ReportJob::formulaValues() const
{
    if (!m_design)
        return {};
    QHash<QString, QString> values = defaultFormulas(*m_design);
    for (auto it = m_assigned.cbegin(); it != m_assigned.cend(); ++it)
        if (values.contains(it.key()))
            values.insert(it.key(), it.value());
    return values;
}

LaidOutReport ReportJob::run(ado::Connection &connection)
{
    if (!m_design)
        fail(err::BadDesign, QStringLiteral("No report design is loaded"));
    m_queries.clear();
    const ado::Engine engine = connection.engine();
    // Every statement is built before the first one runs, so a selection formula that does not
    // parse stops the job before any query.
    m_queries << buildReportQuery(*m_design, m_selection, m_parameters, engine);
    // An empty selection makes buildReportQuery fall back to the subreport's own formula.
    for (const auto &sub : m_design->subreports)
        m_queries << buildReportQuery(*sub, m_applyToSubreports ? m_selection : QString(), m_parameters, engine);

    const DataTable main(*runReportQuery(m_queries.first(), connection));
    // Sized once, because input keeps pointers to the elements; growing the list later would leave
    // them dangling.
    QList<SubreportData> subs(m_design->subreports.size());
    LayoutInput input{m_design.get(), &main, formulaValues(), {}};
    for (int i = 0; i < subs.size(); ++i) {
        // Entry 0 is the main report, hence i + 1. The query runs once for all parent rows; the
        // layout picks the linked ones.
        subs[i].table = DataTable(*runReportQuery(m_queries[i + 1], connection));
        // Assigned values do not reach subreports, which print their defaults.
        subs[i].formulas = defaultFormulas(*m_design->subreports[i]);
        input.subreports.insert(m_design->subreports[i]->name.toLower(), &subs[i]);
    }
    return layoutReport(input);
}

} // namespace zelmor::report
