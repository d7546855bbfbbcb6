#pragma once
// One run of a report: the design file, the selection formula, the formula
// assignments and the named parameters, run on a connection into laid-out pages.
//
//   ReportJob job;
//   job.load(path);                                    // throws on a missing or bad file
//   job.setSelectionFormula("{Gare.RID}=15");
//   job.setFormulas("CONTATTO= 'Rossi'¤", "¤");        // throws on a bad assignment
//   job.setParameter("user", 7);
//   LaidOutReport pages = job.run(connection);        // throws on a bad formula or query

#include "LaidOutReport.h"
#include "ReportQuery.h"

#include <QVariantMap>

#include <memory>

namespace zelmor::report {

class ReportJob {
public:
    void load(const QString &file);
    void setDesign(std::shared_ptr<ReportDesign> design) { m_design = std::move(design); }
    const ReportDesign *design() const { return m_design.get(); }
    QStringList subreportNames() const;

    // An empty formula keeps the design's own.
    void setSelectionFormula(const QString &formula) { m_selection = formula; }
    const QString &selectionFormula() const { return m_selection; }
    // With it on, the subreports take the selection formula instead of their own.
    void setApplyToSubreports(bool apply) { m_applyToSubreports = apply; }
    void setFormulas(const QString &assignments, const QString &separator);
    void setParameter(const QString &name, const QVariant &value) { m_parameters.insert(name, value); }

    // The formula values the main report prints (name in lower case -> text).
    QHash<QString, QString> formulaValues() const;
    // The statements of the last run, the main report's first, then one per subreport.
    const QList<BuiltQuery> &queries() const { return m_queries; }

    LaidOutReport run(ado::Connection &connection);

private:
    std::shared_ptr<ReportDesign> m_design;
    QString m_selection;
    bool m_applyToSubreports = false;
    QHash<QString, QString> m_assigned; // lower-case name -> value
    QVariantMap m_parameters;
    QList<BuiltQuery> m_queries;
};

} // namespace zelmor::report
