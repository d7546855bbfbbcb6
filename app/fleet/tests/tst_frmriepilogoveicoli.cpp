// The fleet summary on both engines: opening by rights and vehicle, the new search, the
// lookups and their pick lists, the five totals under each filter, and the detail
// buttons handing their eight values to a new detail window.

#include <BrowseStandIn.h>
#include <CAdoSqlServer.h>
#include <FleetWindows.h>
#include <Globals.h>
#include <LookupField.h>
#include <RecordingWindow.h>
#include <TestDatabase.h>
#include <TestResponder.h>
#include <TestSession.h>
#include <WindowRegistry.h>
#include <frmRiepilogoVeicoli.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace zelmor::test;

namespace {

// Serves both as the name that rights are granted under and as the window's own kind. The tests
// that call grant with it need it before startMe succeeds.
const QString kType = QStringLiteral("frmRiepilogoVeicoli");
const QString kDetail = QStringLiteral("frmDettagliRiepilogoVeicoli");

// Vehicle 7 in March 2024: a trip with driver 5 (100 km), a driverless one leaving on
// the 31st at 10:00 (50 km), one still out; vehicle 9 in February; the lines of each
// kind on them and an execution of a time-based intervention.
void seed(TestSession &s)
{
    // DISMESSO is -1 on vehicle 8 and 1 on vehicle 9, so both non-zero forms of the flag are
    // covered when the pick list is checked.
    s.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, DISMESSO) VALUES (7, 'AB777', 'Furgone 1', 0), "
                          "(8, 'OLD8', 'Vecchio', -1), (9, 'CD999', 'Camion', 1)"));
    // The doubled quote stores D'Amico, which puts an apostrophe in the data the driver lookup has
    // to bring back.
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, FK_Utente, Privato) VALUES "
                          "(5, 5, 'D''Amico', 0, 0), (6, 6, 'Privato altrui', 5, -1)"));
    s.exec(QStringLiteral("INSERT INTO InterventiOrdinari (RID, CODICE, DESCRIZIONE) VALUES (1, 'OLIO', 'CAMBIO OLIO'), "
                          "(2, 'FILT', 'FILTRI')"));
    s.exec(QStringLiteral("INSERT INTO InterventiTemporali (RID, CODICE, DESCRIZIONE) VALUES (1, 'REV', 'REVISIONE')"));
    // Trip 3 has no return time and no return kilometres. The totals leave it out together with
    // the fuel and the intervention recorded on it.
    s.exec(QStringLiteral(
        "INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, DATAORAUSCITA, DATAORARIENTRO, "
        "KMUSCITA, KMRIENTRO) VALUES "
        "(1, 1, 7, 5, '2024-03-05 08:00:00', '2024-03-05 18:00:00', 1000, 1100), "
        "(2, 2, 7, NULL, '2024-03-31 10:00:00', '2024-03-31 19:00:00', 2000, 2050), "
        "(3, 3, 7, 5, '2024-03-20 08:00:00', NULL, 3000, NULL), "
        "(4, 4, 9, 5, '2024-02-10 08:00:00', '2024-02-10 12:00:00', 500, 900)"));
    // The two closed trips give 40 litres and 64 in amount. The 10 litres of trip 3 would make it
    // 50 and 80 if open trips were counted.
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (FK_MOVIMENTAZIONE, DATAMOV, LITRI, IMPORTO) "
                          "VALUES (1, '2024-03-05', 20, 32), (2, '2024-03-31', 20, 32), (3, '2024-03-20', 10, 16)"));
    // The 99 on trip 3 is there to stand out: counted by mistake, it would turn the ordinary total
    // of 80 into 179.
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiOrd (FK_MOVIMENTAZIONE, FK_INTERVENTO, DATAMOV, "
                          "IMPORTO) VALUES (1, 1, '2024-03-05', 50), (2, 2, '2024-03-31', 30), (3, 1, '2024-03-20', 99)"));
    // The texts differ only in their last character, so a search for "50%" tells a literal percent
    // sign from a wildcard, which would match both.
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiStr (FK_MOVIMENTAZIONE, INTERVENTO, DATAMOV, "
                          "IMPORTO) VALUES (1, 'sconto 50%', '2024-03-05', 10), (2, 'sconto 500', '2024-03-31', 20)"));
    // This execution hangs on the vehicle and not on a trip, so it has no driver. That is why its
    // 100 stays in the total under the driver filter.
    s.exec(QStringLiteral("INSERT INTO GestioneInterventiTemp (RID, PROGRESSIVO, FK_VEICOLO, DATAINTERVENTO) VALUES "
                          "(1, 1, 7, '2024-03-10 00:00:00')"));
    s.exec(QStringLiteral("INSERT INTO GestioneIntTempDettagli (FK_Intervento, FK_RidIntervento, Importo) VALUES (1, 1, "
                          "100)"));
}

