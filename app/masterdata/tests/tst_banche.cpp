// The bank editor driven offscreen: the contacts of the bank category with and without
// a bank row, the bank row inserted, updated and deleted, the mandatory lines, the
// flag, the find, the two searches and the address book's new contact, the events at
// unload and the invoice's own instance beside the menu's.

#include "CodeTableTest.h"

#include <AccountWindows.h>
#include <BrowseStandIn.h>
#include <RecordingWindow.h>
#include <Globals.h>
#include <WindowRegistry.h>
#include <accounts/frmBanche.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace zelmor::test;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

const QString kName = QStringLiteral("frmBanche");
using Driver = RecordWindowDriver<frmBanche>;

// The address book as the bank editor opens it, the shared recording stand-in:
// finish() closes the last one opened, handing back the contact it "saved" when it was
// opened for a new one.
struct AddressBook {
    AddressBook()
    {
        RecordingWindow::deleteStarted();
        RecordingWindow::registerTypes({"frmContatti"});
    }
    ~AddressBook()
    {
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmContatti"));
        RecordingWindow::deleteStarted();
    }
    QList<OpenRequest> opened() const
    {
        QList<OpenRequest> requests;
        for (const RecordingWindow::Start &start : std::as_const(RecordingWindow::started()))
            requests << start.request;
        return requests;
    }
    void finish(qint32 id)
    {
        const RecordingWindow::Start last = RecordingWindow::started().last();
        if (last.request.key.isEmpty() || !last.window)
            return;
        emit last.window->evtUnloadWithRecord(last.request.key, id);
        last.window->close();
    }
};

struct Banks {
    qint32 rossi = 0;   // with a bank row
    qint32 verdi = 0;   // without one
    qint32 privata = 0; // another user's private bank, with a bank row
    qint32 cliente = 0; // of another category
    qint32 rossiBank = 0;
};

qint32 addContact(TestSession &s, int number, const QString &name, qint32 category, int privato = 0, int user = 0)
{
    s.exec(QStringLiteral("INSERT INTO Contatti (Numero, Denominazione, FK_Categoria, Indirizzo, CAP, Citta, "
                          "Provincia, Telefono, Fax, Privato, FK_Utente) VALUES (%1, '%2', %3, 'Via Roma %1', "
                          "'2010%1', 'MILANO', 'MI', '02 %1', '02 9%1', %4, %5)")
               .arg(number)
               .arg(name)
               .arg(category)
               .arg(privato)
               .arg(user));
    return s.scalar(QStringLiteral("SELECT RID FROM Contatti WHERE Numero = %1").arg(number)).toInt();
}

qint32 addBank(TestSession &s, qint32 contact, const QString &agency, const QString &cc, int personale = 0)
{
    s.exec(QStringLiteral("INSERT INTO Banche (FK_CONTATTO, AGENZIA, IBAN, ABI, CAB, CIN, CC, PERSONALE) VALUES "
                          "(%1, '%2', 'IT60X0542811101000000%3', '05428', '11101', 'X', '%3', %4)")
               .arg(contact)
               .arg(agency, cc)
               .arg(personale));
    return s.scalar(QStringLiteral("SELECT MAX(RID) FROM Banche")).toInt();
}

Banks addBanks(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (CODICE, DESCRIZIONE) VALUES ('BAN', 'BANCHE')"));
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (CODICE, DESCRIZIONE) VALUES ('CLI', 'CLIENTI')"));
    GrpBanca = s.scalar(QStringLiteral("SELECT RID FROM CategorieContatti WHERE CODICE = 'BAN'")).toInt();
    const qint32 clienti = s.scalar(QStringLiteral("SELECT RID FROM CategorieContatti WHERE CODICE = 'CLI'")).toInt();
    Banks b;
    b.rossi = addContact(s, 1, QStringLiteral("Banca Rossi"), GrpBanca);
    b.verdi = addContact(s, 2, QStringLiteral("Banca Verdi"), GrpBanca);
    b.privata = addContact(s, 3, QStringLiteral("Banca Privata"), GrpBanca, -1, 5);
    b.cliente = addContact(s, 4, QStringLiteral("Cliente"), clienti);
    b.rossiBank = addBank(s, b.rossi, QStringLiteral("MILANO 1"), QStringLiteral("123456"));
    addBank(s, b.privata, QStringLiteral("ROMA"), QStringLiteral("12345"));
    return b;
}

