// The VAT-rate editor: opening on an empty and a filled table, the rights, saving,
// the mandatory lines, deleting, the code check of a new row, the query by example
// and the opener that waits for a new rate.

#include "CodeTableTest.h"

#include <frmIVA.h>

#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::vbInformation;
using zelmor::ui::vbNo;
using zelmor::ui::vbOK;
using zelmor::ui::vbYes;
using zelmor::ui::vbYesNo;

namespace {

const QString kName = QStringLiteral("frmIVA");

// The description is built from the code, 04 giving "ALIQUOTA 04", so a test knows it without
// passing it. The rate goes into the SQL as a bare number and would need a point, not a comma, for
// decimals.
qint32 addRate(TestSession &session, const QString &code, const QString &rate)
{
    session.exec(QStringLiteral("INSERT INTO IVA (CODICE, DESCRIZIONE, VALORE) VALUES ('%1', 'ALIQUOTA %1', %2)")
                     .arg(code, rate));
    return session.scalar(QStringLiteral("SELECT RID FROM IVA WHERE CODICE = '%1'").arg(code)).toInt();
}

using Driver = RecordWindowDriver<frmIVA>;

// Fills the three boxes of the form. An empty rate clears its box, which is not the same as the
// 0,00 of a blank record.
void typeRate(const Driver &w, const QString &code, const QString &description, const QString &rate)
{
    w.type("txtCodice", code);
    w.type("txtDescrizione", description);
    w.type("txtValore", rate);
}

} // namespace

