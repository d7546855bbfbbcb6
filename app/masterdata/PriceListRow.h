#pragma once
// One article read from a price list, and what a reader makes of a file's lines.

#include <QList>
#include <QString>

namespace masterdata {

// What the schema lets a row's code and unit text hold: Articoli.CODICE and the code
// columns of UnitaMisura, in characters.
constexpr qsizetype articleCodeLength = 20;
constexpr qsizetype unitCodeLength = 10;

struct PriceListRow {
    QString code;
    QString description;
    QString unit;  // the file's own unit-of-measure code
    int line = 0;  // 1-based line of the file that completed the row

    friend bool operator==(const PriceListRow &, const PriceListRow &) = default;
};

struct PriceListRows {
    QList<PriceListRow> rows;
    // Lines that held text and gave no row, in file order.
    QList<int> skippedLines;
};

} // namespace masterdata
