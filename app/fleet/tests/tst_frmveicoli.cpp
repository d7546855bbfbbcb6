// The vehicle card on both engines: opening by rights and ID, the button strings,
// remote mode, the fields saved and shown, the plate check, the km and periodic plans,
// failures inside the save, the delete, the lookups with their "Nuovo" editor, and the
// three buttons with the hand-back event.

#include <BrowseStandIn.h>
#include <ChildGrid.h>
#include "FleetTestSupport.h"
#include <FleetWindows.h>
#include <Globals.h>
#include <RecordWindowDriver.h>
#include <RecordingWindow.h>
#include <VbDates.h>
#include <WindowRegistry.h>
#include <frmVeicoli.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>

using namespace zelmor::test;
using namespace fleettest;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

using Veicoli = RecordWindowDriver<frmVeicoli>;
// One name serves twice: as the window's key in the registry and as the name under which its
// rights are granted.
const QString kRights = QStringLiteral("frmVeicoli");

// Three vehicles (5 ticked with a site and a policy, 7 plain, 9 with a Null state of
// use), two sites, two ordinary and four periodic kinds.
void seed(TestSession &s)
{
    // The site RIDs 1 and 4 match their codes C1 and C4, so a tag of "4" in lookups can be told
    // from the row's position in the table.
    s.exec(QStringLiteral("INSERT INTO Cantieri (RID, CODICE, DESCRIZIONE) VALUES (1, 'C1', 'CANTIERE UNO'), "
                          "(4, 'C4', 'CANTIERE NUOVO')"));
    // Kinds 1 and 3 share the description CAMBIO OLIO under different codes. kmPlan needs this
    // pair to show that a double is found by description and not by kind.
    s.exec(
        QStringLiteral("INSERT INTO InterventiOrdinari (RID, CODICE, DESCRIZIONE) VALUES (1, 'OLIO', 'CAMBIO OLIO'), "
                       "(2, 'FILT', 'FILTRI'), (3, 'OLIO2', 'CAMBIO OLIO')"));
    s.exec(QStringLiteral("INSERT INTO InterventiTemporali (RID, CODICE, DESCRIZIONE) VALUES (1, 'REV', 'REVISIONE'), "
                          "(2, 'BOL', 'BOLLO'), (3, 'ASS', 'ASSICURAZIONE'), (4, 'TAG', 'TAGLIANDO')"));
    // BOLLINO is stored as -1 on vehicle 5 and DISMESSO as 1, so both spellings of a ticked box
    // get read. KMATTUALI is 0 on all three, so any other km shown must come from elsewhere.
    s.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, BOLLINO, DISMESSO, IMPORTOPOLIZZA, STATODUSO, "
                          "FK_RIFCANTIERE, KMATTUALI) VALUES (5, 'AB123CD', 'FURGONE', -1, 1, 1234.5, 1, 1, 0), "
                          "(7, 'EF456GH', 'AUTO', 0, 0, NULL, 2, NULL, 0), (9, 'ZZ999ZZ', 'CAMION', 0, 0, NULL, NULL, "
                          "NULL, 0)"));
}

// Builds the request that open takes: a stored RID shows that vehicle, -1 starts a new one, and 0
// or an unknown RID falls back to the lowest. The key comes back in evtUnloadWithRecord, which
// handBack checks.
OpenRequest byId(qint32 rid, bool startNew = false, const QString &key = {})
{
    OpenRequest request;
    request.rid = rid;
    request.startNew = startNew;
    request.key = key;
    return request;
}

// Leaves the box with a real Tab, so that the checks tied to leaving it run, such as the plate
// check and the code lookup. The window has to be active first, which is why the callers use
// activate(w) before it.
void typeAndTab(const Veicoli &w, const char *box, const QString &text)
{
    auto *edit = w.child<QLineEdit>(box);
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Takes the grid's own row numbers, where 0 is the header, while Qt's cell numbers start at the
// first data row: row 2 here is Qt row 1. The current cell is set first, because emitting the
// signal by hand does not move the selection as a real click would.
void doubleClick(ChildGrid *grid, int row)
{
    grid->setCurrentCell(row - 1, 1);
    emit grid->cellDoubleClicked(row - 1, 1);
}

// Puts code, description and kind straight into the editor without a database lookup. The code
// "K2" is in no table, and failures relies on the same path to bring in the kind 999. The click on
// cmdAction_0 then adds the line to the list, not to the table.
void addKm(const Veicoli &w, int kind, const QString &description, const QString &km)
{
    setLookup(w, "txtIntervento", "lblintervento", QStringLiteral("K%1").arg(kind), description, kind);
    w.type("txtKm", km);
    click(w, "cmdAction_0");
}

// The periodic twin of addKm, with codes "T1" to "T4". The year of the day passed in is lost: the
// grid keeps day and month, and the save supplies the year.
void addPeriodic(const Veicoli &w, int kind, const QString &description, const QDate &day, const QString &period)
{
    setLookup(w, "txtInterventoTemp", "lblInterventoTemp", QStringLiteral("T%1").arg(kind), description, kind);
    w.child<QDateEdit>("dtpDataInterventoTemp")->setDate(day);
    w.type("cmbPeriodo", period);
    click(w, "cmdAction_3");
}

int count(const Veicoli &w, const QString &sql)
{
    return w.scalar(sql).toInt();
}

} // namespace

