// The executions window on both engines: opening from the vehicle card, the save's
// checks, the lines with their checks and total, the numbering, the delete, and the
// plan's last intervention kept at the latest execution day.

#include "FleetTestSupport.h"
#include <ChildGrid.h>
#include <DatePicker.h>
#include <FleetWindows.h>
#include <RecordWindowDriver.h>
#include <frmInterventiTemporali.h>

#include <QDateTimeEdit>

using namespace zelmor::test;
using namespace fleettest;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

using Executions = RecordWindowDriver<frmInterventiTemporali>;
const QString kRights = QStringLiteral("frmInterventiTemporali");

// Vehicle 5 (FURGONE) with kind 1 in its plan; kinds 1 (TAG) and 2 (REV).
void seed(TestSession &s)
{
    s.exec(QStringLiteral(
        "INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, KMATTUALI) VALUES (5, 'AB123CD', 'FURGONE', 0)"));
    s.exec(QStringLiteral("INSERT INTO InterventiTemporali (RID, CODICE, DESCRIZIONE) VALUES (1, 'TAG', "
                          "'TAGLIANDO'), (2, 'REV', 'REVISIONE')"));
    // Kind 2 stays out of the plan, so lastDone has one plan row to read, inserted without a last
    // day. The RIDs 5, 1 and 2 are fixed because the cases and their queries name them literally.
    s.exec(QStringLiteral("INSERT INTO VeicoliInterventiTemporali (FK_Veicolo, FK_TipoIntervento, Periodo) VALUES "
                          "(5, 1, 6)"));
}

// The three ways in: RID -1 with a vehicle is the card's call and needs no startNew, RID -1 with
// startNew is the menu's, and a positive RID reopens a stored execution. The vehicle travels in
// ownerRID, -1 meaning none.
OpenRequest request(qint32 rid, bool startNew, qint32 vehicle = -1)
{
    OpenRequest r;
    r.rid = rid;
    r.startNew = startNew;
    r.ownerRID = vehicle;
    return r;
}

// Fills the line panel and clicks cmdAction_0. A kind other than 1 is written as REV, so only 1
// and 2 make sense here. If the window is going to ask something, the answer must be queued before
// the call, because the box comes up inside the click.
void addLine(const Executions &w, qint32 kind, const QString &amount, const QVariant &done = {})
{
    setLookup(w, "txtIntervento", "lblintervento", kind == 1 ? QStringLiteral("TAG") : QStringLiteral("REV"),
              kind == 1 ? QStringLiteral("TAGLIANDO") : QStringLiteral("REVISIONE"), kind);
    w.type("txtImportoIntervento", amount);
    // Set even when done is the default invalid QVariant, so that the line's day does not depend
    // on what the picker held before.
    w.child<DatePicker>("dtpUltimoIntervento")->setValue(done);
    click(w, "cmdAction_0");
}

QVariant lastDone(const Executions &w)
{
    return w.scalar(QStringLiteral(
        "SELECT ULTIMOINTERVENTO FROM VeicoliInterventiTemporali WHERE FK_Veicolo = 5 AND FK_TipoIntervento = 1"));
}

} // namespace

