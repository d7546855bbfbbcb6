// The record window's hooks on a stand-in tender window, on both engines: opening on
// an ID in edit, the button strings of printing, find and navigation, the chooser and
// its "Nuovo", the loading flag, the progressive number and the date pickers.

#include "BrowseStandIn.h"
#include "GareStandIn.h"
#include "RecordWindowDriver.h"

#include <VbFormat.h>

#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Tenders 5, 7 and 9 numbered 1, 2 and 3.
void addTenders(TestSession &s)
{
    // The IDs differ from the numbers, so a mix-up of RID and Numero shows at once, and they leave
    // gaps: 8 serves below as an ID with no row.
    s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (5, 1, 'Scuola'), (7, 2, 'Ponte'), "
                          "(9, 3, 'Strada')"));
}

// The ID alone decides how the window opens. With all rights 7 opens that tender in edit, 0 falls
// back to the first record in view, and -1 starts a new one.
OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

} // namespace

class tst_RecordHooks : public QObject {
    Q_OBJECT
private slots:
    void openingAndStrings_data() { addEngineRows(); }
    void openingAndStrings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        {
            RecordWindowDriver<GareStandIn> w(session, kGareRights);
            QVERIFY(w.open(byId(7)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Ponte"));
            // The string is read from the left, starting at position 1. In edit 3 and 4 are on,
            // and 1, 2 and the navigation at 6 to 9 are off.
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
            QVERIFY(w.press(ButtonState::Annulla));
            // Tender 7 is the middle one of three, so all four navigation positions, 6 to 9, are
            // on. Cancelling keeps the record shown.
            QCOMPARE(w.buttons(), QStringLiteral("110011111110"));
            QCOMPARE(w.position(), QStringLiteral("2 di 3"));
            QVERIFY(w.press(ButtonState::Nuovo));
            QCOMPARE(w.buttons(), QStringLiteral("001100000011"));
            // 0 and a deleted ID: the first record, in view.
            for (const qint32 rid : {0, 8}) {
                // The first pass opens over the new record begun just above, so open() must also
                // bring a window out of edit.
                QVERIFY(w.open(byId(rid)));
                QVERIFY(!w.window()->isEditing());
                QCOMPARE(w.text("txtOggetto"), QStringLiteral("Scuola"));
            }
            QVERIFY(w.open(byId(-1)));
            QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
            QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
            QCOMPARE(w.child<QLineEdit>("txtNumero")->toolTip(),
                     QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\""));
        }
        {
            // Without the print right position 11 stays off; without the write right an
            // ID opens in view and -1 shows the first record.
            RecordWindowDriver<GareStandIn> w(session, kGareRights, QStringLiteral("1110"));
            QVERIFY(w.open(byId(7)));
            QVERIFY(w.press(ButtonState::Annulla));
            // This differs from the view string of the first block in position 11 alone.
            QCOMPARE(w.buttons(), QStringLiteral("110011111100"));
            // The right is changed under a window that already exists: the next open() must go by
            // the new rights, not by those it started with.
            session.grant(kGareRights, QStringLiteral("1000"));
            QVERIFY(w.open(byId(7)));
            QVERIFY(!w.window()->isEditing());
            QVERIFY(w.open(byId(-1)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Scuola"));
        }
        {
            RecordWindowDriver<GareStandIn> w(session, kGareRights);
            w.window()->finds = false;
            QVERIFY(w.open(byId(-1)));
            // Position 12 is on for a new record when the window can find, as in the first block;
            // here it goes off and the rest stays.
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
            // Without new records: position 1 stays off and -1 shows the first record.
            w.window()->news = false;
            QVERIFY(w.open(byId(-1)));
            QVERIFY(!w.window()->isEditing());
            // The first of three records is shown: 6 and 7 are off as nothing comes before it, 8
            // and 9 are on. Position 1 is off because of news.
            QCOMPARE(w.buttons(), QStringLiteral("010010011110"));
            QVERIFY(!w.press(ButtonState::Nuovo));
        }
        {
            // Without navigation the list holds the shown ID only.
            RecordWindowDriver<GareStandIn> w(session, kGareRights);
            w.window()->moves = false;
            QVERIFY(w.open(byId(7)));
            QVERIFY(w.press(ButtonState::Annulla));
            // Positions 6 to 9 are off together, while 2 and 5, which need a shown record, stay
            // on.
            QCOMPARE(w.buttons(), QStringLiteral("110010000110"));
            QCOMPARE(w.position(), QString());
            QCOMPARE(w.window()->recordKeys(), std::vector<qint32>{7});
            w.window()->refreshRecord();
            QCOMPARE(w.text("txtOggetto"), QStringLiteral("Ponte"));
            QVERIFY(w.open(byId(0)));
            // ID 0 names no row and there is no list to take a first record from, so the window
            // stays empty: 2 and 5 go off, and a new record can still be started.
            QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
            QCOMPARE(w.text("txtOggetto"), QString());
            QVERIFY(w.window()->recordKeys().empty());
        }
    }

    void chooser_data() { addEngineRows(); }
    void chooser()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        BrowseStandIn browse;
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        QVERIFY(w.open(byId(0)));
        // The default: the browse dialog on browseRequest(), the shown row preselected.
        browse.answer(9);
        w.window()->cmdSfoglia()->click();
        QCOMPARE(browse.requests.size(), 1);
        // The request carries the RID of the shown tender, 5, and not its number, 1.
        QCOMPARE(browse.requests.at(0).currentRID, 5);
        QCOMPARE(w.window()->shownRID(), 9);
        // An override answering 7 shows 7; -1 runs chooseNew, also under another name.
        w.window()->chooser = [] { return 7; };
        // F3 goes to the window itself and must reach the same chooser as the button.
        QTest::keyClick(w.window(), Qt::Key_F3);
        QCOMPARE(w.window()->shownRID(), 7);
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Ponte"));
        w.window()->chooser = [] { return -1; };
        w.window()->cmdSfoglia()->setObjectName(QStringLiteral("cmdSfoglia_13"));
        w.child<QPushButton>("cmdSfoglia_13")->click();
        QCOMPARE(w.window()->newChosen, 1);
        // An answer of -1 is no record ID: the hook for a new one runs and tender 7 stays shown.
        // The browse dialog still counts one request, so the override took its place both times.
        QCOMPARE(w.window()->shownRID(), 7);
        QCOMPARE(browse.requests.size(), 1);
    }

    // A window without a list opens on a new record straight away: one clearing, the
    // edit alone told, also when opened again while editing; a row shown over another
    // keeps none of the first one's values.
    void newOpeningAndRowOverRow_data() { addEngineRows(); }
    void newOpeningAndRowOverRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LAZ', 'LAZIO')"));
        // Tender 5 fills the fields checked below and tender 7 leaves them NULL, so whatever is
        // still seen after the move must come from 5.
        session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, FK_Regione, DataScadenza) VALUES "
                                    "(5, 1, 'Scuola', 12, '2035-03-15 10:30:00'), (7, 2, NULL, NULL, NULL)"));
        {
            RecordWindowDriver<GareStandIn> w(session, kGareRights);
            w.window()->moves = false;
            // Both spies are attached before the first open(), so they count its signals too.
            QSignalSpy cleared(w.window(), &RecordFormBase::fieldsCleared);
            QSignalSpy editing(w.window(), &RecordFormBase::editingChanged);
            for (int opening = 0; opening < 2; ++opening) {
                QVERIFY(w.open(byId(-1)));
                QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
                // One signal each, and that one true: an opening that passed through a view state
                // first would tell false as well, or clear twice.
                QCOMPARE(cleared.count(), 1);
                QCOMPARE(editing.count(), 1);
                QCOMPARE(editing.at(0).at(0).toBool(), true);
                QCOMPARE(w.text("txtOggetto"), QString());
                QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
                QVERIFY(!w.child<QLineEdit>("txtOggetto")->isReadOnly());
                QCOMPARE(w.buttons(), QStringLiteral("001100000011"));
                // The text typed here is what the second pass must find gone. The spies are
                // emptied after it, so the counts of 1 hold for each opening by itself.
                w.type("txtOggetto", QStringLiteral("Prova"));
                cleared.clear();
                editing.clear();
            }
        }
        {
            RecordWindowDriver<GareStandIn> w(session, kGareRights);
            QVERIFY(w.open(byId(5)));
            QCOMPARE(w.text("txtRegione"), QStringLiteral("LAZ"));
            QVERIFY(!w.window()->scadenza->value().isNull());
            // Opening by ID has put the window in edit; it goes back to view before the move, and
            // the last check relies on that.
            QVERIFY(w.press(ButtonState::Annulla));
            QVERIFY(w.press(ButtonState::Successivo));
            QCOMPARE(w.window()->shownRID(), 7);
            // A stored number is shown padded to four digits: 2 becomes "0002".
            QCOMPARE(w.text("txtNumero"), QStringLiteral("0002"));
            QCOMPARE(w.text("txtOggetto"), QString());
            QCOMPARE(w.text("txtRegione"), QString());
            QCOMPARE(w.child<QLabel>("lblRegione")->text(), QString());
            QVERIFY(w.window()->scadenza->value().isNull());
            QVERIFY(w.child<QLineEdit>("txtOggetto")->isReadOnly());
        }
    }

    void loadingFlag_data() { addEngineRows(); }
    void loadingFlag()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        QSignalSpy cleared(w.window(), &RecordFormBase::fieldsCleared);
        QSignalSpy editing(w.window(), &RecordFormBase::editingChanged);
        QVERIFY(w.open(byId(5)));
        QCOMPARE(w.window()->loadingInShow, QList<bool>{true});
        QVERIFY(!w.window()->loading());
        QVERIFY(cleared.count() >= 1);
        QCOMPARE(editing.last().at(0).toBool(), true);
        const quint64 token = w.window()->entryToken();
        w.window()->failShow = true;
        // The move starts from edit and the row's hook fails. The hook has still been called, the
        // flag must not stay up, and the window must report that editing ended.
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.window()->loadingInShow.size(), 2);
        QVERIFY(!w.window()->loading());
        QCOMPARE(editing.last().at(0).toBool(), false);
        // A token taken for the earlier record no longer matches after the move, even though
        // showing the new row failed.
        QVERIFY(w.window()->entryToken() != token);
        {
            // The guard holds the flag up for as long as it lives, so the inner braces are needed:
            // they end it before the last check.
            RecordFormBase::LoadingGuard guard(*w.window());
            QVERIFY(w.window()->loading());
        }
        QVERIFY(!w.window()->loading());
    }

    void progressiveNumber_data() { addEngineRows(); }
    void progressiveNumber()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The counter stands at 41, so its next number is 42, and the tender inserted below
        // already has that one.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 41 WHERE RID = 2"));
        session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (5, 42, 'Digitato')"));
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        // Region is mandatory. Without it a save would stop at that check and never get to the
        // number.
        const auto region = [&] { w.window()->regione->setFromRow(QStringLiteral("X"), QStringLiteral("X"), 12); };
        session.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LAZ', 'LAZIO')"));

        // The counter gives 42, which a typed tender holds: 43.
        QVERIFY(w.open(byId(-1)));
        region();
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT MAX(Numero) FROM Gare")).toInt(), 43);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0043"));
        // Once the number is stored, the hint about the automatic one is gone.
        QVERIFY(w.child<QLineEdit>("txtNumero")->toolTip().isEmpty());

        // A typed free number is taken as a whole number.
        QVERIFY(w.press(ButtonState::Nuovo));
        // The dot separates thousands, so "1.234" must be stored as 1234 and not as 1.
        w.type("txtNumero", QStringLiteral("1.234"));
        region();
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare WHERE Numero = 1234")).toInt(), 1);

        // A typed number in use: the message, nothing written, the edit kept.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtNumero", QStringLiteral("42"));
        region();
        // The answer is queued before the press, because the message comes up while the save is
        // running.
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{kNumberInUse});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        // The three rows are 42, inserted by hand, 43 from the counter and the typed 1234.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare")).toInt(), 3);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("42"));
        // The counter moved from 41 to 43 with the first save. Neither the typed 1234 nor the
        // refused 42 has touched it.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 2")).toInt(), 43);

        // A blank number becomes "(auto)" at the check; leaving a stored number typed
        // into a new record shows that record in edit.
        w.type("txtNumero", QString());
        // Clearing the region makes the mandatory check refuse the save, so the edit goes on and
        // the replaced number can be read in the box.
        w.window()->regione->clear();
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(auto)"));
        // Messages add up over the test: index 0 still holds the one about the number in use.
        QCOMPARE(w.messages().value(1), QStringLiteral("Attenzione:\n - Campo [Regione] Obbligatorio.\n"));
        w.window()->activateWindow();
        // The lookup hangs on the box losing focus, so the window has to be active before the Tab.
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        auto *numero = w.child<QLineEdit>("txtNumero");
        numero->setFocus();
        numero->setText(QStringLiteral("42"));
        QTest::keyClick(numero, Qt::Key_Tab);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        // Number 42 belongs to the tender with RID 5. The new record is given up for it, and its
        // number is then locked.
        QCOMPARE(w.window()->shownRID(), 5);
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Digitato"));
        QVERIFY(numero->isReadOnly());
    }

    // A confirm step runs after the mandatory check and before the transaction.
    void confirmStep_data() { addEngineRows(); }
    void confirmStep()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LAZ', 'LAZIO')"));
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        QList<qint32> asked;
        bool answer = false;
        // The step reads answer by reference, so the test can turn a refusal into consent later
        // without adding a second step.
        w.window()->addSaveStep(RecordFormBase::SaveStage::Confirm, [&](qint32 rid) {
            asked << rid;
            return answer;
        });
        QVERIFY(w.open(byId(-1)));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // The region is missing, so the mandatory check refuses first and the step is not asked at
        // all.
        QVERIFY(asked.isEmpty());
        w.window()->regione->setFromRow(QStringLiteral("LAZ"), QStringLiteral("LAZIO"), 12);
        QVERIFY(!w.press(ButtonState::Salva));
        // The step is given -1, as a new record has no ID yet. Its refusal leaves the table empty
        // and the window still on the new record.
        QCOMPARE(asked, QList<qint32>{-1});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare")).toInt(), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        answer = true;
        // The same edit is saved again with nothing retyped: a refused confirm must keep the
        // fields as they were.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare")).toInt(), 1);
    }

    void datePickers_data() { addEngineRows(); }
    void datePickers()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LAZ', 'LAZIO')"));
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        QVERIFY(w.open(byId(-1)));
        w.window()->regione->setFromRow(QStringLiteral("LAZ"), QStringLiteral("LAZIO"), 12);
        const QDateTime deadline(QDate(2031, 1, 15), QTime(8, 30));
        w.window()->scadenza->setValue(QStringLiteral("15/01/2031 08:30"));
        // A picker nobody has set has a null value, which must reach the table as NULL and not as
        // today's date.
        QVERIFY(w.window()->sopralluogo->value().isNull());
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT DataScadenza, DataSopralluogo FROM Gare"));
        // The date is compared as formatted text, down to the minute, and so does not depend on
        // the type in which an engine returns it.
        QCOMPARE(zelmor::vb::Format(row.value("DATASCADENZA"), QStringLiteral("dd/mm/yyyy hh:nn")),
                 QStringLiteral("15/01/2031 08:30"));
        QVERIFY(row.value("DATASOPRALLUOGO").isNull());
        // The record is read again, so the values checked next come from the table and not from
        // what was set above.
        w.window()->refreshRecord();
        QCOMPARE(w.window()->scadenza->value(), QVariant(deadline));
        QVERIFY(w.window()->sopralluogo->value().isNull());
        // The date edit inside has a date even when the picker is empty, here today's. Whether a
        // date is set is told by value(), not by the edit.
        QCOMPARE(w.window()->sopralluogo->edit()->date(), QDate::currentDate());
        // View locks the pickers; edit frees them.
        QVERIFY(w.window()->scadenza->isReadOnly());
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(!w.window()->scadenza->isReadOnly());
        // A date without a time is stored as midnight, hence the 00:00 expected below.
        w.window()->sopralluogo->setValue(QDate(2031, 2, 1));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(zelmor::vb::Format(w.scalar(QStringLiteral("SELECT DataSopralluogo FROM Gare")),
                                    QStringLiteral("dd/mm/yyyy hh:nn")),
                 QStringLiteral("01/02/2031 00:00"));
    }
};

QTEST_MAIN(tst_RecordHooks)
#include "tst_recordhooks.moc"
