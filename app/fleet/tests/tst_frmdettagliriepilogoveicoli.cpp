// The fleet summary's detail window on both engines: opening by rights with its filter
// labels, the five lists with their columns, totals, forecasts and sort options, the
// double click opening the trip or the execution, and the five prints' selection and
// INFO texts handed to the preview.

#include <FleetWindows.h>
#include <Folders.h>
#include <Globals.h>
#include <ListModel.h>
#include <PrintFixture.h>
#include <RecordingWindow.h>
#include <TestDatabase.h>
#include <TestResponder.h>
#include <TestSession.h>
#include <WindowRegistry.h>
#include <frmDettagliRiepilogoVeicoli.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace zelmor::test;

namespace {

// The name serves twice: as the type the window is registered under, and as the name under which
// session.grant() gives rights on it. In these tests "1000" lets the window open but refuses
// printing, while "1001" allows both.
const QString kType = QStringLiteral("frmDettagliRiepilogoVeicoli");
// The windows the detail window can open from here: trip, execution and print preview. init()
// registers a recorder for each, so the tests read the request that was passed without building
// the real window.
const QStringList kOpened = {"frmMovimentazioneVeicoli", "frmInterventiTemporali", "frmPreview"};

// Vehicle 7 "Furgone 1" in March 2024: trip 1 with driver 5 "D'Amico" (100 km), a
// driverless trip 2 leaving on the 31st at 10:00 (50 km), trip 3 still out, trip 5 in
// June (back at 10.250 km); vehicle 9 in February. Fuel, ordinary and extraordinary lines
// on them; executions of the time-based types with the plans of both vehicles.
void seed(TestSession &s)
{
    // RIDs are written out in all these inserts because the later rows refer to them and the tests
    // find list rows by keys built from them, such as KM_1 or INTORD_21.
    s.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, DISMESSO) VALUES (7, 'AB777', 'Furgone 1', 0), "
                          "(9, 'CD999', 'Camion', 0)"));
    // The apostrophe in the driver's name is deliberate test data: it has to come back single in
    // labels and cells and doubled inside the quoted text of the print formulas.
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, FK_Utente, Privato) VALUES "
                          "(5, 5, 'D''Amico', 0, 0)"));
    s.exec(QStringLiteral("INSERT INTO InterventiOrdinari (RID, CODICE, DESCRIZIONE) VALUES (1, 'OLIO', 'CAMBIO OLIO'), "
                          "(2, 'FILT', 'FILTRI')"));
    s.exec(QStringLiteral("INSERT INTO InterventiTemporali (RID, CODICE, DESCRIZIONE) VALUES (1, 'REV', 'REVISIONE'), "
                          "(2, 'BOLLO', 'BOLLO')"));
    // Trip 3 has no return, so neither it nor its fuel and service lines may appear in the March
    // lists. Trip 5 lies outside March, yet its return at 10250 km is what the mileage forecast of
    // vehicle 7 starts from.
    s.exec(QStringLiteral(
        "INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, DATAORAUSCITA, DATAORARIENTRO, "
        "KMUSCITA, KMRIENTRO) VALUES "
        "(1, 1, 7, 5, '2024-03-05 08:00:00', '2024-03-05 18:00:00', 1000, 1100), "
        "(2, 2, 7, NULL, '2024-03-31 10:00:00', '2024-03-31 19:00:00', 2000, 2050), "
        "(3, 3, 7, 5, '2024-03-20 08:00:00', NULL, 3000, NULL), "
        "(4, 4, 9, 5, '2024-02-10 08:00:00', '2024-02-10 12:00:00', 500, 900), "
        "(5, 5, 7, 5, '2024-06-01 08:00:00', '2024-06-01 18:00:00', 10000, 10250)"));
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (RID, FK_MOVIMENTAZIONE, DATAMOV, LITRI, IMPORTO) "
                          "VALUES (11, 1, '2024-03-05', 20, 32), (12, 2, '2024-03-31', 20, 32), "
                          "(13, 3, '2024-03-20', 10, 16)"));
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiOrd (RID, FK_MOVIMENTAZIONE, FK_INTERVENTO, DATAMOV, "
                          "IMPORTO) VALUES (21, 1, 1, '2024-03-05', 50), (22, 1, 1, '2024-03-06', 5), "
                          "(23, 2, 2, '2024-03-31', 30), (24, 3, 1, '2024-03-20', 99), (25, 5, 1, '2024-06-01', 10)"));
    // Three plans for the same vehicle and type, one of them NULL: the tests expect 15000, the
    // highest. Type 2 has no plan at all, which is the "Da definire" case.
    s.exec(QStringLiteral("INSERT INTO VeicoliInterventiOrdinari (FK_VEICOLO, FK_TIPOINTERVENTO, KM) VALUES "
                          "(7, 1, 5000), (7, 1, 15000), (7, 1, NULL)"));
    // 'sconto 50%' and 'sconto 500' differ just where an unescaped percent sign would match both.
    // The three amounts add up to 10 + 20 + 5 = 35.
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiStr (RID, FK_MOVIMENTAZIONE, INTERVENTO, DATAMOV, "
                          "IMPORTO) VALUES (31, 1, 'sconto 50%', '2024-03-05', 10), "
                          "(32, 2, 'cambio all''olio', '2024-03-31', 20), (33, 1, 'sconto 500', '2024-03-06', 5)"));
    // Two executions fall on 31 August so that adding months has to deal with a day February
    // lacks. Execution 4 is older than execution 1 for the same vehicle and type, which separates
    // a row's own date from the last one.
    s.exec(QStringLiteral("INSERT INTO GestioneInterventiTemp (RID, PROGRESSIVO, FK_VEICOLO, DATAINTERVENTO) VALUES "
                          "(1, 1, 7, '2023-08-31 00:00:00'), (2, 2, 9, '2023-08-31 00:00:00'), "
                          "(3, 3, 7, '2024-03-10 00:00:00'), (4, 4, 7, '2023-06-01 00:00:00'), "
                          "(5, 5, 9, '2024-02-15 00:00:00')"));
    // The amounts sit on these detail rows, and the INTTEMP_ keys carry their RIDs, while the date
    // and the vehicle come from the execution named in FK_RidIntervento.
    s.exec(QStringLiteral("INSERT INTO GestioneIntTempDettagli (RID, FK_Intervento, FK_RidIntervento, Importo) VALUES "
                          "(41, 1, 1, 100), (42, 1, 2, 70), (43, 2, 3, 40), (44, 1, 4, 60), (45, 2, 5, 25)"));
    // The periods are months. Vehicle 9 has 6, 12 and NULL for type 1, and 12 is the one expected;
    // type 2 has no period for either vehicle.
    s.exec(QStringLiteral("INSERT INTO VeicoliInterventiTemporali (FK_VEICOLO, FK_TIPOINTERVENTO, PERIODO) VALUES "
                          "(7, 1, 6), (9, 1, 6), (9, 1, 12), (9, 1, NULL)"));
}

