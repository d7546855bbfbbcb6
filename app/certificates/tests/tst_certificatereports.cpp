// The two certificate designs run through the report engine on the real schema, with
// the selection and the user's bar-code row their windows hand the preview.

#include <BarCodeImage.h>
#include <Connection.h>
#include <PageRenderer.h>
#include <Recordset.h>
#include <ReportJob.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor;
using zelmor::report::ReportJob;

namespace {

// Lays out two report designs with ReportJob on a database built by applySchema and checks the
// texts that reach the pages. No window takes part, so each test inserts its own records and the
// ReportAddInformation row, then loads the design, sets the parameter and the selection, and runs
// the job. Each test also stores a second record for the same client whose texts must not appear,
// which proves that the selection filters.
const QString kClient = QStringLiteral("Impianti Elettrici Rossi e Figli S.n.c. di Mario Rossi");

void addUserAndClient(ado::Connection &c)
{
    // The schema brings its own groups, so the user is put in the one with the lowest RID instead
    // of relying on a fixed key.
    const QVariant group = ado::Recordset::open(QStringLiteral("SELECT MIN(RID) FROM GruppoUtenti"), c)->value(0);
    c.execute(QStringLiteral("INSERT INTO Utente (RID, UserName, FK_GruppoUtenti) VALUES (?, ?, ?)"),
              {7, QStringLiteral("u7"), group});
    c.execute(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato) VALUES "
                             "(?, ?, 0, ?, 0)"),
              {15, 115, kClient});
}

// The texts of every page, in order.
QStringList texts(const report::LaidOutReport &laid)
{
    QStringList all;
    for (const auto &page : laid.pages)
        all << page.texts();
    return all;
}

} // namespace

class tst_CertificateReports : public QObject {
    Q_OBJECT
private slots:
    // Certificate 123 with its two components in Pos order, the bar code and Info.
    void certificate_data() { test::addEngineRows(); }
    void certificate()
    {
        ZELMOR_TEST_DATABASE(db);
        // The result is an error text, empty on success, so a failed schema shows its reason in
        // the comparison.
        QCOMPARE(test::applySchema(db), QString());
        ado::Connection &c = db.connection();
        addUserAndClient(c);
        c.execute(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (1, 'AB', 'Abb')"));
        // Certificate 124 shares the client with 123, so only its site, Lontano, and its
        // component, Estraneo, can reveal that it slipped in.
        c.execute(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, FK_Anagrafe, Sito, NuovoImpianto) "
                                 "VALUES (123, 42, 15, 'Via Roma 1', 1), (124, 43, 15, 'Lontano', 1)"));
        // Interruttore, with Pos 2, is inserted before Quadro, so insertion order would print them
        // the wrong way round.
        c.execute(QStringLiteral("INSERT INTO CertificatoConformitaDettagli (RID, FK_CertificatoConformita, Pos, "
                                 "TipoComponente, FK_Marca) VALUES (902, 123, 2, 'Interruttore', 1), "
                                 "(901, 123, 1, 'Quadro', 1), (903, 124, 1, 'Estraneo', 1)"));
        const QString info = QStringLiteral("Certificato di Conformità: 42 - Impianti Elettrici Rossi e Figli S.n.c. ");
        // RID carries the certificate's key and UtenteID the user's, and the image encodes the
        // same code that is stored as text in Codice.
        c.execute(QStringLiteral("INSERT INTO ReportAddInformation (RID, UtenteID, Codice, Info, BarCode) VALUES "
                                 "(?, ?, ?, ?, ?)"),
                  {123, 7, QStringLiteral("CRT-123"), info, report::barCodePng(QStringLiteral("CRT-123"))});
        ReportJob job;
        job.load(test::sourceDir() + QStringLiteral("/reports/CertificatoConformita.rpt"));
        // User 7 is given twice, as the design's parameter and inside the selection formula below,
        // and the two must agree.
        job.setParameter(QStringLiteral("user"), 7);
        job.setSelectionFormula(
            QStringLiteral("{CertificatoConformita.RID}=123 AND {ReportAddInformation.UtenteID}=7"));
        const report::LaidOutReport laid = job.run(c);
        const QStringList shown = texts(laid);
        QVERIFY2(shown.contains(QStringLiteral("42")), qPrintable(shown.join(u'|')));
        QVERIFY(shown.contains(kClient) && shown.contains(info) && shown.contains(QStringLiteral("Via Roma 1")));
        // indexOf gives -1 for a missing text. Testing first against zero is enough, because
        // second must then be greater still.
        const qsizetype first = shown.indexOf(QStringLiteral("Quadro"));
        const qsizetype second = shown.indexOf(QStringLiteral("Interruttore"));
        QVERIFY(first >= 0 && second > first);
        QVERIFY(!shown.contains(QStringLiteral("Estraneo")) && !shown.contains(QStringLiteral("Lontano")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("certificato.pdf"));
        // The same layout is written out again as PDF, so the texts are checked in the finished
        // file and not only in memory.
        report::writePdf(laid, pdf);
        const QString text = test::pdfText(pdf);
        // Here contains() searches one long string, so a part is enough. Info is trimmed because
        // its trailing space need not survive the text extraction.
        for (const QString &expected : {QStringLiteral("42"), kClient, info.trimmed()})
            QVERIFY2(text.contains(expected), qPrintable(text));
    }

    // Fire door 45 with its owner's name and Info.
    void fireDoor_data() { test::addEngineRows(); }
    void fireDoor()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(test::applySchema(db), QString());
        ado::Connection &c = db.connection();
        addUserAndClient(c);
        // Door 46 has the same owner and year as 45, so its building, Blocco C, is what would give
        // it away.
        c.execute(QStringLiteral("INSERT INTO PorteTagliaFuoco (RID, Progressivo, Anno, Descrizione, Edificio, "
                                 "FK_Proprietario) VALUES (45, 12, 2024, 'REI 120', 'Blocco B', 15), "
                                 "(46, 13, 2024, 'REI 60', 'Blocco C', 15)"));
        // The first 40 characters of the name end with a space, so this Info ends with one too.
        const QString info = QStringLiteral("Certificato di Conformità Porte Taglia-Fuoco: 12 - ") + kClient.left(40);
        c.execute(QStringLiteral("INSERT INTO ReportAddInformation (RID, UtenteID, Codice, Info, BarCode) VALUES "
                                 "(?, ?, ?, ?, ?)"),
                  {45, 7, QStringLiteral("CRP-45"), info, report::barCodePng(QStringLiteral("CRP-45"))});
        ReportJob job;
        job.load(test::sourceDir() + QStringLiteral("/reports/PortaTagliaFuoco.rpt"));
        job.setParameter(QStringLiteral("user"), 7);
        job.setSelectionFormula(QStringLiteral("{PorteTagliaFuoco.RID}=45 AND {ReportAddInformation.UtenteID}=7"));
        const QStringList shown = texts(job.run(c));
        // Info is compared untrimmed here, since these texts come straight from the layout and not
        // from a PDF. "12" and "2024" must each stand as a text of their own.
        for (const QString &expected : {QStringLiteral("12"), kClient, info, QStringLiteral("REI 120"),
                                        QStringLiteral("Blocco B"), QStringLiteral("2024")})
            QVERIFY2(shown.contains(expected), qPrintable(shown.join(u'|')));
        QVERIFY(!shown.contains(QStringLiteral("Blocco C")));
    }
};

QTEST_MAIN(tst_CertificateReports)
#include "tst_certificatereports.moc"
