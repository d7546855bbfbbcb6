// The tender's award state on both engines: the stored codes, the confirmation of a
// change made in edit (No puts the remembered state back), the pages that follow an
// awarded state, the winning firm emptied, the panels of each state and the planned
// dates of the site visit; the derived amounts.

#include "GareFixture.h"

#include <RecordWindowDriver.h>

#include <AwardState.h>
#include <DatePicker.h>
#include <TenderWindows.h>
#include <frmGare.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::vbExclamation;
using zelmor::ui::vbNo;
using zelmor::ui::vbYes;
using zelmor::ui::vbYesNo;

namespace {

const QString kGare = QStringLiteral("frmGare");
// Compared as a whole with the recorded message, so any change of wording in the window must be
// repeated here.
const QString kQuestion =
    QStringLiteral("Attenzione! Confermare la variazione all'aggiudicazione del lavoro pubblico selezionato?");
using Gare = RecordWindowDriver<frmGare>;

// RID 400 + n, number n: 401 a Null state, 402 an unknown one (7), 403 "Da esperire",
// 404 "Aggiudicata", 405 "Da esperire", 406 "Non Aggiudicata" with its firm.
void addData(TestSession &s)
{
    addTenderCodes(s);
    // The states are kept as SQL text so that NULL can be written unquoted beside the numbers.
    // Tender n takes entry n - 1.
    const char *states[] = {"NULL", "7", "0", "1", "0", "2"};
    // For n = 6 the row is RID 406, number 6, state 2, firm 2; the other five have no firm. All
    // six carry discount 5 and threshold 3, which firmAndPanels expects to survive when the firm
    // is emptied.
    for (int n = 1; n <= 6; ++n)
        s.exec(
            QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, FK_Ente, "
                           "FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto, FK_Impresa, RibassoImpresa, "
                           "SogliaAnomalia) VALUES (%1, %2, 'Gara %2', 1, 1, 1, 1, 1, %3, 1, %4, 5, 3)")
                .arg(400 + n)
                .arg(n)
                .arg(QLatin1String(states[n - 1]))
                .arg(n == 6 ? QStringLiteral("2") : QStringLiteral("NULL")));
}

QTabBar *tabs(Gare &w)
{
    return w.child<QTabBar>("tbsGare");
}

// Turns an option on as the user does, answering the question.
void choose(Gare &w, const char *option, zelmor::ui::VbMsgBoxResult answer)
{
    // The answer is queued first because setChecked raises the question before it returns. An
    // option that is already on emits nothing, and the answer would then wait for some later
    // question.
    w.answers().answer(answer);
    w.child<QRadioButton>(option)->setChecked(true);
}

void leave(Gare &w, const char *name)
{
    // Sends the focus-out event straight to the field, so its leave handling runs without the test
    // window having to be active or to hold the real focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

bool shown(Gare &w, const char *name)
{
    // isVisibleTo asks whether the widget would show if the window did, so it works on a window
    // that is not on screen. A hidden parent in between also makes it false.
    return w.child(name)->isVisibleTo(w.window());
}

} // namespace

