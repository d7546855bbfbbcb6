// The chart of accounts driven offscreen: the button states, the code test on leaving
// the code and before a save (format, the levels above, a stored code), delete with
// its dependents and a posting reason, find, and the account tree as a dialog.

#include "CodeTableTest.h"

#include <WindowRegistry.h>
#include <accounts/frmPianoConti.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zelmor::test;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

// Checks the chart-of-accounts window against accounts that addAccount puts straight into the
// table, mostly before the window opens. newEntry types a code and keeps the focus in it; the test
// then either tabs out through leaveCode or saves from the field, since both must run the same
// code test. Expected message boxes are answered from a queue filled beforehand, and the texts
// they showed are compared afterwards. AccountTree puts a test dialog in the window registry for
// as long as it is in scope.
const QString kName = QStringLiteral("frmPianoConti");
using Driver = RecordWindowDriver<frmPianoConti>;

// The lengths in the message are per level and add up: a mastro code has 2 characters, a conto 5
// and a sottoconto 8, as in "01", "01001" and "01001001".
const QString kFormatMessage =
    QStringLiteral("Formato Codice Errato!\nMASTRO  = 2 Caratteri\nCONTO = 3 Caratteri\nSOTTOCONTO = 3 Caratteri");
const QString kInvalidMessage =
    QStringLiteral("Attenzione! Il codice inserito non è valido: \nMastro e/o Conto non trovati.");

// Inserts without the window's code test, so a test can store an account whose upper levels do not
// exist. The RID is looked up by code, so each code should be added only once.
qint32 addAccount(TestSession &session, const QString &code, const QString &description)
{
    // QString::replace changes the string in place, hence the copy. Apostrophes are doubled for
    // the SQL literal: ATTIVITA' is sent as ATTIVITA''.
    QString quoted = description;
    session.exec(QStringLiteral("INSERT INTO PianoConti (CODICE, DESCRIZIONE) VALUES ('%1', '%2')")
                     .arg(code, quoted.replace(u'\'', QStringLiteral("''"))));
    return session.scalar(QStringLiteral("SELECT RID FROM PianoConti WHERE CODICE = '%1'").arg(code)).toInt();
}

// The account tree as the chart opens it: it keeps the account it was started on and
// ends its run holding the answer given (0: the one it was started on).
class RicercaContoStandIn : public QDialog, public OpenableWindow {
public:
    explicit RicercaContoStandIn(QList<qint32> &started, qint32 answer) : m_started(started), m_answer(answer) {}
    // Notes which account the chart asked for and sets it as the result at once, so the property
    // is already right if exec has no other answer to give.
    bool startMe(const OpenRequest &request) override
    {
        m_started << request.rid;
        setProperty("RIDConto", request.rid);
        return true;
    }
    // Returns at once without showing a dialog or running an event loop. It reports Accepted in
    // both cases, so "no answer" reaches the chart as the RID it passed in itself.
    int exec() override
    {
        if (m_answer > 0)
            setProperty("RIDConto", m_answer);
        return Accepted;
    }

private:
    // A reference to the list in AccountTree, which must therefore outlive the dialog.
    QList<qint32> &m_started;
    qint32 m_answer;
};

// Registers the dialog factory for its own lifetime. The factory captures this object, so the tree
// has to be opened while it is alive. Both instances use the same registry name, so one must go
// out of scope before the next is made.
struct AccountTree {
    explicit AccountTree(qint32 answer)
    {
        WindowRegistry::instance().registerWindow(QStringLiteral("frmRicercaConto"),
                                                  [this, answer] { return new RicercaContoStandIn(started, answer); });
    }
    ~AccountTree() { WindowRegistry::instance().unregisterWindow(QStringLiteral("frmRicercaConto")); }
    // The RIDs passed to the tree, in the order it was opened; an empty list means that it was not
    // opened.
    QList<qint32> started;
};

// A new entry with the code typed and the code field holding the focus, the window active.
bool newEntry(Driver &w, const QString &code)
{
    // The window is activated first because a widget can hold the focus only in an active window.
    if (!activate(w.window()) || !w.press(ButtonState::Nuovo))
        return false;
    auto *codice = w.child<QLineEdit>("txtCodice");
    codice->setFocus();
    w.type("txtCodice", code);
    // The caller gets false when the focus did not stay in the code, since leaving it or saving
    // from it would then test nothing.
    return codice->hasFocus();
}

// A real Tab key moves the focus along the chain, so a test can see whether the window brings it
// back to the code.
void leaveCode(const Driver &w)
{
    QTest::keyClick(w.child<QLineEdit>("txtCodice"), Qt::Key_Tab);
}

} // namespace

