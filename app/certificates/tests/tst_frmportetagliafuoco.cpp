// The fire-door window on both engines: the button strings, the required fields,
// numbering from counter 11, the delete question, the print and the copy, the owner
// handed in by the opener and the owner search.

#include <BrowseStandIn.h>
#include <CAdoSqlServer.h>
#include <CertificateWindows.h>
#include <Folders.h>
#include <Globals.h>
#include <RecordWindowDriver.h>
#include <RecordingWindow.h>
#include <WindowRegistry.h>
#include <frmPorteTagliaFuoco.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zelmor::test;

namespace {

// The registry key of the window under test. printAndCopy also uses it to swap the registered
// window for a recorder and back.
const QString kName = QStringLiteral("frmPorteTagliaFuoco");
using Porta = RecordWindowDriver<frmPorteTagliaFuoco>;

const QString kNoAccess =
    QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo "
                   "utente.\n\nPer ulteriori informazioni contattare l'amministratore del sistema.");
// 56 characters long on purpose of the print check: the report text keeps the first 40, which end
// in "Amminis", so a shorter name would not show the cut.
const QString kOwner = QStringLiteral("Condominio Via Garibaldi 12 e 14 Amministrazione Bianchi");

// Contacts 5 (a category), 6 (none), 7 private to another user; doors 45 (number 12,
// owner 5), 46 (number 1234, owner 6) and 47 (number 30, no owner).
void addDoors(TestSession &s)
{
    // Rows go in from the referenced to the referring, category, contacts, doors, so the order
    // also holds where foreign keys are enforced.
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, Codice, Descrizione) VALUES (3, 'CL', 'Clienti')"));
    // Each contact's number differs from its RID (105 for RID 5), so a check can tell whether a
    // box shows the number or the RID.
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente, "
                          "FK_Categoria) VALUES (5, 105, 0, '%1', 0, 5, 3), (6, 106, 0, 'Senza categoria', 0, 5, "
                          "NULL), (7, 107, 0, 'Segreto', -1, 5, 3)")
               .arg(kOwner));
    // Door 45 has a time of day and a past year, so the copy test can tell its values from the
    // defaults of a new door.
    s.exec(QStringLiteral("INSERT INTO PorteTagliaFuoco (RID, Progressivo, Data, Anno, Descrizione, FK_Proprietario) "
                          "VALUES (45, 12, '2024-05-06 10:30:00', 2024, 'REI 120', 5), "
                          "(46, 1234, '2024-05-07 00:00:00', 2024, 'REI 60', 6), "
                          "(47, 30, '2024-05-08 00:00:00', 2024, 'Orfana', NULL)"));
}

// A rid of -1 names no stored door. With startNew the window opens straight in a new door, and
// without it a test has to press Nuovo first.
OpenRequest byId(qint32 rid, bool startNew = false)
{
    OpenRequest request;
    request.rid = rid;
    request.startNew = startNew;
    return request;
}

// Focus changes reach the boxes only in an active window, so this has to succeed before typeAndTab
// is used. It returns false when the window does not become active in time.
bool activate(const Porta &w)
{
    w.window()->show();
    w.window()->activateWindow();
    return QTest::qWaitForWindowActive(w.window());
}

// Enters the text and leaves the box with a real Tab key, so that whatever the window does when
// the box loses focus also runs, such as the look-up of a typed number.
void typeAndTab(const Porta &w, const char *box, const QString &text)
{
    auto *edit = w.child<QLineEdit>(box);
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// The owner's RID travels in the box's "tag" property, apart from the visible contact number. Only
// the tag is set here, and the save in numbering stores it as FK_Proprietario.
void setOwner(const Porta &w, int rid)
{
    w.child<QLineEdit>("txtProprietario")->setProperty("tag", QString::number(rid));
}

// The counters cannot move on.
void refuseCounter(TestSession &session, Engine engine)
{
    // In SQLite the trigger body can raise the error itself. ABORT undoes the UPDATE and reports
    // it as failed.
    if (engine == Engine::SQLite) {
        session.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON NumeratoriRisorse BEGIN SELECT "
                                    "RAISE(ABORT, 'no'); END"));
        return;
    }
    // PostgreSQL triggers call a function, so it has to be created first. The ERRCODE makes the
    // refusal arrive as a constraint error.
    session.exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'no' USING "
                                "ERRCODE = 'check_violation'; END $$ LANGUAGE plpgsql"));
    session.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON NumeratoriRisorse FOR EACH ROW EXECUTE "
                                "FUNCTION refuse()"));
}

