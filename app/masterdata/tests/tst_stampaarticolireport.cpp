// The article list design run through the report engine on the real schema: the
// selection of the print window keeps only the chosen articles, the headings and the
// user's bar code show, and the pages reach a PDF.

#include <Connection.h>
#include <PageRenderer.h>
#include <Recordset.h>
#include <ReportJob.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor;
using zelmor::report::ReportJob;

namespace {

// The image is encoded into memory through the buffer, giving the bytes of a real picture for the
// BarCode column.
QByteArray png()
{
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class tst_StampaArticoliReport : public QObject {
    Q_OBJECT
private slots:
    void selectedArticlesToPdf_data() { test::addEngineRows(); }
    void selectedArticlesToPdf()
    {
        ZELMOR_TEST_DATABASE(db);
        // applySchema returns a text, and an empty one is expected here; a failure shows what it
        // returned.
        QCOMPARE(test::applySchema(db), QString());
        ado::Connection &c = db.connection();
        // The user row refers to a group, so the lowest RID already present in GruppoUtenti is
        // taken in place of a fixed number.
        const QVariant group = ado::Recordset::open(QStringLiteral("SELECT MIN(RID) FROM GruppoUtenti"), c)->value(0);
        c.execute(QStringLiteral("INSERT INTO Utente (RID, UserName, FK_GruppoUtenti) VALUES (?, ?, ?)"),
                  {901, QStringLiteral("u901"), group});
        c.execute(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (?, ?, ?)"),
                  {3, QStringLiteral("M3"), QStringLiteral("MARCA TRE")});
        // A5 and A6 share the brand and both descriptions begin with VITE, so RID alone separates
        // them under the selection below. A7 has no brand and begins differently.
        const QString article = QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_Marca) VALUES (?, ?, ?, ?)");
        c.execute(article, {5, QStringLiteral("A5"), QStringLiteral("VITE A TESTA"), 3});
        c.execute(article, {6, QStringLiteral("A6"), QStringLiteral("VITE DA LEGNO"), 3});
        c.execute(article, {7, QStringLiteral("A7"), QStringLiteral("BULLONE"), QVariant()});
        // Stored for user 901, the same number that is passed to the report as its user parameter.
        c.execute(QStringLiteral("INSERT INTO ReportAddInformation (UtenteID, Codice, BarCode) VALUES (?, ?, ?)"),
                  {901, QStringLiteral("SAR-5-3"), png()});

        ReportJob job;
        job.load(test::sourceDir() + QStringLiteral("/reports/StampaArticoli.rpt"));
        job.setParameter(QStringLiteral("user"), 901);
        // A5 meets the three conditions: RID 5, brand 3, and a description that starts with VI. A6
        // fails the first, A7 each of them.
        job.setSelectionFormula(QStringLiteral("{Articoli.RID}=5 AND {Articoli.FK_Marca}=3 AND "
                                               "{ArticoliRidotto.DescrizioneCorta} startswith \"VI\""));
        // Each formula is closed by the separator given as second argument. Inside single quotes a
        // doubled quote stands for one, so 'L''A"B' must appear on the page as L'A"B.
        job.setFormulas(QStringLiteral("ARTICOLO= 'A5 - VITE'¤MARCA= 'M3 - MARCA TRE'¤DESCRIZIONE= 'L''A\"B'¤"),
                        QStringLiteral("¤"));
        const report::LaidOutReport pages = job.run(c);
        // texts() is a list, so contains looks for a whole text equal to the expected one: "A5" is
        // not satisfied by "A5 - VITE".
        const QStringList texts = pages.pages.first().texts();
        for (const char *expected : {"Stampa Articoli", "A5 - VITE", "M3 - MARCA TRE", "L'A\"B", "A5", "VITE A TESTA",
                                     "MARCA TRE", "Codice", "Descrizione", "Marca", "Pagina 1 di 1"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!texts.contains(QStringLiteral("A6")) && !texts.contains(QStringLiteral("BULLONE")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("articoli.pdf"));
        report::writePdf(pages, pdf);
        // The PDF gives one long string, so these checks look for parts of it. On failure the
        // extracted text is printed in full.
        const QString text = zelmor::test::pdfText(pdf);
        for (const char *expected : {"Stampa Articoli", "A5 - VITE", "VITE A TESTA", "Pagina 1 di 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("VITE DA LEGNO")));
    }
};

QTEST_MAIN(tst_StampaArticoliReport)
#include "tst_stampaarticolireport.moc"
