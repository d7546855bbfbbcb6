#pragma once
// The printed text of a field value through the format module: with the object's
// pattern ("###,##0.00", "dd/mm/yyyy"), else the runtime's text form.

#include <QString>
#include <QVariant>

namespace zelmor::report {

QString formatValue(const QVariant &value, const QString &pattern);

} // namespace zelmor::report
