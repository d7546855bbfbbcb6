// The price-list readers over small files written by each case: the three layouts,
// line endings, encodings and the files a reader refuses.

#include "PriceListReaders.h"
#include "PriceListText.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace masterdata;

namespace {

// A line with each text starting at its 1-based position, blanks between.
QString placed(std::initializer_list<std::pair<int, QString>> parts)
{
    // leftJustified pads up to the column before the part and cuts nothing, and replace writes
    // over what already stands there, so where two parts overlap the later one wins. {1, "|Nr"}
    // and {5, "12"} give "|Nr 12". Positions count UTF-16 units, in which an emoji takes two.
    QString line;
    for (const auto &[at, text] : parts) {
        line = line.leftJustified(at - 1, u' ');
        line.replace(at - 1, text.size(), text);
    }
    return line;
}

// The "|Nr" at the start is what makes the reader see a description line, and the description is
// read from 14. The 12 at 5 shows up in no expected row.
QString primusDescription(const QString &text)
{
    return placed({{1, QStringLiteral("|Nr")}, {5, QStringLiteral("12")}, {14, text}});
}

// A code line; the unit starts at 119 after a bar at 118, else at 118.
QString primusCode(const QString &code, const QString &unit, bool barAt118 = true)
{
    if (barAt118)
        return placed({{1, QStringLiteral("|")}, {2, code}, {100, QStringLiteral("1,00")}, {118, QStringLiteral("|")},
                       {119, unit}});
    return placed({{1, QStringLiteral("|")}, {2, code}, {100, QStringLiteral("1,00")}, {118, unit}});
}

// The rows below expect the code at 4 to 19, the description at 33 to 75 and the unit at 129 to
// 131. A text too long for its columns is overwritten by the next part and does not shift it.
QString metelLine(const QString &code, const QString &description, const QString &unit)
{
    return placed({{1, QStringLiteral("ABB")}, {4, code}, {20, QStringLiteral("0000000000001")}, {33, description},
                   {76, QStringLiteral("00000123450000000001")}, {129, unit}, {132, QStringLiteral("EUR")}});
}

// "code|description|unit|line" for each row, so that a failure shows the rows.
QStringList described(const QList<PriceListRow> &rows)
{
    // The texts go in untrimmed, so blanks that a reader keeps stay visible, as in " A1|Vite |
    // PZ|1" of textColumns_data.
    QStringList out;
    for (const PriceListRow &row : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(row.code, row.description, row.unit).arg(row.line);
    return out;
}

// One temporary folder for the files of a run, removed by QTemporaryDir when the object is
// destroyed. The counter gives each call a new name, so a later case does not overwrite an earlier
// file.
class Files {
public:
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("listino%1.txt").arg(++m_count));
        // The local QFile is flushed and closed by its destructor before the caller can use the
        // path. A failed open or a short write ends the program through qFatal, since a result
        // read from a partial file would mean nothing.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

// The bytes of a literal, NUL characters included.
template <std::size_t N> QByteArray raw(const char (&text)[N])
{
    // N counts the terminating NUL, so N - 1 is the length: "HEAD\0ER\r\n" has N = 10 and gives 9
    // bytes. QByteArray built from the pointer alone would stop after HEAD.
    return QByteArray(text, N - 1);
}

// The last line gets an ending too and no mark is written, so a line's number in the expected
// results is its place in the list, counted from 1. An empty string becomes a blank line that
// still counts.
QByteArray utf8Lines(const QStringList &lines, const char *ending = "\r\n")
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + ending;
    return bytes;
}

} // namespace

// Qt Test runs each private slot that has no arguments, once for each row of the slot named with
// _data. Values must be streamed in the order of the addColumn calls and with the same types,
// which is why formats and encodings travel as int.
class TestPriceListReaders : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void primus_data();
    void primus();
    void metel_data();
    void metel();
    void textColumns_data();
    void textColumns();
    void encodings_data();
    void encodings();
    void decoding_data();
    void decoding();
    void invalidLines_data();
    void invalidLines();
    void overlongFields();
    void nulCharacter_data();
    void nulCharacter();
    void unreadableFile_data();
    void unreadableFile();
    void skippedLinesText_data();
    void skippedLinesText();

