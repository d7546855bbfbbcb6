// The contract variables window: the focus descriptions, the VAT recomputation, the
// model list, the merge into a file of its own, and the contract functions filling the
// real window whose merge of the shipped model LibreOffice turns into a PDF.

#include "TestSession.h"

#include <ContractData.h>
#include <Globals.h>
#include <OdfFixture.h>
#include <RecordingDesktop.h>
#include <TenderWindows.h>
#include <TestResponder.h>
#include <TestSupport.h>
#include <WindowRegistry.h>
#include <frmVariabiliModello.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::ui;

namespace {

// Twenty-eight names that merge() writes into its model as [@NAME@]. Twenty-five have a box named
// txt plus the name; INAI and ALTR are filled from txtCAE3 and txtCAE4, and DCAP is left without a
// value.
const QStringList kPlaceholders = {"RSSA", "CTSA", "PRSA", "INSA", "PISA", "LRSA", "SCSA", "NISA", "OGLA", "DCAP",
                                   "DLSA", "IMLA", "ILLA", "IVLA", "CCBA", "RLSA", "ICLA", "TQLA", "PULA", "PILA",
                                   "MPSA", "RESA", "MIN1", "MIN2", "CAE1", "CAE2", "INAI", "ALTR"};

// Gives null when the window has no line edit of that object name; the callers use the result
// unchecked, so the names must match the window's.
QLineEdit *box(QWidget *w, const QString &name)
{
    return w->findChild<QLineEdit *>(name);
}

// File names only, sorted by name. A folder that does not exist gives an empty list, so this works
// right after init() has removed it.
QStringList contracts()
{
    return QDir(frmVariabiliModello::contractsFolder()).entryList(QDir::Files, QDir::Name);
}

void choose(QWidget *w, const QString &model)
{
    // findText gives -1 for a model that is not listed, and setting that index leaves no model
    // chosen.
    auto *combo = w->findChild<QComboBox *>(QStringLiteral("cmbModello"));
    combo->setCurrentIndex(combo->findText(model));
}

} // namespace

