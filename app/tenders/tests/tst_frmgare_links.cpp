// The tender window's links on both engines: the latest protocol entry, the zoom buttons
// and the policies through recording stand-ins, and the record print with its bar code
// and its design run through the report engine.

#include "GareFixture.h"
#include "RecordingWindow.h"

#include <RecordWindowDriver.h>

#include <Globals.h>
#include <PageRenderer.h>
#include <ReportJob.h>
#include <TenderWindows.h>
#include <TestSupport.h>
#include <WindowRegistry.h>
#include <frmGare.h>

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kGare = QStringLiteral("frmGare");
using Gare = RecordWindowDriver<frmGare>;
// Longer than 40 characters on purpose: the Info column of the print keeps only the first 40,
// ending in "Tevere t", while the PDF must hold the whole text. It has no apostrophe, because
// addTenders puts it into the SQL as it stands.
const QString kSubject = QStringLiteral("Consolidamento degli argini del Tevere tra Ponte Milvio e Ponte Flaminio");

// Tender 57 (number 57) and tender 58 without entries.
void addTenders(TestSession &s)
{
    addTenderCodes(s);
    // RID and Numero take the same value. The contact IDs 1 and 2 expected from the zoom buttons
    // are the values stored here in FK_Ente and FK_Impresa.
    for (const auto &[rid, subject] : {std::pair{57, kSubject}, std::pair{58, QStringLiteral("Senza protocollo")}})
        s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, "
                              "FK_Ente, FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto, FK_Impresa) VALUES "
                              "(%1, %1, '%2', 1, 1, 1, 1, 1, 2, 1, 2)")
                   .arg(rid)
                   .arg(subject));
}

// Copies out the requests of one window type in the order they were made. The result is a
// snapshot: a later start needs a new call, and deleting the recorded windows leaves it intact.
QList<OpenRequest> started(const QString &type)
{
    QList<OpenRequest> requests;
    for (const RecordingWindow::Start &start : std::as_const(RecordingWindow::started()))
        if (start.type == type)
            requests << start.request;
    return requests;
}

} // namespace