// Builds the request that startMe() receives. The -1 defaults mean no vehicle and no driver
// filter, shown as "TUTTI"; the ordinary type starts at 0, also without a filter. Tests needing
// the timed type or a text set those fields on the result.
OpenRequest detail(int kind, QDate from, QDate to, qint32 vehicle = -1, qint32 driver = -1)
{
    OpenRequest request;
    request.kind = kind;
    request.dateFrom = from;
    request.dateTo = to;
    request.ownerRID = vehicle;
    request.contactRID = driver;
    request.ordinaryTypeRID = 0;
    return request;
}

const QDate kMarch1(2024, 3, 1);
// The period's end is a plain date, while trip 2 leaves that day at 10:00. The tests expect it to
// be listed, so the last day has to count in full and not stop at midnight.
const QDate kMarch31(2024, 3, 31);

// Owns one window under test and reads it as a user would, through its labels, list and columns.
// Widgets are found by object name, so the names here must match the form's. The arrow operator
// reaches the window itself for startMe() and the handlers, and the window is destroyed when the
// Detail leaves its scope.
class Detail {
public:
    Detail() : m_window(std::make_unique<frmDettagliRiepilogoVeicoli>()) {}
    frmDettagliRiepilogoVeicoli *operator->() const { return m_window.get(); }
    template <typename T = QWidget> T *child(const QString &name) const { return m_window->findChild<T *>(name); }
    QString text(const char *label) const { return child<QLabel>(QLatin1String(label))->text(); }
    QTreeView *list() const { return child<QTreeView>(QStringLiteral("lswRicerca")); }
    // The cast expects the view to sit directly on a ListModel with no proxy between them, so
    // model rows and rows on screen are the same and keys() can check the sorting.
    ListModel *model() const { return qobject_cast<ListModel *>(list()->model()); }
    // Finds a column by its displayed header, so the tests don't depend on column positions. A
    // header that isn't there gives -1, which is no valid column for cell() or width(): the text
    // must match exactly.
    int column(const char *header) const
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(header))
                return c;
        return -1;
    }
    // Looks the row up by key rather than by number, so the expected values hold whichever sort
    // option is in force.
    QString cell(const QString &key, const char *header) const
    {
        return model()->index(model()->rowOfKey(key), column(header)).data().toString();
    }
    int width(const char *header) const { return list()->columnWidth(column(header)); }
    // Returns the keys from top to bottom; comparing them with a list checks both which rows were
    // loaded and their order.
    QStringList keys() const
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << model()->key(r);
        return out;
    }
    // Joins caption and value so that one comparison covers both. A blank before the bar, as in
    // "Totale Importo €. |85,00", belongs to the caption.
    QString total() const { return text("lblDescTotale") + u'|' + text("lblTotale"); }
    // The handler takes no row argument, so the row is made current first. Calling it directly
    // avoids having to aim a mouse event at a cell.
    void doubleClick(int row) const
    {
        list()->setCurrentIndex(model()->index(row, 0));
        m_window->lswRicerca_DblClick();
    }

