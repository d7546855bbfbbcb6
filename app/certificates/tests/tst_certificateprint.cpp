// The certificate's print on both engines: the report list of function 4, the bar-code
// row of the printing user and the preview's request, the print right, and the copy.

#include <CertificateWindows.h>
#include <ChildGrid.h>
#include <Folders.h>
#include <Globals.h>
#include <RecordWindowDriver.h>
#include <RecordingWindow.h>
#include <WindowRegistry.h>
#include <frmCertificatoConformita.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zelmor::test;

namespace {

// Drives the certificate window through RecordWindowDriver on a database seeded by
// addCertificates, and reads back what printing and copying leave behind. A print leaves two
// traces: a row in ReportAddInformation, read by barCodeRow, and an OpenRequest kept by the
// RecordingWindow registered as frmPreview, read by previews. Windows must be registered before a
// test opens one, and init clears the shared list of started windows so that preview counts begin
// at zero. IDUtenteCorrente is global and picks the user whose row is written, so it must be set
// before the print it is meant for.
const QString kName = QStringLiteral("frmCertificatoConformita");
using Certificato = RecordWindowDriver<frmCertificatoConformita>;

// Compared in full, line breaks included, for both the refused print and the refused copy.
const QString kNoAccess =
    QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo "
                   "utente.\n\nPer ulteriori informazioni contattare l'amministratore del sistema.");
// This is 54 characters long, so the cut is visible: the expected Info texts keep its first 40,
// which end with the space after "S.n.c.".
const QString kLongName = QStringLiteral("Impianti Elettrici Rossi e Figli S.n.c. di Mario Rossi");

// Users 7 and 8 in the test group; client 15 with the long name; certificate 123 (number
// 42) and 124 (number 43) for it, 123 with two components stored out of order.
void addCertificates(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Utente (RID, UserName, Descrizione, FK_GruppoUtenti) VALUES "
                          "(7, 'sette', 'Sette', 2), (8, 'otto', 'Otto', 2)"));
    // RID 15 and Numero 115 differ on purpose of the checks in copy(), which expect the number in
    // the field's text and the key in its tag.
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                          "VALUES (15, 115, 0, '%1', 0, 5)")
               .arg(kLongName));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (1, 'AB', 'Abb')"));
    s.exec(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, Data, FK_Anagrafe, NuovoImpianto, "
                          "EdificioIndustriale) VALUES (123, 42, '2024-03-01 00:00:00', 15, 1, 1), "
                          "(124, 43, '2024-03-02 00:00:00', 15, 1, 1)"));
    // Pos 2 is inserted before Pos 1, so a list in insertion order would show Interruttore ahead
    // of Quadro.
    s.exec(QStringLiteral("INSERT INTO CertificatoConformitaDettagli (RID, FK_CertificatoConformita, Pos, "
                          "TipoComponente, FK_Marca, RegolaC) VALUES (902, 123, 2, 'Interruttore', 1, 1), "
                          "(901, 123, 1, 'Quadro', 1, 0)"));
}

OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

// The user's bar-code row as "RID|UtenteID|sRID|Codice|Info", empty when there is none.
QString barCodeRow(TestSession &s, int user)
{
    // The keys are looked up in upper case below. A column without a value becomes an empty part,
    // which is why the expected rows have two bars in a row where sRID stands.
    const QVariantMap row =
        s.row(QStringLiteral("SELECT RID, UtenteID, sRID, Codice, Info FROM ReportAddInformation WHERE UtenteID = %1")
                  .arg(user));
    // Without this return a missing row would come out as "||||" instead of an empty string.
    if (row.isEmpty())
        return QString();
    return QStringList{row.value("RID").toString(), row.value("UTENTEID").toString(), row.value("SRID").toString(),
                       row.value("CODICE").toString(), row.value("INFO").toString()}
        .join(u'|');
}

