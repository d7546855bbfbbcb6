// The trip window on both engines: opening by rights, vehicle and tab, the button
// strings, remote mode, the mandatory fields, the numbering and the lines saved in one
// transaction with the vehicle's km (a refused line or commit leaving nothing), the
// delete, the grids with their totals, and a typed trip number.

#include "FleetTestSupport.h"
#include <BrowseStandIn.h>
#include <RecordingWindow.h>
#include <WindowRegistry.h>
#include <ChildGrid.h>
#include <DatePicker.h>
#include <FleetWindows.h>
#include <Globals.h>
#include <RecordWindowDriver.h>
#include <frmMovimentazioneVeicoli.h>

#include <QDateTimeEdit>
#include <QPushButton>
#include <QTabBar>

using namespace zelmor::test;
using namespace fleettest;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

using Trips = RecordWindowDriver<frmMovimentazioneVeicoli>;
// Rights name handed to the driver wherever a case builds one. Cases about rights add a string of
// flags after it: "1111" opens a new trip for editing, "1000" leaves the window in view.
const QString kRights = QStringLiteral("frmMovimentazioneVeicoli");

// Vehicles 5 (FURGONE) and 7, two contacts, a tank, two ordinary kinds; trip 3 of
// vehicle 7 with a fuel line from the tank, a toll and two interventions.
void seed(TestSession &s)
{
    // Both vehicles start at 0 km, so another value found later in KMATTUALI was written by the
    // window or by the case itself.
    s.exec(
        QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, KMATTUALI) VALUES (5, 'AB123CD', 'FURGONE', 0), "
                       "(7, 'EF456GH', 'AUTO', 0)"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione) VALUES (20, 20, 'ROSSI MARIO'), "
                          "(21, 21, 'OFFICINA BIANCHI')"));
    s.exec(QStringLiteral("INSERT INTO Cisterne (RID, CODICE, DESCRIZIONE) VALUES (2, 'CIS1', 'CISTERNA UNO')"));
    s.exec(QStringLiteral("INSERT INTO InterventiOrdinari (RID, CODICE, DESCRIZIONE) VALUES (1, 'OLIO', 'CAMBIO "
                          "OLIO'), (2, 'FILT', 'FILTRI')"));
    // RID 3 and number 12 differ, so the two cannot be taken for each other in a check. The trip
    // is closed: it has a return time and a return km of 12250, which a save carries to the
    // vehicle.
    s.exec(
        QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, DATAORAUSCITA, "
                       "DATAORARIENTRO, KMUSCITA, KMRIENTRO, ANNOTAZIONI) VALUES (3, 12, 7, 20, '2024-03-15 08:30:00', "
                       "'2024-03-15 18:00:00', 12000, 12250, 'nota')"));
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (FK_Movimentazione, DataMov, Litri, Importo, "
                          "TipoPagamento, FK_Cisterna) VALUES (3, '2024-03-15', 40, 60, 2, 2)"));
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliPedaggi (FK_Movimentazione, DataMov, Ingresso, Uscita, "
                          "Importo, TipoPagamento) VALUES (3, '2024-03-15', 'MILANO', 'BOLOGNA', 12.5, 2)"));
    // The two lines differ where the grids and the save could lose something: the first has a
    // contact and payment type 1, the second a null contact and type 2. Together they make
    // 1.235,00.
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiOrd (FK_Movimentazione, DataMov, FK_Intervento, "
                          "Importo, TipoPagamento, FK_Contatto) VALUES (3, '2024-03-15', 1, 1234.5, 1, 21), "
                          "(3, '2024-03-15', 2, 0.5, 2, NULL)"));
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiStr (FK_Movimentazione, DataMov, Intervento, "
                          "Importo, TipoPagamento, FK_Contatto) VALUES (3, '2024-03-15', 'GOMMA', 99.99, 0, NULL)"));
}

// RID -1 asks for a new trip, with or without a vehicle, and a positive RID for a stored one. The
// page counts the tabs from 1, so 2 is "Carburante", the tab at index 1; 0 asks for no particular
// tab.
OpenRequest byId(qint32 rid, qint32 vehicle = -1, qint32 page = 0)
{
    OpenRequest request;
    request.rid = rid;
    request.ownerRID = vehicle;
    request.page = page;
    return request;
}

// Puts a line straight into a grid, past the panel and its checks, so a case can store lines the
// panel would not accept. The cells go in column order and include the hidden ones, because the
// save reads payment types and RIDs from there.
void addRow(const Trips &w, const char *grid, const QStringList &cells)
{
    w.child<ChildGrid>(grid)->addItem(cells.join(u'\t'));
}

