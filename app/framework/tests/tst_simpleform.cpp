// The code-table editor on a real table (Marche), on both engines: button strings,
// rights, messages, the code check, letter case, the unload event, a failed save,
// query by example and the re-start of an open window.

#include "RecordingHost.h"
#include "TestSession.h"

#include <TestResponder.h>
#include <frmSimpleForm.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// Rights are looked up under the form name with the table key in parentheses, so this text must
// match the key `Editor::start` passes. In the granted strings the first digit is the right to
// view: "1000" opens the window for browsing only, while "1110" also lets a test add, edit and
// delete.
const QString kRights = QStringLiteral("frmSimpleForm(Marche)");

// Owns one form for the length of a test. A closed form deletes itself later from the event loop,
// so the pointer is a QPointer: it turns null by then and the delete in the destructor does
// nothing. Declare an Editor after the host and the responder, so that it is destroyed before
// them.
struct Editor {
    QPointer<frmSimpleForm> form = new frmSimpleForm;
    ~Editor() { delete form; }

    // Key, table and caption are all the same name, which is why the window title and the unload
    // event both show "Marche". The default RID of -1 asks for no particular row and the form
    // shows the first one. The result of startMe is dropped, so a refused start has to be checked
    // through its effects.
    void start(bool startNew = false, qint32 rid = -1, bool keepCase = false)
    {
        OpenRequest request;
        request.key = request.table = request.caption = QStringLiteral("Marche");
        request.keepCase = keepCase;
        request.startNew = startNew;
        request.rid = rid;
        form->startMe(request);
    }
    template <typename T> T *child(const char *name) const { return form->findChild<T *>(QLatin1String(name)); }
    QLineEdit *codice() const { return child<QLineEdit>("txtCodice"); }
    QLineEdit *descrizione() const { return child<QLineEdit>("txtDescrizione"); }
    QString position() const { return child<QLabel>("lblPosition")->text(); }
    QString rid() const { return child<QLabel>("lblRID")->text(); }
    bool editing() const { return form->isEditing(); }
    // Needed before tests that type: setFocus gives a field real keyboard focus only in the active
    // window, and leaving a field is what sets off the code check. Returns false if the window is
    // not active before the wait runs out.
    bool activate() const
    {
        form->activateWindow();
        return QTest::qWaitForWindowActive(form);
    }
};

// Both %1 markers take the code, so MAR1 is stored with the description "MARCA MAR1". A single arg
// call does not scan the text it has inserted, so a code such as A%2 goes in unchanged.
void addBrands(TestSession &s, const QStringList &codes)
{
    for (const QString &code : codes)
        s.exec(QStringLiteral("INSERT INTO Marche (CODICE, DESCRIZIONE) VALUES ('%1', 'MARCA %1')").arg(code));
}

} // namespace

