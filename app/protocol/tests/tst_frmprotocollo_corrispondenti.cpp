// The correspondents' side of the protocol register on both engines: the direction
// layout, the nation lookups and their "Nuovo", the job references and button 0.

#include <BlankDocument.h>
#include <BrowseStandIn.h>
#include <DatePicker.h>
#include <ModalClicker.h>
#include <RecordingDesktop.h>
#include <ZipEntries.h>
#include <frmElencoIndirizzi.h>
#include <Globals.h>
#include <ProtocolWindows.h>
#include <RecordWindowDriver.h>
#include <RecordingWindow.h>
#include <WindowRegistry.h>
#include <frmProtocollo.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QListView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;

namespace {

using Protocollo = RecordWindowDriver<frmProtocollo>;

const QString kName = QStringLiteral("frmProtocollo");
// Endings shared by the widgets of each recipient block: "txt", "txtCAP" or "lblNazione" put
// before "Destinatario2" gives the name of a box or label of the second block.
const char *const kRecipients[] = {"Destinatario1", "Destinatario2", "Destinatario3"};

// Builds the request for a fresh entry: rid -1 together with startNew. Kind 1 opens the window on
// an incoming entry with its sender's block, kind 2 on an outgoing one with the recipients'.
// Fields not set here keep their defaults; jobReferences sets ownerRID on the result itself.
OpenRequest newEntry(qint16 year, qint32 kind)
{
    OpenRequest r;
    r.rid = -1;
    r.year = year;
    r.kind = kind;
    r.startNew = true;
    return r;
}

// The RIDs given here are what the tests later expect in the nation boxes' tags and in the saved
// foreign keys: 1 for IT, 2 for DE. Call it before a nation code is typed or a contact with a
// nation is read.
void addNations(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Nazioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'IT', 'Italia')"));
    s.exec(QStringLiteral("INSERT INTO Nazioni (RID, CODICE, DESCRIZIONE) VALUES (2, 'DE', 'Germania')"));
}

// The "tag" property holds what the window remembers behind a box. For nations and job references
// it is the RID of the record found, "0" after an unknown code and "-1" for none; for a name it is
// the last name accepted. A tag never set reads as an empty string.
QString tagOf(const Protocollo &w, const QString &name)
{
    return w.child<QWidget>(qPrintable(name))->property("tag").toString();
}

QString textOf(const Protocollo &w, const QString &name)
{
    return w.text(qPrintable(name));
}

// Key presses and focus changes act as they do for a user only while the window is active, so
// tests that leave boxes by Tab call this first. It gives false if the window doesn't become
// active in time, which the callers turn into a failure with QVERIFY.
bool activate(const Protocollo &w)
{
    w.window()->show();
    w.window()->activateWindow();
    return QTest::qWaitForWindowActive(w.window());
}

// Types into the box and leaves it by Tab, the window active again after a dialog.
void typeAndTab(const Protocollo &w, const QString &name, const QString &text)
{
    w.window()->activateWindow();
    // QVERIFY returns from the function it stands in. A failure here marks the test as failed and
    // skips the typing, but the calling test carries on with its next line.
    QVERIFY(QTest::qWaitForWindowActive(w.window()));
    auto *box = w.child<QLineEdit>(qPrintable(name));
    // The box needs the focus before Tab is sent, because the window's check hangs on the box
    // losing it. setText replaces the whole content at once, so a test passes the full new text
    // and not an addition.
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Answers every message of the window with OK, whatever it says, so a rejected code doesn't leave
// the test waiting on a dialog. Install it before the first wrong code is typed; the texts are
// then read through messages().
void answerOk(Protocollo &w)
{
    w.answers().answerWith(
        [](const zelmor::ui::DialogRequest &) { return zelmor::ui::ScriptedAnswer::button(zelmor::ui::vbOK); });
}

// What the address picker showed, and its result once a row was taken (row -1: Esc).
struct Picked {
    // Counts on over all dialogs that share this object, while names and keys are refilled for
    // each one. Tests therefore wait for 1, 2, 3 or for the earlier count plus one.
    int shown = 0;
    QString caption;
    QStringList names;
    QStringList keys;
    QStringList headers;
    QString result;
};

// Arms a callback for the next modal dialog, so it has to run before the action that opens the
// picker: once the dialog is up, control is inside its event loop. The callback keeps a reference
// to picked, which must outlive the dialog; row is copied.
void pickLater(Picked &picked, int row)
{
    zelmor::ui::test::onModal([&picked, row](QWidget *dialog) {
        ++picked.shown;
        picked.caption = dialog->windowTitle();
        // The list may be null if some other dialog turns up. The loops then do nothing and the
        // key goes to the dialog itself, so it can still be closed.
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lswElenco"));
        picked.names.clear();
        picked.keys.clear();
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            picked.names << list->topLevelItem(i)->text(0);
            picked.keys << list->topLevelItem(i)->data(0, Qt::UserRole).toString();
        }
        for (int i = 0; list && i < list->columnCount(); ++i)
            picked.headers << list->headerItem()->text(i);
        // A row past the end is treated like -1: asking for row 1 of a list with one entry sends
        // Esc, and the dialog doesn't stay open and block the test.
        if (row >= 0 && list && row < list->topLevelItemCount()) {
            list->setCurrentItem(list->topLevelItem(row));
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QTest::keyClick(list ? static_cast<QWidget *>(list) : dialog, Qt::Key_Escape);
        }
        // The result is read after the key, since only confirming a row fills it; the dialog
        // object still exists because this callback runs inside it. After Esc the result read is
        // empty and replaces that of the previous dialog.
        if (auto *picker = qobject_cast<frmElencoIndirizzi *>(dialog))
            picked.result = picker->Risultato();
    });
}

} // namespace

