/*
 * Turns '|'-separated filters into the text QFileDialog reads: the parts are taken two by two,
 * each description loses its old pattern list, and the rewritten patterns are put after it.
 * "Immagini (*.jpg)|*.jpg;*.gif" becomes "Immagini (*.jpg *.gif)".
 */
#include "FileFilter.h"

#include <QStringList>

namespace zelmor::ui {

namespace {

// Empty entries, as left by a doubled or final ';', are dropped. With no pattern left the answer
// is "*", so the filter shows every file instead of none.
QString qtPatterns(const QString &patterns)
{
    QStringList out;
    for (const QString &p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = p.trimmed();
        if (pattern.isEmpty())
            continue;
        out.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return out.isEmpty() ? QStringLiteral("*") : out.join(QLatin1Char(' '));
}

// "Immagini (*.jpg;*.gif)" -> "Immagini": drops a trailing pattern list, which Qt
// would otherwise read as the filter's patterns.
QString withoutPatternList(const QString &description)
{
    const QString text = description.trimmed();
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (!text.endsWith(QLatin1Char(')')) || open < 0)
        return text;
    // The length leaves out both parentheses: in "A (*.b)" open is 2 and the size 7, so 3
    // characters from position 3 give "*.b".
    const QString inside = text.mid(open + 1, text.size() - open - 2);
    if (!inside.contains(QLatin1Char('*')) && !inside.contains(QLatin1Char('?')))
        return text;
    return text.left(open).trimmed();
}

QString nameFilter(const QString &description, const QString &patterns)
{
    const QString name = withoutPatternList(description);
    const QString list = QLatin1Char('(') + qtPatterns(patterns) + QLatin1Char(')');
    return name.isEmpty() ? list : name + QLatin1Char(' ') + list;
}

} // namespace

QString toQtFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
        // A final '|' leaves one empty part without a partner, which must not become a filter of
        // its own.
        if (parts[i].trimmed().isEmpty() && patterns.trimmed().isEmpty())
            continue;
        filters.append(nameFilter(parts[i], patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace zelmor::ui
