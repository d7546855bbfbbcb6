#include "PriceListReaders.h"

#include "ColumnReaders.h"
#include "PriceListText.h"
#include "PrimusReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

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

} // namespace

QString PriceListReadResult::skippedLinesText() const
{
    if (skippedLines.isEmpty())
        return {};
    QStringList numbers;
    for (qsizetype i = 0; i < qMin<qsizetype>(skippedLines.size(), listedSkippedLines); ++i)
        numbers << QString::number(skippedLines[i]);
    QString text = QStringLiteral("Righe del file non lette: %1\nNumeri di riga: %2")
                       .arg(QString::number(skippedLines.size()), numbers.join(QStringLiteral(", ")));
    if (skippedLines.size() > listedSkippedLines)
        text += QStringLiteral(", ...");
    return text;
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
    if (!QFileInfo::exists(path))
        return failedRead(zelmor::PlatformError(53, QStringLiteral("Impossibile trovare il file: ") + path));
    if (!file.open(QIODevice::ReadOnly))
        return failedRead(zelmor::PlatformError(
            75, QStringLiteral("Errore di accesso al percorso/file: %1 (%2)").arg(path, file.errorString())));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failedRead(zelmor::PlatformError(
            57, QStringLiteral("Errore di I/O sul dispositivo: %1 (%2)").arg(path, file.errorString())));
    return readPriceListBytes(bytes, format);
}

PriceListReadResult readPriceListBytes(const QByteArray &bytes, PriceListFormat format)
{
    QString text;
    try {
        text = decodePriceListText(bytes);
    } catch (const zelmor::PlatformError &error) {
        return failedRead(error);
    }
    const QList<QStringView> lines = splitPriceListLines(text);
    PriceListReadResult result;
    if (const int line = lineWithNul(text, lines)) {
        result.refusal = QStringLiteral("Impossibile leggere il file: la riga %1 contiene caratteri non ammessi.")
                             .arg(QString::number(line));
        return result;
    }
    PriceListRows read = readLines(lines, format);
    result.rows = std::move(read.rows);
    result.skippedLines = std::move(read.skippedLines);
    return result;
}

} // namespace masterdata