// The IDs a search statement lists, in order.
QList<qint32> listed(TestSession &s, const BrowseRequest &request)
{
    QList<qint32> ids;
    const auto rs = zelmor::ado::Recordset::open(request.sql, s.database().connection(), request.values.values());
    for (; !rs->eof(); rs->MoveNext())
        ids << rs->value(0).toInt();
    return ids;
}

QString captionOf(const Driver &w, const char *field)
{
    QWidget *widget = w.child(field);
    auto *form = qobject_cast<QFormLayout *>(widget->parentWidget()->layout());
    auto *caption = form ? qobject_cast<QLabel *>(form->labelForField(widget)) : nullptr;
    return caption ? caption->text() : QString();
}

QString bankRID(const Driver &w)
{
    return w.text("lblRIDBanca");
}

QString contactRID(const Driver &w)
{
    return w.text("lblRIDContatto");
}

} // namespace

class tst_Banche : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { GrpBanca = 0; }

    // The list: the bank contacts the user may see, with and without a bank row.
    void listAndShow_data() { addEngineRows(); }
    void listAndShow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        Driver w(session, kName, QStringLiteral("1100"));
        QVERIFY(w.open(opening(-1, false, QString())));
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));
        QCOMPARE(w.buttons(), QStringLiteral("110000011100"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Banca: Banca Rossi"));
        QCOMPARE(contactRID(w), QString::number(b.rossi));
        QCOMPARE(bankRID(w), QString::number(b.rossiBank));
        const QStringList shown{w.text("lblCodice"),   w.text("lblDescrizione"), w.text("lblIndirizzo"),
                                w.text("lblCAP"),      w.text("lblCitta"),       w.text("lblProvincia"),
                                w.text("lblTelefono"), w.text("lblFAX"),         w.text("txtAgenzia"),
                                w.text("txtIBAN"),     w.text("txtABI"),         w.text("txtCAB"),
                                w.text("txtCIN"),      w.text("txtCC"),          w.text("chkPersonale")};
        QCOMPARE(shown, (QStringList{"1", "Banca Rossi", "Via Roma 1", "20101", "MILANO", "MI", "02 1", "02 91",
                                     "MILANO 1", "IT60X0542811101000000123456", "05428", "11101", "X", "123456", "0"}));
        QCOMPARE(captionOf(w, "lblTelefono"), QStringLiteral("Teleono"));
        QCOMPARE(captionOf(w, "txtCC"), QStringLiteral("C/C"));
        QVERIFY(w.press(ButtonState::Ultimo));
        QCOMPARE(w.text("lblDescrizione"), QStringLiteral("Banca Verdi"));
        QCOMPARE(bankRID(w), QString());
        QCOMPARE(w.text("txtAgenzia"), QString());
    }

    // A contact without a bank row: delete does nothing, edit and save insert its row;
    // the flag is stored 1, a stored -1 shows ticked, CIN and C/C take capitals.
    void contactWithoutBankRow_data() { addEngineRows(); }
    void contactWithoutBankRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        Driver w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(opening(b.verdi)));
        QCOMPARE(bankRID(w), QString());
        QVERIFY(w.press(ButtonState::Cancella));
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Banche")).toInt(), 2);

        QVERIFY(activate(w.window()));
        QVERIFY(w.press(ButtonState::Modifica));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
        QCOMPARE(QApplication::focusWidget(), w.child("txtAgenzia"));
        w.type("txtAgenzia", QStringLiteral("Sede"));
        w.type("txtIBAN", QStringLiteral("it02a"));
        QTest::keyClicks(w.child("txtCIN"), QStringLiteral("k"));
        QTest::keyClicks(w.child("txtCC"), QStringLiteral("cc9"));
        w.type("chkPersonale", QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(
            QStringLiteral("SELECT AGENZIA, IBAN, CIN, CC, PERSONALE FROM Banche WHERE FK_CONTATTO = %1").arg(b.verdi));
        QCOMPARE(row,
                 (QVariantMap{{"AGENZIA", "Sede"}, {"IBAN", "it02a"}, {"CIN", "K"}, {"CC", "CC9"}, {"PERSONALE", 1}}));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(contactRID(w), QString::number(b.verdi));
        const QString stored =
            w.scalar(QStringLiteral("SELECT RID FROM Banche WHERE FK_CONTATTO = %1").arg(b.verdi)).toString();
        QCOMPARE(bankRID(w), stored);

        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtAgenzia", QStringLiteral("Filiale"));
        w.type("chkPersonale", QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Banche WHERE FK_CONTATTO = %1").arg(b.verdi)).toInt(),
                 1);
        QCOMPARE(w.row(QStringLiteral("SELECT AGENZIA, PERSONALE FROM Banche WHERE RID = %1").arg(stored)),
                 (QVariantMap{{"AGENZIA", "Filiale"}, {"PERSONALE", 0}}));

        session.exec(QStringLiteral("UPDATE Banche SET PERSONALE = -1 WHERE RID = %1").arg(stored));
        w.press(ButtonState::Aggiorna);
        QCOMPARE(w.text("chkPersonale"), QStringLiteral("1"));
    }

    // Nothing set: the three lines; a failed insert keeps the edit with what was typed.
    void mandatoryAndFailedSave_data() { addEngineRows(); }
    void mandatoryAndFailedSave()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        BrowseStandIn browse;
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Banca/Contatto] Obbligatorio.\n"
                                                          " - Campo [Agenzia] Obbligatorio.\n - Campo [IBAN] "
                                                          "Obbligatorio.\n")});

        browse.answer(b.verdi);
        w.child<QPushButton>("cmdSfoglia_1")->click();
        QCOMPARE(contactRID(w), QString::number(b.verdi));
        QCOMPARE(bankRID(w), QStringLiteral("-1"));
        QCOMPARE(w.text("lblDescrizione"), QStringLiteral("Banca Verdi"));
        QCOMPARE(w.text("lblCitta"), QStringLiteral("MILANO"));
        w.type("txtAgenzia", QStringLiteral("Centro"));
        w.type("txtIBAN", QStringLiteral("IT99"));
        session.exec(QStringLiteral("DELETE FROM Contatti WHERE RID = %1").arg(b.verdi)); // gone meanwhile
        w.answers().clear();
        w.answers().answer(vbOK); // the constraint's report
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtAgenzia"), QStringLiteral("Centro"));
        QCOMPARE(contactRID(w), QString::number(b.verdi));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Banche")).toInt(), 2);
    }

    // Browse 1 offers only bank contacts without a bank row, browse 0 only stored bank
    // rows; neither lists another user's private contact.
    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        const qint32 mia = addContact(session, 5, QStringLiteral("Banca Mia"), GrpBanca, -1, 0);
        BrowseStandIn browse;
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QVERIFY(!w.child<QPushButton>("cmdSfoglia_1")->isEnabled());
        QVERIFY(w.press(ButtonState::Nuovo));
        w.child<QPushButton>("cmdSfoglia_1")->click();
        QCOMPARE(browse.requests.size(), 2);
        QCOMPARE(listed(session, browse.requests.at(0)), QList<qint32>{b.rossi});
        QCOMPARE(listed(session, browse.requests.at(1)), (QList<qint32>{mia, b.verdi}));
        for (const BrowseRequest &request : std::as_const(browse.requests)) {
            QVERIFY(request.showNew);
            QCOMPARE(request.filterColumn, 2);
            QVERIFY(request.sql.startsWith(QStringLiteral(
                "SELECT C.RID, C.NUMERO AS Codice, C.DENOMINAZIONE AS Descrizione, C.Indirizzo, B.Agenzia FROM ")));
        }
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(contactRID(w), QStringLiteral("-1"));

        browse.answer(b.rossi);
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Ultimo));
        QCOMPARE(contactRID(w), QString::number(mia));
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QCOMPARE(contactRID(w), QString::number(b.rossi));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
    }

    // Find: agency and IBAN by their beginning, the codes and the account number equal.
    void find_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        for (const auto &[engine, id] : engineRows()) {
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", qPrintable(engine), name);
            };
            row("account number") << id << "txtCC"
                                  << "12345" << QStringList{"Banca Verdi"};
            row("agency prefix") << id << "txtAgenzia"
                                 << "milano" << QStringList{"Banca Rossi", "Banca Verdi"};
            row("ABI equal") << id << "txtABI"
                             << "0542" << QStringList{};
            row("nothing typed") << id << "txtIBAN"
                                 << " " << QStringList{"Banca Rossi", "Banca Verdi"};
        }
    }
    void find()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        addBank(session, b.verdi, QStringLiteral("MILANO 2"), QStringLiteral("12345"));
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type(qPrintable(field), typed);
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QStringList names;
        for (size_t n = 0; n < w.window()->recordKeys().size(); ++n) {
            names << w.text("lblDescrizione");
            QVERIFY(w.press(ButtonState::Successivo));
        }
        QCOMPARE(names, found);
    }

    // "Nuovo" in the search opens the address book on a new contact: a contact saved
    // there is entered and edited, none leaves the edit without a contact.
    void newContactFromAddressBook_data() { addEngineRows(); }
    void newContactFromAddressBook()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBanks(session);
        AddressBook book;
        BrowseStandIn browse;
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QCOMPARE(book.opened().size(), 1);
        QCOMPARE(book.opened().at(0).key, QStringLiteral("ContattoBanca"));
        QCOMPARE(book.opened().at(0).rid, -1);
        QVERIFY(book.opened().at(0).startNew);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        const qint32 nuova = addContact(session, 6, QStringLiteral("Banca Nuova"), GrpBanca);
        book.finish(nuova);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(contactRID(w), QString::number(nuova));
        QCOMPARE(bankRID(w), QStringLiteral("-1"));
        QCOMPARE(w.text("lblDescrizione"), QStringLiteral("Banca Nuova"));
        QCOMPARE(w.text("lblCodice"), QStringLiteral("6"));
        w.type("txtAgenzia", QStringLiteral("Nuova"));
        w.type("txtIBAN", QStringLiteral("IT11"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT AGENZIA FROM Banche WHERE FK_CONTATTO = %1").arg(nuova)),
                 QVariant(QStringLiteral("Nuova")));
        QCOMPARE(w.text("lblDescrizione"), QStringLiteral("Banca Nuova"));
        w.child<QPushButton>("cmdZoom")->click(); // the contact in the address book, not to add
        QCOMPARE(book.opened().size(), 2);
        QCOMPARE(book.opened().at(1).rid, nuova);
        QVERIFY(!book.opened().at(1).startNew);
        QCOMPARE(book.opened().at(1).key, QString());

        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_0")->click();
        book.finish(-1);
        QVERIFY(w.window()->isEditing());
        QCOMPARE(contactRID(w), QStringLiteral("-1"));
        QCOMPARE(w.text("lblDescrizione"), QString());
        QVERIFY(w.messages().isEmpty());
    }

    void deleteBankRow_data() { addEngineRows(); }
    void deleteBankRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        Driver w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open());
        QCOMPARE(w.buttons(), QStringLiteral("110010011100"));
        w.answers().answer(vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Eliminare i dettagli per la banca selezionata [Banca Rossi]?")});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Banche")).toInt(), 2);
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Banche WHERE FK_CONTATTO = %1").arg(b.rossi)).toInt(),
                 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Banche")).toInt(), 1);
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));
        QCOMPARE(w.text("lblDescrizione"), QStringLiteral("Banca Rossi"));
        QCOMPARE(bankRID(w), QString());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
    }

    // With no bank contact at all a new entry cannot be cancelled.
    void emptyList_data() { addEngineRows(); }
    void emptyList()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO CategorieContatti (CODICE, DESCRIZIONE) VALUES ('BAN', 'BANCHE')"));
        GrpBanca = session.scalar(QStringLiteral("SELECT RID FROM CategorieContatti")).toInt();
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(!w.press(ButtonState::Annulla));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    // Without the bank category set the window says so and stores nothing.
    void withoutBankCategory_data() { addEngineRows(); }
    void withoutBankCategory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kName, QStringLiteral("1110"));
        w.answers().answer(vbOK);
        QVERIFY(w.open());
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Impostare la categoria delle banche in Opzioni > Global.")});
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.buttons().left(1), QStringLiteral("0"));
        QVERIFY(!w.press(ButtonState::Nuovo));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
    }

    // "Nuovo" in the search of the bank contacts opens the address book's new contact.
    void newFromContactSearch_data() { addEngineRows(); }
    void newFromContactSearch()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBanks(session);
        AddressBook book;
        BrowseStandIn browse;
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open());
        QVERIFY(w.press(ButtonState::Nuovo));
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_1")->click();
        QCOMPARE(book.opened().size(), 1);
        QCOMPARE(book.opened().at(0).key, QStringLiteral("ContattoBanca"));
        QVERIFY(book.opened().at(0).startNew);
    }

    // At unload the contact goes back (after the base's event, when opened to add),
    // unless a contact without a bank row is shown; a contact picked and not saved too.
    void unloadEvents_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("startNew");
        QTest::addColumn<QString>("events");
        for (const auto &[engine, id] : engineRows()) {
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", qPrintable(engine), name);
            };
            row("bank row") << id << "rossi" << false << "Contatto:Banca:rossi";
            row("no bank row") << id << "verdi" << false << "";
            row("picked") << id << "picked" << false << "Contatto:Banca:verdi";
            row("start-new") << id << "new" << true << "Record:Banca:-1 Contatto:Banca:-1";
        }
    }
    void unloadEvents()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        QFETCH(QString, shown);
        QFETCH(bool, startNew);
        QFETCH(QString, events);
        BrowseStandIn browse;
        zelmor::ui::TestResponder responder;
        session.grant(kName, QStringLiteral("1110"));
        QPointer<frmBanche> window = new frmBanche;
        QStringList raised;
        connect(window, &RecordFormBase::evtUnloadWithRecord, this,
                [&](const QString &key, qint32 id) { raised << QStringLiteral("Record:%1:%2").arg(key).arg(id); });
        connect(window, &frmBanche::evtUnloadWithRecordContatto, this,
                [&](const QString &key, qint32 id) { raised << QStringLiteral("Contatto:%1:%2").arg(key).arg(id); });
        const qint32 rid = shown == QLatin1String("verdi") ? b.verdi : -1;
        QVERIFY(window->startMe(opening(rid, startNew, QStringLiteral("Banca"))));
        if (shown == QLatin1String("picked")) {
            QVERIFY(window->newRecord());
            browse.answer(b.verdi);
            window->findChild<QPushButton *>(QStringLiteral("cmdSfoglia_1"))->click();
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        events.replace(QStringLiteral("rossi"), QString::number(b.rossi))
            .replace(QStringLiteral("verdi"), QString::number(b.verdi));
        QCOMPARE(raised.join(u' '), events);
        QVERIFY(responder.texts().isEmpty());
    }

    // The menu's shared window and the invoice's own: opening the second leaves the
    // first where it was, and only the invoice's window hands a contact back.
    void invoiceInstance_data() { addEngineRows(); }
    void invoiceInstance()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Banks b = addBanks(session);
        zelmor::ui::TestResponder responder;
        session.grant(kName, QStringLiteral("1110"));
        registerAccountWindows();
        auto &registry = WindowRegistry::instance();
        QVERIFY(registry.open(kName, WindowRegistry::Shared, opening(-1)));
        QPointer<frmBanche> menu = qobject_cast<frmBanche *>(registry.sharedInstance(kName));
        QVERIFY(menu);
        QVERIFY(menu->setLastRecord());
        QVERIFY(menu->editRecord());
        QSignalSpy menuUnload(menu.data(), &frmBanche::evtUnloadWithRecordContatto);

        QPointer<frmBanche> invoice;
        QVERIFY(registry.open(kName, WindowRegistry::New, opening(-1, false, QStringLiteral("Banca")),
                              [&](QWidget *w) { invoice = qobject_cast<frmBanche *>(w); }));
        QVERIFY(invoice && invoice != menu);
        QCOMPARE(registry.sharedInstance(kName), menu.data());
        QCOMPARE(menu->shownRID(), b.verdi);
        QCOMPARE(menu->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(invoice->shownRID(), b.rossi);
        QSignalSpy invoiceUnload(invoice.data(), &frmBanche::evtUnloadWithRecordContatto);
        invoice->close();
        QCOMPARE(invoiceUnload.count(), 1);
        QCOMPARE(invoiceUnload.at(0).value(0).toString(), QStringLiteral("Banca"));
        QCOMPARE(invoiceUnload.at(0).value(1).toInt(), b.rossi);
        QCOMPARE(menuUnload.count(), 0);
        QCOMPARE(menu->shownRID(), b.verdi);
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!menu && !invoice);
        for (const char *type : {"frmPagamenti", "frmPianoConti", "frmBanche"})
            registry.unregisterWindow(QLatin1String(type));
    }
};

QTEST_MAIN(tst_Banche)
#include "tst_banche.moc"
