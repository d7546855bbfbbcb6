// The posting reasons: the accounts as lookup fields (stored Null, typed and left,
// typed and saved, unknown, "Nuovo" in the search), the due-date flag, the query by
// example through the joined accounts and a delete that nothing refers to.

#include "CodeTableTest.h"

#include <BrowseStandIn.h>
#include <frmCausali.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSet>

using namespace zelmor::test;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

// Serves twice as the name under which each test opens its window.
const QString kName = QStringLiteral("frmCausali");
using Driver = RecordWindowDriver<frmCausali>;
// Object names of the four account boxes, for the checks that must hold in the same way for each
// of them.
const char *const kAccountBoxes[] = {"txtDare1", "txtDare2", "txtAvere1", "txtAvere2"};

// Inserts an account and reads its ID back by code, so a code may be used once per test. The texts
// go into the SQL as they are; a quote in one would end the literal early.
qint32 addAccount(TestSession &session, const QString &code, const QString &description)
{
    session.exec(
        QStringLiteral("INSERT INTO PianoConti (CODICE, DESCRIZIONE) VALUES ('%1', '%2')").arg(code, description));
    return session.scalar(QStringLiteral("SELECT RID FROM PianoConti WHERE CODICE = '%1'").arg(code)).toInt();
}

// dare1 is a piece of SQL and not a value: the default goes in as the keyword NULL, and a caller
// with an account passes QString::number(id). The flag is written as given, which lets a test
// store -1 and see how the window treats it.
qint32 addReason(TestSession &session, const QString &code, int flag = 0, const QString &dare1 = QStringLiteral("NULL"))
{
    session.exec(QStringLiteral("INSERT INTO Causali (CODICE, DESCRIZIONE, GENERASCADENZE, FK_CONTODARE1) "
                                "VALUES ('%1', 'CAUSALE %1', %2, %3)")
                     .arg(code)
                     .arg(flag)
                     .arg(dare1));
    return session.scalar(QStringLiteral("SELECT RID FROM Causali WHERE CODICE = '%1'").arg(code)).toInt();
}

// The box shows the code while its tag property carries the account ID as text. The tests below
// meet four states: -1 in a new record, empty for a stored Null, 0 after an unknown code, and
// otherwise the ID.
QString tag(const Driver &w, const char *box)
{
    return w.child<QLineEdit>(box)->property("tag").toString();
}

// Opened on the first reason, in edit, the window active (leaving a field needs it).
bool editFirst(Driver &w)
{
    // The steps depend on one another, and && stops at the first that fails, so Modifica is not
    // pressed in a window that did not open or become active.
    return w.open(opening(-1)) && activate(w.window()) && w.press(ButtonState::Modifica);
}

} // namespace