// Each test has a _data twin that takes its rows from addEngineRows, so the body runs once per
// engine row. The bodies insert fixed RIDs and count rows, for example zero entries after a
// refused save, so they rely on the tables they fill being empty at the start.
class tst_frmProtocolloCorrispondenti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerProtocolWindows();
        // "Nuovo" opens the nation editor and the address book by type name. With RecordingWindow
        // registered under both names a test can read the request that was sent and emit the
        // closing signal itself. The lambda may keep the bare pointer because it points to a
        // string literal, which lives as long as the program.
        for (const char *type : {"frmSimpleForm", "frmContatti"})
            WindowRegistry::instance().registerWindow(QLatin1String(type),
                                                      [type] { return new RecordingWindow(QLatin1String(type)); });
    }
    // The list of started windows is shared by all tests, and Qt Test calls init before each data
    // row. Without the clearing, checks such as "one window started" or started().at(0) would see
    // windows of earlier rows.
    void init() { RecordingWindow::started().clear(); }

    // An outgoing entry turned incoming loses its recipients, and back its sender;
    // the recipients' nations are then saved as Null.
    void directionLayout_data() { addEngineRows(); }
    void directionLayout()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addNations(session);
        Protocollo w(session, kName);
        QVERIFY(w.open(newEntry(2024, 2)));
        // Every box of every block gets a value first, so that one the window forgets to clear
        // shows up. The nation's tag and label are set by hand, which keeps this starting state
        // independent of the nation lookup.
        for (const char *block : kRecipients) {
            const QString b = QLatin1String(block);
            for (const char *prefix : {"txt", "txtIndirizzo", "txtCAP", "txtCitta", "txtProv"})
                w.type(qPrintable(QLatin1String(prefix) + b), QStringLiteral("x ") + b);
            w.type(qPrintable(QStringLiteral("txtNazione") + b), QStringLiteral("IT"));
            w.child<QWidget>(qPrintable(QStringLiteral("txtNazione") + b))->setProperty("tag", QStringLiteral("1"));
            w.child<QLabel>(qPrintable(QStringLiteral("lblNazione") + b))->setText(QStringLiteral("Italia"));
        }
        w.child<QWidget>("txtDestinatario1")->setProperty("tag", QStringLiteral("x Destinatario1"));
        w.type("txtEmail", QStringLiteral("a@b.it"));
        // Returns the name of the first widget that still holds something, so a failed comparison
        // with the empty string says which one: a postal code left in block 2 gives
        // "txtCAPDestinatario2". The nation tags must be "-1", not empty. The last step returns
        // the e-mail text itself, empty when all is cleared.
        const auto recipientsEmpty = [&] {
            for (const char *block : kRecipients) {
                const QString b = QLatin1String(block);
                for (const char *prefix : {"txt", "txtIndirizzo", "txtCAP", "txtCitta", "txtProv", "txtNazione",
                                           "lblNazione"})
                    if (!textOf(w, QLatin1String(prefix) + b).isEmpty())
                        return QLatin1String(prefix) + b;
                if (tagOf(w, QStringLiteral("txtNazione") + b) != QLatin1String("-1"))
                    return QStringLiteral("tag of txtNazione") + b;
            }
            if (!tagOf(w, QStringLiteral("txtDestinatario1")).isEmpty())
                return QStringLiteral("tag of txtDestinatario1");
            return w.text("txtEmail");
        };
        // The window disables the other direction; its handler still runs.
        QVERIFY(!w.child<QRadioButton>("optArrivo")->isEnabled());
        // setChecked is needed here: click() does nothing on a disabled button, while setChecked
        // still changes the state and emits toggled.
        w.child<QRadioButton>("optArrivo")->setChecked(true);
        QCOMPARE(recipientsEmpty(), QString());
        // isVisibleTo asks whether the frame would show if the window did, so the check holds
        // without the window being on screen; this test never activates it.
        QVERIFY(w.child("fraMittente")->isVisibleTo(w.window()) && !w.child("fraDest")->isVisibleTo(w.window()));
        w.type("txtMittente", QStringLiteral("Mittente"));
        w.type("txtNazioneMittente", QStringLiteral("IT"));
        w.child<QWidget>("txtNazioneMittente")->setProperty("tag", QStringLiteral("1"));
        // The way back has to clear the sender and must not bring the recipients' old values back,
        // hence the second call of recipientsEmpty.
        w.child<QRadioButton>("optUscita")->setChecked(true);
        QCOMPARE(recipientsEmpty(), QString());
        QCOMPARE(w.text("txtMittente"), QString());
        QCOMPARE(w.text("txtNazioneMittente"), QString());
        QCOMPARE(tagOf(w, QStringLiteral("txtNazioneMittente")), QStringLiteral("-1"));
        QVERIFY(!w.child("fraMittente")->isVisibleTo(w.window()) && w.child("fraDest")->isVisibleTo(w.window()));

        w.type("txtOggetto", QStringLiteral("Girato"));
        w.type("txtDestinatario1", QStringLiteral("Rossi"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap saved = w.row(QStringLiteral(
            "SELECT FK_NazioneDestinatario1, FK_NazioneDestinatario2, FK_NazioneDestinatario3, FK_NazioneMittente "
            "FROM Protocollo WHERE Oggetto = 'Girato'"));
        // Guards the loop below: with no row found the map would have no columns, and the loop
        // would pass without checking anything.
        QCOMPARE(saved.size(), 4);
        for (const QString &column : saved.keys())
            QVERIFY2(saved.value(column).isNull(), qPrintable(column));
    }

    // A typed code is checked on leaving the box and before a save; "Nuovo" opens the
    // nation editor of that block, whose saved nation fills that block only.
    void nations_data() { addEngineRows(); }
    void nations()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addNations(session);
        {
            // The inner block ends the first window before the second one, for an outgoing entry,
            // is opened on the same session.
            Protocollo w(session, kName);
            answerOk(w);
            QVERIFY(w.open(newEntry(2024, 1)));
            QVERIFY(activate(w));
            typeAndTab(w, QStringLiteral("txtNazioneMittente"), QStringLiteral("IT"));
            QCOMPARE(w.text("lblNazione"), QStringLiteral("Italia"));
            QCOMPARE(tagOf(w, QStringLiteral("txtNazioneMittente")), QStringLiteral("1"));
            // An unknown code empties the box and the label and leaves the tag at "0". That
            // differs from the "-1" of a box left empty, which the next step checks.
            typeAndTab(w, QStringLiteral("txtNazioneMittente"), QStringLiteral("XX"));
            QCOMPARE(w.messages().value(0), QStringLiteral("Codice: XX inesistente!"));
            QCOMPARE(w.text("txtNazioneMittente"), QString());
            QCOMPARE(w.text("lblNazione"), QString());
            QCOMPARE(tagOf(w, QStringLiteral("txtNazioneMittente")), QStringLiteral("0"));
            typeAndTab(w, QStringLiteral("txtNazioneMittente"), QString());
            QCOMPARE(tagOf(w, QStringLiteral("txtNazioneMittente")), QStringLiteral("-1"));

            // "XX" typed then F5: the check stops the save in edit.
            typeAndTab(w, QStringLiteral("txtOggetto"), QStringLiteral("Estero"));
            // Waits until the focus has settled on the sender's name, so that a move still under
            // way can't take it from the boxes set next.
            QTRY_COMPARE(QApplication::focusWidget(), w.child<QWidget>("txtMittente"));
            w.type("txtMittente", QStringLiteral("Rossi"));
            auto *nation = w.child<QLineEdit>("txtNazioneMittente");
            nation->setFocus();
            // The box keeps the focus and no Tab is sent, so the code is still unchecked when the
            // save begins and the save has to check it itself.
            nation->setText(QStringLiteral("XX"));
            QVERIFY(!w.press(ButtonState::Salva));
            // Message 0 came from the "XX" left by Tab above. The refused save adds exactly one
            // more, so the code isn't reported twice.
            QCOMPARE(w.messages().size(), 2);
            QCOMPARE(w.messages().value(1), QStringLiteral("Codice: XX inesistente!"));
            QVERIFY(w.window()->isEditing());
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Protocollo")).toInt(), 0);
            // A stored entry shows its nation; a Null one leaves the tag "-1".
            typeAndTab(w, QStringLiteral("txtNazioneMittente"), QStringLiteral("DE"));
            w.child<DatePicker>("dtpData")->setValue(QDate(2024, 3, 1));
            QVERIFY(w.press(ButtonState::Salva));
            QCOMPARE(w.scalar(QStringLiteral("SELECT FK_NazioneMittente FROM Protocollo")).toInt(), 2);
            // Reloads the entry, so the code, the label and the tag checked next come from the
            // stored key 2 and not from what was typed.
            w.press(ButtonState::Aggiorna);
            QCOMPARE(w.text("txtNazioneMittente"), QStringLiteral("DE"));
            QCOMPARE(w.text("lblNazione"), QStringLiteral("Germania"));
            QCOMPARE(tagOf(w, QStringLiteral("txtNazioneMittente")), QStringLiteral("2"));
        }
        Protocollo w(session, kName);
        QVERIFY(w.open(newEntry(2024, 2)));
        QVERIFY(activate(w));
        typeAndTab(w, QStringLiteral("txtOggetto"), QStringLiteral("Estero"));
        QTRY_COMPARE(QApplication::focusWidget(), w.child<QWidget>("txtDestinatario1"));
        BrowseStandIn browse;
        // The answer -1 stands for "Nuovo" in the browse dialog: no row is chosen and the window
        // opens an editor instead. It has to be set before the click, which asks for it at once.
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        QCOMPARE(browse.requests.size(), 1);
        QCOMPARE(browse.requests.at(0).sql, QStringLiteral("SELECT RID, CODICE, Descrizione FROM Nazioni"));
        QVERIFY(browse.requests.at(0).showNew);
        QCOMPARE(RecordingWindow::started().size(), 1);
        const RecordingWindow::Start start = RecordingWindow::started().at(0);
        QCOMPARE(start.type, QStringLiteral("frmSimpleForm"));
        // The key names the block that asked. It comes back with the editor's signal and is how
        // the window knows which of the four nation boxes to fill.
        QCOMPARE(start.request.key, QStringLiteral("NazioneDestinatario2"));
        QCOMPARE(start.request.caption, QStringLiteral("Nazioni"));
        QCOMPARE(start.request.table, QStringLiteral("Nazioni"));
        QVERIFY(!start.request.keepCase && start.request.startNew);
        QCOMPARE(start.request.rid, -1);
        // Plays the editor's part: the nation is stored first, then the signal brings only the key
        // and RID 7. The code FR and the name Francia must therefore be read from the database.
        session.exec(QStringLiteral("INSERT INTO Nazioni (RID, CODICE, DESCRIZIONE) VALUES (7, 'FR', 'Francia')"));
        emit start.window->evtUnloadWithRecord(QStringLiteral("NazioneDestinatario2"), 7);
        QCOMPARE(w.text("txtNazioneDestinatario2"), QStringLiteral("FR"));
        QCOMPARE(w.text("lblNazioneDestinatario2"), QStringLiteral("Francia"));
        QCOMPARE(tagOf(w, QStringLiteral("txtNazioneDestinatario2")), QStringLiteral("7"));
        for (const char *other : {"txtNazioneMittente", "txtNazioneDestinatario1", "txtNazioneDestinatario3"})
            QCOMPARE(w.text(other), QString());
    }

    // A contact chosen with F3 or its button, or created through "Nuovo" while the same
    // entry is edited, fills its block; other users' private contacts never show.
    void contacts_data() { addEngineRows(); }
    void contacts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addNations(session);
        // Three cases of visibility: 12 belongs to user 5 but isn't private, 13 is private to user
        // 5, and 14 is private to user 0. The search is expected to list 12 and 14, so the session
        // counts as user 0.
        session.exec(QStringLiteral(
            "INSERT INTO Contatti (RID, Numero, Denominazione, Indirizzo, CAP, Citta, Provincia, FK_Nazione, Email, "
            "Privato, FK_Utente) VALUES (12, 12, 'Rossi Mario', 'Via Roma 1', '00100', 'Roma', 'RM', 1, 'r@m.it', 0, 5)"));
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) "
                                    "VALUES (13, 13, 'Rossi Privato', -1, 5)"));
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) "
                                    "VALUES (14, 14, 'Rossi Mio', -1, 0)"));
        BrowseStandIn browse;
        Protocollo w(session, kName);
        QVERIFY(w.open(newEntry(2024, 2)));
        QVERIFY(activate(w));
        auto *name = w.child<QLineEdit>("txtDestinatario1");
        name->setFocus();
        browse.answer(12);
        QTest::keyClick(name, Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 1);
        // A copy, not a reference: later searches in this test add to the list of requests, which
        // may move its elements.
        const BrowseRequest search = browse.requests.at(0);
        QVERIFY(search.showNew);
        QStringList listed;
        // Runs the recorded search with its own values, so the filter is tested by the rows it
        // returns and not by its wording. A null recordset ends the loop at once and the
        // comparison fails on the empty list.
        for (AdoRecordset rs = mAdo->getNewRecordset(search.sql, search.values, QStringLiteral("test"));
             rs && !rs->eof(); rs->MoveNext())
            listed << rs->value(0).toString();
        // Sorted here because only which contacts appear matters, not the order the search gives
        // them.
        listed.sort();
        QCOMPARE(listed, (QStringList{"12", "14"}));
        const QStringList filled{"Rossi Mario", "Via Roma 1", "00100", "Roma", "RM", "IT", "Italia", "r@m.it"};
        // Reads a block in the order of filled. The sender's nation label has no block name after
        // it, and the e-mail goes with the first recipient only, so "Destinatario1" gives eight
        // values: six boxes, the label and the address.
        const auto block = [&](const QString &b) {
            QStringList shown;
            for (const char *prefix : {"txt", "txtIndirizzo", "txtCAP", "txtCitta", "txtProv", "txtNazione"})
                shown << textOf(w, QLatin1String(prefix) + b);
            shown << textOf(w, b == QLatin1String("Mittente") ? QStringLiteral("lblNazione")
                                                              : QStringLiteral("lblNazione") + b);
            if (b == QLatin1String("Destinatario1"))
                shown << w.text("txtEmail");
            return shown;
        };
        QCOMPARE(block(QStringLiteral("Destinatario1")), filled);
        QCOMPARE(tagOf(w, QStringLiteral("txtNazioneDestinatario1")), QStringLiteral("1"));
        // The name accepted is kept in the tag. Leaving the box with the same text counts as no
        // change, which the next step relies on: "Rossi Mario" typed again leaves the block as it
        // is.
        QCOMPARE(tagOf(w, QStringLiteral("txtDestinatario1")), QStringLiteral("Rossi Mario"));
        QTRY_COMPARE(QApplication::focusWidget(), w.child<QWidget>("txtIndirizzoDestinatario1"));
        // Left unchanged nothing happens; emptied, the whole block is.
        typeAndTab(w, QStringLiteral("txtDestinatario1"), QStringLiteral("Rossi Mario"));
        QCOMPARE(block(QStringLiteral("Destinatario1")), filled);
        typeAndTab(w, QStringLiteral("txtDestinatario1"), QString());
        // Eight empty strings, one for each value that block returns for the first recipient; the
        // count has to follow any change to that list.
        QCOMPARE(block(QStringLiteral("Destinatario1")), QStringList(8, QString()));
        QCOMPARE(tagOf(w, QStringLiteral("txtNazioneDestinatario1")), QStringLiteral("-1"));
        // The other user's private contact is not read either.
        browse.answer(13);
        w.child<QPushButton>("cmdSfoglia_6")->click();
        QCOMPARE(block(QStringLiteral("Destinatario1")), QStringList(8, QString()));

        // "Nuovo": the address book on a new contact; its answer fills the block.
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_6")->click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        RecordingWindow::Start start = RecordingWindow::started().at(0);
        QCOMPARE(start.type, QStringLiteral("frmContatti"));
        QCOMPARE(start.request.rid, -1);
        QVERIFY(start.request.startNew);
        QCOMPARE(start.request.key, QStringLiteral("Destinatario"));
        // Contact 12 already exists and stands in for the one just created. The signal carries
        // only the key and the RID, so the window reads the eight values itself.
        emit start.window->evtUnloadWithRecord(QStringLiteral("Destinatario"), 12);
        QCOMPARE(block(QStringLiteral("Destinatario1")), filled);
        // After a move to another entry the answer fills nothing.
        typeAndTab(w, QStringLiteral("txtDestinatario1"), QString());
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_6")->click();
        // Index 1, because the list still holds the address book started for the first "Nuovo" in
        // this test.
        start = RecordingWindow::started().at(1);
        // Cancelling and starting anew leaves the window in edit again, but on another entry. The
        // late answer still has the right key, so it can only be refused by comparing entries, not
        // by asking whether the window is editing.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Nuovo));
        emit start.window->evtUnloadWithRecord(QStringLiteral("Destinatario"), 12);
        QCOMPARE(block(QStringLiteral("Destinatario1")), QStringList(8, QString()));

        // The sender takes no e-mail.
        Protocollo in(session, kName);
        BrowseStandIn browseIn;
        QVERIFY(in.open(newEntry(2024, 1)));
        browseIn.answer(12);
        in.child<QPushButton>("cmdSfoglia_5")->click();
        // The sender's block has the same values without the e-mail, so the last of the eight is
        // dropped and seven remain to compare.
        QStringList sender = filled;
        sender.removeLast();
        QStringList shown;
        for (const char *box : {"txtMittente", "txtIndirizzoMittente", "txtCAPMittente", "txtCittaMittente",
                                "txtProvMittente", "txtNazioneMittente", "lblNazione"})
            shown << in.text(box);
        QCOMPARE(shown, sender);
        QCOMPARE(in.text("txtEmail"), QString());
    }

    // A changed name lists the contacts and earlier correspondents that begin with it,
    // alike rows merged; the row taken fills the block, Esc changes nothing.
    void nameSearch_data() { addEngineRows(); }
    void nameSearch()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The picker returns its row as one string whose values are separated by SEP_SQL. No value
        // inserted below contains this character, so the expected string can be built by joining.
        SEP_SQL = QStringLiteral("\u00A4");
        addNations(session);
        // Contact 12 and entry 101 agree in name, address and nation and must come out as one row.
        // Entry 102 has the same name but another address and no nation, so it stays a second one.
        session.exec(QStringLiteral(
            "INSERT INTO Contatti (RID, Numero, Denominazione, Indirizzo, CAP, Citta, Provincia, FK_Nazione, Email, "
            "Privato, FK_Utente) VALUES (12, 12, 'Rossi Mario', 'Via Roma 1', '00100', 'Roma', 'RM', 1, 'r@m.it', 0, 0)"));
        // Contact 13 also begins with "Ros" but is private to user 5, so it must not be listed.
        // "50% sconti" and "500 euro" belong together: were "%" a wildcard, typing "50%" would
        // find both.
        const char *const others[][2] = {{"13", "Rossi Privato"}, {"14", "D'Angelo"}, {"15", "50% sconti"},
                                         {"16", "500 euro"}};
        // The apostrophe is doubled for the SQL literal, so D'Angelo is sent as D''Angelo. Passing
        // all texts in one arg call fills the places in a single pass, so a "%" inside a name
        // isn't looked at again.
        for (const auto &o : others)
            session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) "
                                        "VALUES (%1, %1, '%2', %3, 5)")
                             .arg(QLatin1String(o[0]), QString::fromUtf8(o[1]).replace(u'\'', QStringLiteral("''")),
                                  QLatin1String(o[0]) == QLatin1String("13") ? QStringLiteral("-1")
                                                                             : QStringLiteral("0")));
        session.exec(QStringLiteral(
            "INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, Mittente, IndirizzoMittente, "
            "CAPMittente, CittaMittente, ProvinciaMittente, FK_NazioneMittente, FK_Utente) VALUES (101, 1, 2023, 1, "
            "'2023-03-01 00:00:00', 'Prima', 'Rossi Mario', 'Via Roma 1', '00100', 'Roma', 'RM', 1, 0)"));
        session.exec(QStringLiteral(
            "INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, Mittente, IndirizzoMittente, "
            "CAPMittente, CittaMittente, ProvinciaMittente, FK_Utente) VALUES (102, 2, 2023, 1, "
            "'2023-03-02 00:00:00', 'Seconda', 'Rossi Mario', 'Via Verdi 3', '00100', 'Roma', 'RM', 0)"));
        BrowseStandIn browse;
        Protocollo w(session, kName);
        QVERIFY(w.open(newEntry(2024, 1)));
        QVERIFY(activate(w));
        Picked picked;
        pickLater(picked, 0);
        typeAndTab(w, QStringLiteral("txtMittente"), QStringLiteral("ros"));
        // The picker may open only after typeAndTab has returned, so the test waits for the
        // callback's count before it reads what was shown.
        QTRY_COMPARE(picked.shown, 1);
        QCOMPARE(picked.caption, QStringLiteral("Seleziona Elenco [INVIO per confermare - ESC per uscire]"));
        QCOMPARE(picked.headers, (QStringList{"Deniminazione", "Indirizzo", "CAP", "Citta", "Provincia", "IDNazione",
                                              "Nazione", "DescrizioneNazione", "EMail"}));
        QCOMPARE(picked.names, (QStringList{"Rossi Mario", "Rossi Mario"}));
        // The names are equal, so the keys tell the rows apart; they number the rows from 1 in the
        // order listed.
        QCOMPARE(picked.keys, (QStringList{"F_1", "F_2"}));
        const QString sep = SEP_SQL;
        // Nine values, one for each header, and a separator after each: join puts eight between
        // them and the last one is added. The e-mail is empty although contact 12 has one, so the
        // merged row doesn't carry it.
        QCOMPARE(picked.result, QStringList({"Rossi Mario", "Via Roma 1", "00100", "Roma", "RM", "1", "IT", "Italia",
                                             ""}).join(sep) + sep);
        QStringList shown;
        for (const char *box : {"txtMittente", "txtIndirizzoMittente", "txtCAPMittente", "txtCittaMittente",
                                "txtProvMittente", "txtNazioneMittente", "lblNazione"})
            shown << w.text(box);
        QCOMPARE(shown, (QStringList{"Rossi Mario", "Via Roma 1", "00100", "Roma", "RM", "IT", "Italia"}));
        QCOMPARE(tagOf(w, QStringLiteral("txtMittente")), QStringLiteral("Rossi Mario"));
        QCOMPARE(tagOf(w, QStringLiteral("txtNazioneMittente")), QStringLiteral("1"));

        // Esc changes nothing; the row without nation clears the nation.
        pickLater(picked, -1);
        // "ross" differs from the accepted name in the tag, so the picker opens again. After Esc
        // the tag must still be "Rossi Mario", as no new name was accepted.
        typeAndTab(w, QStringLiteral("txtMittente"), QStringLiteral("ross"));
        QTRY_COMPARE(picked.shown, 2);
        QCOMPARE(picked.result, QString());
        QCOMPARE(w.text("txtIndirizzoMittente"), QStringLiteral("Via Roma 1"));
        QCOMPARE(tagOf(w, QStringLiteral("txtMittente")), QStringLiteral("Rossi Mario"));
        pickLater(picked, 1);
        typeAndTab(w, QStringLiteral("txtMittente"), QStringLiteral("ros"));
        QTRY_COMPARE(picked.shown, 3);
        // Entry 102 has no nation: after the province come four empty values, for the nation's
        // RID, code and name and for the e-mail, each with its separator.
        QVERIFY(picked.result.endsWith(QStringList({"RM", "", "", "", ""}).join(sep) + sep));
        QCOMPARE(w.text("txtIndirizzoMittente"), QStringLiteral("Via Verdi 3"));
        QCOMPARE(w.text("txtNazioneMittente"), QString());
        QCOMPARE(tagOf(w, QStringLiteral("txtNazioneMittente")), QStringLiteral("-1"));

        // The typed name is only text: "'" and "%" match themselves.
        for (const auto &[typed, found] : {std::pair{QStringLiteral("D'An"), QStringList{"D'Angelo"}},
                                          std::pair{QStringLiteral("50%"), QStringList{"50% sconti"}}}) {
            pickLater(picked, -1);
            // The count goes on from the earlier dialogs, so each turn waits for one more than it
            // found.
            const int before = picked.shown;
            typeAndTab(w, QStringLiteral("txtMittente"), typed);
            QTRY_COMPARE(picked.shown, before + 1);
            QCOMPARE(picked.names, found);
        }

        // A click on the button after a changed name: the picker, then the search.
        qsizetype searchesAtPick = -1;
        // Notes how many searches had been made when the picker appeared. Equal to the count
        // before the click means that the picker came first. The start value -1 matches no count,
        // so a picker that never shows makes the last check fail.
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            searchesAtPick = browse.requests.size();
            dialog->close();
        });
        // typeAndTab can't be used here: the box has to be left by the mouse press on the button,
        // not by Tab, so its steps are done by hand without the key.
        w.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        auto *name = w.child<QLineEdit>("txtMittente");
        name->setFocus();
        name->setText(QStringLiteral("ros"));
        const qsizetype before = browse.requests.size();
        QTest::mouseClick(w.child<QPushButton>("cmdSfoglia_5"), Qt::LeftButton);
        QTRY_COMPARE(browse.requests.size(), before + 1);
        QCOMPARE(searchesAtPick, before);
    }

    // Leaving a city lists at most 100 municipalities beginning with it; the one taken
    // fills that block's postal code, city and province only.
    void cityPick_data() { addEngineRows(); }
    void cityPick()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        SEP_SQL = QStringLiteral("\u00A4");
        session.exec(QStringLiteral("INSERT INTO Comuni (RID, DESCRIZIONE, CAP, PROVINCIA) VALUES (1, 'MILANO', '20100', 'MI')"));
        session.exec(QStringLiteral("INSERT INTO Comuni (RID, DESCRIZIONE, CAP, PROVINCIA) VALUES (2, 'ROMA', '00100', 'RM')"));
        // With MILANO this makes 102 names beginning with "mil", two more than the limit. Numbers
        // padded to three digits sort as text in their numeric order, so the hundred shown are
        // MILANO and MILO 000 to 098, while 099 and 100 are cut off.
        for (int i = 0; i < 101; ++i)
            session.exec(QStringLiteral("INSERT INTO Comuni (RID, DESCRIZIONE, CAP, PROVINCIA) VALUES (%1, 'MILO %2', '9', 'ZZ')")
                             .arg(10 + i)
                             .arg(i, 3, 10, QChar(u'0')));
        Protocollo w(session, kName);
        QVERIFY(w.open(newEntry(2024, 2)));
        QVERIFY(activate(w));
        // A recipient's tab shows its frame and puts the focus on its name.
        w.child<QTabBar>("tbsDetinatari")->setCurrentIndex(2);
        QTRY_COMPARE(QApplication::focusWidget(), w.child<QWidget>("txtDestinatario3"));
        // The second tab stays open for the rest of the test, because the city box of the second
        // recipient must be visible to take the focus.
        w.child<QTabBar>("tbsDetinatari")->setCurrentIndex(1);
        QTRY_COMPARE(QApplication::focusWidget(), w.child<QWidget>("txtDestinatario2"));
        QVERIFY(w.child("fraDestCC")->isVisible());
        int shown = 0;
        QStringList entries;
        // The municipalities come in a plain list view named lstElenco and not in the tree that
        // pickLater reads, hence a callback of its own. It notes all entries, then confirms the
        // first row with Return.
        zelmor::ui::test::onModal([&](QWidget *dialog) {
            ++shown;
            auto *list = dialog->findChild<QListView *>(QStringLiteral("lstElenco"));
            for (int i = 0; list && i < list->model()->rowCount(); ++i)
                entries << list->model()->index(i, 0).data().toString();
            list->setCurrentIndex(list->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Return);
        });
        typeAndTab(w, QStringLiteral("txtCittaDestinatario2"), QStringLiteral("mil"));
        QTRY_COMPARE(shown, 1);
        QCOMPARE(entries.size(), 100);
        QCOMPARE(entries.first(), QStringLiteral("MILANO"));
        QCOMPARE(entries.last(), QStringLiteral("MILO 098"));
        QCOMPARE(w.text("txtCAPDestinatario2"), QStringLiteral("20100"));
        QCOMPARE(w.text("txtCittaDestinatario2"), QStringLiteral("MILANO"));
        QCOMPARE(w.text("txtProvDestinatario2"), QStringLiteral("MI"));
        // Boxes of the neighbouring blocks, which must stay empty: the pick may touch only the
        // block whose city was left.
        for (const char *other : {"txtCAPDestinatario1", "txtCittaDestinatario1", "txtCittaDestinatario3",
                                  "txtCAPDestinatario3", "txtProvDestinatario1"})
            QCOMPARE(w.text(other), QString());
    }

    // A letter: the models by name, the first chosen; "&Annulla", the close box or no
    // model open nothing; the model filled with the first recipient, escaped, opens as
    // a new file and stays as it was.
    void letters_data() { addEngineRows(); }
    void letters()
    {
        using namespace zelmor::office;
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("modelli/Protocollo")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("vuota/Protocollo")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("tmp")));
        // On Unix Qt takes its temporary folder from TMPDIR. The letter is thus written below dir,
        // where its path can be checked, and is removed together with it.
        qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toLocal8Bit());
        const QString model = dir.filePath(QStringLiteral("modelli/Protocollo/b.odt"));
        createBlankDocument(model, DocumentKind::Text);
        QList<ZipEntry> entries = readZip(model);
        // Puts placeholders into the empty paragraph of the text. The second name is split by a
        // span, as word processors do with formatted text, so it is found only by a search that
        // looks past the markup. Other entries of the archive are written back as read.
        for (ZipEntry &e : entries)
            if (e.name == "content.xml")
                e.data.replace("<text:p/>", "<text:p>[@DEST@] <text:span>[@DE</text:span>ST@] [@CAP@]; [@EMAI@]</text:p>");
        writeZip(model, entries);
        // An empty file is enough, as this model is only listed and never chosen. Its name sorts
        // before b.odt, which makes it the preselected one at index 0.
        QFile other(dir.filePath(QStringLiteral("modelli/Protocollo/a.docx")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        // Data of the archive's first and last entries, compared again at the end to show that the
        // model itself wasn't written to.
        const QByteArray before = readZip(model).value(0).data + readZip(model).last().data;

        // Records the files the window hands to the desktop, so the test can count them and read
        // their paths.
        RecordingDesktop desktop;
        Protocollo w(session, kName);
        QVERIFY(w.open(newEntry(2024, 2)));
        auto *wizard = w.child<QPushButton>("cmdWizard");
        QCOMPARE(wizard->toolTip(), QStringLiteral("Genera file dell'elaboratore di testi da Modello"));
        // The name holds the three characters that must be escaped in XML text; put in as they
        // are, they would break the document.
        w.type("txtDestinatario1", QStringLiteral("A<&>B"));
        w.type("txtEmail", QStringLiteral("a@b.it"));
        PathModelliWord = dir.filePath(QStringLiteral("modelli"));
        // The click returns only when the dialog has closed, so the action has to be armed before
        // it. For the same reason the results can be checked right after choose, without waiting.
        const auto choose = [&](const std::function<void(QWidget *)> &action) {
            zelmor::ui::test::onModal(action);
            wizard->click();
        };
        QStringList listed;
        // Neither an index nor the -1 a combo box gives for no selection, so an untouched value
        // can't pass for an answer.
        int current = -2;
        QString caption;
        choose([&](QWidget *dialog) {
            caption = dialog->windowTitle();
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("cmbModello"));
            for (int i = 0; i < combo->count(); ++i)
                listed << combo->itemText(i);
            current = combo->currentIndex();
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QCOMPARE(caption, QStringLiteral("Genera modello dell'elaboratore di testi da Protocollo"));
        QCOMPARE(listed, (QStringList{"a.docx", "b.odt"}));
        QCOMPARE(current, 0);
        choose([](QWidget *dialog) { dialog->close(); });
        // Stands after both ways out, "&Annulla" and the close box, and so covers the two
        // together.
        QVERIFY(desktop.opened().isEmpty());

        choose([](QWidget *dialog) {
            dialog->findChild<QComboBox *>(QStringLiteral("cmbModello"))->setCurrentIndex(1);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        QCOMPARE(desktop.opened().size(), 1);
        const QString letter = desktop.opened().at(0).toLocalFile();
        QVERIFY2(letter.startsWith(dir.filePath(QStringLiteral("tmp"))) && letter.endsWith(QStringLiteral(".odt")),
                 qPrintable(letter));
        QString content;
        for (const ZipEntry &e : readZip(letter))
            if (e.name == "content.xml")
                content = QString::fromUtf8(e.data);
        // Two hits: the whole placeholder and the split one. That no "[@" is left also shows that
        // the one for the postal code, which was never filled in, was replaced by nothing.
        QCOMPARE(content.count(QStringLiteral("A&lt;&amp;&gt;B")), 2);
        QVERIFY(content.contains(QStringLiteral("a@b.it")));
        QVERIFY(!content.contains(QStringLiteral("[@")));
        QCOMPARE(readZip(model).value(0).data + readZip(model).last().data, before);

        // No model in the folder: confirming opens nothing.
        PathModelliWord = dir.filePath(QStringLiteral("vuota"));
        int count = -1;
        choose([&](QWidget *dialog) {
            count = dialog->findChild<QComboBox *>(QStringLiteral("cmbModello"))->count();
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        QCOMPARE(count, 0);
        // Still the one letter from before, so confirming with an empty list has added nothing.
        QCOMPARE(desktop.opened().size(), 1);
        // The folder is deleted when dir goes out of scope, so the shared path must not keep
        // pointing into it for the tests that follow.
        PathModelliWord.clear();
    }

    // The references follow their option: an unknown number, a chosen tender, a change
    // of kind, the private jobs' search with line breaks as blanks, a tender's start.
    void jobReferences_data() { addEngineRows(); }
    void jobReferences()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (5, 55, 'Scuola')"));
        // The escapes are resolved by C++, so a real carriage return and line feed are stored.
        // Each becomes one blank in the search, which is why "Villa  Bianchi" is expected with
        // two.
        session.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto) VALUES (7, 70, 'Villa\r\nBianchi')"));
        {
            Protocollo w(session, kName);
            answerOk(w);
            QVERIFY(w.open(newEntry(2024, 1)));
            QVERIFY(activate(w));
            typeAndTab(w, QStringLiteral("txtGara"), QStringLiteral("999"));
            QCOMPARE(w.messages(), QStringList{QStringLiteral("Numero: 999 inesistente!")});
            QCOMPARE(w.text("txtGara"), QString());
            QCOMPARE(w.text("lblGara"), QString());
            QCOMPARE(tagOf(w, QStringLiteral("txtGara")), QStringLiteral("0"));
            BrowseStandIn browse;
            browse.answer(5);
            w.child<QPushButton>("cmdSfoglia_7")->click();
            // The box shows the tender's number 55 while the tag keeps its RID 5; the two differ
            // on purpose in the test data, so mixing them up would show.
            QCOMPARE(w.text("txtGara"), QStringLiteral("55"));
            QCOMPARE(w.text("lblGara"), QStringLiteral("Scuola"));
            QCOMPARE(tagOf(w, QStringLiteral("txtGara")), QStringLiteral("5"));
            // A number belongs to one kind of job, so changing the kind has to drop it: 55 was a
            // tender's and says nothing about private jobs. The tag returns to "-1", not to the
            // "0" of an unknown number.
            w.child<QRadioButton>("optLavPrivato")->click();
            QCOMPARE(w.text("txtGara"), QString());
            QCOMPARE(w.text("lblGara"), QString());
            QCOMPARE(tagOf(w, QStringLiteral("txtGara")), QStringLiteral("-1"));
            w.child<QLineEdit>("txtGara")->setFocus();
            QTest::keyClick(w.child<QLineEdit>("txtGara"), Qt::Key_F3);
            QCOMPARE(browse.requests.size(), 2);
            QVERIFY(browse.requests.at(0).sql.endsWith(QStringLiteral(" FROM Gare")));
            // The first request came from the button while the tender option was set, the second
            // from F3 after the change. Button and key thus both follow the option current at that
            // moment.
            const BrowseRequest jobs = browse.requests.at(1);
            QVERIFY(jobs.sql.endsWith(QStringLiteral(" FROM LavoriPrivati")));
            QVERIFY(!jobs.showNew);
            // The dialog reads "¥" as the comma inside a column.
            const QVariantMap row = w.row(QString(jobs.sql).replace(QChar(0x00A5), u','));
            QCOMPARE(row.value("OGGETTO").toString(), QStringLiteral("Villa  Bianchi"));
            // The second reference keeps its own kind.
            QVERIFY(w.child<QRadioButton>("optLavPubblico2")->isChecked());
        }
        Protocollo w(session, kName);
        OpenRequest tender = newEntry(2024, 1);
        // An owner given in the request fills the first reference on opening: RID 5 is looked up
        // and shown as number 55, with the matching option checked.
        tender.ownerRID = 5;
        QVERIFY(w.open(tender));
        QCOMPARE(w.text("txtGara"), QStringLiteral("55"));
        QCOMPARE(w.text("lblGara"), QStringLiteral("Scuola"));
        QCOMPARE(tagOf(w, QStringLiteral("txtGara")), QStringLiteral("5"));
        QVERIFY(w.child<QRadioButton>("optLavPubblico")->isChecked());
    }

    // Button 0 lists the window's year and direction by number; a choice is shown.
    void browseEntries_data() { addEngineRows(); }
    void browseEntries()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Entry 103 is inserted before 101, so the order of insertion differs from the order by
        // number that is expected. Entry 102 has the right year but the other direction and must
        // not be listed.
        const char *const entries[][4] = {{"103", "2", "2", "Uscita 2"}, {"101", "1", "2", "Uscita 1"},
                                          {"102", "1", "1", "Arrivo 1"}};
        for (const auto &e : entries)
            session.exec(QStringLiteral("INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, FK_Utente) "
                                        "VALUES (%1, %2, 2024, %3, '2024-03-01 00:00:00', '%4', 0)")
                             .arg(QLatin1String(e[0]), QLatin1String(e[1]), QLatin1String(e[2]), QLatin1String(e[3])));
        // The same direction but another year, so it must be missing from the list as well.
        session.exec(QStringLiteral("INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, FK_Utente) "
                                    "VALUES (104, 9, 2023, 2, '2023-03-01 00:00:00', 'Vecchia', 0)"));
        BrowseStandIn browse;
        Protocollo w(session, kName);
        // Opens the window for viewing, without startNew. With rid 0 it lands on the entry with
        // the lowest number of that year and direction, "Uscita 1".
        OpenRequest view;
        view.rid = 0;
        view.year = 2024;
        view.kind = 2;
        QVERIFY(w.open(view));
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Uscita 1"));
        browse.answer(103);
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QCOMPARE(browse.requests.size(), 1);
        // A reference is enough here, as no further search is made that could add to the list.
        const BrowseRequest &r = browse.requests.at(0);
        QVERIFY(!r.showNew);
        const AdoRecordset rs = mAdo->getNewRecordset(r.sql, r.values, QStringLiteral("test"));
        QVERIFY(rs);
        // The field names serve as the dialog's column headings, so their wording and order are
        // part of what is checked.
        QCOMPARE(rs->fieldNames(), (QStringList{"RID", "Numero", "Oggetto", "Data", "Mittente", "Destinatario",
                                                "Destinatario CC", "Destinatario BCC"}));
        QStringList listed;
        for (; !rs->eof(); rs->MoveNext())
            listed << rs->value(0).toString();
        QCOMPARE(listed, (QStringList{"101", "103"}));
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Uscita 2"));
        QCOMPARE(w.rid(), QStringLiteral("103"));
    }
};

// Makes the main function with an application object and runs the slots of the class. The
// generated moc code is included after it because the class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_frmProtocolloCorrispondenti)
#include "tst_frmprotocollo_corrispondenti.moc"
