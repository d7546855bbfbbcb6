#pragma once
// The three readers of supplier price lists: a file in, its articles out. Nothing is
// shown here; the import window reports what the result holds.

#include "PriceListRow.h"
#include "PriceListText.h"

#include <PlatformError.h>

#include <QString>

#include <optional>

namespace masterdata {

enum class PriceListFormat {
    Acca,          // Primus two-line layout
    Metel,         // METEL fixed columns
    TextColumns,   // "Testo a colonne": tab-separated
};

struct PriceListReadResult {
    // Empty whenever the file could not be read or was refused.
    QList<PriceListRow> rows;
    // Lines that gave no row: too few fields, a description line without its code
    // line, a code or unit longer than its column.
    QList<int> skippedLines;
    PriceListEncoding encoding = PriceListEncoding::Utf8;
    // Lines holding bytes that were not UTF-8 in a file read as UTF-8.
    QList<int> invalidLines;
    // The file could not be opened or read: for the error reporter, under the reader's name.
    std::optional<zelmor::PlatformError> readError;
    // The file was read but refused (a NUL character): the text to show.
    QString refusal;

    bool ok() const { return !readError && refusal.isEmpty(); }
    // "Righe del file non lette: " ... for an information box; empty when no line was skipped.
    QString skippedLinesText() const;
    // "Righe con caratteri non validi: " ... ; empty when every line was valid.
    QString invalidLinesText() const;
    // "Codifica del file: UTF-8" ...
    QString encodingText() const;
};

// The reader's procedure name, under which a read error is reported:
// "previewArticoliPrimus", "previewArticoliMetel", "previewArticoliTesto".
QString priceListReaderName(PriceListFormat format);

PriceListReadResult readPriceList(const QString &path, PriceListFormat format);
// The same over a file's bytes.
PriceListReadResult readPriceListBytes(const QByteArray &bytes, PriceListFormat format);

} // namespace masterdata
