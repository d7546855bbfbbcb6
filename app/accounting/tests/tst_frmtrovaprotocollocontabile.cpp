// The accounting protocol search on both engines: the list's columns and keys, the
// default period, the type, job, counterpart and document number criteria, a new
// search, printing, opening an entry and the register's rights.

#include "ProtocolloContabileFixture.h"

#include <BrowseDialog.h>
#include <RecordingWindow.h>
#include <frmTrovaProtocolloContabile.h>

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Holds the search form and calls its handlers directly, so most tests need no shown window. The
// same form serves several searches in one test, so a criterion stays in force until the test
// clears it.
struct Search {
    frmTrovaProtocolloContabile form;
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return form.findChild<T *>(QLatin1String(name));
    }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }
    QTreeView *list() const { return child<QTreeView>("lswRicerca"); }
    // An index outside the list gives an empty text and no failure, so a test of an empty cell
    // relies on the row count having been checked before.
    QString cell(int row, int column) const { return list()->model()->index(row, column).data().toString(); }
    // findText needs the full text of an entry. For an unknown one it returns -1, which leaves the
    // box with no choice at all.
    void chooseType(const QString &text) const
    {
        auto *cmb = child<QComboBox>("cmbItems");
        cmb->setCurrentIndex(cmb->findText(text));
    }
    void period(QDate from, QDate to) const
    {
        child<QDateEdit>("dtpDataDa")->setDate(from);
        child<QDateEdit>("dtpDataA")->setDate(to);
    }
    // Covers the three protocols dated March 2024 and leaves out 19, which carries the date of the
    // run.
    void year2024() const { period(QDate(2024, 1, 1), QDate(2024, 12, 31)); }
    // The listed protocol numbers.
    QStringList numbers() const
    {
        QStringList out;
        for (int i = 0; i < list()->model()->rowCount(); ++i)
            out << cell(i, 0);
        return out;
    }
    void search() { form.cmdStart_Click(); }
};

// 17: a tender-5 invoice; 18: a private-work-5 credit note with document "12'A";
// 19: a delivery note of tender 6 dated today; 20: no job.
void seed(TestSession &s)
{
    // The register's base data comes first: the protocols below refer to its contacts, tenders and
    // private works by key.
    addRegisterData(s);
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES "
                          "(12, 12, 'Dodici Srl', 0, 5)"));
    addProtocol(s, 17, 1, 2024, QStringLiteral("2024-03-05 00:00:00"), 1, QStringLiteral("A1"), QStringLiteral("10"),
                QStringLiteral("5"));
    // The arguments end up as parts of an SQL statement, so an apostrophe is doubled here and a
    // missing key is passed as the word NULL. The stored document number is 12'A with one
    // apostrophe.
    addProtocol(s, 18, 2, 2024, QStringLiteral("2024-03-06 00:00:00"), 2, QStringLiteral("12''A"), QStringLiteral("5"),
                QStringLiteral("NULL"), QStringLiteral("5"));
    // The form opens with today as its period, so one protocol has to be dated at run time for the
    // default search to find anything.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    addProtocol(s, 19, 3, QDate::currentDate().year(), today, 0, QStringLiteral("B1"), QStringLiteral("NULL"),
                QStringLiteral("6"));
    addProtocol(s, 20, 4, 2024, QStringLiteral("2024-03-07 00:00:00"), 1, QStringLiteral("C1"));
    // Protocol 20 was added without job or counterpart. It gets contact 12 here, which makes it
    // the single match of the counterpart test and still a row without a job.
    s.exec(QStringLiteral("UPDATE ProtocolloContabile SET FK_CONTROPARTITA = 12 WHERE RID = 20"));
}

} // namespace

class tst_frmTrovaProtocolloContabile : public QObject {
    Q_OBJECT
private slots:
    // A failed check leaves a test function at once and skips its own clean-up. Removing the
    // browse hook and the recorded windows here keeps such leftovers from reaching the next test;
    // the hook of browse() refers to local variables that are gone by then.
    void init()
    {
        setBrowseDialog({});
        RecordingWindow::deleteStarted();
    }