// Several tests expect exact row counts, so each starts from an empty IVA table and adds what it
// needs.
class tst_frmIVA : public QObject {
    Q_OBJECT
private slots:
    void emptyTable_data() { addEngineRows(); }
    void emptyTable()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        QCOMPARE(w.text("txtCodice"), QString());
        QCOMPARE(w.text("txtDescrizione"), QString());
        // A blank record shows the rate as 0,00 and not as an empty box. The mandatory check and
        // the search both depend on this.
        QCOMPARE(w.text("txtValore"), QStringLiteral("0,00"));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("IVA"));
        QCOMPARE(w.child<QGroupBox>("FraMain")->title(), QStringLiteral("IVA"));
        // The state of the whole button row in one string. With no record it differs from the one
        // expected in openingRow, where two rates are stored.
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
    }

    // -1, 0 and a missing ID show the first row in view; only start-new a blank row.
    void openingRow_data()
    {
        // Has to come before the other columns. The rows below begin with the engine, whose column
        // is not added here, and Qt Test fills columns in the order they were added.
        const auto engines = engineRows();
        QTest::addColumn<int>("rid");
        QTest::addColumn<bool>("startNew");
        QTest::addColumn<QString>("buttons");
        for (const auto &[name, engine] : engines) {
            // The engine name keeps the row names apart, and the suffix tells which opening
            // failed.
            QTest::newRow(qPrintable(name + QStringLiteral(" -1"))) << engine << -1 << false << "110010011100";
            QTest::newRow(qPrintable(name + QStringLiteral(" 0"))) << engine << 0 << false << "110010011100";
            QTest::newRow(qPrintable(name + QStringLiteral(" missing"))) << engine << 9999 << false << "110010011100";
            QTest::newRow(qPrintable(name + QStringLiteral(" new"))) << engine << -1 << true << "001100000001";
        }
    }
    void openingRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(int, rid);
        QFETCH(bool, startNew);
        QFETCH(QString, buttons);
        // The lowest code is the first row in view, and its ID is what the three openings without
        // start-new must show.
        const qint32 first = addRate(session, QStringLiteral("04"), QStringLiteral("4"));
        addRate(session, QStringLiteral("22"), QStringLiteral("22"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(rid, startNew)));
        QCOMPARE(w.buttons(), buttons);
        // A blank row has no position or caption of its own to check, so this case ends here.
        if (startNew) {
            QCOMPARE(w.rid(), QStringLiteral("-1"));
            QCOMPARE(w.text("txtCodice"), QString());
            QCOMPARE(w.text("txtValore"), QStringLiteral("0,00"));
            return;
        }
        QCOMPARE(w.rid(), QString::number(first));
        QCOMPARE(w.text("txtValore"), QStringLiteral("4,00"));
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("IVA: ALIQUOTA 04"));
    }

    // Without the write right a start-new shows the first row in view and hands back -1.
    void newWithoutWriteRight_data() { addEngineRows(); }
    void newWithoutWriteRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 first = addRate(session, QStringLiteral("10"), QStringLiteral("10"));
        Driver w(session, kName, QStringLiteral("1000"));
        // Connected before the window opens, so no signal can be missed and the count of 1 below
        // covers its whole life.
        QSignalSpy unload(w.window(), &RecordFormBase::evtUnloadWithRecord);
        // The third argument is handed back as the first one of the signal, which tells the opener
        // what its request was for.
        QVERIFY(w.open(opening(-1, true, QStringLiteral("Iva"))));
        QCOMPARE(w.rid(), QString::number(first));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.buttons(), QStringLiteral("000000000100"));
        w.window()->close();
        QCOMPARE(unload.size(), 1);
        // The opener gets -1 although a row is in view: it asked for a new rate, and none was
        // made.
        QCOMPARE(unload.at(0), (QVariantList{QStringLiteral("Iva"), -1}));
    }

    void saveAndMandatoryLines_data() { addEngineRows(); }
    void saveAndMandatoryLines()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1, true)));

        w.type("txtDescrizione", QStringLiteral("RIDOTTA"));
        // One reply for each of the two refused saves that follow.
        w.answers().answer(vbOK).answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // Only the code is reported. The rate still shows the 0,00 of the blank record, and that
        // counts as filled in.
        QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n - Campo [Codice] Obbligatorio.\n"));
        // Spaces alone count as an empty field, so the same message comes again.
        w.type("txtCodice", QStringLiteral("   "));
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(1), QStringLiteral("Attenzione:\n - Campo [Codice] Obbligatorio.\n"));

        // Now the code is given and the rate box is emptied, which, unlike 0,00, is a mandatory
        // field left out.
        typeRate(w, QStringLiteral("22R"), QStringLiteral("RIDOTTA"), QString());
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().value(2), QStringLiteral("Attenzione:\n - Campo [Valore %] Obbligatorio.\n"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // After three refusals the window is still in the new record and the table is still empty.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA")).toInt(), 0);

        // Typed and left, the rate shows its two decimals.
        QVERIFY(activate(w.window()));
        auto *valore = w.child<QLineEdit>("txtValore");
        valore->setFocus();
        // The box was emptied above, so the keys are not added to an older value.
        QTest::keyClicks(valore, QStringLiteral("22,5"));
        QTest::keyClick(valore, Qt::Key_Tab);
        QCOMPARE(w.text("txtValore"), QStringLiteral("22,50"));
        QVERIFY(w.press(ButtonState::Salva));
        // The comma typed by the user must arrive as a decimal separator: 22,5 is stored as the
        // number 22.5.
        QCOMPARE(w.scalar(QStringLiteral("SELECT VALORE FROM IVA WHERE CODICE = '22R'")).toDouble(), 22.5);
        QCOMPARE(w.text("txtValore"), QStringLiteral("22,50"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("IVA: RIDOTTA"));
        // One stored row. Compared with the two rows of openingRow, the eighth and ninth digits
        // are 0 here.
        QCOMPARE(w.buttons(), QStringLiteral("110010000100"));
    }

    void deleting_data() { addEngineRows(); }
    void deleting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 rid = addRate(session, QStringLiteral("IVA22"), QStringLiteral("22"));
        Driver w(session, kName, QStringLiteral("1111"));
        QVERIFY(w.open(opening(-1)));

        // No makes the press return false and leaves the row in place.
        w.answers().answer(vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare il record IVA22?"));
        // Keeps the buttons and the icon of the message style; further options in the higher bits
        // do not matter here.
        QCOMPARE(w.answers().requests().value(0).style & 0xFF, vbYesNo + vbInformation);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA")).toInt(), 1);

        // A rate that a document row uses stays.
        session.exec(QStringLiteral("INSERT INTO CorpoDocumenti (FK_IVA) VALUES (%1)").arg(rid));
        // Yes goes to the question and OK to the refusal that follows it.
        w.answers().answer(vbYes).answer(vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        // Index 2, after the two delete questions. Lower case on both sides makes the spelling of
        // the table name irrelevant.
        QCOMPARE(w.messages().value(2).toLower(),
                 QStringLiteral("impossibile eliminare: il record è usato da altri dati (corpodocumenti)."));
        QCOMPARE(w.rid(), QString::number(rid));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("IVA22"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA")).toInt(), 1);

        // With the reference gone, the same delete succeeds, which shows that nothing else was
        // holding the rate.
        session.exec(QStringLiteral("DELETE FROM CorpoDocumenti"));
        w.answers().answer(vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA")).toInt(), 0);
        // Deleting the last row leaves the window as it opens on an empty table, down to the
        // button row.
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.text("txtValore"), QStringLiteral("0,00"));
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
    }

    // A stored code left in a new row, or saved from it, opens that row in edit.
    void storedCodeOpensRow_data() { addEngineRows(); }
    void storedCodeOpensRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 rid = addRate(session, QStringLiteral("22"), QStringLiteral("22"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        QVERIFY(activate(w.window()));
        // The first pass leaves the code box with Tab, the second presses Salva directly. Both
        // ways must end in the same state.
        for (bool bySave : {false, true}) {
            QVERIFY(w.press(ButtonState::Nuovo));
            auto *codice = w.child<QLineEdit>("txtCodice");
            codice->setFocus();
            typeRate(w, QStringLiteral("22"), QStringLiteral("ALTRA"), QStringLiteral("5"));
            // Salva returns false even though the stored row opens, because nothing was saved.
            if (bySave)
                QVERIFY(!w.press(ButtonState::Salva));
            else
                QTest::keyClick(codice, Qt::Key_Tab);
            QCOMPARE(w.rid(), QString::number(rid));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
            // The stored values replace what was typed: ALTRA and 5 are gone, and ALIQUOTA 22 and
            // 22,00 are back.
            QCOMPARE(w.text("txtDescrizione"), QStringLiteral("ALIQUOTA 22"));
            QCOMPARE(w.text("txtValore"), QStringLiteral("22,00"));
            // Leaves the edit, so that the next pass can start a new record.
            QVERIFY(w.press(ButtonState::Annulla));
        }
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA")).toInt(), 1);
        // The switch to the stored row is silent in both passes.
        QVERIFY(w.messages().isEmpty());
    }

    // The blank rate is no criterion; a changed rate is.
    void queryByExample_data() { addEngineRows(); }
    void queryByExample()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Added out of order so that sorting by code shows. Three codes begin with 2, two rates
        // are 10, and code 20 has the rate 0.
        addRate(session, QStringLiteral("22"), QStringLiteral("22"));
        addRate(session, QStringLiteral("04"), QStringLiteral("4"));
        addRate(session, QStringLiteral("2A"), QStringLiteral("10"));
        addRate(session, QStringLiteral("20"), QStringLiteral("0"));
        addRate(session, QStringLiteral("10"), QStringLiteral("10"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        // Keeps the order of the record keys, so the comparisons below check the sorting as well
        // as the rows found.
        const auto codes = [&] {
            QStringList found;
            for (qint32 rid : w.window()->recordKeys())
                found << w.scalar(QStringLiteral("SELECT CODICE FROM IVA WHERE RID = %1").arg(rid)).toString();
            return found;
        };

        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("2"));
        QVERIFY(w.press(ButtonState::Trova));
        // If the 0,00 of the blank form were a criterion, only code 20 would be left. The codes
        // sort as text, which puts 22 before 2A.
        QCOMPARE(codes(), (QStringList{"20", "22", "2A"}));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));

        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("2"));
        // Both criteria must hold: 22 and 20 have another rate, and code 10 has the rate but does
        // not begin with 2. Only 2A remains.
        w.type("txtValore", QStringLiteral("10"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(codes(), QStringList{"2A"});

        // A search with nothing typed has no criteria and finds the five rates.
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(codes(), (QStringList{"04", "10", "20", "22", "2A"}));

        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("9"));
        // Finding nothing is not a failure: the press succeeds and the window shows a blank record
        // at 0 di 0.
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.text("txtCodice"), QString());

        // Lifts the criteria that found nothing and goes back to the first row of the full list.
        QVERIFY(w.window()->findRecord(false));
        QCOMPARE(codes(), (QStringList{"04", "10", "20", "22", "2A"}));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("04"));
    }

    // A refused insert stays in the new record with what was typed.
    void failedInsert_data() { addEngineRows(); }
    void failedInsert()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        ErrorWindowCloser closer;
        addRate(session, QStringLiteral("22"), QStringLiteral("22"));
        // The index is on the description, so the code check lets the new code 23 pass and the
        // insert is refused by the database itself.
        session.exec(QStringLiteral("CREATE UNIQUE INDEX UX_IVA_DESCRIZIONE ON IVA (DESCRIZIONE)"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1, true)));
        // The description repeats the one that addRate built for code 22, and this breaks the
        // index.
        typeRate(w, QStringLiteral("23"), QStringLiteral("ALIQUOTA 22"), QStringLiteral("23"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("23"));
        // Still 23 as typed and not 23,00: the failed save does not rewrite the boxes, so the user
        // can correct and try again.
        QCOMPARE(w.text("txtValore"), QStringLiteral("23"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA")).toInt(), 1);
    }

    // An opener waiting for a new rate: unsaved -1, saved the new ID, a cancel the row
    // shown before; a second start drops the edit.
    void recordingOpener_data()
    {
        // First again, because the engine column has to stand before the ending. Each engine gets
        // three rows, one per ending.
        const auto engines = engineRows();
        QTest::addColumn<QString>("ending");
        for (const auto &[name, engine] : engines)
            for (const char *ending : {"unsaved", "saved", "cancelled"})
                QTest::newRow(qPrintable(name + u' ' + QLatin1String(ending))) << engine << QString::fromLatin1(ending);
    }
    void recordingOpener()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, ending);
        const qint32 first = addRate(session, QStringLiteral("04"), QStringLiteral("4"));
        Driver w(session, kName, QStringLiteral("1110"));
        QSignalSpy unload(w.window(), &RecordFormBase::evtUnloadWithRecord);
        QVERIFY(w.open(opening(-1, true, QStringLiteral("Iva"))));
        // Stays -1 for the unsaved ending, where the window is closed with the new record still
        // open.
        qint32 expected = -1;
        if (ending == QLatin1String("saved")) {
            typeRate(w, QStringLiteral("10"), QStringLiteral("DIECI"), QStringLiteral("10"));
            QVERIFY(w.press(ButtonState::Salva));
            // The ID is given out by the database, so it is read back by code.
            expected = w.scalar(QStringLiteral("SELECT RID FROM IVA WHERE CODICE = '10'")).toInt();
        } else if (ending == QLatin1String("cancelled")) {
            QVERIFY(w.press(ButtonState::Annulla));
            // Annulla returns to the row behind the new record, here the only one, and closing
            // hands over its ID.
            expected = first;
        }
        w.window()->close();
        // Closing reports to the opener exactly once, however the new record ended.
        QCOMPARE(unload.size(), 1);
        QCOMPARE(unload.at(0), (QVariantList{QStringLiteral("Iva"), expected}));
    }

    void secondStartDropsEdit_data() { addEngineRows(); }
    void secondStartDropsEdit()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 first = addRate(session, QStringLiteral("04"), QStringLiteral("4"));
        addRate(session, QStringLiteral("22"), QStringLiteral("22"));
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        // Moves away from the first row, so that finding 04 in view afterwards proves a fresh
        // start and not a window left where it was.
        QVERIFY(w.press(ButtonState::Ultimo));
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtDescrizione", QStringLiteral("CAMBIATA"));
        // Opens the same window again in the middle of an edit. The change is dropped, as the
        // count of 0 below shows, and the window is back in Browse on the first row.
        QVERIFY(w.open(opening(-1)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(w.rid(), QString::number(first));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM IVA WHERE DESCRIZIONE = 'CAMBIATA'")).toInt(), 0);
    }
};

QTEST_MAIN(tst_frmIVA)
#include "tst_frmiva.moc"
