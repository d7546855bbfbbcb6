// The payment-terms editor driven offscreen: the count and "Rimessa Diretta" sizing
// the instalment grid, the instalments typed through the cell editor and stored in
// grid order in the term's transaction, delete and the opener's event.

#include "RecordWindowDriver.h"
#include "TestSession.h"

#include <ChildGrid.h>
#include <GridCellEditor.h>
#include <accounts/frmPagamenti.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;
using Driver = RecordWindowDriver<frmPagamenti>;

namespace {

// Drives the payment-terms window through RecordWindowDriver and compares what it shows with what
// its tables hold. The helpers depend on order: newTerm starts a record in an open window, typing
// txtNrRate and then calling leave sizes the grid, and only then can typeCell or writeCell fill a
// row. leave sends the focus-out event straight to the field, so the window reacts as if the user
// had tabbed away though no focus moves. Answers to message boxes are queued before the press that
// raises them.
void leave(const Driver &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

// Row 0 is left out, so a grid with no instalments gives an empty list. Each line joins instalment
// number, days and percentage, such as "1|30|40,000", which lets a test compare the whole grid at
// once.
QStringList gridRows(const Driver &w)
{
    auto *grid = w.child<ChildGrid>("flxRate");
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r)
        rows << grid->textMatrix(r, 0) + u'|' + grid->textMatrix(r, 1) + u'|' + grid->textMatrix(r, 2);
    return rows;
}

// Types into a cell the way the user does: the cell opens its editor, the text goes in.
void typeCell(const Driver &w, int row, int col, const QString &text)
{
    auto *grid = w.child<ChildGrid>("flxRate");
    auto *cells = w.window()->findChild<GridCellEditor *>();
    // The cell editor takes no cell argument when it opens, so the row and column must be set on
    // the grid first.
    grid->setRow(row);
    grid->setCol(col);
    // A failed QVERIFY leaves only this helper by default; the failure is recorded, but the
    // calling test goes on to its next line.
    QVERIFY(cells->open());
    // The text stays in the open editor here. It is writeCell that adds the write-back to the
    // grid.
    w.child<QLineEdit>("txtGrid")->setText(text);
}

void writeCell(const Driver &w, int row, int col, const QString &text)
{
    typeCell(w, row, col, text);
    w.window()->findChild<GridCellEditor *>()->writeBack();
}

void newTerm(const Driver &w, const QString &code)
{
    // Nuovo comes first so that the code and description go into a new record and not into the one
    // on show. The code "RD", for example, gets the description "TERMINE RD".
    QVERIFY(w.press(ButtonState::Nuovo));
    w.type("txtCodice", code);
    w.type("txtDescrizione", QStringLiteral("TERMINE ") + code);
}

} // namespace

