// The protocol register on both engines: opening by request and rights, the button
// strings, display, the mandatory lines, the yearly numbers, rollback, the saved
// values, the typed number's look-up, delete, print and the year list.

#include <DatePicker.h>
#include <Folders.h>
#include <Globals.h>
#include <PageRenderer.h>
#include <ProtocolWindows.h>
#include <RecordWindowDriver.h>
#include <RecordingWindow.h>
#include <ReportJob.h>
#include <WindowRegistry.h>
#include <frmProtocollo.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

using namespace zelmor::test;

namespace {

using Protocollo = RecordWindowDriver<frmProtocollo>;

// Drives frmProtocollo as a user would and compares what it shows with what the database then
// holds. A typical test gets a database and a session from the macros, inserts rows with addEntry
// or addEntries, opens the window through the Protocollo driver with a request, presses buttons,
// and reads fields, messages and rows back. The answers to message boxes are queued before the
// step that raises them. The two-process test starts this same program again with "--worker",
// where main runs saveEntries in place of the tests.
const QString kName = QStringLiteral("frmProtocollo");
const QString kAutoTip = QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\"");

// Remote mode for the length of a scope. The destructor switches it off even when a failed check
// returns from the test early, so that later tests do not run in remote mode.
struct Remote {
    Remote() { ModalitaRemota = 1; }
    ~Remote() { ModalitaRemota = 0; }
};

// The values the tests use: a positive rid opens that entry, 0 lists the year in view, -1 goes
// with a new entry. Kind 1 is incoming and 2 outgoing; -1 for year or kind leaves it unstated.
OpenRequest request(qint32 rid, qint16 year, qint32 kind, bool startNew = false)
{
    OpenRequest r;
    r.rid = rid;
    r.year = year;
    r.kind = kind;
    r.startNew = startNew;
    return r;
}

// One entry: RID, number, year, direction, date (YYYY-MM-DD) and subject; the sender
// or the first recipient by direction.
void addEntry(TestSession &s, int rid, int numero, int anno, int tipo, const QString &day, const QString &subject)
{
    // The values are pasted into the statement, so the subject must not hold a quote. %2 appears
    // twice: entry 112 gets the correspondent "Corrispondente 112", which the tests look for. Day
    // and subject go in with one call, so a percent sign in one is not taken for a marker.
    s.exec(QStringLiteral("INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, %1, FK_Utente) "
                          "VALUES (%2, %3, %4, %5, '%6 00:00:00', '%7', 'Corrispondente %2', 0)")
               .arg(tipo == 1 ? QStringLiteral("Mittente") : QStringLiteral("Destinatario1"))
               .arg(rid)
               .arg(numero)
               .arg(anno)
               .arg(tipo)
               .arg(day, subject));
}

// Three outgoing and two incoming entries of the year, one outgoing of the year before.
void addEntries(TestSession &s, int year)
{
    // Numbers repeat across directions on purpose: number 1 is both outgoing 101 and incoming 111.
    // NumeratoriAnnuali is not filled here, so a test that saves a further entry of the same year
    // and direction has to insert the counter itself.
    const QString y = QString::number(year);
    addEntry(s, 101, 1, year, 2, y + QStringLiteral("-03-01"), QStringLiteral("Uscita 1"));
    addEntry(s, 102, 2, year, 2, y + QStringLiteral("-03-02"), QStringLiteral("Uscita 2"));
    addEntry(s, 103, 3, year, 2, y + QStringLiteral("-03-05"), QStringLiteral("Uscita 3"));
    addEntry(s, 111, 1, year, 1, y + QStringLiteral("-02-01"), QStringLiteral("Arrivo 1"));
    addEntry(s, 112, 2, year, 1, y + QStringLiteral("-02-02"), QStringLiteral("Arrivo 2"));
    // Falls outside the year's list, which therefore counts 3 outgoing entries and not 4.
    addEntry(s, 121, 7, year - 1, 2, QString::number(year - 1) + QStringLiteral("-12-01"), QStringLiteral("Vecchia"));
}

int thisYear()
{
    // Read from the clock because a request without a year lists the current one; entries with a
    // fixed year would drop out of that list.
    return QDate::currentDate().year();
}

QRadioButton *option(const Protocollo &w, const char *name)
{
    return w.child<QRadioButton>(name);
}

DatePicker *picker(const Protocollo &w, const char *name)
{
    return w.child<DatePicker>(name);
}

// A new entry of the window's direction with its subject and correspondent, dated.
void fillNew(Protocollo &w, const QDate &date, const QString &subject)
{
    // This date, not the year listed in the window, decides which yearly counter a new entry draws
    // from.
    picker(w, "dtpData")->setValue(date);
    w.type("txtOggetto", subject);
    // Each direction has its own mandatory correspondent, so the field to fill follows the option
    // that is checked.
    w.type(option(w, "optArrivo")->isChecked() ? "txtMittente" : "txtDestinatario1", QStringLiteral("Rossi"));
}

QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A worker of the two-process test: the database of the environment, 20 incoming
// entries of 2025 saved one after the other, each number drawn printed.
int saveEntries()
{
    // The worker has no TestSession: it makes its own connection and security object and points
    // the globals at them. Its exit code is 1 when the connection fails, 2 when fewer than 20
    // entries were saved and 0 otherwise.
    CAdoSqlServer ado;
    ado.setTipoServer(1);
    if (!ado.Connect(qEnvironmentVariable("ZELMOR_WORKER_CONNECTION"), QStringLiteral("login")))
        return 1;
    mAdo = &ado;
    CSecurity security;
    security.setSecAdoRef(mAdo);
    mSec = &security;
    IDUtenteCorrente = 0;
    zelmor::ui::TestResponder answers;
    // Every message box is answered with OK, as nobody is there to close one and the worker would
    // wait until the parent's time-out.
    answers.answerWith(
        [](const zelmor::ui::DialogRequest &) { return zelmor::ui::ScriptedAnswer::button(zelmor::ui::vbOK); });
    ErrorWindowCloser closer;
    int saved = 0;
    {
        // The window has a block of its own, so that it is destroyed while the connection and
        // security objects are still set.
        frmProtocollo w;
        w.startMe(request(-1, 2025, 1, true));
        for (int i = 0; i < 20; ++i) {
            // startMe has already begun the first new entry.
            if (i > 0)
                w.newRecord();
            w.findChild<DatePicker *>(QStringLiteral("dtpData"))->setValue(QDate(2025, 3, 1));
            w.findChild<QLineEdit *>(QStringLiteral("txtOggetto"))->setText(QStringLiteral("Insieme %1").arg(i));
            w.findChild<QLineEdit *>(QStringLiteral("txtMittente"))->setText(QStringLiteral("Rossi"));
            // A refused save prints nothing and is not tried again; the final count then gives
            // exit code 2.
            if (!w.saveRecord())
                continue;
            ++saved;
            // One number per line on standard output, which the parent splits at the line ends.
            std::printf("%s\n", qPrintable(w.findChild<QLineEdit *>(QStringLiteral("txtNumero"))->text()));
        }
    }
    std::fflush(stdout);
    // Both globals point at local objects that end with this function.
    mSec = nullptr;
    mAdo = nullptr;
    return saved == 20 ? 0 : 2;
}

} // namespace

class tst_frmProtocollo : public QObject {
    Q_OBJECT
private slots:
    // Fills the registry that registeredAndPaged looks the window up in.
    void initTestCase() { registerProtocolWindows(); }

