// The fuel loads on both engines: a new load and its first number, the unit price on
// leaving the litres or the amount and at the save, the mandatory fields, an unknown
// tank, the "Nuovo" tank editor, a typed load number and two users saving loads at once.

#include "FleetTestSupport.h"
#include <BrowseStandIn.h>
#include <ErrorWindowCloser.h>
#include <FleetWindows.h>
#include <RecordWindowDriver.h>
#include <RecordingWindow.h>
#include <WindowRegistry.h>
#include <WorkerProcesses.h>
#include <frmGestioneCisterne.h>

#include <QDateTimeEdit>
#include <QPlainTextEdit>

using namespace zelmor::test;
using namespace fleettest;
using zelmor::ui::vbOK;

namespace {

using Loads = RecordWindowDriver<frmGestioneCisterne>;
// Names the window whose rights a session grants. The driver gets it in the window tests, and
// twoUsersAtOnce passes it to grant directly.
const QString kRights = QStringLiteral("frmGestioneCisterne");

// Builds the request that opens the window on no stored record: rid -1 and, by default, straight
// into a new load.
OpenRequest fresh(bool startNew = true)
{
    OpenRequest request;
    request.rid = -1;
    request.startNew = startNew;
    return request;
}

// Stores two tanks with fixed RIDs that the tests rely on: T1 is the tank typed by hand and set by
// the worker as tag "1", T12 is the one the "Nuovo" editor hands back.
void seed(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Cisterne (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, 'T1', 'TANICA UNO', "
                          "1000), (12, 'T12', 'TANICA NUOVA', 0)"));
}

// Types into a field and leaves it as a user would. The focus is set first because setText alone
// never leaves the field; the Tab key does, and that sets off the lookup or the price calculation.
// The window has to be active for this, so the tests call activate before the first use.
void tabOut(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Shared by the worker loop and the checks in twoUsersAtOnce, so the saves made and the numbers
// expected change together.
constexpr int kWorkerSaves = 10;

// The worker: the database object and the security object on the connection of the
// environment, the loads window on a new load, kWorkerSaves loads of tank 1 saved, each
// stored number printed on a line of its own.
int saveWorker(const QStringList &args)
{
    CAdoSqlServer ado;
    // The server type comes as the first argument, the connection string through the environment.
    ado.setTipoServer(qint16(args.value(0).toInt()));
    if (!ado.Connect(qEnvironmentVariable("ZELMOR_WORKER_CONNECTION")))
        return 2;
    // The globals point at objects local to this function, so both are set back to null before it
    // returns.
    mAdo = &ado;
    CSecurity security;
    security.setSecAdoRef(mAdo);
    mSec = &security;
    IDUtenteCorrente = 0;
    ErrorWindowCloser errors;
    RecordingHost host;
    zelmor::ui::TestResponder answers;
    int failed = 0;
    {
        // The window lives in a block of its own so that it is destroyed while mAdo and mSec still
        // point at live objects.
        frmGestioneCisterne window;
        if (!window.startMe(fresh()))
            return 3;
        QTextStream out(stdout);
        auto *tank = window.findChild<QLineEdit *>(QStringLiteral("txtCisterna"));
        for (int i = 0; i < kWorkerSaves; ++i) {
            // startMe has already opened the first new load, so only the later passes ask for
            // another.
            if (i > 0)
                window.newRecord();
            tank->setText(QStringLiteral("T1"));
            // The code is set without leaving the field, so no lookup fills in the rest. The
            // description and the tag, which holds the RID of the tank, are set by hand to match
            // the seeded T1.
            window.findChild<QLabel *>(QStringLiteral("lblCisterna"))->setText(QStringLiteral("TANICA UNO"));
            tank->setProperty("tag", QStringLiteral("1"));
            window.findChild<QPlainTextEdit *>(QStringLiteral("txtDescrizione"))
                ->setPlainText(QStringLiteral("CARICO"));
            // Only a stored load prints its number, so a failed save shows up as a missing line in
            // the output as well as in the returned count.
            if (window.saveRecord())
                out << window.findChild<QLineEdit *>(QStringLiteral("txtProgressivo"))->text() << Qt::endl;
            else
                ++failed;
        }
    }
    mSec = nullptr;
    mAdo = nullptr;
    return failed;
}

} // namespace

