// The surety policies of a tender on both engines: the toolbar states, the pages shown,
// the definitive page following the provisional insurer, the required fields, the save
// of every entered kind in one transaction, the insurer search and the delete of the
// page's policy.

#include "BrowseStandIn.h"
#include "FailingInsert.h"
#include "GareFixture.h"

#include <RecordWindowDriver.h>

#include <DatePicker.h>
#include <Globals.h>
#include <TenderWindows.h>
#include <frmPolizzeFidejussorie.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;

namespace {

const QString kName = QStringLiteral("frmPolizzeFidejussorie");
using Polizze = RecordWindowDriver<frmPolizzeFidejussorie>;
// Longer than 30 characters, so the window title must cut it: it shows "Lavori di manutenzione
// straord" followed by " ...".
const QString kSubject = QStringLiteral("Lavori di manutenzione straordinaria strade");

// Tender 42 (number 42, a subject of 43 characters), contact 3 "Assicura" (number 12)
// without category, 4 another user's private contact.
void addData(TestSession &s)
{
    // insurerSearch() also relies on contacts that are not inserted below: "Comune di Roma",
    // "Impresa Edile" and the contact with number 78, whose RID is 2.
    addTenderCodes(s);
    s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, Aggiudicata, OpereSubappalto) VALUES (42, 42, '%1', "
                          "0, 1)")
               .arg(kSubject));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) VALUES "
                          "(3, 12, 0, 'Assicura', 0, 0), (4, 13, 0, 'Privato Altrui', 1, 5)"));
}

// Kept apart from addData() so tests can first see the tender without policies. The null cost
// checks how an empty amount in a stored policy is shown, as opposed to a missing policy.
void addProvisional(TestSession &s)
{
    s.exec(
        QStringLiteral("INSERT INTO PolizzeProvvisorie (RID, FK_Gara, FK_Compagnia, DataEmissione, ImportoGarantito, "
                       "CostoPolizza, Incameramento) VALUES (7, 42, 3, '2024-03-01', 1500.5, NULL, 0)"));
}

// Sends the focus-out event straight to the box, because the insurer code is looked up when the
// box is left and a window that is not active gets no real focus change.
void leave(Polizze &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

DatePicker *picker(Polizze &w, const char *name)
{
    return w.child<DatePicker>(name);
}

// The insurer box shows the contact's number while its tag property holds the contact's RID. For
// "Assicura" these are 12 and 3, and a tag of 0 means the code matched no contact.
QString tag(Polizze &w, const char *box)
{
    return w.child(box)->property("tag").toString();
}

QVariantMap gara(Polizze &w)
{
    return w.row(QStringLiteral("SELECT * FROM Gare WHERE RID = 42"));
}

} // namespace

