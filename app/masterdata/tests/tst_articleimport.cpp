// The import of a price list's rows on both engines: which rows are written, the
// counts and the answer texts, the duplicate check, the unit column of each layout and
// the one transaction (a refused row leaves Articoli as it was).

#include "TestSession.h"

#include <ArticleImport.h>
#include <SchemaParser.h>
#include <TestResponder.h>

#include <QSet>
#include <QtTest>

#include <algorithm>

using namespace zelmor::test;
using namespace masterdata;
using zelmor::ui::TestResponder;

namespace {

PriceListRow row(const QString &code, const QString &unit, int line, const QString &description = QStringLiteral("D"))
{
    return PriceListRow{code, description, unit, line};
}

// Units: 1 PZ (ACCA), 2 and 3 share MT, 4 has an empty ACCA code; METEL codes differ.
void addUnits(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA, CodiceMETEL, CodiceTESTO) "
                          "VALUES (1, 'PZ', 'PEZZI', 'PZ', 'PCE', 'pz')"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA, CodiceMETEL, CodiceTESTO) "
                          "VALUES (2, 'M', 'METRI', 'MT', 'MTR', 'm')"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA, CodiceMETEL, CodiceTESTO) "
                          "VALUES (3, 'ML', 'METRI LINEARI', 'MT', 'MLI', 'ml')"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA, CodiceMETEL, CodiceTESTO) "
                          "VALUES (4, 'NR', 'NUMERO', '', '', '')"));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (7, 'M1', 'MARCA 1')"));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (8, 'M2', 'MARCA 2')"));
}

// n lines "C00001" ... in file order, with what a long list brings: line 3 repeats
// line 2 in another letter case, line 1001 repeats line 1000 across the batches' edge,
// every tenth code from line 4 on is stored (line 5's twice), every seventh unit matches none and every
// eleventh matches two.
QList<PriceListRow> longList(int n)
{
    QList<PriceListRow> rows;
    for (int i = 1; i <= n; ++i) {
        QString code = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
        if (i == 3)
            code = QStringLiteral("c00002");
        else if (i == 1001)
            code = QStringLiteral("C01000");
        else if (i % 97 == 0)
            code = QStringLiteral("  ");
        const QString unit = i % 7 == 0    ? QStringLiteral("KG")
                             : i % 11 == 0 ? QStringLiteral("MT")
                                           : QStringLiteral("PZ");
        rows << row(code, unit, i);
    }
    return rows;
}

void storeSome(TestSession &s, int n)
{
    for (int i = 4; i <= n; i += 10)
        s.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('C%1', 'x')")
                   .arg(i, 5, 10, QLatin1Char('0')));
    for (int twice = 0; twice < 2 && n >= 5; ++twice)
        s.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('C00005', 'x')"));
}

// What the import must answer, line after line: a line is written when its code is
// neither stored nor written before and its unit matches once.
ImportCounts expectedCounts(const QList<PriceListRow> &rows, QSet<QString> known)
{
    ImportCounts counts;
    counts.rows = rows.size();
    for (const PriceListRow &r : rows) {
        const QString code = r.code.toCaseFolded();
        if (r.code.trimmed().isEmpty())
            ++counts.withoutCode;
        else if (known.contains(code))
            ++counts.existing;
        else if (r.unit != QLatin1String("PZ"))
            ++counts.withoutUnit;
        else {
            ++counts.written;
            known.insert(code);
        }
    }
    return counts;
}