    void registeredAndPaged()
    {
        QVERIFY(WindowRegistry::instance().isRegistered(kName));
        QCOMPARE(WindowRegistry::instance().role(kName), WindowRegistry::Role::RecordWindow);
        // Made without a database session: building the window and its tabs must not need a
        // connection.
        frmProtocollo w;
        auto *tabs = w.findChild<QTabBar *>(QStringLiteral("tbsProtocollo"));
        QVERIFY(tabs);
        const QStringList captions{"&Generale", "&Documento Elettronico", "&Annotazioni"};
        const QStringList keys{"generale", "allegati", "annotazioni"};
        const QStringList tips{"Informazioni generali", "documento elettronico", "Note"};
        QCOMPARE(tabs->count(), 3);
        // The tab's index is also the number of its frame: tab 0 belongs to FraMain_0, and so on.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tabs->tabText(i), captions.at(i));
            QCOMPARE(tabs->tabData(i).toString(), keys.at(i));
            QCOMPARE(tabs->tabToolTip(i), tips.at(i));
            QVERIFY(w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(i)));
        }
        // Also false when the field does not exist, so a renamed control fails the check instead
        // of crashing it.
        const auto on = [&](const char *name, int frame) {
            QWidget *field = w.findChild<QWidget *>(QString::fromUtf8(name));
            return field && w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(frame))->isAncestorOf(field);
        };
        QVERIFY(on("txtNumero", 0) && on("dtpData", 0) && on("txtMittente", 0) && on("txtDestinatario3", 0));
        QVERIFY(on("txtEmail", 0) && on("dtpDataProtMittente", 0) && on("txtGara2", 0) && on("txtAnnotazioni", 2));
        QVERIFY(w.findChild<QComboBox *>(QStringLiteral("cmbAnno")));
        QCOMPARE(w.size(), QSize(598, 482));
    }

    // The menu's outgoing entry: the year's list and a new entry; a tender's new entry.
    void newEntry_data() { addEngineRows(); }
    void newEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntries(session, thisYear());
        {
            Protocollo w(session, kName);
            QVERIFY(w.open(request(-1, -1, 2, true)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Protocollo"));
            // No number is drawn yet: the placeholder stays until the save.
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
            QCOMPARE(w.child<QLineEdit>("txtNumero")->toolTip(), kAutoTip);
            QCOMPARE(picker(w, "dtpData")->value().toDate(), QDate::currentDate());
            QCOMPARE(w.text("lblOperatore"), mSec->UserDescription());
            // The request fixes the direction: its option is checked and enabled, the other is off
            // and cannot be chosen.
            QVERIFY(option(w, "optUscita")->isChecked() && option(w, "optUscita")->isEnabled());
            QVERIFY(!option(w, "optArrivo")->isChecked() && !option(w, "optArrivo")->isEnabled());
            QVERIFY(!w.child("fraMittente")->isVisibleTo(w.window()) && w.child("fraDest")->isVisibleTo(w.window()));
            // One character per button, 1 for enabled. The strings are compared whole, so a button
            // wrongly switched on fails as surely as one missing.
            QCOMPARE(w.buttons(), QStringLiteral("001100000011"));
            w.window()->formDeactivated();
            QCOMPARE(w.buttons(), QStringLiteral("000000000000"));
            // Cancel shows the year's outgoing entries.
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.position(), QStringLiteral("1 di 3"));
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Uscita 1"));
        }
        session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (5, 55, 'Scuola')"));
        {
            Protocollo w(session, kName);
            // Neither a kind nor startNew is given: the owner's RID alone is enough for a new
            // entry, which starts as incoming.
            OpenRequest tender = request(-1, qint16(thisYear()), -1);
            tender.ownerRID = 5;
            tender.subject = QStringLiteral("Lavori X");
            QVERIFY(w.open(tender));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Lavori X"));
            QVERIFY(option(w, "optArrivo")->isChecked());
            QCOMPARE(w.window()->focusWidget()->objectName(), QStringLiteral("txtMittente"));
            // The tag property carries the linked row's RID (5), not the tender's number (55).
            QCOMPARE(w.child<QLineEdit>("txtGara")->property("tag").toString(), QStringLiteral("5"));
        }
    }

    void strings_data() { addEngineRows(); }
    void strings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntries(session, thisYear());
        const qint16 year = qint16(thisYear());
        {
            Protocollo w(session, kName);
            // With rid 0 the year's list opens in view on its first entry.
            QVERIFY(w.open(request(0, year, 2)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.buttons(), QStringLiteral("110010011110"));
            QCOMPARE(w.position(), QStringLiteral("1 di 3"));
            // Numbers are shown padded with zeros to seven digits.
            QCOMPARE(w.text("txtNumero"), QStringLiteral("0000001"));
            QVERIFY(w.press(ButtonState::Successivo));
            // Leaving the first entry turns characters 6 and 7 on; on the last entry, below, 8 and
            // 9 go off. These are the buttons for moving backwards and forwards.
            QCOMPARE(w.buttons(), QStringLiteral("110011111110"));
            QVERIFY(w.press(ButtonState::Ultimo));
            QCOMPARE(w.buttons(), QStringLiteral("110011100110"));
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Uscita 3"));
            QVERIFY(w.press(ButtonState::Modifica));
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
            // The number is locked while an existing entry is edited; in a new entry it can be
            // typed to look one up, as checkCodice does.
            QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
        }
        // The rights string has four characters, as these tests show: opening, writing, deleting
        // and printing. Without writing and deleting only the moves, the refresh and, for "1001",
        // the print button remain.
        for (const auto &[rights, expected] : {std::pair{"1001", "000001111110"}, std::pair{"1000", "000001111100"}}) {
            Protocollo w(session, kName, QString::fromLatin1(rights));
            QVERIFY(w.open(request(0, year, 2)));
            // The second of three entries, so that the moves in both directions are enabled.
            QVERIFY(w.press(ButtonState::Successivo));
            QCOMPARE(w.buttons(), QString::fromLatin1(expected));
        }
        {
            // Remote mode: no position; position 5 with the delete right only.
            const Remote remote;
            for (const auto &[rights, expected] :
                 {std::pair{"1111", "001110000010"}, std::pair{"1101", "001100000010"}}) {
                Protocollo w(session, kName, QString::fromLatin1(rights));
                QVERIFY(w.open(request(102, year, 2)));
                QCOMPARE(w.position(), QString());
                QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
                QCOMPARE(w.text("txtOggetto"), QStringLiteral("Uscita 2"));
                QCOMPARE(w.buttons(), QString::fromLatin1(expected));
                // In view mode there would be a list to go back to; here Cancel leads to a new
                // entry.
                QVERIFY(w.press(ButtonState::Annulla));
                QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
                QCOMPARE(w.position(), QString());
            }
        }
        // An empty year still allows a new entry, and the position reads "0 di 0".
        session.exec(QStringLiteral("DELETE FROM Protocollo"));
        {
            Protocollo w(session, kName);
            QVERIFY(w.open(request(0, year, 2)));
            QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        }
    }

    // By ID: the entry alone, in its direction, in edit; refresh lists the year.
    void openById_data() { addEngineRows(); }
    void openById()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntries(session, thisYear());
        const qint16 year = qint16(thisYear());
        {
            Protocollo w(session, kName);
            // No kind is given: the direction comes from the entry itself, which is incoming.
            QVERIFY(w.open(request(112, year, -1)));
            QVERIFY(option(w, "optArrivo")->isChecked() && !option(w, "optUscita")->isEnabled());
            QVERIFY(w.child("fraMittente")->isVisibleTo(w.window()) && !w.child("fraDest")->isVisibleTo(w.window()));
            // Two incoming entries exist, but the one asked for is loaded alone.
            QCOMPARE(w.position(), QStringLiteral("1 di 1"));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
            QCOMPARE(w.text("txtMittente"), QStringLiteral("Corrispondente 112"));
            QCOMPARE(w.text("lblOperatore"), QStringLiteral("Prova"));
            QVERIFY(w.press(ButtonState::Annulla));
            // Cancel leaves edit mode without loading the rest of the year.
            QCOMPARE(w.position(), QStringLiteral("1 di 1"));
            QVERIFY(w.press(ButtonState::Aggiorna));
            // The refresh loads both incoming entries and stays on the same one, number 2.
            QCOMPARE(w.position(), QStringLiteral("2 di 2"));
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Arrivo 2"));
            // A save of the entry opened alone lists the year too.
            QVERIFY(w.open(request(112, year, -1)));
            QCOMPARE(w.position(), QStringLiteral("1 di 1"));
            w.type("txtOggetto", QStringLiteral("Arrivo 2 bis"));
            QVERIFY(w.press(ButtonState::Salva));
            QCOMPARE(w.position(), QStringLiteral("2 di 2"));
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Arrivo 2 bis"));
            QVERIFY(!w.window()->isEditing());
            // ESC: in edit it cancels, in view it closes.
            QVERIFY(w.press(ButtonState::Modifica));
            w.window()->esci();
            QVERIFY(!w.window()->isEditing());
            w.window()->esci();
            // Closing deletes the window a little later, so the driver's pointer is polled until
            // it becomes null.
            QTRY_VERIFY_WITH_TIMEOUT(!w.window(), 10000);
        }
        // An entry of last year opened without its year: read whatever its year.
        for (const auto &[rid, kind, subject] :
             {std::tuple{121, -1, "Vecchia"}, std::tuple{999, -1, ""}, std::tuple{101, 1, ""}}) {
            // Three cases: 121 is found although it belongs to last year, 999 does not exist, and
            // 101 is outgoing but asked for as incoming, so it counts as not found.
            Protocollo w(session, kName);
            QVERIFY(w.open(request(rid, -1, kind)));
            QCOMPARE(w.text("txtOggetto"), QString::fromLatin1(subject));
            if (rid == 121)
                continue;
            // An entry not found leaves the window open on no entry, with RID -1 and outside edit
            // mode.
            QCOMPARE(w.rid(), QStringLiteral("-1"));
            QVERIFY(!w.window()->isEditing());
        }
        {
            // ID 0 shows the year's first entry in view; -1 without the write right too.
            Protocollo w(session, kName, QStringLiteral("1000"));
            // A new entry is asked for, but the rights "1000" lack writing: the year's list is
            // shown in view instead.
            QVERIFY(w.open(request(-1, year, 1, true)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Arrivo 1"));
        }
        {
            Protocollo w(session, kName, QStringLiteral("0111"));
            // Queued first, because the box appears inside open, which would otherwise wait for an
            // answer.
            w.answers().answer(zelmor::ui::vbOK);
            // Without the first right the start is refused: one message, a false result and a
            // window that never shows.
            QVERIFY(!w.open(request(111, year, -1)));
            QCOMPARE(w.messages().size(), 1);
            QVERIFY(w.messages().at(0).startsWith(QStringLiteral("Accesso negato!\n")));
            QVERIFY(!w.window()->isVisible());
        }
    }

    void mandatory_data()
    {
        // The test body does not read this column; it is there for the database macro, like the
        // rows of addEngineRows.
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lines");
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            QTest::addRow("%s outgoing", name) << int(engine) << 2
                                               << QStringLiteral(" - Campo [Oggetto] Obbligatorio.\n"
                                                                 " - Campo [Destinatario] Obbligatorio.\n");
            QTest::addRow("%s incoming", name) << int(engine) << 1
                                               << QStringLiteral(" - Campo [Oggetto] Obbligatorio.\n"
                                                                 " - Campo [Mittente] Obbligatorio.\n");
        }
    }
    void mandatory()
    {
        QFETCH(int, kind);
        QFETCH(QString, lines);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Protocollo w(session, kName);
        QVERIFY(w.open(request(-1, -1, kind, true)));
        // Blanks alone count as empty for the incoming sender. For the outgoing row this field is
        // not checked, so the message names the recipient only.
        w.type("txtMittente", QStringLiteral("   "));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // Comparing the whole list proves that there was a single box, holding the two missing
        // fields together.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n") + lines});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        QCOMPARE(w.answers().requests().at(0).title, QCoreApplication::applicationName());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Protocollo")).toInt(), 0);
        // The check comes before the number is drawn: a counter row here would mean a number lost
        // to a refused save.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM NumeratoriAnnuali")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
    }

    // Each direction and year has its own counter, drawn at the save.
    void numbering_data() { addEngineRows(); }
    void numbering()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Protocollo incoming(session, kName);
        QVERIFY(incoming.open(request(-1, 2024, 1, true)));
        fillNew(incoming, QDate(2024, 1, 10), QStringLiteral("Primo"));
        QVERIFY(incoming.press(ButtonState::Salva));
        QCOMPARE(incoming.text("txtNumero"), QStringLiteral("0000001"));
        QVERIFY(!incoming.window()->isEditing());
        QCOMPARE(incoming.row(QStringLiteral("SELECT Numero, Anno, Tipo FROM Protocollo WHERE Oggetto = 'Primo'")),
                 (QVariantMap{{"NUMERO", 1}, {"ANNO", 2024}, {"TIPO", 1}}));
        // The counter is identified by the direction's own value, 1 for incoming, together with
        // the year. Its Numero is the last number drawn, not the next.
        QCOMPARE(incoming.row(QStringLiteral("SELECT Numeratore, Anno, Numero FROM NumeratoriAnnuali")),
                 (QVariantMap{{"NUMERATORE", 1}, {"ANNO", 2024}, {"NUMERO", 1}}));

        Protocollo outgoing(session, kName);
        QVERIFY(outgoing.open(request(-1, 2024, 2, true)));
        fillNew(outgoing, QDate(2024, 1, 12), QStringLiteral("Uscita"));
        QVERIFY(outgoing.press(ButtonState::Salva));
        // The outgoing side starts from 1 although the incoming one has already used that number
        // in the same year.
        QCOMPARE(outgoing.text("txtNumero"), QStringLiteral("0000001"));

        // Back to the window left open since the first save: it must draw 2 even though another
        // window has saved in between.
        QVERIFY(incoming.press(ButtonState::Nuovo));
        fillNew(incoming, QDate(2024, 1, 11), QStringLiteral("Secondo"));
        QVERIFY(incoming.press(ButtonState::Salva));
        QCOMPARE(incoming.text("txtNumero"), QStringLiteral("0000002"));
        QCOMPARE(incoming.position(), QStringLiteral("2 di 2"));

        QVERIFY(incoming.press(ButtonState::Nuovo));
        // The window lists 2024, but the entry is dated 2025, and the date's year picks the
        // counter: numbering starts again from 1.
        fillNew(incoming, QDate(2025, 2, 3), QStringLiteral("Nuovo anno"));
        QVERIFY(incoming.press(ButtonState::Salva));
        QCOMPARE(incoming.row(QStringLiteral("SELECT Numero, Anno, Tipo FROM Protocollo WHERE Oggetto = 'Nuovo anno'")),
                 (QVariantMap{{"NUMERO", 1}, {"ANNO", 2025}, {"TIPO", 1}}));
        // The year listed stays 2024: its first entry shows.
        QVERIFY(!incoming.window()->isEditing());
        // The entry just saved is not in the 2024 list, so the window cannot stay on it and goes
        // to the first of the two that are.
        QCOMPARE(incoming.text("txtOggetto"), QStringLiteral("Primo"));
        QCOMPARE(incoming.position(), QStringLiteral("1 di 2"));
        // Incoming 2024, outgoing 2024 and incoming 2025.
        QCOMPARE(incoming.scalar(QStringLiteral("SELECT COUNT(*) FROM NumeratoriAnnuali")).toInt(), 3);
    }

    // Two processes on the file database saving at once never draw one number twice.
    void twoProcesses_data()
    {
        QTest::addColumn<int>("engine");
        QTest::newRow("sqlite") << int(Engine::SQLite);
    }
    void twoProcesses()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The workers open the same database and grant themselves nothing, so the rights must be
        // stored before they start.
        session.grant(kName, QStringLiteral("1111"));
        QList<std::shared_ptr<QProcess>> workers;
        for (int i = 0; i < 2; ++i) {
            // A QProcess cannot be copied, hence the shared pointers in the list.
            auto worker = std::make_shared<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ZELMOR_WORKER_CONNECTION"), db.connectionString());
            // The workers show windows, and this lets them run without a display.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            worker->setProcessEnvironment(env);
            // The workers' error output goes to the test's own log, which keeps standard output
            // free for the numbers.
            worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            workers << worker;
        }
        // Both are started before either is waited for; waiting inside this loop would run them
        // one after the other and test nothing.
        for (auto &worker : workers)
            worker->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--worker")});
        QStringList drawn;
        for (auto &worker : workers) {
            QVERIFY(worker->waitForFinished(240000));
            // Exit code 0 means that the worker saved all its 20 entries, so a save refused
            // because the other process held the database fails here.
            QCOMPARE(worker->exitCode(), 0);
            drawn << QString::fromUtf8(worker->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        }
        QStringList expected;
        // Two workers with 20 entries each draw 1 to 40 without gaps. The zero padding makes the
        // text sort the same as the numeric order.
        for (int n = 1; n <= 40; ++n)
            expected << QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
        drawn.sort();
        QCOMPARE(drawn, expected);
        // The printed numbers come from the windows; this checks that the rows hold the same 40
        // different ones.
        QCOMPARE(session
                     .scalar(QStringLiteral("SELECT COUNT(DISTINCT Numero) FROM Protocollo WHERE Anno = 2025 AND "
                                            "Tipo = 1 AND Numero BETWEEN 1 AND 40"))
                     .toInt(),
                 40);
    }

    // A refused save leaves no row and the counter as it was; typed text is only data.
    void rollbackAndBinding_data() { addEngineRows(); }
    void rollbackAndBinding()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntries(session, 2024);
        // Set to match the three outgoing entries of addEntries, so the next number to draw is 4.
        session.exec(QStringLiteral("INSERT INTO NumeratoriAnnuali (Numeratore, Anno, Numero) VALUES (2, 2024, 3)"));
        Protocollo w(session, kName);
        QVERIFY(w.open(request(-1, 2024, 2, true)));
        fillNew(w, QDate(2024, 4, 1), QStringLiteral("Rifiutato"));
        // A tender that does not exist: the schema's key refuses the row.
        w.child<QLineEdit>("txtGara")->setProperty("tag", QStringLiteral("999"));
        {
            ErrorWindowCloser closer;
            // The number of boxes a refused save raises is not fixed here, so each one gets OK.
            w.answers().answerWith(
                [](const zelmor::ui::DialogRequest &) { return zelmor::ui::ScriptedAnswer::button(zelmor::ui::vbOK); });
            QVERIFY(!w.press(ButtonState::Salva));
        }
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Protocollo WHERE Oggetto = 'Rifiutato'")).toInt(), 0);
        // A draw that outlived the refused insert would leave 4 here and a gap in the register.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriAnnuali WHERE Numeratore = 2 AND Anno = 2024"))
                     .toInt(),
                 3);
        // The window stays in the new entry with the typed text, so the user can correct it and
        // save again, as the next steps do.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Rifiutato"));

        // Text that looks like part of a statement must come back letter for letter, with exactly
        // one row more than before.
        const QString typed = QStringLiteral("x¤); DELETE FROM Protocollo; --");
        // A tag of -1 means no linked work, which removes the cause of the refusal.
        w.child<QLineEdit>("txtGara")->setProperty("tag", QStringLiteral("-1"));
        w.type("txtOggetto", typed);
        const int before = w.scalar(QStringLiteral("SELECT COUNT(*) FROM Protocollo")).toInt();
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Protocollo")).toInt(), before + 1);
        // Number 4 is the one the refused save did not use up.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Oggetto FROM Protocollo WHERE Numero = 4 AND Tipo = 2")).toString(),
                 typed);
    }

    void savedValues_data() { addEngineRows(); }
    void savedValues()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(
            QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto) VALUES (7, 70, 'Villa Bianchi')"));
        Protocollo w(session, kName);
        QVERIFY(w.open(request(-1, 2024, 2, true)));
        fillNew(w, QDate(2024, 5, 6), QStringLiteral("Pubblico"));
        // Public work is the default, so the private one has to be chosen further down.
        QVERIFY(option(w, "optLavPubblico")->isChecked());
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap pubblico = w.row(QStringLiteral("SELECT FK_Gara, FK_LavoroPrivato, DataRicevuto, FK_Utente, "
                                                          "Anno FROM Protocollo WHERE Oggetto = 'Pubblico'"));
        // With nothing linked both keys are stored as null, not as the -1 the window keeps in the
        // tag.
        QVERIFY(pubblico.value("FK_GARA").isNull() && pubblico.value("FK_LAVOROPRIVATO").isNull());
        QVERIFY(pubblico.value("DATARICEVUTO").isNull());
        QCOMPARE(pubblico.value("FK_UTENTE").toInt(), 0);
        QCOMPARE(pubblico.value("ANNO").toInt(), 2024);

        QVERIFY(w.press(ButtonState::Nuovo));
        fillNew(w, QDate(2024, 5, 7), QStringLiteral("Privato"));
        w.type("optLavPrivato", QStringLiteral("1"));
        // With the private option on, the same tag is saved in FK_LavoroPrivato, and FK_Gara stays
        // null.
        w.child<QLineEdit>("txtGara")->setProperty("tag", QStringLiteral("7"));
        w.type("txtEmail", QStringLiteral("a@b.it"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap privato = w.row(QStringLiteral(
            "SELECT FK_Gara, FK_LavoroPrivato, EmailDestinatario1 FROM Protocollo WHERE Oggetto = 'Privato'"));
        QVERIFY(privato.value("FK_GARA").isNull());
        QCOMPARE(privato.value("FK_LAVOROPRIVATO").toInt(), 7);
        QCOMPARE(privato.value("EMAILDESTINATARIO1").toString(), QStringLiteral("a@b.it"));
        QVERIFY(option(w, "optLavPrivato")->isChecked());
        // The test set just the tag; the number and the description come from the LavoriPrivati
        // row when the saved entry is shown.
        QCOMPARE(w.text("txtGara"), QStringLiteral("70"));
        QCOMPARE(w.text("lblGara"), QStringLiteral("Villa Bianchi"));
        QCOMPARE(w.child<QLineEdit>("txtGara")->property("tag").toString(), QStringLiteral("7"));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0000002"));
        // A new entry after one with an e-mail address starts empty.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.text("txtEmail"), QString());
        QVERIFY(option(w, "optLavPubblico")->isChecked());
        // Goes back to the private entry just saved, which the following steps edit.
        QVERIFY(w.press(ButtonState::Annulla));

        // Another user moves the date to 2025: the saver is written, the year stays.
        IDUtenteCorrente = 5;
        QVERIFY(w.press(ButtonState::Modifica));
        // The date now falls in 2025, but the entry keeps the year and number of its first save:
        // moving a date must not renumber the register.
        picker(w, "dtpData")->setValue(QDate(2025, 1, 2));
        QVERIFY(w.press(ButtonState::Salva));
        // The user is a global that outlasts this test, so it is put back.
        IDUtenteCorrente = 0;
        const QVariantMap moved = w.row(QStringLiteral(
            "SELECT FK_Utente, Anno, Numero, FK_LavoroPrivato FROM Protocollo WHERE Oggetto = 'Privato'"));
        QCOMPARE(moved, (QVariantMap{{"FK_UTENTE", 5}, {"ANNO", 2024}, {"NUMERO", 2}, {"FK_LAVOROPRIVATO", 7}}));
        // The first ten characters are the date; the time behind it is left out of the comparison.
        QCOMPARE(
            w.scalar(QStringLiteral("SELECT DataOra FROM Protocollo WHERE Oggetto = 'Privato'")).toString().left(10),
            QStringLiteral("2025-01-02"));
    }

    // A number typed in a new entry opens the entry of the window's year and direction.
    void checkCodice_data() { addEngineRows(); }
    void checkCodice()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Two entries that must not be opened: number 5 in the other direction, and another number
        // in the window's own.
        addEntry(session, 31, 5, 2024, 1, QStringLiteral("2024-06-01"), QStringLiteral("Arrivo 5"));
        addEntry(session, 32, 4, 2024, 2, QStringLiteral("2024-06-02"), QStringLiteral("Uscita 4"));
        Protocollo w(session, kName);
        QVERIFY(w.open(request(-1, 2024, 2, true)));
        // The look-up is set off by leaving the number field, and focus events need an active
        // window.
        w.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        const auto typeAndTab = [&](const QString &text) {
            auto *edit = w.child<QLineEdit>("txtNumero");
            edit->setFocus();
            edit->setText(text);
            QTest::keyClick(edit, Qt::Key_Tab);
        };
        // 5 exists only as incoming while the window is outgoing, and "(Auto)" is no number: both
        // leave the new entry as it is.
        for (const QString &typed : {QStringLiteral("5"), QStringLiteral("(Auto)")}) {
            typeAndTab(typed);
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.rid(), QStringLiteral("-1"));
        }
        addEntry(session, 33, 5, 2024, 2, QStringLiteral("2024-06-03"), QStringLiteral("Uscita 5"));
        // The same text as before now finds an outgoing entry, so the year and direction alone
        // made the difference.
        typeAndTab(QStringLiteral("5"));
        QCOMPARE(w.rid(), QStringLiteral("33"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Uscita 5"));
        // The look-up loads the year's outgoing entries, 4 and 5, and stops on the second.
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));
    }

    // Delete: the question, the entry and its attachment rows; the files stay.
    void deleteEntry_data() { addEngineRows(); }
    void deleteEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntries(session, 2024);
        // Two attachment rows belong to the entry deleted below and one to another entry, which
        // must survive.
        session.exec(QStringLiteral("INSERT INTO ProtocolloDocumenti (FK_Protocollo, NomeFile) VALUES "
                                    "(103, '103_a.pdf'), (103, '103_b.pdf'), (102, '102_c.pdf')"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("103_a.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Protocollo w(session, kName);
        QVERIFY(w.open(request(103, 2024, -1)));
        // An entry opened by ID starts in edit mode, where delete is disabled; Cancel brings it
        // back to view.
        QVERIFY(w.press(ButtonState::Annulla));
        w.answers().answer(zelmor::ui::vbNo);
        // Answering No makes the press report false, and the row is still there.
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il Protocollo 0000003 del 05/03/2024?")});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbInformation));
        QCOMPARE(w.answers().requests().at(0).title, QCoreApplication::applicationName());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Protocollo WHERE RID = 103")).toInt(), 1);
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Protocollo WHERE RID = 103")).toInt(), 0);
        // The row left is the one of entry 102.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProtocolloDocumenti")).toInt(), 1);
        QVERIFY(QFile::exists(file.fileName()));
        QVERIFY(!w.window()->isEditing());
        // Entry 103 was open alone; after the delete the window lists the year and shows the first
        // of the two entries left.
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Uscita 1"));
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));
    }

    void print_data() { addEngineRows(); }
    void print()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntry(session, 42, 9, 2024, 2, QStringLiteral("2024-07-01"), QStringLiteral("Da stampare"));
        auto &registry = WindowRegistry::instance();
        // The print button opens its preview through the registry, so a window that merely records
        // its request can take the place of frmPreview.
        registry.registerWindow(QStringLiteral("frmPreview"),
                                [] { return new RecordingWindow(QStringLiteral("frmPreview")); });
        // The list of started windows is shared by the whole program, so it is emptied before
        // counting.
        RecordingWindow::started().clear();
        {
            Protocollo w(session, kName);
            QVERIFY(w.open(request(42, 2024, -1)));
            QVERIFY(w.press(ButtonState::Stampa));
            QCOMPARE(RecordingWindow::started().size(), 1);
            const OpenRequest &opened = RecordingWindow::started().at(0).request;
            QCOMPARE(opened.text, folderPath(PathReports) + QStringLiteral("/Protocollo.rpt"));
            // The report is selected by RID, 42, and not by the entry's number, 9.
            QCOMPARE(opened.selection, QStringLiteral("{Protocollo.RID}=42"));
            QCOMPARE(opened.caption, QStringLiteral("Stampa Protocollo"));
        }
        {
            // The fourth right is missing, so the button is off. Pressing it starts nothing, and
            // the count stays at the one from the block above.
            Protocollo w(session, kName, QStringLiteral("1110"));
            QVERIFY(w.open(request(42, 2024, -1)));
            QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
            QVERIFY(w.press(ButtonState::Stampa));
            QCOMPARE(RecordingWindow::started().size(), 1);
        }
        // The design run by the report engine holds the entry.
        zelmor::report::ReportJob job;
        // The second half runs the real report design on the same database, which shows that the
        // selection text passed to the preview works with it.
        job.load(sourceDir() + QStringLiteral("/reports/Protocollo.rpt"));
        job.setSelectionFormula(QStringLiteral("{Protocollo.RID}=42"));
        const zelmor::report::LaidOutReport pages = job.run(db.connection());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("protocollo.pdf"));
        zelmor::report::writePdf(pages, pdf);
        const QString text = pdfText(pdf);
        // Number 9 comes out padded, and direction 2 is printed in words.
        for (const char *expected : {"0000009", "Da stampare", "In Uscita", "Corrispondente 42", "Pagina 1 di 1"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
        // The test owns the windows that were started and deletes them before the list that holds
        // their pointers is emptied. One already gone gives null, which delete ignores.
        for (const RecordingWindow::Start &start : std::as_const(RecordingWindow::started()))
            delete start.window.data();
        RecordingWindow::started().clear();
        // Later tests must find the registry without the recording window.
        registry.unregisterWindow(QStringLiteral("frmPreview"));
    }

    // The years of the direction's counter, the window's year chosen or added.
    void years_data() { addEngineRows(); }
    void years()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Outgoing counters for 2024 and 2023, inserted in that order, and an incoming one for
        // 2022 that must not show up in the outgoing list.
        session.exec(QStringLiteral("INSERT INTO NumeratoriAnnuali (Numeratore, Anno, Numero) VALUES "
                                    "(2, 2024, 3), (2, 2023, 5), (1, 2022, 1)"));
        addEntry(session, 1, 1, 2023, 2, QStringLiteral("2023-05-01"), QStringLiteral("Del 2023"));
        addEntry(session, 2, 1, 2024, 2, QStringLiteral("2024-05-01"), QStringLiteral("Del 2024"));
        {
            Protocollo w(session, kName);
            QVERIFY(w.open(request(0, 2024, 2)));
            auto *years = w.child<QComboBox>("cmbAnno");
            // Sorted by year, and without the other direction's 2022.
            QCOMPARE(comboItems(years), (QStringList{"2023", "2024"}));
            QCOMPARE(years->currentText(), QStringLiteral("2024"));
            // Choosing 2023 lists that year.
            years->setCurrentIndex(0);
            // Changing the index from code does not emit activated, which Qt sends only for a
            // user's choice, so the test sends it.
            emit years->activated(0);
            QCOMPARE(w.window()->anno(), qint16(2023));
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Del 2023"));
            QCOMPARE(w.position(), QStringLiteral("1 di 1"));
            // A second start as incoming keeps the year and lists the incoming years.
            QVERIFY(w.open(request(-1, 2030, 1, true)));
            // 2022 comes from the incoming counter; 2023 has none in this direction and is added
            // because it is the window's year.
            QCOMPARE(comboItems(years), (QStringList{"2022", "2023"}));
            // A year added this way is in the list but not selected.
            QCOMPARE(years->currentIndex(), -1);
            QVERIFY(option(w, "optArrivo")->isChecked() && !option(w, "optUscita")->isEnabled());
            QVERIFY(option(w, "optArrivo")->isEnabled());
        }
        {
            Protocollo w(session, kName);
            // No counter exists for 2025 yet, so the first start adds the year to the list in the
            // same way.
            QVERIFY(w.open(request(0, 2025, 2)));
            auto *years = w.child<QComboBox>("cmbAnno");
            QCOMPARE(comboItems(years), (QStringList{"2023", "2024", "2025"}));
            QCOMPARE(years->currentIndex(), -1);
        }
    }
};

// "--worker" runs one worker of the two-process test instead of the tests.
int main(int argc, char **argv)
{
    // Made before the choice below, because the worker opens windows too.
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--worker") == 0)
        return saveEntries();
    // A fixed 96 dpi keeps sizes and fonts independent of the screen the tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_frmProtocollo tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_frmprotocollo.moc"
