// The document design run through the report engine on the real schema, with the
// selection the document window hands the preview: header, counterpart, references,
// the lines in their order, the VAT of each rate (two codes of one rate make one row),
// the totals and the delivery details of that document only.

#include <Connection.h>
#include <ReportJob.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QtTest>

using namespace zelmor;
using zelmor::report::ReportJob;

namespace {

// Order N.5 of 05/03/2024 (57) with four lines (22, 4, none, and 22 under a second code),
// its totals as the window saves them, references and delivery; order 58 of another
// counterpart.
void addOrders(ado::Connection &c)
{
    // Lookup rows go in before the documents that point at them. Order 57's stored totals agree
    // with its lines: 5,02 + 4,04 + 10 + 1 = 20,06 taxable and 1,32 + 0,16 = 1,48 VAT. Order 58
    // and its contact are there to show up if the selection lets them through.
    for (const char *sql :
         {"INSERT INTO Contatti (RID, Numero, Denominazione, Indirizzo, CAP, Citta, Provincia, PartitaIVA, "
          "Privato) VALUES (101, 12, 'Cliente Uno', 'Via Roma 1', '10100', 'Torino', 'TO', '01234567890', 0), "
          "(102, 13, 'Estraneo', NULL, NULL, NULL, NULL, NULL, 0), (104, 15, 'Banca Nostra', NULL, NULL, NULL, "
          "NULL, NULL, 0)",
          "INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (1, '0012', 'Ri.Ba. 30')",
          "INSERT INTO Cantieri (RID, CODICE, DESCRIZIONE) VALUES (1, 'C1', 'Cantiere Uno')",
          "INSERT INTO IVA (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, '22', 'Iva 22%', 22), (2, '4', "
          "'Iva 4%', 4), (4, '22B', 'Iva 22% bis', 22)",
          "INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'PZ', 'Pezzi')",
          "INSERT INTO TipoDocumenti (RID, DESCRIZIONE, TIPOFORM) VALUES (1, 'Ordine', 0)",
          "INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, NumRifInterno, "
          "DataRifInterno, NumRifEsterno, Oggetto, Referente, FK_Cantiere, FK_Pagamento, FK_BancaAppoggio, "
          "TotaleImponibile, TotaleIva, Consegna, DataConsegna, Presso, Citta, Penale, Incaricato) VALUES "
          "(57, 1, 5, '2024', '2024-03-05 00:00:00', 101, '3', '2024-02-01 00:00:00', 'E-9', "
          "'Fornitura uffici', 'Rossi', 1, 1, 104, 20.06, 1.48, 1, '2024-04-10 00:00:00', 'Magazzino', "
          "'Asti', 12.5, 'Verdi'), "
          "(58, 1, 6, '2024', '2024-03-06 00:00:00', 102, NULL, NULL, NULL, 'Altro', NULL, NULL, NULL, NULL, "
          "1, 0.22, NULL, NULL, NULL, NULL, NULL, NULL)",
          "INSERT INTO CorpoDocumenti (FK_TestataDocumento, Codice, Descrizione, FK_UnitaMisura, FK_IVA, "
          "Quantita, Prezzo, Importo, Pos) VALUES (57, 'A1', 'Articolo Uno', 1, 1, 1, 5.02, 5.02, 1), "
          "(57, '', 'Seconda riga', NULL, 2, 2, 2.02, 4.04, 2), (57, '', 'Senza IVA', NULL, NULL, 1, 10, 10, 3), "
          "(57, '', 'Stessa aliquota', NULL, 4, 1, 1, 1, 4), (58, '', 'Riga estranea', NULL, 1, 1, 1, 1, 1)"})
        c.execute(QString::fromUtf8(sql));
}

} // namespace

