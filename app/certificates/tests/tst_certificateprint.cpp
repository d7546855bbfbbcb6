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
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zelmor::test;

namespace {

const QString kName = QStringLiteral("frmCertificatoConformita");
using Certificato = RecordWindowDriver<frmCertificatoConformita>;

const QString kNoAccess =
    QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo "
                   "utente.\n\nPer ulteriori informazioni contattare l'amministratore del sistema.");
const QString kLongName = QStringLiteral("Impianti Elettrici Rossi e Figli S.n.c. di Mario Rossi");

// Users 7 and 8 in the test group; client 15 with the long name; certificate 123 (number
// 42) and 124 (number 43) for it, 123 with two components stored out of order.
void addCertificates(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Utente (RID, UserName, Descrizione, FK_GruppoUtenti) VALUES "
                          "(7, 'sette', 'Sette', 2), (8, 'otto', 'Otto', 2)"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                          "VALUES (15, 115, 0, '%1', 0, 5)")
               .arg(kLongName));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (1, 'AB', 'Abb')"));
    s.exec(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, Data, FK_Anagrafe, NuovoImpianto, "
                          "EdificioIndustriale) VALUES (123, 42, '2024-03-01 00:00:00', 15, 1, 1), "
                          "(124, 43, '2024-03-02 00:00:00', 15, 1, 1)"));
    s.exec(QStringLiteral("INSERT INTO CertificatoConformitaDettagli (RID, FK_CertificatoConformita, Pos, "
                          "TipoComponente, FK_Marca, RegolaC) VALUES (2, 123, 2, 'Interruttore', 1, 1), "
                          "(1, 123, 1, 'Quadro', 1, 0)"));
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
    const QVariantMap row =
        s.row(QStringLiteral("SELECT RID, UtenteID, sRID, Codice, Info FROM ReportAddInformation WHERE UtenteID = %1")
                  .arg(user));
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
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("barcode.png"));
    QFile out(file);
    if (png.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(png) != png.size())
        return QString();
    out.close();
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

QList<OpenRequest> previews()
{
    QList<OpenRequest> list;
    for (const RecordingWindow::Start &start : RecordingWindow::started())
        if (start.type == QLatin1String("frmPreview"))
            list << start.request;
    return list;
}

} // namespace

class tst_CertificatePrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerCertificateWindows();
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
        session.exec(QStringLiteral("DELETE FROM FunzionalitaReport WHERE Funzionalita = 4"));
        Certificato w(session, kName);
        QVERIFY(w.open(byId(123)));
        w.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window()));
        w.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(w.messages(), QStringList{"Selezionare un report di stampa!"});
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbInformation));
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
        QCOMPARE(w.buttons().mid(10, 1), QStringLiteral("1"));

        QVERIFY(w.press(ButtonState::Stampa));
        QVERIFY(w.messages().isEmpty());
        const QString info = QStringLiteral("Certificato di Conformità: 42 - Impianti Elettrici Rossi e Figli S.n.c. ");
        QCOMPARE(barCodeRow(session, 7), QStringLiteral("123|7||CRT-123|") + info);
        QCOMPARE(decodedBarCode(session, 7), QStringLiteral("CRT-123"));
        QCOMPARE(previews().size(), 1);
        const OpenRequest request = previews().at(0);
        QCOMPARE(request.text, PathReports + QStringLiteral("/CertificatoConformita.rpt"));
        QCOMPARE(request.selection,
                 QStringLiteral("{CertificatoConformita.RID}=123 AND {ReportAddInformation.UtenteID}=7"));
        QCOMPARE(request.caption, QStringLiteral("Stampa Certificato di conformità"));
        QVERIFY(request.formulas.isEmpty());

        // User 8 prints 124 with the second report; user 7's row stays.
        IDUtenteCorrente = 8;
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
        w.window()->printRecord();
        QCOMPARE(barCodeRow(session, 7),
                 QStringLiteral("124|7||CRT-124|Certificato di Conformità: 77 - Impianti Elettrici Rossi e Figli "
                                "S.n.c. "));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ReportAddInformation")).toInt(), 2);
        QCOMPARE(previews().size(), 3);
        QVERIFY(w.press(ButtonState::Annulla));

        // The bar code cannot be written: no preview.
        ErrorWindowCloser closer;
        session.exec(QStringLiteral("DROP TABLE ReportAddInformation"));
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(previews().size(), 3);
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
        Certificato w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(byId(123)));
        QCOMPARE(w.buttons().mid(10, 1), QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(w.messages(), QStringList{kNoAccess});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ReportAddInformation")).toInt(), 0);
        QVERIFY(previews().isEmpty());
    }
};

QTEST_MAIN(tst_CertificatePrint)
#include "tst_certificateprint.moc"
