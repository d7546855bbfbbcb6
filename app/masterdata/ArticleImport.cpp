#include "ArticleImport.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <VbFormat.h>
#include <VbNumbers.h>

namespace masterdata {

namespace {

const QString kCountCode = QStringLiteral("SELECT COUNT(RID) FROM ARTICOLI WHERE CODICE = ?");
// Writes nothing when the code exists: the rows written tell a new code from an old one.
const QString kInsert = QStringLiteral("INSERT INTO ARTICOLI (CODICE, DESCRIZIONE, FK_UNITAMISURA, FK_MARCA) "
                                       "SELECT ?, ?, ?, ? WHERE NOT EXISTS (SELECT RID FROM ARTICOLI WHERE CODICE = ?)");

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
    return QStringLiteral("Importazione annullata: impossibile scrivere il codice ") + row.code +
           QStringLiteral(" (riga ") + QString::number(row.line) +
           QStringLiteral(" del file). Nessun articolo è stato importato.");
}

QString ArticleImport::notImportedText()
{
    return QStringLiteral("Importazione annullata: nessun articolo è stato importato.");
}

qint64 ArticleImport::codeCount(const QString &code, const QString &source)
{
    const AdoRecordset rs = m_ado.getNewRecordset(kCountCode, {code}, source);
    if (!rs)
        return -1;
    return rs->eof() ? 0 : zelmor::vb::CLng(rs->value(0));
}

QString ArticleImport::verificaImport(const QList<PriceListRow> &rows, const Progress &progress)
{
    qint64 total = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        total += qMax<qint64>(codeCount(rows[i].code, m_checkLabel), 0);
        if (progress)
            progress(i + 1, rows.size());
    }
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

ArticleImport::RowResult ArticleImport::importRow(const PriceListRow &row, qint32 brandRID, PriceListFormat format)
{
    if (row.code.trimmed().isEmpty())
        return RowResult::WithoutCode;
    const qint32 unit = unitFor(row.unit, format);
    if (unit < 0)
        return RowResult::Refused;
    if (unit > 0) {
        const qint64 written = m_ado.executeSQLRows(kInsert, {row.code, row.description, unit, brandRID, row.code},
                                                    m_importLabel);
        if (written < 0)
            return RowResult::Refused;
        return written > 0 ? RowResult::Written : RowResult::Existing;
    }
    const qint64 count = codeCount(row.code, m_importLabel);
    if (count < 0)
        return RowResult::Refused;
    return count > 0 ? RowResult::Existing : RowResult::WithoutUnit;
}

ImportOutcome ArticleImport::executeImport(const QList<PriceListRow> &rows, qint32 brandRID, PriceListFormat format,
                                           const Progress &progress)
{
    ImportOutcome outcome;
    m_units.clear();
    AdoTransaction transaction(m_ado, m_importLabel);
    if (!transaction) {
        outcome.text = notImportedText();
        return outcome;
    }
    ImportCounts counts;
    counts.rows = rows.size();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        switch (importRow(rows[i], brandRID, format)) {
        case RowResult::Written: ++counts.written; break;
        case RowResult::WithoutCode: ++counts.withoutCode; break;
        case RowResult::Existing: ++counts.existing; break;
        case RowResult::WithoutUnit: ++counts.withoutUnit; break;
        case RowResult::Refused:
            transaction.rollback();
            outcome.text = refusedRowText(rows[i]);
            return outcome;
        }
        if (progress)
            progress(i + 1, rows.size());
    }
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
