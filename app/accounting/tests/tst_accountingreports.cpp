// The invoice and due-date summary designs run through the report engine on the real
// schema, with the selection and formula list their windows hand the preview.

#include <Connection.h>
#include <PageRenderer.h>
#include <ReportJob.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor;
using zelmor::report::ReportJob;

namespace {

// Invoice 42 (number 1 of 2024) of Rossi Srl, 1.000,00 at 22% less a penalty of 50, posted
// on entry 120 with two instalments; invoice 43 of another counterpart; entry 121 of
// D'Amico with three instalments.
void addBooks(ado::Connection &c)
{
    // Rows that others point to go in first, so contacts, terms, VAT and types precede entries,
    // and headers precede lines. Entry 121 carries 333,33 + 333,33 + 333,34 = 1.000,00 up to 31
    // May and a further 9 on 1 June, one day past the range of dueDates(), which shows whether the
    // upper bound is kept.
    for (const char *sql : {
             "INSERT INTO Contatti (RID, Numero, Denominazione, Privato) VALUES (10, 10, 'Rossi Srl', 0), "
             "(12, 12, 'D''Amico', 0), (13, 13, 'Estraneo', 0)",
             "INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (1, 'RB', 'Rimessa 30-60')",
             "INSERT INTO IVA (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, '22', 'Iva 22%', 22)",
             "INSERT INTO TipoDocumenti (RID, DESCRIZIONE, TIPOFORM) VALUES (1, 'Fattura', 1)",
             "INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, Importo, Descrizione, FK_Contatto, "
             "FK_Pagamento) VALUES (120, 1, '2024-03-15 00:00:00', '2024-03-15 00:00:00', 1220, 'Fattura Nr° "
             "0001/2024 Rossi Srl', 10, 1), (121, 2, '2024-03-20 00:00:00', '2024-03-20 00:00:00', 1000, 'Rate', "
             "12, 1)",
             "INSERT INTO Scadenze (FK_PrimaNota, DATA, IMPORTO) VALUES (120, '2024-04-14 00:00:00', 610), "
             "(120, '2024-05-14 00:00:00', 610), (121, '2024-04-10 00:00:00', 333.33), "
             "(121, '2024-04-20 00:00:00', 333.33), (121, '2024-05-31 00:00:00', 333.34), "
             "(121, '2024-06-01 00:00:00', 9)",
             "INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, FK_Pagamento, "
             "TotaleImponibile, TotaleIva, ImportoPenale, FK_PrimaNota) VALUES (42, 1, 1, '2024', "
             "'2024-03-15 00:00:00', 10, 1, 1000, 220, 50, 120), (43, 1, 2, '2024', '2024-03-16 00:00:00', 13, 1, "
             "10, 2.2, 0, NULL)",
             "INSERT INTO CorpoDocumenti (FK_TestataDocumento, Descrizione, FK_IVA, Quantita, Prezzo, Importo, Pos) "
             "VALUES (42, 'Lavori di marzo', 1, 1, 1000, 1000, 1), (43, 'Altro', 1, 1, 10, 10, 1)"})
        c.execute(QString::fromUtf8(sql));
}

// Flattens the pages into one list with an element for each text drawn. contains() and count() on
// the list compare whole elements, so "50,00" is not found inside "1.250,00" and a caption can be
// counted exactly.
QStringList texts(const report::LaidOutReport &laid)
{
    QStringList all;
    for (const auto &page : laid.pages)
        all << page.texts();
    return all;
}

} // namespace