private:
    void readCase(PriceListFormat format);
    // Besides holding the written files, its folder serves unreadableFile_data as a path that
    // exists but is no file.
    Files m_files;
};

// The number of lines expected is the number of endings, plus one when characters follow the last
// ending: "a\nb" has one ending and two lines, "a\nb\n" two endings and two lines.
void TestPriceListReaders::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("last line without ending") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("final LF adds none") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("final CRLF adds none") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("CR alone") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("mixed endings") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("blank lines count") << "a\n\nb\r\n\r\n" << QStringList{"a", "", "b", ""};
    // CR LF is one ending, but in the reverse order each character ends a line, so a blank line
    // stands between a and b.
    QTest::newRow("LF then CR is two endings") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("only an ending") << "\n" << QStringList{""};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("tabs and blanks stay") << " a\t \n" << QStringList{" a\t "};
}

void TestPriceListReaders::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList got;
    // The split gives views, which own no characters; they are copied into strings so that the
    // whole list can be compared, and shown on failure, at once.
    for (QStringView line : splitPriceListLines(text))
        got << line.toString();
    QCOMPARE(got, lines);
}

// Shared body of the three layout tests: their tables must have the columns lines, rows and
// skipped with the types fetched here. A failed check returns from this method alone, so code
// added after the call in a caller would still run.
void TestPriceListReaders::readCase(PriceListFormat format)
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, skipped);
    const PriceListReadResult result = readPriceList(m_files.write(utf8Lines(lines)), format);
    QVERIFY(result.ok());
    QCOMPARE(described(result.rows), rows);
    QCOMPARE(result.skippedLines, skipped);
}