// The tests share one temporary models folder, so a test that puts models there removes them again
// before it ends.
class tst_frmVariabiliModello : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Test mode must come before anything asks for a standard path, so that QStandardPaths
        // answers with test locations and not the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        registerTenderWindows();
    }
    void init()
    {
        // Each test starts without the contracts folder, so merge() can count the files in it as
        // its own.
        QDir(frmVariabiliModello::contractsFolder()).removeRecursively();
        QVERIFY(m_models.isValid());
        // Set again before each test because contractToPdf() points this global at the shipped
        // models.
        PathModelliWord = m_models.path();
    }

    void focusAndCaption()
    {
        auto *w = new frmVariabiliModello;
        QVERIFY(w->startMe({}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Genera documento dell'elaboratore di testi da modello/variabili"));
        w->show();
        w->activateWindow();
        // The window is shown and activated first, since a widget gets focus only in an active
        // window. The focus change arrives through the event loop, hence the waiting comparisons
        // below.
        box(w, QStringLiteral("txtRSSA"))->setFocus();
        auto *info = w->findChild<QLabel *>(QStringLiteral("lblInfo"));
        QTRY_COMPARE_WITH_TIMEOUT(info->text(), QStringLiteral("Ragione Sociale sup-appaltante"), 10000);
        box(w, QStringLiteral("txtCAE3"))->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(info->text(), QStringLiteral("Posizione INAIL"), 10000);
        // The model list has no description of its own, so moving there must empty the label and
        // not leave the last box's text.
        w->findChild<QComboBox *>(QStringLiteral("cmbModello"))->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(info->text(), QString(), 10000);
        // Tab must lead from the VAT amount straight to txtTQLA.
        QCOMPARE(box(w, QStringLiteral("txtICLA"))->nextInFocusChain(), box(w, QStringLiteral("txtTQLA")));
        w->close();
    }

    void vat_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("vat");
        // Amounts are in Italian notation, with a point for thousands and a comma for decimals: 20
        // % of 1.000,00 is 200,00.
        QTest::newRow("whole") << "1.000,00"
                               << "20"
                               << "200,00";
        // 10 % of 1.234,56 is 123,456, which must come out with two decimals as 123,46.
        QTest::newRow("rounded") << "1.234,56"
                                 << "10"
                                 << "123,46";
        // With no rate or with an amount that is not a number, a VAT box that was empty stays
        // empty.
        QTest::newRow("no rate") << "1.000,00"
                                 << ""
                                 << "";
        QTest::newRow("letters") << "mille"
                                 << "20"
                                 << "";
    }
    void vat()
    {
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, vat);
        frmVariabiliModello w;
        box(&w, QStringLiteral("txtIMLA"))->setText(amount);
        // setText sends textChanged but not textEdited, so the VAT must follow values set by code
        // as well as typed ones.
        box(&w, QStringLiteral("txtIVLA"))->setText(rate);
        QCOMPARE(box(&w, QStringLiteral("txtICLA"))->text(), vat);
    }

    void vatFollowsTheAmount()
    {
        frmVariabiliModello w;
        QLineEdit *icla = box(&w, QStringLiteral("txtICLA"));
        // The rate goes in first here, the reverse of vat(), so the result must not depend on
        // which box is filled last.
        box(&w, QStringLiteral("txtIVLA"))->setText(QStringLiteral("20"));
        box(&w, QStringLiteral("txtIMLA"))->setText(QStringLiteral("1.000,00"));
        QCOMPARE(icla->text(), QStringLiteral("200,00"));
        box(&w, QStringLiteral("txtIMLA"))->setText(QStringLiteral("2.000,00"));
        QCOMPARE(icla->text(), QStringLiteral("400,00"));
        // The VAT box takes no typing: the 9 must leave 400,00 as it was.
        QTest::keyClicks(icla, QStringLiteral("9"));
        QCOMPARE(icla->text(), QStringLiteral("400,00"));
        // A rate that cannot be read keeps the last computed VAT. The rows of vat() with unusable
        // input see an empty box only because nothing had been computed before.
        box(&w, QStringLiteral("txtIVLA"))->setText(QStringLiteral("venti"));
        QCOMPARE(icla->text(), QStringLiteral("400,00"));
    }

    void models()
    {
        QDir folder(m_models.path());
        // Created in reverse order, so the expected list also shows the sorting. Opening for
        // writing is enough to create the empty files.
        for (const char *name : {"b.odt", "a.docx"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A subfolder is not a model and must not be listed.
        QVERIFY(folder.mkpath(QStringLiteral("sub")));
        frmVariabiliModello w;
        QVERIFY(w.startMe({}));
        // Starting the same window twice must fill the list anew, not add each model a second
        // time.
        QVERIFY(w.startMe({}));
        auto *combo = w.findChild<QComboBox *>(QStringLiteral("cmbModello"));
        QStringList listed;
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        QCOMPARE(listed, (QStringList{"a.docx", "b.odt"}));
        folder.remove(QStringLiteral("b.odt"));
        folder.remove(QStringLiteral("a.docx"));
    }

    void merge()
    {
        TestResponder responder;
        zelmor::office::RecordingDesktop desktop;
        QString paragraphs;
        // One paragraph per name, such as CTSA=[@CTSA@], so that each value can be found in the
        // merged text behind its own name.
        for (const QString &p : kPlaceholders)
            paragraphs += QStringLiteral("<text:p>%1=[@%1@]</text:p>").arg(p);
        const QString model = QDir(m_models.path()).filePath(QStringLiteral("contratto.odt"));
        zelmor::office::test::writeOdt(model, paragraphs);
        // An empty .doc is enough, because the refusal goes by the format and comes before any
        // merge.
        QFile legacy(QDir(m_models.path()).filePath(QStringLiteral("vecchio.doc")));
        QVERIFY(legacy.open(QIODevice::WriteOnly));
        legacy.close();
        // Kept to compare at the end: merging must leave the model as it was.
        const QString modelContent = zelmor::office::test::entryText(model, QStringLiteral("content.xml"));

        frmVariabiliModello w;
        QVERIFY(w.startMe({}));
        // With no model chosen, OK must only show a message. The responder keeps the messages in
        // order, and value() gives an empty text for one that never came, so the comparison fails
        // without a crash.
        w.findChild<QComboBox *>(QStringLiteral("cmbModello"))->setCurrentIndex(-1);
        w.cmdOK_Click();
        QCOMPARE(responder.texts().value(0), QStringLiteral("Specificare un file di Modello!"));
        choose(&w, QStringLiteral("vecchio.doc"));
        w.cmdOK_Click();
        QCOMPARE(responder.texts().value(1),
                 QStringLiteral("Il modello deve essere in formato .odt o .docx per essere compilato."));
        // Neither refused attempt may leave a file behind.
        QVERIFY(contracts().isEmpty());

        // The three names skipped are those without a box of the same name.
        for (const QString &p : kPlaceholders)
            if (p != QLatin1String("DCAP") && p != QLatin1String("INAI") && p != QLatin1String("ALTR"))
                box(&w, QStringLiteral("txt") + p)->setText(QStringLiteral("v") + p);
        box(&w, QStringLiteral("txtCAE3"))->setText(QStringLiteral("inail"));
        box(&w, QStringLiteral("txtCAE4"))->setText(QStringLiteral("altro"));
        // This value looks like a placeholder and holds an ampersand. It shows that inserted text
        // is not searched for placeholders again and is escaped for XML.
        box(&w, QStringLiteral("txtRSSA"))->setText(QStringLiteral("[@CTSA@] & C."));
        box(&w, QStringLiteral("txtICLA"))->setText(QStringLiteral("iva"));
        choose(&w, QStringLiteral("contratto.odt"));
        // Two merges within one second: each its own file.
        QTRY_VERIFY_WITH_TIMEOUT(QTime::currentTime().msec() < 300, 5000);
        // Starting in the first 300 ms of a second leaves about 700 ms for both merges.
        w.cmdOK_Click();
        const QString first = w.lastMerged();
        w.cmdOK_Click();
        const QString second = w.lastMerged();
        QVERIFY(QFileInfo(first).fileName().endsWith(QLatin1String("_1.odt")));
        // Only the counter may differ between the two names, so the rest of the name must be the
        // same for both merges.
        QCOMPARE(QFileInfo(second).fileName(),
                 QFileInfo(first).fileName().replace(QStringLiteral("_1."), QStringLiteral("_2.")));
        QCOMPARE(contracts().size(), 2);
        QCOMPARE(desktop.opened(), (QList<QUrl>{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
        // Octal modes: only the owner may read or write the contract, and only the owner may enter
        // the folder.
        QCOMPARE(fileMode(first), 0600);
        QCOMPARE(fileMode(frmVariabiliModello::contractsFolder()), 0700);

        const QString merged = zelmor::office::test::entryText(first, QStringLiteral("content.xml"));
        QVERIFY(merged.contains(QLatin1String("RSSA=[@CTSA@] &amp; C.")));
        QVERIFY(merged.contains(QLatin1String("CTSA=vCTSA")));
        QVERIFY(merged.contains(QLatin1String("INAI=inail")));
        QVERIFY(merged.contains(QLatin1String("ALTR=altro")));
        // The tag follows the equals sign at once: a placeholder without a value becomes empty
        // text and does not stay in the contract.
        QVERIFY(merged.contains(QLatin1String("DCAP=<")));
        // The one marker left is the text typed into txtRSSA; every placeholder of the model
        // itself is gone.
        QCOMPARE(merged.count(QLatin1String("[@")), 1);
        QCOMPARE(zelmor::office::test::entryText(model, QStringLiteral("content.xml")), modelContent);
        QFile::remove(model);
        QFile::remove(legacy.fileName());
    }

    void contractToPdf()
    {
        // A machine without LibreOffice fails this test; it is not skipped.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QVERIFY2(!soffice.isEmpty(), "LibreOffice (soffice) is not installed");
        TestDatabase db(Engine::SQLite);
        QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
        TestSession session(db);
        QVERIFY2(session.failure().isEmpty(), qPrintable(session.failure()));
        TestResponder responder;
        zelmor::office::RecordingDesktop desktop;
        // The RIDs 7 and 9 are those passed to getContrattoLavoroPrivato below, which fills the
        // window from these rows.
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Citta) VALUES (7, 7, "
                                    "'Edil Sud S.r.l.', 'Bergamo')"));
        session.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Oggetto) VALUES (9, 'Villa al lago')"));
        PathModelliWord = sourceDir() + QStringLiteral("/models");
        // The QPointer turns null if the window is deleted, so the check below covers both no
        // window and one already gone.
        QPointer<QWidget> w =
            getContrattoLavoroPrivato(7, 9, QStringLiteral("Intonaci"), QStringLiteral("31,50"), QString(), QString());
        QVERIFY(w);
        QVERIFY(qobject_cast<frmVariabiliModello *>(w.data()));
        QCOMPARE(box(w, QStringLiteral("txtRSSA"))->text(), QStringLiteral("Edil Sud S.r.l."));
        choose(w, QStringLiteral("ContrattoSubappalto.odt"));
        w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        const QString merged = qobject_cast<frmVariabiliModello *>(w.data())->lastMerged();
        QVERIFY(QFile::exists(merged));

        QTemporaryDir out;
        // A profile of its own keeps the conversion apart from a LibreOffice already running under
        // the user's profile.
        QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/zelmor-lo-XXXXXX"));
        QProcess convert;
        convert.start(soffice,
                      {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                       QStringLiteral("pdf"), QStringLiteral("--outdir"), out.path(), merged});
        // Up to three minutes, as a first start has to build the new profile. The call is also
        // false when the program could not start.
        QVERIFY(convert.waitForFinished(180000));
        // The converter names the PDF after its input and changes only the last suffix, which is
        // what completeBaseName strips.
        const QString pdf = QDir(out.path()).filePath(QFileInfo(merged).completeBaseName() + QStringLiteral(".pdf"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QLatin1String("Edil Sud S.r.l.")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("31,50")));
        // The price must also appear in words: 31,50 becomes Trentuno/50, with the cents left as
        // figures.
        QVERIFY(text.contains(QLatin1String("Trentuno/50")));
        QVERIFY(text.contains(QLatin1String("Subappaltatore: Edil Sud S.r.l.")));
        QVERIFY(!text.contains(QLatin1String("[@")));
        w->close();
    }

private:
    QTemporaryDir m_models;
};

QTEST_MAIN(tst_frmVariabiliModello)
#include "tst_frmvariabilimodello.moc"
