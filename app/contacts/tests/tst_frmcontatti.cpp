// The contact window on both engines: opening by rights and ID, the button strings,
// display, lookup codes, the number, save, find, navigation, delete, remote mode and
// the hand-back event.

#include "ContattiFixture.h"

#include <BrowseStandIn.h>
#include <ContactWindows.h>
#include <Globals.h>
#include <LookupField.h>
#include <WindowRegistry.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>

using namespace zelmor::test;

namespace {

// Remote mode for one scope.
struct Remote {
    // Sets a global, so a window made or opened while the object lives sees remote mode.
    Remote() { ModalitaRemota = 1; }
    // Runs on early exit too: a failed QVERIFY returns from the slot, and the mode must not stay
    // on for the next test. It resets to 0, not to an earlier value, so scopes of this type must
    // not be nested.
    ~Remote() { ModalitaRemota = 0; }
};

// The tip expected while the number is still to be drawn; insertAndUpdate checks that it is empty
// once the record is saved.
const QString kAutoTip = QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\"");

// The engine rows of the tables that carry further columns. Tests that vary by engine alone call
// addEngineRows() instead.
const std::pair<Engine, const char *> kEngines[] = {{Engine::SQLite, "sqlite"}, {Engine::PostgreSQL, "postgres"}};

// A row "<engine> <case>" of a table whose first column is "engine".
QTestData &engineRow(const std::pair<Engine, const char *> &engine, const char *name)
{
    // Gives tags such as "sqlite all blank". The engine number is already streamed, so the caller
    // goes on with the second column; a table that does not declare "engine" first would get its
    // values in the wrong columns.
    return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(engine.second), QLatin1String(name))))
           << int(engine.first);
}

// The record toolbar's commands by name, "Rilascia" the find button released, "esci"
// the window's exit.
bool run(Contatti &w, const QString &command)
{
    // Holds just the commands the step lists use. A step with another toolbar name, such as Salva,
    // has to be added here first.
    static const QHash<QString, int> commands{
        {"Nuovo", ButtonState::Nuovo}, {"Modifica", ButtonState::Modifica},     {"Annulla", ButtonState::Annulla},
        {"Trova", ButtonState::Trova}, {"Successivo", ButtonState::Successivo}, {"Ultimo", ButtonState::Ultimo},
    };
    // The window's exit returns nothing to test, so this step counts as done; whether it cancelled
    // or closed shows in the checks after the steps.
    if (command == QLatin1String("esci")) {
        w.window()->esci();
        return true;
    }
    // Calls the find directly with false, because the table of commands has no entry for a
    // released button.
    if (command == QLatin1String("Rilascia"))
        return w.window()->findRecord(false);
    // An unknown name becomes -1, which is no entry of the table, instead of the 0 that a plain
    // value() would give and that could pass for a real button.
    return w.press(commands.value(command, -1));
}

// Types "name=text" entries into the controls.
void typeAll(Contatti &w, const QStringList &entries)
{
    // Splits at the first "=" and keeps the rest whole, so "txtDenominazione=a=b" types "a=b". An
    // entry without "=" types an empty text.
    for (const QString &entry : entries)
        w.type(entry.section(u'=', 0, 0).toUtf8().constData(), entry.section(u'=', 1));
}

} // namespace

