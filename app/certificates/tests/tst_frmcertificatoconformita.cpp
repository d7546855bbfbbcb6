// The electrical certificate window on both engines: opening, the button strings, the
// required client, numbering, saving and deleting, the flags and their companion
// fields, the component rows and their editor, and the lookups.

#include <BrowseStandIn.h>
#include <CertificateWindows.h>
#include <ChildGrid.h>
#include <Globals.h>
#include <RecordWindowDriver.h>
#include <RecordingWindow.h>
#include <WindowRegistry.h>
#include <frmCertificatoConformita.h>

#include <QBrush>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>

using namespace zelmor::test;

namespace {

// The one name serves both for the registry check and for opening the window through each driver,
// so all the tests follow the same registration.
const QString kName = QStringLiteral("frmCertificatoConformita");
using Certificato = RecordWindowDriver<frmCertificatoConformita>;

// Compared with the box as a whole, so the line break, the accents and the apostrophe in "gia'"
// must match the window's text character by character.
const QString kInUse =
    QStringLiteral("Attenzione! Il Progressivo scelto è gia' utilizzato in un altro Certificato di conformità.\n"
                   "Digitare un nuovo progressivo oppure lasciare vuoto il campo per assegnare automaticamente il "
                   "primo progressivo disponibile.");

// The pairs are needed where a test adds columns of its own beside the engine; the text is the
// prefix of the row name, as in "sqlite automatic".
const std::pair<Engine, const char *> kEngines[] = {{Engine::SQLite, "sqlite"}, {Engine::PostgreSQL, "postgres"}};

// Starts a data row and streams the engine into it as an int. The caller's table must therefore
// declare an int column for the engine first; the returned row takes the remaining values in
// column order.
QTestData &engineRow(const std::pair<Engine, const char *> &engine, const char *name)
{
    return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(engine.second), QLatin1String(name))))
           << int(engine.first);
}

// Three clients (15 "Rossi", 16 "Bianchi", 17 private to another user) and two brands.
void addClients(TestSession &s)
{
    // Numero differs from RID on purpose of the checks: a field showing 115 with the tag 15 proves
    // that the code is displayed and the ID kept apart from it. Contact 17 is marked private with
    // -1 and must stay out of the client search.
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) VALUES "
                          "(15, 115, 0, 'Rossi', 0, 5), (16, 116, 0, 'Bianchi', 0, 5), "
                          "(17, 117, 0, 'Segreto', -1, 5)"));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (1, 'AB', 'Abb'), (2, 'SI', "
                          "'Siemens')"));
}

// Certificates 1-3 numbered 30, 10, 20 (so 2, 3, 1 by number), for clients 15, 16, 15.
void addCertificates(TestSession &s)
{
    // Sito spells out the place by number, so a test can read the sort order straight from the
    // field: "Primo" is RID 2 with number 10, although RID 1 was inserted first.
    s.exec(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, Data, FK_Anagrafe, Sito, NuovoImpianto, "
                          "EdificioIndustriale) VALUES (1, 30, '2024-03-01 00:00:00', 15, 'Terzo', 1, 1), "
                          "(2, 10, '2024-01-01 00:00:00', 16, 'Primo', 1, 1), "
                          "(3, 20, '2024-02-01 00:00:00', 15, 'Secondo', 1, 1)"));
}

// An ID of -1 asks for no particular certificate, and the window then shows the first by number.
// The key is an opaque text that comes back in evtUnloadWithRecord when the window closes.
OpenRequest byId(qint32 rid, bool startNew = false, const QString &key = {})
{
    OpenRequest request;
    request.rid = rid;
    request.startNew = startNew;
    request.key = key;
    return request;
}

ChildGrid *grid(const Certificato &w)
{
    return w.child<ChildGrid>("lswElenco");
}

// The lookup boxes show a code, while the ID behind it sits in the dynamic property "tag". A box
// without that property gives an empty string, which differs from both "0" and "-1".
QString tagOf(const Certificato &w, const char *box)
{
    return w.child<QLineEdit>(box)->property("tag").toString();
}

// The list's rows as "Pos|type|brand code|CMA" ("*" set, "-" not), grey ones marked "(grey)".
QString flags(const QString &cell)
{
    return cell.isEmpty() ? QStringLiteral("-") : cell;
}

// Row 0 holds the headings, so reading starts at 1 and an empty list gives an empty result. A
// deleted second row reads "002|B|SI|--- (grey)". The row key in column 9 is left out and is
// checked separately where it matters.
QStringList rowsOf(const Certificato &w)
{
    QStringList rows;
    ChildGrid *g = grid(w);
    for (int r = 1; r < g->rows(); ++r) {
        QString text = QStringList{g->textMatrix(r, 0), g->textMatrix(r, 4), g->textMatrix(r, 3),
                                   flags(g->textMatrix(r, 6)) + flags(g->textMatrix(r, 7)) + flags(g->textMatrix(r, 8))}
                           .join(u'|');
        // The grey text colour is the one sign of a row marked as deleted, since its cells keep
        // their values. A cell with no brush of its own converts to a default brush, which is
        // black, and so counts as not deleted.
        if (qvariant_cast<QBrush>(g->cellData(r, 4, Qt::ForegroundRole)).color() == QColor(192, 192, 192))
            text += QStringLiteral(" (grey)");
        rows << text;
    }
    return rows;
}

// Fills the row editor (a brand by its ID) and confirms.
void addRow(Certificato &w, const QString &type, qint32 brand, const QString &code, bool c = false)
{
    // The three fields, the tag and the C flag are set in the editor and then confirmed with the
    // button. M and A/R are not touched, so they keep whatever the editor holds.
    w.type("txtTipoComponente", type);
    w.type("txtMarca", code);
    // Sets the brand ID by hand, after the code, because no Tab leaves the field here and so the
    // lookup that would find the ID does not have to run.
    w.child<QLineEdit>("txtMarca")->setProperty("tag", QString::number(brand));
    w.type("chkRegolaC", c ? QStringLiteral("1") : QStringLiteral("0"));
    w.child<QPushButton>("cmdDett_1")->click();
}