// The tests work through the toolbar and fields using RecordWindowDriver, then check the tables
// through the session. Each one starts from its own database, so policy counts can be compared
// with exact numbers.
class tst_frmPolizze : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerTenderWindows(); }
    // ModalitaRemota is a global that display() sets to 1. Qt Test calls init() before every data
    // row, so the value is cleared even when a failed check leaves the test early.
    void init() { ModalitaRemota = 0; }

    void display_data() { addEngineRows(); }
    void display()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        {
            Polizze w(session, kName, QStringLiteral("1111"));
            QVERIFY(w.open(byId(42)));
            // One character for each toolbar button, with 1 for an enabled one. The string for a
            // missing tender below has just two of them, refresh and print.
            QCOMPARE(w.buttons(), QStringLiteral("010010000110"));
            // The tender number is padded to five digits, so 42 becomes 00042.
            QCOMPARE(w.child<QPushButton>("cmdGara")->text(), QStringLiteral("00042"));
            QCOMPARE(w.text("lblOggettoGara"), kSubject);
            QCOMPARE(w.window()->windowTitle(),
                     QStringLiteral("Polizze: ") + kSubject.left(30) + QStringLiteral(" ..."));
            QCOMPARE(w.window()->findChild<QTabBar *>(QStringLiteral("tbsMain"))->tabText(3),
                     QStringLiteral("Stato Finale"));
            // The four pages use the same widget names with a different ending, so one loop checks
            // them all.
            for (const char *suffix : {"PRO", "DEF", "CAR", "Stato"}) {
                // A QByteArray lets the suffix be joined to the name literals below, as two plain
                // char pointers cannot be added.
                const QByteArray s(suffix);
                // -1 marks a page without a stored policy. Its amount is then blank and not
                // "0,00".
                QCOMPARE(w.text("lblRID" + s), QStringLiteral("-1"));
                QVERIFY(picker(w, "dtpDataEmissione" + s)->value().isNull());
                QCOMPARE(w.text("txtImportoGarantito" + s), QString());
                QCOMPARE(w.text("chkIncameramento" + s), QStringLiteral("0"));
            }
            QVERIFY(w.press(ButtonState::Modifica));
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
            // The amount box follows the tick: ticking enables it, and unticking both empties and
            // disables it, so no hidden amount is left behind.
            w.type("chkIncameramentoPRO", QStringLiteral("1"));
            QVERIFY(w.child("txtImportoIncameramentoPRO")->isEnabled());
            w.type("txtImportoIncameramentoPRO", QStringLiteral("5,00"));
            w.type("chkIncameramentoPRO", QStringLiteral("0"));
            QCOMPARE(w.text("txtImportoIncameramentoPRO"), QString());
            QVERIFY(!w.child("txtImportoIncameramentoPRO")->isEnabled());
        }
        {
            // A tender that does not exist offers refresh and print only.
            Polizze w(session, kName, QStringLiteral("1111"));
            QVERIFY(w.open(byId(0)));
            QCOMPARE(w.buttons(), QStringLiteral("000000000110"));
            // The button is disabled here, so the press is refused and editing cannot start
            // without a tender.
            QVERIFY(!w.press(ButtonState::Modifica));
        }
        // The earlier windows are gone by now, and the next one reads the new row when it opens.
        addProvisional(session);
        {
            Polizze w(session, kName, QStringLiteral("1111"));
            QVERIFY(w.open(byId(42)));
            QCOMPARE(w.text("lblRIDPRO"), QStringLiteral("7"));
            QCOMPARE(w.text("txtCompagniaPRO"), QStringLiteral("12"));
            QCOMPARE(w.text("lblCompagniaPRO"), QStringLiteral("Assicura"));
            // Amounts are shown in Italian format, so 1500.5 becomes "1.500,50". The null cost of
            // a stored policy reads "0,00", unlike the blank on a page without a policy.
            QCOMPARE(w.text("txtImportoGarantitoPRO"), QStringLiteral("1.500,50"));
            QCOMPARE(w.text("txtCostoPolizzaPRO"), QStringLiteral("0,00"));
            QCOMPARE(picker(w, "dtpDataEmissionePRO")->value().toDate(), QDate(2024, 3, 1));
            // The definitive page shows the provisional insurer.
            QCOMPARE(w.text("lblRIDDEF"), QStringLiteral("-1"));
            // RID -1 on this page means no definitive policy exists, so the insurer shown can only
            // come from the provisional one.
            QCOMPARE(w.text("txtCompagniaDEF"), QStringLiteral("12"));
            QCOMPARE(w.text("lblCompagniaDEF"), QStringLiteral("Assicura"));
            QCOMPARE(tag(w, "txtCompagniaDEF"), QStringLiteral("3"));
        }
        session.exec(
            QStringLiteral("INSERT INTO PolizzeStato (RID, FK_Gara, FK_Compagnia, DataEmissione) VALUES (12, 42, "
                           "3, '2024-05-02')"));
        {
            OpenRequest request;
            // With a text in the request, rid is the key of a policy and not of a tender. "SPS"
            // leads to PolizzeStato, where row 12 points to tender 42, and the window opens on
            // that policy's page.
            request.rid = 12;
            request.text = QStringLiteral("SPS");
            Polizze w(session, kName, QStringLiteral("1111"));
            QVERIFY(w.open(request));
            QCOMPARE(w.rid(), QStringLiteral("42"));
            auto *tabs = w.window()->findChild<QTabBar *>(QStringLiteral("tbsMain"));
            QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Stato Finale"));
            QCOMPARE(w.text("lblRIDStato"), QStringLiteral("12"));
        }
        {
            // A policy deleted meanwhile: no tender.
            OpenRequest request;
            request.rid = 99;
            request.text = QStringLiteral("SPC");
            Polizze w(session, kName, QStringLiteral("1111"));
            // Opening still succeeds when the policy is not found. The window then looks as it
            // does for a missing tender, with only refresh and print enabled.
            QVERIFY(w.open(request));
            QCOMPARE(w.text("lblRIDPRO"), QStringLiteral("-1"));
            QCOMPARE(w.buttons(), QStringLiteral("000000000110"));
        }
        {
            // Set before the window is built and opened, because this mode opens the pages already
            // in editing, without a press of Modifica.
            ModalitaRemota = 1;
            Polizze w(session, kName, QStringLiteral("1111"));
            QVERIFY(w.open(byId(42)));
            QCOMPARE(w.buttons(), QStringLiteral("001110000010"));
            // Cancelling in remote mode reads the pages again and leaves the edit.
            w.type("txtImportoGarantitoPRO", QStringLiteral("9,00"));
            QVERIFY(w.press(ButtonState::Annulla));
            QVERIFY(!w.window()->isEditing());
            // The typed 9,00 is gone and the stored amount is back, so the cancel read the
            // database again.
            QCOMPARE(w.text("txtImportoGarantitoPRO"), QStringLiteral("1.500,50"));
        }
    }

    void required_data() { addEngineRows(); }
    void required()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Polizze w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(byId(42)));
        QVERIFY(w.press(ButtonState::Modifica));
        // The date of issue is what makes a kind count as entered. With it set and only the cost
        // filled, the insurer and the guaranteed amount are still missing, hence the two lines in
        // the message.
        picker(w, "dtpDataEmissionePRO")->setValue(QDate(2024, 1, 10));
        w.type("txtCostoPolizzaPRO", QStringLiteral("100,00"));
        // A kind without its date of issue is not checked, whatever it holds.
        w.type("chkIncameramentoCAR", QStringLiteral("1"));
        // Each refused save shows one message, so an OK is queued before each attempt.
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n [Polizza Provvisoria Compagnia] è obbligatorio.\n"
                                                       " [Polizza Provvisoria Importo Garantito] è obbligatorio.\n"));
        QVERIFY(w.window()->isEditing());
        // The tick makes the matching amount required as well. Its line comes after those for the
        // fields that were already missing.
        w.type("chkIncameramentoPRO", QStringLiteral("1"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QVERIFY(w.messages().value(1).endsWith(
            QStringLiteral(" [Polizza Provvisoria Importo Incameramento] è obbligatorio.\n")));

        // No contact has number 55. Leaving the box reports the code padded to four digits and
        // sets the tag to 0, so no earlier contact stays linked to the new text.
        w.type("txtCompagniaPRO", QStringLiteral("55"));
        w.answers().answer(vbOK);
        leave(w, "txtCompagniaPRO");
        QCOMPARE(w.messages().value(2), QStringLiteral("Codice: 0055 inesistente!"));
        QCOMPARE(tag(w, "txtCompagniaPRO"), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeProvvisorie")).toInt(), 0);
    }

    void save_data() { addEngineRows(); }
    void save()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        // The stored policy has insurer 1 and cost 20, so the switch to insurer 3 and the new cost
        // of 30 can be told from the starting values.
        session.exec(QStringLiteral("INSERT INTO PolizzeDefinitive (RID, FK_Gara, FK_Compagnia, DataEmissione, "
                                    "ImportoGarantito, CostoPolizza) VALUES (5, 42, 1, '2024-02-01', 10, 20)"));
        // Only the C.A.R. inserts fail. The provisional insert and the definitive update can
        // succeed on their own, and must still be undone with the rest.
        failInsertsOf(session, QStringLiteral("PolizzeCAR"));
        // Saving policies must leave the tender's own row alone. This copy is compared with it at
        // the end.
        const QVariantMap before = session.row(QStringLiteral("SELECT * FROM Gare WHERE RID = 42"));
        Polizze w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(byId(42)));
        QVERIFY(w.press(ButtonState::Modifica));
        picker(w, "dtpDataEmissionePRO")->setValue(QDate(2024, 1, 10));
        w.type("txtCompagniaPRO", QStringLiteral("12"));
        leave(w, "txtCompagniaPRO");
        QCOMPARE(w.text("lblCompagniaPRO"), QStringLiteral("Assicura"));
        // The definitive page follows the insurer confirmed on the provisional page.
        QCOMPARE(tag(w, "txtCompagniaDEF"), QStringLiteral("3"));
        w.type("txtImportoGarantitoPRO", QStringLiteral("1.234,50"));
        w.type("txtCostoPolizzaPRO", QStringLiteral("50"));
        w.type("chkIncameramentoPRO", QStringLiteral("1"));
        // The box is not empty, so text that is no number gets past the required check. It is
        // stored as null, as checked after the save.
        w.type("txtImportoIncameramentoPRO", QStringLiteral("abc"));
        // The capital O is part of this widget's name. Qt matches object names with regard to
        // case, so the usual spelling would not find it.
        w.type("txtCOstoPolizzaDEF", QStringLiteral("30,00"));
        // A C.A.R. policy whose insert fails: nothing of the save remains.
        picker(w, "dtpDataEmissioneCAR")->setValue(QDate(2024, 1, 11));
        w.type("txtCompagniaCAR", QStringLiteral("12"));
        leave(w, "txtCompagniaCAR");
        w.type("txtImportoGarantitoCAR", QStringLiteral("1"));
        w.type("txtCostoPolizzaCAR", QStringLiteral("1"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QVERIFY(w.window()->isEditing());
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeProvvisorie")).toInt(), 0);
        // The cost is still 20 and not the 30 typed above, so the definitive update was rolled
        // back with the failed insert.
        QCOMPARE(session.scalar(QStringLiteral("SELECT CostoPolizza FROM PolizzeDefinitive WHERE RID = 5")).toDouble(),
                 20.0);

        // Without its date the C.A.R. page no longer counts as entered, although its other fields
        // are still filled. The saves below therefore do not attempt the failing insert.
        picker(w, "dtpDataEmissioneCAR")->setValue(QVariant());
        {
            // The begin refused: the database object cannot connect for it (the focus
            // out of the insurer, whose check would read the contacts first).
            w.child("txtImportoGarantitoPRO")->setFocus();
            ErrorWindowCloser closer;
            // Kept so the working connection can be restored. The open one must be ended first, or
            // the save would go on using it and never meet the bad string.
            const QString connection = mAdo->getStrConnection();
            mAdo->TerminateConnection();
            mAdo->setStrConnection(QStringLiteral("Provider=Nessuno;Data Source=/nessuna/cartella/db.sqlite"));
            // The count is taken before the save, so only an error window raised by this attempt
            // satisfies the wait below.
            const int windows = closer.closed();
            QVERIFY(!w.press(ButtonState::Salva));
            QTRY_VERIFY(closer.closed() > windows);
            mAdo->setStrConnection(connection);
            // The connection has to work again before the last save, which writes the same edits
            // the window has kept through both failures.
            QVERIFY(mAdo->Connect(connection, QStringLiteral("test")));
            QVERIFY(w.window()->isEditing());
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeProvvisorie")).toInt(), 0);
        }
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(!w.window()->isEditing());
        const QVariantMap pro = session.row(QStringLiteral("SELECT * FROM PolizzeProvvisorie"));
        // The columns were created in mixed case, but the keys of this map are upper case and
        // QVariantMap lookups respect case.
        QCOMPARE(pro.value("FK_GARA").toInt(), 42);
        QCOMPARE(pro.value("FK_COMPAGNIA").toInt(), 3);
        // The Italian text "1.234,50" is read with the point as thousands separator and the comma
        // as decimal sign, giving 1234.5.
        QCOMPARE(pro.value("IMPORTOGARANTITO").toDouble(), 1234.5);
        QCOMPARE(pro.value("INCAMERAMENTO").toInt(), 1);
        QVERIFY(pro.value("IMPORTOINCAMERAMENTO").isNull());
        QCOMPARE(session.scalar(QStringLiteral("SELECT CostoPolizza FROM PolizzeDefinitive WHERE RID = 5")).toDouble(),
                 30.0);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeCAR")).toInt(), 0);
        // The page takes over the key of the row just inserted, so it no longer shows -1.
        QCOMPARE(w.text("lblRIDPRO"), pro.value("RID").toString());
        QCOMPARE(session.row(QStringLiteral("SELECT * FROM Gare WHERE RID = 42")), before);
    }

    void insurerSearch_data() { addEngineRows(); }
    void insurerSearch()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        // Takes the place of the search window: it records each request and returns the RID set by
        // answer(), here contact 3.
        BrowseStandIn browse;
        Polizze w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(byId(42)));
        QVERIFY(w.press(ButtonState::Modifica));
        browse.answer(3);
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QCOMPARE(browse.requests.size(), 1);
        const BrowseRequest request = browse.requests.at(0);
        QVERIFY(!request.showNew);
        QCOMPARE(request.filterColumn, 2);
        // Runs the query the window handed over, with its own bound values, to see which contacts
        // a user would really be offered.
        const AdoRecordset rs = mAdo->getNewRecordset(request.sql, request.values, QStringLiteral("test"));
        QStringList names;
        for (; rs && !rs->eof(); rs->MoveNext())
            names << rs->value(2).toString();
        // Sorted here so the check does not depend on the order in which an engine returns the
        // rows.
        names.sort();
        // "Privato Altrui" is absent, so another user's private contact is not offered. "Assicura"
        // is present although it has no category.
        QCOMPARE(names, (QStringList{"Assicura", "Comune di Roma", "Impresa Edile"}));
        // A contact chosen by search has the same effect as a typed code: the provisional page
        // shows it and the definitive page follows.
        QCOMPARE(w.text("lblCompagniaPRO"), QStringLiteral("Assicura"));
        QCOMPARE(w.text("lblCompagniaDEF"), QStringLiteral("Assicura"));
        QCOMPARE(tag(w, "txtCompagniaDEF"), QStringLiteral("3"));
        // F3 on the definitive page opens nothing.
        QTest::keyClick(w.child<QLineEdit>("txtCompagniaDEF"), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 1);
        QTest::keyClick(w.child<QLineEdit>("txtCompagniaCAR"), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 2);

        // F5 with a typed code in the focused field saves that contact.
        w.window()->show();
        auto *box = w.child<QLineEdit>("txtCompagniaPRO");
        // Real focus is needed here, since the case is a code that has not been left yet.
        // Activation reaches the window through the event loop, hence the long wait for the focus.
        w.window()->activateWindow();
        box->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 10000);
        // Date, amount and cost are all filled, so the insurer code alone decides whether the save
        // goes through.
        picker(w, "dtpDataEmissionePRO")->setValue(QDate(2024, 1, 10));
        w.type("txtImportoGarantitoPRO", QStringLiteral("1"));
        w.type("txtCostoPolizzaPRO", QStringLiteral("1"));
        // The box keeps the focus, so no focus-out has looked up this code. The save has to check
        // it itself, or it would store contact 3 from the search above.
        w.type("txtCompagniaPRO", QStringLiteral("55"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QVERIFY(w.window()->isEditing());
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeProvvisorie")).toInt(), 0);
        // The refused save showed a message, so the focus is set again before the next code is
        // typed.
        box->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 10000);
        w.type("txtCompagniaPRO", QStringLiteral("78"));
        QVERIFY(w.press(ButtonState::Salva));
        // Number 78 belongs to the contact with RID 2. Any other key would mean that the save used
        // an earlier lookup.
        QCOMPARE(session.scalar(QStringLiteral("SELECT FK_Compagnia FROM PolizzeProvvisorie")).toInt(), 2);
    }

    void deletePolicy_data() { addEngineRows(); }
    void deletePolicy()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Polizze w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(byId(42)));
        // No policy on the page: nothing is asked.
        QVERIFY(w.press(ButtonState::Cancella));
        QVERIFY(w.messages().isEmpty());
        addProvisional(session);
        session.exec(
            QStringLiteral("INSERT INTO PolizzeCAR (RID, FK_Gara, FK_Compagnia, DataEmissione) VALUES (8, 42, 3, "
                           "'2024-03-01')"));
        // The two policies were added behind the open window, so the pages must be read again
        // before there is anything to delete.
        w.press(ButtonState::Aggiorna);
        QCOMPARE(w.text("lblRIDPRO"), QStringLiteral("7"));
        w.answers().answer(vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare la polizza selezionata?"));
        // Only the icon bits of the style are compared, so the choice of buttons does not matter
        // here.
        QCOMPARE(w.answers().requests().at(0).style & 0xF0, int(zelmor::ui::vbExclamation));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeProvvisorie")).toInt(), 1);
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeProvvisorie")).toInt(), 0);
        // The C.A.R. policy belongs to the same tender and survives, so the delete acts on the
        // policy of the page shown and not on all policies of the tender.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM PolizzeCAR")).toInt(), 1);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare")).toInt(), 1);
        // After the delete the page is back to its state without a policy, while the C.A.R. page
        // still shows row 8.
        QCOMPARE(w.text("lblRIDPRO"), QStringLiteral("-1"));
        QCOMPARE(w.text("lblRIDCAR"), QStringLiteral("8"));
    }
};

QTEST_MAIN(tst_frmPolizze)
#include "tst_frmpolizze.moc"