// Goes through a field as a user would: focus, text, Tab. The checks under test run when the field
// is left, so setting the text alone would not start them. A null text, the default, leaves the
// content as it is and only passes through; a text that is not null, even an empty one, replaces
// it.
void typeAndTab(QWidget *edit, const QString &text = {})
{
    edit->setFocus();
    // The cast lets the helper take other widgets too: one that is not a QLineEdit just gets the
    // focus and the Tab.
    if (auto *line = qobject_cast<QLineEdit *>(edit); line && !text.isNull())
        line->setText(text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Reads one integer, whether a COUNT or a plain column such as KMATTUALI or Numero. A null value
// reads as 0, so an expected 0 does not tell null from zero.
int count(const Trips &w, const QString &sql)
{
    return w.scalar(sql).toInt();
}

// A new trip of vehicle 5 driven by contact 20, out since that time.
void fillHeader(const Trips &w, const QDateTime &out)
{
    // Vehicle, driver and exit time are the three fields the save insists on, so a header filled
    // here gets past the mandatory check. The last argument of each lookup is the RID, which is
    // what the save stores.
    setLookup(w, "txtAutomezzo", "lblAutomezzo", QStringLiteral("AB123CD"), QStringLiteral("FURGONE"), 5);
    setLookup(w, "txtAutista", "lblAutista", QStringLiteral("20"), QStringLiteral("ROSSI MARIO"), 20);
    w.child<DatePicker>("dtpDataOraUscita")->setValue(out);
}

} // namespace

// Apart from layout, the cases run once per engine row, each on a database and session of its own
// filled by seed. Data goes in by SQL, the window is driven through its controls, and the result
// is read back both from the tables and from the window.
class tst_frmMovimentazioneVeicoli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFleetWindows(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void layout()
    {
        // Built without a session or database: tabs, column counts and widths must come from the
        // constructor alone.
        frmMovimentazioneVeicoli w;
        auto *tabs = w.findChild<QTabBar *>(QStringLiteral("tbsVeicoli"));
        QVERIFY(tabs);
        // The order matters beyond the captions, because the page of an open request selects a tab
        // by its position here.
        const QStringList captions{"Generale", "Carburante", "Ped. Autostradale", "Manutenzione", "Note"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->tabText(i), captions.at(i));
        // What each grid hides, by column index. The hidden columns hold what a line needs but the
        // user does not read, such as payment types and RIDs, so a shifted index would show those
        // or hide real data.
        const struct {
            const char *name;
            int cols;
            QList<int> hidden;
        } grids[] = {{"flxCarburante", 10, {1, 7, 8, 9}},
                     {"flxAutostrada", 8, {1, 7}},
                     {"flxIntOrdinari", 10, {0, 6, 7, 8, 9}},
                     {"flxIntStraordinari", 8, {0, 6, 7}}};
        for (const auto &g : grids) {
            auto *grid = w.findChild<ChildGrid *>(QLatin1String(g.name));
            QVERIFY2(grid, g.name);
            QCOMPARE(grid->cols(), g.cols);
            QCOMPARE(grid->rows(), 1);
            // Compared in both directions: a listed column must have width 0 and an unlisted one
            // must not.
            for (int col = 0; col < g.cols; ++col)
                QCOMPARE(grid->colWidth(col) == 0, g.hidden.contains(col));
        }
        auto *fuel = w.findChild<ChildGrid *>(QStringLiteral("flxCarburante"));
        QCOMPARE(fuel->textMatrix(0, 3).trimmed(), QStringLiteral("Litri consumati"));
    }

    void opening_data() { addEngineRows(); }
    void opening()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        {
            Trips w(session, kRights, QStringLiteral("1111"));
            // The exit time offered may be cut to the minute: at 10:15:42 it could read 10:15:00,
            // earlier than the moment of the call. Going back 60 seconds leaves room for that.
            const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
            QVERIFY(w.open(byId(-1, 5)));
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Movimentazione Veicoli - FURGONE"));
            QCOMPARE(w.text("txtAutomezzo"), QStringLiteral("AB123CD"));
            // The tag of a lookup field carries the RID of the record shown, and -1 when there is
            // none. The text alone would not prove that the vehicle was resolved.
            QCOMPARE(tagOf(w, "txtAutomezzo"), QStringLiteral("5"));
            QCOMPARE(w.text("txtProgressivo"), QStringLiteral("(Auto)"));
            QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
            const QVariant out = w.child<DatePicker>("dtpDataOraUscita")->value();
            QVERIFY(out.toDateTime() >= before);
            // Only the exit is filled in; a new trip starts as still out, without a return.
            QVERIFY(w.child<DatePicker>("dtpDataOraRientro")->value().isNull());
            // Cancelled: the empty window, new and refresh.
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
            QCOMPARE(w.rid(), QStringLiteral("-1"));

            // A stored trip on tab 2, in edit.
            QVERIFY(w.open(byId(3, -1, 2)));
            // A stored trip opens directly in edit when the rights allow it, without pressing
            // Modifica first.
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            auto *tabs = w.window()->findChild<QTabBar *>(QStringLiteral("tbsVeicoli"));
            QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Carburante"));
            QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
            QCOMPARE(w.window()->windowTitle(), QStringLiteral("Movimentazione veicolo: AUTO"));
            // The trip number is shown plain, while the km below are grouped by thousands.
            QCOMPARE(w.text("txtProgressivo"), QStringLiteral("12"));
            QCOMPARE(w.text("txtKmUscita"), QStringLiteral("12.000"));
            QCOMPARE(w.text("lblAutista"), QStringLiteral("ROSSI MARIO"));
            QCOMPARE(w.text("txtAnnotazioni"), QStringLiteral("nota"));
        }
        {
            Trips w(session, kRights, QStringLiteral("1100"));
            QVERIFY(w.open(byId(3)));
            // Cancelling on a stored trip leaves edit but keeps the trip shown, so the second flag
            // is on here, while it is off for the empty window above.
            QVERIFY(w.press(ButtonState::Annulla));
            QCOMPARE(w.buttons(), QStringLiteral("110000000100"));
        }
        {
            // Without the write right: a trip by ID in view, a new request empty.
            Trips w(session, kRights, QStringLiteral("1000"));
            QVERIFY(w.open(byId(3)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
            QVERIFY(w.open(byId(-1, 5)));
            QCOMPARE(w.buttons(), QStringLiteral("000000000100"));
            // The request names vehicle 5, yet nothing is filled in: without the write right there
            // is no new trip to put it in.
            QCOMPARE(tagOf(w, "txtAutomezzo"), QStringLiteral("-1"));
        }
        {
            // Remote mode lasts as long as this object, so it must be created before the window is
            // opened. The same trip with the same rights gave 001100000000 above; here the fifth
            // flag is on too.
            Remote remote;
            Trips w(session, kRights, QStringLiteral("1111"));
            QVERIFY(w.open(byId(3)));
            QCOMPARE(w.buttons(), QStringLiteral("001110000000"));
        }
    }

    void mandatory_data() { addEngineRows(); }
    void mandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        // A new trip comes with the current time already in the exit field. It has to be emptied,
        // or the third line of the message would be missing.
        w.child<DatePicker>("dtpDataOraUscita")->setValue(QVariant());
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Automezzo] Obbligatorio.\n - Campo "
                                                          "[Autista/Resp] Obbligatorio.\n - Campo [Ora di Uscita] "
                                                          "Obbligatorio.\n")});
        // The one trip counted is the seeded trip 3: the refused save wrote none.
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoli")), 1);
    }

    void saveNew_data() { addEngineRows(); }
    void saveNew()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Row 12 is the counter of the trips and holds the last number given, so 6 makes the new
        // trip number 7.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 6 WHERE RID = 12"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        // The 42 seconds are there to be dropped: the save stores the exit to the minute,
        // 10:15:00, as checked below.
        fillHeader(w, QDateTime(QDate(2024, 3, 20), QTime(10, 15, 42)));
        // The two fuel lines differ in the tank. This one carries tank RID 2 in its hidden cell;
        // the next has that cell empty, which must be stored as null and not as 0, since no tank 0
        // exists.
        addRow(w, "flxCarburante",
               {"", "", "20/03/2024", "40,00", "60,00", "CIS1", "Nessuno", "2", "2", "CISTERNA UNO"});
        addRow(w, "flxCarburante", {"", "", "20/03/2024", "10,00", "15,00", "", "Contanti", "1", "", ""});
        // The apostrophe would break a statement built by pasting text together, and the currency
        // sign shows whether the character set survives the trip to the table and back.
        addRow(w, "flxAutostrada", {"", "", "20/03/2024", "L'ingresso ¤ A1", "BOLOGNA", "7,50", "Telepass", "2"});
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 rid = w.window()->shownRID();
        // A new row must have been made: a save that wrote over the seeded trip would give 3.
        QVERIFY(rid > 0 && rid != 3);
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("7"));
        const QVariantMap header = w.row(QStringLiteral("SELECT * FROM MovimentazioneVeicoli WHERE RID = %1").arg(rid));
        QCOMPARE(header.value("PROGRESSIVO").toInt(), 7);
        QCOMPARE(header.value("FK_AUTOMEZZO").toInt(), 5);
        QCOMPARE(header.value("FK_AUTISTA").toInt(), 20);
        QCOMPARE(header.value("DATAORAUSCITA").toDateTime(), QDateTime(QDate(2024, 3, 20), QTime(10, 15)));
        QVERIFY(header.value("DATAORARIENTRO").isNull());
        // The counter moves together with the trip, so the next save will not hand out 7 again.
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 12")), 7);
        QCOMPARE(
            count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoliCarburante WHERE FK_Movimentazione = %1")
                         .arg(rid)),
            2);
        QCOMPARE(
            count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoliCarburante WHERE FK_Movimentazione = "
                                    "%1 AND FK_Cisterna IS NULL")
                         .arg(rid)),
            1);
        const QVariantMap toll =
            w.row(QStringLiteral("SELECT * FROM MovimentazioneVeicoliPedaggi WHERE FK_Movimentazione = %1").arg(rid));
        QCOMPARE(toll.value("INGRESSO").toString(), QStringLiteral("L'ingresso ¤ A1"));
        QCOMPARE(toll.value("TIPOPAGAMENTO").toInt(), 2);
        QCOMPARE(toll.value("IMPORTO").toDouble(), 7.5);
        // Shown again from the tables.
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxAutostrada")),
                 QStringList{QStringLiteral("||20/03/2024|L'ingresso ¤ A1|BOLOGNA|7,50|Telepass|2")});
    }

    // Saved with the focus in the vehicle field: the plate is checked, but the vehicle's
    // open trip is not brought up over the new one, nor its km over the typed ones.
    void saveFromVehicleField_data() { addEngineRows(); }
    void saveFromVehicleField()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Trip 10 has no return, so vehicle 5 counts as out. Leaving the vehicle field in the
        // normal way would bring this trip up, with its 9000 km.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, "
                                    "DATAORAUSCITA, KMUSCITA) VALUES (10, 1, 5, 20, '2024-03-01 08:00:00', 9000)"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        fillHeader(w, QDateTime(QDate(2024, 3, 20), QTime(10, 15)));
        // Differs from the 9000 of trip 10, so that the stored value tells whether the typed km
        // survived.
        w.type("txtKmUscita", QStringLiteral("9.500"));
        // The field must really have the focus when Salva is pressed, because that is the
        // situation under test. The focus may arrive late, hence the wait on the next line.
        w.child("txtAutomezzo")->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(w.child("txtAutomezzo")->hasFocus(), 10000);
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 rid = w.window()->shownRID();
        // Neither stored trip was loaded and saved in place of the new one. With trips 3 and 10,
        // the new one brings the count to 3.
        QVERIFY(rid != 10 && rid != 3);
        QCOMPARE(count(w, QStringLiteral("SELECT KMUSCITA FROM MovimentazioneVeicoli WHERE RID = %1").arg(rid)), 9500);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoli")), 3);
        QCOMPARE(w.text("lblAutomezzo"), QStringLiteral("FURGONE"));
    }

    // A refused third line insert, or a commit refused by a line naming no tank: nothing
    // stays written, the new trip keeps its typed lines.
    void saveFails_data()
    {
        // Declared by hand instead of with addEngineRows, because each engine gets two rows here
        // and a second column. engineRow fills the engine and returns the row, so only the flag is
        // left to stream.
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("atCommit");
        for (Engine engine : engines()) {
            engineRow(engine, "third line") << false;
            engineRow(engine, "commit") << true;
        }
    }
    void saveFails()
    {
        QFETCH(bool, atCommit);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // The table holds trip 3's line: the third line of the save is refused.
        if (!atCommit)
            refuseInserts(session, db.engine(), QStringLiteral("MovimentazioneVeicoliCarburante"), 3);
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        fillHeader(w, QDateTime(QDate(2024, 3, 20), QTime(10, 15)));
        // The first two lines are good in both variants. At commit, the third names tank 99 in its
        // hidden cell, and seed creates only tank 2; otherwise its tank is empty and the insert
        // itself is refused.
        for (int i = 0; i < 3; ++i)
            addRow(w, "flxCarburante",
                   {"", "", "20/03/2024", "1,00", "1,00", "", "Contanti", "1", atCommit && i == 2 ? "99" : "", ""});
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // The window must not keep the RID or the number it was given during the failed save. With
        // either left behind, a second attempt would act on a trip that does not exist.
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("(Auto)"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxCarburante")).size(), 3);
        // One trip and one fuel line are the seeded ones. The header and the lines written before
        // the refusal must be gone as well.
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoli")), 1);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoliCarburante")), 1);
        // The number is taken in the same transaction as the trip, so a rollback gives it back and
        // no gap is left in the numbering.
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 12")), 0);
    }

    void saveExisting_data() { addEngineRows(); }
    void saveExisting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Four digits are needed to show that the number is not grouped: a display of "1.234"
        // could be read back wrongly when the trip is saved.
        session.exec(QStringLiteral("UPDATE MovimentazioneVeicoli SET PROGRESSIVO = 1234 WHERE RID = 3"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(3)));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("1234"));
        // Visits every tab before saving, since changing tab must not lose or alter the lines of
        // the others.
        for (int tab = 0; tab < 5; ++tab)
            w.window()->findChild<QTabBar *>(QStringLiteral("tbsVeicoli"))->setCurrentIndex(tab);
        // Row 0 is the heading for removeItem, so 2 is the second line, FILTRI. The line left is
        // the one with contact 21, which the checks below expect to keep its reference.
        w.child<ChildGrid>("flxIntOrdinari")->removeItem(2);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT PROGRESSIVO FROM MovimentazioneVeicoli WHERE RID = 3")).toInt(), 1234);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoliInterventiOrd")), 1);
        QCOMPARE(count(w, QStringLiteral("SELECT FK_Contatto FROM MovimentazioneVeicoliInterventiOrd")), 21);
        // The fuel line was not touched, but a save goes through its hidden cells: the link to the
        // tank must survive.
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoliCarburante WHERE FK_Cisterna = 2")),
                 1);
        // The vehicle stood at 0 after seed; saving the closed trip carries its return km over.
        QCOMPARE(count(w, QStringLiteral("SELECT KMATTUALI FROM Veicoli WHERE RID = 7")), 12250);
    }

    void kmAttuali_data() { addEngineRows(); }
    void kmAttuali()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Three trips of vehicle 5 with the returns in order: 10500 on 1 March, 10800 on 6 March,
        // and trip 12 still out with a return of 0.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, "
                                    "DATAORAUSCITA, DATAORARIENTRO, KMUSCITA, KMRIENTRO) VALUES "
                                    "(10, 1, 5, 20, '2024-03-01 08:00:00', '2024-03-01 18:00:00', 10000, 10500), "
                                    "(11, 2, 5, 20, '2024-03-05 08:00:00', '2024-03-06 12:00:00', 10500, 10800), "
                                    "(12, 3, 5, 20, '2024-03-10 08:00:00', NULL, 10800, 0)"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(12)));
        QVERIFY(w.press(ButtonState::Salva));
        // Saving the open trip must not write its 0 to the vehicle. The latest return is that of
        // trip 11, on 6 March, and gives 10800.
        QCOMPARE(count(w, QStringLiteral("SELECT KMATTUALI FROM Veicoli WHERE RID = 5")), 10800);
        QVERIFY(w.open(byId(10)));
        // Moves the return of trip 10 from 1 to 7 March, past the 6 March of trip 11, so trip 10
        // now holds the latest return.
        w.child<DatePicker>("dtpDataOraRientro")->setValue(QDateTime(QDate(2024, 3, 7), QTime(18, 0)));
        QVERIFY(w.press(ButtonState::Salva));
        // The km follow the latest return and not the highest figure, so here they go down from
        // 10800 to 10500.
        QCOMPARE(count(w, QStringLiteral("SELECT KMATTUALI FROM Veicoli WHERE RID = 5")), 10500);
    }

    void deleting_data() { addEngineRows(); }
    void deleting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Number 7 with RID 3: the question must name the number, and the delete must act on the
        // RID.
        session.exec(QStringLiteral("UPDATE MovimentazioneVeicoli SET PROGRESSIVO = 7 WHERE RID = 3"));
        session.exec(QStringLiteral("UPDATE Veicoli SET KMATTUALI = 12250 WHERE RID = 7"));
        // Trips on either side of RID 3, one with a lower and one with a higher RID, to see which
        // is shown after the delete.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, "
                                    "DATAORAUSCITA) VALUES (2, 1, 5, 20, '2024-01-01 08:00:00'), "
                                    "(9, 2, 5, 20, '2024-01-02 08:00:00')"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(3)));
        // The trip opens in edit, so it is taken back to view first, where Cancella is pressed.
        QVERIFY(w.press(ButtonState::Annulla));
        w.answers().answer(vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il movimento con progressivo 7?")});
        // The mask 0x70 isolates the icon bits of a message box style; buttons and default choice
        // lie outside it.
        QCOMPARE(w.answers().requests().last().style & 0x70, int(zelmor::ui::vbQuestion));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoliInterventiOrd")), 2);
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        // The lines in all four tables must go with their trip, as they belong to it through
        // FK_Movimentazione.
        for (const char *table : {"MovimentazioneVeicoliCarburante", "MovimentazioneVeicoliPedaggi",
                                  "MovimentazioneVeicoliInterventiOrd", "MovimentazioneVeicoliInterventiStr"})
            QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM MovimentazioneVeicoli WHERE RID = 3")), 0);
        // Deleting does not recompute the km: the vehicle keeps 12250 although its only trip is
        // gone.
        QCOMPARE(count(w, QStringLiteral("SELECT KMATTUALI FROM Veicoli WHERE RID = 7")), 12250);
        // Of the two trips left, the window moves to the one with the lower RID, 2, and not to 9.
        QCOMPARE(w.window()->shownRID(), 2);
    }

    void panels_data() { addEngineRows(); }
    void panels()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        // An empty toll panel: one box with the three lines.
        w.answers().answer(vbOK);
        click(w, "cmdAction_3");
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione! Le seguenti informazioni sono obbligatorie:\n\n - Il campo [Ingresso] è "
                     "obbligatorio.\n - Il campo [Uscita] è obbligatorio.\n - Il campo [Importo] è "
                     "obbligatorio.\n")});
        // Only the heading is there: the refused line was not added.
        QCOMPARE(w.child<ChildGrid>("flxAutostrada")->rows(), 1);
        // "Telepass" at 0,00 passes, "Contanti" does not.
        w.type("txtIngresso", QStringLiteral("MILANO"));
        // skip
        w.type("txtUscita", QStringLiteral("BOLOGNA"));
        // The amount is left alone at 0,00, the case this payment allows. The message count stays
        // at 1, so no box came up.
        w.type("cmbPagamento", QStringLiteral("Telepass"));
        click(w, "cmdAction_3");
        QCOMPARE(w.child<ChildGrid>("flxAutostrada")->rows(), 2);
        QCOMPARE(w.messages().size(), 1);
        // Typed again because the previous line emptied the panel. The payment is not set this
        // time: it is back on "Contanti", for which an amount of zero is refused.
        w.type("txtIngresso", QStringLiteral("MILANO"));
        w.type("txtUscita", QStringLiteral("BOLOGNA"));
        w.answers().answer(vbOK);
        click(w, "cmdAction_3");
        QCOMPARE(w.messages().size(), 2);
        QCOMPARE(w.child<ChildGrid>("flxAutostrada")->rows(), 2);
        // Fuel "0,00" litres at 12,50 passes.
        w.type("txtImportoCarburante", QStringLiteral("12,50"));
        click(w, "cmdAction_0");
        // Sections 3 to 7 are litres, amount, tank, payment text and payment type. With nothing
        // chosen, the payment is "C/Credito", type 0, and the tank stays empty.
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxCarburante")).value(0).section(u'|', 3, 7),
                 QStringLiteral("0,00|12,50||C/Credito|0"));

        // The totals follow the ordinary lines.
        setLookup(w, "txtIntOrdinario", "lblIntOrdinario", QStringLiteral("OLIO"), QStringLiteral("CAMBIO OLIO"), 1);
        w.type("txtImpIntOrdinario", QStringLiteral("10,00"));
        click(w, "cmdAction_6");
        QCOMPARE(w.text("lblTotIntOrdinari"), QStringLiteral("10,00"));
        QCOMPARE(w.text("lblTotIntStraordinari"), QStringLiteral("0,00"));
        // The general total takes the "€. " prefix once it is computed; the two partial totals do
        // not have it.
        QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("€. 10,00"));
        setLookup(w, "txtIntOrdinario", "lblIntOrdinario", QStringLiteral("FILT"), QStringLiteral("FILTRI"), 2);
        w.type("txtImpIntOrdinario", QStringLiteral("5,50"));
        click(w, "cmdAction_6");
        // 10,00 + 5,50 = 15,50. With no extraordinary lines the general total is the same.
        QCOMPARE(w.text("lblTotIntOrdinari"), QStringLiteral("15,50"));
        QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("€. 15,50"));
        for (int i = 0; i < 2; ++i) {
            // Queued inside the loop because each removal asks for its own confirmation.
            w.answers().answer(vbYes);
            click(w, "cmdAction_8");
        }
        QCOMPARE(w.messages().last(), QStringLiteral("Rimuovere la riga selezionata?"));
        QCOMPARE(w.text("lblTotIntOrdinari"), QStringLiteral("0,00"));
        // The prefix stays after the last line is removed, unlike in a newly opened window, where
        // this label reads plain 0,00.
        QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("€. 0,00"));
    }

    void doubleClick_data() { addEngineRows(); }
    void doubleClick()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Trips w(session, kRights);
        QVERIFY(w.open(byId(3)));
        auto *grid = w.child<ChildGrid>("flxAutostrada");
        // Cell calls count lines from 0 without the heading, so this is the first toll. The signal
        // is emitted by hand, and the current cell is set first because a real double click would
        // have selected it.
        grid->setCurrentCell(0, 3);
        emit grid->cellDoubleClicked(0, 3);
        QCOMPARE(w.text("txtIngresso"), QStringLiteral("MILANO"));
        QCOMPARE(w.text("cmbPagamento"), QStringLiteral("Telepass"));
        w.type("txtUscita", QStringLiteral("FIRENZE"));
        // The same button that adds a line writes back the one taken by the double click: one line
        // is expected afterwards, not two.
        click(w, "cmdAction_3");
        // The rewritten line takes the trip's exit, 15/03/2024 08:30:00, as its date. After the
        // save it is read back as the day alone, as the compare further down shows.
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxAutostrada")),
                 QStringList{QStringLiteral("||15/03/2024 08:30:00|MILANO|FIRENZE|12,50|Telepass|2")});
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.row(QStringLiteral("SELECT * FROM MovimentazioneVeicoliPedaggi")).value("USCITA").toString(),
                 QStringLiteral("FIRENZE"));
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxAutostrada")),
                 QStringList{QStringLiteral("||15/03/2024|MILANO|FIRENZE|12,50|Telepass|2")});
        // Outside edit a double click does nothing.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        grid->setCurrentCell(0, 3);
        emit grid->cellDoubleClicked(0, 3);
        // The panel must stay empty: a line loaded here could be changed without the trip being in
        // edit.
        QCOMPARE(w.text("txtIngresso"), QString());
    }

    void checks_data() { addEngineRows(); }
    void checks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Vehicle 9 has no trips at all, for the step where no limits apply.
        session.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, KMATTUALI) VALUES (9, 'ZZ999ZZ', "
                                    "'CAMION', 0)"));
        // Trip 10 gives vehicle 5 its limits, back on 28 December at 18:00 with 12000 km. Trip 11
        // leaves vehicle 7 out, with no return.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, "
                                    "DATAORAUSCITA, DATAORARIENTRO, KMUSCITA, KMRIENTRO) VALUES "
                                    "(10, 1, 5, 20, '2023-12-28 08:00:00', '2023-12-28 18:00:00', 11000, 12000), "
                                    "(11, 2, 7, 20, '2024-04-01 08:00:00', NULL, 12250, 0)"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        typeAndTab(w.child<QLineEdit>("txtAutomezzo"), QStringLiteral("AB123CD"));
        // Leaving the plate looks up the vehicle and offers its last return km as the exit km. The
        // wait is needed because the lookup may finish after the Tab has returned.
        QTRY_COMPARE_WITH_TIMEOUT(w.text("txtKmUscita"), QStringLiteral("12.000"), 10000);
        auto *out = w.child<DatePicker>("dtpDataOraUscita");
        // One hour before the last return at 18:00, so the vehicle would leave before being back.
        out->setValue(QDateTime(QDate(2023, 12, 28), QTime(17, 0)));
        w.answers().answer(vbOK);
        // Tab moves between the picker's sections: the user leaves it for the km.
        out->edit()->setFocus();
        // The reason is passed explicitly, so that the focus change looks like a Tab out of the
        // picker.
        w.child<QLineEdit>("txtKmRientro")->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione il veicolo non puo uscire in data [28/12/2023 "
                                                          "17:00:00]. \nL'ultima volta è rientrato il [28/12/2023 "
                                                          "18:00:00].")});
        // A valid exit again, so that the next step raises only the warning about the km. Clearing
        // the answers also empties the message list, which is then compared whole.
        out->setValue(QDateTime(QDate(2024, 1, 2), QTime(8, 0)));
        w.answers().clear();
        w.answers().answer(vbOK);
        typeAndTab(w.child<QLineEdit>("txtKmUscita"), QStringLiteral("11.500"));
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Attenzione i km in uscita non possono essere inferiori a 12.000.")});
        // The refused 11.500 is replaced by the lowest value allowed, the 12.000 of the last
        // return.
        QCOMPARE(w.text("txtKmUscita"), QStringLiteral("12.000"));
        // A return below the exit.
        w.child<DatePicker>("dtpDataOraRientro")->setValue(QDateTime(QDate(2024, 1, 2), QTime(18, 0)));
        w.answers().clear();
        w.answers().answer(vbOK);
        // One km below the exit of 12.000, the smallest difference that must be refused.
        typeAndTab(w.child<QLineEdit>("txtKmRientro"), QStringLiteral("11999"));
        // Skips the first line of the message and compares the second, where both values appear
        // grouped by thousands.
        QCOMPARE(w.messages().value(0).section(u'\n', 1),
                 QStringLiteral(" Km Uscita: [ 12.000 ] - Km Rientro: [ 11.999 ]"));
        // Empties the return, so that its checks do not come up again while the following steps
        // leave other fields.
        w.child<DatePicker>("dtpDataOraRientro")->setValue(QVariant());
        // A vehicle without trips leaves no bounds.
        w.answers().clear();
        typeAndTab(w.child<QLineEdit>("txtAutomezzo"), QStringLiteral("ZZ999ZZ"));
        QTRY_COMPARE_WITH_TIMEOUT(tagOf(w, "txtAutomezzo"), QStringLiteral("9"), 10000);
        // 100 lies far below the 12.000 of the previous vehicle. With no message raised, the limit
        // must have been dropped along with that vehicle.
        typeAndTab(w.child<QLineEdit>("txtKmUscita"), QStringLiteral("100"));
        QCOMPARE(w.messages(), QStringList());
        QCOMPARE(w.text("txtKmUscita"), QStringLiteral("100"));
        // The plate of a vehicle still out brings its open trip, in edit.
        typeAndTab(w.child<QLineEdit>("txtAutomezzo"), QStringLiteral("EF456GH"));
        // The new trip being typed gives way to stored trip 11, because a vehicle that is out
        // cannot start another one.
        QTRY_COMPARE_WITH_TIMEOUT(w.window()->shownRID(), 11, 10000);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        // There a changed driver survives leaving the vehicle field.
        setLookup(w, "txtAutista", "lblAutista", QStringLiteral("21"), QStringLiteral("OFFICINA BIANCHI"), 21);
        // No text is passed, so the plate is only crossed. If that loaded the trip again, the
        // driver would go back to the stored 20.
        typeAndTab(w.child<QLineEdit>("txtAutomezzo"));
        QCOMPARE(tagOf(w, "txtAutista"), QStringLiteral("21"));
        // Emptying the vehicle empties the driver.
        typeAndTab(w.child<QLineEdit>("txtAutomezzo"), QStringLiteral(""));
        QCOMPARE(tagOf(w, "txtAutista"), QStringLiteral("-1"));
        // The km offered for the vehicle go as well, or they would be saved for a trip that has
        // none.
        QCOMPARE(w.text("txtKmUscita"), QStringLiteral("0,00"));
    }

    void fuelPriceAndReturn_data() { addEngineRows(); }
    void fuelPriceAndReturn()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Three loads of tank 2 at different unit prices: an earlier one at 1.2, one on the exit
        // day at 1.5 and one the day after at 9.99. The result shows which of them was used.
        session.exec(QStringLiteral("INSERT INTO MovimentiCarburante (PROGRESSIVO, DATA, FK_CISTERNA, DESCRIZIONE, "
                                    "VALORE, IMPORTO, UNITARIO) VALUES (1, '2024-03-01', 2, 'A', 100, 120, 1.2), "
                                    "(2, '2024-03-15', 2, 'B', 100, 150, 1.5), (3, '2024-03-16', 2, 'C', 100, 999, "
                                    "9.99)"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(3)));
        QVERIFY(activate(w));
        // A return before the exit: the warning, the values kept.
        auto *back = w.child<DatePicker>("dtpDataOraRientro");
        // One minute before the exit at 08:30.
        back->setValue(QDateTime(QDate(2024, 3, 15), QTime(8, 29)));
        w.answers().answer(vbOK);
        back->edit()->setFocus();
        w.child<QLineEdit>("txtKmRientro")->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.messages(), QStringList{QStringLiteral(
                                   "Attenzione il veicolo non puo rientrare con una data antecedente a quella di "
                                   "uscita.\nData di uscita: [ 15/03/2024 08:30:00 ] - Data di rientro: [ 15/03/2024 "
                                   "08:29:00 ]")});
        // This check only warns: the return is left as typed, where the exit km in the case above
        // were put back.
        QCOMPARE(back->value().toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(8, 29)));
        // Emptied so that the warning is not raised again when the focus moves on.
        back->setValue(QVariant());
        // An unknown tank keeps the focus, its text selected.
        auto *tank = w.child<QLineEdit>("txtCisterna");
        w.answers().answer(vbOK);
        typeAndTab(tank, QStringLiteral("XX"));
        QCOMPARE(w.messages().last(), QStringLiteral("Codice: XX inesistente!"));
        QCOMPARE(tagOf(w, "txtCisterna"), QStringLiteral("-1"));
        // The focus may come back only after the Tab has been handled, so it is waited for. The
        // selected text lets the user type straight over the wrong code.
        QTRY_VERIFY_WITH_TIMEOUT(tank->hasFocus(), 10000);
        QCOMPARE(tank->selectedText(), QStringLiteral("XX"));
        // The exit day's load prices the litres, the next day's is unused.
        w.type("txtLitri", QStringLiteral("40,00"));
        // With an amount of zero the window offers to compute it, so the field is put at 0,00
        // first.
        w.type("txtImportoCarburante", QStringLiteral("0,00"));
        w.answers().answer(vbYes);
        typeAndTab(tank, QStringLiteral("CIS1"));
        QCOMPARE(w.messages().last(), QStringLiteral("Impostare il prezzo del carburante in modo automatico?"));
        QCOMPARE(w.answers().requests().last().style & 0x70, int(zelmor::ui::vbInformation));
        // 40,00 litres at 1.5 make 60,00. The earlier load would give 48,00 and the later one
        // 399,60.
        QCOMPARE(w.text("txtImportoCarburante"), QStringLiteral("60,00"));
        const int asked = w.messages().size();
        typeAndTab(tank);
        // The amount is now filled, so leaving the tank again must not ask a second time.
        QCOMPARE(w.messages().size(), asked);
    }

    void searchesAndEditors_data() { addEngineRows(); }
    void searchesAndEditors()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Trip 11 has no driver. A search that joins the contacts too strictly would leave it out
        // of the list checked below.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, "
                                    "DATAORAUSCITA) VALUES (10, 1, 5, 20, '2024-01-01 08:00:00'), (11, 2, 5, NULL, "
                                    "'2024-01-02 08:00:00')"));
        for (const char *type : {"frmVeicoli", "frmContatti"}) {
            const QString name = QLatin1String(type);
            // Replaces the real windows with ones that record how they are started. The name is
            // captured by value because the function runs after the loop has moved on. The
            // registry is a shared instance, so the replacement outlasts this case.
            WindowRegistry::instance().registerWindow(name, [name] { return new RecordingWindow(name); });
        }
        // Has to exist before the first search button is clicked, as it takes the request instead
        // of a dialog and gives back the queued answer.
        BrowseStandIn browse;
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1, 5)));
        // The trip search of a window opened for one vehicle: its trips, newest first.
        click(w, "cmdSfoglia_0");
        QCOMPARE(browse.requests.size(), 1);
        const BrowseRequest search = browse.requests.at(0);
        QVERIFY(!search.showNew);
        QList<int> listed;
        // Runs the recorded query with its own values, so that its filter and order are tested on
        // the engine and not just its text.
        const AdoRecordset rs = mAdo->getNewRecordset(search.sql, search.values, QStringLiteral("test"));
        for (; rs && !rs->eof(); rs->MoveNext())
            listed << rs->value(0).toInt();
        // Trip 11 left on 2 January and trip 10 on the 1st. Trip 3 belongs to vehicle 7 and must
        // be missing.
        QCOMPARE(listed, QList<int>({11, 10}));
        // "Nuovo" in the vehicle search: a new vehicle card keyed "Veicoli".
        browse.answer(-1);
        click(w, "cmdSfoglia_2");
        QVERIFY(browse.requests.last().showNew);
        QCOMPARE(RecordingWindow::started().last().type, QStringLiteral("frmVeicoli"));
        QCOMPARE(RecordingWindow::started().last().request.key, QStringLiteral("Veicoli"));
        QVERIFY(RecordingWindow::started().last().request.startNew);
        // A contact saved from the extraordinary reference's "Nuovo" fills that field only.
        browse.answer(-1);
        click(w, "cmdSfoglia_5");
        QCOMPARE(RecordingWindow::started().last().type, QStringLiteral("frmContatti"));
        QCOMPARE(RecordingWindow::started().last().request.key, QStringLiteral("RifStraordinario"));
        // Sends what the contact window would send after a save. The key passed when it was opened
        // comes back with the RID and decides which field is filled.
        emit RecordingWindow::started().last().window->evtUnloadWithRecord(QStringLiteral("RifStraordinario"), 21);
        QCOMPARE(w.text("txtRifIntStraordinario"), QStringLiteral("21"));
        QCOMPARE(w.text("lblRifIntStraordinario"), QStringLiteral("OFFICINA BIANCHI"));
        QCOMPARE(tagOf(w, "txtRifIntStraordinario"), QStringLiteral("21"));
        // The ordinary reference is filled by the same kind of lookup, so it is checked to have
        // stayed empty.
        QCOMPARE(w.text("lblRifIntOrdinario"), QString());
        QCOMPARE(tagOf(w, "txtRifIntOrdinario"), QStringLiteral("-1"));
    }

    void grids_data() { addEngineRows(); }
    void grids()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        // Before any line is loaded the three labels read plain 0,00, the general total without
        // its prefix.
        for (const char *total : {"lblTotIntOrdinari", "lblTotIntStraordinari", "lblTotaleInterventi"})
            QCOMPARE(w.text(total), QStringLiteral("0,00"));
        // Header-only grids, without highlight.
        for (const char *name : {"flxCarburante", "flxAutostrada", "flxIntOrdinari", "flxIntStraordinari"}) {
            // With only the heading there is no line to select, so a highlight would mark nothing;
            // it appears once a stored trip brings lines.
            const auto *grid = w.child<ChildGrid>(name);
            QCOMPARE(grid->rows(), 1);
            QVERIFY2(grid->highLight() == ChildGrid::HighLight::Never, name);
        }
        QVERIFY(w.open(byId(3)));
        QVERIFY(w.child<ChildGrid>("flxCarburante")->highLight() == ChildGrid::HighLight::Always);
        // Payment type 2 reads "Nessuno" for fuel and "Telepass" for a toll: the text depends on
        // the grid, the number is what is stored.
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxCarburante")),
                 QStringList{QStringLiteral("||15/03/2024|40,00|60,00|CIS1|Nessuno|2|2|CISTERNA UNO")});
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxAutostrada")),
                 QStringList{QStringLiteral("||15/03/2024|MILANO|BOLOGNA|12,50|Telepass|2")});
        const QStringList ordinary = rowsOf(w.child<ChildGrid>("flxIntOrdinari"));
        QCOMPARE(ordinary.size(), 2);
        // Sections 1 to 5 are the visible columns of this grid.
        QCOMPARE(ordinary.at(0).section(u'|', 1, 5),
                 QStringLiteral("15/03/2024|CAMBIO OLIO|1.234,50|OFFICINA BIANCHI|Contanti"));
        // This line has type 2, the first one type 1, and in this grid both read "Contanti".
        QCOMPARE(ordinary.at(1).section(u'|', 5, 5), QStringLiteral("Contanti"));
        QCOMPARE(rowsOf(w.child<ChildGrid>("flxIntStraordinari")).at(0).section(u'|', 1, 5),
                 QStringLiteral("15/03/2024|GOMMA|99,99||C/Credito"));
        // 1.234,50 + 0,50 = 1.235,00; with the 99,99 of the extraordinary line the general total
        // is 1.334,99.
        QCOMPARE(w.text("lblTotIntOrdinari"), QStringLiteral("1.235,00"));
        QCOMPARE(w.text("lblTotIntStraordinari"), QStringLiteral("99,99"));
        QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("€. 1.334,99"));
    }

    // The totals of a stored trip's intervention lines (amounts joined by ";").
    void totals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("ordinary");
        QTest::addColumn<QString>("extraordinary");
        QTest::addColumn<QStringList>("shown");
        for (Engine engine : engines()) {
            // 999999.99 + 0.01 must come out as exactly one million, which checks both the
            // rounding and the second thousands separator.
            engineRow(engine, "a million") << "999999.99;0.01"
                                           << "" << QStringList{"1.000.000,00", "0,00", "€. 1.000.000,00"};
            engineRow(engine, "extraordinary only") << ""
                                                    << "2.5" << QStringList{"0,00", "2,50", "€. 2,50"};
            // The fuel line of seed, worth 60, stays in place but does not count: the totals cover
            // interventions alone. With none of them the general label keeps its plain 0,00.
            engineRow(engine, "fuel only") << ""
                                           << "" << QStringList{"0,00", "0,00", "0,00"};
        }
    }
    void totals()
    {
        QFETCH(QString, ordinary);
        QFETCH(QString, extraordinary);
        QFETCH(QStringList, shown);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Seed's own interventions are removed, so that the totals come from the amounts of the
        // data row alone.
        session.exec(QStringLiteral("DELETE FROM MovimentazioneVeicoliInterventiOrd"));
        session.exec(QStringLiteral("DELETE FROM MovimentazioneVeicoliInterventiStr"));
        // SkipEmptyParts matters for a row without amounts: splitting an empty text would
        // otherwise give one empty part and a broken insert.
        for (const QString &amount : ordinary.split(u';', Qt::SkipEmptyParts))
            session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiOrd (FK_Movimentazione, DataMov, "
                                        "FK_Intervento, Importo, TipoPagamento) VALUES (3, '2024-03-15', 1, %1, 1)")
                             .arg(amount));
        for (const QString &amount : extraordinary.split(u';', Qt::SkipEmptyParts))
            session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiStr (FK_Movimentazione, DataMov, "
                                        "Intervento, Importo, TipoPagamento) VALUES (3, '2024-03-15', 'GOMMA', %1, 0)")
                             .arg(amount));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(3)));
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(
            (QStringList{w.text("lblTotIntOrdinari"), w.text("lblTotIntStraordinari"), w.text("lblTotaleInterventi")}),
            shown);
    }

    // A trip number typed in a new trip loads that trip, in edit; a stored time shows to
    // the minute.
    void typedNumber_data() { addEngineRows(); }
    void typedNumber()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Number 7 differs from RID 3, so a lookup by RID would miss the trip. The 42 seconds are
        // written by SQL, as the window itself stores only minutes.
        session.exec(QStringLiteral("UPDATE MovimentazioneVeicoli SET PROGRESSIVO = 7, DATAORAUSCITA = '2024-03-15 "
                                    "10:15:42' WHERE RID = 3"));
        Trips w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        // The number is looked up when the field is left. The trip may arrive after that, so its
        // RID is waited for before the other fields are read.
        typeAndTab(w.child<QLineEdit>("txtProgressivo"), QStringLiteral("7"));
        QTRY_COMPARE_WITH_TIMEOUT(w.window()->shownRID(), 3, 10000);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtAutomezzo"), QStringLiteral("EF456GH"));
        QCOMPARE(w.child<DatePicker>("dtpDataOraUscita")->edit()->text(), QStringLiteral("15/03/2024 10:15"));
    }
};

// Supplies main with the QApplication that widgets need. The moc file is included after it because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmMovimentazioneVeicoli)
#include "tst_frmmovimentazioneveicoli.moc"
