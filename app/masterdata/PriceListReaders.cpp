/*
 * Turns a supplier's price list into rows, or into the reason why there are none. readPriceList
 * loads the bytes and hands them to readPriceListBytes, which decodes them, splits the text into
 * lines, refuses a text holding a NUL, runs the layout's line reader and then moves overlong rows
 * to the skipped lines. Failures travel in the result as readError or refusal, so ok() has to be
 * asked before the rows mean anything.
 */
#include "PriceListReaders.h"

#include "ColumnReaders.h"
#include "PriceListText.h"
#include "PrimusReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace masterdata {

namespace {

constexpr int listedSkippedLines = 20;

PriceListReadResult failedRead(zelmor::PlatformError error)
{
    PriceListReadResult result;
    result.readError = std::move(error);
    return result;
}

// The 1-based line holding the first NUL character, 0 when there is none.
int lineWithNul(QStringView text, const QList<QStringView> &lines)
{
    const qsizetype at = text.indexOf(QChar(0));
    if (at < 0)
        return 0;
    const QChar *const nul = text.data() + at;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].data() + lines[i].size() > nul)
            return int(i + 1);
    }
    return int(lines.size());
}

PriceListRows readLines(const QList<QStringView> &lines, PriceListFormat format)
{
    switch (format) {
    case PriceListFormat::Acca: return readPrimusLines(lines);
    case PriceListFormat::Metel: return readMetelLines(lines);
    case PriceListFormat::TextColumns: break;
    }
    return readTextColumnLines(lines);
}

// The caption, the count and the first line numbers.
QString listedLines(const QString &caption, const QList<int> &lines)
{
    // For 25 lines the text gives the full count, 25, then the first 20 numbers and ", ...".
    if (lines.isEmpty())
        return {};
    QStringList numbers;
    for (qsizetype i = 0; i < qMin<qsizetype>(lines.size(), listedSkippedLines); ++i)
        numbers << QString::number(lines[i]);
    QString text = caption + QString::number(lines.size()) + QStringLiteral("\nNumeri di riga: ") +
                   numbers.join(QStringLiteral(", "));
    if (lines.size() > listedSkippedLines)
        text += QStringLiteral(", ...");
    return text;
}

// Rows whose code or unit the schema's columns cannot hold give their line to the
// skipped ones, which stay in file order.
void refuseOverlong(PriceListRows &read)
{
    QList<int> refused;
    const auto overlong = [&refused](const PriceListRow &row) {
        const auto fits = [](const QString &text, qsizetype length) {
            // size() counts UTF-16 units, never fewer than the characters, so the slower count
            // runs only when the units exceed the limit.
            return text.size() <= length || characterCount(text) <= length;
        };
        if (fits(row.code, articleCodeLength) && fits(row.unit, unitCodeLength))
            return false;
        refused.append(row.line);
        return true;
    };
    // The predicate also records the line of each row it drops, so refused follows the order of
    // the rows.
    read.rows.removeIf(overlong);
    if (refused.isEmpty())
        return;
    QList<int> merged;
    merged.reserve(read.skippedLines.size() + refused.size());
    // std::merge needs both lists ascending: 3, 9 and 5 become 3, 5, 9. A line reader must
    // therefore report its lines in file order.
    std::merge(read.skippedLines.cbegin(), read.skippedLines.cend(), refused.cbegin(), refused.cend(),
               std::back_inserter(merged));
    read.skippedLines = std::move(merged);
}

} // namespace

QString PriceListReadResult::skippedLinesText() const
{
    return listedLines(QStringLiteral("Righe del file non lette: "), skippedLines);
}

QString PriceListReadResult::invalidLinesText() const
{
    return listedLines(QStringLiteral("Righe con caratteri non validi: "), invalidLines);
}

QString PriceListReadResult::encodingText() const
{
    return QStringLiteral("Codifica del file: ") + priceListEncodingName(encoding);
}

QString priceListReaderName(PriceListFormat format)
{
    switch (format) {
    case PriceListFormat::Acca: return QStringLiteral("previewArticoliPrimus");
    case PriceListFormat::Metel: return QStringLiteral("previewArticoliMetel");
    case PriceListFormat::TextColumns: break;
    }
    return QStringLiteral("previewArticoliTesto");
}

PriceListReadResult readPriceList(const QString &path, PriceListFormat format)
{
    QFile file(path);
    // Asked before opening, so that a missing file gets its own error instead of the access error
    // below.
    if (!QFileInfo::exists(path))
        return failedRead(zelmor::PlatformError(53, QStringLiteral("Impossibile trovare il file: ") + path));
    if (!file.open(QIODevice::ReadOnly))
        return failedRead(zelmor::PlatformError(
            75, QStringLiteral("Errore di accesso al percorso/file: %1 (%2)").arg(path, file.errorString())));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure; only error() tells a partial read from a
    // complete one.
    if (file.error() != QFileDevice::NoError)
        return failedRead(zelmor::PlatformError(
            57, QStringLiteral("Errore di I/O sul dispositivo: %1 (%2)").arg(path, file.errorString())));
    return readPriceListBytes(bytes, format);
}

PriceListReadResult readPriceListBytes(const QByteArray &bytes, PriceListFormat format)
{
    DecodedPriceList decoded;
    try {
        decoded = decodePriceListText(bytes);
    } catch (const zelmor::PlatformError &error) {
        return failedRead(error);
    }
    const QString &text = decoded.text;
    // The lines are views into decoded.text, which has to stay alive and unchanged until the rows
    // are built.
    const QList<QStringView> lines = splitPriceListLines(text);
    PriceListReadResult result;
    result.encoding = decoded.encoding;
    // 0 means no NUL and skips the branch. A refused file keeps its encoding in the result but
    // gets no rows.
    if (const int line = lineWithNul(text, lines)) {
        result.refusal = QStringLiteral("Impossibile leggere il file: la riga %1 contiene caratteri non ammessi.")
                             .arg(QString::number(line));
        return result;
    }
    result.invalidLines = linesHolding(lines, decoded.invalidAt, text);
    PriceListRows read = readLines(lines, format);
    // Must run before the moves below, since it changes both the rows and the skipped lines.
    refuseOverlong(read);
    result.rows = std::move(read.rows);
    result.skippedLines = std::move(read.skippedLines);
    return result;
}

} // namespace masterdata
