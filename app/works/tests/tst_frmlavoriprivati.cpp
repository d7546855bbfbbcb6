// The private-work window on both engines: the button strings by rights and mode, the
// opening refused without the view right, ESC, what a row shows, the mandatory check,
// the numbers, the save and its failures, the delete, the pages and the award state.

#include "LavoriFixture.h"

#include <RecordWindowDriver.h>

#include <CAdoSqlServer.h>
#include <ChildGrid.h>
#include <ChildTable.h>
#include <DatePicker.h>
#include <ErrorWindowCloser.h>
#include <Globals.h>
#include <OpenRequest.h>
#include <TestSession.h>
#include <WindowRegistry.h>
#include <WorkWindows.h>
#include <frmLavoriPrivati.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::test::lavori;

namespace {

// The registry key of the window. registered() looks it up and the drivers below are given it, so
// it must match the name under which registerWorkWindows() registers the window.
const QString kLavori = QStringLiteral("frmLavoriPrivati");
// Compared whole with the message box text, so the line break and the mix of accented letters and
// plain apostrophes are part of what is checked.
const QString kInUse = QStringLiteral("Attenzione! Il Progressivo scelto è gia' utilizzato in un'altro lavoro "
                                      "privato.\nDigitare un nuovo progressivo oppure lasciare vuoto il campo per "
                                      "assegnare automaticamente il primo progressivo disponibile.");
const QString kRefused =
    QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo "
                   "utente.\n\nPer ulteriori informazioni contattare l'amministratore del sistema.");

// The window with a list of its own whose rows a test table takes.
class LavoriConProva : public frmLavoriPrivati {
public:
    // The extra list is declared in the constructor, so it is already in place when the driver
    // opens the window. Its table is created by failures() alone, so only that test can use this
    // class.
    LavoriConProva()
    {
        grid = new ChildGrid(QStringLiteral("flxProva"), this);
        grid->setFormatString(QStringLiteral("<Valore   "));
        // The first name is the table, the second its column that points back to the work. The
        // table made in failures() has just that column and "Valore", hence withoutRID().
        addChild({QStringLiteral("LavoriProva"), QStringLiteral("FK_LavoriPrivati")})
            .withoutRID()
            .bind(grid)
            .integer(QStringLiteral("Valore"), 0);
    }
    // Public so that failures() can add a row through the driver's window().
    ChildGrid *grid = nullptr;
};

// Client, referent and region as a search leaves them.
template <class Driver>
void fillMandatory(Driver &w)
{
    // Only the "tag" property is set, because it holds the key of the chosen record while the text
    // is what the user sees. Key 1 exists both as a contact and as a region once addCodes() has
    // run.
    for (const char *box : {"txtCliente", "txtReferente", "txtRegione"})
        w.template child<QLineEdit>(box)->setProperty("tag", QStringLiteral("1"));
}

// Reads the keys in tab order, so a test can check which pages exist, their order and duplicates
// without depending on the captions. The list is a copy: call it again after a change of state.
template <class Driver>
QStringList pageKeys(Driver &w)
{
    auto *tabs = w.template child<QTabBar>("tbsLavori");
    QStringList keys;
    for (int i = 0; i < tabs->count(); ++i)
        keys << tabs->tabData(i).toString();
    return keys;
}

} // namespace

