#include "ReportFormulas.h"

#include <SqlText.h>

QString formulaString(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString formulaItem(const QString &name, const QString &value, const QString &equals)
{
    QString text = zelmor::stripSqlMarker(value);
    text.replace(u'\'', QStringLiteral("''"));
    return name + equals + u'\'' + text + u'\'' + zelmor::sqlMarker();
}