void TestPriceListReaders::primus_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("skipped");

    // "1P+N 10A" shares 1P+N with the previous description, so what stands before it,
    // "Interruttore magnetotermico", is put in front. 3P is not in the previous description, and
    // the start found for IM10 is used again for IM16.
    QTest::newRow("idem c.s. takes the start of the previous description")
        << QStringList{primusDescription("Interruttore magnetotermico 1P+N 6A"), primusCode("IM6", "PZ"),
                       primusDescription("idem c.s. ...1P+N 10A"), primusCode("IM10", "PZ"),
                       primusDescription("idem c.s. ...3P 16A"), primusCode("IM16", "PZ")}
        << QStringList{"IM6|Interruttore magnetotermico 1P+N 6A|PZ|2",
                       "IM10|Interruttore magnetotermico 1P+N 10A|PZ|4",
                       "IM16|Interruttore magnetotermico 3P 16A|PZ|6"}
        << QList<int>{};
    // XYZ does not occur in "Cavo unipolare" and no earlier repeat has left a start to reuse, so
    // the row gets "XYZ 5" alone.
    QTest::newRow("no anchor and no saved base keeps the text after the marker")
        << QStringList{primusDescription("Cavo unipolare"), primusCode("C1", "MT"),
                       primusDescription("idem c.s. ...XYZ 5"), primusCode("C2", "MT")}
        << QStringList{"C1|Cavo unipolare|MT|2", "C2|XYZ 5|MT|4"} << QList<int>{};
    // ZZZ is not in "Tubo corrugato", so F falls back on "Cavo unipolare", the start found for D.
    // The plain description of E neither clears that start nor takes its place.
    QTest::newRow("a plain description sets the base aside for a later repeat")
        << QStringList{primusDescription("Interruttore magnetotermico 1P+N 6A"), primusCode("A", "PZ"),
                       primusDescription("idem c.s. ...1P+N 10A"), primusCode("B", "PZ"),
                       primusDescription("Cavo unipolare 1,5 mm"), primusCode("C", "MT"),
                       primusDescription("idem c.s. ...1,5 mm grigio"), primusCode("D", "MT"),
                       primusDescription("Tubo corrugato"), primusCode("E", "MT"),
                       primusDescription("idem c.s. ...ZZZ"), primusCode("F", "MT")}
        << QStringList{"A|Interruttore magnetotermico 1P+N 6A|PZ|2", "B|Interruttore magnetotermico 1P+N 10A|PZ|4",
                       "C|Cavo unipolare 1,5 mm|MT|6", "D|Cavo unipolare 1,5 mm grigio|MT|8",
                       "E|Tubo corrugato|MT|10", "F|Cavo unipolare ZZZ|MT|12"}
        << QList<int>{};
    // The widths show in the cuts: 13 characters of code become 11, 10 of unit become 8, and 114
    // of description become 103. Blanks around K2 are dropped, and without the bar the unit is
    // read from 118 itself.
    QTest::newRow("unit after a bar at 118, else from 118; fields cut to width")
        << QStringList{primusDescription("Uno"), primusCode("AB12345678901", "MT"),
                       primusDescription("Due"), primusCode(" K2 ", "ABCDEFGHIJ", false),
                       primusDescription(QString(110, u'x') + "tail"), primusCode("K3", "")}
        << QStringList{"AB123456789|Uno|MT|2", "K2|Due|ABCDEFGH|4", "K3|" + QString(103, u'x') + "||6"}
        << QList<int>{};
    // The mark is case-sensitive. With no description waiting, the code line after it gives no
    // row, and neither line is reported as skipped.
    QTest::newRow("|nr is no description line")
        << QStringList{placed({{1, "|nr"}, {14, "Minuscolo"}}), primusCode("X", "PZ")} << QStringList{}
        << QList<int>{};
    QTest::newRow("a second description replaces the waiting one")
        << QStringList{primusDescription("Prima"), primusDescription("Seconda"), primusCode("X", "PZ")}
        << QStringList{"X|Seconda|PZ|3"} << QList<int>{1};
    QTest::newRow("lines outside the pairs are ignored; a short code line")
        << QStringList{"Listino 2024", "", primusDescription("Uno"), "|A1", "---- totale ----",
                       primusDescription("Due"), "", primusDescription("Tre")}
        << QStringList{"A1|Uno||4", "|Due||7"} << QList<int>{8};
    QTest::newRow("no description line") << QStringList{"|A1", primusCode("A2", "PZ")} << QStringList{}
                                         << QList<int>{};
}

void TestPriceListReaders::primus()
{
    readCase(PriceListFormat::Acca);
}

void TestPriceListReaders::metel_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("skipped");

    const QString header = metelLine("HEADERCODE", "Intestazione", "XXX");
    QTest::newRow("one line") << QStringList{header} << QStringList{} << QList<int>{};
    QTest::newRow("rows after the header")
        << QStringList{header, metelLine("  GW40101  ", "Presa 2P+T 16A", "PZ "), metelLine("1234567890ABCDEF", "Tubo", "M")}
        << QStringList{"GW40101|Presa 2P+T 16A|PZ|2", "1234567890ABCDEF|Tubo|M|3"} << QList<int>{};
    // Unlike the text layout, this one skips nothing after the header: columns beyond the end of a
    // line read as empty, so a blank line still gives a row with its number.
    QTest::newRow("blank and short lines give rows")
        << QStringList{header, placed({{4, "SHORT"}, {33, "Descrizione tronca"}}), "   ", ""}
        << QStringList{"SHORT|Descrizione tronca||2", "|||3", "|||4"} << QList<int>{};
    // Built by hand because placed would count the emoji as two. Counted in characters, the emoji
    // and 15 K fill 4 to 19, the 13 digits end at 32, the description with its 37 blanks ends at
    // 75, and 53 zeros bring the unit to 129.
    QTest::newRow("an emoji takes one position")
        << QStringList{header, "ABB😀" + QString(15, u'K') + "0000000000001" + "Tubo 😀" + QString(37, u' ') +
                                   QString(53, u'0') + "M😀 EUR"}
        << QStringList{"😀" + QString(15, u'K') + "|Tubo 😀|M😀|2"} << QList<int>{};
    // The 43 d fill 33 to 75 and the digits placed at 76 overwrite "oltre", so reading past 75
    // would bring digits into the description.
    QTest::newRow("description cut at 75")
        << QStringList{header, metelLine("A", QString(43, u'd') + "oltre", "KG")}
        << QStringList{"A|" + QString(43, u'd') + "|KG|2"} << QList<int>{};
}