// Each test runs once per engine on the rows of addData, loaded again for every run, so a state
// saved in one test does not reach the next.
class tst_frmGareAward : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerTenderWindows(); }

    void storedCodes_data() { addEngineRows(); }
    void storedCodes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        // Both the Null state and the unknown 7 open as "Da esperire". Saving without touching
        // anything then writes 0, and no question is asked because the user changed nothing.
        for (const int rid : {401, 402}) {
            Gare w(session, kGare);
            QVERIFY(w.open(byId(rid)));
            QCOMPARE(w.text("optEsperire"), QStringLiteral("1"));
            QVERIFY(w.press(ButtonState::Salva));
            QCOMPARE(w.scalar(QStringLiteral("SELECT Aggiudicata FROM Gare WHERE RID = %1").arg(rid)).toInt(), 0);
            QVERIFY(w.messages().isEmpty());
        }
    }

    void confirmationAndPages_data() { addEngineRows(); }
    void confirmationAndPages()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(403)));
        // The question is asked only while editing, so the test first makes sure that the record
        // opened in edit.
        QVERIFY(w.window()->isEditing());
        QCOMPARE(tabs(w)->count(), 9);

        choose(w, "optAggiudicazioneSi", vbNo);
        // One message only: turning the old option back on after No must not raise the question a
        // second time.
        QCOMPARE(w.messages(), QStringList{kQuestion});
        // The mask drops the default-button bits and keeps the button set and icon: vbYesNo 4 +
        // vbExclamation 48 = 52.
        QCOMPARE(w.answers().requests().value(0).style & 0xFF, vbYesNo + vbExclamation);
        QCOMPARE(w.text("optEsperire"), QStringLiteral("1"));
        QCOMPARE(tabs(w)->count(), 9);

        choose(w, "optAggiudicazioneSi", vbYes);
        QCOMPARE(w.messages().size(), 2);
        // An awarded state adds six pages to the nine basic ones. Choosing optEsperita below takes
        // them away again.
        QCOMPARE(tabs(w)->count(), 15);
        QCOMPARE(tabs(w)->tabText(10), QStringLiteral("Prgt.Esecutiva"));
        QCOMPARE(tabs(w)->tabToolTip(10), QStringLiteral("Progettazione Esecutiva"));
        QCOMPARE(tabs(w)->tabData(12).toString(), QStringLiteral("Documenti"));
        // The remembered code moves on only after a Yes: 1 here, then 3 for optEsperita. It is the
        // state that a later No would bring back.
        QCOMPARE(w.window()->awardState().remembered(), 1);
        choose(w, "optEsperita", vbYes);
        QCOMPARE(tabs(w)->count(), 9);
        QCOMPARE(w.window()->awardState().remembered(), 3);

        // A new record asks nothing.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Nuovo));
        // Still the three earlier questions, so neither the cancel nor the default state of the
        // new record asked anything.
        QCOMPARE(w.messages().size(), 3);
        QCOMPARE(tabs(w)->count(), 9);
    }

    void awardedPages_data() { addEngineRows(); }
    void awardedPages()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Gare w(session, kGare, QStringLiteral("1000"));
        QVERIFY(w.open(byId(404)));
        QCOMPARE(tabs(w)->count(), 15);
        // After loading an awarded record in view, page 10 reads "Progettazione", while
        // confirmationAndPages, which reaches the state through the option in edit, expects
        // "Prgt.Esecutiva".
        QCOMPARE(tabs(w)->tabText(10), QStringLiteral("Progettazione"));
        // View asks nothing.
        w.child<QRadioButton>("optEsperita")->setChecked(true);
        QVERIFY(w.messages().isEmpty());
        // Refreshing loads the stored state again, so the option switched in view is lost and the
        // fifteen pages are there.
        QVERIFY(w.press(ButtonState::Aggiorna));
        QCOMPARE(tabs(w)->count(), 15);

        // Page 11 exists only for an awarded tender. Moving on to 405, which has nine pages,
        // removes the current page, and the selection must fall back to the first one.
        tabs(w)->setCurrentIndex(11);
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QStringLiteral("405"));
        QCOMPARE(tabs(w)->count(), 9);
        QCOMPARE(tabs(w)->currentIndex(), 0);
    }

    void firmAndPanels_data() { addEngineRows(); }
    void firmAndPanels()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(406)));
        QCOMPARE(w.text("txtImpresa"), QStringLiteral("78"));
        // After No both the option and the firm stay as they were: the firm may be emptied only
        // once the change is confirmed.
        choose(w, "optEsperita", vbNo);
        QCOMPARE(w.text("optAggiudicazioneNo"), QStringLiteral("1"));
        QCOMPARE(w.text("txtImpresa"), QStringLiteral("78"));
        QVERIFY(shown(w, "pctImpresa"));
        // Confirming a state without a winner empties the firm and hides its panel.
        choose(w, "optEsperita", vbYes);
        QCOMPARE(w.text("txtImpresa"), QString());
        QVERIFY(!shown(w, "pctImpresa"));

        choose(w, "optEsclusa", vbYes);
        QVERIFY(shown(w, "txtMotivazione"));
        w.type("txtMotivazione", QStringLiteral("Documenti mancanti"));
        // Leaving the excluded state hides the reason but keeps its text, which the last check
        // finds in the saved row.
        choose(w, "optAggiudicazioneSi", vbYes);
        QVERIFY(!shown(w, "txtMotivazione"));
        QVERIFY(!shown(w, "pctDataUltimazione"));
        choose(w, "optUltimata", vbYes);
        QVERIFY(shown(w, "pctDataUltimazione"));
        QVERIFY(w.press(ButtonState::Salva));
        // Only the firm becomes NULL; its discount 5 and the threshold 3 stay. Code 6 is the one
        // stored for optUltimata.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare WHERE RID = 406 AND FK_Impresa IS NULL AND "
                                         "RibassoImpresa = 5 AND SogliaAnomalia = 3 AND Aggiudicata = 6"))
                     .toInt(),
                 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Motivazione FROM Gare WHERE RID = 406")).toString(),
                 QStringLiteral("Documenti mancanti"));
    }

    void visitDates_data() { addEngineRows(); }
    void visitDates()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(403)));
        // Selects the page of the visit fields first, since shown() is false for a field whose
        // parent is hidden.
        tabs(w)->setCurrentIndex(1);
        auto *date = w.child<DatePicker>("dtpDataSopralluogo");
        w.type("chkSopralluogo", QStringLiteral("1"));
        QVERIFY(shown(w, "dtpDataSopralluogo"));
        date->setValue(QDate(2024, 3, 1));
        w.type("txtIndirizzoSopralluogo", QStringLiteral("Via Roma 1"));
        QVERIFY(shown(w, "txtIndirizzoSopralluogo"));
        // Clearing the box hides both fields but treats them differently: the date is emptied,
        // while the address keeps its text and is back when the box is ticked again.
        w.type("chkSopralluogo", QStringLiteral("0"));
        QVERIFY(!shown(w, "dtpDataSopralluogo"));
        QVERIFY(!shown(w, "txtIndirizzoSopralluogo"));
        QVERIFY(date->value().isNull());
        w.type("chkPresaVisione", QStringLiteral("1"));
        QVERIFY(shown(w, "txtIndirizzoPresaVisione"));
        w.type("chkPresaVisione", QStringLiteral("0"));
        QVERIFY(!shown(w, "txtIndirizzoPresaVisione"));
        w.type("chkSopralluogo", QStringLiteral("1"));
        QVERIFY(shown(w, "dtpDataSopralluogo"));
        QVERIFY(date->value().isNull());
        QCOMPARE(w.text("txtIndirizzoSopralluogo"), QStringLiteral("Via Roma 1"));
    }

    // The derived amounts, each when its field is left.
    void amounts_data() { addEngineRows(); }
    void amounts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(403)));
        // Typing alone is not enough, as the amounts are worked out when the field is left.
        const auto typed = [&](const char *field, const QString &text) {
            w.type(field, text);
            leave(w, field);
        };
        typed("txtImportoRibasso", QStringLiteral("100.000,00"));
        typed("txtRaggiungimentoSAL", QStringLiteral("30.000,00"));
        typed("txtPercRibasso", QStringLiteral("12,345"));
        // 100.000,00 less 12,345 % is 87.655,00. Divided by the 30.000,00 of each SAL this gives
        // 2,9218, shown as 2,92.
        QCOMPARE(w.text("txtImportoRibassoCalcolato"), QStringLiteral("87.655,00"));
        QCOMPARE(w.text("lblMaxSAL"), QStringLiteral("2,92"));
        typed("txtPercRibasso", QStringLiteral("150"));
        // A discount above 100 is cut to 100, which brings both the discounted amount and the
        // number of SAL to zero.
        QCOMPARE(w.text("txtPercRibasso"), QStringLiteral("100,000"));
        QCOMPARE(w.text("txtImportoRibassoCalcolato"), QStringLiteral("0,00"));
        QCOMPARE(w.text("lblMaxSAL"), QStringLiteral("0,00"));
        // Exactly 100 stays, and leaves nothing.
        typed("txtPercRibasso", QStringLiteral("100"));
        QCOMPARE(w.text("txtPercRibasso"), QStringLiteral("100,000"));
        QCOMPARE(w.text("txtImportoRibassoCalcolato"), QStringLiteral("0,00"));
        typed("txtPercRibasso", QString());
        // An empty percentage counts as no discount, so the full base comes back.
        QCOMPARE(w.text("txtImportoRibassoCalcolato"), QStringLiteral("100.000,00"));
        // The base changed later leaves the discounted amount.
        typed("txtImportoRibasso", QStringLiteral("50.000,00"));
        QCOMPARE(w.text("txtImportoRibassoCalcolato"), QStringLiteral("100.000,00"));
        typed("txtRibassoImpresa", QStringLiteral("150"));
        QCOMPARE(w.text("txtRibassoImpresa"), QStringLiteral("100,000"));
        typed("txtSogliaAnomalia", QStringLiteral("150"));
        // The anomaly threshold, unlike the two discounts, is not cut to 100.
        QVERIFY(w.text("txtSogliaAnomalia") != QStringLiteral("100,000"));

        // Puts the base back to 100.000,00, because the two parts below are split from it.
        typed("txtImportoRibasso", QStringLiteral("100.000,00"));
        w.type("chkCorpo", QStringLiteral("1"));
        QVERIFY(!w.child("pctCorpoMisura")->isEnabled());
        w.type("chkMisura", QStringLiteral("1"));
        QVERIFY(w.child("pctCorpoMisura")->isEnabled());
        QVERIFY(!w.child("pctCorpoMisura")->isHidden());
        typed("txtImportoCorpo", QStringLiteral("60.000,00"));
        // Each part is the base less the other: 100.000 - 60.000 = 40.000. It works both ways, so
        // 70.000 in the second field turns the first into 30.000.
        QCOMPARE(w.text("txtImportoMisura"), QStringLiteral("40.000,00"));
        typed("txtImportoMisura", QStringLiteral("70.000,00"));
        QCOMPARE(w.text("txtImportoCorpo"), QStringLiteral("30.000,00"));
        w.type("chkCorpo", QStringLiteral("0"));
        QVERIFY(w.child("pctCorpoMisura")->isHidden());

        auto *start = w.child<DatePicker>("dtpDataInizioLavori");
        start->setValue(QDate(2024, 3, 1));
        typed("txtTempoPrevisto", QStringLiteral("30"));
        // The start day is not counted: 1 March plus 30 days is 31 March.
        QCOMPARE(w.text("lblDataPrevistaFineLavori"), QStringLiteral("31/03/2024"));
        start->setValue(QDate(2024, 1, 1));
        typed("txtTempoPrevisto", QStringLiteral("1.200"));
        // The dot in 1.200 groups thousands. From 1 January 2024, 366 + 365 + 365 = 1096 days lead
        // to 1 January 2027, and the other 104 to 15 April.
        QCOMPARE(w.text("lblDataPrevistaFineLavori"), QStringLiteral("15/04/2027"));
        typed("txtTempoPrevisto", QStringLiteral("0"));
        QCOMPARE(w.text("lblDataPrevistaFineLavori"), QString());
        typed("txtTempoPrevisto", QStringLiteral("30"));
        // Emptying the start date clears the planned end at once, with no field being left.
        start->setValue(QVariant());
        QCOMPARE(w.text("lblDataPrevistaFineLavori"), QString());

        const struct {
            const char *quantity;
            const char *price;
            const char *total;
        } lines[] = {{"3", "2,50", "7,50"}, {"5", "2,50", "12,50"}, {"3", "x", "0,00"}};
        for (const auto &line : lines) {
            w.type("txtQuantita", QLatin1String(line.quantity));
            typed("txtImportoUnitario", QLatin1String(line.price));
            QCOMPARE(w.text("txtImportoSubappaltato"), QLatin1String(line.total));
        }
        QVERIFY(w.messages().isEmpty());

        // An unknown unit code brings one notice. The field is then emptied and its tag set to 0,
        // so no code stays behind it.
        w.answers().answer(zelmor::ui::vbOK);
        typed("txtUM", QStringLiteral("ZZ"));
        QCOMPARE(w.messages().value(0), QStringLiteral("Codice: ZZ inesistente!"));
        QCOMPARE(w.text("txtUM"), QString());
        QCOMPARE(w.child("txtUM")->property("tag").toString(), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_frmGareAward)
#include "tst_frmgare_award.moc"