// Qt Test calls the _data slot first and then runs the test once for each row it added, so a test
// builds its own schema and books each time and shares nothing with the one before.
class tst_AccountingReports : public QObject {
    Q_OBJECT
private slots:
    void invoice_data() { test::addEngineRows(); }
    void invoice()
    {
        // The macro brings db into scope. An empty string from applySchema means success, and
        // QCOMPARE prints the error text if there is one.
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(test::applySchema(db), QString());
        ado::Connection &c = db.connection();
        addBooks(c);
        ReportJob job;
        job.load(test::sourceDir() + QStringLiteral("/reports/Fattura.rpt"));
        // The books hold two invoices, so without this selection invoice 43 would be printed as
        // well.
        job.setSelectionFormula(QStringLiteral("{TestataDocumenti.RID}=42"));
        const report::LaidOutReport laid = job.run(c);
        const QStringList shown = texts(laid);
        // The amounts follow from the books: 1000 at 22% gives 220 of VAT and 1.220 gross, less
        // the penalty of 50 leaves 1.170, and the two instalments are 610 each. Number 1 is shown
        // padded to four digits, and dates as day/month/year.
        for (const QString &expected :
             {QStringLiteral("0001"), QStringLiteral("2024"), QStringLiteral("15/03/2024"), QStringLiteral("Rossi Srl"),
              QStringLiteral("Lavori di marzo"), QStringLiteral("1.000,00"), QStringLiteral("220,00"),
              QStringLiteral("1.220,00"), QStringLiteral("50,00"), QStringLiteral("1.170,00"),
              QStringLiteral("Rimessa 30-60"), QStringLiteral("14/04/2024"), QStringLiteral("14/05/2024"),
              QStringLiteral("610,00")})
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" in ") + shown.join(u'|')));
        // Both texts belong to invoice 43, its counterpart and its line, so either one means that
        // the selection let a second document through.
        QVERIFY(!shown.contains(QStringLiteral("Estraneo")) && !shown.contains(QStringLiteral("Altro")));
        // Two instalments hang on the entry of this invoice. A total section repeated for each of
        // them would show its caption twice.
        QCOMPARE(shown.count(QStringLiteral("Totale Fattura")), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fattura.pdf"));
        // The layout already checked is written out, not a second run, so a difference in the PDF
        // can only come from the writing or from reading the text back.
        report::writePdf(laid, pdf);
        const QString text = test::pdfText(pdf);
        // The PDF text is one string, so this contains() looks for a part of it, unlike the
        // whole-element match on the list above.
        for (const QString &expected : {QStringLiteral("0001"), QStringLiteral("1.220,00"), QStringLiteral("1.170,00")})
            QVERIFY2(text.contains(expected), qPrintable(text));
    }

    void dueDates_data() { test::addEngineRows(); }
    void dueDates()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(test::applySchema(db), QString());
        ado::Connection &c = db.connection();
        addBooks(c);
        ReportJob job;
        job.load(test::sourceDir() + QStringLiteral("/reports/RiepilogoScadenze.rpt"));
        // Both ends of the range count: the instalment of 31 May is expected below, while that of
        // 1 June is not. The account filter keeps out entry 120, whose instalments also fall
        // within these dates.
        job.setSelectionFormula(QStringLiteral(
            "{PrimaNota.FK_CONTATTO} = 12 AND {Scadenze.DATA} IN Date(2024,4,1) TO Date(2024,5,31) "));
        // Each pair is name=expression, closed by the separator given as the second argument. The
        // values are quoted literals, so the apostrophe in the name is doubled here and must come
        // out single, as "D'Amico".
        job.setFormulas(QStringLiteral("fDataInizio='01/04/2024'¤fDataFine='31/05/2024'¤fContropartita='D''Amico'¤"),
                        QStringLiteral("¤"));
        const QStringList shown = texts(job.run(c));
        for (const QString &expected :
             {QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"), QStringLiteral("D'Amico"),
              QStringLiteral("333,33"), QStringLiteral("333,34"), QStringLiteral("10/04/2024"),
              QStringLiteral("1.000,00")})
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" in ") + shown.join(u'|')));
        // 610,00 would come from the other counterpart's entry 120, and 9,00 from the instalment
        // of 1 June outside the range.
        QVERIFY(!shown.contains(QStringLiteral("610,00")) && !shown.contains(QStringLiteral("9,00")));
        // The total is that of the listed instalments.
        QCOMPARE(shown.count(QStringLiteral("1.000,00")), 4);
    }

    // The accounting protocol's entry as its register prints it.
    void protocolEntry_data() { test::addEngineRows(); }
    // Relies on addBooks() for contacts 12 and 13, which the two protocol rows refer to.
    void protocolEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(test::applySchema(db), QString());
        ado::Connection &c = db.connection();
        addBooks(c);
        // Row 18 is the one that must stay out. It differs from row 17 in counterpart and document
        // number, and has neither a tender nor an amount.
        for (const char *sql : {
                 "INSERT INTO Gare (RID, Numero, Oggetto) VALUES (5, 5, 'Strada provinciale')",
                 "INSERT INTO ProtocolloContabile (RID, Numero, Anno, DATAPROTOCOLLO, FK_CONTROPARTITA, FK_GARA, "
                 "Tipo, DATADOCUMENTO, NUMERODOCUMENTO, IMPORTO, ALLEGATO) VALUES (17, 1, 2024, "
                 "'2024-03-05 00:00:00', 12, 5, 1, '2024-03-01 00:00:00', '123/A', 1220, 'em240305101010.tif'), "
                 "(18, 2, 2024, '2024-03-06 00:00:00', 13, NULL, 0, '2024-03-06 00:00:00', 'B9', NULL, '')"})
            c.execute(QString::fromUtf8(sql));
        ReportJob job;
        job.load(test::sourceDir() + QStringLiteral("/reports/ProtocolloContabile.rpt"));
        job.setSelectionFormula(QStringLiteral("{ProtocolloContabile.RID}=17"));
        const report::LaidOutReport laid = job.run(c);
        const QStringList shown = texts(laid);
        // Number 1 is padded to seven digits here, against four on the invoice. The protocol date
        // (5 March) and the document date (1 March) differ, so the two cannot be swapped
        // unnoticed.
        for (const QString &expected :
             {QStringLiteral("0000001"), QStringLiteral("2024"), QStringLiteral("05/03/2024"),
              QStringLiteral("01/03/2024"), QStringLiteral("D'Amico"), QStringLiteral("Lav. Pubblico"),
              QStringLiteral("Strada provinciale"), QStringLiteral("FATTURA"), QStringLiteral("123/A"),
              QStringLiteral("1.220,00"), QStringLiteral("em240305101010.tif")})
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" in ") + shown.join(u'|')));
        // "B9" and "Estraneo" are the document number and the counterpart of row 18.
        QVERIFY(!shown.contains(QStringLiteral("B9")) && !shown.contains(QStringLiteral("Estraneo")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("protocollo.pdf"));
        report::writePdf(laid, pdf);
        QVERIFY2(test::pdfText(pdf).contains(QStringLiteral("0000001")), qPrintable(test::pdfText(pdf)));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it. Without that include the meta-object is missing at link time.
QTEST_MAIN(tst_AccountingReports)
#include "tst_accountingreports.moc"