void TestPriceListReaders::metel()
{
    readCase(PriceListFormat::Metel);
}

void TestPriceListReaders::textColumns_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("skipped");

    QTest::newRow("fields after the third ignored") << QStringList{"A1\tVite\tPZ\t0,12"} << QStringList{"A1|Vite|PZ|1"}
                                                    << QList<int>{};
    // Here the tabs set the limits of a field, and blanks inside them are kept, where the
    // fixed-column layouts trim them.
    QTest::newRow("fields as written") << QStringList{" A1\tVite \t PZ"} << QStringList{" A1|Vite | PZ|1"}
                                       << QList<int>{};
    QTest::newRow("empty fields") << QStringList{"A1\t\tPZ", "\t\t"} << QStringList{"A1||PZ|1", "|||2"}
                                  << QList<int>{};
    QTest::newRow("under three fields skipped; reported when it held text")
        << QStringList{"Codice\tDescrizione\tUM", "A1\tVite", "", "  ", "\t", "B2", "C3\tDado\tPZ"}
        << QStringList{"Codice|Descrizione|UM|1", "C3|Dado|PZ|7"} << QList<int>{2, 6};
}

void TestPriceListReaders::textColumns()
{
    readCase(PriceListFormat::TextColumns);
}

void TestPriceListReaders::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QString text = QStringLiteral("A1\tVite 10€\tPZ\nB2\tCittà Ètna\tNR\n");
    // The same text as above in Windows-1252 bytes, where 80 is the euro sign, E0 is à and C8 is
    // È.
    const QByteArray ansi("A1\tVite 10\x80\tPZ\nB2\tCitt\xE0 \xC8tna\tNR\n");
    auto crlf = [](QByteArray b) { return b.replace("\n", "\r\n"); };
    // The encoder must write the mark: without it the text would be read as single bytes and
    // refused for its NULs, as nulCharacter_data expects. encode returns an object that does its
    // work when converted, so the QByteArray is made while the encoder still exists.
    auto utf16 = [](const QString &t, QStringConverter::Encoding e) {
        QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(t));
    };
    // For UTF-16 the endings are changed before encoding. Putting a one-byte CR into the encoded
    // bytes would shift the two-byte units after it.
    QString textCrlf = text;
    textCrlf.replace("\n", "\r\n");

    QTest::newRow("Windows-1252 LF") << ansi;
    QTest::newRow("Windows-1252 CRLF") << crlf(ansi);
    QTest::newRow("UTF-8 LF") << text.toUtf8();
    QTest::newRow("UTF-8 CRLF") << crlf(text.toUtf8());
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-8 with mark CRLF") << QByteArray("\xEF\xBB\xBF") + crlf(text.toUtf8());
    QTest::newRow("UTF-16 LE") << utf16(text, QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 LE CRLF") << utf16(textCrlf, QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE") << utf16(text, QStringConverter::Utf16BE);
}

void TestPriceListReaders::encodings()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_files.write(bytes);
    const PriceListReadResult first = readPriceList(path, PriceListFormat::TextColumns);
    QVERIFY(first.ok());
    QCOMPARE(described(first.rows), (QStringList{"A1|Vite 10€|PZ|1", "B2|Città Ètna|NR|2"}));
    // A second read of the same path must give the same rows, so reading may neither change the
    // file nor depend on an earlier read.
    QCOMPARE(described(readPriceList(path, PriceListFormat::TextColumns).rows), described(first.rows));
}

