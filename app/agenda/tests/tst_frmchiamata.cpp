// The phone-call register on both engines: the button strings of an empty register,
// a new call, an edit and a browse; the number drawn, typed or emptied; the required
// fields; a call started for a contact and its write right; a grouped number saved
// back; the operator Null; the delete question and a failed delete; remote mode.

#include "CallsFixture.h"

#include <AgendaWindows.h>
#include <ButtonState.h>
#include <ErrorWindowCloser.h>
#include <RecordWindowDriver.h>
#include <ReportedErrors.h>
#include <VbDates.h>
#include <frmChiamata.h>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QtTest>

using namespace zelmor::test;
using namespace callstest;

namespace {

const QString kName = QStringLiteral("frmChiamata");
using Chiamata = RecordWindowDriver<frmChiamata>;
// An rid of -1 asks for no particular call, and a contact of -1 stands for no contact. With both
// at -1 the window opens on the first call, or on "0 di 0" when there is none.
OpenRequest request(qint32 rid, qint32 contact = -1)
{
    OpenRequest r;
    r.rid = rid;
    r.contactRID = contact;
    return r;
}

// Calls 5, 6 and 1234 (RID 1, 2, 3), the last with no operator.
void addCalls(TestSession &s)
{
    // The contacts go in first: the calls point at contacts 5 and 7, whose numbers 55 and 77 the
    // tests read back.
    prepareContacts(s);
    addCall(s, 1, 5, QStringLiteral("2024-03-05 10:15:00"), 5, QStringLiteral("Preventivo"));
    // The last two arguments are the operator and the type. Call 1 leaves them out and shows the
    // user "Prova"; this one shows "Altro" and optUscita set.
    addCall(s, 2, 6, QStringLiteral("2024-03-06 11:00:00"), 7, QStringLiteral("Sollecito"), QStringLiteral("5"), 2);
    // The operator is passed as SQL text, which is why NULL can be given here. The number has four
    // digits so that the window has to show it grouped.
    addCall(s, 3, 1234, QStringLiteral("2024-03-07 12:00:00"), 5, QStringLiteral("Senza operatore"),
            QStringLiteral("NULL"));
}

// setText sends no focus event, so the focus-out is delivered to the box by hand and its handlers
// have run by the time this returns. The Tab reason makes it an ordinary leave; QLineEdit treats
// the loss of focus to another window or a popup differently.
void leave(const Chiamata &w, const char *name, const QString &text)
{
    auto *box = w.child<QLineEdit>(name);
    box->setFocus();
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

// The contact's tag set as the lookup leaves it.
void setContact(const Chiamata &w, const QString &number)
{
    // The text is the contact's number, not its RID: 55 shows "Rossi Srl" and is saved as
    // FK_Contatto 5.
    leave(w, "txtContatto", number);
}

} // namespace

// Each test has a _data slot that adds its engine rows, and Qt Test runs the test once for each of
// them.
class tst_frmChiamata : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAgendaWindows(); }
    // browseEditAndNumbers leaves this global at 1. Qt Test calls init before every row, so the
    // next one starts from 0 even when a failed check ended the last one early.
    void init() { ModalitaRemota = 0; }

    void emptyRegisterAndNewCall_data() { addEngineRows(); }
    void emptyRegisterAndNewCall()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareContacts(session);
        // Sets the counter the call numbers are drawn from, so the number of the first saved call
        // is known: 42.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 41 WHERE RID = 8"));
        QVERIFY(WindowRegistry::instance().isRegistered(kName));
        Chiamata w(session, kName);
        QVERIFY(w.open(request(-1)));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Chiamate"));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        // One flag for each of twelve buttons. With no call to show, only the first and the tenth
        // are on; compare the six that are on when browsing three calls.
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
        QVERIFY(!w.window()->findRecord(true));

        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
        // The placeholder counts as a filled number: the message below names the contact and the
        // subject but not the number.
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("(Auto)"));
        QCOMPARE(w.text("optIngresso"), QStringLiteral("1"));
        // Nothing chosen: the required fields in one message, nothing written.
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Contatto] Obbligatorio.\n"
                                                          " - Campo [Oggetto] Obbligatorio.\n")});
        // Emptied, the number becomes a missing field too and is listed first. The check below
        // uses startsWith because the contact is still empty and the message goes on.
        w.type("txtProgressivo", QString());
        w.type("txtOggetto", QStringLiteral("Richiesta"));
        QVERIFY(!w.press(ButtonState::Salva));
        QVERIFY(w.messages().last().startsWith(QStringLiteral("Attenzione:\n - Campo [Progressivo] Obbligatorio.\n")));
        // Neither refused save may leave a row behind.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Chiamate")).toInt(), 0);

        // A typed number no call has is drawn over: 41 gives 42.
        w.type("txtProgressivo", QStringLiteral("99"));
        setContact(w, QStringLiteral("55"));
        QCOMPARE(w.text("lblContatto"), QStringLiteral("Rossi Srl"));
        w.type("optUscita", QStringLiteral("1"));
        w.child<QDateTimeEdit>("dtpData")->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(16, 30)));
        QVERIFY(w.press(ButtonState::Salva));
        // One call is stored, so no WHERE is needed. The values are looked up by upper-case names:
        // QVariantMap is case sensitive, and a key it lacks gives an invalid value that reads as
        // 0, empty or Null.
        const QVariantMap row =
            w.row(QStringLiteral("SELECT Progressivo, Data, FK_Contatto, FK_Utente, Oggetto, Tipo FROM Chiamate"));
        QCOMPARE(row.value("PROGRESSIVO").toInt(), 42);
        // SQLite has no date type of its own, so the value goes through CDate and one comparison
        // serves both engines.
        QCOMPARE(zelmor::vb::CDate(row.value("DATA")), QDateTime(QDate(2024, 3, 5), QTime(16, 30)));
        QCOMPARE(row.value("FK_CONTATTO").toInt(), 5);
        // The test user is RID 0: written Null, as every ID of 0.
        QVERIFY(row.value("FK_UTENTE").isNull());
        QCOMPARE(row.value("OGGETTO").toString(), QStringLiteral("Richiesta"));
        // The outgoing option chosen above is stored as type 2.
        QCOMPARE(row.value("TIPO").toInt(), 2);
        // After the save the window shows the stored call: the drawn number replaces the typed 99,
        // and the title carries the day without the time.
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Chiamata: N.42 del 05/03/2024"));
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
    }

    void browseEditAndNumbers_data() { addEngineRows(); }
    void browseEditAndNumbers()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCalls(session);
        Chiamata w(session, kName);
        QVERIFY(w.open(request(-1)));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        QCOMPARE(w.buttons(), QStringLiteral("110010011100"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Chiamata: N.5 del 05/03/2024"));
        QCOMPARE(w.text("txtContatto"), QStringLiteral("55"));
        QCOMPARE(w.text("lblContatto"), QStringLiteral("Rossi Srl"));
        QCOMPARE(w.text("lblUtente"), QStringLiteral("Prova"));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.text("optUscita"), QStringLiteral("1"));
        QCOMPARE(w.text("lblUtente"), QStringLiteral("Altro"));

        // The Null operator shows nothing and is saved Null; 1234 shown grouped saves 1234.
        QVERIFY(w.press(ButtonState::Ultimo));
        // 1234 is shown with a point between the thousands. The save below must read it back as
        // 1234, where a plain decimal reading would give 1.
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("1.234"));
        QCOMPARE(w.text("lblUtente"), QString());
        QVERIFY(w.press(ButtonState::Modifica));
        // Differs from the string of a new call only in the twelfth flag, which is off here.
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
        // The number can be typed in a new call but not in an edit.
        QVERIFY(w.child<QLineEdit>("txtProgressivo")->isReadOnly());
        w.type("txtOggetto", QStringLiteral("Richiamato"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT Progressivo, FK_Utente, Oggetto FROM Chiamate WHERE RID = 3"));
        QCOMPARE(row.value("PROGRESSIVO").toInt(), 1234);
        // The save keeps the missing operator missing; it puts in neither 0 nor the logged-in
        // user.
        QVERIFY(row.value("FK_UTENTE").isNull());
        QCOMPARE(row.value("OGGETTO").toString(), QStringLiteral("Richiamato"));

        // A stored number typed into a new call opens that call in edit.
        QVERIFY(w.press(ButtonState::Nuovo));
        // Number 6 belongs to RID 2, so leaving the box gives up the new call and turns to that
        // one. The 99 of the first test belonged to no call and was saved as a new one.
        leave(w, "txtProgressivo", QStringLiteral("6"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.rid(), QStringLiteral("2"));
        // Ends the edit before the same window is opened a second time.
        QVERIFY(w.press(ButtonState::Annulla));

        // Remote mode changes nothing: the whole register.
        ModalitaRemota = 1;
        QVERIFY(w.open(request(2)));
        QCOMPARE(w.position(), QStringLiteral("2 di 3"));
    }

    void openedForAContact_data() { addEngineRows(); }
    void openedForAContact()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCalls(session);
        {
            // The rights string "1000" does not let this window start a call for a contact: open
            // fails, one message is given and nothing is shown. The block destroys this window
            // before the next one, which takes the driver's default rights.
            Chiamata w(session, kName, QStringLiteral("1000"));
            QVERIFY(!w.open(request(-1, 7)));
            QCOMPARE(w.messages(), QStringList{kNoAccess});
            QVERIFY(!w.window()->isVisible());
        }
        Chiamata w(session, kName);
        QVERIFY(w.open(request(-1, 7)));
        // A contact in the request leads straight to a new call, although three calls are there to
        // browse.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtContatto"), QStringLiteral("77"));
        QCOMPARE(w.text("lblContatto"), QStringLiteral("Bianchi"));
        // The box shows the number 77 while its tag holds the RID 7.
        QCOMPARE(w.child<QLineEdit>("txtContatto")->property("tag").toString(), QStringLiteral("7"));
    }

    void deleting_data() { addEngineRows(); }
    void deleting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCalls(session);
        Chiamata w(session, kName);
        QVERIFY(w.open(request(1)));
        // The answer is set before the press, because the question is asked while the press is
        // still running.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        // The question names the call by its number 5, not by its RID 1.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il record 5?")});
        // A MsgBox style holds buttons and icon in one number. The mask 0x70 keeps the icon bits,
        // so the check does not depend on the buttons asked for.
        QCOMPARE(w.answers().requests().last().style & 0x70, int(zelmor::ui::vbQuestion));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Chiamate")).toInt(), 3);

        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Chiamate")).toInt(), 2);
        // The first of three calls is gone and the window stays at the first place, now out of
        // two.
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));

        // A refused delete answers false and keeps the call.
        if (db.engine() == Engine::SQLite)
            session.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Chiamate BEGIN SELECT "
                                        "RAISE(ABORT, 'no'); END"));
        else {
            // A PostgreSQL trigger has to call a function, so the refusal needs two statements
            // here, where SQLite takes it in the trigger body. Both triggers work per row and fire
            // only when the delete has found a call.
            session.exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'no'; "
                                        "END $$ LANGUAGE plpgsql"));
            session.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Chiamate FOR EACH ROW EXECUTE "
                                        "FUNCTION refuse()"));
        }
        // Stands before the press: a modal error window would hold the press up until it was
        // closed.
        ErrorWindowCloser closer;
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Chiamate")).toInt(), 2);
    }
};

// The test class is declared in a .cpp file, so the code moc makes for its Q_OBJECT is included
// here, after the class.
QTEST_MAIN(tst_frmChiamata)
#include "tst_frmchiamata.moc"