class tst_Pagamenti : public QObject {
    Q_OBJECT
private slots:
    // Pairs a typed count with the grid lines it should give. A count of 3 makes rows numbered
    // from 1 with zero days and "0,00" percent; zero, empty, non-numeric and negative counts give
    // no rows.
    void countSizesGrid_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("3") << "3" << QStringList{"1|0|0,00", "2|0|0,00", "3|0|0,00"};
        QTest::newRow("0") << "0" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("abc") << "abc" << QStringList{};
        QTest::newRow("-1") << "-1" << QStringList{};
    }
    void countSizesGrid()
    {
        // The data table of this test has no engine column, so the database is made for SQLite
        // directly.
        TestDatabase db(Engine::SQLite);
        QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, count);
        Driver w(session, QStringLiteral("frmPagamenti"));
        QVERIFY(w.open());
        newTerm(w, QStringLiteral("X"));
        // The count is first set to 1 so that the grid holds a row. The cases that expect an empty
        // list then prove that the row was removed, not just that the grid was never filled.
        w.type("txtNrRate", QStringLiteral("1"));
        leave(w, "txtNrRate");
        w.type("txtNrRate", count);
        leave(w, "txtNrRate");
        QFETCH(QStringList, rows);
        QCOMPARE(gridRows(w), rows);
        // The count -1 is also taken to a save, which must refuse it with the message for a
        // missing mandatory field.
        if (count == QLatin1String("-1")) {
            w.answers().answer(zelmor::ui::vbOK);
            QVERIFY(!w.press(ButtonState::Salva));
            QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n - Campo [Nr. Rate] Obbligatorio.\n"));
        }
    }

    void changedCountKeepsTypedRows_data() { addEngineRows(); }
    // A changed count adds or cuts rows at the end of the grid. Going from 2 to 3 keeps the days
    // 30 and 60 and appends an empty third row; going down to 1 keeps only the first.
    void changedCountKeepsTypedRows()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, QStringLiteral("frmPagamenti"));
        QVERIFY(w.open());
        newTerm(w, QStringLiteral("R"));
        w.type("txtNrRate", QStringLiteral("2"));
        leave(w, "txtNrRate");
        writeCell(w, 1, 1, QStringLiteral("30"));
        writeCell(w, 2, 1, QStringLiteral("60"));
        leave(w, "txtNrRate"); // unchanged: the typed rows stay
        QCOMPARE(gridRows(w), (QStringList{"1|30|0,00", "2|60|0,00"}));
        w.type("txtNrRate", QStringLiteral("3"));
        QVERIFY(w.press(ButtonState::Salva)); // F5 in the count applies it first
        // After the save the percentages show three decimals, "0,000", where a newly sized grid
        // shows two, "0,00". The expected texts before and after a save therefore differ.
        QCOMPARE(gridRows(w), (QStringList{"1|30|0,000", "2|60|0,000", "3|0|0,000"}));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM DettagliPagamenti")).toInt(), 3);

        // The cut is made on instalments that have been stored, so it covers rows that came from a
        // saved term as well as freshly typed ones.
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtNrRate", QStringLiteral("1"));
        leave(w, "txtNrRate");
        QCOMPARE(gridRows(w), (QStringList{"1|30|0,000"}));
    }

    void rimessaDiretta_data() { addEngineRows(); }
    // Ticking the box forces a single instalment and locks the count; clearing it empties both
    // count and grid and unlocks the field.
    void rimessaDiretta()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, QStringLiteral("frmPagamenti"));
        QVERIFY(w.open());
        newTerm(w, QStringLiteral("RD"));
        w.type("txtNrRate", QStringLiteral("3"));
        leave(w, "txtNrRate");
        writeCell(w, 1, 1, QStringLiteral("30"));
        writeCell(w, 2, 1, QStringLiteral("60"));
        auto *box = w.child<QCheckBox>("chkRimessaDiretta");
        auto *count = w.child<QLineEdit>("txtNrRate");
        // No leave follows the click: the box alone must set the count and resize the grid. Three
        // rows shrink to one, and the 30 days typed in the first survive.
        box->click();
        QCOMPARE(count->text(), QStringLiteral("1"));
        QVERIFY(count->isReadOnly());
        QCOMPARE(gridRows(w), (QStringList{"1|30|0,00"}));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT RIMESSADIRETTA FROM Pagamenti")).toInt(), 1);
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(count->isReadOnly()); // a shown direct remittance keeps its count locked
        box->click();
        QCOMPARE(count->text(), QString());
        QVERIFY(!count->isReadOnly());
        QCOMPARE(gridRows(w), QStringList{});
        // A new record begun after this must start with an empty, writable count as well.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(count->text(), QString());
        QVERIFY(!count->isReadOnly());
    }

    void instalmentsAndFieldsStored_data() { addEngineRows(); }
    void instalmentsAndFieldsStored()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, QStringLiteral("frmPagamenti"));
        QVERIFY(w.open());
        newTerm(w, QStringLiteral("P"));
        // Amounts are typed in Italian notation, with a point for thousands and a comma for
        // decimals, so "1.234,50" must be stored as 1234.5.
        w.type("txtSpeseIncasso", QStringLiteral("1.234,50"));
        // The discount is emptied on purpose: it must be stored as 0 and shown again as "0,00".
        w.type("txtScontoPag", QString());
        w.type("chkFineMese", QStringLiteral("1"));
        w.type("txtNrRate", QStringLiteral("2"));
        leave(w, "txtNrRate");
        writeCell(w, 1, 1, QStringLiteral("30"));
        writeCell(w, 1, 2, QStringLiteral("40"));
        writeCell(w, 2, 1, QStringLiteral("60"));
        typeCell(w, 2, 2, QStringLiteral("50")); // still open at F5
        QVERIFY(w.press(ButtonState::Salva));

        const qint32 rid = w.rid().toInt();
        const QVariantMap term = w.row(QStringLiteral("SELECT * FROM Pagamenti"));
        // PostgreSQL folds unquoted column names to lower case, while SQLite keeps the case of the
        // table definition. The lower-case key is tried first and the upper-case one serves as the
        // fallback.
        QCOMPARE(term.value(QStringLiteral("speseincasso"), term.value(QStringLiteral("SPESEINCASSO"))).toDouble(),
                 1234.5);
        QCOMPARE(w.scalar(QStringLiteral("SELECT SCONTOPAG FROM Pagamenti")).toDouble(), 0.0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT FINEMESE FROM Pagamenti")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT BANCAAPPOGGIO FROM Pagamenti")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT NRATE FROM Pagamenti")).toInt(), 2);
        QStringList stored;
        // Each scalar yields one value, so ascending RID order gives the first stored instalment
        // and descending order the last. With two instalments, 30 then 60 proves that they were
        // inserted in grid order.
        for (const char *sql : {"SELECT NGIORNI FROM DettagliPagamenti ORDER BY RID",
                                "SELECT NGIORNI FROM DettagliPagamenti ORDER BY RID DESC"})
            stored << w.scalar(QLatin1String(sql)).toString();
        QCOMPARE(stored, (QStringList{"30", "60"}));
        // 40 plus 50 makes 90, so the percentage whose editor was still open at the save was
        // stored too. The total also shows that a save does not insist on 100.
        QCOMPARE(w.scalar(QStringLiteral("SELECT SUM(PERCENTUALE) FROM DettagliPagamenti WHERE FK_PAGAMENTO = %1")
                              .arg(rid))
                     .toDouble(),
                 90.0);
        QCOMPARE(gridRows(w), (QStringList{"1|30|40,000", "2|60|50,000"}));
        QCOMPARE(w.text("txtSpeseIncasso"), QStringLiteral("1.234,50"));
        QCOMPARE(w.text("txtScontoPag"), QStringLiteral("0,00"));

        // The value is changed behind the window's back, so Aggiorna is needed to read it again. A
        // stored -1 must show as a ticked box, which the driver reads as "1".
        session.exec(QStringLiteral("UPDATE Pagamenti SET BANCAAPPOGGIO = -1"));
        w.press(ButtonState::Aggiorna);
        QCOMPARE(w.text("chkBancaAppoggio"), QStringLiteral("1"));
    }

    void deleteTerm_data() { addEngineRows(); }
    void deleteTerm()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Term A is named by a document header and term B owns an instalment, so one delete must
        // fail and the other must take its dependent row along.
        session.exec(QStringLiteral("INSERT INTO Pagamenti (CODICE, DESCRIZIONE) VALUES ('A', 'PRIMO')"));
        session.exec(QStringLiteral("INSERT INTO Pagamenti (CODICE, DESCRIZIONE) VALUES ('B', 'SECONDO')"));
        const QString b = session.scalar(QStringLiteral("SELECT RID FROM Pagamenti WHERE CODICE = 'B'")).toString();
        session.exec(QStringLiteral("INSERT INTO DettagliPagamenti (FK_PAGAMENTO, NGIORNI, PERCENTUALE) VALUES (%1, 30, 100)")
                         .arg(b));
        session.exec(QStringLiteral("INSERT INTO TestataDocumenti (FK_Pagamento) SELECT RID FROM Pagamenti WHERE "
                                    "CODICE = 'A'"));
        Driver w(session, QStringLiteral("frmPagamenti"));
        QVERIFY(w.open());
        QCOMPARE(w.text("txtCodice"), QStringLiteral("A"));
        w.answers().answer(zelmor::ui::vbYes);
        w.answers().answer(zelmor::ui::vbOK); // the constraint's report
        QVERIFY(!w.press(ButtonState::Cancella)); // a document names it
        QCOMPARE(w.messages().value(0), QStringLiteral("Eliminare il pagamento con codice A?"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Pagamenti")).toInt(), 2);
        QCOMPARE(w.text("txtCodice"), QStringLiteral("A"));

        QVERIFY(w.press(ButtonState::Ultimo));
        // Only the question needs an answer this time, since nothing blocks the delete of B.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Pagamenti")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM DettagliPagamenti")).toInt(), 0);
        // A successful delete leaves the window on a new, unsaved record with rid -1. Annulla then
        // returns to the remaining term.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("A"));
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));
    }

    void startNewHandsBackTheTerm_data() { addEngineRows(); }
    void startNewHandsBackTheTerm()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        auto w = std::make_unique<Driver>(session, QStringLiteral("frmPagamenti"));
        // The spy is attached before the window opens, and the signal is counted only after the
        // close.
        QSignalSpy unload(w->window(), &RecordFormBase::evtUnloadWithRecord);
        OpenRequest request;
        // The key given by the opener must come back unchanged as the first argument of the event,
        // with the rid of the saved term as the second.
        request.key = QStringLiteral("Pagamento");
        request.startNew = true;
        QVERIFY(w->open(request));
        QCOMPARE(w->window()->mode(), RecordFormBase::Mode::New);
        w->type("txtCodice", QStringLiteral("N"));
        w->type("txtDescrizione", QStringLiteral("NUOVO"));
        QVERIFY(w->press(ButtonState::Salva));
        const qint32 rid = w->rid().toInt();
        // An unsaved record has rid -1, so a positive value shows that the term was really stored.
        QVERIFY(rid > 0);
        w->window()->close();
        QCOMPARE(unload.count(), 1);
        QCOMPARE(unload.at(0).value(0).toString(), QStringLiteral("Pagamento"));
        QCOMPARE(unload.at(0).value(1).toInt(), rid);
    }

    void failedInstalmentLeavesNoTerm_data() { addEngineRows(); }
    void failedInstalmentLeavesNoTerm()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The trigger rejects an instalment of 999 days. SQLite puts the condition in the trigger
        // itself; PostgreSQL needs a function, which raises the error under the code of a check
        // violation.
        if (db.engine() == Engine::SQLite) {
            session.exec(QStringLiteral("CREATE TRIGGER NoDays999 BEFORE INSERT ON DettagliPagamenti "
                                        "WHEN NEW.NGIORNI = 999 BEGIN SELECT RAISE(ABORT, 'no'); END"));
        } else {
            session.exec(QStringLiteral("CREATE FUNCTION no_days_999() RETURNS trigger AS $$ BEGIN IF NEW.NGIORNI = "
                                        "999 THEN RAISE EXCEPTION 'no' USING ERRCODE = 'check_violation'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            session.exec(QStringLiteral("CREATE TRIGGER NoDays999 BEFORE INSERT ON DettagliPagamenti FOR EACH ROW "
                                        "EXECUTE FUNCTION no_days_999()"));
        }
        Driver w(session, QStringLiteral("frmPagamenti"));
        QVERIFY(w.open());
        newTerm(w, QStringLiteral("F"));
        w.type("txtNrRate", QStringLiteral("2"));
        leave(w, "txtNrRate");
        // The first instalment is acceptable and only the second is refused. A count of zero terms
        // afterwards shows that a late failure undoes the whole save.
        writeCell(w, 1, 1, QStringLiteral("30"));
        writeCell(w, 2, 1, QStringLiteral("999"));
        w.answers().answer(zelmor::ui::vbOK); // the failed statement's report
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Pagamenti")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        // Only the bad cell is corrected, so the window must have kept the rest of the entry. One
        // term and two instalments in the end show that the failed attempt left no rows behind.
        writeCell(w, 2, 1, QStringLiteral("60"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Pagamenti")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM DettagliPagamenti")).toInt(), 2);
    }
};

QTEST_MAIN(tst_Pagamenti)
#include "tst_pagamenti.moc"