// invalidAt holds positions in the decoded text, in UTF-16 units, not byte offsets. In the first
// stray-byte row the à is at 10, though its byte is at 11; after the emoji, two units long, the
// euro is at 3.
void TestPriceListReaders::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QList<qsizetype>>("invalidAt");
    const int utf8 = int(PriceListEncoding::Utf8);
    const int ansi = int(PriceListEncoding::Windows1252);
    QTest::newRow("unassigned Windows-1252 bytes")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D") << ansi
        << QList<qsizetype>{};
    // One foreign byte against one UTF-8 character: a tie keeps UTF-8, and the stray byte is
    // decoded as Windows-1252 and listed.
    QTest::newRow("a stray byte in UTF-8 text stays UTF-8")
        << QByteArray("Citt\xC3\xA0 Citt\xE0") << QStringLiteral("Città Città") << utf8 << QList<qsizetype>{10};
    // Two foreign bytes, E0 and C8, outnumber the one UTF-8 character, so the whole text is read
    // as Windows-1252. C3 A0 then becomes two characters, and no position is listed.
    QTest::newRow("more foreign bytes than UTF-8 characters: Windows-1252")
        << QByteArray("Citt\xE0 \xC8tna \xC3\xA0") << QStringLiteral("Città Ètna Ã\u00A0") << ansi
        << QList<qsizetype>{};
    QTest::newRow("one foreign byte and no UTF-8 character: Windows-1252")
        << QByteArray("Citt\xE0") << QStringLiteral("Città") << ansi << QList<qsizetype>{};
    QTest::newRow("an emoji and a stray euro")
        << QByteArray("\xF0\x9F\x98\x80 \x80") << QStringLiteral("😀 €") << utf8 << QList<qsizetype>{3};
    // C0 AF is no valid UTF-8 form and the last C3 lacks its second byte: three foreign bytes
    // against à, € and è, a tie again.
    QTest::newRow("overlong form and cut character are foreign")
        << QByteArray("\xC0\xAF\xC3\xA0\xE2\x82\xAC\xC3\xA8 \xC3") << QStringLiteral("À¯à€è Ã") << utf8
        << QList<qsizetype>{0, 1, 6};
    QTest::newRow("valid UTF-8 stays UTF-8")
        << QByteArray("Citt\xC3\xA0 \xE2\x82\xAC") << QStringLiteral("Città €") << utf8 << QList<qsizetype>{};
    // Large files are checked a block at a time: no character may be split between blocks.
    for (int shift : {-2, -1, 0, 1}) {
        // The euro sign takes three bytes. Shift -2 leaves two of them before the 1 MiB mark and
        // -1 leaves one; with 0 and 1 it lies wholly behind. The "b" is a literal of its own
        // because \xACb would be read as one longer escape.
        const qsizetype before = (1 << 20) + shift;
        QTest::addRow("a character across the first MiB (%d)", shift)
            << QByteArray(before, 'a') + "\xE2\x82\xAC" + "b" << QString(before, u'a') + "€b" << utf8
            << QList<qsizetype>{};
    }
    QTest::newRow("a foreign byte far into a large file")
        << QByteArray(3 << 20, 'a') + "\xE0" << QString(3 << 20, u'a') + "à" << ansi << QList<qsizetype>{};
    QTest::newRow("a mark alone") << QByteArray("\xEF\xBB\xBF") << QString() << int(PriceListEncoding::Utf8WithMark)
                                  << QList<qsizetype>{};
    // The second mark stays as the character U+FEFF. The "a" stands in a separate literal so that
    // it is not taken as a further digit of \xBF.
    QTest::newRow("only the first mark is removed")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "a")
        << QString(QChar(0xFEFF)) + "a" << int(PriceListEncoding::Utf8WithMark) << QList<qsizetype>{};
}