// The twelve digits pushed to the host switch the toolbar buttons, counted from 1: 1 is new, 2 and
// 5 need a shown row and the rights to change it, 3 and 4 are on while editing, 6 and 7 move back,
// 8 and 9 move forward, 10 is refresh, and 12 is on for a new record. On the first of three rows
// this gives 110010011100. Qt Test runs each test once for every row of its _data partner.
class tst_SimpleForm : public QObject {
    Q_OBJECT
private slots:
    void buttonStrings_data() { addEngineRows(); }
    // Follows one form through browsing, editing, adding and cancelling, checking the pushed
    // string after the steps that change it.
    void buttonStrings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        {
            // The inner scope destroys the form opened on the empty table before rows are added
            // and a second one starts.
            Editor empty;
            empty.start();
            QCOMPARE(host.last(), QStringLiteral("100000000100"));
            QCOMPARE(empty.position(), QStringLiteral("0 di 0"));
            QCOMPARE(empty.form->windowTitle(), QStringLiteral("Marche"));
            empty.form->close();
            // Closing pushes twelve zeros, so no button stays enabled for a window that is gone.
            QCOMPARE(host.last(), QStringLiteral("000000000000"));
        }
        addBrands(session, {QStringLiteral("MAR1"), QStringLiteral("MAR2"), QStringLiteral("MAR3")});
        Editor e;
        e.start();
        QCOMPARE(host.last(), QStringLiteral("110010011100"));
        QCOMPARE(e.position(), QStringLiteral("1 di 3"));
        QCOMPARE(e.form->windowTitle(), QStringLiteral("Marche: MARCA MAR1"));
        QVERIFY(e.form->setNextRecord());
        // A middle row can move both ways, so positions 6 to 9 are all on.
        QCOMPARE(host.last(), QStringLiteral("110011111100"));
        QCOMPARE(e.position(), QStringLiteral("2 di 3"));
        QVERIFY(e.form->editRecord());
        QCOMPARE(host.last(), QStringLiteral("001100000000"));
        // The code is locked while an existing row is edited; only a new record lets it be typed.
        QVERIFY(e.codice()->isReadOnly());
        QVERIFY(e.editing());
        QVERIFY(e.form->annullaRecord());
        QCOMPARE(host.last(), QStringLiteral("110011111100"));
        QVERIFY(e.form->newRecord());
        QCOMPARE(host.last(), QStringLiteral("001100000001"));
        // An RID of -1 marks a record that has not been saved yet.
        QCOMPARE(e.rid(), QStringLiteral("-1"));
        QVERIFY(!e.codice()->isReadOnly());
        // A cancelled new record goes back to the row shown before.
        QVERIFY(e.form->annullaRecord());
        QCOMPARE(e.position(), QStringLiteral("2 di 3"));
        QVERIFY(e.form->setLastRecord());
        // On the last row the two forward buttons, 8 and 9, go off and the two backward ones stay.
        QCOMPARE(host.last(), QStringLiteral("110011100100"));
        // Moving in edit mode drops the edit.
        QVERIFY(e.form->editRecord());
        QVERIFY(e.form->setFirstRecord());
        QVERIFY(!e.editing());
        QCOMPARE(e.position(), QStringLiteral("1 di 3"));
        // Positions count from 1, so 12 is the last digit. The call changes the form's own string
        // but pushes nothing: the host still holds the string from the last move.
        e.form->setButtonState(12, 1);
        QCOMPARE(e.form->getFormInfoState(), QStringLiteral("110010011101"));
        QCOMPARE(host.last(), QStringLiteral("110010011100"));
        QVERIFY(responder.requests().isEmpty());
    }

    void viewOnly_data() { addEngineRows(); }
    // With the view right alone the moves and refresh stay on, while 1, 2 and 5 stay off even
    // though a row is shown.
    void viewOnly()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1000"));
        addBrands(session, {QStringLiteral("MAR1"), QStringLiteral("MAR2"), QStringLiteral("MAR3")});
        // The database assigns the RIDs, so the middle row's is looked up instead of assumed.
        const qint32 middle = session.scalar(QStringLiteral("SELECT RID FROM Marche WHERE CODICE = 'MAR2'")).toInt();
        Editor e;
        // Starting on an RID places the form on that row within the whole table, hence "2 di 3"
        // and not "1 di 1".
        e.start(false, middle);
        QCOMPARE(host.last(), QStringLiteral("000001111100"));
        QCOMPARE(e.position(), QStringLiteral("2 di 3"));
        // Taken before the refused calls, so that the later comparison shows none of them pushed a
        // new string.
        const int pushes = int(host.states.size());
        // Called directly, the operations that need a right do nothing without it.
        QVERIFY(!e.form->editRecord());
        QVERIFY(!e.form->newRecord());
        QVERIFY(!e.form->deleteRecord());
        QVERIFY(!e.form->saveRecord());
        QVERIFY(!e.editing());
        QCOMPARE(host.states.size(), pushes);
        QVERIFY(responder.requests().isEmpty());
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Marche")).toInt(), 3);
    }

    void noViewRight_data() { addEngineRows(); }
    // Without the view right the start ends in one message: the window is not shown and the host
    // hears nothing.
    void noViewRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        // Rights of another key do not count: they are read under frmSimpleForm(<key>).
        session.grant(QStringLiteral("frmSimpleForm(Nazioni)"), QStringLiteral("1111"));
        Editor e;
        QSignalSpy unloaded(e.form.data(), &frmSimpleForm::evtUnloadWithRecord);
        // The answer is queued first because the message comes up inside the start call.
        responder.answer(zelmor::ui::vbOK);
        // Starting on a new record is the mode in which closing normally emits
        // evtUnloadWithRecord, so the count of zero below shows that a refused start suppresses
        // it.
        e.start(true);
        QCOMPARE(responder.texts(),
                 QStringList{QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo "
                                            "utente.\n\nPer ulteriori informazioni contattare l'amministratore del "
                                            "sistema.")});
        QVERIFY(!e.form->isVisible());
        QCOMPARE(host.shown, 0);
        QVERIFY(host.states.isEmpty());
        e.form->close();
        QCOMPARE(unloaded.count(), 0);
    }

    void mandatoryFields_data() { addEngineRows(); }
    // A refused save names every missing field in a single box and leaves the new record open,
    // with the same buttons.
    void mandatoryFields()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        Editor e;
        e.start(true);
        // Three spaces count as an empty code. The description was never filled, so both fields
        // are reported.
        e.codice()->setText(QStringLiteral("   "));
        responder.answer(zelmor::ui::vbOK);
        QVERIFY(!e.form->saveRecord());
        QCOMPARE(responder.requests().size(), 1);
        const auto &box = responder.requests().at(0);
        QCOMPARE(box.text, QStringLiteral("Attenzione:\n - Campo [Codice] Obbligatorio.\n"
                                          " - Campo [Descrizione] Obbligatorio.\n"));
        QCOMPARE(box.style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QVERIFY(e.editing());
        QCOMPARE(host.last(), QStringLiteral("001100000001"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Marche")).toInt(), 0);
    }

    void deleteAsks_data() { addEngineRows(); }
    // Deleting asks first, and answering No makes deleteRecord return false with the table
    // untouched.
    void deleteAsks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        addBrands(session, {QStringLiteral("MAR1"), QStringLiteral("MAR2")});
        Editor e;
        e.start();
        // Answers are used in the order queued: No for the first attempt, Yes for the second.
        responder.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        QVERIFY(!e.form->deleteRecord());
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Marche")).toInt(), 2);
        QVERIFY(e.form->deleteRecord());
        // Two identical questions and nothing more: a successful delete shows no message of its
        // own.
        QCOMPARE(responder.texts(), QStringList(2, QStringLiteral("Eliminare il record MAR1?")));
        QCOMPARE(responder.requests().at(0).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbInformation));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Marche WHERE CODICE = 'MAR1'")).toInt(), 0);
        // The row after the deleted one takes its place, so the count drops from 2 to 1 and MAR2
        // is shown.
        QCOMPARE(e.codice()->text(), QStringLiteral("MAR2"));
        QCOMPARE(e.position(), QStringLiteral("1 di 1"));
        // Deleting the only row leaves the empty table: new and refresh.
        responder.answer(zelmor::ui::vbYes);
        QVERIFY(e.form->deleteRecord());
        QCOMPARE(e.position(), QStringLiteral("0 di 0"));
        QCOMPARE(host.last(), QStringLiteral("100000000100"));
    }

    // A row that other data use is not deleted: one message names the table in the way
    // and the record stays shown.
    void usedRowIsKept_data() { addEngineRows(); }
    // The refusal comes from the foreign key, after the user has already said Yes.
    void usedRowIsKept()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        addBrands(session, {QStringLiteral("MAR1"), QStringLiteral("MAR2")});
        // The SELECT supplies MAR1's RID as the article's brand, so the reference is real on both
        // engines.
        session.exec(QStringLiteral("INSERT INTO Articoli (CODICE, DESCRIZIONE, FK_Marca) SELECT 'A1', 'Vite', RID FROM "
                                    "Marche WHERE CODICE = 'MAR1'"));
        Editor e;
        e.start();
        // Yes answers the question, OK closes the message that follows the refusal.
        responder.answer(zelmor::ui::vbYes).answer(zelmor::ui::vbOK);
        QVERIFY(!e.form->deleteRecord());
        // PostgreSQL names its tables in lower case.
        const QString table = db.engine() == Engine::PostgreSQL ? QStringLiteral("articoli") : QStringLiteral("Articoli");
        QCOMPARE(responder.texts(),
                 (QStringList{QStringLiteral("Eliminare il record MAR1?"),
                              QStringLiteral("Impossibile eliminare: il record è usato da altri dati (%1).").arg(table)}));
        QCOMPARE(responder.requests().at(1).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Marche")).toInt(), 2);
        QCOMPARE(e.codice()->text(), QStringLiteral("MAR1"));
        QCOMPARE(e.position(), QStringLiteral("1 di 2"));
        QVERIFY(!e.editing());
    }

    void existingCodeEditsThatRow_data() { addEngineRows(); }
    // Typing a code that already exists in a new record switches the form to editing that row,
    // without a message, so no duplicate is entered.
    void existingCodeEditsThatRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        addBrands(session, {QStringLiteral("MAR0"), QStringLiteral("MAR1")});
        // Read as text because it is compared with the RID label.
        const QString mar1 = session.scalar(QStringLiteral("SELECT RID FROM Marche WHERE CODICE = 'MAR1'")).toString();
        Editor e;
        e.start(true);
        QVERIFY(e.activate());
        e.codice()->setFocus();
        // Typed in lower case to show that the code field turns letters into capitals as they are
        // entered.
        QTest::keyClicks(e.codice(), QStringLiteral("mar1"));
        QCOMPARE(e.codice()->text(), QStringLiteral("MAR1"));
        // Put there to be overwritten: finding "MARCA MAR1" afterwards proves the stored row was
        // loaded.
        e.descrizione()->setText(QStringLiteral("TYPED"));
        // Tab takes the focus out of the code field, and that starts the lookup.
        QTest::keyClick(e.codice(), Qt::Key_Tab);
        QCOMPARE(e.rid(), mar1);
        QCOMPARE(e.descrizione()->text(), QStringLiteral("MARCA MAR1"));
        // The final digit has gone from 1 to 0: the form is no longer on a new record but editing
        // an existing one.
        QCOMPARE(host.last(), QStringLiteral("001100000000"));
        QVERIFY(e.codice()->isReadOnly());
        QVERIFY(responder.requests().isEmpty());
    }

    // Crosses the two engines with the keepCase flag, so the rows are written out here instead of
    // coming from addEngineRows. The test body fetches only keepCase and stored.
    void descriptionCase_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("keepCase");
        QTest::addColumn<QString>("stored");
        QTest::newRow("sqlite") << int(Engine::SQLite) << false << QStringLiteral("BRAND D'ARCO");
        QTest::newRow("sqlite keep case") << int(Engine::SQLite) << true << QStringLiteral("brand d'Arco");
        QTest::newRow("postgres") << int(Engine::PostgreSQL) << false << QStringLiteral("BRAND D'ARCO");
        QTest::newRow("postgres keep case") << int(Engine::PostgreSQL) << true << QStringLiteral("brand d'Arco");
    }
    // keepCase affects the description only. The code is stored in capitals in all four rows.
    void descriptionCase()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(bool, keepCase);
        QFETCH(QString, stored);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        Editor e;
        e.start(true, -1, keepCase);
        QVERIFY(e.activate());
        e.codice()->setFocus();
        // The apostrophe checks that a quote in a value reaches the table intact: m'9 is stored as
        // M'9.
        QTest::keyClicks(e.codice(), QStringLiteral("m'9"));
        e.descrizione()->setFocus();
        QTest::keyClicks(e.descrizione(), QStringLiteral("brand d'Arco"));
        QVERIFY(e.form->saveRecord());
        QCOMPARE(session.scalar(QStringLiteral("SELECT CODICE FROM Marche")).toString(), QStringLiteral("M'9"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT DESCRIZIONE FROM Marche")).toString(), stored);
        // A table of one row has nowhere to move, so positions 6 to 9 are all off. The save has
        // also ended the edit.
        QCOMPARE(host.last(), QStringLiteral("110010000100"));
        QCOMPARE(e.position(), QStringLiteral("1 di 1"));
    }

    void unloadHandsBackTheRecord_data() { addEngineRows(); }
    // A form started on a new record reports on closing which record came of it, so that its
    // opener can pick it up. A form opened for browsing reports nothing.
    void unloadHandsBackTheRecord()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        addBrands(session, {QStringLiteral("MAR1")});
        {
            Editor unsaved;
            QSignalSpy spy(unsaved.form.data(), &frmSimpleForm::evtUnloadWithRecord);
            unsaved.start(true);
            unsaved.form->close();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Marche"));
            // Nothing was saved, so the event still fires but carries -1 in place of an RID.
            QCOMPARE(spy.at(0).at(1).toInt(), -1);
            QCOMPARE(host.last(), QStringLiteral("000000000000"));
        }
        Editor saved;
        QSignalSpy spy(saved.form.data(), &frmSimpleForm::evtUnloadWithRecord);
        saved.start(true);
        saved.codice()->setText(QStringLiteral("NEW"));
        saved.descrizione()->setText(QStringLiteral("NUOVA"));
        QVERIFY(saved.form->saveRecord());
        saved.form->close();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(),
                 session.scalar(QStringLiteral("SELECT RID FROM Marche WHERE CODICE = 'NEW'")).toInt());
        // The form is deleted through the event loop, not inside close(), so the check has to keep
        // processing events until the pointer is null.
        QTRY_VERIFY(saved.form.isNull());

        // Opened without start-new: no event.
        Editor browsing;
        QSignalSpy none(browsing.form.data(), &frmSimpleForm::evtUnloadWithRecord);
        browsing.start();
        browsing.form->close();
        QCOMPARE(none.count(), 0);
    }

    void failedSaveKeepsTheEdit_data() { addEngineRows(); }
    // When the database refuses the write, the form must stay in edit mode with the typed text, or
    // the user's work would be lost.
    void failedSaveKeepsTheEdit()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        ErrorWindowCloser closer;
        session.grant(kRights, QStringLiteral("1110"));
        addBrands(session, {QStringLiteral("MAR1")});
        Editor e;
        e.start();
        QVERIFY(e.form->editRecord());
        e.descrizione()->setText(QStringLiteral("CAMBIATA"));
        // Dropping the table under the open form makes the update fail. PostgreSQL will not drop a
        // table that others refer to without CASCADE, and SQLite has no such clause.
        session.exec(db.engine() == Engine::SQLite ? QStringLiteral("DROP TABLE Marche")
                                                   : QStringLiteral("DROP TABLE Marche CASCADE"));
        QVERIFY(!e.form->saveRecord());
        QVERIFY(e.editing());
        QCOMPARE(e.descrizione()->text(), QStringLiteral("CAMBIATA"));
        QCOMPARE(e.codice()->text(), QStringLiteral("MAR1"));
        QCOMPARE(host.last(), QStringLiteral("001100000000"));
    }

    void findByExample_data() { addEngineRows(); }
    // The fields of a new record serve as the search pattern, and findRecord(true) narrows the
    // rows to those that match.
    void findByExample()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        // The codes are picked so that a live wildcard would show: "a_" would then match AB1, A_1
        // and A%2, but taken literally it finds A_1 alone.
        addBrands(session, {QStringLiteral("AB1"), QStringLiteral("A_1"), QStringLiteral("A%2"), QStringLiteral("B1")});
        Editor e;
        e.start();
        QVERIFY(e.form->newRecord());
        // Typed wildcards match themselves; the codes compare without regard to case.
        e.codice()->setText(QStringLiteral("a_"));
        QVERIFY(e.form->findRecord(true));
        QCOMPARE(e.position(), QStringLiteral("1 di 1"));
        QCOMPARE(e.codice()->text(), QStringLiteral("A_1"));
        // The mode and the pushed string stay as they were.
        QVERIFY(e.editing());
        QCOMPARE(host.last(), QStringLiteral("001100000001"));
        // Starting another new record clears the fields filled by the last search, so the next one
        // goes by the description only.
        QVERIFY(e.form->newRecord());
        // As a wildcard this would find three descriptions. With the percent sign taken literally
        // only "MARCA A%2" is left.
        e.descrizione()->setText(QStringLiteral("marca a%"));
        QVERIFY(e.form->findRecord(true));
        QCOMPARE(e.codice()->text(), QStringLiteral("A%2"));
        QCOMPARE(e.position(), QStringLiteral("1 di 1"));
        QVERIFY(e.form->newRecord());
        e.codice()->setText(QStringLiteral("Z"));
        // A search without a match still returns true; the empty result shows only in the
        // position.
        QVERIFY(e.form->findRecord(true));
        QCOMPARE(e.position(), QStringLiteral("0 di 0"));
        // Passing false drops the pattern and brings back all four rows.
        QVERIFY(e.form->findRecord(false));
        QCOMPARE(e.position(), QStringLiteral("1 di 4"));
    }

    void startAgainAndEscape_data() { addEngineRows(); }
    // Covers starting a form that is already open, then leaving it in two steps.
    void startAgainAndEscape()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordingHost host;
        TestResponder responder;
        session.grant(kRights, QStringLiteral("1110"));
        addBrands(session, {QStringLiteral("MAR1"), QStringLiteral("MAR2")});
        Editor e;
        // An RID of 0 shows the first row, just as the default -1 does.
        e.start(false, 0);
        QCOMPARE(e.position(), QStringLiteral("1 di 2"));
        QVERIFY(e.form->setNextRecord());
        QVERIFY(e.form->editRecord());
        e.descrizione()->setText(QStringLiteral("LOST"));
        // A second start on the open window drops the edit and shows the first row.
        e.start();
        QVERIFY(!e.editing());
        QCOMPARE(e.position(), QStringLiteral("1 di 2"));
        QCOMPARE(host.last(), QStringLiteral("110010011100"));
        // Still one after two starts, so starting again does not repeat this call to the host.
        QCOMPARE(host.keyboards, 1);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Marche WHERE DESCRIZIONE = 'LOST'")).toInt(), 0);
        // Escape in edit mode cancels and keeps the window; a second one closes it.
        QVERIFY(e.form->editRecord());
        // The first call only ends the edit. With no edit open, the next one closes the window,
        // and the form is then deleted from the event loop.
        e.form->esci();
        QVERIFY(e.form->isVisible());
        QVERIFY(!e.editing());
        e.form->esci();
        QTRY_VERIFY(e.form.isNull());
        QCOMPARE(host.last(), QStringLiteral("000000000000"));
    }
};

QTEST_MAIN(tst_SimpleForm)
#include "tst_simpleform.moc"