// Articoli refuses the code 'BAD'.
void refuseBad(TestSession &s, Engine engine)
{
    if (engine == Engine::PostgreSQL)
        s.exec(QStringLiteral("ALTER TABLE Articoli ADD CONSTRAINT no_bad CHECK (CODICE <> 'BAD')"));
    else
        s.exec(QStringLiteral("CREATE TRIGGER no_bad BEFORE INSERT ON Articoli WHEN NEW.CODICE = 'BAD' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
}

qint64 articles(TestSession &s)
{
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toLongLong();
}

} // namespace

class tst_ArticleImport : public QObject {
    Q_OBJECT
private slots:
    // The readers refuse what these columns cannot hold: their lengths are the schema's.
    void columnLengthsOfSchema()
    {
        const zelmor::schema::SchemaFile file =
            zelmor::schema::parse(sourceDir() + QStringLiteral("/db/10_masterdata.sql"));
        QVERIFY2(file.errors.isEmpty(), qPrintable(file.errors.join(u'\n')));
        QMap<QString, QString> declared;
        for (const zelmor::schema::Statement &statement : file.statements) {
            if (const auto *table = std::get_if<zelmor::schema::Table>(&statement)) {
                for (const zelmor::schema::Column &column : table->columns)
                    declared.insert((table->name + u'.' + column.name).toUpper(), column.definition);
            }
        }
        const QString code = QStringLiteral("@TEXT(%1)").arg(articleCodeLength);
        const QString unit = QStringLiteral("@TEXT(%1)").arg(unitCodeLength);
        QCOMPARE(declared.value(QStringLiteral("ARTICOLI.CODICE")), code);
        for (const char *column : {"CODICEACCA", "CODICEMETEL", "CODICETESTO"})
            QCOMPARE(declared.value(QStringLiteral("UNITAMISURA.") + QLatin1String(column)), unit);
    }

    // A message shows at most 200 characters of a file's code, never half a character.
    void refusedRowTextIsShort_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        const QString smile = QStringLiteral("😀");
        QTest::newRow("200 characters whole") << QString(200, u'A') << QString(200, u'A');
        QTest::newRow("300 characters cut") << QString(300, u'A') << QString(200, u'A') + "...";
        QTest::newRow("an emoji as the 200th")
            << QString(199, u'A') + smile + "B" << QString(199, u'A') + smile + "...";
        QTest::newRow("200 emoji whole") << smile.repeated(200) << smile.repeated(200);
    }
    void refusedRowTextIsShort()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(ArticleImport::refusedRowText(row(code, QStringLiteral("PZ"), 9)),
                 QStringLiteral("Importazione annullata: impossibile scrivere il codice ") + shown +
                     QStringLiteral(" (riga 9 del file). Nessun articolo è stato importato."));
    }

    // A code or unit the columns cannot hold keeps its line out of the list: the rest of
    // the file imports on both engines and nothing is stored longer than its column.
    void overlongLinesStayOut_data() { addEngineRows(); }
    void overlongLinesStayOut()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addUnits(session);
        const QByteArray bytes = "A1\tVite\tpz\n" + QByteArray(1 << 20, 'X') + "\tUn mega\tpz\n" + QByteArray(21, 'C') +
                                 "\tVentuno\tpz\n" + QByteArray(20, 'C') + "\tVenti\tpz\nA2\tDado\t" +
                                 QByteArray(11, 'u') + "\n";
        const PriceListReadResult read = readPriceListBytes(bytes, PriceListFormat::TextColumns);
        QVERIFY(read.ok());
        QCOMPARE(read.skippedLines, (QList<int>{2, 3, 5}));
        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        const ImportOutcome outcome = import.executeImport(read.rows, 7, PriceListFormat::TextColumns);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.text, QStringLiteral("Sono stati importati tutti i Codici."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), 2);
        QCOMPARE(session.scalar(QStringLiteral("SELECT MAX(LENGTH(CODICE)) FROM Articoli")).toInt(), 20);
    }

    void rowsAndCounts_data() { addEngineRows(); }
    void rowsAndCounts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addUnits(session);
        session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE, FK_UnitaMisura, FK_Marca) "
                                    "VALUES ('E1', 'vecchio', 1, 8)"));
        const QList<PriceListRow> rows{
            row(QStringLiteral("A1"), QStringLiteral("PZ"), 1, QStringLiteral("Vite d'acciaio")),
            row(QStringLiteral("E1"), QStringLiteral("PZ"), 2),  // exists under another brand
            row(QStringLiteral("  "), QStringLiteral("PZ"), 3),  // no code
            row(QStringLiteral("X1"), QStringLiteral("MT"), 4),  // shared unit
            row(QStringLiteral("X2"), QStringLiteral("KG"), 5),  // no such unit
            row(QStringLiteral("X3"), QString(), 6),             // a blank unit matches none
            row(QStringLiteral("E1"), QStringLiteral("KG"), 7),  // exists: counted as such first
            row(QStringLiteral("A1"), QStringLiteral("PZ"), 8),  // listed twice: written once
        };
        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        const ImportOutcome outcome = import.executeImport(rows, 7, PriceListFormat::Acca);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.counts.written, 1);
        QCOMPARE(outcome.counts.withoutCode, 1);
        QCOMPARE(outcome.counts.existing, 3);
        QCOMPARE(outcome.counts.withoutUnit, 3);
        QCOMPARE(outcome.text, QStringLiteral("Sono stati Importati 1 Codici su 8\nRighe senza codice: 1\n"
                                              "Codici già esistenti: 3\n"
                                              "Codici senza unità di misura (o con unità non univoca): 3"));
        QCOMPARE(articles(session), 2);
        QCOMPARE(session.row(QStringLiteral("SELECT DESCRIZIONE, FK_UnitaMisura, FK_Marca FROM Articoli "
                                            "WHERE CODICE = 'A1'")),
                 (QVariantMap{{"DESCRIZIONE", "Vite d'acciaio"}, {"FK_UNITAMISURA", 1}, {"FK_MARCA", 7}}));
        // The existing article is never changed.
        QCOMPARE(session.row(QStringLiteral("SELECT DESCRIZIONE, FK_Marca FROM Articoli WHERE CODICE = 'E1'")),
                 (QVariantMap{{"DESCRIZIONE", "vecchio"}, {"FK_MARCA", 8}}));

        // The same list again: every code with a unique unit now exists.
        const ImportOutcome again = import.executeImport(rows, 7, PriceListFormat::Acca);
        QCOMPARE(again.counts.written, 0);
        QCOMPARE(again.counts.existing, 4);
        QCOMPARE(articles(session), 2);
    }

    // The layout decides the column of UnitaMisura matched with the unit text.
    void unitColumnOfLayout_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("unitRID");
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const QByteArray prefix = engine == Engine::SQLite ? "sqlite/" : "postgres/";
            const auto add = [&](const char *name, PriceListFormat format, const char *unit, int rid) {
                QTest::newRow(prefix + name) << int(engine) << int(format) << QString::fromLatin1(unit) << rid;
            };
            add("acca", PriceListFormat::Acca, "PZ", 1);
            add("metel", PriceListFormat::Metel, "MLI", 3);
            add("testo", PriceListFormat::TextColumns, "m", 2);
            add("metel ignores acca", PriceListFormat::Metel, "PZ", 0);
        }
    }
    void unitColumnOfLayout()
    {
        QFETCH(int, format);
        QFETCH(QString, unit);
        QFETCH(int, unitRID);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addUnits(session);
        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        const ImportOutcome outcome =
            import.executeImport({row(QStringLiteral("C1"), unit, 1)}, 7, PriceListFormat(format));
        QVERIFY(outcome.done);
        QCOMPARE(outcome.counts.written, unitRID > 0 ? 1 : 0);
        QCOMPARE(session.scalar(QStringLiteral("SELECT FK_UnitaMisura FROM Articoli WHERE CODICE = 'C1'")).toInt(),
                 unitRID);
    }

    void answersOfLongLists_data() { addEngineRows(); }
    void answersOfLongLists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addUnits(session);
        for (const char *code : {"C0001", "C0500", "C1250"})
            session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('%1', 'x')")
                             .arg(QLatin1String(code)));
        session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('C0500', 'y')"));
        QList<PriceListRow> rows;
        for (int i = 1; i <= 1250; ++i)
            rows << row(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("PZ"), i);

        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        qsizetype lastRow = 0;
        // C0500 is held twice: it counts twice.
        QCOMPARE(import.verificaImport(rows, [&](qsizetype r, qsizetype n) { lastRow = r == n ? r : 0; }),
                 QStringLiteral("Sono stati trovati 4 Codici esistenti."));
        QCOMPARE(lastRow, 1250);
        const ImportOutcome outcome = import.executeImport(rows, 7, PriceListFormat::Acca);
        QCOMPARE(outcome.text, QStringLiteral("Sono stati Importati 1.247 Codici su 1.250\nCodici già esistenti: 3"));
        QCOMPARE(articles(session), 1251);

        const ImportOutcome fresh = import.executeImport({row(QStringLiteral("N1"), QStringLiteral("PZ"), 1)}, 7,
                                                         PriceListFormat::Acca);
        QCOMPARE(fresh.text, QStringLiteral("Sono stati importati tutti i Codici."));
        QCOMPARE(import.verificaImport({row(QStringLiteral("Z9"), QStringLiteral("PZ"), 1)}),
                 QStringLiteral("Non sono stati trovati Codici esistenti."));
    }

    // Lists around the size of a batch: the counts are those of the line-by-line rule,
    // the check sums the stored articles of every listing.
    void batches_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("lines");
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const QByteArray prefix = engine == Engine::SQLite ? "sqlite/" : "postgres/";
            for (const int lines : {0, 1, 999, 1000, 1001, 2345})
                QTest::newRow(prefix + QByteArray::number(lines)) << int(engine) << lines;
        }
    }
    void batches()
    {
        QFETCH(int, lines);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addUnits(session);
        storeSome(session, lines);
        const QList<PriceListRow> rows = longList(lines);
        QSet<QString> known;
        qint64 stored = 0;
        const AdoRecordset rs = mAdo->getNewRecordset(QStringLiteral("SELECT CODICE FROM Articoli"), SqlValues{});
        QVERIFY(rs);
        QHash<QString, int> perCode;
        for (; !rs->eof(); rs->MoveNext())
            ++perCode[rs->value(0).toString().toCaseFolded()];
        for (const PriceListRow &r : rows)
            stored += perCode.value(r.code.toCaseFolded());
        for (auto it = perCode.cbegin(); it != perCode.cend(); ++it)
            known.insert(it.key());
        const qint64 before = articles(session);

        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        QList<qsizetype> told;
        QCOMPARE(import.verificaImport(rows, [&](qsizetype r, qsizetype) { told << r; }),
                 ArticleImport::checkAnswer(stored));
        QCOMPARE(import.lastExisting(), stored);
        QCOMPARE(told.isEmpty() ? 0 : told.last(), rows.size());
        told.clear();
        const ImportOutcome outcome =
            import.executeImport(rows, 7, PriceListFormat::Acca, [&](qsizetype r, qsizetype) { told << r; });
        QVERIFY(outcome.done);
        const ImportCounts expected = expectedCounts(rows, known);
        QCOMPARE(outcome.counts.written, expected.written);
        QCOMPARE(outcome.counts.existing, expected.existing);
        QCOMPARE(outcome.counts.withoutUnit, expected.withoutUnit);
        QCOMPARE(outcome.counts.withoutCode, expected.withoutCode);
        QCOMPARE(outcome.text, ArticleImport::importAnswer(expected));
        QCOMPARE(articles(session), before + expected.written);
        QCOMPARE(told.isEmpty() ? 0 : told.last(), rows.size());
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        if (lines >= 1001) {
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE CODICE = 'C01000'")).toInt(),
                     1);
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE CODICE = 'C00002'")).toInt(),
                     1);
        }
    }

    // A short list is looked up code by code, a long one counted against the stored codes
    // read once; letter case is ignored either way, outside ASCII as the engine says.
    void checkShortAndLongLists_data() { addEngineRows(); }
    void checkShortAndLongLists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        for (const char *code : {"C1", "c1", "CITTÀ1", "K9"})
            session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('%1', 'x')")
                             .arg(QString::fromUtf8(code)));
        for (int i = 0; i < 20; ++i)
            session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('F%1', 'x')").arg(i));
        QList<PriceListRow> rows{row(QStringLiteral("c1"), QString(), 1), row(QStringLiteral("Città1"), QString(), 2),
                                 row(QStringLiteral("k9"), QString(), 3)};
        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        QCOMPARE(import.verificaImport(rows), QStringLiteral("Sono stati trovati 4 Codici esistenti."));
        rows += rows + rows;
        QCOMPARE(import.verificaImport(rows), QStringLiteral("Sono stati trovati 12 Codici esistenti."));
    }

    // A line refused in the first, a middle or the last batch: told by its text,
    // nothing written.
    void refusedInBatch_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("line");
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const QByteArray prefix = engine == Engine::SQLite ? "sqlite/" : "postgres/";
            for (const int line : {1, 1000, 1501, 2500})
                QTest::newRow(prefix + QByteArray::number(line)) << int(engine) << line;
        }
    }
    void refusedInBatch()
    {
        QFETCH(int, line);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        ErrorWindowCloser closer;
        TestResponder responder;
        addUnits(session);
        refuseBad(session, db.engine());
        QList<PriceListRow> rows;
        for (int i = 1; i <= 2500; ++i)
            rows << row(i == line ? QStringLiteral("BAD") : QStringLiteral("OK%1").arg(i), QStringLiteral("PZ"), i);
        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        const ImportOutcome outcome = import.executeImport(rows, 7, PriceListFormat::Acca);
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.text, QStringLiteral("Importazione annullata: impossibile scrivere il codice BAD (riga %1 del "
                                              "file). Nessun articolo è stato importato.")
                                   .arg(line));
        QCOMPARE(articles(session), 0);
        QVERIFY(!mAdo->inTransaction());
        // Reported once, as the engine refused it.
        QCOMPARE(responder.texts().size(), 1);
        QVERIFY(responder.texts().at(0).startsWith(QStringLiteral("Violazione di un vincolo generico\n")));
    }

    // A row the database refuses rolls the whole import back.
    void refusedRowRollsBack_data() { addEngineRows(); }
    void refusedRowRollsBack()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        ErrorWindowCloser closer;
        TestResponder responder;
        addUnits(session);
        session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE) VALUES ('E1', 'x')"));
        refuseBad(session, db.engine());
        QList<PriceListRow> rows;
        for (int i = 1; i <= 6; ++i)
            rows << row(QStringLiteral("OK%1").arg(i), QStringLiteral("PZ"), i);
        rows << row(QStringLiteral("BAD"), QStringLiteral("PZ"), 7) << row(QStringLiteral("OK8"), QStringLiteral("PZ"), 8);

        ArticleImport import(*mAdo, QStringLiteral("frmImportaArticoli"));
        const ImportOutcome outcome = import.executeImport(rows, 7, PriceListFormat::Acca);
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.text, QStringLiteral("Importazione annullata: impossibile scrivere il codice BAD (riga 7 del "
                                              "file). Nessun articolo è stato importato."));
        QCOMPARE(articles(session), 1);
        QVERIFY(!mAdo->inTransaction());
        // The next import runs normally.
        QVERIFY(import.executeImport({rows.first()}, 7, PriceListFormat::Acca).done);
        QCOMPARE(articles(session), 2);
    }
};

QTEST_MAIN(tst_ArticleImport)
#include "tst_articleimport.moc"