void TestPriceListReaders::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(QList<qsizetype>, invalidAt);
    // Called on bytes without a file, so a failure here lies in the decoding and not in the
    // reading or the columns.
    const DecodedPriceList decoded = decodePriceListText(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(int(decoded.encoding), encoding);
    QCOMPARE(decoded.invalidAt, invalidAt);
}

// A UTF-8 file with a few foreign bytes: each line that holds one is told, once.
void TestPriceListReaders::invalidLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("invalid");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("two lines, one with two bytes")
        << QByteArray("A1\tCitt\xC3\xA0\tPZ\r\nA2\tCitt\xE0 \xE8\tPZ\r\nA3\t\xE2\x82\xAC \xC3\xA8 "
                      "\xC3\xB2\tPZ\r\nA4\tPi\xF9\tPZ")
        << QStringList{"A1|Città|PZ|1", "A2|Città è|PZ|2", "A3|€ è ò|PZ|3", "A4|Più|PZ|4"}
        << "Righe con caratteri non validi: 2\nNumeri di riga: 2, 4"
        << "Codifica del file: UTF-8";
    QTest::newRow("valid UTF-8") << QByteArray("A1\tCitt\xC3\xA0\tPZ\n") << QStringList{"A1|Città|PZ|1"} << QString()
                                 << "Codifica del file: UTF-8";
    QTest::newRow("Windows-1252") << QByteArray("A1\tCitt\xE0\tPZ\n") << QStringList{"A1|Città|PZ|1"} << QString()
                                  << "Codifica del file: Windows-1252";
    // The length 12, the mark and five units of two bytes, is given because the bytes hold NULs.
    // The mark ends its own literal since the A after it is a hexadecimal digit.
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE"
                                                        "A\0"
                                                        "\t\0"
                                                        "\xE0\0"
                                                        "\t\0"
                                                        "P\0",
                                                        12)
                                          << QStringList{"A|à|P|1"} << QString() << "Codifica del file: UTF-16 LE";
}

void TestPriceListReaders::invalidLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QString, invalid);
    QFETCH(QString, encoding);
    const PriceListReadResult result = readPriceList(m_files.write(bytes), PriceListFormat::TextColumns);
    QVERIFY(result.ok());
    QCOMPARE(described(result.rows), rows);
    QCOMPARE(result.invalidLinesText(), invalid);
    QCOMPARE(result.encodingText(), encoding);
}

// A code longer than Articoli.CODICE or a unit longer than the unit columns refuses its
// line, which is listed with the lines not read, in file order.
void TestPriceListReaders::overlongFields()
{
    // Twenty emoji are 40 UTF-16 units yet pass as a code, so the limit of 20 counts characters.
    const QString emoji20 = QString(QStringLiteral("😀")).repeated(20);
    const QStringList lines{"A\tshort line",
                            QString(20, u'C') + "\tVenti\tPZ",
                            QString(21, u'C') + "\tVentuno\tPZ",
                            emoji20 + "\tEmoji\t" + QString(10, u'U'),
                            "U1\tUnita\t" + QString(11, u'U'),
                            "B\tonly two",
                            QString(1 << 20, u'X') + "\tUn mega\tPZ",
                            "K1\t" + QString(5000, u'd') + "\tPZ"};
    const PriceListReadResult result = readPriceList(m_files.write(utf8Lines(lines)), PriceListFormat::TextColumns);
    QVERIFY(result.ok());
    QCOMPARE(described(result.rows),
             (QStringList{QString(20, u'C') + "|Venti|PZ|2", emoji20 + "|Emoji|" + QString(10, u'U') + "|4",
                          "K1|" + QString(5000, u'd') + "|PZ|8"}));
    QCOMPARE(result.skippedLines, (QList<int>{1, 3, 5, 6, 7}));
}