private:
    std::unique_ptr<frmDettagliRiepilogoVeicoli> m_window;
};

} // namespace

class tst_frmDettagliRiepilogoVeicoli : public QObject {
    Q_OBJECT
private slots:
    // PathReports is global and set once for the whole run: the print tests compare the report
    // paths with it, and reports() runs the designs.
    void initTestCase() { PathReports = sourceDir() + QStringLiteral("/reports"); }
    // Qt Test calls this before every test function and again for each data row, so the counts of
    // started windows begin at zero each time.
    void init()
    {
        RecordingWindow::started().clear();
        // The lambda copies the type because it runs later, when a window is opened, after the
        // loop's reference has gone.
        for (const QString &type : kOpened)
            WindowRegistry::instance().registerOnce(type, [type] { return new RecordingWindow(type); });
    }
    // Takes the three types out again so that the next init() can register its recorders, also
    // after registered() has called registerFleetWindows().
    void cleanup()
    {
        for (const QString &type : kOpened)
            WindowRegistry::instance().unregisterWindow(type);
    }

    void registered()
    {
        registerFleetWindows();
        QVERIFY(WindowRegistry::instance().isRegistered(kType));
    }

    void opening_data() { addEngineRows(); }
    void opening()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        zelmor::ui::TestResponder responder;
        {
            // No right has been granted yet: startMe() has to return false with the refusal
            // message, leave the window hidden and leave no override cursor behind.
            Detail w;
            QVERIFY(!w->startMe(detail(0, kMarch1, kMarch31)));
            QVERIFY(responder.texts().value(0).startsWith(QStringLiteral("Accesso negato!")));
            QVERIFY(!w->isVisible());
            QVERIFY(!QApplication::overrideCursor());
        }
        // The right is granted after the refused attempt, and a new window is then opened on the
        // same session.
        session.grant(kType, QStringLiteral("1000"));
        Detail all;
        QVERIFY(all->startMe(detail(0, kMarch1, kMarch31)));
        QVERIFY(all->isVisible());
        QCOMPARE(all->windowTitle(), QStringLiteral("Dettagli Riepilogo Veicoli"));
        for (const char *label : {"lblVeicolo", "lblAutista", "lblIntOrdinario", "lblIntTemp", "lblIntStraord"})
            QCOMPARE(all.text(label), QStringLiteral("TUTTI"));
        QVERIFY(!QApplication::overrideCursor());

