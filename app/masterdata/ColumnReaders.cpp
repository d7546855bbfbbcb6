/*
 * Cuts lines already split from a price list into code, description and unit. Both readers keep
 * the 1-based file line with each row, so that later messages can point at it. The fixed-column
 * reader trims its fields, the tab reader leaves them as they stand.
 */
#include "ColumnReaders.h"

#include "PriceListText.h"

namespace masterdata {

namespace {

QString trimmedField(QStringView line, qsizetype from, qsizetype width)
{
    return trimSpaces(fieldAt(line, from, width)).toString();
}

bool holdsText(QStringView line)
{
    for (QChar c : line) {
        if (c != u' ' && c != u'\t')
            return true;
    }
    return false;
}

} // namespace

PriceListRows readMetelLines(const QList<QStringView> &lines)
{
    PriceListRows result;
    // With no lines at all the difference is -1, which qMax raises to 0.
    result.rows.reserve(qMax<qsizetype>(lines.size() - 1, 0));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        result.rows.append({trimmedField(line, 4, 16), trimmedField(line, 33, 43), trimmedField(line, 129, 3),
                            int(i + 1)});
    }
    return result;
}

PriceListRows readTextColumnLines(const QList<QStringView> &lines)
{
    PriceListRows result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const qsizetype firstTab = line.indexOf(u'\t');
        // Two tabs make a row even when nothing follows the second: "A\tB\t" has an empty unit,
        // "A\tB" is skipped.
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf(u'\t', firstTab + 1);
        if (secondTab < 0) {
            if (holdsText(line))
                result.skippedLines.append(int(i + 1));
            continue;
        }
        const qsizetype thirdTab = line.indexOf(u'\t', secondTab + 1);
        // Further fields are dropped: in "A\tB\tNR\t9" the tabs at 3 and 6 leave two characters,
        // "NR".
        const QStringView unit = thirdTab < 0 ? line.sliced(secondTab + 1)
                                              : line.sliced(secondTab + 1, thirdTab - secondTab - 1);
        result.rows.append({line.left(firstTab).toString(),
                            line.sliced(firstTab + 1, secondTab - firstTab - 1).toString(), unit.toString(),
                            int(i + 1)});
    }
    return result;
}

} // namespace masterdata