    void listAndCriteria_data() { addEngineRows(); }
    void listAndCriteria()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kRegister, QStringLiteral("1111"));
        Search w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Cerca in Protocollo Contabile"));
        QCOMPARE(w.child<QComboBox>("cmbItems")->currentText(), QStringLiteral("--- Tutti ---"));
        // The default search: today's documents only.
        w.search();
        // Protocol numbers are shown with four digits, so number 3 is listed as 0003.
        QCOMPARE(w.numbers(), QStringList{QStringLiteral("0003")});
        QStringList headers;
        for (int c = 0; c < w.list()->model()->columnCount(); ++c)
            headers << w.list()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"N.Prot.", "Num. Doc.", "Rif. Lavoro", "Contropartita", "Data", "Tipo",
                                       "Data Protocollo"}));
        QCOMPARE(w.cell(0, 2), QStringLiteral("Ponte"));
        QCOMPARE(w.cell(0, 5), QStringLiteral("DDT"));

        w.year2024();
        w.search();
        QCOMPARE(w.numbers(), (QStringList{"0001", "0002", "0004"}));
        // The key in the user role is PTC and the protocol's RID, 17, not its number, 1. Opening
        // an entry needs the RID.
        QCOMPARE(w.list()->model()->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("PTC_17"));
        QCOMPARE(w.cell(0, 2), QStringLiteral("Strada"));
        QCOMPARE(w.cell(1, 2), QStringLiteral("Villa"));
        // Protocol 20 has neither a tender nor a private work. It must still be listed, with an
        // empty job cell.
        QCOMPARE(w.cell(2, 2), QString());
        QCOMPARE(w.cell(0, 3), QStringLiteral("Cliente Sette"));
        QCOMPARE(w.cell(0, 4), QStringLiteral("05/03/2024"));
        QCOMPARE(w.cell(1, 5), QStringLiteral("NOTA CREDITO"));
        QCOMPARE(w.cell(0, 6), QStringLiteral("05/03/2024"));

        w.chooseType(QStringLiteral("NOTA CREDITO"));
        w.search();
        QCOMPARE(w.numbers(), QStringList{QStringLiteral("0002")});
        // The criteria are bound and not written into the text, so the values must follow the
        // order of the question marks: the type first, then the two dates. NOTA CREDITO is bound
        // as 2.
        QCOMPARE(w.form.lastWhere().sql, QStringLiteral("pc.Tipo = ? AND pc.DataDocumento BETWEEN ? AND ?"));
        QCOMPARE(w.form.lastWhere().values.values().value(0).toInt(), 2);
        // Back to all types, or the job searches below would also be limited to credit notes.
        w.chooseType(QStringLiteral("--- Tutti ---"));

        // "5" with "Tutti": tender 5 and private work 5; with "Pubblico" the tender only.
        w.box("txtCantiere")->setText(QStringLiteral("5"));
        w.search();
        QCOMPARE(w.numbers(), (QStringList{"0001", "0002"}));
        // Choosing the kind of job names it too: the label reads Strada before any new search,
        // because 5 is now known to be the tender.
        w.child<QRadioButton>("optPubblico")->click();
        QCOMPARE(w.child<QLabel>("lblCantiere")->text(), QStringLiteral("Strada"));
        w.search();
        QCOMPARE(w.numbers(), QStringList{QStringLiteral("0001")});
        // A reference not beginning with digits compares with 0 under "Tutti".
        w.child<QRadioButton>("optTutti")->click();
        // No protocol has a job with number 0, so nothing is found. Had the 5 been picked out of
        // the text, 17 and 18 would be listed.
        w.box("txtCantiere")->setText(QStringLiteral("x5"));
        w.search();
        QCOMPARE(w.numbers(), QStringList());
        w.box("txtCantiere")->clear();

        // The document number matches exactly, its apostrophe bound.
        w.box("txtNumDoc")->setText(QStringLiteral("12'A"));
        w.search();
        QCOMPARE(w.numbers(), QStringList{QStringLiteral("0002")});
        // 12 is the beginning of 12'A but not equal to it, so a search by prefix would wrongly
        // list protocol 18.
        w.box("txtNumDoc")->setText(QStringLiteral("12"));
        w.search();
        QCOMPARE(w.numbers(), QStringList());

        // "Nuova Ricerca" keeps type and number, empties the rest and the rows.
        w.chooseType(QStringLiteral("FATTURA"));
        w.box("txtContropartita")->setText(QStringLiteral("12"));
        // Validated first, so that the counterpart is really set and the tag -1 checked below can
        // only come from the reset.
        QVERIFY(w.form.txtContropartita_Validate());
        w.form.cmdNuovo_Click();
        QCOMPARE(w.child<QComboBox>("cmbItems")->currentText(), QStringLiteral("FATTURA"));
        QCOMPARE(w.box("txtNumDoc")->text(), QStringLiteral("12"));
        QCOMPARE(w.box("txtContropartita")->text(), QString());
        // The tag keeps the key of the chosen counterpart, and -1 means none. The test of an
        // unknown number below expects the same value.
        QCOMPARE(w.box("txtContropartita")->property("Tag").toString(), QStringLiteral("-1"));
        QCOMPARE(w.child<QDateEdit>("dtpDataDa")->date(), QDate::currentDate());
        QCOMPARE(w.list()->model()->rowCount(), 0);
        QVERIFY(w.child<QRadioButton>("optTutti")->isChecked());
    }

    void counterpart_data() { addEngineRows(); }
    void counterpart()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        session.grant(kRegister, QStringLiteral("1111"));
        zelmor::ui::TestResponder responder;
        Search w;
        w.year2024();
        w.box("txtContropartita")->setText(QStringLiteral("12"));
        // A known number is accepted: the box is filled up to four digits, 12 becoming 0012, and
        // the contact's name goes to the label. The search then finds protocol 20, the one given
        // contact 12 in seed.
        QVERIFY(w.form.txtContropartita_Validate());
        QCOMPARE(w.box("txtContropartita")->text(), QStringLiteral("0012"));
        QCOMPARE(w.child<QLabel>("lblContropartita")->text(), QStringLiteral("Dodici Srl"));
        w.search();
        QCOMPARE(w.numbers(), QStringList{QStringLiteral("0004")});
        // An unknown number stays as four digits, selected, tag "-1".
        responder.answer(zelmor::ui::vbOK);
        w.box("txtContropartita")->setText(QStringLiteral("13"));
        QVERIFY(!w.form.txtContropartita_Validate());
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Codice: 0013 inesistente!")});
        QCOMPARE(w.box("txtContropartita")->text(), QStringLiteral("0013"));
        // The rejected number stays selected, so the user's next key replaces it.
        QCOMPARE(w.box("txtContropartita")->selectedText(), QStringLiteral("0013"));
        QCOMPARE(w.box("txtContropartita")->property("Tag").toString(), QStringLiteral("-1"));

        // Left for another field, the unknown number takes the focus back.
        w.form.show();
        // Only the active window can give a widget real keyboard focus, so this part needs the
        // form shown and activated, unlike the direct calls above.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        responder.answer(zelmor::ui::vbOK);
        w.box("txtContropartita")->setFocus();
        // The box still holds 0013, so leaving it validates again and fails. The focus may come
        // back only after this call has returned, hence the wait that follows.
        w.box("txtNumDoc")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(w.box("txtContropartita")->hasFocus(), 10000);
        // Texts add up in the responder: one message from the direct validation and one from
        // leaving the box.
        QCOMPARE(responder.texts().size(), 2);
    }

    void printOpenAndRights_data() { addEngineRows(); }
    void printOpenAndRights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // The first digit allows the listing and the last the print, so everything up to the next
        // grant is permitted.
        session.grant(kRegister, QStringLiteral("1001"));
        // Takes the place of the real windows in the registry, so that opening and printing leave
        // only a recorded request.
        RecordingWindow::registerTypes({"frmProtocolloContabile", "frmActivePreview"});
        zelmor::ui::TestResponder responder;
        responder.answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        Search w;
        // With neither Pubblico nor Privato chosen there is no telling which jobs to browse, so a
        // message comes up instead. The print next to it is refused because no search has been run
        // yet.
        w.form.cmdSfoglia_Click(1);
        w.form.printRecord();
        QCOMPARE(responder.texts(),
                 (QStringList{QStringLiteral("Impossibile determinate il cantiere. Selezionare Pubblico oppure "
                                             "Privato, altrimenti digitare un numero di riferiemtno generico."),
                              QStringLiteral("Nessun criterio di ricerca da stampare")}));
        // Nothing is listed, so there is no current row and a double click opens nothing.
        w.form.lswRicerca_DblClick();
        QVERIFY(RecordingWindow::started().isEmpty());

        w.year2024();
        w.search();
        w.form.printRecord();
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().at(0).type, QStringLiteral("frmActivePreview"));
        QCOMPARE(RecordingWindow::started().at(0).request.caption, QStringLiteral("Cerca in Protocollo Contabile"));
        // The request carries the list view itself and not a copy of its rows, so the form must
        // outlive the preview that reads it.
        QCOMPARE(RecordingWindow::started().at(0).request.list, w.list());
        QCOMPARE(RecordingWindow::started().at(0).request.kind, 1);

        // A double click opens a new register window on the entry and its year.
        w.list()->setCurrentIndex(w.list()->model()->index(0, 0));
        w.form.lswRicerca_DblClick();
        // Called twice on the same row to show that no open window is reused: with the preview
        // before them this makes three starts, and the last two are different windows.
        w.form.lswRicerca_DblClick();
        QCOMPARE(RecordingWindow::started().size(), 3);
        QCOMPARE(RecordingWindow::started().at(1).type, QStringLiteral("frmProtocolloContabile"));
        QCOMPARE(RecordingWindow::started().at(1).request.rid, 17);
        QCOMPARE(RecordingWindow::started().at(1).request.year, qint16(2024));
        QVERIFY(RecordingWindow::started().at(1).window != RecordingWindow::started().at(2).window);

        // Without the print right the list is not printed; without the view right
        // nothing is listed.
        session.grant(kRegister, QStringLiteral("1000"));
        responder.clear();
        responder.answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        w.form.printRecord();
        QCOMPARE(RecordingWindow::started().size(), 3);
        session.grant(kRegister, QStringLiteral("0000"));
        w.search();
        // The three rows of the earlier search are gone: a refused search empties the list and
        // does not leave the old result in view.
        QCOMPARE(w.list()->model()->rowCount(), 0);
        // One message from the refused print and one from the refused search.
        QCOMPARE(responder.texts().size(), 2);
        // The registry is shared by the whole program, so the types registered in this test are
        // taken out again once their windows are deleted.
        RecordingWindow::deleteStarted();
        for (const char *type : {"frmProtocolloContabile", "frmActivePreview"})
            WindowRegistry::instance().unregisterWindow(QLatin1String(type));
    }

    // The criteria statements of the job browse run on the engine.
    void browse_data() { addEngineRows(); }
    void browse()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        QList<BrowseRequest> requests;
        // Stands in for the user's choice: it keeps the request and answers with key 5. It holds a
        // reference to the local list, so it has to be removed before the list goes out of scope.
        setBrowseDialog([&](const BrowseRequest &r) {
            requests << r;
            return 5;
        });
        Search w;
        w.child<QRadioButton>("optPrivato")->setChecked(true);
        w.form.cmdSfoglia_Click(1);
        // Key 5 exists both as a private work, Villa, and as a tender, Strada, so the label shows
        // which of the two the chosen key was looked up in.
        QCOMPARE(w.box("txtCantiere")->text(), QStringLiteral("5"));
        QCOMPARE(w.child<QLabel>("lblCantiere")->text(), QStringLiteral("Villa"));
        w.child<QRadioButton>("optPubblico")->setChecked(true);
        w.form.cmdSfoglia_Click(1);
        QCOMPARE(w.child<QLabel>("lblCantiere")->text(), QStringLiteral("Strada"));
        QCOMPARE(requests.size(), 2);
        for (const BrowseRequest &r : std::as_const(requests)) {
            QString sql = r.sql;
            // The request writes ¥ where SQL needs a comma. It is put back on a copy, after which
            // the statement can run with the request's own values.
            sql.replace(QStringLiteral("¥"), QStringLiteral(","));
            // The dialog is replaced, so its statement would otherwise never reach an engine. A
            // missing recordset fails the test and prints the SQL.
            QVERIFY2(mAdo->getNewRecordset(sql, r.values, QStringLiteral("test")), qPrintable(sql));
        }
        setBrowseDialog({});
    }
};

QTEST_MAIN(tst_frmTrovaProtocolloContabile)
#include "tst_frmtrovaprotocollocontabile.moc"