class tst_frmGestioneCisterne : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFleetWindows(); }
    // Runs after each test row. Objects released with deleteLater would otherwise wait for an
    // event loop and live on into the next row.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void unitPrice_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("litres");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("225 / 150") << "225" << "150" << qint64(150);
        // 0,05 / 2 = 0,025, which lies halfway between two cents and goes up to 0,03.
        QTest::newRow("half away") << "0,05" << "2" << qint64(3);
        // Zero litres give a price of zero instead of a division by zero.
        QTest::newRow("no litres") << "225" << "0" << qint64(0);
        QTest::newRow("no number") << "abc" << "10" << qint64(0);
        // The dot groups thousands and the comma marks decimals: 1234,56 / 1000 = 1,23456, rounded
        // to 1,23.
        QTest::newRow("thousands") << "1.234,56" << "1.000" << qint64(123);
    }
    void unitPrice()
    {
        QFETCH(QString, amount);
        QFETCH(QString, litres);
        QFETCH(qint64, cents);
        // units() counts hundredths of a cent, so 150 cents are compared as 15000.
        QCOMPARE(frmGestioneCisterne::unitPrice(amount, litres).units(), cents * 100);
    }

    void newLoad_data() { addEngineRows(); }
    void newLoad()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Loads w(session, kRights);
        QVERIFY(w.open(fresh()));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("GestioneCisterne"));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("(auto)"));
        QCOMPARE(w.child<QDateTimeEdit>("dtpDataCarico")->date(), QDate::currentDate());
        // A tag of -1 means that no tank is chosen.
        QCOMPARE(tagOf(w, "txtCisterna"), QStringLiteral("-1"));
        QCOMPARE(w.text("txtValore"), QStringLiteral("0"));
        QCOMPARE(w.text("txtImporto"), QStringLiteral("0,00"));
        QCOMPARE(w.text("lblImportoUnitario"), QStringLiteral("0,00"));
        // No tank and no note.
        w.answers().answer(vbOK);
        // The answer is set before the press because the message comes up during it. Litres "0"
        // and amount "0,00" count as filled in, so only the tank and the note are reported.
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().last(), QStringLiteral("Attenzione:\n - Campo [Cisterna] Obbligatorio.\n - Campo "
                                                     "[Descrizione] Obbligatorio.\n"));
        // Emptied, unlike zero, both fields are missing, and their lines follow the first two.
        w.type("txtValore", QString());
        w.type("txtImporto", QString());
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().last(),
                 QStringLiteral("Attenzione:\n - Campo [Cisterna] Obbligatorio.\n - Campo [Descrizione] "
                                "Obbligatorio.\n - Campo [Litri Caricati] Obbligatorio.\n - Campo [Importo] "
                                "Obbligatorio.\n"));
        // An unknown tank keeps the focus, its text selected.
        QVERIFY(activate(w));
        auto *tank = w.child<QLineEdit>("txtCisterna");
        w.answers().answer(vbOK);
        tabOut(tank, QStringLiteral("XX"));
        QCOMPARE(w.messages().last(), QStringLiteral("Codice: XX inesistente!"));
        QCOMPARE(w.text("lblCisterna"), QString());
        QCOMPARE(tagOf(w, "txtCisterna"), QStringLiteral("-1"));
        QCOMPARE(tank->text(), QStringLiteral("XX"));
        // The focus may come back only once later events have run, so the check polls instead of
        // looking once.
        QTRY_VERIFY_WITH_TIMEOUT(tank->hasFocus(), 10000);
        QCOMPARE(tank->selectedText(), QStringLiteral("XX"));
        tabOut(tank, QStringLiteral("T1"));
        QCOMPARE(w.text("lblCisterna"), QStringLiteral("TANICA UNO"));
        // The unit price on leaving either field; litres 0 give 0.
        tabOut(w.child<QLineEdit>("txtValore"), QStringLiteral("150"));
        // Litres are already 150, so leaving the amount gives 225 / 150 = 1,50.
        tabOut(w.child<QLineEdit>("txtImporto"), QStringLiteral("225"));
        QCOMPARE(w.text("lblImportoUnitario"), QStringLiteral("1,50"));
        tabOut(w.child<QLineEdit>("txtValore"), QStringLiteral("0"));
        QCOMPARE(w.text("lblImportoUnitario"), QStringLiteral("0,00"));
        tabOut(w.child<QLineEdit>("txtValore"), QStringLiteral("150"));
        QCOMPARE(w.text("lblImportoUnitario"), QStringLiteral("1,50"));
        w.child<QPlainTextEdit>("txtDescrizione")->setPlainText(QStringLiteral("PRIMO CARICO"));
        QVERIFY(w.press(ButtonState::Salva));
        // The number is drawn at the save: "(auto)" until then, and 1 in an empty table, shown
        // with four digits.
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0001"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Carico Cisterna: 0001 - T1"));
        QVariantMap row = w.row(QStringLiteral("SELECT * FROM MovimentiCarburante"));
        QCOMPARE(row.value("PROGRESSIVO").toInt(), 1);
        QCOMPARE(row.value("UNITARIO").toDouble(), 1.5);
        QCOMPARE(row.value("VALORE").toInt(), 150);
        QCOMPARE(row.value("DESCRIZIONE").toString(), QStringLiteral("PRIMO CARICO"));
        // An amount changed and saved from inside the field stores the new price.
        QVERIFY(w.press(ButtonState::Modifica));
        auto *amount = w.child<QLineEdit>("txtImporto");
        // No Tab here: the field is never left before the save, so the save itself has to work out
        // 300 / 150 = 2.
        amount->setFocus();
        amount->setText(QStringLiteral("300"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT UNITARIO FROM MovimentiCarburante")).toDouble(), 2.0);
        QCOMPARE(w.text("lblImportoUnitario"), QStringLiteral("2,00"));
        // Litres "0" and "0,00" pass; the next number is 2.
        QVERIFY(w.press(ButtonState::Nuovo));
        tabOut(tank, QStringLiteral("T1"));
        w.child<QPlainTextEdit>("txtDescrizione")->setPlainText(QStringLiteral("VUOTO"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0002"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT UNITARIO FROM MovimentiCarburante WHERE PROGRESSIVO = 2")).toDouble(),
                 0.0);
    }

    void typedNumberAndNewTank_data() { addEngineRows(); }
    void typedNumberAndNewTank()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // RID 7 and number 1 differ on purpose, so a lookup by number cannot be mistaken for one
        // by RID.
        session.exec(QStringLiteral("INSERT INTO MovimentiCarburante (RID, PROGRESSIVO, DATA, FK_CISTERNA, DESCRIZIONE, "
                                    "VALORE, IMPORTO, UNITARIO) VALUES (7, 1, '2024-03-01', 1, 'CARICO', 100, 150, "
                                    "1.5)"));
        // A recording window opens under this name, so the test can read the request it was
        // started with.
        WindowRegistry::instance().registerWindow(QStringLiteral("frmSimpleForm"),
                                                  [] { return new RecordingWindow(QStringLiteral("frmSimpleForm")); });
        BrowseStandIn browse;
        Loads w(session, kRights);
        QVERIFY(w.open(fresh()));
        QVERIFY(activate(w));
        // "99" is ignored: the load draws the next number.
        tabOut(w.child<QLineEdit>("txtProgressivo"), QStringLiteral("99"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // "Nuovo" in the tank list: the code editor on the tanks; tank 12 comes back.
        browse.answer(-1);
        // The list answers -1, the choice of "Nuovo", which has to be set before the click opens
        // it.
        click(w, "cmdSfoglia_1");
        QVERIFY(browse.requests.at(0).showNew);
        QCOMPARE(browse.requests.at(0).sql, QStringLiteral("SELECT RID, CODICE, Descrizione FROM Cisterne"));
        const OpenRequest editor = RecordingWindow::started().last().request;
        QCOMPARE(editor.key, QStringLiteral("Cisterne"));
        QCOMPARE(editor.table, QStringLiteral("Cisterne"));
        QCOMPARE(editor.caption, QStringLiteral("Cisterne"));
        QVERIFY(editor.startNew);
        // Plays the editor closing on record 12. The tank is already seeded, so the load can read
        // its code and description.
        emit RecordingWindow::started().last().window->evtUnloadWithRecord(QStringLiteral("Cisterne"), 12);
        QCOMPARE(w.text("txtCisterna"), QStringLiteral("T12"));
        QCOMPARE(w.text("lblCisterna"), QStringLiteral("TANICA NUOVA"));
        QCOMPARE(tagOf(w, "txtCisterna"), QStringLiteral("12"));
        w.child<QPlainTextEdit>("txtDescrizione")->setPlainText(QStringLiteral("NOTA"));
        QVERIFY(w.press(ButtonState::Salva));
        // The table holds load 1, so the next number is 2, and the typed 99 has left no trace.
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0002"));
        // "1" in a new load shows load 1 in edit.
        QVERIFY(w.press(ButtonState::Nuovo));
        tabOut(w.child<QLineEdit>("txtProgressivo"), QStringLiteral("1"));
        QCOMPARE(w.window()->shownRID(), 7);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0001"));
        // The search from an untouched new load finds nothing.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
    }

    // Two users saving new loads at once, each on a connection of its own (two
    // processes on the SQLite file): every load gets a number of its own.
    void twoUsersAtOnce_data() { addEngineRows(); }
    void twoUsersAtOnce()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // The workers build their own security object, so the rights are granted before they
        // start.
        session.grant(kRights, QStringLiteral("1111"));
        const QList<QStringList> outputs =
            runTwoWorkers(db.connectionString(), {QString::number(db.defaultServerType())});
        QCOMPARE(outputs.value(0).size(), kWorkerSaves);
        QCOMPARE(outputs.value(1).size(), kWorkerSaves);
        QStringList numbers = outputs.value(0) + outputs.value(1);
        // The two outputs interleave in no fixed order. With four padded digits the text order
        // equals the number order, "0002" before "0010".
        numbers.sort();
        QStringList expected;
        for (int n = 1; n <= 2 * kWorkerSaves; ++n)
            expected << QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        // Equality with 0001 to 0020 rules out both duplicates and gaps.
        QCOMPARE(numbers, expected);
        // Count, distinct count and highest number all have to be 20 in the table too, giving
        // "20|20|20".
        QCOMPARE(session.rowTexts(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT PROGRESSIVO), MAX(PROGRESSIVO) FROM "
                                                 "MovimentiCarburante")),
                 QStringList{QStringLiteral("%1|%1|%1").arg(2 * kWorkerSaves)});
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The same program also serves as the worker. This is checked before the test runner sees the
    // arguments, and mid(2) drops the program name and the flag, leaving the server type first.
    if (argc > 1 && qstrcmp(argv[1], "--worker") == 0)
        return saveWorker(app.arguments().mid(2));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_frmGestioneCisterne tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_frmgestionecisterne.moc"
