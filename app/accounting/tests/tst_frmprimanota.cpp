// The journal window driven offscreen on both engines: opening and the button states,
// yearly numbering, the mandatory fields, the account slots and the balance check,
// the due dates, the lookups and searches, delete, and the entry generated from the
// accounting protocol.

#include "PrimaNotaFixture.h"

#include <BrowseDialog.h>
#include <Dialogs.h>

#include <QLabel>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Text the number box shows while an entry has no number yet. missingFields also types it back in,
// where it has to count as a filled number.
const QString kAuto = QStringLiteral("(Auto)");

// A new entry of the reason, dated in 2024, with the amount typed and left.
void newEntry(const PrimaNota &w, const QString &reason, const QString &amount, const QDate &date = {2024, 1, 2})
{
    // Passes if the press works or if the window already stands on a new entry. A failed QVERIFY
    // in a helper leaves the helper alone: the test that called it runs on with the failure
    // recorded, so later checks can fail as a consequence.
    QVERIFY(w.press(ButtonState::Nuovo) || w.window()->mode() == RecordFormBase::Mode::New);
    setDate(w, "dtpData", date);
    setDate(w, "dtpDataValuta", date);
    // The reason goes in before the amount. Choosing another reason reloads the account slots and
    // blanks them, while leaving the amount is what carries it into a side with a single account,
    // so the opposite order would lose the carried amounts.
    typeAndLeave(w, "txtCausale", reason);
    typeAndLeave(w, "txtImporto", amount);
}

// Rows are keyed by upper-case column names, so the name is upper-cased before the lookup. A
// column that is absent gives an invalid QVariant, which reads as 0 or as empty text.
QVariant rowValue(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromLatin1(column).toUpper());
}

// Lines of an entry as "account:Dare:Avere" (Null as "-"), in account order.
QStringList linesOf(TestSession &s, qint32 rid)
{
    // Asks for accounts 1 to 4 in turn and skips those without a line, so the list shows both
    // which accounts were written and on which side. A line on an account above 4 would not
    // appear. Amounts print with six significant digits at most: 1234.5 stays "1234.5".
    QStringList lines;
    for (int account = 1; account <= 4; ++account) {
        const QVariantMap row =
            s.row(QStringLiteral("SELECT Dare, Avere FROM PrimaNotaDettagli WHERE FK_PrimaNota = %1 AND FK_Conto = %2")
                      .arg(rid)
                      .arg(account));
        if (row.isEmpty())
            continue;
        // Null and zero must stay apart: Null marks the side an account does not use, 0 a slot
        // that was left blank. A debit of 0 on account 4 therefore reads "4:0:-".
        const auto text = [](const QVariant &v) {
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble());
        };
        lines << QStringLiteral("%1:%2:%3").arg(account).arg(text(row.value("DARE"))).arg(text(row.value("AVERE")));
    }
    return lines;
}

// Due dates of an entry as "dd/MM/yyyy=amount", in date order. The rows are fetched one at a time
// by a growing offset, and the first empty row ends the loop, so an entry without due dates gives
// an empty list.
QStringList dueDates(TestSession &s, qint32 rid)
{
    QStringList dates;
    for (int i = 0;; ++i) {
        const QVariantMap row = s.row(
            QStringLiteral("SELECT DATA, IMPORTO FROM Scadenze WHERE FK_PrimaNota = %1 ORDER BY DATA LIMIT 1 OFFSET %2")
                .arg(rid)
                .arg(i));
        if (row.isEmpty())
            return dates;
        // The column is read as a date with time and cut to its date, so the midnight part never
        // reaches the text. Half of 1000 due on 9 February comes out as "09/02/2024=500".
        dates << row.value("DATA").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + u'=' +
                     QString::number(row.value("IMPORTO").toDouble());
    }
}

} // namespace

