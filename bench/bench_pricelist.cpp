// Reads a 500,000-line METEL price list into the import list's model, beside reading,
// decoding and cutting the same file into lines alone, and tells the heap the list holds
// a row. The file is written once in Windows-1252 (as suppliers send it) and once in
// UTF-8.

#include <PriceListModel.h>
#include <PriceListReaders.h>
#include <PriceListText.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <functional>

using namespace masterdata;

namespace {

constexpr int lines = 500000;
constexpr int rounds = 5;

// A METEL record of 200 characters: producer, code, fields up to 32, description,
// prices and quantities, unit, then the rest of the record.
QString metelRecord(int i)
{
    QString line = QStringLiteral("ABB");
    line += QStringLiteral("GW%1").arg(i, 8, 10, QLatin1Char('0')).leftJustified(16);
    line += QStringLiteral("8012542%1").arg(i % 1000000, 6, 10, QLatin1Char('0'));
    line += QStringLiteral("Interruttore magnetotermico %1P+N %2A città").arg(1 + i % 4).arg(6 + i % 58).leftJustified(43, u' ', true);
    line += QStringLiteral("%1").arg(qint64(i) * 137 % 100000000, 53, 10, QLatin1Char('0'));
    line += QStringLiteral("PZ ");
    line += QStringLiteral("EUR000001000000010").leftJustified(69, u'0');
    return line;
}

QString writeFile(const QTemporaryDir &dir, const char *name, bool ansi)
{
    QString text = QStringLiteral("LISTINO METEL 2024").leftJustified(200) + QStringLiteral("\r\n");
    text.reserve(qsizetype(lines + 1) * 202);
    for (int i = 1; i <= lines; ++i)
        text += metelRecord(i) + QStringLiteral("\r\n");
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ansi ? text.toLatin1() : text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

double bestOf(const std::function<qsizetype()> &run, qsizetype expected)
{
    double best = 1e100;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        const qsizetype got = run();
        best = qMin(best, timer.nsecsElapsed() / 1e6);
        if (got != expected)
            qFatal("expected %lld, got %lld", qint64(expected), qint64(got));
    }
    return best;
}

void measure(const QString &path, const char *label)
{
    const double bare = bestOf(
        [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QString text = decodePriceListText(file.readAll()).text;
            return splitPriceListLines(text).size();
        },
        lines + 1);
    PriceListModel model;
    const double read = bestOf(
        [&] {
            PriceListReadResult result = readPriceList(path, PriceListFormat::Metel);
            model.setRows(std::move(result.rows));
            return qsizetype(model.rowCount() + 1);
        },
        lines + 1);
    // The heap the rows hold once the file's bytes and text are gone.
    model.clear();
    malloc_trim(0);
    // Blocks in use, those the allocator mapped on their own (the list's array) included.
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t before = inUse();
    PriceListReadResult result = readPriceList(path, PriceListFormat::Metel);
    model.setRows(std::move(result.rows));
    const size_t after = inUse();
    const double perRow = double(after - before) / model.rowCount();
    std::printf("| %s (%lld MB) | %.0f ms | %.0f ms | %.2f | %.0f bytes (file: %lld a line) |\n", label,
                qint64(QFileInfo(path).size() >> 20), bare, read, read / bare, perRow,
                qint64(QFileInfo(path).size() / (lines + 1)));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf(
        "| file | decode + lines | read into the list | ratio | heap of the list a row |\n|---|---|---|---|---|\n");
    measure(writeFile(dir, "metel-ansi.txt", true), "Windows-1252");
    measure(writeFile(dir, "metel-utf8.txt", false), "UTF-8");
    return 0;
}
