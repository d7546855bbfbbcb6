// The accounting protocol register driven offscreen on both engines: opening and the
// button states, yearly numbering, the mandatory lines, the job reference, delete,
// print, and the journal entry offered after saving an invoice or a credit note.

#include "ProtocolloContabileFixture.h"

#include <AccountingWindows.h>
#include <BrowseDialog.h>
#include <Dialogs.h>
#include <ModalClicker.h>
#include <RecordingWindow.h>
#include <Settings.h>
#include <VbDates.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Text of the number box until a save has drawn a number. Saved entries show seven digits instead,
// such as "0000002".
const QString kAuto = QStringLiteral("(Auto)");

// Fills a new entry: counterpart 7, the type, document date, number and amount.
void fillEntry(const Register &w, const QString &tipo, const QString &amount, const QString &date = "05/03/2024",
               const QString &number = QStringLiteral("123/A"))
{
    // The one date serves as protocol date and document date, so a test that needs them apart
    // types the document date again afterwards. The protocol date decides the year in which the
    // number is drawn.
    w.type("txtDataProtocollo", date);
    // The counterpart is the one field that is also left, because its code is looked up at that
    // moment. The others are just typed and are read by the save.
    typeAndLeave(w, "txtContropartita", QStringLiteral("7"));
    w.type("cmbTipo", tipo);
    w.type("txtDataDocumento", date);
    w.type("txtNumeroDocumento", number);
    w.type("txtImporto", amount);
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The journal windows open as top-level windows.
QList<frmPrimaNota *> journals()
{
    // Finds the journals the register opened by itself, to which the tests hold no pointer. The
    // list is built anew on each call, so pointers from an earlier call are stale once
    // closeJournals has run.
    QList<frmPrimaNota *> found;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *journal = qobject_cast<frmPrimaNota *>(top))
            found << journal;
    return found;
}

void closeJournals()
{
    // The loop walks its own copy of the list, so deleting does not disturb it. The windows are
    // deleted at once rather than later, so the next call to journals no longer counts them.
    for (frmPrimaNota *journal : journals())
        delete journal;
}

// Stores the remembered answer to a question. As journalEntry shows, "1" asks, "6" goes on as if
// Yes had been chosen, and "7" and "0" do nothing. The value outlives the window that reads it.
void setQuestion(const QString &key, const QString &value)
{
    zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Question"), key, value);
}

} // namespace

class tst_frmProtocolloContabile : public QObject {
    Q_OBJECT
private slots:
    // Done once for the whole run, before any test, so that the register can open journal windows
    // when journalEntry saves.
    void initTestCase() { registerAccountingWindows(); }
    void init()
    {
        AnnoCorrente = 2024;
        ModalitaRemota = 0;
        setBrowseDialog({});
        // Both journal questions go back to being asked before each row. journalEntry changes the
        // first one, and a row that ended there would otherwise decide the answers of the next.
        for (const char *key : {"ProtocolloContabile_GeneraPrimaNota", "ProtocolloContabile_ViewPrimaNota"})
            setQuestion(QLatin1String(key), QStringLiteral("1"));
    }
    // Runs after failed tests too, so a journal left open cannot be counted by the next one.
    void cleanup() { closeJournals(); }

    void opening_data() { addEngineRows(); }
    void opening()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        // RIDs 11 to 13 carry the numbers 1 to 3 of 2024, and RID 20 is number 1 of 2023. The same
        // number in two years lets the checks tell a wrong year from a right one.
        for (int n = 1; n <= 3; ++n)
            addProtocol(session, 10 + n, n, 2024, QStringLiteral("2024-03-0%1 00:00:00").arg(n));
        addProtocol(session, 20, 1, 2023, QStringLiteral("2023-03-01 00:00:00"));