// document_data() lays down the rows and QtTest calls document() once for each, with schema and
// orders set up inside the call. A run goes from the inserted orders through the loaded design to
// one list of the texts on the pages, and the checks look at nothing else.
class tst_DocumentoReport : public QObject {
    Q_OBJECT
private slots:
    void document_data() { test::addEngineRows(); }
    void document()
    {
        ZELMOR_TEST_DATABASE(db);
        // An empty result counts as success; comparing the text instead of testing it lets a
        // failure show what came back.
        QCOMPARE(test::applySchema(db), QString());
        addOrders(db.connection());
        ReportJob job;
        job.load(test::sourceDir() + QStringLiteral("/reports/Documento.rpt"));
        // The selection has to be set before run(), since the database also holds order 58, which
        // the checks near the end expect to be absent.
        job.setSelectionFormula(QStringLiteral("{TestataDocumenti.RID} = 57"));
        const report::LaidOutReport laid = job.run(db.connection());
        // The texts are gathered in page order, so comparing two indexes still tells which comes
        // first when a page break falls between them.
        QStringList shown;
        for (const auto &page : laid.pages)
            shown << page.texts();
        // contains() matches whole texts, so "5" is not met by "5,02". Neither 21,54 nor "VS.
        // Carico" stands in an inserted row: the first is 20,06 + 1,48, worked out by the report.
        for (const char *expected : {"Ordine",      "5",
                                     "2024",        "05/03/2024",
                                     "Cliente Uno", "Via Roma 1",
                                     "Torino",      "01234567890",
                                     "3",           "01/02/2024",
                                     "E-9",         "Fornitura uffici",
                                     "Rossi",       "Cantiere Uno",
                                     "Ri.Ba. 30",   "Banca Nostra",
                                     "20,06",       "1,48",
                                     "21,54",       "VS. Carico",
                                     "10/04/2024",  "Magazzino",
                                     "Asti",        "12,50",
                                     "Verdi"})
            QVERIFY2(shown.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + QStringLiteral(" in ") + shown.join(u'|')));
        // The lines in their order, with their amounts.
        const QStringList lines{QStringLiteral("Articolo Uno"), QStringLiteral("Seconda riga"),
                                QStringLiteral("Senza IVA"), QStringLiteral("Stessa aliquota")};
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY(shown.indexOf(lines.at(i - 1)) < shown.indexOf(lines.at(i)));
        for (const char *amount : {"5,02", "4,04", "10,00", "1,00", "2,02"})
            QVERIFY2(shown.contains(QLatin1String(amount)), amount);
        // One row per rate: 22% over 6,02 (both codes) gives 1,32; 4% over 4,04 gives 0,16.
        const qsizetype heading = shown.indexOf(QStringLiteral("Aliquota"));
        // With no heading the index is -1, and mid(-1) would not narrow the list to the VAT rows;
        // this check stops the test before that.
        QVERIFY(heading >= 0);
        const QStringList rates = shown.mid(heading);
        // Codes 22 and 22B share the rate 22, so grouping by code would print the rate twice.
        // Their base is 5,02 + 1,00; the line without VAT, 10,00, adds to the taxable total but to
        // neither rate.
        QCOMPARE(rates.count(QStringLiteral("22,00")), 1);
        for (const char *rate : {"4,00", "22,00", "6,02", "1,32", "0,16"})
            QVERIFY2(rates.contains(QLatin1String(rate)), qPrintable(QLatin1String(rate) + u' ' + rates.join(u'|')));
        // Rates come in ascending order, not in that of the lines, where 22 is first.
        QVERIFY(rates.indexOf(QStringLiteral("4,00")) < rates.indexOf(QStringLiteral("22,00")));
        QVERIFY(!shown.contains(QStringLiteral("Estraneo")) && !shown.contains(QStringLiteral("Riga estranea")));
        QCOMPARE(shown.count(QStringLiteral("Totale Documento")), 1);
    }
};

QTEST_MAIN(tst_DocumentoReport)
#include "tst_documentoreport.moc"