void doubleClick(const Certificato &w, int row)
{
    ChildGrid *g = grid(w);
    // Makes the row current and then emits the signal in place of a mouse. The two count
    // differently: setRow includes the heading row and the signal does not, so list row 2 is sent
    // as 1. Column 4 is the component type.
    g->setRow(row);
    emit g->cellDoubleClicked(row - 1, 4);
}

// Activates the window so that focus moves and Tab reach its fields.
bool activate(const Certificato &w)
{
    w.window()->activateWindow();
    // Activation is asynchronous on most window systems, so the result is awaited. Callers must
    // verify the returned value, since key and focus steps in an inactive window would prove
    // nothing.
    return QTest::qWaitForWindowActive(w.window());
}

// A trigger that refuses the statement on the table when the condition holds.
void refuse(TestSession &session, Engine engine, const QString &event, const QString &table, const QString &condition)
{
    // SQLite takes the condition in the trigger itself, and RAISE(ABORT) undoes the refused
    // statement while the transaction stays open. What was written before it disappears only if
    // the window rolls back, which is what the failure test relies on.
    if (engine == Engine::SQLite) {
        session.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'no'); END")
                .arg(event, table, condition));
        return;
    }
    // PostgreSQL needs a function behind the trigger. RETURN NEW lets the rows through that do not
    // meet the condition; as NEW is null for a DELETE, the helper fits INSERT and UPDATE. Function
    // and trigger have fixed names, so call it once per database.
    session.exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE EXCEPTION 'no' "
                                "USING ERRCODE = 'check_violation'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                     .arg(condition));
    session.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION refuse()")
                     .arg(event, table));
}

} // namespace

