// The provinces on both engines: the menu's new province, cancel, the letter case of
// code and region, the mandatory region and an unknown region code, a stored code typed
// into a new province, the delete question, the picker from its button, F3 in the code
// and F3 in view, the region's "Nuovo" editor (a recording stand-in) and the unload
// event the opener waits for.

#include "BrowseStandIn.h"
#include "CodeTableTest.h"
#include "RecordingWindow.h"

#include <ButtonState.h>
#include <WindowRegistry.h>
#include <frmProvince.h>

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace zelmor::test;
using zelmor::ui::vbInformation;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;
using zelmor::ui::vbYesNo;

namespace {

const QString kName = QStringLiteral("frmProvince");
using Driver = RecordWindowDriver<frmProvince>;

// The IDs are fixed because the cases compare them: Milano (21) belongs to Lombardia (12) and
// Torino (22) to Piemonte (13).
void addData(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LO', 'Lombardia')"));
    s.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (13, 'PI', 'Piemonte')"));
    s.exec(
        QStringLiteral("INSERT INTO Province (RID, CODICE, DESCRIZIONE, FK_REGIONE) VALUES (21, 'MI', 'Milano', 12)"));
    s.exec(
        QStringLiteral("INSERT INTO Province (RID, CODICE, DESCRIZIONE, FK_REGIONE) VALUES (22, 'TO', 'Torino', 13)"));
}

// Hands the field a focus-out event directly, so its lookup runs without real keyboard focus.
// sendEvent() is synchronous: when this returns, the texts, the tag and a possible message can be
// checked. The event may live on the stack, since sendEvent() does not take it over.
void leave(Driver &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

// The region's ID kept behind the typed code: "12" once LO is resolved, "0" after an unknown code,
// "-1" in a new province whose region was not touched.
QString tag(Driver &w)
{
    return w.child("txtRegione")->property("tag").toString();
}

} // namespace

// Each case drives a real window through the driver, which is given the window name and the
// rights. opening(-1, true) starts a new province, and opening(21) shows a stored one in view.
class tst_frmProvince : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The province window opens its region editor by this name, so the recorder takes the
        // editor's place. The registration stays for all the cases below.
        WindowRegistry::instance().registerWindow(QStringLiteral("frmSimpleForm"),
                                                  [] { return new RecordingWindow(QStringLiteral("frmSimpleForm")); });
    }
    // The list of started windows is static and shared by the cases. Without the clearing, at(0)
    // could be a window of an earlier case.
    void init() { RecordingWindow::started().clear(); }

    void editingAndSaving_data() { addEngineRows(); }
    void editingAndSaving()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1, true)));
        // Three masks recur in this case: this one while a new province is typed, "100000000100"
        // with no province shown, and "110010000100" with a stored one in view.
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Province"));
        QCOMPARE(w.window()->size(), QSize(598, 191));
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
        QCOMPARE(w.text("txtCodice"), QString());
        QCOMPARE(w.rid(), QStringLiteral("-1"));

        QVERIFY(w.press(ButtonState::Nuovo));
        // Typed in lower case on purpose: the code must come out as "PV", while the description
        // keeps its letters as typed.
        QTest::keyClicks(w.child<QLineEdit>("txtCodice"), QStringLiteral("pv"));
        QTest::keyClicks(w.child<QLineEdit>("txtDescrizione"), QStringLiteral("Pavia"));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("PV"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Pavia"));
        const QString missing = QStringLiteral("Attenzione:\n - Campo [Regione] Obbligatorio.\n");
        // The answer is queued before the press, because the message box is raised and answered
        // inside it. The messages pile up over the whole case, hence the rising indexes 0 to 3.
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(0), missing);

        // An unknown region is emptied and counts as missing.
        QTest::keyClicks(w.child<QLineEdit>("txtRegione"), QStringLiteral("zz"));
        QCOMPARE(w.text("txtRegione"), QStringLiteral("ZZ"));
        w.answers().answer(vbOK);
        leave(w, "txtRegione");
        QCOMPARE(w.messages().value(1), QStringLiteral("Codice: ZZ inesistente!"));
        QCOMPARE(w.text("txtRegione"), QString());
        // Not the "-1" of an untouched field. The save must treat both as a missing region, and
        // the next press checks that for "0".
        QCOMPARE(tag(w), QStringLiteral("0"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(2), missing);
        // A refused save must not lose what was already typed.
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Pavia"));

        QTest::keyClicks(w.child<QLineEdit>("txtRegione"), QStringLiteral("lo"));
        leave(w, "txtRegione");
        QCOMPARE(w.text("lblRegione"), QStringLiteral("Lombardia"));
        QCOMPARE(tag(w), QStringLiteral("12"));
        QVERIFY(w.press(ButtonState::Salva));
        // FK_REGIONE is the 12 from the field's tag, not the typed code.
        QCOMPARE(w.row(QStringLiteral("SELECT CODICE, DESCRIZIONE, FK_REGIONE FROM Province WHERE CODICE = 'PV'")),
                 (QVariantMap{{"CODICE", "PV"}, {"DESCRIZIONE", "Pavia"}, {"FK_REGIONE", 12}}));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Provincia: Pavia"));
        QCOMPARE(w.buttons(), QStringLiteral("110010000100"));
        QCOMPARE(w.messages().size(), 3);

        // A stored code typed into a new province opens it in edit, its code locked.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("MI"));
        leave(w, "txtCodice");
        // Leaving the code field finds MI in the table and loads province 21 in place of the new
        // record. Going on as new would try to store the same code twice.
        QCOMPARE(w.rid(), QStringLiteral("21"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Milano"));
        QCOMPARE(w.text("txtRegione"), QStringLiteral("LO"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QVERIFY(w.child<QLineEdit>("txtCodice")->isReadOnly());
        // Cancelling the edit keeps MI loaded, as the delete question below names it.
        QVERIFY(w.press(ButtonState::Annulla));

        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(3), QStringLiteral("Eliminare il record MI?"));
        // The low byte holds the button set and the icon, in VB's numbering 4 + 64 = 68. Flags for
        // the default button start at 256 and are masked away, so the check does not depend on
        // them.
        QCOMPARE(w.answers().requests().value(3).style & 0xFF, vbYesNo + vbInformation);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Province WHERE RID = 21")).toInt(), 0);
        // After the delete the window is as empty as after cancelling a new province, with the
        // same mask.
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtCodice"), QString());
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
    }

    // The button, F3 in the code and F3 anywhere in view open the one picker.
    void picker_data() { addEngineRows(); }
    void picker()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        BrowseStandIn browse;
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(21)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.text("lblRegione"), QStringLiteral("Lombardia"));

        browse.answer(22);
        w.child<QPushButton>("cmdSfoglia_0")->click();
        QCOMPARE(browse.requests.size(), 1);
        // A copy, not a reference: the list grows with the later requests and may move its
        // elements, and this one is compared again after the third search.
        const BrowseRequest request = browse.requests.at(0);
        QCOMPARE(request.sql, QStringLiteral("SELECT Province.RID, Province.CODICE, Province.Descrizione, "
                                             "Regioni.Descrizione AS Regione FROM Province INNER JOIN Regioni ON "
                                             "Province.FK_Regione = Regioni.RID"));
        QVERIFY(!request.showNew);
        // The search is told which province is on view: 21 here, and 22 after Torino was picked.
        QCOMPARE(request.currentRID, 21);
        QCOMPARE(request.filterColumn, qint16(2));
        QCOMPARE(w.rid(), QStringLiteral("22"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Torino"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Provincia: Torino"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);

        // F3 may be seen by both the field and the window. The count of 2 shows that one key press
        // opens one search. No answer is queued for it, and Torino stays.
        QTest::keyClick(w.child<QLineEdit>("txtCodice"), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 2);
        QCOMPARE(browse.requests.at(1).currentRID, 22);
        QCOMPARE(w.rid(), QStringLiteral("22"));
        browse.answer(21);
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(browse.requests.size(), 3);
        QCOMPARE(browse.requests.at(2).sql, request.sql);
        QCOMPARE(w.text("txtCodice"), QStringLiteral("MI"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("MI"));
    }

    // "Nuovo" in the region search opens the generic editor on Regioni; its saved
    // region fills the field while the same province is edited.
    void newRegion_data() { addEngineRows(); }
    void newRegion()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        BrowseStandIn browse;
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1, true)));
        const auto newRegion = [&] {
            // An answer of -1 stands for "Nuovo" in the search, so the window goes on to start the
            // region editor. The recorder returned here stays open until the case plays its end by
            // emitting its unload signal.
            browse.answer(-1);
            w.child<QPushButton>("cmdSfoglia_1")->click();
            return RecordingWindow::started().last().window;
        };
        QPointer<RecordingWindow> editor = newRegion();
        QCOMPARE(browse.requests.at(0).sql,
                 QStringLiteral("SELECT RID, Codice, Descrizione FROM Regioni ORDER BY Descrizione"));
        // The region search offers "Nuovo", unlike the province search in picker().
        QVERIFY(browse.requests.at(0).showNew);
        QCOMPARE(browse.requests.at(0).filterColumn, qint16(2));
        // Refers into the list of started windows, so it is read out before the next newRegion()
        // adds an entry and may move it.
        const OpenRequest &opened = RecordingWindow::started().at(0).request;
        QCOMPARE(opened.key, QStringLiteral("Regioni"));
        QCOMPARE(opened.caption, QStringLiteral("Regioni"));
        QCOMPARE(opened.table, QStringLiteral("Regioni"));
        QVERIFY(!opened.keepCase);
        QVERIFY(opened.startNew);
        QCOMPARE(opened.rid, -1);

        // Closed unsaved: nothing changes.
        emit editor->evtUnloadWithRecord(QStringLiteral("Regioni"), -1);
        QCOMPARE(tag(w), QStringLiteral("-1"));
        // The event carries only an ID, so the region must be in the table before the signal: the
        // window has to read VE and Veneto from there.
        session.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (30, 'VE', 'Veneto')"));
        editor = newRegion();
        emit editor->evtUnloadWithRecord(QStringLiteral("Regioni"), 30);
        QCOMPARE(w.text("txtRegione"), QStringLiteral("VE"));
        QCOMPARE(w.text("lblRegione"), QStringLiteral("Veneto"));
        QCOMPARE(tag(w), QStringLiteral("30"));

        // Saved after the edit was cancelled: nothing changes.
        editor = newRegion();
        QVERIFY(w.press(ButtonState::Annulla));
        // A second new province is open when the editor of the cancelled one reports region 13.
        // The window must tell the two edits apart, as being in edit again is not enough to accept
        // the region.
        QVERIFY(w.press(ButtonState::Nuovo));
        emit editor->evtUnloadWithRecord(QStringLiteral("Regioni"), 13);
        QCOMPARE(w.text("txtRegione"), QString());
        QCOMPARE(tag(w), QStringLiteral("-1"));
        // The case deletes the three editors it started; init() then drops their entries from the
        // list before the next case.
        for (const RecordingWindow::Start &start : std::as_const(RecordingWindow::started()))
            delete start.window;
    }

    // Opened with start-new, the window hands back -1 unsaved, else the new ID.
    void unloadEvent_data() { addEngineRows(); }
    void unloadEvent()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        for (const bool save : {false, true}) {
            Driver w(session, kName, QStringLiteral("1110"));
            // Attached before the window opens, and to a fresh window in each pass, so exactly one
            // event is expected each time.
            QSignalSpy unload(w.window(), &RecordFormBase::evtUnloadWithRecord);
            QVERIFY(w.open(opening(-1, true)));
            if (save) {
                w.type("txtCodice", QStringLiteral("BG"));
                w.type("txtDescrizione", QStringLiteral("Bergamo"));
                w.type("txtRegione", QStringLiteral("LO"));
                // Turns LO into the region's ID, without which the save would be refused.
                leave(w, "txtRegione");
                QVERIFY(w.press(ButtonState::Salva));
            }
            w.window()->close();
            // The event may come after close() has returned, so the event loop is kept running
            // until it arrives or ten seconds have passed.
            QTRY_COMPARE_WITH_TIMEOUT(unload.size(), 1, 10000);
            // The database assigns the new ID, so the expected value is read back by the code BG.
            const qint32 saved =
                save ? w.scalar(QStringLiteral("SELECT RID FROM Province WHERE CODICE = 'BG'")).toInt() : -1;
            QCOMPARE(unload.at(0).at(0).toString(), QString());
            QCOMPARE(unload.at(0).at(1).toInt(), saved);
        }
    }
};

QTEST_MAIN(tst_frmProvince)
#include "tst_frmprovince.moc"