// The tests count rows and read columns of Causali without a WHERE, so each relies on starting
// with that table empty and on the rows it adds itself.
class tst_frmCausali : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a test function once for each row that its _data function adds, here the
    // database engines.
    void withoutAccounts_data() { addEngineRows(); }
    void withoutAccounts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Declared after the session and so destroyed before it; the window does not outlive the
        // connection it works on.
        Driver w(session, kName, QStringLiteral("1110"));
        // The second argument asks for a new record at once, and this window is expected to ignore
        // it and stay in Browse.
        QVERIFY(w.open(opening(-1, true)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse); // no start-new here
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Causali"));
        QCOMPARE(w.text("lblInfo_2"), QStringLiteral("  Conti Ammessi"));
        QVERIFY(w.press(ButtonState::Nuovo));
        // Before anything is typed, a new record marks its accounts with -1, which must not reach
        // the database: the query after the save expects NULL in the four keys.
        for (const char *box : kAccountBoxes)
            QCOMPARE(tag(w, box), QStringLiteral("-1"));
        w.type("txtCodice", QStringLiteral("VEN"));
        w.type("txtDescrizione", QStringLiteral("VENDITE"));
        QVERIFY(w.press(ButtonState::Salva));
        // One count covers the whole row. It is 1 only if the record exists, the untouched flag
        // was stored as 0 and none of the four keys took a value.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Causali WHERE GENERASCADENZE = 0 AND FK_CONTODARE1 IS "
                                         "NULL AND FK_CONTODARE2 IS NULL AND FK_CONTOAVERE1 IS NULL AND "
                                         "FK_CONTOAVERE2 IS NULL"))
                     .toInt(),
                 1);
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Causale: VENDITE"));
        // After the save the boxes hold what a stored Null gives, an empty tag, and no longer the
        // -1 of the new record.
        for (const char *box : kAccountBoxes) {
            QCOMPARE(tag(w, box), QString());
            QCOMPARE(w.text(box), QString());
        }
    }

    // A stored -1 shows ticked and saves 1; a stored account shows its code and label.
    void flagAndStoredAccount_data() { addEngineRows(); }
    void flagAndStoredAccount()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 cassa = addAccount(session, QStringLiteral("0101"), QStringLiteral("CASSA"));
        // Both special cases sit in one row: the flag as -1 and a debit account by its ID.
        const qint32 rid = addReason(session, QStringLiteral("INC"), -1, QString::number(cassa));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(rid)));
        QCOMPARE(w.text("chkGeneraScad"), QStringLiteral("1"));
        QCOMPARE(w.text("txtDare1"), QStringLiteral("0101"));
        QCOMPARE(w.text("lblDare1"), QStringLiteral("CASSA"));
        QCOMPARE(tag(w, "txtDare1"), QString::number(cassa));
        // Saving without a change is the point here: it turns the stored -1 into 1, and the
        // account key has to come through unchanged.
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.row(QStringLiteral("SELECT GENERASCADENZE, FK_CONTODARE1 FROM Causali")),
                 (QVariantMap{{"GENERASCADENZE", 1}, {"FK_CONTODARE1", cassa}}));
    }

    // Typed codes: saved from the field, left and unknown, saved unknown.
    void typedAccounts_data() { addEngineRows(); }
    void typedAccounts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 cassa = addAccount(session, QStringLiteral("0101"), QStringLiteral("CASSA"));
        const qint32 banca = addAccount(session, QStringLiteral("0102"), QStringLiteral("BANCA"));
        addReason(session, QStringLiteral("INC"), 0, QString::number(cassa));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(editFirst(w));

        auto *dare1 = w.child<QLineEdit>("txtDare1");
        // The focus stays in the box through the save, so the typed code has to be looked up by
        // Salva itself and not by leaving the field.
        dare1->setFocus();
        w.type("txtDare1", QStringLiteral("0102"));
        QVERIFY(w.press(ButtonState::Salva));
        // The stored key moves from CASSA to BANCA, so the ID follows the typed code and the one
        // loaded with the record is dropped.
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_CONTODARE1 FROM Causali")).toInt(), banca);
        QCOMPARE(w.text("lblDare1"), QStringLiteral("BANCA"));

        QVERIFY(w.press(ButtonState::Modifica));
        auto *avere2 = w.child<QLineEdit>("txtAvere2");
        avere2->setFocus();
        w.type("txtAvere2", QStringLiteral("999"));
        // The reply is queued before the press because the message comes up while Salva is still
        // running.
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(0), QStringLiteral("Codice: 999 inesistente!"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtAvere2"), QString());
        // An unknown code empties the box and sets the tag to 0, unlike the empty tag of an
        // untouched box. The last save of this test stores that 0 as NULL.
        QCOMPARE(tag(w, "txtAvere2"), QStringLiteral("0"));

        // This takes the focus out of txtAvere2, which the refused save has already emptied, so it
        // raises no second message about 999.
        dare1->setFocus();
        w.type("txtDare1", QStringLiteral("999"));
        w.answers().answer(vbOK);
        // This time Tab does the lookup by leaving the field, with no save involved. The message
        // is the second of the test, hence index 1.
        QTest::keyClick(dare1, Qt::Key_Tab);
        QCOMPARE(w.messages().value(1), QStringLiteral("Codice: 999 inesistente!"));
        QCOMPARE(w.text("txtDare1"), QString());
        QCOMPARE(w.text("lblDare1"), QString());
        // The focus goes to a plain text box, so the save starts with no account box being edited
        // and writes both emptied accounts as NULL.
        w.child<QLineEdit>("txtDescrizione")->setFocus();
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Causali WHERE FK_CONTODARE1 IS NULL AND "
                                         "FK_CONTOAVERE2 IS NULL"))
                     .toInt(),
                 1);
        // One message for the refused save and one for the Tab; the emptied boxes caused no
        // further one on the way to the last save.
        QCOMPARE(w.messages().size(), 2);
    }

    // The search fills by ID; "Nuovo" and deactivation change nothing.
    void searchAndDeactivation_data() { addEngineRows(); }
    void searchAndDeactivation()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Takes the place of the search window: it records what was asked for and returns the ID
        // queued with answer().
        BrowseStandIn browse;
        const qint32 cassa = addAccount(session, QStringLiteral("0101"), QStringLiteral("CASSA"));
        addReason(session, QStringLiteral("INC"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(editFirst(w));

        // -1 stands for the "Nuovo" choice, which brings back no account, so the text and the tag
        // of the box must stay empty.
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        QCOMPARE(browse.requests.size(), 1);
        // The ID is the first column and the list is sorted by code. A change to this statement in
        // the window has to be repeated here.
        QCOMPARE(browse.requests.at(0).sql,
                 QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM PianoConti ORDER BY CODICE"));
        QVERIFY(browse.requests.at(0).showNew);
        QCOMPARE(w.text("txtAvere1"), QString());
        QCOMPARE(tag(w, "txtAvere1"), QString());

        // The same button now gets a real ID, and the window has to find the code and the
        // description from it.
        browse.answer(cassa);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        QCOMPARE(w.text("txtAvere1"), QStringLiteral("0101"));
        QCOMPARE(w.text("lblAvere1"), QStringLiteral("CASSA"));

        auto *dare2 = w.child<QLineEdit>("txtDare2");
        dare2->setFocus();
        w.type("txtDare2", QStringLiteral("999"));
        // Activating another window also takes the focus from txtDare2, but the user has not left
        // the field. There must be no lookup: no message, and 999 still in the box.
        QWidget other;
        other.show();
        QVERIFY(activate(&other));
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(w.text("txtDare2"), QStringLiteral("999"));
        QVERIFY(activate(w.window()));
        w.child<QLineEdit>("txtDescrizione")->setFocus();
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_CONTOAVERE1 FROM Causali")).toInt(), cassa);
    }

    void findAndDelete_data() { addEngineRows(); }
    void findAndDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 cassa = addAccount(session, QStringLiteral("0101"), QStringLiteral("CASSA"));
        // VEN has an account and VEC has none. Both must be found, so the join to the accounts may
        // not drop a reason whose account is Null.
        addReason(session, QStringLiteral("VEN"), 0, QString::number(cassa));
        addReason(session, QStringLiteral("VEC"));
        addReason(session, QStringLiteral("ACQ"));
        Driver w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(opening(-1)));
        // The blank record doubles as the search form: what is typed into it becomes the criteria
        // when Trova is pressed.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("VE"));
        QVERIFY(w.press(ButtonState::Trova));
        // A set, since the number of different records counts here and not their order.
        QSet<qint32> found(w.window()->recordKeys().begin(), w.window()->recordKeys().end());
        QCOMPARE(found.size(), 2);
        QVERIFY(w.text("txtCodice").startsWith(QStringLiteral("VE")));

        // Drops the criteria and shows the full list again. It starts at ACQ, the lowest code,
        // which the delete question below confirms.
        QVERIFY(w.window()->findRecord(false));
        const qint32 rid = w.rid().toInt();
        // A document type now points at this reason, and the delete is still expected to go
        // through: this reference does not hold it back.
        session.exec(QStringLiteral("INSERT INTO TipoDocumenti (CODICE, FK_CAUSALE) VALUES ('FT', %1)").arg(rid));
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare il record ACQ?"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Causali")).toInt(), 2);
    }
};

// The test class is declared in a .cpp file, so the moc code for its Q_OBJECT has to be included
// below it.
QTEST_MAIN(tst_frmCausali)
#include "tst_frmcausali.moc"
