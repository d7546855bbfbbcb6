#include "ArticleImport.h"

#include "PriceListText.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <Engine.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QSet>

#include <algorithm>
#include <optional>

namespace masterdata {

namespace {

// Lines of the file a batch of statements takes.
constexpr qsizetype linesPerBatch = 1000;

// A code bound in a VALUES list: PostgreSQL would type it as text, compared with
// letter case and without the index of CODICE.
QString codeValue(bool postgres)
{
    return postgres ? QStringLiteral("CAST(? AS CITEXT)") : QStringLiteral("?");
}

// Writes the rows whose code no article has yet; the rows written tell new codes from
// old ones, the codes of one statement being distinct. The look-ups are subqueries
// that cannot become joins: PostgreSQL, whose statistics of Articoli may be those of an
// empty table while a transaction fills it, would otherwise join each batch to the
// whole table instead of probing the index of CODICE once a code.
SqlBatch insertBatch(bool postgres)
{
    SqlBatch batch;
    batch.head = QStringLiteral("INSERT INTO ARTICOLI (CODICE, DESCRIZIONE, FK_UNITAMISURA, FK_MARCA) "
                                "SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES ");
    batch.row = postgres
                    ? QStringLiteral("(CAST(? AS CITEXT), CAST(? AS CITEXT), CAST(? AS INTEGER), CAST(? AS INTEGER))")
                    : QStringLiteral("(?, ?, ?, ?)");
    batch.tail =
        QStringLiteral(") AS v WHERE (SELECT a.RID FROM ARTICOLI a WHERE a.CODICE = v.column1 LIMIT 1) IS NULL");
    batch.maxRows = linesPerBatch;
    return batch;
}

// The listed codes that some article has, each listing once.
SqlBatch existingBatch(bool postgres)
{
    return {
        QStringLiteral("SELECT COUNT(*) FROM (VALUES "), u'(' + codeValue(postgres) + u')',
        QStringLiteral(") AS v WHERE (SELECT a.RID FROM ARTICOLI a WHERE a.CODICE = v.column1 LIMIT 1) IS NOT NULL"),
        linesPerBatch};
}

// The articles of each listed code, summed over the listings.
SqlBatch matchesBatch(bool postgres)
{
    return {
        QStringLiteral("SELECT SUM((SELECT COUNT(a.RID) FROM ARTICOLI a WHERE a.CODICE = v.column1)) FROM (VALUES "),
        u'(' + codeValue(postgres) + u')', QStringLiteral(") AS v"), linesPerBatch};
}

// The most of a file's line that a message shows.
constexpr qsizetype shownCharacters = 200;

QString grouped(qint64 number)
{
    return zelmor::vb::Format(number, QStringLiteral("###,##0"));
}

} // namespace

QString unitColumn(PriceListFormat format)
{
    switch (format) {
    case PriceListFormat::Acca: return QStringLiteral("CODICEACCA");
    case PriceListFormat::Metel: return QStringLiteral("CODICEMETEL");
    case PriceListFormat::TextColumns: break;
    }
    return QStringLiteral("CODICETESTO");
}

ArticleImport::ArticleImport(CAdoSqlServer &ado, QString source)
    : m_ado(ado), m_source(std::move(source)), m_checkLabel(label("verificaImport")),
      m_importLabel(label("executeImport"))
{
}

QString ArticleImport::label(const char *procedure) const
{
    return m_source + u'.' + QLatin1String(procedure);
}

QString ArticleImport::checkAnswer(qint64 existing)
{
    if (existing == 0)
        return QStringLiteral("Non sono stati trovati Codici esistenti.");
    return QStringLiteral("Sono stati trovati ") + grouped(existing) + QStringLiteral(" Codici esistenti.");
}

QString ArticleImport::importAnswer(const ImportCounts &counts)
{
    if (counts.written == counts.rows)
        return QStringLiteral("Sono stati importati tutti i Codici.");
    QString text = QStringLiteral("Sono stati Importati ") + grouped(counts.written) + QStringLiteral(" Codici su ") +
                   grouped(counts.rows);
    const auto add = [&text](qint64 count, const QString &caption) {
        if (count != 0)
            text += u'\n' + caption + grouped(count);
    };
    add(counts.withoutCode, QStringLiteral("Righe senza codice: "));
    add(counts.existing, QStringLiteral("Codici già esistenti: "));
    add(counts.withoutUnit, QStringLiteral("Codici senza unità di misura (o con unità non univoca): "));
    return text;
}

QString ArticleImport::refusedRowText(const PriceListRow &row)
{
    const QStringView shown = leftCharacters(row.code, shownCharacters);
    const QString code = shown.size() < row.code.size() ? shown.toString() + QStringLiteral("...") : row.code;
    return QStringLiteral("Importazione annullata: impossibile scrivere il codice ") + code +
           QStringLiteral(" (riga ") + QString::number(row.line) +
           QStringLiteral(" del file). Nessun articolo è stato importato.");
}

QString ArticleImport::notImportedText()
{
    return QStringLiteral("Importazione annullata: nessun articolo è stato importato.");
}

bool ArticleImport::onPostgres() const
{
    return zelmor::ado::engineOfServerType(m_ado.TipoServer()) == zelmor::ado::Engine::PostgreSQL;
}

qint64 ArticleImport::firstCount(const SqlBatch &batch, const QVariantList &codes, const QString &source)
{
    const AdoRecordset rs = m_ado.getNewRecordset(batch.text(codes.size()), codes, source);
    if (!rs)
        return -1;
    // A SUM over no rows is NULL.
    return rs->eof() ? 0 : rs->value(0).toLongLong();
}

namespace {

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

std::optional<QHash<QString, qint64>> ArticleImport::storedCodes()
{
    const AdoRecordset rs =
        m_ado.getNewRecordset(QStringLiteral("SELECT CODICE FROM ARTICOLI"), SqlValues{}, m_checkLabel);
    if (!rs)
        return std::nullopt;
    QHash<QString, qint64> codes;
    codes.reserve(rs->RecordCount());
    for (; !rs->eof(); rs->MoveNext()) {
        // A code outside ASCII is kept only when it folds into ASCII (the Kelvin sign
        // is a K): only such a code can equal a listed ASCII code.
        const QVariant value = rs->value(0);
        const QString code = value.toString().toCaseFolded();
        if (!value.isNull() && isAscii(code))
            ++codes[code];
    }
    return codes;
}

QString ArticleImport::verificaImport(const QList<PriceListRow> &rows, const Progress &progress)
{
    // A list as long as a quarter of Articoli or more: the stored codes are read once and
    // the ASCII codes of the list counted against them. A code outside ASCII, whose
    // letter case the engine's collation settles, is always looked up.
    std::optional<QHash<QString, qint64>> stored;
    const qint64 articles =
        firstCount(SqlBatch{QStringLiteral("SELECT COUNT(*) FROM ARTICOLI"), {}, {}, 0}, {}, m_checkLabel);
    if (articles >= 0 && qint64(rows.size()) * 4 >= articles)
        stored = storedCodes();
    const SqlBatch matches = matchesBatch(onPostgres());
    qint64 total = 0;
    QVariantList codes;
    const auto lookUp = [&] {
        if (!codes.isEmpty())
            total += qMax<qint64>(firstCount(matches, codes, m_checkLabel), 0);
        codes.clear();
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString &code = rows[i].code;
        // An empty code is left to the engine, which tells an empty text from NULL.
        if (stored && !code.isEmpty() && isAscii(code))
            total += stored->value(code.toCaseFolded());
        else if (codes << code; codes.size() == linesPerBatch)
            lookUp();
        if (progress && (i + 1) % linesPerBatch == 0)
            progress(i + 1, rows.size());
    }
    lookUp();
    if (progress && !rows.isEmpty())
        progress(rows.size(), rows.size());
    m_lastExisting = total;
    return checkAnswer(total);
}

qint32 ArticleImport::unitFor(const QString &unitText, PriceListFormat format)
{
    if (unitText.trimmed().isEmpty())
        return 0;
    const auto known = m_units.constFind(unitText);
    if (known != m_units.constEnd())
        return *known;
    const AdoRecordset rs = m_ado.getNewRecordset(QStringLiteral("SELECT COUNT(RID), MIN(RID) FROM UNITAMISURA WHERE ") +
                                                      unitColumn(format) + QStringLiteral(" = ?"),
                                                  {unitText}, m_importLabel);
    if (!rs)
        return -1;
    const qint32 unit = !rs->eof() && zelmor::vb::CLng(rs->value(0)) == 1 ? zelmor::vb::CLng(rs->value(1)) : 0;
    m_units.insert(unitText, unit);
    return unit;
}

// The lines of one batch, codes distinct: those with their one unit to be written,
// those without to be counted as existing or not.
struct ArticleImport::Batch {
    QList<qsizetype> toWrite;
    QList<QVariantList> written;
    QVariantList toCount;
    QList<qsizetype> counted;
    QSet<QString> codes; // folded to one letter case

