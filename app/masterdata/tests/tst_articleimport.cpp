// The import of a price list's rows on both engines: which rows are written, the
// counts and the answer texts, the duplicate check, the unit column of each layout and
// the one transaction (a refused row leaves Articoli as it was).

#include "TestSession.h"

#include <ArticleImport.h>
#include <TestResponder.h>

#include <QtTest>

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

qint64 articles(TestSession &s)
{
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toLongLong();
}

} // namespace

class tst_ArticleImport : public QObject {
    Q_OBJECT
private slots:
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
        if (db.engine() == Engine::PostgreSQL)
            session.exec(QStringLiteral("ALTER TABLE Articoli ADD CONSTRAINT no_bad CHECK (CODICE <> 'BAD')"));
        else
            session.exec(QStringLiteral("CREATE TRIGGER no_bad BEFORE INSERT ON Articoli WHEN NEW.CODICE = 'BAD' "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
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