// Each test makes its own database, session and rows through the macros and seed, so the tests do
// not depend on one another's data. What they do share is the window registry and the static list
// of started windows. Answers to messages are queued before the action that asks, since the
// question comes up inside the call.
class tst_frmVeicoli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFleetWindows(); }
    void cleanup()
    {
        // Objects given to deleteLater are destroyed here and do not live on into the next test.
        // The list of started windows is static, so it is emptied as well: lookups and buttons
        // read it from index 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecordingWindow::started().clear();
    }

    void layout()
    {
        // Holds because initTestCase has run registerFleetWindows before the first test.
        QVERIFY(WindowRegistry::instance().isRegistered(kRights));
        frmVeicoli w;
        auto *tabs = w.findChild<QTabBar *>(QStringLiteral("tbsVeicoli"));
        QVERIFY(tabs);
        const QStringList captions{"&Generale", "&Allegati", "Interventi Ordinari", "Interventi Temporali"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tabs->tabText(i), captions.at(i));
            QVERIFY(w.findChild<QWidget *>(QStringLiteral("FraMain_%1").arg(i)));
        }
        QCOMPARE(tabs->tabToolTip(1), QStringLiteral("Allegati del Veicolo"));
        auto *periodo = w.findChild<QComboBox *>(QStringLiteral("cmbPeriodo"));
        QStringList periods;
        QList<int> months;
        for (int i = 0; i < periodo->count(); ++i) {
            periods << periodo->itemText(i);
            months << periodo->itemData(i).toInt();
        }
        QCOMPARE(periods, (QStringList{"Trimestrale", "Quadrimestrale", "Semestrale", "Annuale", "Biennale"}));
        // The months behind the texts are what a periodic line stores as its period, so
        // "Semestrale" is saved as 6 and "Biennale" as 24.
        QCOMPARE(months, (QList<int>{3, 4, 6, 12, 24}));
        auto *list = w.findChild<ChildGrid *>(QStringLiteral("lswRicerca"));
        QCOMPARE(list->cols(), 5);
        QCOMPARE(list->textMatrix(0, 1), QStringLiteral("a Km."));
        // Column 2 holds the RID of a stored line and is hidden by its zero width. The tests still
        // read it through textMatrix.
        QCOMPARE(list->colWidth(2), 0);
        auto *grid = w.findChild<ChildGrid *>(QStringLiteral("flxInterventiTemp"));
        QCOMPARE(grid->cols(), 7);
        QCOMPARE(grid->textMatrix(0, 2), QStringLiteral("Data"));
        // The hidden columns carry the line's RID (0), the kind's RID (4), its code (5) and the
        // months (6). The visible ones are description, day and period.
        for (int col : {0, 4, 5, 6})
            QCOMPARE(grid->colWidth(col), 0);
        QVERIFY(grid->colWidth(1) > grid->colWidth(3));
        // The text drops the year, so the way back needs one from the caller. 29 February is cut
        // to the 28th when that year has no such day, instead of giving an invalid date.
        QCOMPARE(frmVeicoli::dayMonthText(QDate(2024, 3, 5)), QStringLiteral("05 - marzo"));
        QCOMPARE(frmVeicoli::dayMonthDate(QStringLiteral("29 - febbraio"), 2025), QDate(2025, 2, 28));
        QCOMPARE(frmVeicoli::dayMonthDate(QStringLiteral("29 - febbraio"), 2024), QDate(2024, 2, 29));
    }

    void opening_data() { addEngineRows(); }
    void opening()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        {
            Veicoli w(session, kRights, QStringLiteral("1110"));
            // A ticked vehicle first, then a new one: both boxes clear.
            QVERIFY(w.open(byId(5)));
            QCOMPARE(w.text("chkBollino"), QStringLiteral("1"));
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.rid(), QStringLiteral("-1"));
            QCOMPARE(w.text("lblKmAttuali"), QStringLiteral("0"));
            // Against the edit string checked further down, this one differs only in its last
            // place, which is on for a new vehicle.
            QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
            // A trip needs a stored vehicle to belong to, so the button stays off until there is a
            // RID.
            QVERIFY(!w.child<QPushButton>("cmdMovimentazione")->isEnabled());
            QCOMPARE(w.text("chkBollino"), QStringLiteral("0"));
            QCOMPARE(w.text("chkDismesso"), QStringLiteral("0"));
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Veicoli"));

            // A stored ID: in edit, the plate locked; cancel gives the view strings.
            QVERIFY(w.open(byId(7)));
            // With these rights a stored vehicle opens straight in edit, with no press of
            // Modifica.
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
            QVERIFY(w.child<QLineEdit>("txtTarga")->isReadOnly());
            QVERIFY(w.child<QPushButton>("cmdMovimentazione")->isEnabled());
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Veicolo: AUTO"));
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
            QCOMPARE(w.buttons(), QStringLiteral("110011111100"));
            // The position follows the RIDs: 7 is the second of 5, 7 and 9.
            QCOMPARE(w.position(), QStringLiteral("2 di 3"));

            // 0 and an unknown ID: the lowest RID in view.
            for (qint32 rid : {0, 4711}) {
                QVERIFY(w.open(byId(rid)));
                QCOMPARE(w.window()->shownRID(), 5);
                QCOMPARE(w.text("txtTarga"), QStringLiteral("AB123CD"));
            }
        }
        {
            // Without the write right a stored ID shows in view.
            Veicoli w(session, kRights, QStringLiteral("1000"));
            // The same kind of request opened in edit under "1110"; here the missing right changes
            // the mode and not the result of open.
            QVERIFY(w.open(byId(9)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
            QCOMPARE(w.text("txtTarga"), QStringLiteral("ZZ999ZZ"));
        }
        {
            // The last vehicle deleted: only new and refresh.
            session.exec(QStringLiteral("DELETE FROM Veicoli WHERE RID <> 9"));
            Veicoli w(session, kRights, QStringLiteral("1110"));
            QVERIFY(w.open(byId(9)));
            w.answers().answer(vbYes);
            QVERIFY(w.press(ButtonState::Cancella));
            QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
            // With no vehicle left, the card must cope with an empty table instead of looking for
            // a neighbour to show.
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        }
    }

    void remote_data() { addEngineRows(); }
    void remote()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Remote mode holds for as long as this object lives, so it is made before the window
        // opens.
        Remote remote;
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(7)));
        // The position text is empty here, where the local card would say "2 di 3".
        QCOMPARE(w.position(), QString());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        // Differs from the local edit string in the fifth place, which is on here.
        QCOMPARE(w.buttons(), QStringLiteral("001110000000"));
        // Cancel does not go back to the view as it does locally: it drops vehicle 7 and leaves an
        // empty new card with RID -1.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtTarga"), QString());
        // A delete in remote mode starts a new vehicle.
        QVERIFY(w.open(byId(7)));
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Veicoli WHERE RID = 7")), 0);
    }

    void mandatory_data() { addEngineRows(); }
    void mandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        // A single blank counts as empty, so the plate is reported along with the description that
        // was not filled in. Both gaps come in one message, which is why one answer is enough.
        w.type("txtTarga", QStringLiteral(" "));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Targa] Obbligatorio.\n - Campo "
                                                          "[Descrizione] Obbligatorio.\n")});
        // The three seeded vehicles are still the only ones, so the refusal came before anything
        // was written.
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Veicoli")), 3);
    }

    void savedValues_data()
    {
        // The columns are declared by hand because addEngineRows gives the engine alone. The name
        // "engine" has to stay as it is, since the database macros read it.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("polizza");
        QTest::addColumn<QVariant>("stored");
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            // An empty box is stored as Null and "0,00" as the number 0, two cases that would look
            // alike if both were read back as a number.
            QTest::newRow(qPrintable(QStringLiteral("%1 empty").arg(QLatin1String(name))))
                << int(engine) << QString() << QVariant();
            QTest::newRow(qPrintable(QStringLiteral("%1 zero").arg(QLatin1String(name))))
                << int(engine) << QStringLiteral("0,00") << QVariant(0.0);
            // Italian notation: the dot groups the thousands and the comma starts the decimals, so
            // "1.234,50" must arrive as 1234.5.
            QTest::newRow(qPrintable(QStringLiteral("%1 amount").arg(QLatin1String(name))))
                << int(engine) << QStringLiteral("1.234,50") << QVariant(1234.5);
        }
    }
    void savedValues()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, polizza);
        QFETCH(QVariant, stored);
        seed(session);
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        w.type("txtTarga", QStringLiteral("NEW1"));
        w.type("txtDescrizione", QStringLiteral("NUOVO"));
        w.type("txtPolizza", polizza);
        w.type("chkBollino", QStringLiteral("1"));
        w.type("cmbStatoUso", QStringLiteral("Discreto"));
        // The code C1 exists, but the tag is -1. The save goes by the tag, so FK_RIFCANTIERE must
        // end up Null although the box shows a valid code.
        setLookup(w, "txtRifCantiere", "lblRifCantiere", QStringLiteral("C1"), QStringLiteral("CANTIERE UNO"), -1);
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM Veicoli WHERE TARGA = 'NEW1'"));
        QCOMPARE(row.value("IMPORTOPOLIZZA").isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(row.value("IMPORTOPOLIZZA").toDouble(), stored.toDouble());
        // A ticked box is written as 1, while the seed also holds a -1 that has to be read as
        // ticked.
        QCOMPARE(row.value("BOLLINO").toInt(), 1);
        QCOMPARE(row.value("DISMESSO").toInt(), 0);
        // The number stored for "Discreto" is 2. shownAndSaved covers the way back, with 1 shown
        // as "Medio".
        QCOMPARE(row.value("STATODUSO").toInt(), 2);
        QCOMPARE(row.value("KMATTUALI").toInt(), 0);
        QVERIFY(row.value("FK_RIFCANTIERE").isNull());
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        // After the insert the card shows the vehicle under the RID the database gave it, in view
        // and no longer as new.
        QCOMPARE(w.rid(), row.value("RID").toString());
    }

    void shownAndSaved_data() { addEngineRows(); }
    void shownAndSaved()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // The trip ends at 10800 km while KMATTUALI on the vehicle is still 0, so the number on
        // the card can only come from the trip.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (FK_AUTOMEZZO, DATAORAUSCITA, DATAORARIENTRO, "
                                    "KMUSCITA, KMRIENTRO) VALUES (5, '2024-01-10 08:00:00', '2024-01-10 18:00:00', "
                                    "10000, 10800)"));
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(5)));
        QCOMPARE(w.text("lblKmAttuali"), QStringLiteral("10.800"));
        QCOMPARE(w.text("chkBollino"), QStringLiteral("1"));
        QCOMPARE(w.text("txtPolizza"), QStringLiteral("1.234,50"));
        QCOMPARE(w.text("cmbStatoUso"), QStringLiteral("Medio"));
        QCOMPARE(w.text("txtRifCantiere"), QStringLiteral("C1"));
        QCOMPARE(w.text("lblRifCantiere"), QStringLiteral("CANTIERE UNO"));
        QCOMPARE(tagOf(w, "txtRifCantiere"), QStringLiteral("1"));
        // The site tag "0" saves no site; the km shown is stored.
        w.child("txtRifCantiere")->setProperty("tag", QStringLiteral("0"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT * FROM Veicoli WHERE RID = 5"));
        // The km worked out from the trip replaces the stored 0, even though nobody typed it.
        QCOMPARE(row.value("KMATTUALI").toInt(), 10800);
        QVERIFY(row.value("FK_RIFCANTIERE").isNull());
        // Vehicle 5 came in with -1; one save turns it into 1, and the box stays ticked.
        QCOMPARE(row.value("BOLLINO").toInt(), 1);
        QCOMPARE(row.value("DISMESSO").toInt(), 1);
        // No site: empty code and description, tag "0"; a Null state of use shows "Buono".
        QVERIFY(w.open(byId(9)));
        QCOMPARE(w.text("txtRifCantiere"), QString());
        QCOMPARE(tagOf(w, "txtRifCantiere"), QStringLiteral("0"));
        QCOMPARE(w.text("cmbStatoUso"), QStringLiteral("Buono"));
        // A Null policy amount shows as zero and not as an empty box.
        QCOMPARE(w.text("txtPolizza"), QStringLiteral("0,00"));
    }

    void plateCheck_data() { addEngineRows(); }
    void plateCheck()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Veicoli w(session, kRights);
        w.window()->show();
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        // Typed so that its loss can be seen: once the plate is recognised, the stored description
        // AUTO must replace it.
        w.type("txtDescrizione", QStringLiteral("TYPED"));
        typeAndTab(w, "txtTarga", QStringLiteral("EF456GH"));
        // The switch to vehicle 7 may come after the key event has ended, so the check polls. The
        // new card turns into the edit of the existing vehicle and a second one with the same
        // plate is not made.
        QTRY_COMPARE(w.window()->shownRID(), 7);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("AUTO"));
        QVERIFY(w.child<QLineEdit>("txtTarga")->isReadOnly());
        // The switch happens without asking, although typed text is lost by it.
        QVERIFY(w.messages().isEmpty());
    }

    void kmPlan_data() { addEngineRows(); }
    void kmPlan()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // A fixed RID of 40 makes it possible to see later whether the save kept this row or
        // replaced it.
        session.exec(QStringLiteral("INSERT INTO VeicoliInterventiOrdinari (RID, FK_Veicolo, FK_TipoIntervento, Km) "
                                    "VALUES (40, 7, 1, 10000)"));
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(7)));
        auto *list = w.child<ChildGrid>("lswRicerca");
        // The cells are description, km, RID of the line, kind and code. The last three are what
        // the save and the editor need.
        QCOMPARE(rowsOf(list), QStringList{"CAMBIO OLIO|10.000|40|1|OLIO"});

        // Neither kind nor km, then a km of "0,00".
        w.answers().answer(vbOK).answer(vbOK);
        click(w, "cmdAction_0");
        addKm(w, 2, QStringLiteral("FILTRI"), QStringLiteral("0,00"));
        QCOMPARE(w.messages(), (QStringList{"Attenzione:\n - Campo [Intervento] Obbligatorio.\n - Campo [Kilometri] "
                                            "Obbligatorio.\n",
                                            "Attenzione:\n - Campo [Kilometri] Obbligatorio.\n"}));
        // The refused add left the kind FILTRI in the editor, so typing the km alone is enough to
        // complete the line.
        w.type("txtKm", QStringLiteral("15000"));
        click(w, "cmdAction_0");
        // The RID cell of the new line is empty until a save has given it one.
        QCOMPARE(rowsOf(list), (QStringList{"CAMBIO OLIO|10.000|40|1|OLIO", "FILTRI|15.000||2|K2"}));
        QCOMPARE(w.text("txtKm"), QStringLiteral("0,00"));

        // The same description (another kind): Yes puts the line at the old place, without ID.
        w.answers().clear();
        w.answers().answer(vbYes);
        // The trailing blank is deliberate: the double is still found, so descriptions are
        // compared without it. The kind is 3 and the stored line has 1, so the kind plays no part
        // in the match.
        addKm(w, 3, QStringLiteral("CAMBIO OLIO "), QStringLiteral("20000"));
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Tipo intervento gia presente nell'elenco. Modificare quello esistente?")});
        // The line keeps its place at the top but loses the 40, and the description goes in as
        // typed, blank included.
        QCOMPARE(rowsOf(list), (QStringList{"CAMBIO OLIO |20.000||3|K3", "FILTRI|15.000||2|K2"}));
        QVERIFY(w.press(ButtonState::Salva));
        // With its RID gone from the list, the old row 40 is removed by the save and the line is
        // stored anew. The vehicle still ends up with two rows.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM VeicoliInterventiOrdinari WHERE RID = 40")).toInt(), 0);
        // The map from row is read with upper-case keys, "KM" here, although the query spells the
        // column Km. Use the same case for other columns.
        QCOMPARE(w.row(QStringLiteral("SELECT Km FROM VeicoliInterventiOrdinari WHERE FK_Veicolo = 7 AND "
                                      "FK_TipoIntervento = 2"))
                     .value("KM")
                     .toInt(),
                 15000);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM VeicoliInterventiOrdinari WHERE FK_Veicolo = 7")), 2);

        // A stored line deleted: its row at once, an unsaved line stays listed.
        QVERIFY(w.press(ButtonState::Modifica));
        // Added after the save, so the list now holds two stored lines and, as row 3, one that
        // exists only on screen.
        addKm(w, 1, QStringLiteral("ALTRO"), QStringLiteral("500"));
        // The save has filled the hidden RID cell, so FILTRI in row 2 now points at its own table
        // row.
        const int stored = list->textMatrix(2, 2).toInt();
        QVERIFY(stored > 0);
        doubleClick(list, 2);
        QVERIFY(w.child<QPushButton>("cmdAction_2")->isEnabled());
        // The code is FILT and no longer the K2 that addKm had put in, so the list was read again
        // from the tables after the save.
        QCOMPARE(w.text("txtIntervento"), QStringLiteral("FILT"));
        QCOMPARE(w.text("txtKm"), QStringLiteral("15.000"));
        w.answers().clear();
        w.answers().answer(vbYes);
        click(w, "cmdAction_2");
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Sicuri di voler eliminare l'intervento: [ FILTRI ]?")});
        // The row has left the table although Salva has not been pressed. A cancel afterwards
        // would therefore not bring it back.
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM VeicoliInterventiOrdinari WHERE RID = %1").arg(stored)),
                 0);
        // Three rows are the header, CAMBIO OLIO and the unsaved ALTRO. Reading the list again
        // from the table would have lost ALTRO, so just the one line is taken out.
        QCOMPARE(list->rows(), 3);
        QCOMPARE(list->textMatrix(2, 0), QStringLiteral("ALTRO"));
        // The button needs a picked line. It goes off after the delete, so a second click cannot
        // hit the line that moved up.
        QVERIFY(!w.child<QPushButton>("cmdAction_2")->isEnabled());
        // No: the editor cleared, the delete button off, the line kept.
        doubleClick(list, 1);
        w.answers().answer(vbNo);
        click(w, "cmdAction_2");
        QCOMPARE(list->rows(), 3);
        QCOMPARE(w.text("txtIntervento"), QString());
        // The tag -1 means no kind is chosen, so the next add cannot reuse the kind of the line
        // that was picked before.
        QCOMPARE(tagOf(w, "txtIntervento"), QStringLiteral("-1"));
        QVERIFY(!w.child<QPushButton>("cmdAction_2")->isEnabled());
    }

    void periodicPlan_data() { addEngineRows(); }
    void periodicPlan()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.exec(QStringLiteral("INSERT INTO GestioneInterventiTemp (RID, FK_VEICOLO) VALUES (1, 7)"));
        // This detail belongs to vehicle 7 through the header row 1 and records an execution of
        // kind 2, BOLLO. Kinds 1 and 4 have none, which gives the save one case to look up and
        // others that find nothing.
        session.exec(QStringLiteral("INSERT INTO GestioneIntTempDettagli (FK_Intervento, FK_RidIntervento, "
                                    "ScadenzaEffettiva) VALUES (2, 1, '2024-09-15 00:00:00')"));
        session.exec(QStringLiteral("INSERT INTO VeicoliInterventiTemporali (RID, FK_Veicolo, FK_TipoIntervento, Data, "
                                    "Periodo, ULTIMOINTERVENTO) VALUES (60, 7, 1, '2023-03-05 00:00:00', 6, "
                                    "'2023-01-01 00:00:00'), (61, 7, 3, '2023-06-01 00:00:00', 5, NULL), "
                                    "(62, 7, 4, '2023-07-01 00:00:00', 12, NULL)"));
        Veicoli w(session, kRights);
        // The save takes the year for the stored days from this date, so a fixed day keeps the
        // expected values the same in whatever year the test runs.
        w.window()->setSaveDay([] { return QDate(2025, 6, 30); });
        QVERIFY(w.open(byId(7)));
        auto *grid = w.child<ChildGrid>("flxInterventiTemp");
        QCOMPARE(rowsOf(grid),
                 (QStringList{"60|REVISIONE|05 - marzo|Semestrale|1|REV|6", "61|ASSICURAZIONE|01 - giugno||3|ASS|5",
                              "62|TAGLIANDO|01 - luglio|Annuale|4|TAG|12"}));

        // A double click in view does nothing.
        QVERIFY(w.press(ButtonState::Annulla));
        doubleClick(grid, 1);
        QCOMPARE(w.text("txtInterventoTemp"), QString());
        QVERIFY(w.press(ButtonState::Modifica));

        // No kind.
        w.answers().answer(vbOK);
        click(w, "cmdAction_3");
        QCOMPARE(w.messages().value(0),
                 QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n - Il "
                                "campo [Intervento] è obbligatorio.\n"));
        // The kind row 3 holds: Yes overwrites row 3 and empties its RID cell.
        w.answers().clear();
        w.answers().answer(vbYes);
        // Uses 29 February on purpose: the day is valid in 2024 but not in 2025, the year of the
        // save day.
        addPeriodic(w, 4, QStringLiteral("TAGLIANDO"), QDate(2024, 2, 29), QStringLiteral("Biennale"));
        // Here the match goes by kind, and the row named in the question counts the header as 0:
        // TAGLIANDO is the third line.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("L'intervento scelto è già presente alla riga [3].\n"
                                                          "Modificare quello presente?")});
        QCOMPARE(grid->textMatrix(3, 0), QString());
        // The day typed as 29/2/2024 stays "29 - febbraio" in the grid. It is cut to the 28th at
        // the save, when the year is known.
        QCOMPARE(grid->textMatrix(3, 2), QStringLiteral("29 - febbraio"));
        QCOMPARE(grid->textMatrix(3, 6), QStringLiteral("24"));
        // A new kind with an execution, picked row 1 unchanged.
        addPeriodic(w, 2, QStringLiteral("BOLLO"), QDate(2024, 3, 5), QStringLiteral("Semestrale"));
        QVERIFY(w.press(ButtonState::Salva));
        // Reads one line of vehicle 7 by its kind, since a rewritten line may have a new RID and
        // cannot be found by the old one.
        const auto stored = [&](int kind) {
            return w.row(QStringLiteral("SELECT * FROM VeicoliInterventiTemporali WHERE FK_Veicolo = 7 AND "
                                        "FK_TipoIntervento = %1")
                             .arg(kind));
        };
        // Unchanged: its stored values.
        QCOMPARE(stored(1).value("RID").toInt(), 60);
        // No execution of kind 1 is recorded, and yet its last date survives, so an untouched line
        // is not worked out again.
        QCOMPARE(zelmor::vb::CDate(stored(1).value("ULTIMOINTERVENTO")).date(), QDate(2023, 1, 1));
        // Entered as 5 March 2024 and stored as 5 March 2025: the year comes from the save day,
        // not from the date box.
        QCOMPARE(zelmor::vb::CDate(stored(2).value("DATA")).date(), QDate(2025, 3, 5));
        QCOMPARE(stored(2).value("PERIODO").toInt(), 6);
        // Nothing in the editor gave this date. The save looked up the recorded execution of 15
        // September 2024.
        QCOMPARE(zelmor::vb::CDate(stored(2).value("ULTIMOINTERVENTO")).date(), QDate(2024, 9, 15));
        QCOMPARE(zelmor::vb::CDate(stored(4).value("DATA")).date(), QDate(2025, 2, 28));
        QVERIFY(stored(4).value("ULTIMOINTERVENTO").isNull());
        // The emptied RID cell makes the save store TAGLIANDO as a new row in place of 62.
        QVERIFY(stored(4).value("RID").toInt() != 62);

        // Removing: the question; the only row leaves the header.
        QVERIFY(w.press(ButtonState::Modifica));
        session.exec(QStringLiteral("DELETE FROM VeicoliInterventiTemporali WHERE FK_TipoIntervento <> 1"));
        w.press(ButtonState::Annulla);
        QVERIFY(w.press(ButtonState::Modifica));
        QCOMPARE(grid->rows(), 2);
        doubleClick(grid, 1);
        QVERIFY(w.child<QPushButton>("cmdAction_5")->isEnabled());
        w.answers().clear();
        w.answers().answer(vbYes);
        click(w, "cmdAction_5");
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Rimuovere la riga selezionata?")});
        // One row means the header alone. The grid must keep it when its last line goes, because
        // the tests and the code count from it.
        QCOMPARE(grid->rows(), 1);
        QVERIFY(!w.child<QPushButton>("cmdAction_5")->isEnabled());
    }

    void failures_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("commit");
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            // Two places to fail: in the middle of the save, when the periodic lines are written,
            // and at the very end, when all the inserts have passed and the commit is refused.
            QTest::newRow(qPrintable(QStringLiteral("%1 periodic rewrite").arg(QLatin1String(name))))
                << int(engine) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 commit").arg(QLatin1String(name)))) << int(engine) << true;
        }
    }
    void failures()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(bool, commit);
        seed(session);
        // Only the periodic table refuses, so the vehicle and its km line come first and have to
        // be undone. The variable engine comes from the database macros; the test itself fetches
        // just commit.
        if (!commit)
            refuseInserts(session, Engine(engine), QStringLiteral("VeicoliInterventiTemporali"));
        ErrorWindowCloser closer;
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        w.type("txtTarga", QStringLiteral("FAIL1"));
        w.type("txtDescrizione", QStringLiteral("GUASTO"));
        // A kind that does not exist fails the deferred reference at the commit.
        addKm(w, commit ? 999 : 1, QStringLiteral("CAMBIO OLIO"), QStringLiteral("1000"));
        addPeriodic(w, 1, QStringLiteral("REVISIONE"), QDate(2024, 3, 5), QStringLiteral("Annuale"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // All three tables must be as before: a vehicle left behind without its plan would mean
        // that the save is not one transaction.
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Veicoli WHERE TARGA = 'FAIL1'")), 0);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM VeicoliInterventiOrdinari")), 0);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM VeicoliInterventiTemporali")), 0);
        // The RID must go back to -1 and the mode stay New. If the card kept the RID of the undone
        // insert, the next save would update a row that does not exist.
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtTarga"), QStringLiteral("FAIL1"));
        // Header and one line in both grids: what was typed stays on the card, so the user can
        // correct it and save again.
        QCOMPARE(w.child<ChildGrid>("lswRicerca")->rows(), 2);
        QCOMPARE(w.child<ChildGrid>("flxInterventiTemp")->rows(), 2);
    }

    void deleting_data() { addEngineRows(); }
    void deleting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Vehicle 5 gets a row in each of the three tables that go with it at a delete. Vehicle 9
        // gets a trip, which blocks the delete.
        session.exec(QStringLiteral("INSERT INTO VeicoliInterventiOrdinari (FK_Veicolo, FK_TipoIntervento, Km) VALUES "
                                    "(5, 1, 1000)"));
        session.exec(QStringLiteral("INSERT INTO VeicoliInterventiTemporali (FK_Veicolo, FK_TipoIntervento, Periodo) "
                                    "VALUES (5, 1, 6)"));
        session.exec(QStringLiteral("INSERT INTO AllegatiVeicoli (FK_Veicolo, Descrizione, NomeFile) VALUES (5, 'a', "
                                    "'a.txt')"));
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (FK_AUTOMEZZO, KMUSCITA) VALUES (9, 1)"));
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(5)));
        w.answers().answer(vbNo);
        // Answering No makes the press return false, so a caller can tell a refused delete from a
        // done one.
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il record AB123CD?")});
        // The mask 0x70 keeps the icon bits of a VB message style and drops the buttons:
        // vbInformation is 64, or 0x40, and passes through it whole.
        QCOMPARE(w.answers().requests().value(0).style & 0x70, int(zelmor::ui::vbInformation));
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        // The child tables are counted without a condition, because vehicle 5 owned their only
        // rows.
        for (const char *table :
             {"Veicoli WHERE RID = 5", "VeicoliInterventiOrdinari", "VeicoliInterventiTemporali", "AllegatiVeicoli"})
            QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0);
        // After a delete the card moves on to the next RID, 7, and shows it in view.
        QCOMPARE(w.window()->shownRID(), 7);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);

        // A vehicle with a trip: the constraint message, False, still shown.
        ErrorWindowCloser closer;
        QVERIFY(w.open(byId(9)));
        // Two answers: Yes to the question and OK to the message that the database constraint
        // brings up.
        w.answers().answer(vbYes).answer(vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        // Messages add up within a window: 0 and 1 are the two questions about vehicle 5, so this
        // one is at 2 and the refusal at 3.
        QCOMPARE(w.messages().value(2), QStringLiteral("Eliminare il record ZZ999ZZ?"));
        // Only the start is compared; the text after the bracket is left open, so the engines may
        // differ there.
        QVERIFY2(w.messages().value(3).startsWith(
                     QStringLiteral("Impossibile eliminare: il record è usato da altri dati (")),
                 qPrintable(w.messages().value(3)));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Veicoli WHERE RID = 9")), 1);
        QCOMPARE(w.window()->shownRID(), 9);

        // Unsaved: True, no question.
        QVERIFY(w.open(byId(-1)));
        // The count is taken before the press, so the test sees whether a new message came up. A
        // vehicle without a RID has nothing to delete.
        const int asked = w.messages().size();
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().size(), asked);
    }

    void lookups_data() { addEngineRows(); }
    void lookups()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // The code editor is opened by name through the registry, so registering this factory puts
        // a recording window in its place.
        WindowRegistry::instance().registerWindow(QStringLiteral("frmSimpleForm"),
                                                  [] { return new RecordingWindow(QStringLiteral("frmSimpleForm")); });
        BrowseStandIn browse;
        Veicoli w(session, kRights);
        w.window()->show();
        QVERIFY(w.open(byId(7)));
        QVERIFY(activate(w));

        // F3 in the plate: the vehicle search without "Nuovo"; the choice shows in view.
        browse.answer(9);
        QTest::keyClick(w.child<QLineEdit>("txtTarga"), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 1);
        QCOMPARE(browse.requests.at(0).sql, QStringLiteral("SELECT RID, TARGA, Descrizione FROM Veicoli"));
        QVERIFY(!browse.requests.at(0).showNew);
        QCOMPARE(w.window()->shownRID(), 9);
        // The card was in edit on vehicle 7; picking another in the search shows it in view, so
        // Modifica is needed before the site can be changed.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        // F3 on the card in view: the same search; cancelled, nothing changes.
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 2);
        QCOMPARE(browse.requests.at(1).sql, browse.requests.at(0).sql);
        QCOMPARE(w.window()->shownRID(), 9);
        // Drops the cancelled search so that the site search lands at index 1, where the checks
        // below expect it.
        browse.requests.removeLast();

        // "Nuovo" in the site search: the code editor on Cantieri; its event fills the site.
        QVERIFY(w.press(ButtonState::Modifica));
        // Here -1 stands for the "Nuovo" button, not for a missing choice: it opens the editor,
        // while a cancelled search opens nothing.
        browse.answer(-1);
        click(w, "cmdSfoglia_3");
        QCOMPARE(browse.requests.at(1).sql, QStringLiteral("SELECT RID, CODICE, Descrizione FROM Cantieri"));
        QVERIFY(browse.requests.at(1).showNew);
        QCOMPARE(RecordingWindow::started().size(), 1);
        // Taken as a copy, so it stays valid when a second editor is added to the list below.
        const OpenRequest editor = RecordingWindow::started().at(0).request;
        QCOMPARE(editor.key, QStringLiteral("Cantiere"));
        QCOMPARE(editor.caption, QStringLiteral("Cantiere"));
        QCOMPARE(editor.table, QStringLiteral("Cantieri"));
        QVERIFY(!editor.keepCase);
        QVERIFY(editor.startNew);
        QCOMPARE(editor.rid, -1);
        // Plays the editor's closing: the key says which lookup is meant, the 4 is the RID just
        // saved. The card then reads code and description of site 4 from the table.
        emit RecordingWindow::started().at(0).window->evtUnloadWithRecord(QStringLiteral("Cantiere"), 4);
        QCOMPARE(w.text("txtRifCantiere"), QStringLiteral("C4"));
        QCOMPARE(w.text("lblRifCantiere"), QStringLiteral("CANTIERE NUOVO"));
        QCOMPARE(tagOf(w, "txtRifCantiere"), QStringLiteral("4"));
        // Closed unsaved: nothing changes.
        browse.answer(-1);
        click(w, "cmdSfoglia_3");
        // A RID of -1 means the editor closed without saving, so the site already chosen must
        // survive.
        emit RecordingWindow::started().at(1).window->evtUnloadWithRecord(QStringLiteral("Cantiere"), -1);
        QCOMPARE(tagOf(w, "txtRifCantiere"), QStringLiteral("4"));

        // An unknown code, then an emptied box saved as no site.
        QVERIFY(activate(w));
        w.answers().answer(vbOK);
        typeAndTab(w, "txtRifCantiere", QStringLiteral("X9"));
        QCOMPARE(w.messages().value(0), QStringLiteral("Codice: X9 inesistente!"));
        // An unknown code leaves "0" and an emptied box "-1". Both mean no site, and savedValues
        // and shownAndSaved check that either is stored as Null.
        QCOMPARE(tagOf(w, "txtRifCantiere"), QStringLiteral("0"));
        typeAndTab(w, "txtRifCantiere", QString());
        QCOMPARE(tagOf(w, "txtRifCantiere"), QStringLiteral("-1"));
        // The card has been on vehicle 9 since the F3 search, so this save updates 9 and not 7,
        // which was opened first.
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(
            w.row(QStringLiteral("SELECT FK_RIFCANTIERE FROM Veicoli WHERE RID = 9")).value("FK_RIFCANTIERE").isNull());
    }

    void buttons_data() { addEngineRows(); }
    void buttons()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        for (const char *type : {"frmMovimentazioneVeicoli", "frmInterventiTemporali", "frmRiepilogoVeicoli"}) {
            const QString name = QLatin1String(type);
            // The name is captured by value, since the factory is called after this turn of the
            // loop has ended.
            WindowRegistry::instance().registerWindow(name, [name] { return new RecordingWindow(name); });
        }
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(5)));
        for (const char *button : {"cmdMovimentazione", "cmdIntTemp", "cmdRiepilogo"})
            click(w, button);
        // A reference and not a copy, so the windows started further down show up in it as entries
        // 3 and 4.
        const auto &started = RecordingWindow::started();
        QCOMPARE(started.size(), 3);
        QCOMPARE(started.at(0).type, QStringLiteral("frmMovimentazioneVeicoli"));
        // Trips and periodic work start as new records, RID -1, with the vehicle passed as the
        // owner. The summary has no record of its own and gets the vehicle as its RID.
        QCOMPARE(started.at(0).request.rid, -1);
        QCOMPARE(started.at(0).request.ownerRID, 5);
        QCOMPARE(started.at(1).type, QStringLiteral("frmInterventiTemporali"));
        QCOMPARE(started.at(1).request.rid, -1);
        QCOMPARE(started.at(1).request.ownerRID, 5);
        QCOMPARE(started.at(2).type, QStringLiteral("frmRiepilogoVeicoli"));
        QCOMPARE(started.at(2).request.rid, 5);
        QVERIFY(w.open(byId(-1)));
        // cmdMovimentazione is left out because it is disabled on a new vehicle. The other two
        // still open and pass -1 on.
        click(w, "cmdIntTemp");
        click(w, "cmdRiepilogo");
        QCOMPARE(started.at(3).request.ownerRID, -1);
        QCOMPARE(started.at(4).request.rid, -1);
    }

    void handBack_data() { addEngineRows(); }
    void handBack()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Both ways of closing must send the event: with the new RID after a save, with -1 when
        // the typed vehicle was given up.
        for (bool save : {true, false}) {
            auto *w = new Veicoli(session, kRights);
            // Connected before the window opens, so no event can be missed.
            QSignalSpy spy(w->window(), &RecordFormBase::evtUnloadWithRecord);
            QVERIFY(w->open(byId(-1, true, QStringLiteral("Veicoli"))));
            w->type("txtTarga", QStringLiteral("HB1"));
            w->type("txtDescrizione", QStringLiteral("RESO"));
            if (save)
                QVERIFY(w->press(ButtonState::Salva));
            // Read before the close, because afterwards the window may no longer show the vehicle.
            const qint32 id = save ? w->window()->shownRID() : -1;
            w->window()->close();
            QTRY_COMPARE(spy.size(), 1);
            // The key is handed back just as it came in, which is how an opener such as the site
            // lookup recognises its own request.
            QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Veicoli"));
            QCOMPARE(spy.at(0).at(1).toInt(), id);
            delete w;
            // Removes the saved vehicle, so the second turn starts from the same three rows and
            // its plate HB1 is not already taken.
            if (save)
                session.exec(QStringLiteral("DELETE FROM Veicoli WHERE TARGA = 'HB1'"));
        }
    }
};

QTEST_MAIN(tst_frmVeicoli)
#include "tst_frmveicoli.moc"