    qsizetype size() const { return toWrite.size() + counted.size(); }
};

// The index of the refused line, -1 when the batch went in.
qsizetype ArticleImport::writeBatch(Batch &batch, ImportCounts &counts)
{
    if (!batch.toWrite.isEmpty()) {
        const SqlBatchOutcome outcome = m_ado.executeBatch(m_insert, batch.written, m_importLabel);
        if (!outcome.ok())
            return batch.toWrite[outcome.refused];
        counts.written += outcome.written;
        counts.existing += batch.toWrite.size() - outcome.written;
    }
    if (!batch.counted.isEmpty()) {
        const qint64 existing = firstCount(m_existing, batch.toCount, m_importLabel);
        if (existing < 0)
            return batch.counted.first();
        counts.existing += existing;
        counts.withoutUnit += batch.counted.size() - existing;
    }
    batch = {};
    return -1;
}

ImportOutcome ArticleImport::executeImport(const QList<PriceListRow> &rows, qint32 brandRID, PriceListFormat format,
                                           const Progress &progress)
{
    ImportOutcome outcome;
    m_units.clear();
    m_insert = insertBatch(onPostgres());
    m_existing = existingBatch(onPostgres());
    AdoTransaction transaction(m_ado, m_importLabel);
    if (!transaction) {
        outcome.text = notImportedText();
        return outcome;
    }
    ImportCounts counts;
    counts.rows = rows.size();
    Batch batch;
    const auto refuse = [&](qsizetype line) {
        transaction.rollback();
        outcome.text = refusedRowText(rows[line]);
        return outcome;
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PriceListRow &row = rows[i];
        if (row.code.trimmed().isEmpty()) {
            ++counts.withoutCode;
            continue;
        }
        const qint32 unit = unitFor(row.unit, format);
        if (unit < 0)
            return refuse(i);
        // A code listed again waits for the next batch, which finds it written.
        QString code = row.code.toCaseFolded();
        if (batch.size() == linesPerBatch || batch.codes.contains(code)) {
            if (const qsizetype refused = writeBatch(batch, counts); refused >= 0)
                return refuse(refused);
            if (progress)
                progress(i, rows.size());
        }
        batch.codes.insert(std::move(code));
        if (unit > 0) {
            batch.toWrite << i;
            batch.written << QVariantList{row.code, row.description, unit, brandRID};
        } else {
            batch.counted << i;
            batch.toCount << row.code;
        }
    }
    if (const qsizetype refused = writeBatch(batch, counts); refused >= 0)
        return refuse(refused);
    if (progress && !rows.isEmpty())
        progress(rows.size(), rows.size());
    if (!transaction.commit()) {
        outcome.text = notImportedText();
        return outcome;
    }
    outcome.done = true;
    outcome.counts = counts;
    outcome.text = importAnswer(counts);
    return outcome;
}

} // namespace masterdata