// Each test fills a database, opens the real tender window through the driver and triggers its
// buttons. Whatever the window then wants to open is caught by RecordingWindow, and the checks
// read the captured OpenRequest through started(). A test with a _data function runs once per
// engine row, with init and cleanup around each row.
class tst_frmGareLinks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerTenderWindows();
        RecordingWindow::registerTypes({"frmPreview", "frmProtocollo", "frmContatti", "frmPolizzeFidejussorie"});
    }
    void init() { RecordingWindow::started().clear(); }
    // QtTest calls this after a failed check as well, so windows recorded by an aborted row do not
    // count in the next one.
    void cleanup() { RecordingWindow::deleteStarted(); }

    // The latest entry by year, then number; "N/D" without one.
    void protocolLabel_data() { addEngineRows(); }
    void protocolLabel()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        // The later year has the lower number: ordering by number alone would pick 15/2023,
        // ordering by year first gives 3/2024.
        session.exec(QStringLiteral("INSERT INTO Protocollo (RID, Numero, Anno, Tipo, FK_Gara) VALUES "
                                    "(31, 15, 2023, 1, 57), (32, 3, 2024, 1, 57)"));
        Gare w(session, kGare);
        QVERIFY(w.open(byId(57)));
        QCOMPARE(w.text("lblProtocollo"), QStringLiteral("3/2024"));
        QCOMPARE(w.child("lblProtocollo")->property("tag").toString(), QStringLiteral("32"));
        // The table changes behind the open window, so only a reread on Aggiorna can turn the
        // label from 3/2024 into 15/2024 and the tag from 32 into 31.
        session.exec(QStringLiteral("DELETE FROM Protocollo WHERE RID = 32"));
        session.exec(QStringLiteral("UPDATE Protocollo SET Anno = 2024 WHERE RID = 31"));
        QVERIFY(w.press(ButtonState::Aggiorna));
        QCOMPARE(w.text("lblProtocollo"), QStringLiteral("15/2024"));
        QCOMPARE(w.child("lblProtocollo")->property("tag").toString(), QStringLiteral("31"));

        // The Protocollo page lists the entries; a double click opens one with its year.
        auto *tabs = w.child<QTabBar>("tbsGare");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("&Protocollo"))
                tabs->setCurrentIndex(i);
        auto *entries = w.child<QTreeWidget>("lswProtocollo");
        QCOMPARE(entries->topLevelItemCount(), 1);
        QCOMPARE(entries->topLevelItem(0)->text(0), QStringLiteral("0000015"));
        // Emitting the signal by hand does not move the current item as a real double click would,
        // so it is set first.
        entries->setCurrentItem(entries->topLevelItem(0));
        emit entries->itemDoubleClicked(entries->topLevelItem(0), 0);
        QCOMPARE(started(QStringLiteral("frmProtocollo")).value(0).year, qint16(2024));
        // Drops the request of the double click, so that the count of 1 below belongs to the zoom
        // button alone.
        RecordingWindow::deleteStarted();

        // An entry opens by its ID; the zoom of a contact by its ID; the policies by the tender's.
        w.window()->cmdZoom_Click(2);
        w.window()->cmdZoom_Click(0);
        w.window()->cmdZoom_Click(1);
        w.window()->cmdPolizze_Click();
        QCOMPARE(started(QStringLiteral("frmProtocollo")).size(), 1);
        const OpenRequest entry = started(QStringLiteral("frmProtocollo")).first();
        QCOMPARE(entry.rid, 31);
        // Opened by ID, the request leaves year and kind at -1, unlike the double click above,
        // which passed the year 2024.
        QCOMPARE(entry.year, qint16(-1));
        QCOMPARE(entry.kind, -1);
        const QList<OpenRequest> contacts = started(QStringLiteral("frmContatti"));
        QCOMPARE(contacts.size(), 2);
        QCOMPARE(contacts.at(0).rid, 1);
        QCOMPARE(contacts.at(1).rid, 2);
        QVERIFY(!contacts.at(0).startNew);
        QCOMPARE(started(QStringLiteral("frmPolizzeFidejussorie")).value(0).rid, 57);
        // The subcontracting firm is not set: nothing opens.
        w.window()->cmdZoom_Click(3);
        QCOMPARE(started(QStringLiteral("frmContatti")).size(), 2);
        // Set, it opens the firm by its ID.
        w.child<QLineEdit>("txtDitta")->setText(QStringLiteral("78"));
        // The text is the number the user sees, the tag is the ID. The request must carry 2, not
        // 78.
        w.child<QLineEdit>("txtDitta")->setProperty("tag", QStringLiteral("2"));
        w.window()->cmdZoom_Click(3);
        QCOMPARE(started(QStringLiteral("frmContatti")).size(), 3);
        QCOMPARE(started(QStringLiteral("frmContatti")).last().rid, 2);

        // Without an entry a new one names the tender and its subject.
        RecordingWindow::deleteStarted();
        QVERIFY(w.open(byId(58)));
        QCOMPARE(w.text("lblProtocollo"), QStringLiteral("N/D"));
        // The tag -1 stands for "no entry"; the zoom then asks for a new one with rid -1 instead
        // of opening an existing one.
        QCOMPARE(w.child("lblProtocollo")->property("tag").toString(), QStringLiteral("-1"));
        w.window()->cmdZoom_Click(2);
        const OpenRequest fresh = started(QStringLiteral("frmProtocollo")).value(0);
        QCOMPARE(fresh.rid, -1);
        QCOMPARE(fresh.year, qint16(QDate::currentDate().year()));
        QCOMPARE(fresh.ownerRID, 58);
        QCOMPARE(fresh.subject, QStringLiteral("Senza protocollo"));

        // An unsaved tender reaches neither.
        QVERIFY(w.press(ButtonState::Nuovo));
        // Two answers, one for each message: the protocol zoom and the policies button both
        // refuse.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        w.window()->cmdZoom_Click(2);
        w.window()->cmdPolizze_Click();
        QCOMPARE(w.messages(),
                 (QStringList{QStringLiteral("E' necessario salvare il Lavoro Pubblico per accedere al protocollo!"),
                              QStringLiteral("Per Inserire/Visualizzare le Polizze, è necessario priva salvare la "
                                             "scheda del Lavoro Pubblico.")}));
        // Still only the request for tender 58's new entry.
        QCOMPARE(RecordingWindow::started().size(), 1);
    }

    // Tender 57 prints with its bar code and the report chosen; no report, no print.
    void print_data() { addEngineRows(); }
    void print()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        session.exec(QStringLiteral("INSERT INTO Utente (RID, UserName, Descrizione, FK_GruppoUtenti) VALUES "
                                    "(7, 'sette', 'Sette', 2)"));
        PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
        IDUtenteCorrente = 7;
        Gare w(session, kGare);
        QVERIFY(w.open(byId(57)));
        // A second start of the window lists each report once.
        QVERIFY(w.open(byId(57)));
        auto *reports = w.child<QComboBox>("cmbReport");
        QCOMPARE(reports->count(), 1);
        QCOMPARE(reports->currentText(), QStringLiteral("Gara.rpt"));
        QCOMPARE(w.child<QComboBox>("cmbPrgLavReport")->count(), 1);
        QVERIFY(w.press(ButtonState::Stampa));
        // The current user is a global, so it is put back before the checks, which leave the
        // function when they fail.
        IDUtenteCorrente = 0;
        // The number is padded to four digits, 57 giving 0057, and the subject is cut at 40
        // characters.
        const QString info = QStringLiteral("Gara: 0057 - ") + kSubject.left(40);
        const QVariantMap row = w.row(QStringLiteral("SELECT RID, Codice, Info FROM ReportAddInformation"));
        QCOMPARE(row.value("RID").toInt(), 57);
        QCOMPARE(row.value("CODICE").toString(), QStringLiteral("PRG-57"));
        QCOMPARE(row.value("INFO").toString(), info);
        const QList<OpenRequest> previews = started(QStringLiteral("frmPreview"));
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.at(0).text, PathReports + QStringLiteral("/Gara.rpt"));
        QCOMPARE(previews.at(0).selection, QStringLiteral("{Gare.RID}=57"));
        QCOMPARE(previews.at(0).caption, QStringLiteral("Stampa Lavoro Pubblico"));
        QVERIFY(previews.at(0).formulas.isEmpty());

        // Path and selection come from the recorded request, not from constants, so a wrong
        // request would show up in the PDF. The job runs on the session's own connection and sees
        // the rows the window has just written.
        zelmor::report::ReportJob job;
        job.load(previews.at(0).text);
        job.setParameter(QStringLiteral("user"), 7);
        job.setSelectionFormula(previews.at(0).selection);
        const zelmor::report::LaidOutReport laid = job.run(session.database().connection());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("gara.pdf"));
        zelmor::report::writePdf(laid, pdf);
        const QString text = zelmor::test::pdfText(pdf);
        for (const QString &expected : {QStringLiteral("0057"), kSubject, QStringLiteral("Non Aggiudicata")})
            QVERIFY2(text.contains(expected), qPrintable(text));
        // Tender 58 is in the same table; its absence shows that the selection formula was
        // applied.
        QVERIFY(!text.contains(QStringLiteral("Senza protocollo")));

        // No report of function 2: the message, the focus on the list, nothing written.
        session.exec(QStringLiteral("DELETE FROM ReportAddInformation"));
        reports->clear();
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Selezionare un report di stampa!")});
        // focusWidget gives the child that last received the focus even when the window is not
        // active, so the check does not depend on the desktop.
        QCOMPARE(w.window()->focusWidget(), reports);
        QCOMPARE(started(QStringLiteral("frmPreview")).size(), 1);

        // Without the print right nothing is written or shown.
        Gare reader(session, kGare, QStringLiteral("1110"));
        QVERIFY(reader.open(byId(57)));
        // The press itself succeeds; the refusal is silent and shows only in the missing message,
        // row and preview.
        QVERIFY(reader.press(ButtonState::Stampa));
        QVERIFY(reader.messages().isEmpty());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ReportAddInformation")).toInt(), 0);
        QCOMPARE(started(QStringLiteral("frmPreview")).size(), 1);
    }
};

// The class with Q_OBJECT lives in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(tst_frmGareLinks)
#include "tst_frmgare_links.moc"