// Lookups run when a box loses focus. Sending the event directly needs no active window, and
// sendEvent returns only after it has been handled, so callers can check the result at once.
void leave(QLineEdit *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

// Owns one summary window and reads it by object name. The arrow reaches the window's own methods,
// the dot these helpers. The window is destroyed with the Summary, so each block gets a fresh one.
class Summary {
public:
    Summary() : m_window(std::make_unique<frmRiepilogoVeicoli>()) {}
    frmRiepilogoVeicoli *operator->() const { return m_window.get(); }
    frmRiepilogoVeicoli *window() const { return m_window.get(); }
    // findChild returns null when no child has that name and type. The helpers use the pointer
    // unchecked, so a renamed control crashes the test instead of failing a comparison.
    template <typename T = QWidget> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    // The tag holds the key behind the typed code: the record's RID when found, 0 after a code
    // that does not exist, -1 when no filter is set.
    QString tag(const char *box) const { return child<QLineEdit>(box)->property("tag").toString(); }
    // setText alone does not run the lookup; leaving the box does. On return the tag, the label
    // and any message are up to date.
    void type(const char *box, const QString &code) const
    {
        auto *edit = child<QLineEdit>(box);
        edit->setText(code);
        leave(edit);
    }
    void period(QDate from, QDate to) const
    {
        child<QDateEdit>("dtpDataDa")->setDate(from);
        child<QDateEdit>("dtpDataA")->setDate(to);
    }
    // The order is fixed: kilometres, litres, fuel amount, then ordinary, time-based and
    // extraordinary interventions. The expected lists in the tests are written in this order.
    QStringList totals() const
    {
        QStringList out;
        for (const char *label :
             {"lblTotKm", "lblTotCarbLT", "lblTotCarbE", "lblTotIntOrd", "lblTotIntTemp", "lblTotIntStraord"})
            out << text(label);
        return out;
    }

private:
    std::unique_ptr<frmRiepilogoVeicoli> m_window;
};

} // namespace