        // All five filters are set at once, so each label must show the description of its own
        // record. Ordinary and timed type both use RID 1, and the different descriptions show that
        // each is read from its own table.
        OpenRequest request = detail(4, kMarch1, kMarch31, 7, 5);
        request.ordinaryTypeRID = 1;
        request.timedTypeRID = 1;
        request.text = QStringLiteral("all'olio");
        Detail set;
        QVERIFY(set->startMe(request));
        QCOMPARE(set.text("lblVeicolo"), QStringLiteral("Furgone 1"));
        QCOMPARE(set.text("lblAutista"), QStringLiteral("D'Amico"));
        QCOMPARE(set.text("lblIntOrdinario"), QStringLiteral("CAMBIO OLIO"));
        QCOMPARE(set.text("lblIntTemp"), QStringLiteral("REVISIONE"));
        QCOMPARE(set.text("lblIntStraord"), QStringLiteral("all'olio"));
        // A record that is not there, or a Null description, leaves "TUTTI".
        session.exec(QStringLiteral("UPDATE InterventiOrdinari SET DESCRIZIONE = NULL WHERE RID = 1"));
        // One window covers both cases: vehicle 99 isn't in the table, and ordinary type 1 exists
        // but has just lost its description.
        request.ownerRID = 99;
        Detail missing;
        QVERIFY(missing->startMe(request));
        QCOMPARE(missing.text("lblVeicolo"), QStringLiteral("TUTTI"));
        QCOMPARE(missing.text("lblIntOrdinario"), QStringLiteral("TUTTI"));
    }

    // The kind's default sort, its options panel, the columns hidden by a filter and the
    // total; an empty period shows zero.
    void lists_data()
    {
        // engineRow() fills this first column itself, so the values streamed into each row start
        // at the second one, the kind.
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("vehicle");
        // The number at the end of the radio button's name, optOrderBy_2 for example, that must be
        // checked when a list of this kind opens.
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("keys");
        // The columns expected at width 0. A vehicle filter hides "Targa" and "Automezzo", which
        // would repeat the same value on all rows; "FK_Movimento" is hidden in the four kinds
        // other than the kilometres.
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("empty");
        for (Engine engine : engines()) {
            // Returns a pointer because a lambda with a deduced return type would return the
            // QTestData by value, and the values have to be streamed into the row that Qt Test
            // keeps.
            const auto row = [engine](const char *what) { return &engineRow(engine, what); };
            *row("km") << 0 << 7 << 2 << QStringList{"KM_1", "KM_2"} << QStringList{"Targa", "Automezzo"}
                       << "Totale Km.|150"
                       << "Totale Km.|0";
            *row("fuel") << 1 << -1 << 6 << QStringList{"CARB_11", "CARB_12"}
                         << QStringList{"FK_Movimento"} << QString::fromUtf8("Totale Litri - Importo|Lt. 40,00 / €. 64,00")
                         << QString::fromUtf8("Totale Litri - Importo|Lt. 0,00 / €. 0,00");
            *row("ordinary") << 2 << 7 << 10 << QStringList{"INTORD_21", "INTORD_22", "INTORD_23"}
                             << QStringList{"Targa", "Automezzo", "FK_Movimento"} << QString::fromUtf8("Totale Importo €. |85,00")
                             << QString::fromUtf8("Totale Importo €. |0,00");
            *row("time-based") << 3 << -1 << 14 << QStringList{"INTTEMP_43"} << QStringList{"FK_Movimento"}
                               << QString::fromUtf8("Totale Importo €. |40,00")
                               << QString::fromUtf8("Totale Importo €. |0,00");
            *row("extraordinary") << 4 << -1 << 19 << QStringList{"INTSTR_31", "INTSTR_33", "INTSTR_32"}
                                  << QStringList{"FK_Movimento"} << QString::fromUtf8("Totale Importo €. |35,00")
                                  << QString::fromUtf8("Totale Importo €. |0,00");
        }
    }
    void lists()
    {
        QFETCH(int, kind);
        QFETCH(int, vehicle);
        QFETCH(int, option);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, hidden);
        QFETCH(QString, total);
        QFETCH(QString, empty);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        zelmor::ui::TestResponder responder;
        Detail w;
        QVERIFY(w->startMe(detail(kind, kMarch1, kMarch31, vehicle)));
        QVERIFY(w.child<QRadioButton>(QStringLiteral("optOrderBy_%1").arg(option))->isChecked());
        // The five option panels are numbered like the kinds, and just the one of the open kind
        // may show. isVisible() is also false while the window itself is hidden, so this must come
        // after startMe().
        for (int panel = 0; panel < 5; ++panel)
            QCOMPARE(w.child(QStringLiteral("pctOrdina_%1").arg(panel))->isVisible(), panel == kind);
        QVERIFY(w.list()->isVisible());
        QCOMPARE(w.keys(), keys);
        // The comparison works both ways: a listed header must have width 0, and a header not
        // listed must have some width.
        for (int c = 0; c < w.model()->columnCount(); ++c) {
            const QString header = w.model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(w.list()->columnWidth(c) == 0, hidden.contains(header));
            // A column of width 0 is still filled.
            if (hidden.contains(header))
                QVERIFY(!w.model()->index(0, c).data().toString().isEmpty());
        }
        QCOMPARE(w.total(), total);
        // The responder records each message box. A failed query reported that way would show up
        // here, and its text is printed with the failure.
        QVERIFY2(responder.requests().isEmpty(), qPrintable(responder.texts().join(u'\n')));

        // January 2020 comes before all seeded rows. The totals must then read as formatted zeros,
        // such as "Lt. 0,00 / €. 0,00", and not stay blank.
        Detail none;
        QVERIFY(none->startMe(detail(kind, QDate(2020, 1, 1), QDate(2020, 1, 31), vehicle)));
        QCOMPARE(none.model()->rowCount(), 0);
        QCOMPARE(none.total(), empty);
    }

    void kmList_data() { addEngineRows(); }
    void kmList()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        Detail w;
        QVERIFY(w->startMe(detail(0, kMarch1, kMarch31)));
        QCOMPARE(w.cell("KM_1", "Targa"), QStringLiteral("AB777"));
        QCOMPARE(w.cell("KM_1", "Autista/Resp"), QStringLiteral("D'Amico"));
        QCOMPARE(w.cell("KM_1", "Numero"), QStringLiteral("5"));
        // The driverless trip of the last day at 10:00 is listed.
        QCOMPARE(w.cell("KM_2", "Numero"), QString());
        QCOMPARE(w.cell("KM_2", "Autista/Resp"), QString());
        // Numbers are grouped the Italian way, so 2000 reads "2.000"; the distance below is return
        // minus departure, 2050 - 2000 = 50.
        QCOMPARE(w.cell("KM_2", "Uscita [Km]"), QStringLiteral("2.000"));
        QCOMPARE(w.cell("KM_2", "Km effettuati"), QStringLiteral("50"));
        // Only the beginning is compared, up to the minutes, so the check doesn't depend on what
        // follows them in the cell.
        QVERIFY(w.cell("KM_2", "Data uscita").startsWith(QStringLiteral("31/03/2024 10:00")));
        // This is an integer division, so the expected width is 66 pixels.
        QCOMPARE(w.width("Targa"), 1000 / 15);
        // Another option sorts again; one out of range does nothing.
        w->optOrderBy_Click(1);
        // By default PostgreSQL sorts NULL last in ascending order and SQLite first, so this
        // expectation holds both engines to one order.
        QCOMPARE(w.keys(), (QStringList{"KM_2", "KM_1"})); // Null driver first
        // The order left by option 1 must survive, which shows that an option out of range neither
        // reloads the list in another order nor empties it.
        w->optOrderBy_Click(21);
        QCOMPARE(w.keys(), (QStringList{"KM_2", "KM_1"}));
        w->optOrderBy_Click(3);
        QCOMPARE(w.keys(), (QStringList{"KM_1", "KM_2"}));
        // A driver narrows the list.
        Detail driver;
        // Trip 2 has no driver and drops out, leaving the 100 km of trip 1. Trip 3 has driver 5
        // but is still out, so it stays absent. With a driver fixed, the driver's column is
        // hidden.
        QVERIFY(driver->startMe(detail(0, kMarch1, kMarch31, -1, 5)));
        QCOMPARE(driver.keys(), QStringList{"KM_1"});
        QCOMPARE(driver.width("Autista/Resp"), 0);
        QCOMPARE(driver.total(), QStringLiteral("Totale Km.|100"));
    }

    void forecasts_data() { addEngineRows(); }
    void forecasts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        Detail ordinary;
        QVERIFY(ordinary->startMe(detail(2, kMarch1, kMarch31)));
        // Both lines are on trip 1, hence the same "A Km" of 1.100. The forecast starts from the
        // latest execution of type 1, at 10250 on trip 5, although June is outside the period:
        // 10250 + 15000 = 25250.
        for (const char *key : {"INTORD_21", "INTORD_22"}) {
            QCOMPARE(ordinary.cell(QLatin1String(key), "Km Attuali"), QStringLiteral("10.250"));
            QCOMPARE(ordinary.cell(QLatin1String(key), "Pross Intervento"), QStringLiteral("25.250"));
            QCOMPARE(ordinary.cell(QLatin1String(key), "A Km"), QStringLiteral("1.100"));
        }
        // Vehicle 7 has no plan for type 2. The constant is then 0, as getCostanteIntOrd(7, 2)
        // shows below, and the cell says so in words instead of adding 0.
        QCOMPARE(ordinary.cell("INTORD_23", "Pross Intervento"), QStringLiteral("Da definire"));
        QCOMPARE(ordinary.cell("INTORD_23", "Codice"), QStringLiteral("FILT"));
        QCOMPARE(ordinary->getLastIntOrd(7, 1), 10250);
        QCOMPARE(ordinary->getCostanteIntOrd(7, 1), 15000);
        QCOMPARE(ordinary->getCostanteIntOrd(7, 2), 0);
        // Vehicle 9 has no ordinary service line, so the last mileage is 0.
        QCOMPARE(ordinary->getLastIntOrd(9, 1), 0);

        // The driver does not narrow the executions.
        Detail timed;
        // The period starts on the very day of execution 4, so its presence among the five rows
        // shows that the first day is included.
        QVERIFY(timed->startMe(detail(3, QDate(2023, 6, 1), kMarch31, -1, 5)));
        QCOMPARE(timed.model()->rowCount(), 5);
        // Detail 44 was carried out in June, but its row shows the last execution of that type on
        // the vehicle, 31 August. Six months later there is no 31 February, so the date falls back
        // to the 29th, 2024 being a leap year.
        for (const char *key : {"INTTEMP_41", "INTTEMP_44"}) {
            QCOMPARE(timed.cell(QLatin1String(key), "Ultimo intervento"), QStringLiteral("31/08/2023"));
            QCOMPARE(timed.cell(QLatin1String(key), "Prossimo intervento"), QStringLiteral("29/02/2024"));
        }
        // Same starting day, but vehicle 9's longest period is 12 months, so the date is 31 August
        // 2024.
        QCOMPARE(timed.cell("INTTEMP_42", "Prossimo intervento"), QStringLiteral("31/08/2024"));
        QCOMPARE(timed.cell("INTTEMP_43", "Ultimo intervento"), QStringLiteral("10/03/2024"));
        QCOMPARE(timed.cell("INTTEMP_43", "Prossimo intervento"), QStringLiteral("Da definire"));
        QCOMPARE(timed.cell("INTTEMP_44", "Data"), QStringLiteral("01/06/2023"));
        QCOMPARE(timed.cell("INTTEMP_44", "Codice"), QStringLiteral("REV"));
        // In this list the hidden column holds the RID of the execution, here 4, and not that of
        // the detail row, 44.
        QCOMPARE(timed.cell("INTTEMP_44", "FK_Movimento"), QStringLiteral("4"));
        QCOMPARE(timed->getCostanteIntTmp(9, 1), 12);
        QCOMPARE(timed->getCostanteIntTmp(9, 2), 0);
        QCOMPARE(timed->getLastIntTemp(9, 2), QDate(2024, 2, 15));
        // No vehicle 8 exists: with no execution to find, the result is a null date.
        QVERIFY(timed->getLastIntTemp(8, 1).isNull());
        // All five details are counted: 100 + 70 + 40 + 60 + 25 = 295.
        QCOMPARE(timed.total(), QString::fromUtf8("Totale Importo €. |295,00"));
    }

    void textFilter_data()
    {
        QTest::addColumn<int>("engine");
        // The text is searched literally anywhere in the description: the percent sign in "50%"
        // must not act as a wildcard, or 'sconto 500' would match too. Blanks alone count as no
        // filter and give all three rows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        for (Engine engine : engines()) {
            const auto row = [engine](const char *what) { return &engineRow(engine, what); };
            *row("percent") << "50%" << QStringList{"INTSTR_31"};
            *row("apostrophe") << "all'olio" << QStringList{"INTSTR_32"};
            *row("anywhere") << "sconto" << QStringList{"INTSTR_31", "INTSTR_33"};
            *row("blanks") << "  " << QStringList{"INTSTR_31", "INTSTR_33", "INTSTR_32"};
        }
    }
    void textFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        OpenRequest request = detail(4, kMarch1, kMarch31);
        request.text = text;
        Detail w;
        QVERIFY(w->startMe(request));
        QCOMPARE(w.keys(), keys);
    }

    void doubleClicks_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rid");
        // The page that the opened window is asked to show; it differs by kind although four kinds
        // open the same trip window.
        QTest::addColumn<int>("page");
        for (Engine engine : engines()) {
            const auto row = [engine](const char *what) { return &engineRow(engine, what); };
            *row("km") << 0 << "frmMovimentazioneVeicoli" << 2 << 0;
            *row("fuel") << 1 << "frmMovimentazioneVeicoli" << 2 << 2;
            *row("ordinary") << 2 << "frmMovimentazioneVeicoli" << 1 << 4;
            *row("time-based") << 3 << "frmInterventiTemporali" << 3 << 0;
            *row("extraordinary") << 4 << "frmMovimentazioneVeicoli" << 1 << 4;
        }
    }
    void doubleClicks()
    {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QFETCH(int, rid);
        QFETCH(int, page);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        Detail w;
        QVERIFY(w->startMe(detail(kind, kMarch1, kMarch31)));
        w.doubleClick(1);
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().at(0).type, type);
        QCOMPARE(RecordingWindow::started().at(0).request.rid, rid);
        QCOMPARE(RecordingWindow::started().at(0).request.page, page);
        w.doubleClick(1); // a further window each time
        QCOMPARE(RecordingWindow::started().size(), 2);

        // With no rows there is no current one, so the handler must return without opening
        // anything and the count stays at 2.
        Detail none;
        QVERIFY(none->startMe(detail(kind, QDate(2020, 1, 1), QDate(2020, 1, 31))));
        none->lswRicerca_DblClick();
        QCOMPARE(RecordingWindow::started().size(), 2);
    }

    void printing_data() { addEngineRows(); }
    void printing()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        zelmor::ui::TestResponder responder;
        {
            Detail w;
            QVERIFY(w->startMe(detail(0, kMarch1, kMarch31, 7)));
            // This goes through the real button, which also proves that it is connected; the later
            // prints call the handler directly.
            w.child<QPushButton>(QStringLiteral("cmdStampa"))->click();
            QVERIFY(responder.texts().value(0).startsWith(QStringLiteral("Accesso negato!")));
            QVERIFY(RecordingWindow::started().isEmpty());
        }
        session.grant(kType, QStringLiteral("1001"));
        {
            // With the print right in place, an empty list still has to stop before the preview,
            // with a plain information message.
            Detail empty;
            QVERIFY(empty->startMe(detail(0, QDate(2020, 1, 1), QDate(2020, 1, 31))));
            empty->cmdStampa_Click();
            QCOMPARE(responder.requests().last().text, QStringLiteral("Attenzione non vi sono elementi da stampare"));
            QCOMPARE(responder.requests().last().style, int(zelmor::ui::vbInformation));
            QVERIFY(RecordingWindow::started().isEmpty());
        }
        Detail km;
        QVERIFY(km->startMe(detail(0, kMarch1, kMarch31, 7)));
        km->cmdStampa_Click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        // A copy is taken because more windows are recorded further on, and the variable is reused
        // for the next prints.
        OpenRequest request = RecordingWindow::started().at(0).request;
        QCOMPARE(RecordingWindow::started().at(0).type, QStringLiteral("frmPreview"));
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/RiepilogoVeicoliKM.rpt"));
        QCOMPARE(request.caption, QStringLiteral("Stampa riepilogo veicoli KM"));
        // The report runs its own query, so the selection has to repeat the list's limits: period
        // on the departure, a condition on the return, and the vehicle. A filter missing here
        // would print rows the window doesn't show.
        QCOMPARE(request.selection,
                 QStringLiteral("({MOVIMENTAZIONEVEICOLI.DATAORAUSCITA} IN Date(2024,3,1) TO Date(2024,3,31)) AND "
                                "{MOVIMENTAZIONEVEICOLI.DATAORARIENTRO} <> DateTime (0, 0, 0, 00, 00, 00) AND "
                                "{MOVIMENTAZIONEVEICOLI.FK_AUTOMEZZO} = 7"));
        // INFO is a formula of quoted pieces joined by CHR(13), one line per filter. Filters not
        // set are still written, as "TUTTI" or, for the closing piece, as empty text.
        QCOMPARE(request.formulas,
                 QStringLiteral("INFO = 'Riepilogo veicoli per KM dalla data: 01/03/2024  -  alla data: 31/03/2024' + "
                                "CHR(13) + 'Autista: TUTTI' + CHR(13) + 'Veicolo: Furgone 1' + CHR(13) + "
                                "'Intervento Ordinario: TUTTI' + CHR(13) + 'Intervento Temporale: TUTTI' + CHR(13) + "
                                "'Intervento Starordinario: TUTTI' + CHR(13) + ''"));

        Detail timed;
        QVERIFY(timed->startMe(detail(3, QDate(2024, 2, 1), QDate(2024, 2, 29), 9, 5)));
        timed->cmdStampa_Click();
        QCOMPARE(RecordingWindow::started().size(), 2);
        request = RecordingWindow::started().at(1).request;
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/RiepilogoIntTemporali.rpt"));
        QCOMPARE(request.caption, QStringLiteral("Stampa riepilogo Inteventi Temporali"));
        // Driver 5 is set but leaves no condition here, since the executions aren't narrowed by
        // driver. The INFO text below still names him, with the apostrophe doubled because it
        // stands inside a quoted string.
        QCOMPARE(request.selection, QStringLiteral("({GESTIONEINTERVENTITEMP.DATAINTERVENTO} IN Date(2024,2,1) TO "
                                                   "Date(2024,2,29)) AND {GESTIONEINTERVENTITEMP.FK_VEICOLO} = 9"));
        QVERIFY(request.formulas.startsWith(
            QStringLiteral("INFO = 'Riepilogo interventi temporali dal: 01/02/2024  -  al: 29/02/2024' + CHR(13) + "
                           "'Autista: D''Amico' + CHR(13) + 'Veicolo: Camion' + CHR(13) + ")));

        OpenRequest typed = detail(4, kMarch1, kMarch31, -1, 5);
        typed.ordinaryTypeRID = 1;
        typed.text = QString::fromUtf8("l'o¤");
        // The new text contains "l'o" but not the marker, so the first window finds nothing and
        // the second finds row 31. Row 32, "cambio all'olio", would match as well, but trip 2 has
        // no driver and the request asks for driver 5.
        session.exec(QStringLiteral("UPDATE MovimentazioneVeicoliInterventiStr SET INTERVENTO = 'll''o' WHERE RID = 31"));
        Detail extraordinary;
        QVERIFY(extraordinary->startMe(typed));
        QCOMPARE(extraordinary.keys(), QStringList{});
        // The typed marker stays in the list's filter; the formulas drop it.
        typed.text = QStringLiteral("l'o");
        Detail found;
        QVERIFY(found->startMe(typed));
        QCOMPARE(found.keys(), QStringList{"INTSTR_31"});
        found->cmdStampa_Click();
        QCOMPARE(RecordingWindow::started().size(), 3);
        request = RecordingWindow::started().at(2).request;
        QCOMPARE(request.caption, QStringLiteral("Stampa riepilogo interventi straordinari"));
        // For this kind the period is on the line's own date, not on the trip's departure.
        // Ordinary type 1 is set in the request but adds no condition, though the INFO text names
        // it.
        QCOMPARE(request.selection,
                 QStringLiteral("({MOVIMENTAZIONEVEICOLIINTERVENTISTR.DATAMOV} IN Date(2024,3,1) TO Date(2024,3,31)) "
                                "AND {MOVIMENTAZIONEVEICOLI.DATAORARIENTRO} <> DateTime (0, 0, 0, 00, 00, 00) AND "
                                "{MOVIMENTAZIONEVEICOLI.FK_AUTISTA} = 5 AND "
                                "{MOVIMENTAZIONEVEICOLIINTERVENTISTR.INTERVENTO} LIKE '%l''o%'"));
        QVERIFY(request.formulas.endsWith(QStringLiteral("'Intervento Ordinario: CAMBIO OLIO' + CHR(13) + "
                                                         "'Intervento Temporale: TUTTI' + CHR(13) + "
                                                         "'Intervento Starordinario: l''o' + CHR(13) + ''")));
    }

    // The marker typed into the text is dropped from the formulas.
    void printMarker_data() { addEngineRows(); }
    void printMarker()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1001"));
        // The text filter belongs to the extraordinary list. With fuel it adds nothing to the
        // selection checked at the end, yet it is still written in INFO, there without the marker.
        OpenRequest typed = detail(1, kMarch1, kMarch31);
        typed.text = QString::fromUtf8("a¤b");
        Detail fuel;
        QVERIFY(fuel->startMe(typed));
        fuel->cmdStampa_Click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const OpenRequest request = RecordingWindow::started().at(0).request;
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/RiepilogoVeicoliCarb.rpt"));
        QVERIFY(request.formulas.endsWith(QStringLiteral("'Intervento Starordinario: ab' + CHR(13) + ''")));
        QCOMPARE(request.selection,
                 QStringLiteral("({MOVIMENTAZIONEVEICOLICARBURANTE.DATAMOV} IN Date(2024,3,1) TO Date(2024,3,31)) AND "
                                "{MOVIMENTAZIONEVEICOLI.DATAORARIENTRO} <> DateTime (0, 0, 0, 00, 00, 00)"));
    }

    // Each design run on what the preview is handed: its INFO lines and the rows listed.
    void reports_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("vehicle");
        QTest::addColumn<int>("driver");
        QTest::addColumn<int>("ordinaryType");
        QTest::addColumn<QString>("text");
        // Texts that must be found in the printed report. INFO is sent with two blanks on either
        // side of the dash, while the printed text is expected with one.
        QTest::addColumn<QStringList>("shown");
        // Texts that would betray a row let in by mistake: "3.000", "16,00" and "99,00" come from
        // the open trip 3, while "CD999" is the vehicle whose trip was in February.
        QTest::addColumn<QStringList>("absent");
        for (Engine engine : engines()) {
            const auto row = [engine](const char *what) { return &engineRow(engine, what); };
            *row("km") << 0 << kMarch1 << kMarch31 << -1 << -1 << 0 << QString()
                       << QStringList{"Riepilogo veicoli per KM dalla data: 01/03/2024 - alla data: 31/03/2024",
                                      "Veicolo: TUTTI", "Intervento Starordinario: TUTTI", "AB777",
                                      "31/03/2024 10:00", "D'Amico", "150", "Pagina 1 di 1"}
                       << QStringList{"3.000", "CD999"};
            *row("fuel") << 1 << kMarch1 << kMarch31 << 7 << -1 << 0 << QString()
                         << QStringList{"Riepilogo consumo carburante dal: 01/03/2024", "Veicolo: Furgone 1", "40,00",
                                        "64,00"}
                         << QStringList{"16,00"};
            *row("ordinary") << 2 << kMarch1 << kMarch31 << -1 << -1 << 1 << QString()
                             << QStringList{"Intervento Ordinario: CAMBIO OLIO", "OLIO", "1.100", "55,00"}
                             << QStringList{"FILT", "99,00"};
            *row("time-based") << 3 << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 9 << 5 << 0 << QString()
                               << QStringList{"Riepilogo interventi temporali dal: 01/02/2024", "Autista: D'Amico",
                                              "Veicolo: Camion", "BOLLO", "15/02/2024", "25,00"}
                               << QStringList{"REVISIONE"};
            *row("extraordinary") << 4 << kMarch1 << kMarch31 << -1 << -1 << 0 << "all'olio"
                                  << QStringList{"Intervento Starordinario: all'olio", "cambio all'olio", "20,00"}
                                  << QStringList{"sconto"};
        }
    }
    void reports()
    {
        QFETCH(int, kind);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, vehicle);
        QFETCH(int, driver);
        QFETCH(int, ordinaryType);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Printing needs the wider right; with "1000" the handler would stop at the refusal and no
        // preview would be recorded.
        session.grant(kType, QStringLiteral("1001"));
        OpenRequest opening = detail(kind, from, to, vehicle, driver);
        // Overrides the 0 that detail() sets. For the ordinary row it limits the report to type 1,
        // 50 + 5 = 55, and keeps "FILT" out.
        opening.ordinaryTypeRID = ordinaryType;
        opening.text = text;
        Detail w;
        QVERIFY(w->startMe(opening));
        w->cmdStampa_Click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const OpenRequest request = RecordingWindow::started().at(0).request;
        // Runs the report from the recorded request on the same database the session has filled,
        // so path, selection and formulas are tested together and not just as strings.
        const QString printed = printedText(db, request);
        // The texts are looked for anywhere in the output, without regard to order or position; on
        // a failure the whole printed text is shown.
        for (const QString &expected : shown)
            QVERIFY2(printed.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + printed));
        for (const QString &missing : absent)
            QVERIFY2(!printed.contains(missing), qPrintable(missing + QStringLiteral(" in:\n") + printed));
    }
};

// The main function it generates creates the QApplication that the windows and the override cursor
// checks need.
QTEST_MAIN(tst_frmDettagliRiepilogoVeicoli)
#include "tst_frmdettagliriepilogoveicoli.moc"