// Apart from the first test, each slot takes a database and a session for the engine of its row,
// fills in the fixture contacts and drives the window through Contatti. The current user has ID 0
// and the public contacts belong to user 5, so 11 of the 12 contacts are in view. Steps within a
// slot build on each other: a failed check leaves the slot at once, and moving a step changes the
// counts, positions and messages expected after it.
class tst_frmContatti : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, which open the window by its registered name.
    void initTestCase() { registerContactWindows(); }

    void registeredAndPaged()
    {
        QVERIFY(WindowRegistry::instance().isRegistered(kContatti));
        // Made directly, with neither session nor database: this test looks at the static layout
        // alone.
        frmContatti w;
        auto *tabs = w.findChild<QTabBar *>(QStringLiteral("tbsContatti"));
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 5);
        const QStringList captions{"&Generale", "&Indirizzi", "A&nnotazioni", "&Allegati", "A&ltre informazioni"};
        // Checks captions and frames together. That FraMain_0 to FraMain_4 exist must be proved
        // here, since the lambda below uses the frame it finds without a null test.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(tabs->tabText(i), captions.at(i));
            QVERIFY(w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(i)));
        }
        QCOMPARE(tabs->tabToolTip(1), QStringLiteral("Indirizzo postale - E-mail - Sito Web"));
        // Each field on its page.
        const auto on = [&](const char *name, int frame) {
            // Names are read as UTF-8 because of "txtSocietà". A missing field gives false rather
            // than a null pointer passed on.
            QWidget *field = w.findChild<QWidget *>(QString::fromUtf8(name));
            return field && w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(frame))->isAncestorOf(field);
        };
        QVERIFY(on("txtNumero", 0) && on("txtSocietà", 0) && on("chkPrivato", 0) && on("cmbTitolo", 0));
        QVERIFY(on("txtNazioneCasa", 1) && on("txtSitoWeb", 1) && on("txtAnnotazioni", 2));
        QVERIFY(on("txtCCBancarie", 4) && on("txtModPagamento", 4) && on("txtPos4", 4));
        QCOMPARE(w.size(), QSize(598, 464));
        // With no record and no rights given, the tenth flag alone is on.
        QCOMPARE(w.getFormInfoState(), QStringLiteral("000000000100"));
    }

    void strings_data() { addEngineRows(); }
    // Follows the twelve button flags through the states of the window under several rights. The
    // blocks share one database, and the later ones first cut it down to one contact and then to
    // none, so their order matters.
    void strings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        {
            // The menu: a new record with "(Auto)".
            Contatti w(session, kContatti, QStringLiteral("1110"));
            QVERIFY(w.open(byId(-1)));
            // A new record lights the third, fourth and twelfth flags; an existing one in edit has
            // the first two of these without the twelfth.
            QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
            QCOMPARE(w.child<QLineEdit>("txtNumero")->toolTip(), kAutoTip);
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Contatti"));
            // By ID: that contact in edit; cancel gives the view strings.
            QVERIFY(w.open(byId(103)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.buttons(), QStringLiteral("110011111100"));
            // The total is the ten public contacts plus the user's own private one. "Altro
            // Privato" would sort before "Contatto A", so if it were counted this would read "4 di
            // 12".
            QCOMPARE(w.position(), QStringLiteral("3 di 11"));
            QVERIFY(w.press(ButtonState::Primo));
            // On the first contact the sixth and seventh flags go out, the two that lead
            // backwards; the eighth and ninth stay on.
            QCOMPARE(w.buttons(), QStringLiteral("110010011100"));
            // Previous on the first, next on the last: nothing changes.
            QVERIFY(w.press(ButtonState::Precedente));
            QCOMPARE(w.position(), QStringLiteral("1 di 11"));
            QVERIFY(w.press(ButtonState::Ultimo));
            QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Mio Privato"));
            QVERIFY(w.press(ButtonState::Successivo));
            // The step past the end succeeds but stays on the last contact. The find test relies
            // on this to know when its walk is over.
            QCOMPARE(w.position(), QStringLiteral("11 di 11"));
            w.window()->formDeactivated();
            // Deactivation clears the shared toolbar, while the window still reports its own
            // string below. As it stands on the last contact, the eighth and ninth flags are off
            // there.
            QCOMPARE(w.buttons(), QStringLiteral("000000000000"));
            QCOMPARE(w.window()->getFormInfoState(), QStringLiteral("110011100100"));
            // ID 0 and the other user's private contact: the first by name in view.
            for (const qint32 rid : {0, 111}) {
                // An ID that leads to no visible contact is no error: open succeeds, and in view
                // mode instead of edit.
                QVERIFY(w.open(byId(rid)));
                QVERIFY(!w.window()->isEditing());
                QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Contatto A"));
            }
        }
        {
            // With the first right alone a new record cannot be begun, so the same request for -1
            // lands on the list, at its first contact.
            Contatti w(session, kContatti, QStringLiteral("1000"));
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.buttons(), QStringLiteral("000000011100"));
            QVERIFY(w.press(ButtonState::Successivo));
            // One step on, the sixth and seventh flags join in, since there is now a contact
            // before this one.
            QCOMPARE(w.buttons(), QStringLiteral("000001111100"));
        }
        {
            Contatti w(session, kContatti, QStringLiteral("0111"));
            // The answer has to be queued before open, because the message comes up while open is
            // still running.
            w.answers().answer(zelmor::ui::vbOK);
            QVERIFY(!w.open(byId(-1)));
            QCOMPARE(w.messages().size(), 1);
            QVERIFY(w.messages().at(0).startsWith(QStringLiteral("Accesso negato!\n")));
            // A refused open must also leave the window hidden, not just return false.
            QVERIFY(!w.window()->isVisible());
        }
        session.exec(QStringLiteral("DELETE FROM Contatti WHERE RID <> 101"));
        {
            Contatti w(session, kContatti, QStringLiteral("1100"));
            QVERIFY(w.open(byId(0)));
            // With a single contact the four navigation flags are off together. The fifth is off
            // as well, as these rights lack the third digit.
            QCOMPARE(w.buttons(), QStringLiteral("110000000100"));
        }
        session.exec(QStringLiteral("DELETE FROM Contatti"));
        {
            Contatti w(session, kContatti, QStringLiteral("1100"));
            QVERIFY(w.open(byId(0)));
            // Compared with the single contact above, the second flag has gone too: there is
            // nothing to edit.
            QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
            // A new record begun on an empty window and cancelled: the (first) nothing.
            QVERIFY(w.press(ButtonState::Nuovo));
            QVERIFY(w.press(ButtonState::Annulla));
            // "-1" is the ID the window gives when it shows no stored record; find and the failed
            // saves below test for the same value.
            QCOMPARE(w.rid(), QStringLiteral("-1"));
            QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
        }
    }

    // A company or bank that is another user's private contact shows neither number
    // nor name; its ID stays and a save writes it back. The user's own private one shows.
    void privateLinks_data() { addEngineRows(); }
    // The hidden link lives in the box's "tag" property while text and label stay empty. A save
    // that took the empty text for "no link" would wipe out the reference.
    void privateLinks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        // 111 belongs to user 5 and 112 to the current user, so contacts 106 and 107 differ just
        // in whether their link may be shown.
        session.exec(QStringLiteral("UPDATE Contatti SET FK_Contatto = 111, FK_Banca = 111 WHERE RID = 106"));
        session.exec(QStringLiteral("UPDATE Contatti SET FK_Contatto = 112, FK_Banca = 112 WHERE RID = 107"));
        Contatti w(session, kContatti, QStringLiteral("1110"));
        QVERIFY(w.open(byId(106)));
        QVERIFY(w.window()->isEditing());
        for (const auto &[box, label] :
             {std::pair{"txtSocietà", "lblSocietà"}, std::pair{"txtCCBancarie", "lblCCBancarie"}}) {
            QCOMPARE(named<QLineEdit>(w, box)->text(), QString());
            QCOMPARE(named<QLabel>(w, label)->text(), QString());
            // The tag still holds the RID, which is what the save has to write.
            QCOMPARE(tagOf(w, box), QStringLiteral("111"));
        }
        // Changes an unrelated field so that the update has something to prove: Posizione is new
        // and both links are as before.
        w.type("txtPosizione", QStringLiteral("Nuova posizione"));
        QVERIFY(w.press(ButtonState::Salva));
        // The row's keys are the column names in capitals, whichever engine answers.
        QCOMPARE(w.row(QStringLiteral("SELECT FK_Contatto, FK_Banca, Posizione FROM Contatti WHERE RID = 106")),
                 (QVariantMap{{"FK_CONTATTO", 111}, {"FK_BANCA", 111}, {"POSIZIONE", "Nuova posizione"}}));

        QVERIFY(w.open(byId(107)));
        // A linked contact's number is shown plain, as "31"; the contact's own number is padded,
        // as display shows with "0012".
        QCOMPARE(named<QLineEdit>(w, "txtSocietà")->text(), QStringLiteral("31"));
        QCOMPARE(named<QLabel>(w, "lblSocietà")->text(), QStringLiteral("Mio Privato"));
        QCOMPARE(named<QLabel>(w, "lblCCBancarie")->text(), QStringLiteral("Mio Privato"));
    }

    void display_data() { addEngineRows(); }
    void display()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        session.exec(QStringLiteral("UPDATE Contatti SET FK_Titolo = 2, FK_Contatto = 101, FK_Pagamento = 1, "
                                    "FK_Banca = 103 WHERE RID = 106"));
        // The window is made before the third title is inserted, which lets the check on contact
        // 107 show that titles are read again for an edit.
        Contatti w(session, kContatti);
        session.exec(QStringLiteral("INSERT INTO Titoli (RID, CODICE, DESCRIZIONE) VALUES (3, 'ING', 'Ing.')"));
        session.exec(QStringLiteral("UPDATE Contatti SET FK_Titolo = 3 WHERE RID = 107"));
        QVERIFY(w.open(byId(102)));
        // The number is padded to four digits: 12 becomes "0012". A longer one is left whole, as
        // 12345 for contact 110 below.
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0012"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Contatti: Contatto B"));
        // A nation that is NULL in the record leaves the tag empty, whereas a missing category
        // gives "0", as contact 105 shows, and a nation emptied by hand gives "-1", as in
        // lookupCodes.
        QCOMPARE(tagOf(w, "txtNazione"), QString());
        QCOMPARE(tagOf(w, "txtNazioneCasa"), QString());
        QCOMPARE(tagOf(w, "txtCategoria"), QStringLiteral("1"));
        QCOMPARE(w.text("lblCategoria"), QStringLiteral("Clienti"));
        // The contact is public but owned by user 5, and only the owner may change the private
        // mark.
        QVERIFY(!w.child<QCheckBox>("chkPrivato")->isEnabled());
        // Saves without a change. Owner, private mark and number must come through untouched, so
        // editing another user's contact does not take it over.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Privato FROM Contatti WHERE RID = 102")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_Utente FROM Contatti WHERE RID = 102")).toInt(), 5);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM Contatti WHERE RID = 102")).toInt(), 12);

        // The two nations differ on purpose: with the same value in both, a mix-up of the fields
        // would go unnoticed.
        QVERIFY(w.open(byId(101)));
        QCOMPARE(w.text("txtNazione"), QStringLiteral("IT"));
        QCOMPARE(w.text("lblNazione"), QStringLiteral("Italia"));
        QCOMPARE(w.text("txtNazioneCasa"), QStringLiteral("FR"));
        QCOMPARE(w.text("lblNazioneCasa"), QStringLiteral("Francia"));
        // Stored as -1 and shown as "1". In the other direction insertAndUpdate types "1" and
        // finds -1 in the table.
        QCOMPARE(w.text("chkPersonaFisica"), QStringLiteral("1"));
        QVERIFY(w.open(byId(105)));
        QCOMPARE(tagOf(w, "txtCategoria"), QStringLiteral("0"));
        QVERIFY(w.open(byId(110)));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("12345"));
        // A person as company (every contact may be one), the title, bank and payment.
        QVERIFY(w.open(byId(106)));
        QCOMPARE(tagOf(w, "txtSocietà"), QStringLiteral("101"));
        QCOMPARE(named<QLabel>(w, "lblSocietà")->text(), QStringLiteral("Contatto A"));
        QCOMPARE(w.text("cmbTitolo"), QStringLiteral("Dott."));
        QCOMPARE(w.text("lblCCBancarie"), QStringLiteral("Contatto C"));
        QCOMPARE(w.text("txtModPagamento"), QStringLiteral("RB30"));
        // A title added after the window was made shows at the next record edited.
        QVERIFY(w.open(byId(107)));
        QCOMPARE(w.text("cmbTitolo"), QStringLiteral("Ing."));
        QVERIFY(w.open(byId(112)));
        // Contact 112 belongs to the current user, so the box is free, but just while editing:
        // after the cancel below it is locked again.
        QVERIFY(w.child<QCheckBox>("chkPrivato")->isEnabled());
        QCOMPARE(w.text("chkPrivato"), QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(!w.child<QCheckBox>("chkPrivato")->isEnabled());
        // After another user's contact a new record frees the box again.
        QVERIFY(w.open(byId(102)));
        // The box was locked for user 5's contact; a state carried over from there would keep the
        // user from making a private contact.
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(w.child<QCheckBox>("chkPrivato")->isEnabled());
    }

    // The title clears to none, and a title added meanwhile is offered at the next edit.
    void titles_data() { addEngineRows(); }
    void titles()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        session.exec(QStringLiteral("UPDATE Contatti SET FK_Titolo = 2 WHERE RID = 106"));
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(106)));
        // The pointer is used across save and edit, so the list has to be refilled in the same
        // combo box and not in a new one.
        auto *titolo = w.child<QComboBox>("cmbTitolo");
        QCOMPARE(titolo->currentText(), QStringLiteral("Dott."));
        // The first entry is blank and stands for no title; choosing it writes NULL, not 0.
        QCOMPARE(titolo->itemText(0), QString());
        titolo->setCurrentIndex(0);
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.scalar(QStringLiteral("SELECT FK_Titolo FROM Contatti WHERE RID = 106")).isNull());

        session.exec(QStringLiteral("INSERT INTO Titoli (RID, CODICE, DESCRIZIONE) VALUES (4, 'ARC', 'Arch.')"));
        // The inserted title is not there yet, because the window is in view mode and the list is
        // read again when an edit begins.
        QVERIFY(titolo->findText(QStringLiteral("Arch.")) < 0);
        QVERIFY(w.press(ButtonState::Modifica));
        // Above 0 and not merely found, since index 0 is the blank entry.
        QVERIFY(titolo->findText(QStringLiteral("Arch.")) > 0);
        // Refilling must not select anything by itself: the contact has no title, so the blank
        // entry stays current.
        QCOMPARE(titolo->currentText(), QString());
        w.type("cmbTitolo", QStringLiteral("Arch."));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_Titolo FROM Contatti WHERE RID = 106")).toInt(), 4);
        QCOMPARE(titolo->currentText(), QStringLiteral("Arch."));
    }

    void lookupCodes_data() { addEngineRows(); }
    void lookupCodes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        // Without an active window setFocus and Tab would not move the focus, and the check made
        // on leaving a field would not run.
        QVERIFY(activate(w));
        w.answers().answer(zelmor::ui::vbOK);
        typeAndTab(w, "txtCategoria", QStringLiteral("ZZ"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Codice: ZZ inesistente!")});
        QCOMPARE(w.text("txtCategoria"), QString());
        QCOMPARE(w.text("lblCategoria"), QString());
        // A refused code clears text and label and sets the tag to "0", so the save below finds
        // the category missing.
        QCOMPARE(tagOf(w, "txtCategoria"), QStringLiteral("0"));
        w.type("txtDenominazione", QStringLiteral("Nuovo"));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // This is the second message since the window was made, as the list is not cleared in
        // between. value(1) gives an empty text, not an assertion, if the message never came.
        QCOMPARE(w.messages().value(1), QStringLiteral("Attenzione:\n - Campo [Categoria] Obbligatorio.\n"));

        // A valid code typed, then F5 in the field: its RID is saved; the nation
        // emptied gets "-1" and saves NULL.
        auto *tabs = w.child<QTabBar>("tbsContatti");
        // A field on a hidden page cannot take the focus, so the page is brought to the front
        // before typing.
        tabs->setCurrentIndex(1);
        typeAndTab(w, "txtNazione", QStringLiteral("FR"));
        QCOMPARE(tagOf(w, "txtNazione"), QStringLiteral("2"));
        typeAndTab(w, "txtNazione", QString());
        // "-1" marks a code the user removed; the save turns it into NULL.
        QCOMPARE(tagOf(w, "txtNazione"), QStringLiteral("-1"));
        tabs->setCurrentIndex(0);
        auto *categoria = w.child<QLineEdit>("txtCategoria");
        categoria->setFocus();
        // The code is set without leaving the field, so its tag is not yet 2. The save has to
        // resolve the code in the focused field before it reads the tag.
        categoria->setText(QStringLiteral("FOR"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT FK_Categoria, FK_Nazione FROM Contatti WHERE "
                                                     "Denominazione = 'Nuovo'"));
        // 2 is the RID of "FOR"; the category was missing before, so the value can come only from
        // the code typed just before the save.
        QCOMPARE(row.value("FK_CATEGORIA").toInt(), 2);
        QVERIFY(row.value("FK_NAZIONE").isNull());

        // "ZZ" in the nation then F5: the message, nothing written.
        QVERIFY(w.press(ButtonState::Modifica));
        tabs->setCurrentIndex(1);
        auto *nazione = w.child<QLineEdit>("txtNazione");
        nazione->setFocus();
        nazione->setText(QStringLiteral("ZZ"));
        // Empties the recorded messages as well as the answers, so the comparison below sees just
        // the new one.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Codice: ZZ inesistente!")});
        // A save stopped by a bad code leaves the edit open, so the user can correct it.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        // Deactivating the window with a code typed checks nothing.
        nazione->setText(QStringLiteral("QQ"));
        w.window()->formDeactivated();
        // Still the one message from the save: "QQ" was not looked up. A check here would open a
        // box while the user is turning to another window.
        QCOMPARE(w.messages().size(), 1);
    }

    void typedNumber_data() { addEngineRows(); }
    void typedNumber()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        // "(Auto)" left and the other user's private number: nothing loads.
        typeAndTab(w, "txtNumero", QStringLiteral("(Auto)"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // 30 is the number of "Altro Privato". It is taken but not in view, so leaving the field
        // neither loads that contact nor says anything.
        typeAndTab(w, "txtNumero", QStringLiteral("30"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // Saved with that number: said, the entry kept, nothing drawn over it unseen.
        const int counter = w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 1")).toInt();
        w.type("txtDenominazione", QStringLiteral("Nuovo"));
        // Sets the RID of "CLI" straight into the tag, which is where the save reads the category.
        // It spares the test the typing, the Tab and the lookup.
        w.child<QLineEdit>("txtCategoria")->setProperty("tag", QStringLiteral("1"));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // Uniqueness is checked over the contacts the user cannot see too, and the message does
        // not tell whose number it is.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Il Progressivo scelto è già utilizzato.")});
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("30"));
        QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Nuovo"));
        // Looks for the name in both spellings, so a row written in capitals would be noticed as
        // well.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti WHERE Denominazione = 'NUOVO' OR "
                                         "Denominazione = 'Nuovo'")).toInt(), 0);
        // The counter is as it was read before the save: the refused entry has used up no number.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 1")).toInt(), counter);

        // Number 13 is contact 103 (10 + 3), which is in view. Leaving the field loads it in edit
        // and gives up the new record along with the name typed.
        typeAndTab(w, "txtNumero", QStringLiteral("13"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.rid(), QStringLiteral("103"));
        QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Contatto C"));
    }

    void insertAndUpdate_data() { addEngineRows(); }
    void insertAndUpdate()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        // A known counter makes the next number predictable: the first successful insert below
        // must get 42.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 41 WHERE RID = 1"));
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        // Empty name and no category: both lines, no transaction.
        w.answers().answer(zelmor::ui::vbOK);
        // Name and category are checked together and reported in one box, so one queued answer is
        // enough.
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Descrizione] Obbligatorio.\n"
                                                          " - Campo [Categoria] Obbligatorio.\n")});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        QCOMPARE(w.answers().requests().at(0).title, QCoreApplication::applicationName());
        // The check comes before the draw; otherwise each incomplete attempt would leave a gap in
        // the numbers.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 1")).toInt(), 41);
        QCOMPARE(w.child<QLineEdit>("txtNumero")->toolTip(), kAutoTip);

        // 99 is free, yet the typed number is not kept: the insert draws 42 from the counter, and
        // the count below finds no row with 99.
        w.type("txtNumero", QStringLiteral("99"));
        // The apostrophe would end a text pasted into the SQL, so this shows that the name reaches
        // the table unchanged.
        w.type("txtDenominazione", QStringLiteral("D'Angelo"));
        w.type("txtPosizione", QString::fromUtf8("a¤b"));
        w.type("chkPersonaFisica", QStringLiteral("1"));
        w.child<QLineEdit>("txtCategoria")->setProperty("tag", QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Salva));
        // Read by the drawn number, so an insert that kept 99 would give an empty row here.
        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM Contatti WHERE Numero = 42"));
        QCOMPARE(row.value("DENOMINAZIONE").toString(), QStringLiteral("D'Angelo"));
        QCOMPARE(row.value("POSIZIONE").toString(), QString::fromUtf8("a¤b"));
        QCOMPARE(row.value("FK_UTENTE").toInt(), 0);
        // Needed beside the line above, because NULL also converts to 0: the owner must really be
        // user 0 and not missing.
        QVERIFY(!row.value("FK_UTENTE").isNull());
        QCOMPARE(row.value("PERSONAFISICA").toInt(), -1);
        QCOMPARE(row.value("PRIVATO").toInt(), 0);
        QVERIFY(row.value("FK_TITOLO").isNull());
        QVERIFY(row.value("FK_NAZIONE").isNull());
        QVERIFY(row.value("FK_CONTATTO").isNull());
        // An empty text field is stored as an empty text, while an unset link such as FK_Titolo is
        // NULL. Both halves are tested because toString() gives an empty text for NULL too.
        QVERIFY(!row.value("TELEFONO").isNull());
        QCOMPARE(row.value("TELEFONO").toString(), QString());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti WHERE Numero = 99")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 1")).toInt(), 42);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0042"));
        QCOMPARE(w.child<QLineEdit>("txtNumero")->toolTip(), QString());
        // Outside remote mode a save ends the edit and shows the stored contact, now with its real
        // RID and padded number.
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.rid(), row.value("RID").toString());

        // An update keeps the number and the owner.
        QVERIFY(w.open(byId(104)));
        w.type("txtDenominazione", QStringLiteral("Cambiato"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap updated = w.row(QStringLiteral("SELECT * FROM Contatti WHERE RID = 104"));
        QCOMPARE(updated.value("DENOMINAZIONE").toString(), QStringLiteral("Cambiato"));
        // The counter stands at 42 here; an update that drew a number would show 43 and not 14.
        QCOMPARE(updated.value("NUMERO").toInt(), 14);
        QCOMPARE(updated.value("FK_UTENTE").toInt(), 5);

        // A failed draw, then a refused commit: no row, the counter kept, the edit kept.
        ErrorWindowCloser closer;
        // Taken before the failing saves, so the comparison at the end covers both.
        const int before = w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt();
        // The largest 32-bit value: there is no next number to draw, so the save has to fail
        // without moving the counter.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 2147483647 WHERE RID = 1"));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtDenominazione", QStringLiteral("Fallito"));
        w.child<QLineEdit>("txtCategoria")->setProperty("tag", QStringLiteral("1"));
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 1")).toLongLong(),
                 2147483647LL);
        // Gives the counter room again. The window still holds the failed new record, and the
        // second attempt goes on with the same entries.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 50 WHERE RID = 1"));
        // The title has to be chosen while its row exists; its deletion just below leaves the
        // window with a RID that points nowhere, which the database refuses.
        w.type("cmbTitolo", QStringLiteral("Sig."));
        session.exec(QStringLiteral("DELETE FROM Titoli WHERE RID = 1"));
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QVERIFY(w.messages().value(0).startsWith(QStringLiteral("Violazione di un vincolo generico")));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), before);
        // 50 and not 51: the number belonged to the failed save and is given back with it.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 1")).toInt(), 50);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // No RID may stick to the record, or the next save would take it for an update of a row
        // that does not exist.
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Fallito"));
    }

    // The mandatory check of a new contact: one box, nothing drawn or written, the typed
    // values kept; an emptied number is missing too (nothing is drawn for it).
    void mandatory_data()
    {
        // The columns are declared in the order in which the rows stream their values, with the
        // engine coming first from engineRow().
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("lines");
        const QString numero = QStringLiteral(" - Campo [Numero] Obbligatorio.\n");
        // The message calls the name "Descrizione", although the column and the box are named
        // Denominazione.
        const QString descrizione = QStringLiteral(" - Campo [Descrizione] Obbligatorio.\n");
        const QString categoria = QStringLiteral(" - Campo [Categoria] Obbligatorio.\n");
        for (const auto &engine : kEngines) {
            engineRow(engine, "number emptied") << QString() << QStringLiteral("Rossi") << true << numero;
            // Blanks count as missing. The three lines come in a fixed order: number, name,
            // category.
            engineRow(engine, "all blank")
                << QStringLiteral("   ") << QString() << false << numero + descrizione + categoria;
            // "(Auto)" is a filled number, so just the name is reported; compare the first case,
            // where the number is emptied and does count as missing.
            engineRow(engine, "name of blanks")
                << QStringLiteral("(Auto)") << QStringLiteral("   ") << true << descrizione;
        }
    }
    void mandatory()
    {
        QFETCH(QString, numero);
        QFETCH(QString, name);
        QFETCH(bool, category);
        QFETCH(QString, lines);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 41 WHERE RID = 1"));
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        w.type("txtNumero", numero);
        w.type("txtDenominazione", name);
        // Otherwise the tag stays as the new record set it, which is the missing category.
        if (category)
            w.child<QLineEdit>("txtCategoria")->setProperty("tag", QStringLiteral("1"));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n") + lines});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        QCOMPARE(w.answers().requests().at(0).title, QCoreApplication::applicationName());
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 1")).toInt(), 41);
        // The twelve fixture contacts, the other user's private one included: the count goes to
        // the table, not through the window.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), 12);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // The entry is kept exactly as typed: the three blanks of "all blank" are not trimmed away
        // by the check.
        QCOMPARE(w.text("txtNumero"), numero);
        QCOMPARE(w.text("txtDenominazione"), name);
    }

    void find_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("found");
        // "D'Angelo" is not in the fixture; find() inserts it along with the two "sconto"
        // contacts.
        const QStringList persons{"Contatto A", "Contatto B", "Contatto C", "Contatto D", "D'Angelo"};
        // What a find without criteria gives. An unticked box is itself a condition, so persons
        // and private contacts, "Mio Privato" among them, are left out.
        const QStringList others{"Contatto E", "Contatto F", "Contatto G", "Contatto H", "Contatto I", "Contatto J",
                                 "50% sconto", "500 sconto"};
        // The person box is ticked where the contact sought is a person: number 12 is "Contatto
        // B", which an unticked box would exclude. "50%" must not act as a wildcard, or "500
        // sconto" would match too. A category typed but never looked up finds nothing, rather than
        // being ignored. "(Auto)" and blanks are no criteria.
        const struct {
            const char *name;
            QStringList typed;
            // Holds names, not IDs, because the contacts that find() adds get their RID from the
            // database.
            QStringList found;
        } cases[] = {
            {"apostrophe", {"txtDenominazione=D'Ang", "chkPersonaFisica=1"}, {"D'Angelo"}},
            {"number", {"txtNumero=0012", "chkPersonaFisica=1"}, {"Contatto B"}},
            {"auto and blanks", {"txtNumero=(Auto)", "txtPosizione=   "}, others},
            {"person alone", {"chkPersonaFisica=1"}, persons},
            {"nothing", {}, others},
            {"percent literal", {"txtDenominazione=50%"}, {"50% sconto"}},
            {"unvalidated category", {"txtCategoria=CLI"}, {}},
            {"no match", {"txtDenominazione=Nessuno"}, {}},
            {"own private", {"chkPrivato=1"}, {"Mio Privato"}},
        };
        for (const auto &[engine, label] : {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}})
            for (const auto &c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(label), QLatin1String(c.name))))
                    << int(engine) << c.typed << c.found;
    }
    void find()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, found);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        // The doubled apostrophe is SQL's way to write one inside a text; the stored name is
        // "D'Angelo".
        session.exec(QStringLiteral("INSERT INTO Contatti (Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                                    "VALUES (40, -1, 'D''Angelo', 0, 5), (41, 0, '50% sconto', 0, 5), "
                                    "(42, 0, '500 sconto', 0, 5)"));
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        for (const QString &entry : typed) {
            const QString name = entry.section(u'=', 0, 0);
            w.type(name.toUtf8().constData(), entry.section(u'=', 1));
        }
        // The find starts from the new record: what was typed into it serves as the criteria.
        QVERIFY(w.press(ButtonState::Trova));
        QStringList names;
        // Without a match there is no contact to read, so the walk is skipped and the list of
        // names stays empty.
        if (w.rid() != QStringLiteral("-1"))
            for (;;) {
                names << w.text("txtDenominazione");
                // The position is noted before the step. On the last contact the step changes
                // nothing, so an equal position ends the walk after the last name has been taken.
                const QString at = w.position();
                w.press(ButtonState::Successivo);
                if (w.position() == at)
                    break;
            }
        // The order by name is the engine's collation: compared as sets.
        const int count = int(found.size());
        names.sort();
        found.sort();
        QCOMPARE(names, found);
        // After the walk the window is on the last match, so place and total agree: eight matches
        // give "8 di 8". One arg() fills both "%1".
        QCOMPARE(w.position(), found.isEmpty() ? QStringLiteral("0 di 0")
                                               : QStringLiteral("%1 di %1").arg(count));
    }

    // Cancel goes back to the contact shown before the edit: the first by name after a
    // new record begun on a window that showed none, the first match after a find; the
    // list it leaves is the one navigation then walks.
    void cancelling_data()
    {
        QTest::addColumn<int>("engine");
        // -1 starts with a new record, another value with that contact in edit.
        QTest::addColumn<int>("rid");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("last");
        const char *const person = "chkPersonaFisica=1";
        // Last by name in the full list, so it tells whether navigation has left the matches of a
        // find.
        const char *const all = "Mio Privato";
        const struct {
            const char *name;
            int rid;
            // Entries are parted by blanks, so a value here cannot contain one.
            const char *typed;
            // The names that run() knows. For example, contact 103 opens in edit, Annulla shows it
            // as 3 of 11, Successivo moves to "Contatto D", and Nuovo followed by Annulla must
            // come back there, to 4 of 11.
            const char *steps;
            const char *shown;
            // The total shows which list is active: 11 is the full one, 4 the persons, and 6 the
            // contacts E to J, named "Contatto" with the person box unticked.
            const char *position;
            const char *last;
        } cases[] = {
            {"new on an empty window", -1, "", "Annulla", "Contatto A", "1 di 11", all},
            {"new after a contact", 103, "", "Annulla Successivo Nuovo Annulla", "Contatto D", "4 di 11", all},
            {"after a find", -1, person, "Trova Annulla", "Contatto A", "1 di 4", "Contatto D"},
            {"esci after a find", -1, "txtDenominazione=Contatto", "Trova esci", "Contatto E", "1 di 6", "Contatto J"},
            {"find released", -1, person, "Trova Rilascia Annulla", "Contatto A", "1 di 11", all},
            {"new after a find", -1, person, "Trova Annulla Ultimo Nuovo Annulla", "Contatto D", "4 di 4",
             "Contatto D"},
            {"find without match", -1, "txtDenominazione=Nessuno", "Trova Annulla", "", "0 di 0", ""},
        };
        // Skipping empty parts turns "" into no entries at all; otherwise typeAll() would get one
        // entry without a name.
        const auto list = [](const char *text) { return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts); };
        for (const auto &engine : kEngines)
            for (const auto &c : cases)
                engineRow(engine, c.name) << c.rid << list(c.typed) << list(c.steps) << QString::fromUtf8(c.shown)
                                          << QString::fromUtf8(c.position) << QString::fromUtf8(c.last);
    }
    void cancelling()
    {
        QFETCH(int, rid);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, position);
        QFETCH(QString, last);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(rid)));
        typeAll(w, typed);
        // The step is given as the failure text, so a broken sequence names the step that stopped
        // it.
        for (const QString &step : steps)
            QVERIFY2(run(w, step), qPrintable(step));
        // For the case ending in esci this shows that the exit only cancelled the edit and did not
        // close the window.
        QVERIFY(w.window()->isVisible());
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.text("txtDenominazione"), shown);
        QCOMPARE(w.position(), position);
        // Going to the end proves which list is behind the contact shown: after a find it must
        // stop at the last match and not at "Mio Privato". The comparisons below judge the step,
        // so its result is not tested.
        run(w, QStringLiteral("Ultimo"));
        QCOMPARE(w.text("txtDenominazione"), last);
        // Takes the total out of the expected position: "4 di 11" gives "11", hence "11 di 11" at
        // the end. An empty result stays "0 di 0".
        const QString count = position.section(QStringLiteral(" di "), 1);
        QCOMPARE(w.position(), QStringLiteral("%1 di %1").arg(count));
    }

    void browseAndF3_data() { addEngineRows(); }
    void browseAndF3()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        BrowseStandIn browse;
        // The choice is queued before F3 is pressed: contact 105 is what the browse window will
        // hand back.
        browse.answer(105);
        Contatti w(session, kContatti, QStringLiteral("1000"));
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 1);
        QCOMPARE(browse.requests.at(0).sql,
                 QStringLiteral("SELECT Contatti.RID, CategorieContatti.Descrizione as Categoria, "
                                "Contatti.Denominazione, Contatti.Numero as Progressivo FROM Contatti LEFT JOIN "
                                "CategorieContatti ON Contatti.FK_Categoria = CategorieContatti.RID WHERE "
                                "(Contatti.FK_Utente = ? OR Contatti.Privato = 0)"));
        // The user's ID is bound to the "?" and not written into the text. The condition keeps
        // other users' private contacts out of the list to choose from.
        QCOMPARE(browse.requests.at(0).values.values(), QVariantList{0});
        QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Contatto E"));
        // In edit, F3 outside the number and the lookups opens nothing.
        session.grant(kContatti, QStringLiteral("1100"));
        QVERIFY(w.open(byId(103)));
        QVERIFY(activate(w));
        w.child<QLineEdit>("txtPosizione")->setFocus();
        QTest::keyClick(w.child<QLineEdit>("txtPosizione"), Qt::Key_F3);
        // Still the one request from before, so the key press in this field went nowhere.
        QCOMPARE(browse.requests.size(), 1);
    }

    void deleting_data() { addEngineRows(); }
    void deleting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        // Makes 101 the company of 106, which is what blocks its deletion in the second half.
        session.exec(QStringLiteral("UPDATE Contatti SET FK_Contatto = 101 WHERE RID = 106"));
        session.exec(QStringLiteral("INSERT INTO AllegatiContatti (FK_Contatto, Descrizione, NomeFile, Percorso, "
                                    "Cartella) VALUES (104, 'a', 'x\\a', 'x', 0), (104, 'b', 'x\\b', 'x', 0)"));
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(104)));
        // Leaves the edit that opening by ID begins, as the deletion is asked for from view mode
        // here.
        QVERIFY(w.press(ButtonState::Annulla));
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il contatto Contatto D?")});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbInformation));
        // A "No" must leave the attachments alone too, so nothing may be removed before the
        // answer.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM AllegatiContatti")).toInt(), 2);
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        // The attachments go with their contact; rows left behind would name a contact that no
        // longer exists.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM AllegatiContatti")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti WHERE RID = 104")).toInt(), 0);
        // After a deletion the first contact by name is shown, not the neighbour of the deleted
        // one. It is 101, the very contact the next step tries to delete.
        QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Contatto A"));
        QVERIFY(!w.window()->isEditing());
        // A contact named as another's company: refused, kept and shown.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        // The question and then the refusal: the link is found out after the user has agreed,
        // which is why two answers are queued.
        QCOMPARE(w.messages().size(), 2);
        // Compared in lower case, so the case of the table's name does not matter.
        QCOMPARE(w.messages().at(1).toLower(), QStringLiteral("impossibile eliminare: il record è usato da altri dati (contatti)."));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti WHERE RID = 101")).toInt(), 1);
        QCOMPARE(w.rid(), QStringLiteral("101"));
        QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Contatto A"));
    }

    void remote_data() { addEngineRows(); }
    void remote()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        Remote remote;
        {
            Contatti w(session, kContatti);
            QVERIFY(w.open(byId(103)));
            // Unlike a normal edit, the fifth flag is on as well: there is no view mode to return
            // to, so deletion is offered while editing.
            QCOMPARE(w.buttons(), QStringLiteral("001110000000"));
            QCOMPARE(w.position(), QString());
            // Just the opened contact is held instead of the list of visible ones, which is also
            // why the position is empty.
            QCOMPARE(w.window()->recordKeys().size(), size_t(1));
            w.type("txtDenominazione", QStringLiteral("Remoto"));
            QVERIFY(w.press(ButtonState::Salva));
            // A remote save stays in edit, where a normal one goes back to view.
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Remoto"));
            // Cancel and esci: a new record each time, never closed.
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.buttons(), QStringLiteral("001110000001"));
            w.window()->esci();
            // The second call is the telling one: outside remote mode it would close the window,
            // as exitAndEvent shows.
            w.window()->esci();
            QVERIFY(w.window()->isVisible());
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            // An insert is read again in edit with its number.
            w.type("txtDenominazione", QStringLiteral("Nuovo remoto"));
            w.child<QLineEdit>("txtCategoria")->setProperty("tag", QStringLiteral("1"));
            QVERIFY(w.press(ButtonState::Salva));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QVERIFY(w.text("txtNumero") != QStringLiteral("(Auto)"));
            QVERIFY(w.rid().toInt() > 0);
            // A missing or private ID: a new record.
            for (const qint32 rid : {999, 111}) {
                // An ID that does not exist and one that is hidden look the same from outside;
                // neither falls back to the first contact as the normal mode does.
                QVERIFY(w.open(byId(rid)));
                QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            }
            // A delete starts a new record.
            QVERIFY(w.open(byId(110)));
            w.answers().answer(zelmor::ui::vbYes);
            QVERIFY(w.press(ButtonState::Cancella));
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti WHERE RID = 110")).toInt(), 0);
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.buttons(), QStringLiteral("001110000001"));
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
            // Delete on the unsaved new contact asks nothing and changes nothing.
            const int count = w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt();
            w.press(ButtonState::Cancella);
            // The one message is the question for contact 110. A second question would have found
            // no answer queued.
            QCOMPARE(w.messages().size(), 1);
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), count);
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        }
        {
            Contatti w(session, kContatti, QStringLiteral("1100"));
            QVERIFY(w.open(byId(103)));
            QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
            // Changes the rights under the open window; the next open must already follow them.
            session.grant(kContatti, QStringLiteral("1000"));
            QVERIFY(w.open(byId(103)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.buttons(), QStringLiteral("000000000100"));
            // The name was saved in the block above, so the contact is read from the database and
            // shown without edit.
            QCOMPARE(w.text("txtDenominazione"), QStringLiteral("Remoto"));
            QVERIFY(w.open(byId(111)));
            // The hidden contact cannot be shown and these rights allow no new record, so the
            // window stays empty.
            QCOMPARE(w.text("txtDenominazione"), QString());
        }
    }

    void exitAndEvent_data() { addEngineRows(); }
    void exitAndEvent()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        {
            // esci in edit cancels, again closes.
            Contatti w(session, kContatti);
            QVERIFY(w.open(byId(103)));
            w.window()->esci();
            QVERIFY(!w.window()->isEditing());
            QVERIFY(w.window()->isVisible());
            w.window()->esci();
            QVERIFY(!w.window()->isVisible());
        }
        // Runs a whole life of the window and returns what it signalled. The spy is copied out
        // because both it and the window end with the call. The result of open is not tested here,
        // since QVERIFY cannot return from a function that gives back a value.
        const auto closed = [&](const QString &rights, const std::function<void(Contatti &)> &steps,
                                const OpenRequest &request) {
            Contatti w(session, kContatti, rights);
            QSignalSpy spy(w.window(), &RecordFormBase::evtUnloadWithRecord);
            w.open(request);
            steps(w);
            w.window()->close();
            return QList<QList<QVariant>>(spy);
        };
        // Asks for a new contact on behalf of another window; the key comes back in the event so
        // that the caller knows which field it is for.
        const OpenRequest impresa = byId(-1, true, QStringLiteral("Impresa"));
        const auto unsaved = closed(QStringLiteral("1111"), [](Contatti &) {}, impresa);
        QCOMPARE(unsaved.size(), 1);
        QCOMPARE(unsaved.at(0).at(0).toString(), QStringLiteral("Impresa"));
        // Closed without saving, the event still comes, with -1 to say that there is no contact to
        // take over.
        QCOMPARE(unsaved.at(0).at(1).toInt(), -1);
        // Starts at 0 because a QVERIFY that fails inside the steps leaves just that lambda; the
        // check after the call then stops the test.
        qint32 saved = 0;
        const auto afterSave = closed(
            QStringLiteral("1111"),
            [&](Contatti &w) {
                w.type("txtDenominazione", QStringLiteral("Impresa nuova"));
                w.child<QLineEdit>("txtCategoria")->setProperty("tag", QStringLiteral("1"));
                QVERIFY(w.press(ButtonState::Salva));
                saved = w.rid().toInt();
            },
            impresa);
        QVERIFY(saved > 0);
        QCOMPARE(afterSave.at(0).at(1).toInt(), saved);
        // Primo is contact 101, and six steps on is the seventh by name, 107. The private contacts
        // do not disturb the count, as "Mio Privato" comes last and the other one is not in view.
        const auto toSeven = [](Contatti &w) {
            w.press(ButtonState::Annulla);
            w.press(ButtonState::Primo);
            for (int i = 0; i < 6; ++i)
                w.press(ButtonState::Successivo);
        };
        const auto moved = closed(QStringLiteral("1111"), toSeven, impresa);
        // The contact handed back is the one shown at closing, not necessarily one made in this
        // window.
        QCOMPARE(moved.at(0).at(1).toInt(), 107);
        const auto fromList = closed(QStringLiteral("1111"), [](Contatti &) {}, byId(107));
        // Opened without a key or the wish for a new record, the window has nobody to report to
        // and sends no event.
        QCOMPARE(fromList.size(), 0);
        const auto noWrite = closed(QStringLiteral("1000"), toSeven, byId(-1, true, QStringLiteral("ContattoBanca")));
        QCOMPARE(noWrite.size(), 1);
        QCOMPARE(noWrite.at(0).at(0).toString(), QStringLiteral("ContattoBanca"));
        // The steps end on 107 here as well, yet with the first right alone the event carries -1:
        // the caller is told, but gets no contact.
        QCOMPARE(noWrite.at(0).at(1).toInt(), -1);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_frmContatti)
#include "tst_frmcontatti.moc"