// Picks one window type out of the shared list of recorded starts, in the order they happened, so
// that previews and door windows can be counted apart.
QList<OpenRequest> started(const QString &type)
{
    QList<OpenRequest> list;
    for (const RecordingWindow::Start &start : RecordingWindow::started())
        if (start.type == type)
            list << start.request;
    return list;
}

} // namespace

// Every test has a _data partner that calls addEngineRows, so it runs once for each engine row,
// with its own database, session and window. What outlives a run are the globals, the window
// registry and the list of recorded starts, and a test that changes them has to put them back.
class tst_frmPorteTagliaFuoco : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the tests. Registering a recorder as frmPreview lets printAndCopy read
    // what the print asked for without opening a real preview.
    void initTestCase()
    {
        registerCertificateWindows();
        PathReports = QDir::tempPath() + QStringLiteral("/reports-porte");
        WindowRegistry::instance().registerWindow(QStringLiteral("frmPreview"),
                                                  [] { return new RecordingWindow(QStringLiteral("frmPreview")); });
    }
    // Qt Test calls this before each data row too. Without it the starts of one engine's run would
    // still be counted in the next, and checks such as previews.size() being 1 would fail.
    void init() { RecordingWindow::started().clear(); }

    // An empty table, a new door; the required fields in one message, nothing written.
    void stringsAndMandatory_data() { addEngineRows(); }
    void stringsAndMandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QVERIFY(WindowRegistry::instance().isRegistered(kName));
        Porta w(session, kName);
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        // Button strings are compared in three states: no record here, a new door below, and an
        // edited door in numbering. The last two differ only in their final character.
        QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("(Auto)"));
        QCOMPARE(w.child<QLineEdit>("txtProgressivo")->toolTip(),
                 QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\""));
        QCOMPARE(w.text("txtAnno"), QString::number(QDate::currentDate().year()));
        QCOMPARE(w.child<QLineEdit>("txtAnno")->maxLength(), 4);
        QCOMPARE(w.buttons(), QStringLiteral("001100000011"));
        // A search is refused while a new door is being entered.
        QVERIFY(!w.window()->findRecord(true));
        // Removes the "(Auto)" text, so that the number is missing as well as the owner and the
        // description. The year is already filled in and therefore does not appear in the message.
        w.type("txtProgressivo", QString());
        QVERIFY(!w.press(ButtonState::Salva));
        // The list has one element: the three missing fields have to come in a single message, not
        // one after the other.
        QCOMPARE(w.messages(), QStringList{"Attenzione:\n - Campo [Progressivo] Obbligatorio.\n - Campo [Contatto] "
                                           "Obbligatorio.\n - Campo [Descrizione] Obbligatorio.\n"});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PorteTagliaFuoco")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    // Counter 11 at 5: a typed number is drawn over; no number drawn stops the save; a
    // stored 1234 stays 1234; a stored number typed in a new door opens it in edit.
    void numbering_data() { addEngineRows(); }
    void numbering()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDoors(session);
        // The counter holds the last number given out, so the next door gets 5 + 1 = 6, whatever
        // was typed in the box.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 5 WHERE RID = 11"));
        Porta w(session, kName);
        QVERIFY(w.open(byId(-1, true)));
        w.type("txtProgressivo", QStringLiteral("99"));
        setOwner(w, 5);
        w.type("txtDescrizione", QStringLiteral("Nuova"));
        // A fixed date and time, so that the row read back proves the time of day is stored and
        // not just the date.
        w.child<QDateTimeEdit>("dtpData")->setDateTime(QDateTime(QDate(2025, 2, 3), QTime(14, 15)));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row =
            w.row(QStringLiteral("SELECT Progressivo, Data, FK_Proprietario FROM PorteTagliaFuoco WHERE Descrizione = "
                                 "'Nuova'"));
        // The driver hands the row back under upper-case column names, whatever the spelling in
        // the SELECT.
        QCOMPARE(row.value("PROGRESSIVO").toInt(), 6);
        QCOMPARE(row.value("DATA").toDateTime(), QDateTime(QDate(2025, 2, 3), QTime(14, 15)));
        QCOMPARE(row.value("FK_PROPRIETARIO").toInt(), 5);
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("6"));

        // No number can be drawn: nothing written, the edit kept.
        refuseCounter(session, Engine(engine));
        ErrorWindowCloser closer;
        QVERIFY(w.press(ButtonState::Nuovo));
        setOwner(w, 5);
        w.type("txtDescrizione", QStringLiteral("Senza numero"));
        QVERIFY(!w.press(ButtonState::Salva));
        // Three doors from addDoors plus "Nuova"; the refused one must not be there.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PorteTagliaFuoco")).toInt(), 4);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QVERIFY(w.press(ButtonState::Annulla));

        // The stored 1234, tabbed through and saved.
        QVERIFY(activate(w));
        QVERIFY(w.open(byId(46)));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("1234"));
        QVERIFY(w.press(ButtonState::Modifica));
        // Puts back the same year, so only the passage through the box is tested: 2024 has to
        // survive it unchanged.
        typeAndTab(w, "txtAnno", w.text("txtAnno"));
        typeAndTab(w, "txtDescrizione", QStringLiteral("REI 90"));
        // The counters still refuse updates, so this save succeeds only if changing a stored door
        // draws no new number.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Progressivo FROM PorteTagliaFuoco WHERE RID = 46")).toInt(), 1234);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Anno FROM PorteTagliaFuoco WHERE RID = 46")).toInt(), 2024);

        // 12 typed in a new door: door 45 in edit.
        QVERIFY(w.press(ButtonState::Nuovo));
        // Number 12 belongs to door 45. Leaving the box finds it, and the window drops the new
        // door and loads the stored one.
        typeAndTab(w, "txtProgressivo", QStringLiteral("12"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.rid(), QStringLiteral("45"));
        QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
        QVERIFY(w.press(ButtonState::Annulla));

        // The door without an owner opens by its ID, also in remote mode.
        ModalitaRemota = 1;
        QVERIFY(w.open(byId(47)));
        ModalitaRemota = 0;
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Orfana"));
        // Four doors in all: the three from addDoors and "Nuova". The refused and the cancelled
        // new doors have added none.
        QCOMPARE(w.position(), QStringLiteral("3 di 4"));
    }

    // The delete question; an unsaved door; a refused DELETE keeps the door.
    void deletes_data() { addEngineRows(); }
    void deletes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDoors(session);
        Porta w(session, kName);
        QVERIFY(w.open(byId(45)));
        // The answer has to be queued before the button is pressed, because the question comes up
        // and is answered inside press.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        // The question names the door by its number 12, not by its RID 45.
        QCOMPARE(w.messages(), QStringList{"Eliminare il record 12?"});
        // The mask 0x70 keeps the icon bits of the message box style and drops the button bits, so
        // the check holds for any set of buttons.
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbQuestion));
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PorteTagliaFuoco WHERE RID = 45")).toInt(), 0);
        QVERIFY(w.press(ButtonState::Nuovo));
        // Deleting a door that was never saved counts as done, and the window still accepts
        // Annulla afterwards.
        QVERIFY(w.press(ButtonState::Cancella));
        QVERIFY(w.press(ButtonState::Annulla));

        QVERIFY(w.open(byId(46)));
        // The door is already loaded when its table goes, so the DELETE fails while the window
        // still has values it could lose.
        session.exec(QStringLiteral("DROP TABLE PorteTagliaFuoco"));
        ErrorWindowCloser closer;
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.rid(), QStringLiteral("46"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("REI 60"));
    }

    // Door 45 printed by user 7; the copy's guard, question and new window.
    void printAndCopy_data() { addEngineRows(); }
    void printAndCopy()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDoors(session);
        session.exec(QStringLiteral("INSERT INTO Utente (RID, UserName, Descrizione, FK_GruppoUtenti) VALUES "
                                    "(7, 'sette', 'Sette', 2)"));
        // The current user is a global that the print reads. It ends up in the report's selection
        // as UtenteID=7 and is cleared once the print is done.
        IDUtenteCorrente = 7;
        Porta w(session, kName);
        QVERIFY(w.open(byId(45)));
        QCOMPARE(w.text("cmbReport"), QStringLiteral("PortaTagliaFuoco.rpt"));
        QVERIFY(w.press(ButtonState::Stampa));
        IDUtenteCorrente = 0;
        const QVariantMap row = w.row(QStringLiteral("SELECT RID, Codice, Info FROM ReportAddInformation"));
        QCOMPARE(row.value("RID").toInt(), 45);
        // The code is built from the door's RID, 45, while the text below carries its number, 12.
        QCOMPARE(row.value("CODICE").toString(), QStringLiteral("CRP-45"));
        QCOMPARE(row.value("INFO").toString(),
                 QStringLiteral("Certificato di Conformità Porte Taglia-Fuoco: 12 - ") + kOwner.left(40));
        const QList<OpenRequest> previews = started(QStringLiteral("frmPreview"));
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.at(0).text, PathReports + QStringLiteral("/PortaTagliaFuoco.rpt"));
        // The selection names both the door and the user, so the report picks the information row
        // written for this print.
        QCOMPARE(previews.at(0).selection,
                 QStringLiteral("{PorteTagliaFuoco.RID}=45 AND {ReportAddInformation.UtenteID}=7"));
        QCOMPARE(previews.at(0).caption, QStringLiteral("Stampa Certificato di conformità Porte Taglia-Fuoco"));

        // The copy: a stand-in records the new window's start.
        WindowRegistry::instance().unregisterWindow(kName);
        WindowRegistry::instance().registerWindow(kName, [] { return new RecordingWindow(kName); });
        QVERIFY(w.press(ButtonState::Nuovo));
        // The current door is unsaved, so the button only shows the message, and no window start
        // is recorded.
        w.child<QPushButton>("cmdWizard")->click();
        QCOMPARE(w.messages().last(), QStringLiteral("Per attivare la generazione automatica di un nuovo documento "
                                                     "è necessario salvare il documento corrente."));
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(started(kName).isEmpty());
        w.answers().answer(zelmor::ui::vbYes);
        w.child<QPushButton>("cmdWizard")->click();
        QCOMPARE(w.messages().last(), QStringLiteral("Generare una nuova copia del certificato corrente?"));
        QCOMPARE(started(kName).size(), 1);
        // The new window is asked for as an empty new door, with neither a record nor an owner.
        // The values are handed over separately, by generaCertificato.
        QCOMPARE(started(kName).at(0).rid, -1);
        QCOMPARE(started(kName).at(0).ownerRID, -1);
        QVERIFY(started(kName).at(0).startNew);
        // Puts the real window back, since the next engine's run and the other tests open it under
        // the same name.
        WindowRegistry::instance().unregisterWindow(kName);
        registerCertificateWindows();

        // The real window takes the values.
        frmPorteTagliaFuoco copy;
        // The copy has to be in a new door before it takes the values. It is built directly here
        // because the recorder above has no boxes to fill.
        QVERIFY(copy.startMe(byId(-1, true)));
        copy.generaCertificato(*w.window());
        const auto text = [&copy](const char *name) {
            return copy.findChild<QLineEdit *>(QLatin1String(name))->text();
        };
        // The number is the one value not taken over: the copy waits for its own instead of
        // repeating 12.
        QCOMPARE(text("txtProgressivo"), QStringLiteral("(Auto)"));
        QCOMPARE(text("txtProprietario"), QStringLiteral("105"));
        QCOMPARE(text("txtDescrizione"), QStringLiteral("REI 120"));
        // The source's year replaces the current year that a new door starts with.
        QCOMPARE(text("txtAnno"), QStringLiteral("2024"));
        QCOMPARE(copy.findChild<QDateTimeEdit *>(QStringLiteral("dtpData"))->dateTime(),
                 QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
        // Taking over the values writes nothing; there are still the three doors from addDoors.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PorteTagliaFuoco")).toInt(), 3);
    }

    // The opener's owner: the write right needed; with it a new door of that owner.
    // The owner search: a contact without category shows, another user's private does not.
    void ownerAndSearch_data() { addEngineRows(); }
    void ownerAndSearch()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDoors(session);
        OpenRequest owner;
        owner.ownerRID = 5;
        {
            // The rights string "1001" lacks the right to write. The block closes this window
            // before the one with the default rights is opened.
            Porta w(session, kName, QStringLiteral("1001"));
            QVERIFY(!w.open(owner));
            QCOMPARE(w.messages(), QStringList{kNoAccess});
        }
        Porta w(session, kName);
        QVERIFY(w.open(owner));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtProprietario"), QStringLiteral("105"));
        QCOMPARE(w.text("lblProprietario"), kOwner);
        // The box shows the contact's number, 105, while its tag keeps the RID, 5, that a save
        // would store.
        QCOMPARE(w.child<QLineEdit>("txtProprietario")->property("tag").toString(), QStringLiteral("5"));

        // Has to exist before the click: it receives the search request in place of the browse
        // window.
        BrowseStandIn browse;
        w.child<QPushButton>("cmdSfoglia_1")->click();
        QCOMPARE(browse.requests.size(), 1);
        const BrowseRequest &search = browse.requests.at(0);
        QStringList names;
        // Runs the captured SQL with its own values on the current engine, so the test checks the
        // rows found and not the wording of the query. A null recordset ends the loop at once and
        // leaves the names empty.
        for (const AdoRecordset rs = mAdo->getNewRecordset(search.sql, search.values, QStringLiteral("prova"));
             rs && !rs->eof(); rs->MoveNext())
            names << rs->value(2).toString();
        // "Senza categoria" is found only if the query keeps contacts whose category is NULL.
        // "Segreto" must be absent, and the order of the two names counts as well.
        QCOMPARE(names, (QStringList{kOwner, "Senza categoria"}));
    }
};

QTEST_MAIN(tst_frmPorteTagliaFuoco)
#include "tst_frmportetagliafuoco.moc"
