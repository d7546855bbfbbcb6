#pragma once
// The import of a price list's rows into Articoli, without a window: the duplicate
// check and the import itself, each answering the text the import window shows.
//
// The import is one transaction: every row or none. A row is written only when its
// code is not blank, no article has it yet and exactly one unit of measure carries its
// unit text in the column of the list's layout; existing articles are never changed.
// Check and import run over batches of lines, a few statements each.

#include "PriceListReaders.h"
#include "PriceListRow.h"

#include <SqlBatch.h>

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class CAdoSqlServer;

namespace masterdata {

// The column of UnitaMisura matched with a layout's unit text.
QString unitColumn(PriceListFormat format);

struct ImportCounts {
    qint64 rows = 0;
    qint64 written = 0;
    qint64 withoutCode = 0;
    qint64 existing = 0;
    qint64 withoutUnit = 0;
};

struct ImportOutcome {
    bool done = false;   // committed
    ImportCounts counts; // what was written (nothing when not done)
    QString text;        // the answer, or why nothing was imported
};

class ArticleImport {
public:
    // Told after each batch of statements: the rows done of n (n at the end).
    using Progress = std::function<void(qsizetype row, qsizetype count)>;

    // source: the caller's type name, the first part of every caller label.
    ArticleImport(CAdoSqlServer &ado, QString source);

    // The existing codes summed over the rows (a code held twice counts twice), and
    // the answer "Sono stati trovati ... Codici esistenti." or "Non sono ...".
    QString verificaImport(const QList<PriceListRow> &rows, const Progress &progress = {});
    qint64 lastExisting() const { return m_lastExisting; }

    // The import of the rows under the brand, the units matched in the layout's column.
    ImportOutcome executeImport(const QList<PriceListRow> &rows, qint32 brandRID, PriceListFormat format,
                                const Progress &progress = {});

    static QString checkAnswer(qint64 existing);
    static QString importAnswer(const ImportCounts &counts);
    static QString refusedRowText(const PriceListRow &row);
    static QString notImportedText();

private:
    struct Batch;
    // The index of the refused line, -1 when the batch went in; the batch is emptied.
    qsizetype writeBatch(Batch &batch, ImportCounts &counts);
    // The one unit whose layout code is the text; 0 when none or several, -1 after a failure.
    qint32 unitFor(const QString &unitText, PriceListFormat format);
    // The first column of the batch's statement over the codes, -1 after a failure.
    qint64 firstCount(const SqlBatch &batch, const QVariantList &codes, const QString &source);
    bool onPostgres() const;
    // The stored codes folded to one letter case and the articles holding each, those
    // outside ASCII left out; nullopt after a failure.
    std::optional<QHash<QString, qint64>> storedCodes();
    QString label(const char *procedure) const;

    CAdoSqlServer &m_ado;
    QString m_source;
    QString m_checkLabel;  // the caller labels of the check and of the import
    QString m_importLabel;
    QHash<QString, qint32> m_units;
    SqlBatch m_insert;
    SqlBatch m_existing;
    qint64 m_lastExisting = 0;
};

} // namespace masterdata