        // From the menu: a new entry of today's year.
        Register menu(session, kRegister, QStringLiteral("1111"));
        // The title is read before the window is opened, because it differs afterwards: the part
        // about received documents goes once an entry is on show.
        QCOMPARE(menu.window()->windowTitle(), QStringLiteral("Protocollo Contabile - Documenti Ricevuti"));
        QVERIFY(menu.open(onYear(-1, -1)));
        // A year of -1 stands for the year of today's date, not for the working year 2024 set in
        // init. The check is written against the clock, so it holds in any year.
        QCOMPARE(menu.window()->registerYear(), qint16(QDate::currentDate().year()));
        QCOMPARE(menu.text("txtNumero"), kAuto);
        QCOMPARE(menu.child("txtNumero")->toolTip(),
                 QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\""));
        QCOMPARE(menu.text("txtDataProtocollo"), today());
        QCOMPARE(menu.buttons(), QStringLiteral("001100000011"));
        QCOMPARE(menu.window()->windowTitle(), QStringLiteral("Protocollo Contabile"));
        QCOMPARE(menu.child<QComboBox>("cmbTipo")->count(), 3);
        QCOMPARE(menu.child<QComboBox>("cmbTipo")->itemText(2), QStringLiteral("NOTA CREDITO"));

        // A list item: that entry in edit.
        Register item(session, kRegister, QStringLiteral("1111"));
        // With the write right a RID of the register's year opens straight in edit, as when an
        // item is picked from a list.
        QVERIFY(item.open(onYear(12, 2024)));
        QCOMPARE(item.buttons(), QStringLiteral("001100000010"));
        QCOMPARE(item.text("txtNumero"), QStringLiteral("0000002"));
        QCOMPARE(item.text("txtDataProtocollo"), QStringLiteral("02/03/2024"));
        QCOMPARE(item.text("txtContropartita"), QStringLiteral("7"));
        QCOMPARE(item.text("lblContropartita"), QStringLiteral("Cliente Sette"));
        QCOMPARE(item.text("cmbTipo"), QStringLiteral("FATTURA"));
        QCOMPARE(item.text("txtImporto"), QStringLiteral("100,00"));

        // An ID of another year shows the register's first entry in view.
        QVERIFY(item.window()->startMe(onYear(20, 2024)));
        // RID 20 belongs to 2023 while the register is opened on 2024. The first entry of 2024,
        // RID 11, is shown instead, and in view, so that it cannot be changed by mistake for the
        // one asked for.
        QCOMPARE(item.text("txtNumero"), QStringLiteral("0000001"));
        QCOMPARE(item.rid(), QStringLiteral("11"));
        QCOMPARE(item.window()->mode(), RecordFormBase::Mode::Browse);

        // First of three with every right.
        QVERIFY(item.window()->startMe(onYear(0, 2024)));
        QCOMPARE(item.position(), QStringLiteral("1 di 3"));
        QCOMPARE(item.buttons(), QStringLiteral("110010011110"));
        QVERIFY(item.press(ButtonState::Ultimo));
        QCOMPARE(item.text("txtNumero"), QStringLiteral("0000003"));
        // The window stands on the third entry here, so "1 di 3" proves that the call moves back
        // to the first one rather than staying where it was.
        QVERIFY(item.window()->findRecord(true));
        QCOMPARE(item.position(), QStringLiteral("1 di 3"));

        // A view-only user browses; new and edit are refused.
        Register view(session, kRegister, QStringLiteral("1000"));
        QVERIFY(view.open(onYear(12, 2024)));
        // The same request that opened entry 12 in edit for a user with every right falls back to
        // view here.
        QCOMPARE(view.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(view.buttons(), QStringLiteral("000001111100"));
        QVERIFY(!view.press(ButtonState::Nuovo));
        QVERIFY(!view.press(ButtonState::Modifica));
        // A field counts as closed to typing whether it is disabled or read-only.
        QVERIFY(!view.child("txtRiferimento")->isEnabled() || view.child<QLineEdit>("txtRiferimento")->isReadOnly());

        // No view right: the message and nothing shown.
        Register none(session, kRegister, QStringLiteral("0111"));
        none.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!none.open(onYear(12, 2024)));
        QCOMPARE(none.messages().size(), 1);

        // Remote mode: the one entry in edit; cancel starts a new entry.
        ModalitaRemota = 1;
        // Made after the flag is set to 1. The flag is not put back at the end of this test: init
        // does that before the next row.
        Register remote(session, kRegister, QStringLiteral("1111"));
        QVERIFY(remote.open(onYear(12, 2024)));
        QCOMPARE(remote.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(remote.text("txtNumero"), QStringLiteral("0000002"));
        QCOMPARE(remote.position(), QString());
        // With no list to go back to, a cancel leads to an empty new entry, and the number box
        // shows "(Auto)" again.
        QVERIFY(remote.press(ButtonState::Annulla));
        QCOMPARE(remote.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(remote.text("txtNumero"), kAuto);
    }

    void numbering_data() { addEngineRows(); }
    // Two entries are saved in 2024 and one in 2025, then the second is moved to 2025. The numbers
    // expected late in the test depend on those drawn earlier.
    void numbering()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        Register w(session, kRegister, QStringLiteral("1111"));
        QVERIFY(w.open(onYear(-1, 2024)));
        fillEntry(w, QStringLiteral("DDT"), QString(), QStringLiteral("05/03/2024"));
        QVERIFY(w.press(ButtonState::Salva));
        // No message at all: a DDT may be saved without an amount, and it brings up no question
        // about a journal entry.
        QCOMPARE(w.messages(), QStringList());
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0000001"));
        // An amount left empty is stored as Null, which keeps "no amount" apart from an amount of
        // zero.
        QVERIFY(w.row(QStringLiteral("SELECT IMPORTO FROM ProtocolloContabile")).value("IMPORTO").isNull());
        QVERIFY(w.press(ButtonState::Nuovo));
        fillEntry(w, QStringLiteral("DDT"), QStringLiteral("10"), QStringLiteral("06/03/2024"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0000002"));
        const qint32 second = w.rid().toInt();
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));

        // Dated in 2025 in the register of 2024: 2025's first number, shown after the save.
        QVERIFY(w.press(ButtonState::Nuovo));
        // The number follows the date of the entry, not the year of the open register. 2025 has no
        // entries yet, so it starts from 1 although 2024 is already at 2.
        fillEntry(w, QStringLiteral("DDT"), QString(), QStringLiteral("02/01/2025"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap moved =
            w.row(QStringLiteral("SELECT Numero, Anno FROM ProtocolloContabile WHERE RID = %1").arg(w.rid()));
        QCOMPARE(moved.value("NUMERO").toInt(), 1);
        QCOMPARE(moved.value("ANNO").toInt(), 2025);
        QCOMPARE(w.text("txtDataProtocollo"), QStringLiteral("02/01/2025"));

        // Entry 2 re-dated into 2025 takes 2025's next number in the save.
        QVERIFY(w.window()->startMe(onYear(second, 2024)));
        // The date is typed but the box is never left, so the change of year has to be noticed by
        // the save itself.
        w.type("txtDataProtocollo", QStringLiteral("03/01/2025"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap redated =
            w.row(QStringLiteral("SELECT Numero, Anno FROM ProtocolloContabile WHERE RID = %1").arg(second));
        // The number reads 2 as before, because 2025 has given out 1 and its next is 2 as well. It
        // is the year below that shows the move.
        QCOMPARE(redated.value("NUMERO").toInt(), 2);
        QCOMPARE(redated.value("ANNO").toInt(), 2025);

        // A failed draw writes nothing and stays in edit.
        QVERIFY(w.window()->startMe(onYear(-1, 2024)));
        fillEntry(w, QStringLiteral("DDT"), QString());
        // Without the counters' table no number can be drawn, so the save has to fail. This comes
        // last because nothing can be numbered in this database any more.
        session.exec(QStringLiteral("DROP TABLE NumeratoriAnnuali"));
        ErrorWindowCloser closer;
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // The three entries saved above and no fourth: an entry must not be written without its
        // number.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProtocolloContabile")).toInt(), 3);
    }

    void typedNumberOpensTheRegisterYear_data() { addEngineRows(); }
    void typedNumberOpensTheRegisterYear()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        // Three years are in play: the register's 2023, the working year 2024 and today's. Number
        // 1 exists in 2023 and in today's year, so a search in the wrong year finds another RID or
        // none.
        const int thisYear = QDate::currentDate().year();
        addProtocol(session, 30, 1, 2023, QStringLiteral("2023-05-01 00:00:00"));
        addProtocol(session, 31, 1, thisYear, QStringLiteral("%1-01-01 00:00:00").arg(thisYear));
        Register w(session, kRegister, QStringLiteral("1111"));
        QVERIFY(w.open(onYear(-1, 2023)));
        // Starting a new entry must not move the register to another year: it stays on 2023, which
        // the number typed next depends on.
        QVERIFY(w.press(ButtonState::Nuovo));
        // Leaving the box looks the number up in 2023 and gives RID 30. RID 31 also has number 1,
        // but lies in today's year.
        typeAndLeave(w, "txtNumero", QStringLiteral("1"));
        QCOMPARE(w.rid(), QStringLiteral("30"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtDataProtocollo"), QStringLiteral("01/05/2023"));
    }

    void mandatoryLines_data() { addEngineRows(); }
    void mandatoryLines()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        Register w(session, kRegister, QStringLiteral("1111"));
        QVERIFY(w.open(onYear(-1, 2024)));
        // One answer for each of the three boxes to come: two refused saves and the unknown
        // counterpart.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // Two fields are absent from the list for a reason: the protocol date is already filled
        // with today's, and the amount is not asked for while no type is chosen.
        QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n - [Contropartita] Obbligatorio.\n"
                                                       " - [Tipo] Obbligatorio.\n - [Data Documento] Obbligatorio.\n"
                                                       " - [Numero Documento] Obbligatorio.\n"));
        QCOMPARE(w.answers().requests().value(0).style, zelmor::ui::vbExclamation);
        fillEntry(w, QStringLiteral("FATTURA"), QString());
        // February has no 31st, so the text is not a date and counts as missing. The box is not
        // left, so it is the save that finds this out.
        w.type("txtDataProtocollo", QStringLiteral("31/02/2024"));
        QVERIFY(!w.press(ButtonState::Salva));
        // The amount is listed now because an invoice needs one, unlike the DDT in numbering. The
        // remaining fields were filled by fillEntry, so their lines are gone.
        QCOMPARE(w.messages().value(1), QStringLiteral("Attenzione:\n - [Data Protocollo] Obbligatorio.\n"
                                                       " - [Importo] Obbligatorio.\n"));
        // An unknown counterpart number counts as missing.
        w.type("txtDataProtocollo", QStringLiteral("05/03/2024"));
        w.type("txtImporto", QStringLiteral("5"));
        // Leaving the box with a code that does not exist shows a message and clears it. Here the
        // code is repeated as typed, 99, without leading zeros.
        typeAndLeave(w, "txtContropartita", QStringLiteral("99"));
        QCOMPARE(w.messages().value(2), QStringLiteral("Codice: 99 inesistente!"));
        QCOMPARE(w.text("txtContropartita"), QString());
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProtocolloContabile")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    void jobReference_data() { addEngineRows(); }
    void jobReference()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        Register w(session, kRegister, QStringLiteral("1111"));
        QVERIFY(w.open(onYear(-1, 2024)));
        fillEntry(w, QStringLiteral("DDT"), QString());
        // A new entry starts on public works, so 6 is looked up there and gives "Ponte".
        typeAndLeave(w, "txtRiferimento", QStringLiteral("6"));
        QCOMPARE(w.text("lblRiferimento"), QStringLiteral("Ponte"));
        // The other kind checks the number again: no private work 6.
        w.answers().answer(zelmor::ui::vbOK);
        // Changing the kind repeats the lookup with the number already typed. There is no private
        // work 6, so the message comes and the number is cleared; kept, it would point at a job of
        // the wrong kind.
        w.child<QRadioButton>("optLavPrivato")->click();
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.text("txtRiferimento"), QString());
        w.type("txtRiferimento", QStringLiteral("7"));
        leaveField(w.child("txtRiferimento"));
        QCOMPARE(w.text("lblRiferimento"), QStringLiteral("Casa"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT FK_GARA, FK_LAVORO FROM ProtocolloContabile"));
        // The kind decides the column: private works go to FK_LAVORO, public ones to FK_GARA, and
        // the other stays Null. Both are checked, since an entry refers to one job at most.
        QVERIFY(row.value("FK_GARA").isNull());
        QCOMPARE(row.value("FK_LAVORO").toInt(), 7);
        // After the save the window shows private work again, worked out from the column that is
        // filled.
        QCOMPARE(w.text("optLavPrivato"), QStringLiteral("1"));
        QCOMPARE(w.text("lblRiferimento"), QStringLiteral("Casa"));

        // The job search runs on the engine with its CHAR calls.
        QList<BrowseRequest> requests;
        // Returns 5 as the RID the user would have picked, so the code that follows a choice in
        // the search runs without a dialog. The list is held by reference and the handler is
        // removed at the end.
        setBrowseDialog([&](const BrowseRequest &r) {
            requests << r;
            return 5;
        });
        QVERIFY(w.press(ButtonState::Modifica));
        w.answers().answer(zelmor::ui::vbOK);
        // Going back to public works checks the number once more: 7 exists as a private work but
        // not as a public one. This also empties the reference before the search fills it.
        w.child<QRadioButton>("optLavPubblico")->click();
        QCOMPARE(w.messages().value(1), QStringLiteral("Numero: 7 inesistente!"));
        w.child<QPushButton>("cmdSfoglia_2")->click();
        QCOMPARE(requests.size(), 1);
        QString sql = requests.at(0).sql;
        // The request carries ¥ where the statement needs commas, so they are put back before it
        // can run. QVERIFY2 prints the statement if the engine rejects it.
        sql.replace(QStringLiteral("¥"), QStringLiteral(","));
        QVERIFY2(mAdo->getNewRecordset(sql, QStringLiteral("test")), qPrintable(sql));
        QCOMPARE(w.text("lblRiferimento"), QStringLiteral("Strada"));
        QVERIFY(w.press(ButtonState::Salva));
        // The change of kind moves the reference to the other column: 5 in FK_GARA, and the former
        // 7 is gone from FK_LAVORO. If both stayed filled, the kind could not be told when the
        // entry is read again.
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_GARA FROM ProtocolloContabile")).toInt(), 5);
        QVERIFY(w.scalar(QStringLiteral("SELECT FK_LAVORO FROM ProtocolloContabile")).isNull());
        setBrowseDialog({});
    }

    void deleteAndPrint_data() { addEngineRows(); }
    void deleteAndPrint()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        addProtocol(session, 17, 1, 2024, QStringLiteral("2024-03-05 00:00:00"));
        addProtocol(session, 18, 2, 2024, QStringLiteral("2024-03-06 00:00:00"));
        RecordingWindow::registerTypes({"frmPreview"});
        Register w(session, kRegister, QStringLiteral("1111"));
        QVERIFY(w.open(onYear(0, 2024)));
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(RecordingWindow::started().size(), 1);
        // The selection names the single entry on show, RID 17, so the other entry of the register
        // is not printed.
        QCOMPARE(RecordingWindow::started().at(0).request.selection, QStringLiteral("{ProtocolloContabile.RID}=17"));
        QCOMPARE(RecordingWindow::started().at(0).request.caption, QStringLiteral("Stampa Protocollo Contabile"));
        // Just the end of the path is compared, because the folder in front of it depends on where
        // the program runs.
        QVERIFY(RecordingWindow::started().at(0).request.text.endsWith(QStringLiteral("/ProtocolloContabile.rpt")));
        // Empties the record, so that the check for zero started windows at the end is not upset
        // by this print.
        RecordingWindow::deleteStarted();

        w.answers().answer(zelmor::ui::vbNo);
        // The press reports false when the user says No, and the count below confirms that both
        // entries are still there.
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Eliminare il Protocollo Contabile 0000001 del 05/03/2024?")});
        QCOMPARE(w.answers().requests().value(0).style, zelmor::ui::vbYesNo + zelmor::ui::vbInformation);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProtocolloContabile")).toInt(), 2);

        // An entry a journal entry was made from is refused and stays.
        session.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, FK_Causale, "
                                    "FK_ProtocolloContabile) VALUES (1, 1, '2024-03-05', 1, 17)"));
        ErrorWindowCloser closer;
        w.answers().clear();
        // Yes to the question, then OK to the message naming the table that still refers to the
        // entry.
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        // Compared without regard to case, since PostgreSQL reports unquoted table names in lower
        // case.
        QVERIFY(w.messages().value(1).contains(QStringLiteral("PrimaNota"), Qt::CaseInsensitive));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProtocolloContabile WHERE RID = 17")).toInt(), 1);
        QCOMPARE(w.rid(), QStringLiteral("17"));

        // Any answer but No deletes.
        QVERIFY(w.press(ButtonState::Successivo));
        // Forgets the boxes of the refused delete before the next one. The window has moved on to
        // entry 18, which no journal entry refers to.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ProtocolloContabile WHERE RID = 18")).toInt(), 0);
        QCOMPARE(w.position(), QStringLiteral("1 di 1"));

        // Without the print and delete rights nothing happens.
        Register view(session, kRegister, QStringLiteral("1000"));
        QVERIFY(view.open(onYear(0, 2024)));
        QVERIFY(!view.press(ButtonState::Cancella));
        // The result is not checked: what counts is that no preview was started and no message
        // shown. The right to print is the fourth one, absent here.
        view.press(ButtonState::Stampa);
        QCOMPARE(RecordingWindow::started().size(), 0);
        QCOMPARE(view.messages(), QStringList());
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmPreview"));
    }

    void journalEntry_data() { addEngineRows(); }
    void journalEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addRegisterData(session);
        // The journal checks its own rights, apart from those of the register. Without this grant
        // it would refuse to open or to take the entry.
        session.grant(kPrimaNota, QStringLiteral("1110"));
        Register w(session, kRegister, QStringLiteral("1111"));
        QVERIFY(w.open(onYear(-1, 2024)));
        fillEntry(w, QStringLiteral("FATTURA"), QStringLiteral("1220"));
        // Typed after fillEntry, which uses 5 March for both dates. With two dates the test can
        // tell which one reaches the entry date of the journal and which the value date.
        w.type("txtDataDocumento", QStringLiteral("01/03/2024"));
        QString asked;
        // Set up before the save, because the question is modal: the press does not return until
        // it is answered. The text is read in the callback, as the dialog is gone by the time the
        // press is back.
        zelmor::ui::test::clickLater(QStringLiteral("cmdYes"), [&asked](QWidget *dialog) {
            asked = dialog->findChild<QLabel *>(QStringLiteral("lblInfo"))->text();
        });
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(asked, QStringLiteral("Si desidera generare il movimento di Prima Nota relativo?"));
        QCOMPARE(journals().size(), 1);
        frmPrimaNota *journal = journals().at(0);
        const auto field = [journal](const char *name) {
            return journal->findChild<QLineEdit *>(QLatin1String(name))->text();
        };
        QCOMPARE(field("txtCausale"), QStringLiteral("ACQ"));
        QCOMPARE(field("txtContropartita"), QStringLiteral("7"));
        // The description is put together from the type, the number and the document date, not the
        // protocol date, which is 5 March.
        QCOMPARE(field("txtDescrizione"), QStringLiteral("FATTURA N.123/A DEL 01/03/2024"));
        QCOMPARE(field("txtImporto"), QStringLiteral("1.220,00"));
        QCOMPARE(journal->findChild<QDateEdit *>(QStringLiteral("dtpData"))->date(), QDate(2024, 3, 5));
        QCOMPARE(journal->findChild<QDateEdit *>(QStringLiteral("dtpDataValuta"))->date(), QDate(2024, 3, 1));
        {
            // This journal was opened by the register and not by the test, so it gets its own
            // responder. The Yes is for the balance question: ACQ has two debit accounts, which
            // are still blank, against a credit of 1220.
            zelmor::ui::TestResponder answers;
            answers.answer(zelmor::ui::vbYes);
            QVERIFY(journal->saveRecord());
        }
        const qint32 protocol = w.rid().toInt();
        QCOMPARE(w.scalar(QStringLiteral("SELECT FK_ProtocolloContabile FROM PrimaNota")).toInt(), protocol);
        const qint32 entry = w.scalar(QStringLiteral("SELECT RID FROM PrimaNota")).toInt();
        // The link is read in both directions: the journal entry stores the protocol's RID, and
        // the register finds the journal entry from it. The save that follows depends on the
        // second.
        QCOMPARE(w.window()->getPrimaNotaDaProtocollo(protocol), entry);
        closeJournals();

        // The next save offers to show that entry.
        QVERIFY(w.press(ButtonState::Modifica));
        // The protocol now has its journal entry, so a different question is expected: to show it
        // instead of generating a second one. The RID on show below proves that it is the same
        // entry.
        zelmor::ui::test::clickLater(QStringLiteral("cmdYes"), [&asked](QWidget *dialog) {
            asked = dialog->findChild<QLabel *>(QStringLiteral("lblInfo"))->text();
        });
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(asked, QStringLiteral("Si desidera visualizzare il movimento di Prima Nota relativo?"));
        QCOMPARE(journals().size(), 1);
        QCOMPARE(journals().at(0)->shownRID(), entry);
        closeJournals();

        // A credit note: No, then asked again; a stored "6" goes on without asking.
        QVERIFY(w.press(ButtonState::Nuovo));
        fillEntry(w, QStringLiteral("NOTA CREDITO"), QStringLiteral("50"));
        // Saying No does not undo the save: the press still succeeds, and just the journal is left
        // out.
        zelmor::ui::test::clickLater(QStringLiteral("cmdNo"));
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(journals().isEmpty());
        QVERIFY(w.press(ButtonState::Modifica));
        // Set in the callback, so it turns true if the question really comes up. That proves the
        // earlier No was not remembered.
        bool shown = false;
        zelmor::ui::test::clickLater(QStringLiteral("cmdNo"), [&shown](QWidget *) { shown = true; });
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(shown);
        // "6" is the value of vbYes. No click is scheduled for the save below, as no dialog is
        // expected: the journal opens directly.
        setQuestion(QStringLiteral("ProtocolloContabile_GeneraPrimaNota"), QStringLiteral("6"));
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(journals().size(), 1);
        // A credit note leads to the reason VEN where an invoice leads to ACQ, so the type decides
        // the reason handed to the journal.
        QCOMPARE(journals().at(0)->findChild<QLineEdit *>(QStringLiteral("txtCausale"))->text(), QStringLiteral("VEN"));
        closeJournals();
        // "7" and "0" do nothing; a delivery note asks nothing.
        for (const char *stored : {"7", "0"}) {
            // "7" is the value of vbNo. In both cases the entry is saved, no journal opens and no
            // dialog appears.
            setQuestion(QStringLiteral("ProtocolloContabile_GeneraPrimaNota"), QLatin1String(stored));
            QVERIFY(w.press(ButtonState::Modifica));
            QVERIFY(w.press(ButtonState::Salva));
            QVERIFY(journals().isEmpty());
        }
        // Back to asking, so that the silence in the next save comes from the type DDT and not
        // from a stored answer.
        setQuestion(QStringLiteral("ProtocolloContabile_GeneraPrimaNota"), QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("cmbTipo", QStringLiteral("DDT"));
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(journals().isEmpty());
        // No plain message box was shown in the whole test. The journal questions do not appear
        // here because they come through a dialog of their own.
        QCOMPARE(w.messages(), QStringList());
    }
};

// Supplies main for the test program. The moc file follows the class because the class is declared
// in this .cpp and not in a header.
QTEST_MAIN(tst_frmProtocolloContabile)
#include "tst_frmprotocollocontabile.moc"