class tst_PianoConti : public QObject {
    Q_OBJECT
private slots:
    void buttonStates_data() { addEngineRows(); }
    void buttonStates()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        {
            Driver w(session, kName, QStringLiteral("1110"));
            QVERIFY(w.open());
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Piano dei Conti"));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
            QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
            QVERIFY(w.press(ButtonState::Nuovo));
            QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
            QCOMPARE(w.text("lblFormato"), QStringLiteral("00 000 000 (Mastro | Conto | Sottoconto)"));
        }
        addAccount(session, QStringLiteral("01"), QStringLiteral("ATTIVITA'"));
        addAccount(session, QStringLiteral("01001"), QStringLiteral("CASSA"));
        addAccount(session, QStringLiteral("01001001"), QStringLiteral("CASSA CONTANTI"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        QCOMPARE(w.buttons(), QStringLiteral("110010011100"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Conto: ATTIVITA'"));
        QVERIFY(w.press(ButtonState::Modifica));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Ultimo));
        // The labels name the levels above the account shown, found by the leading parts of its
        // code: "01" gives ATTIVITA' and "01001" gives CASSA.
        QCOMPARE(w.text("txtCodice"), QStringLiteral("01001001"));
        QCOMPARE(w.text("lblMastro"), QStringLiteral("ATTIVITA'"));
        QCOMPARE(w.text("lblConto"), QStringLiteral("CASSA"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Conto: CASSA CONTANTI"));
    }

    // Leaving a code of the wrong length, and saving from it, show the format message
    // and keep the focus in the code; nothing is saved.
    void wrongLength_data()
    {
        // This table crosses engines with codes, so it adds the engine column itself instead of
        // calling addEngineRows.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (const auto &[engine, id] : engineRows())
            for (const char *code : {"0", "010", "0100", "010010", "0100100", "010010010"})
                QTest::newRow(qPrintable(engine + u' ' + QLatin1String(code))) << id << QString::fromLatin1(code);
    }
    void wrongLength()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(QString, code);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QVERIFY(newEntry(w, code));
        w.answers().answer(vbOK);
        leaveCode(w);
        QCOMPARE(w.messages(), QStringList{kFormatMessage});
        QCOMPARE(QApplication::focusWidget(), w.child("txtCodice"));

        // The description is filled in so that the code is what stops the save. The focus is still
        // in the code at this point.
        w.type("txtDescrizione", QStringLiteral("CONTO"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // The messages accumulate over the test: one from leaving the field, one from the save.
        QCOMPARE(w.messages(), (QStringList{kFormatMessage, kFormatMessage}));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(), 0);
    }

    // A new conto or sottoconto needs the levels above it; without them the entry is
    // given up for the account shown before, by leaving the code as by saving from it.
    void levelsAbove_data()
    {
        // The first stored code matters twice: it may or may not supply the level above, and it is
        // the account the window must fall back to when the entry is given up.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("mastro");
        QTest::addColumn<QString>("conto");
        for (const auto &[engine, id] : engineRows()) {
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", qPrintable(engine), name);
            };
            // The stored mastro "02" does not help "01001", which needs "01".
            row("conto without mastro") << id << QStringList{"02"} << "01001" << false << ""
                                        << "";
            row("conto") << id << QStringList{"01"} << "01001" << true << "MASTRO 01"
                         << "";
            row("sottoconto without conto") << id << QStringList{"01"} << "01001001" << false << "MASTRO 01"
                                            << "";
            row("sottoconto") << id << QStringList{"01", "01001"} << "01001001" << true << "MASTRO 01"
                              << "CONTO 01001";
            // A two-character code has no level above it, so it passes although only an unrelated
            // mastro is stored.
            row("mastro") << id << QStringList{"02"} << "01" << true << ""
                          << "";
        }
    }
    void levelsAbove()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(QStringList, stored);
        QFETCH(QString, code);
        QFETCH(bool, passes);
        ZELMOR_TEST_SESSION(db, session);
        // The description is built from the level and the code, such as "MASTRO 01" or "CONTO
        // 01001", which are the texts expected in the two labels.
        for (const QString &level : std::as_const(stored))
            addAccount(session, level,
                       (level.size() == 2 ? QStringLiteral("MASTRO ") : QStringLiteral("CONTO ")) + level);
        // Both runs share one database, and leaving the code has to come first because it stores
        // nothing. After a successful save the same code would be a stored account, and typing it
        // would open that account for editing.
        for (bool saving : {false, true}) {
            Driver w(session, kName, QStringLiteral("1110"));
            QVERIFY(w.open());
            QVERIFY(newEntry(w, code));
            w.type("txtDescrizione", QStringLiteral("NUOVO ") + code);
            // An answer is queued only where a message is expected.
            if (!passes)
                w.answers().answer(vbOK);
            if (saving)
                QCOMPARE(w.press(ButtonState::Salva), passes);
            else
                leaveCode(w);
            QCOMPARE(w.messages(), passes ? QStringList{} : QStringList{kInvalidMessage});
            if (!passes) {
                // The refused entry is dropped, not kept open for correction: the window is back
                // in browse mode on the first stored account.
                QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
                QCOMPARE(w.text("txtCodice"), stored.first());
                continue;
            }
            if (!saving) {
                QFETCH(QString, mastro);
                QFETCH(QString, conto);
                QCOMPARE(w.text("lblMastro"), mastro);
                QCOMPARE(w.text("lblConto"), conto);
                continue;
            }
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
            QCOMPARE(w.scalar(QStringLiteral("SELECT DESCRIZIONE FROM PianoConti WHERE CODICE = '%1'").arg(code)),
                     QVariant(QStringLiteral("NUOVO ") + code));
            QCOMPARE(w.text("txtCodice"), code);
        }
        // Of the two runs only the save may add a row, and only for a code that passes. For the
        // sottoconto case that makes 2 + 1 = 3 accounts.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(),
                 int(stored.size()) + (passes ? 1 : 0));
    }