void TestPriceListReaders::nulCharacter_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");

    const QByteArray metel = utf8Lines({metelLine("H", "Header", "X"), metelLine("A1", "Uno", "PZ")});
    QTest::newRow("METEL line 3") << int(PriceListFormat::Metel)
                                  << metel + raw("   A2\0 Due\r\n") + utf8Lines({metelLine("A3", "Tre", "PZ")})
                                  << 3;
    QTest::newRow("METEL header") << int(PriceListFormat::Metel) << raw("HEAD\0ER\r\n") + metel << 1;
    // The note belongs to no pair and would otherwise be ignored, but the check covers such lines
    // too, as it does the METEL header.
    QTest::newRow("ignored Primus line") << int(PriceListFormat::Acca)
                                         << utf8Lines({primusDescription("Uno"), primusCode("A", "PZ")})
                                                + raw("note\0\r\n")
                                         << 3;
    QTest::newRow("UTF-16 without a mark") << int(PriceListFormat::TextColumns)
                                           << raw("A\0\t\0B\0\t\0C\0") << 1;
}

void TestPriceListReaders::nulCharacter()
{
    QFETCH(int, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    const PriceListReadResult result = readPriceList(m_files.write(bytes), PriceListFormat(format));
    QVERIFY(!result.ok());
    // A refusal for content and a failure to read are separate results: ok() is false for this one
    // while readError stays unset.
    QVERIFY(!result.readError);
    QCOMPARE(result.refusal,
             QStringLiteral("Impossibile leggere il file: la riga %1 contiene caratteri non ammessi.").arg(line));
    QVERIFY(result.rows.isEmpty());
    QVERIFY(result.skippedLines.isEmpty());
}

void TestPriceListReaders::unreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<long>("number");
    // The number tells the two failures apart, 53 for a path that does not exist and 75 for a
    // folder. The L suffix gives the long that the column was declared with.
    QTest::newRow("missing") << m_files.dir() + "/manca.txt" << 53L;
    QTest::newRow("a folder") << m_files.dir() << 75L;
}

void TestPriceListReaders::unreadableFile()
{
    QFETCH(QString, path);
    QFETCH(long, number);
    const PriceListReadResult result = readPriceList(path, PriceListFormat::Metel);
    // Must come first: QVERIFY leaves the test on failure, before readError is dereferenced below.
    QVERIFY(result.readError);
    QCOMPARE(result.readError->number(), number);
    QVERIFY(result.readError->description().contains(path));
    QVERIFY(result.rows.isEmpty());
    QVERIFY(result.refusal.isEmpty());
}

void TestPriceListReaders::skippedLinesText_data()
{
    QTest::addColumn<QList<int>>("skipped");
    QTest::addColumn<QString>("text");
    // The even numbers 2 to 40, exactly as many as the text lists before it shortens.
    QList<int> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << i * 2;
    const QString twentyText = "Righe del file non lette: 20\nNumeri di riga: 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, "
                               "22, 24, 26, 28, 30, 32, 34, 36, 38, 40";
    QTest::newRow("none") << QList<int>{} << QString();
    QTest::newRow("two") << QList<int>{3, 1250} << "Righe del file non lette: 2\nNumeri di riga: 3, 1250";
    QTest::newRow("twenty, all listed") << twenty << twentyText;
    // The count rises to 23 while 41, 42 and 43 are replaced by the dots. The replacement includes
    // "lette: " because 20 also occurs among the line numbers.
    QTest::newRow("more than twenty")
        << twenty + QList<int>{41, 42, 43}
        << QString(twentyText).replace("lette: 20", "lette: 23") + ", ...";
}

void TestPriceListReaders::skippedLinesText()
{
    QFETCH(QList<int>, skipped);
    QFETCH(QString, text);
    PriceListReadResult result;
    // Set by hand, as the text depends on this list and needs no file.
    result.skippedLines = skipped;
    QCOMPARE(result.skippedLinesText(), text);
}

// Creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPriceListReaders)
#include "tst_pricelistreaders.moc"