// The slots with a _data partner run once per engine row. Those cases build and seed their own
// database and session, so they do not depend on one another's records or order.
class tst_frmInterventiTemporali : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFleetWindows(); }
    // An object released with deleteLater is destroyed only when its DeferredDelete event is
    // delivered. Doing that after each run keeps a closed window from living on into the next one.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void layout()
    {
        frmInterventiTemporali w;
        auto *grid = w.findChild<ChildGrid *>(QStringLiteral("flxInterventiTemp"));
        QVERIFY(grid);
        QCOMPARE(grid->cols(), 10);
        // Width 0 means hidden. The equality works both ways: columns 5, 8 and 9 (kind, amount,
        // day) must have a width, and the other seven must not.
        for (int col = 0; col < 10; ++col)
            QCOMPARE(grid->colWidth(col) == 0, QList<int>({0, 1, 2, 3, 4, 6, 7}).contains(col));
        QCOMPARE(grid->textMatrix(0, 9).trimmed(), QStringLiteral("Scadenza Effettiva"));
    }

    void checks_data() { addEngineRows(); }
    void checks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        {
            // From the card: a new execution with the vehicle.
            Executions w(session, kRights);
            QVERIFY(w.open(request(-1, false, 5)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.text("txtVeicolo"), QStringLiteral("AB123CD"));
            QCOMPARE(w.text("lblVeicolo"), QStringLiteral("FURGONE"));
            QCOMPARE(w.text("txtProgressivo"), QStringLiteral("(Auto)"));
            QCOMPARE(w.child<QDateTimeEdit>("dtpDataInt")->date(), QDate::currentDate());
            // Queued first, since the box is answered while press is still running. A refused save
            // makes press return false.
            w.answers().answer(vbOK);
            QVERIFY(!w.press(ButtonState::Salva));
            QCOMPARE(w.messages(), QStringList{QStringLiteral(
                                       "Attenzione:\n - E' necessario inserire almeno un tipo di intervento.\n")});
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM GestioneInterventiTemp")).toInt(), 0);
            QVERIFY(w.child("txtVeicolo")->isEnabled());
            // The first line locks the vehicle and the date; a kind already in row 2 asks.
            addLine(w, 2, QStringLiteral("10,00"));
            QVERIFY(!w.child("txtVeicolo")->isEnabled());
            QVERIFY(!w.child("dtpDataInt")->isEnabled());
            // Kind 2 went in first, so kind 1 lands in row 2, the row named in the question below.
            // The total is 10,00 + 2,50 = 12,50.
            addLine(w, 1, QStringLiteral("2,50"));
            QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("12,50"));
            w.answers().answer(vbNo);
            addLine(w, 1, QStringLiteral("7,00"));
            QCOMPARE(w.messages().last(), QStringLiteral("Impossibile inserire l'intervento perchè già presente alla "
                                                         "riga [2].\nModificare quello presente"));
            // rows() counts the heading as well, so 3 means two lines: "No" neither adds a line
            // nor changes the amount.
            QCOMPARE(w.child<ChildGrid>("flxInterventiTemp")->rows(), 3);
            QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("12,50"));
            // "Yes" overwrites row 2 in place: 10,00 + 1.234,50 = 1.244,50, still with two lines.
            w.answers().answer(vbYes);
            addLine(w, 1, QStringLiteral("1.234,50"));
            QCOMPARE(w.child<ChildGrid>("flxInterventiTemp")->rows(), 3);
            QCOMPARE(w.child<ChildGrid>("flxInterventiTemp")->textMatrix(2, 8), QStringLiteral("1.234,50"));
            QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("1.244,50"));
            // Removing every line leaves the vehicle locked.
            for (int i = 0; i < 2; ++i) {
                // One answer is queued per click, because each removal asks its own question.
                w.answers().answer(vbYes);
                click(w, "cmdAction_2");
            }
            QCOMPARE(w.child<ChildGrid>("flxInterventiTemp")->rows(), 1);
            QCOMPARE(w.text("lblTotaleInterventi"), QStringLiteral("0,00"));
            QVERIFY(!w.child("txtVeicolo")->isEnabled());
        }
        {
            // From the menu: no vehicle, and the panel's three lines in order.
            Executions w(session, kRights);
            QVERIFY(w.open(request(-1, true)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(fleettest::tagOf(w, "txtVeicolo"), QStringLiteral("-1"));
            w.answers().answer(vbOK);
            click(w, "cmdAction_0");
            QCOMPARE(w.messages(),
                     QStringList{QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n - Il "
                                                "campo [Veicolo] è obbligatorio.\n - Il campo [Intervento] è "
                                                "obbligatorio.\n - Il campo [Importo] è obbligatorio.\n")});
        }
        {
            // Without the write right the window never edits.
            Executions w(session, kRights, QStringLiteral("1000"));
            QVERIFY(w.open(request(-1, false, 5)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
            QCOMPARE(w.buttons(), QStringLiteral("000000000100"));
        }
    }

    void saveAndDelete_data() { addEngineRows(); }
    void saveAndDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // Row 13 is the counter of the executions and holds the last number given: 41 makes the
        // first save 42, shown padded as 0042, and the next one 43.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 41 WHERE RID = 13"));
        Executions w(session, kRights);
        QVERIFY(w.open(request(-1, false, 5)));
        // Set before the first line goes in, because a line locks the date.
        w.child<QDateTimeEdit>("dtpDataInt")->setDate(QDate(2024, 3, 15));
        addLine(w, 1, QStringLiteral("1.234,50"), QDate(2024, 3, 15));
        addLine(w, 2, QStringLiteral("10,00"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0042"));
        const qint32 rid = w.window()->shownRID();
        QVERIFY(rid > 0);
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Interventi Temporali: FURGONE"));
        const QVariantMap header = w.row(QStringLiteral("SELECT * FROM GestioneInterventiTemp WHERE RID = %1").arg(rid));
        QCOMPARE(header.value("PROGRESSIVO").toInt(), 42);
        QCOMPARE(header.value("FK_VEICOLO").toInt(), 5);
        QCOMPARE(header.value("DATAINTERVENTO").toDate(), QDate(2024, 3, 15));
        // The Italian text 1.234,50 has to reach the table as the number 1234.5: the dot groups
        // thousands and the comma is the decimal sign.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Importo FROM GestioneIntTempDettagli WHERE FK_Intervento = 1"))
                     .toDouble(),
                 1234.5);
        QVERIFY(w.scalar(QStringLiteral("SELECT ScadenzaEffettiva FROM GestioneIntTempDettagli WHERE FK_Intervento = 2"))
                    .isNull());
        QCOMPARE(lastDone(w).toDate(), QDate(2024, 3, 15));
        // Shown again from the tables, the header's cells in each line.
        const QStringList rows = rowsOf(w.child<ChildGrid>("flxInterventiTemp"));
        QCOMPARE(rows.value(0), QStringLiteral("|15/03/2024|FURGONE|5|AB123CD|TAGLIANDO|1|TAG|1.234,50|15/03/2024"));
        // A second execution, later: its day wins.
        QVERIFY(w.open(request(-1, false, 5)));
        // Only the line's day is set here, not the header's date, so the value checked in the plan
        // below must come from the line.
        addLine(w, 1, QStringLiteral("5,00"), QDate(2024, 9, 15));
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 second = w.window()->shownRID();
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0043"));
        QCOMPARE(lastDone(w).toDate(), QDate(2024, 9, 15));
        // Saving the first again, then without its day, keeps the later one.
        QVERIFY(w.open(request(rid, false)));
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(!w.child("txtVeicolo")->isEnabled());
        QVERIFY(w.press(ButtonState::Salva));
        // The plan takes the latest day among the stored executions, so saving 15 March again must
        // not replace 15 September.
        QCOMPARE(lastDone(w).toDate(), QDate(2024, 9, 15));
        QVERIFY(w.press(ButtonState::Modifica));
        auto *grid = w.child<ChildGrid>("flxInterventiTemp");
        // Cell calls count the lines from 0 without the heading, unlike textMatrix, where row 0 is
        // the heading. Row 0 here is the TAG line, which the double click takes back into the
        // panel.
        grid->setCurrentCell(0, 5);
        emit grid->cellDoubleClicked(0, 5);
        QCOMPARE(w.text("txtIntervento"), QStringLiteral("TAG"));
        w.child<DatePicker>("dtpUltimoIntervento")->setValue(QVariant());
        click(w, "cmdAction_0");
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.scalar(QStringLiteral("SELECT ScadenzaEffettiva FROM GestioneIntTempDettagli WHERE FK_Intervento = 1 "
                                        "AND FK_RidIntervento = %1")
                             .arg(rid))
                    .isNull());
        QCOMPARE(lastDone(w).toDate(), QDate(2024, 9, 15));
        // The first dated again; deleting the second brings the plan back to it.
        QVERIFY(w.press(ButtonState::Modifica));
        grid->setCurrentCell(0, 5);
        emit grid->cellDoubleClicked(0, 5);
        // Without this day no execution would have one for kind 1 once the second is deleted, and
        // the plan would have nothing to fall back on.
        w.child<DatePicker>("dtpUltimoIntervento")->setValue(QDate(2024, 3, 15));
        click(w, "cmdAction_0");
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.open(request(second, false)));
        w.answers().answer(vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().last(), QStringLiteral("Eliminare il record con progressivo0043?"));
        QCOMPARE(lastDone(w).toDate(), QDate(2024, 9, 15));
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM GestioneInterventiTemp WHERE RID = %1").arg(second))
                     .toInt(),
                 0);
        QCOMPARE(
            w.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM GestioneIntTempDettagli WHERE FK_RidIntervento = %1").arg(second))
                .toInt(),
            0);
        QCOMPARE(lastDone(w).toDate(), QDate(2024, 3, 15));
    }

    void typedNumber_data() { addEngineRows(); }
    void typedNumber()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // RID 8 and number 12 differ, so a lookup by RID instead of by number would not reach this
        // record.
        session.exec(QStringLiteral("INSERT INTO GestioneInterventiTemp (RID, PROGRESSIVO, FK_VEICOLO, DATAINTERVENTO) "
                                    "VALUES (8, 12, 5, '2024-03-15')"));
        Executions w(session, kRights);
        QVERIFY(w.open(request(-1, true)));
        // Focus changes need an active window; without one, Tab would not make the field lose the
        // focus and the typed number would not be looked up.
        QVERIFY(activate(w));
        auto *box = w.child<QLineEdit>("txtProgressivo");
        box->setFocus();
        box->setText(QStringLiteral("12"));
        QTest::keyClick(box, Qt::Key_Tab);
        // The compare is retried for up to ten seconds while events are processed, because the
        // record may be loaded only after the key event has returned.
        QTRY_COMPARE_WITH_TIMEOUT(w.window()->shownRID(), 8, 10000);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("0012"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Interventi Temporali: FURGONE"));
    }
};

QTEST_MAIN(tst_frmInterventiTemporali)
#include "tst_frminterventitemporali.moc"