// Qt Test pairs each test with the slot of the same name ending in _data and runs the body once
// for each row added there. The database and the session are set up again inside the body, so rows
// do not build on each other's entries.
class tst_frmPrimaNota : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row of each test. The working year and the remote flag are globals, and a
    // failed check returns from a test at once, so a value set halfway, such as the 1 in
    // remoteMode, could otherwise reach the next test.
    void init()
    {
        AnnoCorrente = 2024;
        ModalitaRemota = 0;
        // Drops a handler left by an earlier test. The one in lookupsAndSearches captures local
        // variables by reference and would be left dangling if that test ended early.
        setBrowseDialog({});
    }

    void emptyYearFromTheMenu_data() { addEngineRows(); }
    void emptyYearFromTheMenu()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        PrimaNota w(session, kPrimaNota, QStringLiteral("1100"));
        // The second right is the write right: with "1100" an entry of -1 opens as a new one,
        // while with "1000" the same request shows the first existing entry, as
        // rightsGiveTheStates checks.
        QVERIFY(w.open(entry(-1)));
        QCOMPARE(w.text("txtProgressivo"), kAuto);
        QCOMPARE(w.child("txtProgressivo")->toolTip(),
                 QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\""));
        // The button states are compared as one string of twelve characters, so a single button in
        // the wrong state fails the check. Here it is the state of a new entry, and after the
        // cancel below that of an empty view.
        QCOMPARE(w.buttons(), QStringLiteral("001100000001"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Prima Nota"));
        // Cancelling a new entry goes back to viewing the year's entries. As there are none, the
        // position has to read "0 di 0" instead of failing on a missing first entry.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.position(), QStringLiteral("0 di 0"));
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
    }

    // The columns steer the body: an empty "shown" means that opening must be refused, and an
    // empty "edit" means that the edit button is not tried. With two engines and three sets of
    // rights this gives six rows.
    void rightsGiveTheStates_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edit");
        for (int engine : {0, 1}) {
            const QByteArray name = engine == 0 ? "sqlite" : "postgresql";
            QTest::newRow(name + " write and delete") << engine << "1110"
                                                      << "110010011100"
                                                      << "001100000000";
            QTest::newRow(name + " view only") << engine << "1000"
                                               << "000000011100"
                                               << "";
            QTest::newRow(name + " no view") << engine << "0110"
                                             << ""
                                             << "";
        }
    }
    void rightsGiveTheStates()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        for (int n = 1; n <= 3; ++n)
            addEntry(session, n, QStringLiteral("2024-01-0%1 00:00:00").arg(n));
        // Entries get the RID 100 plus their number, so this one is 109. It lies in 2023, outside
        // the working year, and must stay out of the count: the position below is "1 di 3", not "1
        // di 4".
        addEntry(session, 9, QStringLiteral("2023-05-05 00:00:00"));
        QFETCH(QString, rights);
        QFETCH(QString, shown);
        QFETCH(QString, edit);
        PrimaNota w(session, kPrimaNota, rights);
        if (shown.isEmpty()) {
            // The answer is queued before the window opens because the refusal shows its message
            // during the open call. The single message is then the sole trace of the refusal.
            w.answers().answer(zelmor::ui::vbOK);
            QVERIFY(!w.open(entry(-1)));
            QCOMPARE(w.messages().size(), 1);
            return;
        }
        // Without the write right the menu's new entry is the first entry in view.
        QVERIFY(w.open(entry(rights == QLatin1String("1000") ? -1 : 0)));
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        QCOMPARE(w.buttons(), shown);
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Prima Nota: N.1 del 01/01/2024"));
        QCOMPARE(w.text("txtDare1"), QStringLiteral("10,00"));
        QCOMPARE(w.text("lblContoAvere1"), QStringLiteral("03.01 - Ricavi"));
        // Reached with the write right alone. The view-only row leaves "edit" empty, since it has
        // no edit state to compare.
        if (!edit.isEmpty()) {
            QVERIFY(w.press(ButtonState::Modifica));
            QCOMPARE(w.buttons(), edit);
        }
        // An entry of another year opens the working year's first, in view.
        PrimaNota other(session, kPrimaNota, rights);
        QVERIFY(other.open(entry(109)));
        // 109 belongs to 2023 while the working year is 2024, so the first entry of 2024, RID 101,
        // is shown. It comes up in view even for a user who may write, so that nobody edits an
        // entry other than the one asked for.
        QCOMPARE(other.rid(), QStringLiteral("101"));
        QCOMPARE(other.window()->mode(), RecordFormBase::Mode::Browse);
        // The year the opener gives is the working year.
        PrimaNota year(session, kPrimaNota, rights);
        QVERIFY(year.open(entry(109, 2023)));
        QCOMPARE(year.rid(), QStringLiteral("109"));
        QCOMPARE(year.position(), QStringLiteral("1 di 1"));
    }

    void numbersPerYear_data() { addEngineRows(); }
    // Follows three entries through two years: 1 and 2 of 2024, then 1 of 2025. The second is then
    // moved to 2025, and a fourth save fails. Each step relies on the counters the earlier ones
    // left behind.
    void numbersPerYear()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(-1)));
        newEntry(w, QStringLiteral("VEN"), QStringLiteral("100"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Prima Nota: N.1 del 02/01/2024"));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("1"));
        // The counter of 2024 has given out 1, so this save has to draw 2. The RID is kept because
        // the same entry is moved to another year further down.
        newEntry(w, QStringLiteral("VEN"), QStringLiteral("100"));
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 second = w.rid().toInt();
        QCOMPARE(w.scalar(QStringLiteral("SELECT Progressivo FROM PrimaNota WHERE RID = %1").arg(second)).toInt(), 2);
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));

        // Another year's date draws that year's number; the entry stays shown.
        newEntry(w, QStringLiteral("VEN"), QStringLiteral("100"), {2025, 1, 5});
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Prima Nota: N.1 del 05/01/2025"));

        // A saved entry moved to 2025 takes 2025's next number.
        QVERIFY(w.window()->startMe(entry(second)));
        // Given the RID of an entry in the working year and the write right, the window opens
        // straight in edit, so the date can be changed without pressing Modifica.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        setDate(w, "dtpData", {2025, 1, 3});
        QVERIFY(w.press(ButtonState::Salva));
        // The number is 2 before and after the move: it was 2 in 2024, and 2025 has already given
        // out 1. The count below shows that the row was moved and not copied, and the title shows
        // the new year beside the number.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Progressivo FROM PrimaNota WHERE RID = %1").arg(second)).toInt(), 2);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota WHERE Progressivo = 2")).toInt(), 1);
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Prima Nota: N.2 del 03/01/2025"));

        // Due dates that fail leave no entry and the counter as it was.
        const QVariant counter = w.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE ANNO = '2024'"));
        // The window is put back on a new entry in the working year after showing entries of 2025.
        // The counter of 2024 was read just before, to be compared once the save has failed.
        w.window()->startMe(entry(-1));
        newEntry(w, QStringLiteral("VEN"), QStringLiteral("100"));
        // The reason VEN does not ask for payment terms, but terms that are given are still worked
        // out on saving. The failure therefore comes after the mandatory fields have passed,
        // inside the save itself.
        typeAndLeave(w, "txtPagamento", QStringLiteral("ERR"));
        ErrorWindowCloser closer;
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // Three entries are the ones saved above. Together with the unchanged counter this shows
        // that the failed save is undone as a whole: no entry without due dates, and no gap in the
        // numbering of 2024.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 3);
        QCOMPARE(w.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE ANNO = '2024'")), counter);
    }

    void numberReadInItalian_data() { addEngineRows(); }
    void numberReadInItalian()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        addEntry(session, 1234, QStringLiteral("2024-02-01 00:00:00"));
        addEntry(session, 3, QStringLiteral("2024-02-02 00:00:00"));
        addEntry(session, 4, QStringLiteral("2023-02-02 00:00:00"));
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(1334)));
        // Numbers are shown with the Italian thousands point. Read back as a plain decimal,
        // "1.234" would become 1, so the save below must still leave 1234 in the table.
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("1.234"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Progressivo FROM PrimaNota WHERE RID = 1334")).toInt(), 1234);

        // A number of the working year typed into a new entry opens it; another year's does not.
        QVERIFY(w.press(ButtonState::Nuovo));
        // Number 4 exists in 2023 alone, so leaving the box finds nothing and the new entry stays.
        // Number 3 exists in 2024, so the same step replaces the new entry with RID 103 in edit.
        typeAndLeave(w, "txtProgressivo", QStringLiteral("4"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        typeAndLeave(w, "txtProgressivo", QStringLiteral("3"));
        QCOMPARE(w.rid(), QStringLiteral("103"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);

        // F5 in the number completes it first: the entry shown stops the save.
        QVERIFY(w.press(ButtonState::Nuovo));
        newEntry(w, QStringLiteral("VEN"), QStringLiteral("100"));
        // Typed but not left, so the number is still pending when the save is pressed. The save
        // first completes the box, which opens entry 103 in place of the new one. It must then
        // stop, or it would go on with an entry the user never meant to save.
        w.type("txtProgressivo", QStringLiteral("3"));
        w.child("txtProgressivo")->setFocus();
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.rid(), QStringLiteral("103"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        // The count is still the three entries set up at the start, so the entry being typed was
        // not written.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 3);
    }

    // "lines" is the expected list of missing fields, in the order of the message. Comparing the
    // whole text also catches a field that is reported twice or out of order.
    void missingFields_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("lines");
        for (int engine : {0, 1}) {
            const QByteArray name = engine == 0 ? "sqlite" : "postgresql";
            QTest::newRow(name + " auto") << engine << kAuto << QString()
                                          << " - Campo [Causale] Obbligatorio.\n - Campo [Importo] Obbligatorio.\n";
            // Emptying the number is different from leaving "(Auto)" in it: the window takes it as
            // a missing field and adds a line for it ahead of the others.
            QTest::newRow(name + " emptied") << engine << QString() << QString()
                                             << " - Campo [Progressivo] Obbligatorio.\n - Campo [Causale] "
                                                "Obbligatorio.\n - Campo [Importo] Obbligatorio.\n";
            // With a reason that keeps due dates the payment terms become mandatory. The reason
            // itself is filled, so its line goes and the one for Pagamento comes in.
            QTest::newRow(name + " due dates") << engine << kAuto << "SCA"
                                               << " - Campo [Importo] Obbligatorio.\n - Campo [Pagamento] "
                                                  "Obbligatorio.\n";
        }
    }
    void missingFields()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        QFETCH(QString, number);
        QFETCH(QString, reason);
        QFETCH(QString, lines);
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(-1)));
        w.type("txtProgressivo", number);
        if (!reason.isEmpty())
            typeAndLeave(w, "txtCausale", reason);
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // All missing fields are reported in a single box. A list with exactly one message proves
        // that the save stopped there and did not go on to the balance question.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n") + lines});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    void singleAccountSidesCarryTheAmount_data() { addEngineRows(); }
    // VEN has one debit account, 1, and one credit account, 3. With one account on a side there is
    // nothing to split, so leaving the amount fills both sides and the entry balances by itself.
    void singleAccountSidesCarryTheAmount()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(-1)));
        newEntry(w, QStringLiteral("VEN"), QStringLiteral("100"));
        QCOMPARE(w.text("txtDare1"), QStringLiteral("100,00"));
        QCOMPARE(w.text("txtAvere1"), QStringLiteral("100,00"));
        QCOMPARE(w.text("lblContoDare1"), QStringLiteral("01.01 - Cassa"));
        // VEN has no second debit account, so that slot is locked against typing.
        QVERIFY(w.child<QLineEdit>("txtDare2")->isReadOnly());
        QVERIFY(w.child("lblErrore")->isHidden());
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.messages().isEmpty());
        // Account 1 holds 100 in debit with a Null credit, and account 3 the reverse. The side an
        // account does not use is stored as Null, not as 0.
        QCOMPARE(linesOf(session, w.rid().toInt()), (QStringList{"1:100:-", "3:-:100"}));
        QCOMPARE(w.text("txtImporto"), QStringLiteral("100,00"));

        // Confirming the same reason keeps the slots; another reason reloads them.
        QVERIFY(w.press(ButtonState::Modifica));
        // An amount other than the carried 100 marks the slot. If confirming VEN reloaded the
        // slots, the 60 would be gone, and a user tabbing through the reason would lose what was
        // typed.
        w.type("txtDare1", QStringLiteral("60"));
        typeAndLeave(w, "txtCausale", QStringLiteral("VEN"));
        QCOMPARE(w.text("txtDare1"), QStringLiteral("60"));
        typeAndLeave(w, "txtCausale", QStringLiteral("NUL"));
        QCOMPARE(w.text("txtDare1"), QString());
        // NUL gives the first debit slot no account, so amount and account label are cleared and
        // the box is locked. The 60 typed for VEN must not survive under a reason that cannot hold
        // it.
        QVERIFY(w.child<QLineEdit>("txtDare1")->isReadOnly());
        QCOMPARE(w.text("lblContoDare1"), QString());
    }

    void twoDebitsMustAddUp_data() { addEngineRows(); }
    // ACQ debits accounts 1 and 4 and credits account 2. The amount goes to the single credit, but
    // the debits stay blank because the window cannot know how to split it, so the entry starts
    // out of balance.
    void twoDebitsMustAddUp()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(-1)));
        newEntry(w, QStringLiteral("ACQ"), QStringLiteral("1.220,00"));
        QCOMPARE(w.text("txtAvere1"), QStringLiteral("1.220,00"));
        QCOMPARE(w.text("txtDare1"), QString());
        QVERIFY(!w.child("lblErrore")->isHidden());
        // 1000 in debit against 1220 in credit is still 220 short, so the error label has to stay
        // after this first slot.
        typeAndLeave(w, "txtDare1", QStringLiteral("1.000,00"));
        QVERIFY(!w.child("lblErrore")->isHidden());

        // The balance question: No writes nothing.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Salva));
        // The question comes after the mandatory fields have passed, since all of them are filled
        // here. Its text is compared in full and its style below, so a box without a No button
        // would fail.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione! C'è un errore nella quadratura degli "
                                                          "importi.\nSi desidera Continuare?")});
        QCOMPARE(w.answers().requests().value(0).style, zelmor::ui::vbYesNo + zelmor::ui::vbExclamation);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 0);

        // 1000 + 220 = 1220 equals the credit, so leaving the slot hides the error label at once,
        // without a save.
        typeAndLeave(w, "txtDare2", QStringLiteral("220,00"));
        QVERIFY(w.child("lblErrore")->isHidden());
        // A changed amount is carried again, but to the credit alone: the debits keep 1000 and
        // 220. The entry is out of balance until the second debit becomes 234.5, as 1000 + 234.5 =
        // 1234.5.
        typeAndLeave(w, "txtImporto", QStringLiteral("1.234,5"));
        QCOMPARE(w.text("txtAvere1"), QStringLiteral("1.234,50"));
        typeAndLeave(w, "txtDare2", QStringLiteral("234,5"));
        QVERIFY(w.child("lblErrore")->isHidden());

        // An unbalanced entry is saved on Yes; a slot left blank stores 0.
        w.type("txtDare2", QString());
        // The emptied slot has the focus but is not left, so the save must complete it first and
        // then notice that the debits are short by 234.5.
        w.child("txtDare2")->setFocus();
        // Forgets the messages of the refused save, so that the count below covers this save
        // alone.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.messages().size(), 1);
        // Account 4 gets its line with a debit of 0 although its slot is blank, because the reason
        // assigns it. Its credit stays Null, like that of account 1.
        QCOMPARE(linesOf(session, w.rid().toInt()), (QStringList{"1:1000:-", "2:-:1234.5", "4:0:-"}));
    }

    void dueDatesFollowTheTerms_data() { addEngineRows(); }
    void dueDatesFollowTheTerms()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(-1)));
        newEntry(w, QStringLiteral("SCA"), QStringLiteral("1.000,00"));
        // Set after newEntry, which puts both dates on 2 January. With different dates the test
        // can tell which of them the due dates are counted from.
        setDate(w, "dtpDataValuta", {2024, 1, 10});
        typeAndLeave(w, "txtPagamento", QStringLiteral("RB"));
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 rid = w.rid().toInt();
        // RB splits the amount into halves at 30 and 60 days from the value date. From 10 January
        // 2024 that is 9 February and, with the 29 days of February, 10 March. Counted from the
        // entry date, 2 January, the first would fall on 1 February.
        QCOMPARE(dueDates(session, rid), (QStringList{"09/02/2024=500", "10/03/2024=500"}));
        QVERIFY(w.press(ButtonState::Modifica));
        // Saving again replaces the due dates instead of adding to them: there are still two rows,
        // each now with half of 2000.
        typeAndLeave(w, "txtImporto", QStringLiteral("2.000,00"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(dueDates(session, rid), (QStringList{"09/02/2024=1000", "10/03/2024=1000"}));

        // Without terms (a reason without due dates) none are kept.
        QVERIFY(w.press(ButtonState::Modifica));
        typeAndLeave(w, "txtCausale", QStringLiteral("VEN"));
        w.type("txtPagamento", QString());
        // The tag holds the key kept for a lookup box, as lookupsAndSearches checks for the
        // counterpart. It is set to -1 together with the empty text, before the box is left, so
        // that the old terms are not brought back.
        w.child<QLineEdit>("txtPagamento")->setProperty("tag", QStringLiteral("-1"));
        leave(w, "txtPagamento");
        // Changing the reason to VEN has blanked the slots, so the amount is typed again to fill
        // them. Otherwise the save would ask the balance question, for which no answer is queued.
        typeAndLeave(w, "txtImporto", QStringLiteral("2.000,00"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(dueDates(session, rid), QStringList{});
    }

    void lookupsAndSearches_data() { addEngineRows(); }
    void lookupsAndSearches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        addEntry(session, 1, QStringLiteral("2024-03-01 00:00:00"));
        addEntry(session, 2, QStringLiteral("2023-03-01 00:00:00"));
        // The searches record their requests (the browse button needs a dialog when made).
        QList<BrowseRequest> asked;
        // The handler records the request and returns 0 in place of a chosen RID. It holds the
        // list by reference, so it has to be removed before the list goes out of scope.
        setBrowseDialog([&](const BrowseRequest &request) {
            asked << request;
            return 0;
        });
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(-1)));
        typeAndLeave(w, "txtContropartita", QStringLiteral("7"));
        QCOMPARE(w.text("lblContropartita"), QStringLiteral("Cliente Sette"));
        // The key of the contact sits in the tag of the box, apart from the text the user sees.
        // This kept key is what an emptied box falls back on.
        QCOMPARE(tagOf(w, "txtContropartita"), QStringLiteral("7"));
        // Emptied, it brings the kept contact back.
        typeAndLeave(w, "txtContropartita", QString());
        QCOMPARE(w.text("lblContropartita"), QStringLiteral("Cliente Sette"));

        // A second window is needed because the first already keeps contact 7. With nothing kept,
        // an unknown code has to leave box and label empty. The message pads the code to four
        // digits: 99 becomes 0099.
        PrimaNota fresh(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(fresh.open(entry(-1)));
        fresh.answers().answer(zelmor::ui::vbOK);
        typeAndLeave(fresh, "txtContropartita", QStringLiteral("99"));
        QCOMPARE(fresh.messages(), QStringList{QStringLiteral("Codice: 0099 inesistente!")});
        QCOMPARE(fresh.text("txtContropartita"), QString());
        QCOMPARE(fresh.text("lblContropartita"), QString());

        // Each search's rows, read as the dialog reads them.
        const auto rows = [&](const BrowseRequest &request) {
            QStringList names;
            // Running the recorded SQL with its values proves that the statement is valid on the
            // engine under test, which recording alone would not. If the query fails, the loop is
            // skipped and the empty list fails the comparison.
            const AdoRecordset rs = mAdo->getNewRecordset(request.sql, request.values, QStringLiteral("test"));
            for (; rs && !rs->eof(); rs->MoveNext())
                names << rs->value(2).toString();
            return names;
        };
        // The order of the clicks fixes the indexes used below: request 0 comes from button 5,
        // request 1 from button 2 and request 2 from button 0.
        for (const char *button : {"cmdSfoglia_5", "cmdSfoglia_2", "cmdSfoglia_0"})
            w.child<QPushButton>(button)->click();
        QCOMPARE(asked.size(), 3);
        // The bank search has to leave out "Banca Terzi", which the contact search below does
        // return, so a match on the name alone would not pass. The order of the two rows is part
        // of the check.
        QCOMPARE(rows(asked[0]), (QStringList{"Alfa Banca", "Zeta Banca"}));
        // Sorted here so that the comparison covers which contacts are found and not the order the
        // query gives them.
        QStringList contacts = rows(asked[1]);
        contacts.sort();
        QCOMPARE(contacts,
                 (QStringList{"Alfa Banca", "Banca Terzi", "Cliente Sette", "Senza Categoria", "Zeta Banca"}));
        // The entry of 2023 is absent: the search for entries keeps to the working year.
        QCOMPARE(rows(asked[2]), QStringList{QStringLiteral("Movimento 1")});
        // Removes the handler while the list it refers to still exists.
        setBrowseDialog({});
    }

    void deleteEntry_data() { addEngineRows(); }
    void deleteEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        for (int n = 1; n <= 3; ++n)
            addEntry(session, n, QStringLiteral("2024-01-0%1 00:00:00").arg(n));
        // Gives entry 103 a due date, so that the delete has rows to remove in all three tables
        // and not just in the entry and its lines.
        session.exec(QStringLiteral("INSERT INTO Scadenze (FK_PrimaNota, DATA, IMPORTO) VALUES (103, '2024-02-01 "
                                    "00:00:00', 10)"));
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(103)));
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il record 3?")});
        QCOMPARE(w.answers().requests().value(0).style, zelmor::ui::vbYesNo + zelmor::ui::vbInformation);
        // The entry, its lines and its due dates must go together. Rows left in the two detail
        // tables would point at an entry that no longer exists.
        for (const char *sql : {"SELECT COUNT(*) FROM PrimaNota WHERE RID = 103",
                                "SELECT COUNT(*) FROM PrimaNotaDettagli WHERE FK_PrimaNota = 103",
                                "SELECT COUNT(*) FROM Scadenze WHERE FK_PrimaNota = 103"})
            QCOMPARE(w.scalar(QLatin1String(sql)).toInt(), 0);
        // The deleted entry was the last of three, so the window cannot stay at its place and
        // falls back to the first of the remaining two.
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));

        // An entry an invoice names is refused at commit and stays shown.
        session.exec(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_PrimaNota) VALUES (1, 102)"));
        ErrorWindowCloser closer;
        QVERIFY(w.window()->startMe(entry(102)));
        w.answers().clear();
        // Two boxes are expected in this order: Yes to the delete question, then OK to the message
        // of the refusal.
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        // The comparison ignores case because the engines may report the table name differently:
        // PostgreSQL folds unquoted names to lower case.
        QVERIFY(w.messages().value(1).startsWith(
            QStringLiteral("Impossibile eliminare: il record è usato da altri dati (TestataDocumenti)"),
            Qt::CaseInsensitive));
        // Both lines are still there. If the delete were not undone as a whole, the refused entry
        // could be left without its accounts.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNotaDettagli WHERE FK_PrimaNota = 102")).toInt(),
                 2);
        QCOMPARE(w.rid(), QStringLiteral("102"));
        QCOMPARE(w.text("txtProgressivo"), QStringLiteral("2"));
    }

    // Remote mode: one entry at a time, no position; cancel and delete start a new entry.
    void remoteMode_data() { addEngineRows(); }
    void remoteMode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        for (int n = 1; n <= 3; ++n)
            addEntry(session, n, QStringLiteral("2024-01-0%1 00:00:00").arg(n));
        // Set before the window is made. init puts the flag back to 0 for the next row, even if a
        // check below fails before the last line is reached.
        ModalitaRemota = 1;
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(102)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.position(), QString());
        QCOMPARE(w.buttons(), QStringLiteral("001110000000"));
        // In local mode a cancel goes back to viewing the year's entries. Here there is no list to
        // go back to, so a new entry takes the place of the one dropped.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtProgressivo"), kAuto);
        QVERIFY(w.window()->startMe(entry(103)));
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota WHERE RID = 103")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        ModalitaRemota = 0;
    }

    void generatedFromTheProtocol_data() { addEngineRows(); }
    void generatedFromTheProtocol()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addBooks(session);
        // The journal entry will refer to this protocol entry, so row 17 has to be there before
        // the save.
        session.exec(QStringLiteral("INSERT INTO ProtocolloContabile (RID) VALUES (17)"));
        PrimaNota w(session, kPrimaNota, QStringLiteral("1110"));
        QVERIFY(w.open(entry(-1)));
        // The first date becomes the entry date and the second the value date. The 2 comes out as
        // reason ACQ and the 7 as the contact, and 17 is stored as the link back to the protocol.
        w.window()->generaDaProtocolloContabile(QStringLiteral("05/03/2024"), QStringLiteral("01/03/2024"), 2, 7,
                                                QStringLiteral("FATTURA N.12 DEL 01/03/2024"), QString(), 17,
                                                zelmor::vb::Money::fromText(QStringLiteral("1220")));
        QCOMPARE(w.child<QDateEdit>("dtpData")->date(), QDate(2024, 3, 5));
        QCOMPARE(w.child<QDateEdit>("dtpDataValuta")->date(), QDate(2024, 3, 1));
        QCOMPARE(w.text("txtCausale"), QStringLiteral("ACQ"));
        QCOMPARE(w.text("lblContropartita"), QStringLiteral("Cliente Sette"));
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("FATTURA N.12 DEL 01/03/2024"));
        QCOMPARE(w.text("txtImporto"), QStringLiteral("1.220,00"));
        // The second debit account is named, so the call loads the slots just as typing the reason
        // by hand would.
        QCOMPARE(w.text("lblContoDare2"), QStringLiteral("04.01 - IVA"));
        // An offscreen window may not be the active one, and then hasFocus is false even for the
        // right box. The window's own focus widget is accepted as well, since it is remembered
        // without activation.
        QVERIFY(w.child("txtImporto")->hasFocus() || w.window()->focusWidget() == w.child("txtImporto"));
        // F5 in the amount carries it first; the debits do not add up: Yes saves.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.text("txtAvere1"), QStringLiteral("1.220,00"));
        const QVariantMap saved = w.row(QStringLiteral("SELECT * FROM PrimaNota"));
        QCOMPARE(rowValue(saved, "FK_ProtocolloContabile").toInt(), 17);
        QCOMPARE(rowValue(saved, "FK_Contatto").toInt(), 7);

        // Without the write right nothing is filled.
        PrimaNota view(session, kPrimaNota, QStringLiteral("1000"));
        // Answers the denial that the generating call will show. Opening with -1 needs no answer:
        // without the write right it shows the entry saved above.
        view.answers().answer(zelmor::ui::vbOK);
        QVERIFY(view.open(entry(-1)));
        view.window()->generaDaProtocolloContabile(QStringLiteral("05/03/2024"), QStringLiteral("01/03/2024"), 2, 7,
                                                   QStringLiteral("X"), QString(), 17,
                                                   zelmor::vb::Money::fromText(QStringLiteral("1220")));
        QCOMPARE(view.messages().size(), 1);
        QVERIFY(view.messages().value(0).startsWith(QStringLiteral("Accesso negato!")));
        // The description is still the saved one and not "X", so the refusal came before any field
        // was touched.
        QCOMPARE(view.text("txtDescrizione"), saved.isEmpty() ? QString() : rowValue(saved, "Descrizione").toString());
    }
};

// Supplies main and runs the class. As the Q_OBJECT class is declared in a .cpp, the moc file has
// to be included after it, or the slots would have no meta-object code.
QTEST_MAIN(tst_frmPrimaNota)
#include "tst_frmprimanota.moc"