class tst_frmRiepilogoVeicoli : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The list of started windows outlives a single test, so it is emptied here; otherwise
        // details would count windows left by an earlier row.
        RecordingWindow::started().clear();
        WindowRegistry::instance().registerOnce(kDetail, [] { return new RecordingWindow(kDetail); });
    }
    // Runs after each data row, so the next init registers the recording window again from a clean
    // state.
    void cleanup() { WindowRegistry::instance().unregisterWindow(kDetail); }

    void opening_data() { addEngineRows(); }
    void opening()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        zelmor::ui::TestResponder responder;
        {
            Summary w;
            // No right has been granted yet, so startMe must return false, give the message and
            // leave the window hidden.
            QVERIFY(!w->startMe({}));
            QVERIFY(responder.texts().value(0).startsWith(QStringLiteral("Accesso negato!")));
            QVERIFY(!w->isVisible());
        }
        session.grant(kType, QStringLiteral("1000"));
        Summary menu;
        // A rid of -1 opens the window with no vehicle chosen, as the tag checked below shows.
        QVERIFY(menu->startMe({.rid = -1}));
        const QDate today = QDate::currentDate();
        // The default period is the whole current month. Its end is the first of next month minus
        // one day, which copes with any month length: from 1 February 2024 it gives 29 February.
        QCOMPARE(menu.child<QDateEdit>("dtpDataDa")->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(menu.child<QDateEdit>("dtpDataA")->date(),
                 QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
        QCOMPARE(menu.child<QDateEdit>("dtpDataDa")->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(menu.totals(), (QStringList{"0", "0,00", "0,00", "0,00", "0,00", "0,00"}));
        QCOMPARE(menu.tag("txtVeicolo"), QStringLiteral("-1"));
        QCOMPARE(menu->windowTitle(), QStringLiteral("Riepilogo Veicoli"));

        Summary card;
        QVERIFY(card->startMe({.rid = 7}));
        QCOMPARE(card.child<QLineEdit>("txtVeicolo")->text(), QStringLiteral("AB777"));
        QCOMPARE(card.text("lblVeicolo"), QStringLiteral("Furgone 1"));
        QCOMPARE(card.tag("txtVeicolo"), QStringLiteral("7"));
        QCOMPARE(card.totals().value(0), QStringLiteral("0"));

        // A plate that does not exist: the message, the box emptied, the filter off.
        card.type("txtVeicolo", QStringLiteral("XX"));
        QCOMPARE(responder.texts().last(), QStringLiteral("Targa: XX inesistente!"));
        QCOMPARE(card.child<QLineEdit>("txtVeicolo")->text(), QString());
        // An unknown plate leaves 0, not the -1 of a box never filled; the details test shows the
        // same 0 reaching the detail window.
        QCOMPARE(card.tag("txtVeicolo"), QStringLiteral("0"));
        // A decommissioned vehicle's plate typed by hand is taken.
        card.type("txtVeicolo", QStringLiteral("OLD8"));
        // Typing is wider than picking: vehicle 8 has DISMESSO set and is accepted here, while the
        // pick list leaves it out.
        QCOMPARE(card.tag("txtVeicolo"), QStringLiteral("8"));
        // The second action button starts a new search, which takes the vehicle back to -1 and
        // empties its description.
        card.child<QPushButton>("cmdAction_1")->click();
        QCOMPARE(card.tag("txtVeicolo"), QStringLiteral("-1"));
        QCOMPARE(card.text("lblVeicolo"), QString());
    }

    void pickLists_data() { addEngineRows(); }
    void pickLists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        BrowseStandIn browse;
        // Answers are used in the order of the calls: vehicle 7, then 0 for a cancelled list, then
        // driver 5.
        browse.answer(7).answer(0).answer(5);
        Summary w;
        QVERIFY(w->startMe({}));
        w->cmdSfoglia_Click(0);
        QCOMPARE(w.tag("txtVeicolo"), QStringLiteral("7"));
        QCOMPARE(w.text("lblVeicolo"), QStringLiteral("Furgone 1"));
        w->cmdSfoglia_Click(0); // cancelled: nothing changes
        QCOMPARE(w.tag("txtVeicolo"), QStringLiteral("7"));
        w->cmdSfoglia_Click(1);
        QCOMPARE(w.child<QLineEdit>("txtAutista")->text(), QStringLiteral("5"));
        QCOMPARE(w.text("lblAutista"), QStringLiteral("D'Amico"));
        // The cancelled list was requested too, so the driver's request is at index 2, not 1.
        QCOMPARE(browse.requests.size(), 3);
        QVERIFY(!browse.requests.at(0).showNew);
        // The lists: no decommissioned vehicle, no other user's private contact.
        const auto keysOf = [&](const BrowseRequest &request) {
            QList<int> keys;
            // Runs the SQL and values the window handed to the pick list, so the check is on the
            // rows a user would be offered. The first column is the key.
            const AdoRecordset rs = mAdo->getNewRecordset(request.sql, request.values, QStringLiteral("test"));
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
                keys << rs->value(0).toInt();
            // Sorted so that the comparison does not depend on the order the query returns.
            std::sort(keys.begin(), keys.end());
            return keys;
        };
        QCOMPARE(keysOf(browse.requests.at(0)), QList<int>{7});
        QCOMPARE(keysOf(browse.requests.at(2)), QList<int>{5});
    }

    // Each row sets at most one filter, so a changed figure points to that filter. An intervention
    // type narrows only its own total: OLIO lowers ordinary from 80 to 50 and leaves the other
    // five as they were.
    void totals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        for (Engine engine : engines()) {
            // Returns the address because a lambda with a deduced return type drops the reference
            // and would try to copy the row.
            const auto row = [engine](const char *what) { return &engineRow(engine, what); };
            *row("no filter") << QString() << QString() << QString()
                              << QStringList{"150", "40,00", "64,00", "80,00", "100,00", "30,00"};
            *row("vehicle 9") << "txtVeicolo" << "CD999" << QString()
                              << QStringList{"0", "0,00", "0,00", "0,00", "0,00", "0,00"};
            *row("driver 5") << "txtAutista" << "5" << QString()
                             << QStringList{"100", "20,00", "32,00", "50,00", "100,00", "10,00"};
            *row("ordinary type") << "txtIntOrdinario" << "OLIO" << QString()
                                  << QStringList{"150", "40,00", "64,00", "50,00", "100,00", "30,00"};
            *row("time-based type") << "txtIntTemp" << "REV" << QString()
                                    << QStringList{"150", "40,00", "64,00", "80,00", "100,00", "30,00"};
            *row("text 50%") << QString() << QString() << "50%"
                             << QStringList{"150", "40,00", "64,00", "80,00", "100,00", "10,00"};
            *row("text of blanks") << QString() << QString() << "   "
                                   << QStringList{"150", "40,00", "64,00", "80,00", "100,00", "30,00"};
        }
    }
    void totals()
    {
        QFETCH(QString, box);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        zelmor::ui::TestResponder responder;
        Summary w;
        QVERIFY(w->startMe({}));
        // Trip 2 leaves on the 31st at 10:00, so the end date has to cover its whole day. Compared
        // as midnight, it would drop the trip and give 100 km instead of 150.
        w.period(QDate(2024, 3, 1), QDate(2024, 3, 31));
        if (!box.isEmpty())
            w.type(qPrintable(box), code);
        // Set without leaving the box, since this text is a plain search filter with no code to
        // look up. Blanks alone count as no filter.
        w.child<QLineEdit>("txtIntStarord")->setText(text);
        QCOMPARE(w.totals(), (QStringList{"0", "0,00", "0,00", "0,00", "0,00", "0,00"})); // until computed
        w.child<QPushButton>("cmdAction_0")->click();
        QCOMPARE(w.totals(), expected);
        // Any message would mean that a lookup or a calculation complained; its text is printed on
        // failure.
        QVERIFY2(responder.requests().isEmpty(), qPrintable(responder.texts().join(u'\n')));
    }

    void details_data() { addEngineRows(); }
    void details()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kType, QStringLiteral("1000"));
        // Fuel with litres but no amount, and a negative kilometre total.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, DATAORAUSCITA, "
                                    "DATAORARIENTRO, KMUSCITA, KMRIENTRO) VALUES (10, 10, 8, '2024-05-02 08:00:00', "
                                    "'2024-05-02 12:00:00', 900, 100)"));
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (FK_MOVIMENTAZIONE, DATAMOV, LITRI, "
                                    "IMPORTO) VALUES (10, '2024-05-02', 5, 0)"));
        zelmor::ui::TestResponder responder;
        Summary w;
        QVERIFY(w->startMe({}));
        w.period(QDate(2024, 5, 1), QDate(2024, 5, 31));
        w.child<QPushButton>("cmdAction_0")->click();
        // The kilometres are 100 minus 900, shown as -800 and not cut to zero.
        QCOMPARE(w.totals().mid(0, 3), (QStringList{"-800", "5,00", "0,00"}));
        w.child<QPushButton>("cmdDettaglio_0")->click();
        w.child<QPushButton>("cmdDettaglio_1")->click();
        // Neither button opens a window: the kilometre total is negative, and for fuel the amount
        // decides, so 5 litres at 0,00 are not enough.
        QVERIFY(RecordingWindow::started().isEmpty());

        // The stored amount changes, but the labels keep the old figures until the totals are
        // computed again.
        session.exec(QStringLiteral("UPDATE MovimentazioneVeicoliCarburante SET IMPORTO = 0.5 WHERE FK_MOVIMENTAZIONE = 10"));
        w.type("txtAutista", QStringLiteral("5"));
        w.type("txtIntOrdinario", QStringLiteral("NOPE"));
        QCOMPARE(responder.texts().last(), QStringLiteral("Codice: NOPE inesistente!"));
        w.child<QLineEdit>("txtIntStarord")->setText(QStringLiteral(" olio "));
        w.child<QPushButton>("cmdAction_0")->click(); // the driver filter now leaves no fuel
        // Trip 10 has no driver, so filtering on driver 5 takes the fuel amount back to zero and
        // the button stays without effect.
        w.child<QPushButton>("cmdDettaglio_1")->click();
        QVERIFY(RecordingWindow::started().isEmpty());
        w.child<QLineEdit>("txtAutista")->clear();
        // Clearing the box does not run the lookup. Without this step the tag would still hold
        // driver 5 and the next totals would stay empty.
        leave(w.child<QLineEdit>("txtAutista"));
        w.child<QPushButton>("cmdAction_0")->click();
        QCOMPARE(w.text("lblTotCarbE"), QStringLiteral("0,50"));
        // The filters as they stand when the button is pressed.
        w.period(QDate(2024, 5, 1), QDate(2024, 5, 30));
        // Pressed without recomputing: the labels still belong to the period up to the 31st, while
        // the request must carry the 30th.
        w.child<QPushButton>("cmdDettaglio_1")->click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const OpenRequest request = RecordingWindow::started().at(0).request;
        QCOMPARE(request.kind, 1);
        QCOMPARE(request.ownerRID, -1);
        QCOMPARE(request.contactRID, -1);
        // The unknown code NOPE is passed on as 0, distinct from the -1 of the filters left empty.
        QCOMPARE(request.ordinaryTypeRID, 0);
        QCOMPARE(request.timedTypeRID, -1);
        // The text goes over as typed, with its outer blanks.
        QCOMPARE(request.text, QStringLiteral(" olio "));
        QCOMPARE(request.dateFrom, QDate(2024, 5, 1));
        QCOMPARE(request.dateTo, QDate(2024, 5, 30));
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source and not in
// a header; without it the test class would not link.
QTEST_MAIN(tst_frmRiepilogoVeicoli)
#include "tst_frmriepilogoveicoli.moc"