// Drives the real window through its driver and checks three sides of each step: the field texts
// and button strings, the message boxes, and the rows in the database. Qt Test calls each slot
// once per row of its _data partner, here once per engine or per engine and case. Each slot fills
// its own tables before it opens the window, so the slots do not depend on one another, but the
// steps inside a slot build on the ones before.
class tst_frmCertificatoConformita : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the other slots. The registry is a single shared instance,
        // so the registrations hold for the whole run.
        registerCertificateWindows();
        // The address book is replaced by a recording window. The client lookup can then be
        // followed without the real form: the test reads the request it was started with and emits
        // its closing signal itself.
        WindowRegistry::instance().registerWindow(
            QStringLiteral("frmContatti"), [] { return new RecordingWindow(QStringLiteral("frmContatti")); },
            WindowRegistry::Role::RecordWindow);
    }

    void registeredAndPaged()
    {
        QVERIFY(WindowRegistry::instance().isRegistered(kName));
        // Built directly, without session or database, because pages, captions and field places
        // are fixed by the constructor. That is also why this slot has no engine rows.
        frmCertificatoConformita w;
        auto *tabs = w.findChild<QTabBar *>(QStringLiteral("tbsCertificato"));
        QVERIFY(tabs);
        // The ampersands mark the shortcut letters, and tabText returns them unchanged, so they
        // belong to the expected texts.
        const QStringList captions{"&Generale", "&Dichiarazioni e obblighi", "&Relazione con Tipologia Materiali",
                                   "&Allegati"};
        QCOMPARE(tabs->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tabs->tabText(i), captions.at(i));
            QVERIFY(w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(i)));
        }
        // True when the field lies anywhere inside the numbered page, at whatever depth. The
        // result is false for a field on another page, for one laid over the pages, and for a name
        // that is not found.
        const auto on = [&](const char *name, int frame) {
            QWidget *field = w.findChild<QWidget *>(QLatin1String(name));
            return field && w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(frame))->isAncestorOf(field);
        };
        QVERIFY(on("txtNumero", 0) && on("txtAnagrafe", 0) && on("optEdificioAltro", 0) && on("txtSito", 0));
        QVERIFY(on("chkAllegatoFacoltativo", 1) && on("txtDichiarazioneSeguito", 1));
        QVERIFY(on("txtTipoComponente", 2) && on("txtMarca", 2) && on("cmdDett_2", 2) && on("txtAnnotazioni", 2));
        // Laid over the pages, usable in view.
        QVERIFY(!on("cmdSfoglia_0", 0) && !on("lswElenco", 2) && !on("cmdWizard", 0));
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("cmbReport")));
    }

    // The button strings on an empty list, a new certificate, three and one; the first
    // by number for ID 0, an unknown ID and the menu; a certificate without client its own.
    void strings_data() { addEngineRows(); }
    void strings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addClients(session);
        {
            Certificato w(session, kName);
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
            // Button strings have twelve characters. Read them by comparing states: the same
            // window gives a different string when its mode, its place in the list or the number
            // of records changes.
            QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Certificato di Conformità Impianto Elettrico"));
            QVERIFY(w.press(ButtonState::Nuovo));
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(automatico)"));
            QCOMPARE(w.child<QDateEdit>("dtpData")->date(), QDate::currentDate());
            // An option reads as "1" or "0", so joining the texts checks a group in one go: "100"
            // means the first is chosen and the other two are not.
            QCOMPARE(w.text("optNuovoImpianto") + w.text("optTrasformazioneImpianto") + w.text("optAltroImpianto"),
                     QStringLiteral("100"));
            QCOMPARE(w.text("optEdificioIndustriale") + w.text("optEdificioAltro"), QStringLiteral("10"));
            QCOMPARE(w.buttons(), QStringLiteral("001100000011"));
            QVERIFY(!w.window()->findRecord(true));
        }
        // The earlier window is already gone at this point. Each block opens a new one, so that
        // its list is loaded from the data as it stands then.
        addCertificates(session);
        // Number 40 is the highest, which puts the certificate without a client at the end of the
        // list, where "Ultimo" reaches it.
        session.exec(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, Sito) VALUES (4, 40, 'Senza')"));
        {
            Certificato w(session, kName);
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.text("txtSito"), QStringLiteral("Primo"));
            // First, middle and last place differ in two pairs of characters: the sixth and
            // seventh are 0 on the first record, the eighth and ninth are 0 on the last, and all
            // four are 1 in between. With a single certificate, further down, all four are 0.
            QCOMPARE(w.buttons(), QStringLiteral("110010011110"));
            QVERIFY(w.press(ButtonState::Successivo));
            QCOMPARE(w.position(), QStringLiteral("2 di 4"));
            QCOMPARE(w.buttons(), QStringLiteral("110011111110"));
            QVERIFY(w.press(ButtonState::Ultimo));
            QCOMPARE(w.buttons(), QStringLiteral("110011100110"));
            QCOMPARE(w.text("txtSito"), QStringLiteral("Senza"));
            // A missing client must leave both the code and the name blank, with no 0 or -1
            // showing through from the ID.
            QCOMPARE(w.text("txtAnagrafe") + w.text("lblAnagrafe"), QString());
            QVERIFY(w.press(ButtonState::Modifica));
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
            // ESC cancels the edit, then closes in view.
            w.window()->esci();
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.text("txtSito"), QStringLiteral("Senza"));
            for (const qint32 rid : {0, 99}) {
                QVERIFY(w.open(byId(rid)));
                QCOMPARE(w.text("txtSito"), QStringLiteral("Primo"));
            }
            // The certificate without a client opens on its own ID, also in remote mode.
            ModalitaRemota = 1;
            QVERIFY(w.open(byId(4)));
            // Reset ahead of the comparisons that follow: a failing comparison leaves the function
            // at once, and a global would keep its value for the next data row.
            ModalitaRemota = 0;
            QCOMPARE(w.text("txtSito"), QStringLiteral("Senza"));
            QCOMPARE(w.position(), QStringLiteral("4 di 4"));
            QVERIFY(w.window()->isVisible());
            w.window()->esci();
            QVERIFY(!w.window()->isVisible());
        }
        {
            // Start-new, then cancel: the first again; closed unsaved: -1 handed back.
            Certificato w(session, kName);
            // The spy has to exist before the window closes, because the signal is sent during the
            // closing. Its arguments are the key from the request, here "CC", and the ID of the
            // record, or -1 when nothing was saved.
            QSignalSpy unload(w.window(), &RecordFormBase::evtUnloadWithRecord);
            QVERIFY(w.open(byId(-1, true, QStringLiteral("CC"))));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.text("txtSito"), QStringLiteral("Primo"));
            QVERIFY(w.press(ButtonState::Nuovo));
            w.window()->close();
            QCOMPARE(unload.size(), 1);
            QCOMPARE(unload.at(0).at(0).toString(), QStringLiteral("CC"));
            QCOMPARE(unload.at(0).at(1).toInt(), -1);
        }
        {
            // Without the write right a start-new shows the first in view.
            Certificato w(session, kName, QStringLiteral("1001"));
            QVERIFY(w.open(byId(-1, true)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.text("txtSito"), QStringLiteral("Primo"));
        }
        // Leaves RID 2 alone in the table, so that neither direction has a record to move to.
        session.exec(QStringLiteral("DELETE FROM CertificatoConformita WHERE RID <> 2"));
        {
            Certificato w(session, kName);
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.buttons(), QStringLiteral("110010000110"));
        }
        {
            ErrorWindowCloser closer;
            // With the table renamed, queries on it fail while the connection itself still works.
            // The window must open all the same, and its string differs from that of an empty list
            // in the first character, which is now 0.
            session.exec(QStringLiteral("ALTER TABLE CertificatoConformita RENAME TO CertificatoAltrove"));
            Certificato w(session, kName);
            zelmor::ui::TestResponder quiet;
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.buttons(), QStringLiteral("000000000110"));
            // Renames the table back once the failure has been seen.
            session.exec(QStringLiteral("ALTER TABLE CertificatoAltrove RENAME TO CertificatoConformita"));
        }
    }

    // The client is required: one box, nothing written, the edit kept.
    void mandatory_data() { addEngineRows(); }
    void mandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addClients(session);
        Certificato w(session, kName);
        // Nothing but the site is typed afterwards, so the client is the one required value that
        // is absent.
        QVERIFY(w.open(byId(-1, true)));
        w.type("txtSito", QStringLiteral("Via Roma"));
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{"Attenzione:\n - Campo [Committente] Obbligatorio.\n"});
        // The box style packs several settings into one number. The mask 0x70 keeps the icon bits
        // and drops the button bits: vbExclamation is 48 (0x30) and vbInformation is 64 (0x40).
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbExclamation));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita")).toInt(), 0);
        // The counter is still 0, so the required fields are checked before a number is drawn and
        // a refused save uses none up.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 9")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtSito"), QStringLiteral("Via Roma"));
    }

    // The number of a new certificate: drawn from counter 9 until free, or typed and
    // read by its leading number; a typed number in use stops the save.
    void numbering_data()
    {
        // This column must come first, since engineRow streams the engine before the values given
        // here.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // numbers already stored
        QTest::addColumn<int>("numero");     // 0: nothing written
        // The expected value of the counter after the save, which starts from 41 in each row.
        QTest::addColumn<int>("counter");
        for (const auto &engine : kEngines) {
            // The placeholder and an empty box mean the same: the counter goes from 41 to 42 and
            // the certificate takes 42.
            engineRow(engine, "automatic") << QStringLiteral("(automatico)") << QString() << 42 << 42;
            engineRow(engine, "blank") << QString() << QString() << 42 << 42;
            // The draw gives 42, which is taken, so a second draw gives 43. The counter keeps the
            // last number drawn, not the number of certificates.
            engineRow(engine, "drawn in use") << QStringLiteral("(automatico)") << QStringLiteral("42") << 43 << 43;
            // A typed number is used as it is and leaves the counter at 41.
            engineRow(engine, "typed free") << QStringLiteral("57") << QString() << 57 << 41;
            // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 in the next case becomes
            // 14. Rounding halves upwards would give 13 for the first.
            engineRow(engine, "half down") << QStringLiteral("12.5") << QString() << 12 << 41;
            engineRow(engine, "half up") << QStringLiteral("13.5") << QString() << 14 << 41;
            // The point is a decimal point, not a thousands separator: "2.500" is read as 2.5 and
            // the half goes to the even 2, instead of giving 2500.
            engineRow(engine, "point") << QStringLiteral("2.500") << QString() << 2 << 41;
            // Reading stops at the comma, so what counts is 7. Taken as a decimal comma, 7.9 would
            // have been rounded to 8.
            engineRow(engine, "comma") << QStringLiteral("7,9") << QString() << 7 << 41;
            engineRow(engine, "typed in use") << QStringLiteral("57") << QStringLiteral("57") << 0 << 41;
        }
    }
    void numbering()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, numero);
        QFETCH(int, counter);
        addClients(session);
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 41 WHERE RID = 9"));
        // The stored certificate has the fixed RID 9, which lets the query after the save leave it
        // out and find the new one. This 9 has nothing to do with the counter's row 9.
        if (!stored.isEmpty())
            session.exec(
                QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, FK_Anagrafe) VALUES (9, %1, 16)")
                    .arg(stored));
        Certificato w(session, kName);
        QVERIFY(w.open(byId(-1, true)));
        w.type("txtNumero", typed);
        // The client is given through the tag alone, with no code typed. That the save succeeds
        // with client 15 shows that the ID is taken from the tag and not from the visible text.
        w.child<QLineEdit>("txtAnagrafe")->setProperty("tag", QStringLiteral("15"));
        // The result is kept rather than verified at once, so that the counter is compared for the
        // refused save as well as for the successful ones.
        const bool saved = w.press(ButtonState::Salva);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 9")).toInt(), counter);
        if (numero == 0) {
            QVERIFY(!saved);
            QCOMPARE(w.messages(), QStringList{kInUse});
            // The one certificate counted is the one stored beforehand. The window must also stay
            // in new mode with the typed number in place, so that the user can correct it.
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita")).toInt(), 1);
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.text("txtNumero"), typed);
            return;
        }
        QVERIFY(saved);
        const QVariantMap row = w.row(QStringLiteral("SELECT RID, Numero, FK_Anagrafe FROM CertificatoConformita "
                                                     "WHERE RID <> 9"));
        QCOMPARE(row.value("NUMERO").toInt(), numero);
        QCOMPARE(row.value("FK_ANAGRAFE").toInt(), 15);
        QCOMPARE(w.rid(), row.value("RID").toString());
        // After the save the box shows the number that was stored: 42 in place of "(automatico)",
        // or 14 in place of "13.5".
        QCOMPARE(w.text("txtNumero"), QString::number(numero));
        QVERIFY(!w.window()->isEditing());
        QVERIFY(w.messages().isEmpty());
    }

    // Every column as typed; an update keeps the row and writes a whole number; the
    // flags 1 and 0; forced failures leave nothing and keep the edit.
    void saveAndFailures_data() { addEngineRows(); }
    void saveAndFailures()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addClients(session);
        Certificato w(session, kName);
        QVERIFY(w.open(byId(-1, true)));
        // Holds a single quote, which would end a text in SQL, and the sign that the search
        // statements use in place of a quote, as lookups shows. Both must come back from the table
        // as typed.
        const QString site = QStringLiteral("D'Angelo \u00A4 3");
        w.type("txtSito", site);
        w.type("txtProprieta", QStringLiteral("Proprietario"));
        w.type("txtAnnotazioni", QStringLiteral("Note\nsu due righe"));
        w.type("chkDichiarazioneSeguito", QStringLiteral("1"));
        w.type("txtDichiarazioneSeguito", QStringLiteral("CEI 64-8"));
        w.type("chkAllegatoSchema", QStringLiteral("1"));
        // The option goes first, because its companion text is disabled while another kind of
        // installation is chosen.
        w.type("optAltroImpianto", QStringLiteral("1"));
        w.type("txtAltroImpianto", QStringLiteral("Domotica"));
        w.type("optEdificioCivile", QStringLiteral("1"));
        w.child<QDateEdit>("dtpData")->setDate(QDate(2024, 5, 6));
        w.child<QLineEdit>("txtAnagrafe")->setProperty("tag", QStringLiteral("15"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM CertificatoConformita"));
        QCOMPARE(row.value("SITO").toString(), site);
        QCOMPARE(row.value("ANNOTAZIONI").toString(), QStringLiteral("Note\nsu due righe"));
        QCOMPARE(row.value("DICHIARAZIONESEGUITOSPEC").toString(), QStringLiteral("CEI 64-8"));
        QCOMPARE(row.value("ALTROIMPIANTOSPEC").toString(), QStringLiteral("Domotica"));
        // The column holds date and time, so only the date part is compared.
        QCOMPARE(row.value("DATA").toDateTime().date(), QDate(2024, 5, 6));
        const QStringList ones{"DICHIARAZIONESEGUITO", "ALLEGATOSCHEMA", "ALTROIMPIANTO", "EDIFICIOCIVILE"};
        // The list mixes chosen flags with ones that must be 0. NUOVOIMPIANTO and
        // EDIFICIOINDUSTRIALE are the defaults of a new certificate; choosing another option in
        // each group has to switch them off, and the row must say so.
        for (const char *flag : {"NUOVOIMPIANTO", "EDIFICIOINDUSTRIALE", "DICHIARAZIONESEGUITO", "ALLEGATOSCHEMA",
                                 "ALTROIMPIANTO", "EDIFICIOCIVILE", "ALLEGATOCOPIA", "EDIFICIOALTRO"})
            QCOMPARE(row.value(QLatin1String(flag)).toInt(), ones.contains(QLatin1String(flag)) ? 1 : 0);
        const QString rid = row.value("RID").toString();
        QCOMPARE(w.rid(), rid);

        // An update: the number typed is written as a whole number, not checked.
        QVERIFY(w.press(ButtonState::Modifica));
        // An update rounds as a new certificate does, so 12.7 is stored as 13. The count of one
        // below shows that the existing row was changed and none added.
        w.type("txtNumero", QStringLiteral("12.7"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM CertificatoConformita")).toInt(), 13);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita")).toInt(), 1);

        // The third component row refused: nothing of the new certificate is left.
        ErrorWindowCloser closer;
        // The variable engine holds the int of the current data row and is turned back into the
        // enum here. The condition lets components 1 and 2 through, so the save fails after part
        // of its work is done and the test can see whether that part is taken back.
        refuse(session, Engine(engine), QStringLiteral("INSERT"), QStringLiteral("CertificatoConformitaDettagli"),
               QStringLiteral("NEW.Pos = 3"));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtSito", QStringLiteral("Fallito"));
        w.child<QLineEdit>("txtAnagrafe")->setProperty("tag", QStringLiteral("16"));
        for (const char *type : {"Uno", "Due", "Tre"})
            addRow(w, QLatin1String(type), 1, QStringLiteral("AB"));
        // The answer has to be waiting before the save starts, since the box about the failure
        // appears while the button press is still running.
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformitaDettagli")).toInt(), 0);
        // The first save drew number 1. The counter is still 1 after the failed one, so the number
        // drawn for it was given back together with the certificate and its first two components.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 9")).toInt(), 1);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // The ID must still be that of an unsaved certificate. With the ID of the withdrawn row,
        // the window would point to a record that does not exist.
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtSito"), QStringLiteral("Fallito"));
        QCOMPARE(rowsOf(w).size(), 3);
    }

    // "Allegati facoltativi:" and the other-kind options enable their texts; a row is
    // shown as its flags were set, the last true option of a group on.
    void flagsAndCompanions_data() { addEngineRows(); }
    void flagsAndCompanions()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addClients(session);
        // The rows hold what the option groups cannot show: two building kinds set at once in
        // both, and Null among the kinds in the second. Flags are stored as -1 and as 1, and both
        // count as set.
        session.exec(QStringLiteral(
            "INSERT INTO CertificatoConformita (RID, Numero, FK_Anagrafe, AllegatoFacoltativo, AllegatiFacoltativi, "
            "AltroImpianto, AltroImpiantoSpec, NuovoImpianto, TrasformazioneImpianto, AmpliamentoImpianto, "
            "ManutenzioneImpianto, EdificioIndustriale, EdificioCivile, EdificioCommercio, EdificioAltro, "
            "EdificioAltroSpec, DichiarazioneRispettato) VALUES "
            "(1, 1, 15, -1, 'Foto', 1, 'Antenna', 0, 0, 0, 0, 0, 0, 1, 1, 'Magazzino', 1), "
            "(2, 2, 15, 0, NULL, 0, NULL, NULL, 0, 0, NULL, 1, 1, 0, 0, NULL, 0)"));
        Certificato w(session, kName);
        QVERIFY(w.open(byId(1)));
        // Joins the nine options into one string: characters 1 to 5 are the kind of installation,
        // 6 to 9 the kind of building. "000010010" thus means optAltroImpianto and
        // optEdificioCommercio.
        const auto options = [&] {
            QString on;
            for (const char *name : {"optNuovoImpianto", "optTrasformazioneImpianto", "optAmpliamentoImpianto",
                                     "optManutenzioneImpianto", "optAltroImpianto", "optEdificioIndustriale",
                                     "optEdificioCivile", "optEdificioCommercio", "optEdificioAltro"})
                on += w.text(name);
            return on;
        };
        QCOMPARE(w.text("chkAllegatoFacoltativo"), QStringLiteral("1"));
        QCOMPARE(w.text("txtAllegatiFacoltativi"), QStringLiteral("Foto"));
        QCOMPARE(w.text("chkDichiarazioneRispettato"), QStringLiteral("1"));
        // Altro comes before Commercio, which stays on; the texts come after the flags.
        QCOMPARE(options(), QStringLiteral("000010010"));
        QCOMPARE(w.text("txtAltroImpianto"), QStringLiteral("Antenna"));
        // The text is shown although its option is off, because Commercio won the group. Loading
        // must therefore put in the texts after the flags, whose switching would clear them.
        QCOMPARE(w.text("txtEdificioAltro"), QStringLiteral("Magazzino"));
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.child<QLineEdit>("txtAllegatiFacoltativi")->isEnabled());
        // Taking the flag away both empties and disables the text, so no hidden text is left
        // behind. Choosing another option below does the same to the text of the one given up.
        w.type("chkAllegatoFacoltativo", QStringLiteral("0"));
        QCOMPARE(w.text("txtAllegatiFacoltativi"), QString());
        QVERIFY(!w.child<QLineEdit>("txtAllegatiFacoltativi")->isEnabled());
        w.type("optAmpliamentoImpianto", QStringLiteral("1"));
        QCOMPARE(w.text("txtAltroImpianto"), QString());
        QVERIFY(!w.child<QLineEdit>("txtAltroImpianto")->isEnabled());
        QCOMPARE(w.text("optAltroImpianto"), QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        // Whole row compared at once: the flag that was -1 is now 0, the new option is 1, the one
        // it replaced is 0, and the flag not touched is written as 1.
        QCOMPARE(w.row(QStringLiteral("SELECT AllegatoFacoltativo, AmpliamentoImpianto, AltroImpianto, "
                                      "DichiarazioneRispettato FROM CertificatoConformita WHERE RID = 1")),
                 (QVariantMap{{"ALLEGATOFACOLTATIVO", 0},
                              {"AMPLIAMENTOIMPIANTO", 1},
                              {"ALTROIMPIANTO", 0},
                              {"DICHIARAZIONERISPETTATO", 1}}));
        // Every kind 0 or Null: none on; Civile and Industriale: Industriale (the later).
        QVERIFY(w.press(ButtonState::Successivo));
        // The first five characters stay 0: the default that a new certificate gets is not applied
        // to a stored one without a kind.
        QCOMPARE(options(), QStringLiteral("000001000"));
        QVERIFY(!w.child<QLineEdit>("txtAllegatiFacoltativi")->isEnabled());
    }

    // Follows the components of one certificate from view to edit, through deleting, restoring,
    // changing and adding, to the save. Until the save, all of this happens in the list alone. The
    // steps share one window, so the row numbers used later depend on the earlier steps.
    void componentRows_data() { addEngineRows(); }
    void componentRows()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addClients(session);
        session.exec(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, FK_Anagrafe) VALUES (1, 1, 15)"));
        // The fixed IDs 11 to 13 let the end of the test tell kept rows from new ones. The third
        // has no brand and must still be listed, with an empty code, and the -1 in the first must
        // show as set.
        session.exec(QStringLiteral("INSERT INTO CertificatoConformitaDettagli (RID, FK_CertificatoConformita, Pos, "
                                    "TipoComponente, FK_Marca, RegolaC, RegolaM, RegolaAR) VALUES "
                                    "(11, 1, 1, 'A', 1, -1, 0, 1), (12, 1, 2, 'B', 2, 0, 0, 0), "
                                    "(13, 1, 3, 'C', NULL, 0, 1, 0)"));
        Certificato w(session, kName);
        QVERIFY(w.open(byId(1)));
        QCOMPARE(rowsOf(w), (QStringList{"001|A|AB|*-*", "002|B|SI|---", "003|C||-*-"}));
        auto *remove = w.child<QPushButton>("cmdDett_2");
        // In view a double click loads the row but offers no delete.
        doubleClick(w, 1);
        QCOMPARE(w.text("txtTipoComponente"), QStringLiteral("A"));
        // The label keeps the key of the row loaded in the editor, the same key as in column 9 of
        // the list. Confirming uses it to change that row; with the label empty, a new row is
        // added.
        QCOMPARE(w.text("lblKey"), QStringLiteral("N_1"));
        QVERIFY(!remove->isEnabled());

        QVERIFY(w.press(ButtonState::Modifica));
        doubleClick(w, 2);
        // Code, name and ID in one string: "SI", "Siemens" and the tag 2.
        QCOMPARE(w.text("txtMarca") + w.text("lblMarca") + tagOf(w, "txtMarca"), QStringLiteral("SISiemens2"));
        QVERIFY(remove->isEnabled());
        // Two answers are queued for two clicks: the first delete is declined and leaves the row
        // as it was, the second is confirmed.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        remove->click();
        QCOMPARE(rowsOf(w).at(1), QStringLiteral("002|B|SI|---"));
        doubleClick(w, 2);
        remove->click();
        QCOMPARE(w.messages(), (QStringList{"Eliminare la riga selezionata?", "Eliminare la riga selezionata?"}));
        // A deleted row keeps its place and turns grey. It leaves the list and the table at the
        // save, which is why it can still be restored.
        QCOMPARE(rowsOf(w).at(1), QStringLiteral("002|B|SI|--- (grey)"));
        QCOMPARE(w.text("lblKey") + w.text("txtTipoComponente"), QString());
        QVERIFY(!remove->isEnabled());
        // A grey row asks before it comes back: No leaves it.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbNo);
        doubleClick(w, 2);
        QCOMPARE(w.messages(), QStringList{"Riga Eliminata! Ripristinare?"});
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbInformation));
        QCOMPARE(rowsOf(w).at(1), QStringLiteral("002|B|SI|--- (grey)"));
        QCOMPARE(w.text("txtTipoComponente"), QString());

        // An empty editor: both lines in one box; an unknown brand code.
        w.answers().clear();
        w.child<QPushButton>("cmdDett_1")->click();
        QCOMPARE(w.messages(), QStringList{"Attenzione:\n - Campo [Tipo Componente] Obbligatorio.\n"
                                           " - Campo [Marca] Obbligatorio.\n"});
        // The lookup of the code runs when Tab leaves the field, so the window has to be active
        // first.
        QVERIFY(activate(w));
        auto *marca = w.child<QLineEdit>("txtMarca");
        marca->setFocus();
        marca->setText(QStringLiteral("ZZ"));
        QTest::keyClick(marca, Qt::Key_Tab);
        // The second message, as the box about the empty editor came first. With value() a missing
        // message gives an empty string and a failed comparison, not an access past the end.
        QCOMPARE(w.messages().value(1), QStringLiteral("Codice: ZZ inesistente!"));
        QCOMPARE(marca->text(), QString());
        // An unknown code leaves the tag at "0", while leaving the box blank sets "-1", as the
        // next steps show. Keep the two values apart.
        QCOMPARE(tagOf(w, "txtMarca"), QStringLiteral("0"));
        marca->setFocus();
        QTest::keyClick(marca, Qt::Key_Tab);
        QCOMPARE(tagOf(w, "txtMarca"), QStringLiteral("-1"));

        // A changed in place: same key and place; its stored -1 is written as 1.
        doubleClick(w, 1);
        w.type("txtTipoComponente", QStringLiteral("A2"));
        w.child<QPushButton>("cmdDett_1")->click();
        QCOMPARE(rowsOf(w).at(0), QStringLiteral("001|A2|AB|*-*"));
        QCOMPARE(grid(w)->textMatrix(1, 9), QStringLiteral("N_1"));

        // D added after the grey row shows "004"; ENTER in C moves on, in A/R confirms.
        w.type("txtTipoComponente", QStringLiteral("D"));
        w.type("txtMarca", QStringLiteral("SI"));
        // The editor was emptied when the previous row was confirmed, so the tag must be set again
        // for the new row.
        marca->setProperty("tag", QStringLiteral("2"));
        auto *regolaC = w.child<QCheckBox>("chkRegolaC");
        // Return here must not confirm: the list still has three rows afterwards.
        regolaC->setFocus();
        QTest::keyClick(regolaC, Qt::Key_Return);
        QCOMPARE(rowsOf(w).size(), 3);
        auto *regolaAR = w.child<QCheckBox>("chkRegolaAR");
        regolaAR->setChecked(true);
        regolaAR->setFocus();
        QTest::keyClick(regolaAR, Qt::Key_Return);
        // The grey row is still counted, so D takes position 4 and the key N_4.
        QCOMPARE(rowsOf(w).value(3), QStringLiteral("004|D|SI|--*"));
        QCOMPARE(grid(w)->textMatrix(4, 9), QStringLiteral("N_4"));
        QCOMPARE(w.text("txtTipoComponente"), QString());

        QVERIFY(w.press(ButtonState::Salva));
        // The save drops the grey row and closes the gap: C moves from 003 to 002 and D from 004
        // to 003.
        QCOMPARE(rowsOf(w), (QStringList{"001|A2|AB|*-*", "002|C||-*-", "003|D|SI|--*"}));
        // Reads the table itself, as "ID position type flags". An ID other than the three set up
        // is written as "new", because its value is given by the database and is not fixed by the
        // test.
        const auto stored = [&] {
            QStringList rows;
            const auto rs = mAdo->getNewRecordset(QStringLiteral("SELECT RID, Pos, TipoComponente, RegolaC, RegolaM, "
                                                                 "RegolaAR FROM CertificatoConformitaDettagli "
                                                                 "ORDER BY Pos"),
                                                  {}, QStringLiteral("test"));
            for (; !rs->eof(); rs->MoveNext())
                rows << QStringLiteral("%1 %2 %3 %4%5%6")
                            .arg(QList<int>{11, 12, 13}.contains(rs->value(0).toInt()) ? rs->value(0).toString()
                                                                                       : QStringLiteral("new"))
                            .arg(rs->value(1).toInt())
                            .arg(rs->value(2).toString())
                            .arg(rs->value(3).toInt())
                            .arg(rs->value(4).toInt())
                            .arg(rs->value(5).toInt());
            return rows;
        };
        // A and C keep their IDs 11 and 13 though C has moved, ID 12 is gone, and the -1 stored
        // for A has become 1.
        QCOMPARE(stored(), (QStringList{"11 1 A2 101", "13 2 C 010", "new 3 D 001"}));

        // Every row grey: none stored.
        QVERIFY(w.press(ButtonState::Modifica));
        w.answers().clear();
        // Grey rows stay in the list, so the row numbers hold while the loop runs. The answer is
        // queued after the double click, which asks nothing on a row that is not grey, and so
        // serves the delete.
        for (int r = 1; r <= 3; ++r) {
            doubleClick(w, r);
            w.answers().answer(zelmor::ui::vbYes);
            remove->click();
        }
        QCOMPARE(rowsOf(w).filter(QStringLiteral("(grey)")).size(), 3);
        // Restored with Yes: white and loaded.
        w.answers().answer(zelmor::ui::vbYes);
        doubleClick(w, 3);
        QCOMPARE(rowsOf(w).at(2), QStringLiteral("003|D|SI|--*"));
        QCOMPARE(w.text("txtTipoComponente") + w.text("chkRegolaAR"), QStringLiteral("D1"));
        // Deletes the restored row again, so that the save starts with all three rows grey.
        // Components are not required: the certificate is saved with none.
        w.answers().answer(zelmor::ui::vbYes);
        remove->click();
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformitaDettagli")).toInt(), 0);
        QCOMPARE(rowsOf(w), QStringList());
    }

    void lookups_data() { addEngineRows(); }
    void lookups()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addClients(session);
        addCertificates(session);
        // "Quadro" appears in two certificates and with two brands, so a type search that listed
        // rows instead of distinct types would show it twice.
        session.exec(QStringLiteral("INSERT INTO CertificatoConformitaDettagli (FK_CertificatoConformita, Pos, "
                                    "TipoComponente, FK_Marca) VALUES (1, 1, 'Quadro', 1), (2, 1, 'Interruttore', 1), "
                                    "(3, 1, 'Quadro', 2), (3, 2, 'Cavo', 2)"));
        BrowseStandIn browse;
        Certificato w(session, kName);
        QVERIFY(w.open(byId(2)));
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(activate(w));
        auto *anagrafe = w.child<QLineEdit>("txtAnagrafe");
        anagrafe->setFocus();
        anagrafe->setText(QStringLiteral("999"));
        QTest::keyClick(anagrafe, Qt::Key_Tab);
        QCOMPARE(w.messages(), QStringList{"Codice: 999 inesistente!"});
        QCOMPARE(anagrafe->text(), QString());
        QCOMPARE(tagOf(w, "txtAnagrafe"), QStringLiteral("0"));
        anagrafe->setFocus();
        QTest::keyClick(anagrafe, Qt::Key_Tab);
        QCOMPARE(tagOf(w, "txtAnagrafe"), QStringLiteral("-1"));
        QCOMPARE(w.text("lblAnagrafe"), QString());

        // The client search: no other user's private contact; "Nuovo" opens the address
        // book, whose saved client ("Anagrafe", an ID above 0) fills the field.
        RecordingWindow::started().clear();
        // Three ways the address book can close: another key with a valid ID, the right key with
        // -1 for nothing saved, and the right key with client 15. The first two must leave the
        // field alone, so they come before the one that fills it.
        const std::pair<QString, qint32> events[] = {{"Altro", 15}, {"Anagrafe", -1}, {"Anagrafe", 15}};
        for (const auto &[key, id] : events) {
            browse.requests.clear();
            // The answer -1 leads to a new contact: the window then starts the address book in new
            // mode with the key "Anagrafe".
            browse.answer(-1);
            w.child<QPushButton>("cmdSfoglia_1")->click();
            QCOMPARE(browse.requests.size(), 1);
            QVERIFY(browse.requests.at(0).showNew);
            const RecordingWindow::Start opened = RecordingWindow::started().last();
            QCOMPARE(opened.type, QStringLiteral("frmContatti"));
            QVERIFY(opened.request.startNew);
            QCOMPARE(opened.request.key, QStringLiteral("Anagrafe"));
            // Plays the part of the address book closing, with the key and ID of this case.
            emit opened.window->evtUnloadWithRecord(key, id);
            // The "-1" expected for the ignored cases is the tag left by the blank box above.
            QCOMPARE(tagOf(w, "txtAnagrafe"),
                     id > 0 && key == QLatin1String("Anagrafe") ? QStringLiteral("15") : QStringLiteral("-1"));
        }
        QCOMPARE(RecordingWindow::started().size(), 3);
        QCOMPARE(anagrafe->text() + w.text("lblAnagrafe"), QStringLiteral("115Rossi"));
        {
            // Runs the recorded statement with its values to see what the search would list.
            // Contact 17 must be absent, and the names come in alphabetical order.
            QStringList names;
            const auto rs =
                mAdo->getNewRecordset(browse.requests.at(0).sql, browse.requests.at(0).values, QStringLiteral("test"));
            for (; !rs->eof(); rs->MoveNext())
                names << rs->value(2).toString();
            QCOMPARE(names, (QStringList{"Bianchi", "Rossi"}));
        }

        // The type search: each stored type once, in order; the chosen one fills the type,
        // a type "0" or "-1" cannot be taken.
        session.exec(QStringLiteral("INSERT INTO CertificatoConformitaDettagli (RID, FK_CertificatoConformita, Pos, "
                                    "TipoComponente, FK_Marca) VALUES (90, 3, 3, '0', 2)"));
        browse.requests.clear();
        w.child<QPushButton>("cmdSfoglia_2")->click();
        QCOMPARE(browse.requests.size(), 1);
        QStringList types;
        QList<qint32> keys;
        {
            // The search statement carries "¤¤" where SQL needs two single quotes. Outside the
            // search window it has to be translated by hand before it can run.
            const QString sql =
                QString(browse.requests.at(0).sql).replace(QString::fromUtf8("¤¤"), QStringLiteral("''"));
            const auto rs = mAdo->getNewRecordset(sql, {}, QStringLiteral("test"));
            for (; !rs->eof(); rs->MoveNext()) {
                // The keys are collected beside the types because they serve as answers further
                // down: position 0 is the type "0" and position 3 is "Quadro".
                keys << rs->value(0).toInt();
                types << rs->value(2).toString();
            }
        }
        QCOMPARE(types, (QStringList{"0", "Cavo", "Interruttore", "Quadro"}));
        // F3 in the type opens the same search.
        w.child<QTabBar>("tbsCertificato")->setCurrentIndex(2);
        auto *tipo = w.child<QLineEdit>("txtTipoComponente");
        // Focus can only go to a field that is visible, hence the change to the third page first.
        // The wait covers the time until the focus has arrived, as F3 would otherwise go to
        // another field.
        tipo->setFocus();
        QTRY_VERIFY(tipo->hasFocus());
        QTest::keyClick(tipo, Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 2);
        QCOMPARE(browse.requests.at(1).sql, browse.requests.at(0).sql);
        // The first answer takes "Quadro"; the second picks the type "0", which is ignored, so the
        // box still reads "Quadro" after both clicks.
        browse.answer(keys.at(3)).answer(keys.at(0));
        w.child<QPushButton>("cmdSfoglia_2")->click();
        QCOMPARE(w.text("txtTipoComponente"), QStringLiteral("Quadro"));
        w.child<QPushButton>("cmdSfoglia_2")->click();
        QCOMPARE(w.text("txtTipoComponente"), QStringLiteral("Quadro"));
        // The brand search fills code, name and tag.
        browse.answer(2);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        QCOMPARE(w.text("txtMarca") + w.text("lblMarca") + tagOf(w, "txtMarca"), QStringLiteral("SISiemens2"));

        // The certificate search drops the edit and shows the one chosen.
        browse.requests.clear();
        browse.answer(1);
        w.child<QPushButton>("cmdSfoglia_0")->click();
        // The search is told which certificate is shown, here 2. The answer 1 then brings up
        // "Terzo", the certificate with that ID.
        QCOMPARE(browse.requests.at(0).currentRID, 2);
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.text("txtSito"), QStringLiteral("Terzo"));
    }

    // The question names the number; No leaves everything; Yes removes the certificate,
    // its components and attachment rows and shows the first.
    void deletion_data() { addEngineRows(); }
    void deletion()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addClients(session);
        addCertificates(session);
        // With number 42 on RID 1, the question can be seen to name the number and not the ID.
        session.exec(QStringLiteral("UPDATE CertificatoConformita SET Numero = 42 WHERE RID = 1"));
        // The component of certificate 2 is there to survive: after the delete exactly one must be
        // left.
        session.exec(QStringLiteral("INSERT INTO CertificatoConformitaDettagli (FK_CertificatoConformita, Pos, "
                                    "TipoComponente, FK_Marca) VALUES (1, 1, 'Quadro', 1), (2, 1, 'Cavo', 1)"));
        session.exec(QStringLiteral("INSERT INTO AllegatiCertificati (FK_Certificato, Descrizione, NomeFile, Percorso) "
                                    "VALUES (1, 'Foto', '1_foto.jpg', 'certificati/1_foto.jpg')"));
        Certificato w(session, kName);
        QVERIFY(w.open(byId(1)));
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il Certificaro di Conformità Nr.42?")});
        QCOMPARE(w.answers().requests().at(0).style & 0x70, int(zelmor::ui::vbInformation));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita")).toInt(), 3);
        // No transaction was left open: a statement of the session commits at once.
        QVERIFY(mAdo->executeSQL(QStringLiteral("UPDATE CertificatoConformita SET Sito = ? WHERE RID = 1"),
                                 {QStringLiteral("Terzo!")}, QStringLiteral("test")));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Sito FROM CertificatoConformita WHERE RID = 1")).toString(),
                 QStringLiteral("Terzo!"));
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita WHERE RID = 1")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformitaDettagli")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM AllegatiCertificati")).toInt(), 0);
        // The first by number takes the place of the deleted certificate, which is RID 2 with
        // number 10.
        QCOMPARE(w.text("txtSito"), QStringLiteral("Primo"));
        // A new certificate not saved: nothing asked, True.
        QVERIFY(w.press(ButtonState::Nuovo));
        // Clears the earlier questions, so that an empty list afterwards proves that none was
        // asked for the unsaved certificate.
        w.answers().clear();
        QVERIFY(w.press(ButtonState::Cancella));
        QVERIFY(w.messages().isEmpty());
    }
};

// Creates the application object that the widgets need and runs the slots. The class is declared
// in a source file, so the moc output has to be included after it, as the last line does.
QTEST_MAIN(tst_frmCertificatoConformita)
#include "tst_frmcertificatoconformita.moc"