// What zbar reads in the user's stored bar-code image.
QString decodedBarCode(TestSession &s, int user)
{
    const QByteArray png =
        s.scalar(QStringLiteral("SELECT BarCode FROM ReportAddInformation WHERE UtenteID = %1").arg(user))
            .toByteArray();
    // The folder is removed when the function returns, so the image has to be read by then.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("barcode.png"));
    QFile out(file);
    // Each failure here gives an empty string, which a caller comparing with a code such as
    // "CRT-123" sees as a mismatch.
    if (png.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(png) != png.size())
        return QString();
    // Closing flushes the buffered bytes, so the other process finds a complete image.
    out.close();
    QProcess zbar;
    // With --raw the tool prints the data without the symbology name in front, and trimmed() then
    // drops the final line break.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    // This is also false when the program cannot be started, so a machine without zbarimg gets an
    // empty result.
    if (!zbar.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// The certificate windows on show that the copy opened beside the driven one.
QList<frmCertificatoConformita *> copies(const Certificato &w)
{
    QList<frmCertificatoConformita *> list;
    // Top-level widgets include hidden ones and windows of other types, hence the cast and the
    // visibility test. The list does not own the windows it returns.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<frmCertificatoConformita *>(top); form && form != w.window() && form->isVisible())
            list << form;
    return list;
}

// The requests are copied out in the order the windows were started, so at(0) is the first print
// since init and at(1) the second.
QList<OpenRequest> previews()
{
    QList<OpenRequest> list;
    for (const RecordingWindow::Start &start : RecordingWindow::started())
        if (start.type == QLatin1String("frmPreview"))
            list << start.request;
    return list;
}

} // namespace

// QtTest calls the _data slot of a test first and then runs the test once for each row it added,
// with init before each run.
class tst_CertificatePrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerCertificateWindows();
        // The tests only compare paths built from this folder; no report file is created or read
        // here.
        PathReports = QDir::tempPath() + QStringLiteral("/reports-certificati");
        WindowRegistry::instance().registerWindow(QStringLiteral("frmPreview"),
                                                  [] { return new RecordingWindow(QStringLiteral("frmPreview")); });
    }
    void init() { RecordingWindow::started().clear(); }

    // Function 4 without reports: the message, the focus on the list, nothing printed.
    void noReport_data() { addEngineRows(); }
    void noReport()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCertificates(session);
        // The schema already brings a report for function 4, as the list in prints() shows, so it
        // has to be deleted to get an empty list.
        session.exec(QStringLiteral("DELETE FROM FunzionalitaReport WHERE Funzionalita = 4"));
        Certificato w(session, kName);
        QVERIFY(w.open(byId(123)));
        w.window()->show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // window must be exposed and active before the focus can be checked.
        QVERIFY(QTest::qWaitForWindowExposed(w.window()));
        w.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(w.messages(), QStringList{"Selezionare un report di stampa!"});
        // Only the bits under 0x70 are compared, which hold the icon; the button bits of the style
        // play no part.
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbInformation));
        // The focus may move only after further events are processed, so the check is repeated for
        // up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), w.child<QComboBox>("cmbReport"), 10000);
        QVERIFY(previews().isEmpty());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ReportAddInformation")).toInt(), 0);
    }

    // The list in RID order, the first chosen; user 7's row, its image, the request;
    // user 8 keeps it, user 7's second print replaces it; a failed bar code opens nothing.
    void prints_data() { addEngineRows(); }
    void prints()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCertificates(session);
        // RID 40 is inserted before 30 to tell RID order from insertion order, and 41 belongs to
        // function 8 and must stay out. With the report from the schema this makes three entries,
        // not four.
        session.exec(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES "
                                    "(40, 4, 'Secondo.rpt'), (30, 4, 'Primo.rpt'), (41, 8, 'Porta.rpt')"));
        IDUtenteCorrente = 7;
        Certificato w(session, kName);
        QVERIFY(w.open(byId(123)));
        auto *reports = w.child<QComboBox>("cmbReport");
        QCOMPARE(reports->count(), 3);
        QCOMPARE((QStringList{reports->itemText(0), reports->itemText(1), reports->itemText(2)}),
                 (QStringList{"CertificatoConformita.rpt", "Primo.rpt", "Secondo.rpt"}));
        QCOMPARE(reports->currentIndex(), 0);
        // The index counts from zero, so this is position 11 of the button states, the one that
        // reads "0" in noPrintRight().
        QCOMPARE(w.buttons().mid(10, 1), QStringLiteral("1"));

        QVERIFY(w.press(ButtonState::Stampa));
        QVERIFY(w.messages().isEmpty());
        // The trailing space belongs to the expected value: the name is cut at 40 characters and
        // not trimmed afterwards.
        const QString info = QStringLiteral("Certificato di Conformità: 42 - Impianti Elettrici Rossi e Figli S.n.c. ");
        QCOMPARE(barCodeRow(session, 7), QStringLiteral("123|7||CRT-123|") + info);
        // Reading the image back shows that it encodes the same code as the Codice column, not
        // just that some bytes were stored.
        QCOMPARE(decodedBarCode(session, 7), QStringLiteral("CRT-123"));
        QCOMPARE(previews().size(), 1);
        const OpenRequest request = previews().at(0);
        QCOMPARE(request.text, PathReports + QStringLiteral("/CertificatoConformita.rpt"));
        // Both conditions are needed: the first picks the certificate, the second keeps the report
        // to the bar-code row of the printing user when other users have rows too.
        QCOMPARE(request.selection,
                 QStringLiteral("{CertificatoConformita.RID}=123 AND {ReportAddInformation.UtenteID}=7"));
        QCOMPARE(request.caption, QStringLiteral("Stampa Certificato di conformità"));
        QVERIFY(request.formulas.isEmpty());

        // User 8 prints 124 with the second report; user 7's row stays.
        IDUtenteCorrente = 8;
        // The window stays open while the user changes, so the next row shows that the user is
        // read at print time. This step moves from 123 to 124.
        QVERIFY(w.press(ButtonState::Successivo));
        reports->setCurrentIndex(2);
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(barCodeRow(session, 8),
                 QStringLiteral("124|8||CRT-124|Certificato di Conformità: 43 - Impianti Elettrici Rossi e Figli "
                                "S.n.c. "));
        QCOMPARE(barCodeRow(session, 7), QStringLiteral("123|7||CRT-123|") + info);
        QCOMPARE(previews().at(1).text, PathReports + QStringLiteral("/Secondo.rpt"));
        QCOMPARE(previews().at(1).selection,
                 QStringLiteral("{CertificatoConformita.RID}=124 AND {ReportAddInformation.UtenteID}=8"));

        // User 7 again, during an edit: the shown number, the row replaced.
        IDUtenteCorrente = 7;
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtNumero", QStringLiteral("77"));
        // The print is called directly, not through the toolbar. The row takes 77 from the field
        // although it is not saved, while the key stays 124.
        w.window()->printRecord();
        QCOMPARE(barCodeRow(session, 7),
                 QStringLiteral("124|7||CRT-124|Certificato di Conformità: 77 - Impianti Elettrici Rossi e Figli "
                                "S.n.c. "));
        // Three prints leave two rows, one for each user, because the third replaced the first.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ReportAddInformation")).toInt(), 2);
        QCOMPARE(previews().size(), 3);
        // Ends the edit without saving 77, so the toolbar print below starts from a plain shown
        // record.
        QVERIFY(w.press(ButtonState::Annulla));

        // The bar code cannot be written: no preview.
        ErrorWindowCloser closer;
        // Without its table the bar-code row cannot be written. The preview count must stay at 3,
        // since a report opened now would have no row to select.
        session.exec(QStringLiteral("DROP TABLE ReportAddInformation"));
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(previews().size(), 3);
        // Puts the global back to 0, the user that unsaved() expects in its row and selection.
        IDUtenteCorrente = 0;
    }

    // An unsaved certificate prints with ID -1.
    void unsaved_data() { addEngineRows(); }
    void unsaved()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCertificates(session);
        Certificato w(session, kName);
        QVERIFY(w.open(byId(123)));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.window()->printRecord();
        // The double hyphen is the prefix "CRT-" followed by -1. No client is chosen yet, so the
        // text ends right after the separator and its space.
        QCOMPARE(barCodeRow(session, 0), QStringLiteral("-1|0||CRT--1|Certificato di Conformità: (automatico) - "));
        QCOMPARE(previews().size(), 1);
        QCOMPARE(previews().at(0).selection,
                 QStringLiteral("{CertificatoConformita.RID}=-1 AND {ReportAddInformation.UtenteID}=0"));
    }

    // Without the print right: position 11 off, the print refused, nothing written.
    void noPrintRight_data() { addEngineRows(); }
    void noPrintRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCertificates(session);
        // The fourth digit of the rights is the one switched off here.
        Certificato w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(byId(123)));
        QCOMPARE(w.buttons().mid(10, 1), QStringLiteral("0"));
        // The press itself still counts as done; the refusal shows only in the message and in the
        // two checks that nothing was written or opened.
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(w.messages(), QStringList{kNoAccess});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ReportAddInformation")).toInt(), 0);
        QVERIFY(previews().isEmpty());
    }

    // The copy's guards: the write right, then a saved certificate.
    void copyGuards_data() { addEngineRows(); }
    void copyGuards()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCertificates(session);
        {
            // The block destroys this restricted window before the next one opens, so each
            // driver's messages hold only its own refusal. The two middle digits are off here,
            // while the last one, for printing, stays on.
            Certificato w(session, kName, QStringLiteral("1001"));
            QVERIFY(w.open(byId(123)));
            w.child<QPushButton>("cmdWizard")->click();
            QCOMPARE(w.messages(), QStringList{kNoAccess});
        }
        Certificato w(session, kName);
        QVERIFY(w.open(byId(123)));
        QVERIFY(w.press(ButtonState::Nuovo));
        // After Nuovo the window shows a certificate with no stored record, so the copy is refused
        // even with full rights.
        w.child<QPushButton>("cmdWizard")->click();
        QCOMPARE(w.messages(), QStringList{"Per attivare la generazione automatica di un nuovo documento è necessario "
                                           "salvare il documento corrente."});
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbInformation));
        QVERIFY(copies(w).isEmpty());
    }

    // Five rows, one greyed, values edited: No leaves everything; Yes opens a new
    // certificate with the shown values and the four live rows keyed "L_", nothing
    // written until the copy saves.
    void copy_data() { addEngineRows(); }
    void copy()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCertificates(session);
        session.exec(
            QStringLiteral("INSERT INTO CertificatoConformitaDettagli (RID, FK_CertificatoConformita, Pos, "
                           "TipoComponente, FK_Marca) VALUES (903, 123, 3, 'Cavo', 1), (904, 123, 4, 'Presa', 1), "
                           "(905, 123, 5, 'Spina', 1)"));
        Certificato w(session, kName);
        QVERIFY(w.open(byId(123)));
        QVERIFY(w.press(ButtonState::Modifica));
        auto *rows = w.child<ChildGrid>("lswElenco");
        // Six rows are the header and five components.
        QCOMPARE(rows->rows(), 6);
        // Grid row 3 is Cavo, as row 0 is the header. The signal counts data rows from zero, so
        // the same row is 2 there; column 4 holds the component.
        rows->setRow(3);
        emit rows->cellDoubleClicked(2, 4);
        // Answers are queued before the click that raises the question, because the click returns
        // only after the question is answered.
        w.answers().answer(zelmor::ui::vbYes);
        w.child<QPushButton>("cmdDett_2")->click();
        QCOMPARE(w.messages(), QStringList{"Eliminare la riga selezionata?"});
        w.type("optManutenzioneImpianto", QStringLiteral("1"));
        w.type("txtSito", QStringLiteral("Via Nuova"));

        w.answers().answer(zelmor::ui::vbNo);
        w.child<QPushButton>("cmdWizard")->click();
        QCOMPARE(w.messages().last(), QStringLiteral("Generare una nuova copia del certificato corrente?"));
        QCOMPARE(w.answers().requests().last().style & 0x70, int(zelmor::ui::vbQuestion));
        QVERIFY(copies(w).isEmpty());

        w.answers().answer(zelmor::ui::vbYes);
        w.child<QPushButton>("cmdWizard")->click();
        const QList<frmCertificatoConformita *> opened = copies(w);
        QCOMPARE(opened.size(), 1);
        frmCertificatoConformita *copy = opened.at(0);
        // Finds widgets by object name and gives null for an unknown one, which the casts below
        // would then dereference, so the names must match the form.
        const auto child = [copy](const char *name) { return copy->findChild<QWidget *>(QLatin1String(name)); };
        const auto text = [&](const char *name) { return qobject_cast<QLineEdit *>(child(name))->text(); };
        QCOMPARE(copy->mode(), RecordFormBase::Mode::New);
        QCOMPARE(text("txtNumero"), QStringLiteral("(automatico)"));
        QCOMPARE(text("txtSito"), QStringLiteral("Via Nuova"));
        QCOMPARE(text("txtAnagrafe"), QStringLiteral("115"));
        QCOMPARE(child("txtAnagrafe")->property("tag").toString(), QStringLiteral("15"));
        QCOMPARE(qobject_cast<QLabel *>(child("lblAnagrafe"))->text(), kLongName);
        QVERIFY(qobject_cast<QRadioButton *>(child("optManutenzioneImpianto"))->isChecked());
        QVERIFY(!qobject_cast<QRadioButton *>(child("optNuovoImpianto"))->isChecked());
        // The date is carried over from the source certificate and not set to the current day.
        QCOMPARE(qobject_cast<QDateEdit *>(child("dtpData"))->date(), QDate(2024, 3, 1));
        auto *copied = qobject_cast<ChildGrid *>(child("lswElenco"));
        QStringList shown;
        // Starts at 1 to skip the header. Columns 0, 4 and 9 give position, component and key, and
        // only the key's two-character prefix is compared.
        for (int r = 1; r < copied->rows(); ++r)
            shown << copied->textMatrix(r, 0) + u'|' + copied->textMatrix(r, 4) + u'|' +
                         copied->textMatrix(r, 9).left(2);
        // Leaving out the greyed Cavo closes the gap: Presa moves from position 4 to 3 and Spina
        // from 5 to 4.
        QCOMPARE(shown, (QStringList{"001|Quadro|L_", "002|Interruttore|L_", "003|Presa|L_", "004|Spina|L_"}));
        // The counts are those from before the copy. The five details still include Cavo, whose
        // deletion is pending in the source window.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita")).toInt(), 2);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformitaDettagli")).toInt(), 5);

        // A row added in the copy is a new one; the copy's save inserts every row.
        qobject_cast<QLineEdit *>(child("txtTipoComponente"))->setText(QStringLiteral("Relè"));
        qobject_cast<QLineEdit *>(child("txtMarca"))->setText(QStringLiteral("AB"));
        // Text and tag are set by hand, so no lookup runs: the tag supplies the brand's key, 1,
        // and the text only its code.
        child("txtMarca")->setProperty("tag", QStringLiteral("1"));
        qobject_cast<QPushButton *>(child("cmdDett_1"))->click();
        QCOMPARE(copied->textMatrix(5, 9).left(2), QStringLiteral("N_"));
        QVERIFY(copy->saveRecord());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita")).toInt(), 3);
        // The count of 3 just checked means exactly one certificate besides 123 and 124, so this
        // query has a single result.
        const qint32 rid =
            session.scalar(QStringLiteral("SELECT RID FROM CertificatoConformita WHERE RID NOT IN (123, 124)")).toInt();
        // Five here are the four copied rows and the added Relè.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformitaDettagli WHERE "
                                         "FK_CertificatoConformita = %1")
                              .arg(rid))
                     .toInt(),
                 5);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Sito FROM CertificatoConformita WHERE RID = %1").arg(rid)).toString(),
                 QStringLiteral("Via Nuova"));
        // The source keeps all five rows, since saving the copy does not save the edit still open
        // on 123.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformitaDettagli WHERE "
                                         "FK_CertificatoConformita = 123"))
                     .toInt(),
                 5);
        // The test deletes the copy itself; left alive and visible, it would be found by copies()
        // in the next run.
        delete copy;
    }
};

// Widgets need a QApplication, which this macro creates in a program that uses QtWidgets.
QTEST_MAIN(tst_CertificatePrint)
#include "tst_certificateprint.moc"