    // A stored code typed into a new entry edits that account: by leaving the code, or
    // by a save from it, which then stops.
    void storedCodeEdits_data() { addEngineRows(); }
    void storedCodeEdits()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addAccount(session, QStringLiteral("01"), QStringLiteral("ATTIVITA'"));
        const qint32 conto = addAccount(session, QStringLiteral("01001"), QStringLiteral("CASSA"));
        // The second run starts from what the first one saved: CASSA becomes CASSA SEDE and then
        // CASSA FILIALE. That is why the description is read again at the start of each run.
        for (bool saving : {false, true}) {
            const QVariant before =
                session.scalar(QStringLiteral("SELECT DESCRIZIONE FROM PianoConti WHERE RID = %1").arg(conto));
            Driver w(session, kName, QStringLiteral("1110"));
            QVERIFY(w.open());
            QVERIFY(newEntry(w, QStringLiteral("01001")));
            // This save returns false without any message, because it switches from the new entry
            // to the stored account instead of storing anything.
            if (saving)
                QVERIFY(!w.press(ButtonState::Salva));
            else
                leaveCode(w);
            QVERIFY(w.messages().isEmpty());
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QCOMPARE(w.rid(), QString::number(conto));
            QCOMPARE(w.text("txtDescrizione"), before.toString());
            QVERIFY(w.child<QLineEdit>("txtCodice")->isReadOnly());
            const QString typed = saving ? QStringLiteral("CASSA FILIALE") : QStringLiteral("CASSA SEDE");
            w.type("txtDescrizione", typed);
            // The focus is moved to the description so that the second save is not one made from
            // the code field.
            w.child("txtDescrizione")->setFocus();
            QVERIFY(w.press(ButtonState::Salva));
            // The count stays at 2, so the save updated the stored account and did not insert
            // another.
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(), 2);
            QCOMPARE(w.scalar(QStringLiteral("SELECT DESCRIZIONE FROM PianoConti WHERE RID = %1").arg(conto)),
                     QVariant(typed));
        }
    }

    // The edit of a stored account tests its code on leaving too.
    void editTestsCode_data() { addEngineRows(); }
    void editTestsCode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The conto is stored without its mastro "01", which is possible only by inserting it
        // directly. Its unchanged code then fails the test for the levels above, and the edit is
        // given up.
        addAccount(session, QStringLiteral("01001"), QStringLiteral("CASSA"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QVERIFY(activate(w.window()));
        QVERIFY(w.press(ButtonState::Modifica));
        w.child("txtCodice")->setFocus();
        w.answers().answer(vbOK);
        leaveCode(w);
        QCOMPARE(w.messages(), QStringList{kInvalidMessage});
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
    }

    void deleteAccount_data() { addEngineRows(); }
    void deleteAccount()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addAccount(session, QStringLiteral("01"), QStringLiteral("ATTIVITA'"));
        const qint32 conto = addAccount(session, QStringLiteral("01001"), QStringLiteral("CASSA"));
        addAccount(session, QStringLiteral("01002"), QStringLiteral("BANCA"));
        // This posting reason refers to 01001 by RID, so the database itself must refuse to delete
        // that account.
        session.exec(QStringLiteral("INSERT INTO Causali (CODICE, DESCRIZIONE, FK_CONTODARE1) VALUES ('INC', "
                                    "'INCASSO', %1)")
                         .arg(conto));
        Driver w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open());
        // One answer is enough here: the dependents are found before the delete question is asked,
        // so the refusal is the only message.
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Cancella)); // its conti begin with "01"
        QCOMPARE(w.messages(), QStringList{QStringLiteral(
                                   "Impossibile eliminare il conto: esistono conti o sottoconti che ne dipendono.")});
        // The mask 0x70 keeps only the icon bits of the message box style, so the check does not
        // depend on which buttons were shown.
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbExclamation));

        QVERIFY(w.press(ButtonState::Successivo));
        // Clearing drops the earlier messages too, so index 0 is the first message of the next
        // press.
        w.answers().clear();
        w.answers().answer(vbYes).answer(vbOK);   // the question, then the constraint's report
        QVERIFY(!w.press(ButtonState::Cancella)); // a posting reason names it
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare il record 01001?"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(), 3);
        QCOMPARE(w.text("txtCodice"), QStringLiteral("01001"));

        QVERIFY(w.press(ButtonState::Successivo));
        w.answers().clear();
        w.answers().answer(vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(), 3);
        // There is no clear between the refused and the accepted delete, so the second question is
        // found at index 1.
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(1), QStringLiteral("Eliminare il record 01002?"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti WHERE CODICE = '01002'")).toInt(), 0);
        // 01002 was the last account, and after its delete the window shows the first of the two
        // that remain.
        QCOMPARE(w.text("txtCodice"), QStringLiteral("01"));
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));

        // With the posting reason gone, the tree can be removed from the bottom up: deleting 01001
        // leaves the window on 01, which the next press deletes.
        session.exec(QStringLiteral("DELETE FROM Causali"));
        QVERIFY(w.press(ButtonState::Ultimo));
        w.answers().answer(vbYes).answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QVERIFY(w.press(ButtonState::Cancella)); // "01" has no conti left
        // The first two messages are the questions about 01002 and are skipped.
        QCOMPARE(w.messages().mid(2), (QStringList{"Eliminare il record 01001?", "Eliminare il record 01?"}));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PianoConti")).toInt(), 0);
    }

    // Find by the beginning of a description with an apostrophe; a new code typed for
    // the query that is no stored account is only tested, not opened.
    void findAccounts_data() { addEngineRows(); }
    void findAccounts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addAccount(session, QStringLiteral("01"), QStringLiteral("ATTIVITA'"));
        addAccount(session, QStringLiteral("02"), QStringLiteral("PASSIVITA'"));
        addAccount(session, QStringLiteral("02001"), QStringLiteral("DEBITI D'ESERCIZIO"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        // Nuovo supplies the blank fields in which the search is typed.
        QVERIFY(w.press(ButtonState::Nuovo));
        // The apostrophe is part of the search text, so the query has to quote it properly to find
        // DEBITI D'ESERCIZIO.
        w.type("txtDescrizione", QStringLiteral("DEBITI D'"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("02001"));
        // The mastro label must be filled even though the found set holds only 02001 and not 02
        // itself.
        QCOMPARE(w.text("lblMastro"), QStringLiteral("PASSIVITA'"));
        // Called with false, it brings back the full list of three accounts, starting at the
        // first.
        QVERIFY(w.window()->findRecord(false));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
    }

    // The account tree starts on the account shown; its answer is shown in view, also
    // from an edit; without an answer nothing changes.
    void accountTree_data() { addEngineRows(); }
    void accountTree()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 first = addAccount(session, QStringLiteral("01"), QStringLiteral("ATTIVITA'"));
        const qint32 fifth = addAccount(session, QStringLiteral("05"), QStringLiteral("RICAVI"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        {
            // An answer of 0 leaves the tree on the account it was started with. This object must
            // be gone before the next one registers the same name.
            AccountTree tree(0);
            w.child<QPushButton>("cmdSfoglia_0")->click();
            QCOMPARE(tree.started, QList<qint32>{first});
            QCOMPARE(w.text("txtCodice"), QStringLiteral("01"));
        }
        AccountTree tree(fifth);
        QVERIFY(activate(w.window()));
        QVERIFY(w.press(ButtonState::Modifica));
        w.child("txtDescrizione")->setFocus();
        QTest::keyClick(w.child("txtDescrizione"), Qt::Key_F3); // in edit, F3 only from the code
        QVERIFY(tree.started.isEmpty());
        // Unlike F3 from the description, the button opens the tree during an edit. The edit then
        // ends in browse mode on the chosen account, with no message shown.
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QCOMPARE(tree.started, QList<qint32>{first});
        QCOMPARE(w.rid(), QString::number(fifth));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("05"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QVERIFY(w.messages().isEmpty());
    }
};

QTEST_MAIN(tst_PianoConti)
#include "tst_pianoconti.moc"