// Apart from registered(), the tests take the same path: a database and session for the engine of
// the current row, works put in by SQL, a driver that opens the window under a rights string, then
// button presses and checks on both the widgets and the stored rows. Message boxes are answered
// from a queue, so an answer has to be queued before the action that asks. Remote mode is a
// global, held by a Remote object that must outlive the window under test.
class tst_frmLavoriPrivati : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the window's name is known to all of them.
    void initTestCase() { registerWorkWindows(); }

    void registered()
    {
        QVERIFY(WindowRegistry::instance().isRegistered(kLavori));
        // Built directly, without driver or session, so the size and the child names are checked
        // on the bare constructor.
        frmLavoriPrivati w;
        QCOMPARE(w.size(), QSize(687, 556));
        for (int n = 0; n <= 12; ++n)
            QVERIFY(w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(n)));
        // The browse buttons run from 0 to 13, one more than the frames. The index is passed as
        // the failure text because the loop would otherwise not tell which button is missing.
        for (int n = 0; n <= 13; ++n)
            QVERIFY2(w.findChild<QWidget *>(QStringLiteral("cmdSfoglia_%1").arg(n)), qPrintable(QString::number(n)));
    }

    // The strings by position, over one work and none, in view and print only.
    void viewStrings_data() { addEngineRows(); }
    // Each character of the string is one button, 1 for enabled. With no works only 1, 10 and 11
    // are on; a single work adds 2 and 5; a following work adds 8 and 9; a preceding one adds 6
    // and 7. That is why the third of twelve gives "110011111110".
    void viewStrings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        {
            // The block destroys the driver and its window before the rows change, so the next
            // window reads the new data from the start.
            Lavori w(session, kLavori);
            QVERIFY(w.open(byId(0)));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
            QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
        }
        // The codes go in here once, so the later addWorks() is called with false. Otherwise it
        // would insert the same contacts and region a second time.
        addCodes(session);
        session.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto) VALUES (400, 1, 'Solo')"));
        {
            Lavori w(session, kLavori);
            QVERIFY(w.open(byId(0)));
            QCOMPARE(w.buttons(), QStringLiteral("110010000110"));
        }
        // Work 400 has to go before the twelve are added, or the position would count thirteen.
        session.exec(QStringLiteral("DELETE FROM LavoriPrivati"));
        addWorks(session, false);
        {
            Lavori w(session, kLavori);
            QVERIFY(w.open(byId(0)));
            QCOMPARE(w.buttons(), QStringLiteral("110010011110"));
            // Two steps from the first work, 301, reach 303, which has neighbours on both sides
            // and so turns on all four movement buttons.
            QVERIFY(w.press(ButtonState::Successivo));
            QVERIFY(w.press(ButtonState::Successivo));
            QCOMPARE(w.position(), QStringLiteral("3 di 12"));
            QCOMPARE(w.buttons(), QStringLiteral("110011111110"));
            QVERIFY(w.press(ButtonState::Nuovo));
            QCOMPARE(w.buttons(), QStringLiteral("001100000011"));
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
        }
        {
            // The first character is the right to view and the last the right to print. With just
            // these two, an ID opens in view instead of edit, and buttons 1, 2 and 5 stay off even
            // though a work is shown.
            Lavori w(session, kLavori, QStringLiteral("1001"));
            QVERIFY(w.open(byId(kFirst + 2)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.buttons(), QStringLiteral("000001111110"));
        }
        // The opposite case, everything but print: the ID opens in edit, and the string differs
        // from the full edit string "001100000010" only in position 11.
        Lavori w(session, kLavori, QStringLiteral("1110"));
        QVERIFY(w.open(byId(kFirst + 2)));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
    }

    // An ID opens in edit with the number locked; 0, a deleted ID and -1 the first work
    // in view; remote mode: the edit string, and a missing ID starts a new work.
    void opening_data() { addEngineRows(); }
    // One window is reopened several times with different requests, so the checks also show that
    // the mode of the previous opening does not carry over.
    void opening()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        {
            Lavori w(session, kLavori);
            QVERIFY(w.open(byId(kFirst + 6)));
            QVERIFY(w.window()->isEditing());
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
            QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
            // The window is still editing 307 when these requests arrive. Both 0 and the unknown
            // 999 must take it back to view on the first work, 301.
            for (int rid : {0, 999}) {
                QVERIFY(w.open(byId(rid)));
                QCOMPARE(w.rid(), QString::number(kFirst));
                QVERIFY(!w.window()->isEditing());
            }
        }
        {
            Lavori w(session, kLavori, QStringLiteral("1001"));
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.rid(), QString::number(kFirst));
            QVERIFY(!w.window()->isEditing());
        }
        // The object needs a name: an unnamed temporary would be destroyed at the end of the
        // statement and switch remote mode off again at once. Being declared before the driver, it
        // is also destroyed after it.
        const Remote remote;
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst + 2)));
        // Unlike the local edit string "001100000010", the fifth button is on too. The position
        // label is empty, so there is no "3 di 12" to expect here.
        QCOMPARE(w.buttons(), QStringLiteral("001110000010"));
        QCOMPARE(w.position(), QString());
        QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
        // The same ID 999 that falls back to the first work locally gives a blank record here,
        // with -1 as the RID of a work not stored yet.
        QVERIFY(w.open(byId(999)));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    // Without the view right: the refusal, no window, no button string.
    void noViewRight_data() { addEngineRows(); }
    // The rights string "0111" grants everything except the view right, so the refusal can only
    // come from that one.
    void noViewRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, kLavori, QStringLiteral("0111"));
        // Queued before open(), because the refusal appears while open() is still running.
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.open(byId(kFirst)));
        QCOMPARE(w.messages(), QStringList{kRefused});
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbInformation));
        QVERIFY(!w.window()->isVisible());
        // The host must have been told nothing: neither a window shown nor a button string sent. A
        // hidden window alone would not prove that.
        QCOMPARE(w.host().shown, 0);
        QVERIFY(w.host().states.isEmpty());
    }

    // ESC on an edited work: it cancels, a second one closes; in remote mode each one
    // starts a new work and the window stays.
    void escape_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("remote");
        // engineRow() fills the "engine" column itself, so only the remaining columns are streamed
        // after it.
        for (Engine engine : engines()) {
            engineRow(engine, "edit") << false;
            engineRow(engine, "remote") << true;
        }
    }
    void escape()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(bool, remote);
        addWorks(session);
        // Set before the window is created and in both rows: with false it writes 0, so the local
        // row also starts from a known mode.
        const Remote mode(remote);
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        QVERIFY(w.window()->isEditing());
        // The unsaved text marks the edit. After ESC it must be gone from the box, and at the end
        // the table must still hold "Lavoro 1".
        w.type("txtOggettoLavoro", QStringLiteral("Non salvato"));
        w.window()->esci();
        QVERIFY(w.window()->isVisible());
        if (remote) {
            // Remote mode has no view to fall back to, so cancelling leaves a blank new record
            // instead of work 301.
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.rid(), QStringLiteral("-1"));
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
            QCOMPARE(w.text("txtOggettoLavoro"), QString());
        } else {
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
            QCOMPARE(w.rid(), QString::number(kFirst));
            QCOMPARE(w.text("txtOggettoLavoro"), QStringLiteral("Lavoro 1"));
        }
        // The second ESC finds nothing being edited. Locally it closes the window; in remote mode
        // the window is already on a new record and stays there.
        w.window()->esci();
        QCOMPARE(w.window()->isVisible(), remote);
        if (remote)
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // Discarding the typed text asks for no confirmation, on either ESC.
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(w.scalar(QStringLiteral("SELECT Oggetto FROM LavoriPrivati WHERE RID = %1").arg(kFirst)).toString(),
                 QStringLiteral("Lavoro 1"));
    }

    // The number of a stored work stays locked in edit: after a refresh in remote mode
    // and after the save of a new work, in either mode.
    void numberLocked_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<bool>("refresh");
        for (Engine engine : engines()) {
            engineRow(engine, "remote refresh") << true << true;
            engineRow(engine, "new work saved") << false << false;
            engineRow(engine, "remote new work saved") << true << false;
        }
    }
    // Work 303 is opened in edit first, and all three rows must end in edit on a stored work, by
    // way of a refresh or of a new work.
    void numberLocked()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(bool, remote);
        QFETCH(bool, refresh);
        addWorks(session);
        const Remote mode(remote);
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst + 2)));
        if (refresh) {
            QVERIFY(w.press(ButtonState::Aggiorna));
            // Numbers are shown padded to four digits, so the 3 of work 303 reads "0003".
            QCOMPARE(w.text("txtNumero"), QStringLiteral("0003"));
        } else {
            QVERIFY(w.press(ButtonState::Nuovo));
            // A new work is the one case where the number can be typed. The lock must therefore be
            // released here and come back after the save.
            QVERIFY(!w.child<QLineEdit>("txtNumero")->isReadOnly());
            fillMandatory(w);
            QVERIFY(w.press(ButtonState::Salva));
            // The fixture takes the numbers 1 to 12, so the first one free for the automatic
            // number is 13.
            QCOMPARE(w.text("txtNumero"), QStringLiteral("0013"));
            // Locally a save returns to view and edit has to be asked for again. In remote mode
            // the saved work stays in edit, which the check on the mode below relies on.
            if (!remote)
                QVERIFY(w.press(ButtonState::Modifica));
        }
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
    }

    // What a row shows: the number, the caption, a Null lookup, a rebate, Null amounts, a
    // work without client, a state out of range after an awarded work, a date.
    void display_data() { addEngineRows(); }
    // The rights "1001" open the works in view, so what is read is the stored row as displayed.
    // The same window moves from work to work, which lets a value left over from the previous one
    // show up.
    void display()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, kLavori, QStringLiteral("1001"));
        QVERIFY(w.open(byId(kFirst + 6)));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0007"));
        // The caption takes only the first 50 characters of the subject, while the text box holds
        // all 60.
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Lavori Privati: ") + QString(50, u'x'));
        QCOMPARE(w.text("txtOggettoLavoro"), QString(60, u'x'));
        // The rebate has three decimals and the amounts two, both with a decimal comma: 12.5
        // becomes "12,500".
        QCOMPARE(w.text("txtRibassoImpresa"), QStringLiteral("12,500"));
        QCOMPARE(w.text("txtPenale"), QStringLiteral("0,00"));
        // The box shows the contact's number, 77, not its RID, which is 1; the label next to it
        // shows the name.
        QCOMPARE(w.text("txtCliente"), QStringLiteral("77"));
        QCOMPARE(w.text("lblCliente"), QStringLiteral("Rossi Mario"));
        QCOMPARE(w.text("lblRegione"), QStringLiteral("Lazio"));
        // A Null firm read from a stored row leaves the tag at "0". The blank of a new record uses
        // "-1" instead, as ticksAndBlanks() checks for the client.
        QCOMPARE(w.child<QLineEdit>("txtImpresa")->property("tag").toString(), QStringLiteral("0"));
        // Work 307 is the one stored with 7 in OpereSubappalto; the others have 1.
        QCOMPARE(w.text("optNessuna"), QStringLiteral("1"));
        QCOMPARE(w.child<DatePicker>("dtpInizioLavori")->value().toDate(), QDate(2035, 3, 15));
        // Work 306 comes straight after one whose client is 77, so an empty box proves that the
        // Null client cleared it.
        QVERIFY(w.open(byId(kFirst + 5)));
        QCOMPARE(w.rid(), QString::number(kFirst + 5));
        QCOMPARE(w.text("txtCliente"), QString());
        // The awarded work is opened first on purpose. Work 305 has state 9, which matches no
        // option; it must fall back to "optEsperire" and 0 rather than keep the choice of work
        // 301.
        QVERIFY(w.open(byId(kFirst)));
        QCOMPARE(w.text("optAggiudicazioneSi"), QStringLiteral("1"));
        QVERIFY(w.open(byId(kFirst + 4)));
        QCOMPARE(w.text("optEsperire"), QStringLiteral("1"));
        QCOMPARE(w.window()->statoAggiudicazione(), 0);
    }

    // Client and region missing: the lines, "(auto)", nothing written.
    void mandatory_data() { addEngineRows(); }
    // The referent alone is given, so the message must list the client and the region, in that
    // order, and nothing else.
    void mandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtNumero", QString());
        w.child<QLineEdit>("txtReferente")->setProperty("tag", QStringLiteral("1"));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Cliente] Obbligatorio.\n"
                                                          " - Campo [Regione] Obbligatorio.\n")});
        // The failed check itself fills the emptied number, in lower case. A new record starts
        // with "(Auto)", and the comparison is case-sensitive, so the two are told apart.
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(auto)"));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM LavoriPrivati")), 12);
    }

    // The counter at 6: 7 in use is skipped; a typed 20 is taken; the next draw goes on;
    // a typed number in use shows the message; what the save stores.
    void numberingAndSave_data() { addEngineRows(); }
    // The order of the three saves matters, because the counter and the numbers in use carry over
    // from one to the next: 8 is drawn, 20 is typed, then 9 is drawn.
    void numberingAndSave()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        // Leaves the numbers 1 to 7. With the counter at 6 the next draw would be 7, which work
        // 307 has, so the save must go on to 8.
        session.exec(QStringLiteral("DELETE FROM LavoriPrivati WHERE Numero > 7"));
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 6 WHERE RID = 10"));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(w.press(ButtonState::Nuovo));
        for (const char *box : {"txtCliente", "txtReferente", "txtRegione"})
            w.child<QLineEdit>(box)->setProperty("tag", QStringLiteral("1"));
        // The apostrophe would end an SQL string early if it were not escaped, and the other sign
        // lies outside ASCII; both must come back unchanged.
        w.type("txtOggettoLavoro", QStringLiteral("L'opera ¤ nuova"));
        w.type("chkSopralluogo", QStringLiteral("1"));
        // Typed the Italian way, with a point for thousands and a comma for decimals. The value
        // must reach the IMPORTOLAVORI column as 1234.56.
        w.type("txtImportoLavoriContrattuali", QStringLiteral("1.234,56"));
        QCOMPARE(w.text("txtImportoLavoriOfferto"), QString());
        QVERIFY(w.press(ButtonState::Salva));
        // A snapshot taken after the first save. The checks on AGGIUDICATA and OPERESUBAPPALTO
        // further down still read this one, not the row as saved again.
        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM LavoriPrivati WHERE RID = %1").arg(w.rid()));
        QCOMPARE(row.value("NUMERO").toInt(), 8);
        QCOMPARE(row.value("OGGETTO").toString(), QStringLiteral("L'opera ¤ nuova"));
        QCOMPARE(row.value("SOPRALLUOGO").toInt(), 1);
        QCOMPARE(row.value("PENALE").toInt(), 0);
        QCOMPARE(row.value("IMPORTOLAVORI").toDouble(), 1234.56);
        QVERIFY(row.value("FK_IMPRESA").isNull());
        QVERIFY(row.value("DATAINIZIO").isNull());
        // The offer's amounts left empty are stored Null and stay empty.
        QVERIFY(row.value("IMPORTOLAVORIOFFERTO").isNull());
        QVERIFY(row.value("IMPORTOLAVORIDAPERIZIA").isNull());
        QCOMPARE(w.text("txtImportoLavoriOfferto"), QString());
        // Saved again, they stay Null.
        QVERIFY(w.press(ButtonState::Modifica));
        // The second save starts from values read back from the table, so it would reveal a Null
        // that turned into zero on its way through the box.
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.row(QStringLiteral("SELECT ImportoLavoriOfferto AS O FROM LavoriPrivati WHERE RID = %1").arg(w.rid()))
                    .value("O")
                    .isNull());
        QCOMPARE(row.value("AGGIUDICATA").toInt(), 0);
        QCOMPARE(row.value("OPERESUBAPPALTO").toInt(), 1);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0008"));

        QVERIFY(w.press(ButtonState::Nuovo));
        // A new record resets the tags, so the three mandatory keys have to be set again before
        // each save.
        for (const char *box : {"txtCliente", "txtReferente", "txtRegione"})
            w.child<QLineEdit>(box)->setProperty("tag", QStringLiteral("1"));
        // Number 7 still belongs to work 307. The save returns false and the record stays open, so
        // the same window can go on with another number.
        w.type("txtNumero", QStringLiteral("7"));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{kInUse});
        w.type("txtNumero", QStringLiteral("20"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM LavoriPrivati WHERE Numero = 20")), 1);
        QVERIFY(w.press(ButtonState::Nuovo));
        for (const char *box : {"txtCliente", "txtReferente", "txtRegione"})
            w.child<QLineEdit>(box)->setProperty("tag", QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Salva));
        // The typed 20 did not move the counter. After the 8 drawn earlier the next number is 9,
        // not 21.
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0009"));
    }

    // A save that fails in its transaction, at a list's insert or at its begin, writes
    // neither the work nor its rows nor the counter; the new work stays as typed.
    void failures_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("atBegin");
        for (Engine engine : engines()) {
            engineRow(engine, "child insert") << false;
            engineRow(engine, "begin refused") << true;
        }
    }
    // Both rows must leave the same picture: twelve works, no list rows, the counter at 40 and the
    // typed record still open. Only the point where the save breaks differs.
    void failures()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(bool, atBegin);
        addWorks(session);
        // 41 would be free, so a draw that outlived the failed save would show as 41 in the
        // counter. Finding 40 means the draw was undone with the rest, or never made.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 40 WHERE RID = 10"));
        // Valore is NOT NULL so that an empty row of the extra list is rejected by the engine
        // itself.
        session.exec(QStringLiteral("CREATE TABLE LavoriProva (FK_LavoriPrivati INTEGER, Valore INTEGER NOT NULL)"));
        // Created before the save, because the error window opens during it and nobody is there to
        // close it.
        ErrorWindowCloser closer;
        RecordWindowDriver<LavoriConProva> w(session, kLavori);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillMandatory(w);
        w.type("txtOggettoLavoro", QStringLiteral("Fallito"));
        // Kept so that the connection can be restored: mAdo is a global, and the row counts and
        // later tests need the real database again.
        const QString connection = mAdo->getStrConnection();
        if (atBegin) {
            // The database object cannot connect for it.
            mAdo->TerminateConnection();
            // The old connection is ended first and the string then names a provider and a path
            // that do not exist, so connecting again for the save must fail.
            mAdo->setStrConnection(QStringLiteral("Provider=Nessuno;Data Source=/nessuna/cartella/db.sqlite"));
            QVERIFY(!w.press(ButtonState::Salva));
            // The macro keeps the event loop running while it waits, which gives the error window
            // time to appear and be closed.
            QTRY_VERIFY(closer.closed() > 0);
            mAdo->setStrConnection(connection);
            QVERIFY(mAdo->Connect(connection, QStringLiteral("test")));
            // A refused begin is reported by the error window alone, while the failed insert in
            // the other branch goes through a message box.
            QVERIFY(w.messages().isEmpty());
        } else {
            // A Null into a NOT NULL column.
            w.window()->grid->addItem(QString());
            w.answers().answer(zelmor::ui::vbOK);
            QVERIFY(!w.press(ButtonState::Salva));
            QCOMPARE(w.messages().size(), 1);
            // The description after these lines is the engine's own.
            const QString message = w.messages().first();
            QVERIFY2(message.startsWith(
                         QStringLiteral("Violazione di un vincolo generico\nModulo: CAdoSqlServer\nDescrizione: ")),
                     qPrintable(message));
        }
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM LavoriPrivati")), 12);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM LavoriProva")), 0);
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 10")), 40);
        // The record is still new and its number is back to "(Auto)", so nothing of the failed
        // save is taken for stored.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtOggettoLavoro"), QStringLiteral("Fallito"));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
    }

    // The question, No keeps all; Yes removes the nine lists' rows and the work; a work a
    // protocol entry names stays.
    void deleting_data() { addEngineRows(); }
    // Three attempts on one window: refused by the user, confirmed, and refused by the database
    // because another table refers to the work.
    void deleting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        // Work 307 has number 7, which is the "0007" in the question.
        const int rid = kFirst + 6;
        // One row goes into each of these tables, so a table the delete forgot would leave the
        // final sum above zero.
        const char *const tables[] = {"AllegatiLavori",
                                      "LavoriPrivatiDocForniti",
                                      "LavoriPrivatiDocDaProdurre",
                                      "LavoriPrivatiDocDaProdurreOfferta",
                                      "LavoriPrivatiSubAppalto",
                                      "LavoriPrivatiFasioperative",
                                      "SospRipLavori",
                                      "TipiProgetti",
                                      "TipiProgettiPre"};
        // Starts a single query that adds up the counts: "SELECT 0" is extended by one subquery
        // per table. It gives 0 + 9 x 1 = 9 before the delete and 0 after it.
        QString rows = QStringLiteral("SELECT 0");
        for (const char *table : tables) {
            session.exec(QStringLiteral("INSERT INTO %1 (FK_LavoriPrivati) VALUES (%2)")
                             .arg(QLatin1String(table))
                             .arg(rid));
            rows += QStringLiteral(" + (SELECT COUNT(*) FROM %1)").arg(QLatin1String(table));
        }
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(rid)));
        // The ID opened the work in edit, so this returns to view, where the delete is pressed.
        QVERIFY(w.press(ButtonState::Annulla));
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il LavoroPrivato con progressivo 0007?")});
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbYesNo + zelmor::ui::vbInformation));
        QCOMPARE(count(w, rows), 9);
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(count(w, rows), 0);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM LavoriPrivati WHERE RID = %1").arg(rid)), 0);
        // After the delete the window moves to the first work, 301, which the second half of the
        // test then tries to delete.
        QCOMPARE(w.rid(), QString::number(kFirst));

        // This row refers to work 301 and is what must stop its delete.
        session.exec(
            QStringLiteral("INSERT INTO Protocollo (Numero, Anno, Tipo, FK_LavoroPrivato) VALUES (1, 2024, 1, %1)")
                .arg(kFirst));
        ErrorWindowCloser closer;
        // Drops the two questions already recorded, so that the next question is message 0 and the
        // refusal message 1.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        // Answers are used in the order queued: Yes for the question, then OK for the refusal.
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        // The schema's message names the table as the engine spells it.
        QCOMPARE(w.messages().value(1),
                 QStringLiteral("Impossibile eliminare: il record è usato da altri dati (%1).")
                     .arg(db.engine() == Engine::SQLite ? QStringLiteral("Protocollo") : QStringLiteral("protocollo")));
        QCOMPARE(w.messages().size(), 2);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM LavoriPrivati WHERE RID = %1").arg(kFirst)), 1);
    }

    // Delete on a new work asks nothing and removes nothing; in remote mode a deleted
    // work is followed by a new one.
    void deletingNewAndRemote_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("left");
        const QStringList asked{QStringLiteral("Eliminare il LavoroPrivato con progressivo 0007?")};
        for (Engine engine : engines()) {
            engineRow(engine, "new record") << false << QStringList() << 12;
            engineRow(engine, "remote") << true << asked << 11;
        }
    }
    // The local row presses the button on an unsaved record, so all 12 works remain. The remote
    // row deletes the stored work 307, so 11 do. Both must end on the same blank record.
    void deletingNewAndRemote()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(bool, remote);
        QFETCH(QStringList, questions);
        QFETCH(int, left);
        addWorks(session);
        const Remote mode(remote);
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst + 6)));
        if (!remote)
            QVERIFY(w.press(ButtonState::Nuovo));
        // An answer is queued only where a question is expected.
        if (remote)
            w.answers().answer(zelmor::ui::vbYes);
        // The return value is not compared; the messages, the row count and the mode below decide
        // the outcome.
        w.press(ButtonState::Cancella);
        QCOMPARE(w.messages(), questions);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM LavoriPrivati")), left);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
        // The strings differ only in the fifth button, which remote mode keeps on, as it does in
        // edit.
        QCOMPARE(w.buttons(), remote ? QStringLiteral("001110000011") : QStringLiteral("001100000011"));
    }

    // The pages: unticked only "&Generale" and "Da esperire"; reliable and awarded all
    // thirteen; the question in edit with its answers; "Ultimato" shows the contract
    // panel; normal mode never asks.
    void pages_data() { addEngineRows(); }
    // The first driver has view and print rights only and must never be asked; the second opens
    // the works in edit, where a change of tick or state needs a confirmation.
    void pages()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, kLavori, QStringLiteral("1001"));
        // Work 308 is unticked with state 0, the case with the fewest pages.
        QVERIFY(w.open(byId(kFirst + 7)));
        QCOMPARE(pageKeys(w), QStringList{QStringLiteral("generale")});
        QVERIFY(w.open(byId(kFirst)));
        QCOMPARE(pageKeys(w).size(), 13);
        QCOMPARE(pageKeys(w).at(1), QStringLiteral("doddaprodurre"));
        QCOMPARE(pageKeys(w).at(6), QStringLiteral("documenti"));
        QCOMPARE(pageKeys(w).at(7), QStringLiteral("contratto"));
        QVERIFY(w.open(byId(kFirst + 2)));
        QCOMPARE(pageKeys(w).size(), 13);
        // 7 is the contract page of a work that has all thirteen pages, as checked on work 301
        // just above.
        w.child<QTabBar>("tbsLavori")->setCurrentIndex(7);
        QCOMPARE(w.text("lblAggiudicata"), QStringLiteral("Ultimato"));
        // isVisibleTo() tells whether the panel would be visible if the window were, so the result
        // does not depend on the window being on screen.
        QVERIFY(w.child<QWidget>("pctAggiudicata")->isVisibleTo(w.window()));
        QVERIFY(w.answers().requests().isEmpty());

        Lavori e(session, kLavori);
        QVERIFY(e.open(byId(kFirst + 7)));
        // Without the "Affidabile" tick the award cannot be chosen; "Da esperire" stays available.
        QVERIFY(e.child<QRadioButton>("optEsperire")->isEnabled());
        QVERIFY(!e.child<QRadioButton>("optAggiudicazioneSi")->isEnabled());
        QVERIFY(e.open(byId(kFirst)));
        QVERIFY(e.window()->isEditing());
        // setChecked() runs the window's handler before it returns, so the answer has to be
        // waiting. After No the tick must be back, with the award and the thirteen pages
        // untouched.
        e.answers().answer(zelmor::ui::vbNo);
        e.child<QCheckBox>("chkAffidabile")->setChecked(false);
        QCOMPARE(e.messages(),
                 QStringList{QStringLiteral("Attenzione! Confermare la variazione per il lavoro selezionato?")});
        QCOMPARE(e.answers().requests().first().style, int(zelmor::ui::vbYesNo + zelmor::ui::vbExclamation));
        QVERIFY(e.child<QCheckBox>("chkAffidabile")->isChecked());
        QCOMPARE(e.text("optAggiudicazioneSi"), QStringLiteral("1"));
        QCOMPARE(pageKeys(e).size(), 13);

        // Work 302 is stored as "Non Agg." but unticked, so the tick comes first to make the other
        // states selectable.
        QVERIFY(e.open(byId(kFirst + 1)));
        e.child<QCheckBox>("chkAffidabile")->setChecked(true);
        e.answers().clear();
        e.answers().answer(zelmor::ui::vbNo);
        // The refused change returns to "Non Agg." and must not wipe what belongs to it: the
        // stored 1000 and 900 are still shown.
        e.child<QRadioButton>("optEsperita")->setChecked(true);
        QCOMPARE(e.text("optAggiudicazioneNo"), QStringLiteral("1"));
        QCOMPARE(e.text("txtImportoLavoriDaPerizia"), QStringLiteral("1.000,00"));
        QCOMPARE(e.text("txtImportoLavoriOfferto"), QStringLiteral("900,00"));
        e.answers().answer(zelmor::ui::vbYes);
        // Confirming the award opens the contract pages with blank award data: no firm, marked by
        // the tag "-1", and a rebate of "0,0", which is not the "0,000" of a new record.
        e.child<QRadioButton>("optAggiudicazioneSi")->setChecked(true);
        QCOMPARE(pageKeys(e).size(), 13);
        QCOMPARE(e.text("txtRibassoImpresa"), QStringLiteral("0,0"));
        QCOMPARE(e.child<QLineEdit>("txtImpresa")->property("tag").toString(), QStringLiteral("-1"));
        QVERIFY(e.child<DatePicker>("dtpDataDaEsperire")->value().isNull());
        // The save keeps the page shown.
        auto *tabs = e.child<QTabBar>("tbsLavori");
        // The page is found by its key, since its index depends on which pages the state shows.
        tabs->setCurrentIndex(pageKeys(e).indexOf(QStringLiteral("contratto")));
        QVERIFY(e.press(ButtonState::Salva));
        QCOMPARE(tabs->tabData(tabs->currentIndex()).toString(), QStringLiteral("contratto"));
        // The state moved from 2 to 1 in the table as well, not only on the screen.
        QCOMPARE(count(e, QStringLiteral("SELECT Aggiudicata FROM LavoriPrivati WHERE RID = %1").arg(kFirst + 1)), 1);
    }

    // "Penale" enables its box with "0,00"; unticking the inspection empties its date;
    // a new record after an awarded work shows the blanks.
    void ticksAndBlanks_data() { addEngineRows(); }
    // Work 301 opens in edit, so the ticks can be changed. It is also awarded, which gives the new
    // record further down something to clear.
    void ticksAndBlanks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        w.child<QCheckBox>("chkPenale")->setChecked(true);
        QCOMPARE(w.text("txtPenale"), QStringLiteral("0,00"));
        QVERIFY(w.child<QLineEdit>("txtPenale")->isEnabled());
        w.child<QCheckBox>("chkSopralluogo")->setChecked(true);
        // The date is set while the box is ticked; otherwise finding it Null after unticking would
        // prove nothing.
        w.child<DatePicker>("dtpDataSopralluogo")->setValue(QDateTime(QDate(2030, 1, 2), QTime()));
        w.child<QCheckBox>("chkSopralluogo")->setChecked(false);
        QVERIFY(w.child<DatePicker>("dtpDataSopralluogo")->value().isNull());

        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.child<QLineEdit>("txtCliente")->property("tag").toString(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtImpresa"), QString());
        // The blanks differ by box: the offer's amount is empty, the contract amount "0,00", the
        // rebate "0,000" and the days "0". Empty boxes of the offer are saved as Null, see
        // numberingAndSave().
        QCOMPARE(w.text("txtImportoLavoriOfferto"), QString());
        QCOMPARE(w.text("txtImportoLavoriContrattuali"), QStringLiteral("0,00"));
        QCOMPARE(w.text("txtRibassoImpresa"), QStringLiteral("0,000"));
        QCOMPARE(w.text("txtTempoPrevEsec"), QStringLiteral("0"));
        QCOMPARE(w.text("optEsperire"), QStringLiteral("1"));
        // Work 301 had thirteen pages; the blank has to take twelve of them away.
        QCOMPARE(pageKeys(w).size(), 1);
        QVERIFY(w.child<DatePicker>("dtpInizioLavori")->value().isNull());
    }

    // The award states in edit: "Non Agg." with its panel and amounts; a stored
    // "Ultimato" keeps the contract pages, once, also when it becomes "Agg."; another
    // state takes them away and "Ultimato" brings them back; a refused change keeps
    // the state with its panels; an awarded work without "Affidabile" shows its
    // contract frame.
    void awardStates_data() { addEngineRows(); }
    void awardStates()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, kLavori);
        // The answer is queued before the option is set, because the question comes up inside
        // setChecked(). An option already chosen emits no signal, so its answer would stay in the
        // queue for the next question.
        const auto choose = [&](const char *option, zelmor::ui::VbMsgBoxResult answer) {
            w.answers().answer(answer);
            w.child<QRadioButton>(option)->setChecked(true);
        };
        const auto shown = [&](const char *panel) { return w.child<QWidget>(panel)->isVisibleTo(w.window()); };
        const QString question = QStringLiteral("Attenzione! Confermare la variazione per il lavoro selezionato?");

        QVERIFY(w.open(byId(kFirst)));
        QVERIFY(w.window()->isEditing());
        // Set only so that its removal by the change of state can be seen.
        w.child<DatePicker>("dtpDataDaEsperire")->setValue(QDateTime(QDate(2030, 1, 2), QTime()));
        choose("optAggiudicazioneNo", zelmor::ui::vbYes);
        QCOMPARE(w.messages(), QStringList{question});
        QVERIFY(shown("pctImpresa"));
        QVERIFY(shown("pctImporti"));
        QVERIFY(!shown("pctAggiudicazioneSI"));
        // Work 301 has Null in both amounts; choosing "Non Agg." shows them as zero rather than
        // empty.
        QCOMPARE(w.text("txtImportoLavoriDaPerizia"), QStringLiteral("0,00"));
        QCOMPARE(w.text("txtImportoLavoriOfferto"), QStringLiteral("0,00"));
        QVERIFY(w.child<DatePicker>("dtpDataDaEsperire")->value().isNull());
        // Six of the thirteen pages go with the award and seven stay.
        QCOMPARE(pageKeys(w).size(), 7);
        QVERIFY(!pageKeys(w).contains(QStringLiteral("contratto")));

        QVERIFY(w.open(byId(kFirst + 2)));
        QCOMPARE(pageKeys(w).size(), 13);
        QVERIFY(shown("pctDataUltimazione"));
        // Refused: the state, its panels and pages stay.
        choose("optEsperita", zelmor::ui::vbNo);
        // The radio button had already moved when the question came up, so No has to put
        // "Ultimato" back along with its panel.
        QCOMPARE(w.text("optUltimato"), QStringLiteral("1"));
        QVERIFY(shown("pctDataUltimazione"));
        QCOMPARE(pageKeys(w).size(), 13);
        // Both states use the contract pages. They are already there, so the change must not add
        // them again, and only the panel with the completion date goes.
        choose("optAggiudicazioneSi", zelmor::ui::vbYes);
        QCOMPARE(pageKeys(w).size(), 13);
        QCOMPARE(pageKeys(w).count(QStringLiteral("contratto")), 1);
        QVERIFY(!shown("pctDataUltimazione"));
        choose("optEsperita", zelmor::ui::vbYes);
        QCOMPARE(pageKeys(w).size(), 7);
        choose("optUltimato", zelmor::ui::vbYes);
        QCOMPARE(pageKeys(w).size(), 13);
        auto *tabs = w.child<QTabBar>("tbsLavori");
        tabs->setCurrentIndex(pageKeys(w).indexOf(QStringLiteral("contratto")));
        QCOMPARE(w.text("lblAggiudicata"), QStringLiteral("Ultimato"));
        QVERIFY(shown("pctAggiudicata"));
        // One question for work 301 and four for work 303. Opening a work also sets the options,
        // but must not ask.
        QCOMPARE(w.messages().size(), 5);

        // Work 304 is awarded but unticked: it has the general page and the six contract pages,
        // without the offer pages between them.
        QVERIFY(w.open(byId(kFirst + 3)));
        QCOMPARE(pageKeys(w), (QStringList{"generale", "contratto", "docdaprodurrelavoro", "prgesecutiva",
                                           "faseoperativa", "subappalto", "annotazioni"}));
        tabs->setCurrentIndex(1);
        // The contract page is tab 1 here and tab 7 on a ticked work, but its frame is 6. The
        // frame must be found by the page's key and not by the tab's index.
        QCOMPARE(w.window()->currentFrame(), 6);
        QVERIFY(w.child<QWidget>("FraMain_6")->isVisibleTo(w.window()));
        QCOMPARE(w.text("lblAggiudicata"), QStringLiteral("Agg."));
        QCOMPARE(w.messages().size(), 5);

        // A new record, and no work left: the blank shows "Da esperire" alone.
        for (const bool none : {false, true}) {
            // Both rounds start from the thirteen pages of work 301, so whatever the blank fails
            // to remove would show. The round that deletes all works has to be the last.
            QVERIFY(w.open(byId(kFirst)));
            QCOMPARE(pageKeys(w).size(), 13);
            if (none) {
                QVERIFY(w.press(ButtonState::Annulla));
                // Deleted behind the window's back; the refresh then finds no work and has to show
                // the blank by itself.
                session.exec(QStringLiteral("DELETE FROM LavoriPrivati"));
                QVERIFY(w.press(ButtonState::Aggiorna));
                QCOMPARE(w.text("lblPosition"), QStringLiteral("0 di 0"));
            } else {
                QVERIFY(w.press(ButtonState::Annulla));
                QVERIFY(w.press(ButtonState::Nuovo));
            }
            QCOMPARE(pageKeys(w), QStringList{QStringLiteral("generale")});
            QCOMPARE(w.text("optEsperire"), QStringLiteral("1"));
            QVERIFY(shown("pctEsperita"));
            QVERIFY(!shown("pctAggiudicazioneSI"));
            QVERIFY(!shown("pctImporti"));
        }
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmLavoriPrivati)
#include "tst_frmlavoriprivati.moc"
