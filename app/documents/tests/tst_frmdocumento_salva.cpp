// The document window's save on both engines: the number drawn from the type's yearly
// counter, the mandatory check, the posting with its due dates and follow-up
// questions, the question of a document without entry, the price list of the saved
// lines, the delete with the entry and the print of the type's report.

#include "../../tenders/tests/FailingInsert.h"
#include "DocumentiFixture.h"

#include <ChildGrid.h>
#include <DatePicker.h>
#include <DocumentWindows.h>
#include <ErrorWindowCloser.h>
#include <RecordingWindow.h>
#include <ReportedErrors.h>
#include <ScanEditStandIn.h>
#include <ScanHandOff.h>
#include <TestWait.h>
#include <WindowRegistry.h>

#include <Money.h>
#include <Recordset.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zelmor::test;
using zelmor::vb::Money;

namespace {

// Both types draw from counter 3; the sale reason posts to accounts 10, 20 and 30; the
// payment term 0012 falls due at 30 and 60 days, half each.
void addPosting(TestSession &s)
{
    // "Prima Nota" is counter 1 of every database.
    s.exec(QStringLiteral("INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (3, 'Documenti')"));
    // No WHERE: every document type shares the counter, and a test that needs a type without one
    // sets it back to NULL itself.
    s.exec(QStringLiteral("UPDATE TipoDocumenti SET NCONTATORE = 3"));
    // The accounts go in first, as the reason updated next refers to them.
    s.exec(QStringLiteral("INSERT INTO PianoConti (RID, CODICE) VALUES (10, '10'), (20, '20'), (30, '30')"));
    s.exec(QStringLiteral("UPDATE Causali SET FK_CONTODARE1 = 10, FK_CONTOAVERE1 = 20, FK_CONTOAVERE2 = 30 "
                          "WHERE RID = 1"));
    // The number of instalments agrees with the two detail rows below, whose shares add up to 100.
    // For a document of 05/03/2024 they fall due on 04/04/2024 and 04/05/2024.
    s.exec(QStringLiteral("UPDATE Pagamenti SET NRATE = 2 WHERE RID = 1"));
    s.exec(QStringLiteral("INSERT INTO DettagliPagamenti (FK_PAGAMENTO, NGIORNI, PERCENTUALE) VALUES (1, 30, 50), "
                          "(1, 60, 50)"));
}

// The counterpart "Cliente Uno" (12) as its lookup leaves it.
void setContact(Documento &w)
{
    // The save reads the id in the tag, here contact 101, while the text is just the visible code.
    // Setting both directly spares the tests the lookup and its focus changes.
    auto *box = w.child<QLineEdit>("txtAnagrafe");
    box->setText(QStringLiteral("12"));
    box->setProperty("tag", QStringLiteral("101"));
}

// Gives the payment term a document type with due dates requires; without it the mandatory check
// stops the save.
void setPayment(Documento &w)
{
    auto *box = w.child<QLineEdit>("txtPagamento");
    box->setText(QStringLiteral("0012"));
    box->setProperty("tag", QStringLiteral("1"));
}

// The date decides the year whose counter gives the number, so tests that compare numbers or years
// set it instead of taking the current day.
void setDate(Documento &w, const QDate &day)
{
    w.child<DatePicker>("dtpDataDocumento")->setValue(day);
}

// Brings a stored amount to one text form, such as "10,50", whichever type or number of decimals
// the engine returns for the column.
QString money(const QVariant &stored)
{
    return Money::fromSql(stored).format(QStringLiteral("0.00"));
}

// Each row's columns as text joined by "|" (amounts as money()).
QStringList rowsOf(TestSession &s, const QString &sql, const QList<int> &amounts = {})
{
    // Rows come in the order of the query, so a caller that expects more than one has to give an
    // ORDER BY. Columns listed in amounts are counted from 0; a NULL in another column becomes an
    // empty text.
    const auto rs = zelmor::ado::Recordset::open(sql, s.database().connection());
    QStringList out;
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->fieldCount(); ++i)
            cells << (amounts.contains(i) ? money(rs->value(i)) : rs->value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

// Stand-ins of the windows the document window opens, for one test.
struct StandIns {
    // Empties the shared list first, so that a test counts its own windows only, then registers a
    // recorder for both types the document window may start. The lambdas copy the pointer to a
    // string literal, which stays valid after the loop.
    StandIns()
    {
        RecordingWindow::started().clear();
        for (const char *type : {"frmPreview", "frmPrimaNota"})
            WindowRegistry::instance().registerWindow(QLatin1String(type),
                                                      [type] { return new RecordingWindow(QLatin1String(type)); });
    }
    // Deletes what the test started and takes the types out again, also when a check fails and
    // returns early. The tests declare it before their Documento, so it is destroyed after that
    // window.
    ~StandIns()
    {
        // The list keeps guarded pointers: for a window already discarded, such as a print-only
        // preview, data() is null and the delete does nothing.
        for (const RecordingWindow::Start &start : std::as_const(RecordingWindow::started()))
            delete start.window.data();
        RecordingWindow::started().clear();
        for (const char *type : {"frmPreview", "frmPrimaNota"})
            WindowRegistry::instance().unregisterWindow(QLatin1String(type));
    }
};

// The preview as "Non mostrare Anteprima" starts it: printed or not, as the test says.
class PrintOnlyPreview : public RecordingWindow {
public:
    PrintOnlyPreview() : RecordingWindow(QStringLiteral("frmPreview")) {}
    // Records the start in any case and then answers for the print dialog: false only for a
    // print-only request while printed is false. An ordinary preview succeeds.
    bool startMe(const OpenRequest &request) override
    {
        RecordingWindow::startMe(request);
        return !request.printOnly || printed;
    }
    // Static because the registry creates the window during the print, so the test has no object
    // to set it on beforehand.
    static inline bool printed = false;
};

} // namespace

// Most tests save through press(), with the answers queued in the order the questions come up, and
// then compare the tables. The messages recorded on the way show which questions were asked.
class tst_frmDocumentoSalva : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerDocumentWindows(); }

    // A year's first document creates the counter's row; another year counts apart.
    void numbering_data() { addEngineRows(); }
    void numbering()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addPosting(session);
        StandIns standIns;
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1, QStringLiteral("Offerta"))));
        // One complete save, giving the new RID or 0 when the save fails; QVERIFY cannot be used
        // in a lambda that returns a value. The No answers the print question, the only one an
        // "Offerta" raises here.
        const auto saveNew = [&](const QDate &day) {
            setDate(w, day);
            setContact(w);
            typeLine(w, {QStringLiteral("1"), QStringLiteral("10,50"), QStringLiteral("22")});
            w.answers().answer(zelmor::ui::vbNo);
            return w.press(ButtonState::Salva) ? w.window()->shownRID() : 0;
        };
        const qint32 first = saveNew(QDate(2024, 3, 5));
        QVERIFY(first > 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM TestataDocumenti WHERE RID = %1").arg(first)).toInt(), 1);
        // The first save creates the row: counter 3, year 2024, last number 1, with "n/d" as its
        // note.
        QCOMPARE(rowsOf(session, QStringLiteral("SELECT NCONTATORE, ANNO, NUMERO, NOTE FROM CONTATORI")),
                 QStringList{QStringLiteral("3|2024|1|n/d")});
        QCOMPARE(w.text("txtNumero"), QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Nuovo));
        const qint32 second = saveNew(QDate(2024, 3, 6));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Numero FROM TestataDocumenti WHERE RID = %1").arg(second)).toInt(), 2);
        QVERIFY(w.press(ButtonState::Nuovo));
        // A date in 2025 starts again from 1, although 2024 has already reached 2.
        const qint32 third = saveNew(QDate(2025, 1, 2));
        QCOMPARE(rowsOf(session, QStringLiteral("SELECT Numero, Anno FROM TestataDocumenti WHERE RID = %1").arg(third)),
                 QStringList{QStringLiteral("1|2025")});
        // One print question for each of the three saves and nothing else; each was declined, so
        // no preview was started.
        QCOMPARE(w.messages(), QStringList(3, QStringLiteral("Stampare il Documento?")));
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbQuestion));
        QVERIFY(RecordingWindow::started().isEmpty());
    }

    // A type without counter draws no number: reported, nothing written, the edit kept.
    void noCounterRollsBack_data() { addEngineRows(); }
    void noCounterRollsBack()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addPosting(session);
        // RID 2 is the type opened below; the other one keeps its counter.
        session.exec(QStringLiteral("UPDATE TipoDocumenti SET NCONTATORE = NULL WHERE RID = 2"));
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1, QStringLiteral("Offerta"))));
        setContact(w);
        typeLine(w, {QStringLiteral("1"), QStringLiteral("10,50"), QStringLiteral("22")});
        // Has to exist before the save to collect the error it reports. No answer is queued, as
        // the save fails before it asks anything.
        ReportedErrors reported;
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(reported.procedures(), QStringList{QStringLiteral("getNewNumeroByNumeratore")});
        QCOMPARE(reported.descriptions(),
                 QStringList{QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                                            "L'operazione richiesta richiede un record corrente.")});
        // The counts are those addDocuments() leaves: four headers and one line. No counter row
        // exists either, so the failed draw did not create one.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 4);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CorpoDocumenti")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 0);
        QVERIFY(w.window()->isEditing());
        // Heading and the typed line: the entry is still there to be saved once the type has a
        // counter.
        QCOMPARE(grid(w)->rows(), 2);
    }

    // A posted document whose lines (or, last of all, its due dates) cannot be written
    // leaves nothing: no header, line, counter step or entry; the edit stays.
    void failedWriteRollsBack_data()
    {
        // The two tables stand for an early and a late failure: CorpoDocumenti fails while the
        // document is being written, Scadenze after header, lines, counter and entry are in place.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("table");
        for (const auto &[engine, name] : {std::pair{Engine::SQLite, "sqlite"}, {Engine::PostgreSQL, "postgres"}})
            for (const char *table : {"CorpoDocumenti", "Scadenze"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(table))))
                    << int(engine) << QString::fromLatin1(table);
    }
    void failedWriteRollsBack()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, table);
        addDocuments(session);
        addPosting(session);
        // Makes inserts into the one table fail by a trigger named "Fail" plus the table's name.
        // The test drops it again by that name further down, with the table added for PostgreSQL,
        // where a trigger belongs to its table.
        failInsertsOf(session, table);
        StandIns standIns;
        ErrorWindowCloser closer;
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        setDate(w, QDate(2024, 3, 5));
        setContact(w);
        setPayment(w);
        typeLine(w, {QStringLiteral("1"), QStringLiteral("5,02"), QStringLiteral("22")});
        typeLine(w, {QStringLiteral("2"), QStringLiteral("2,02"), QStringLiteral("4")});
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // All the counts are those from before the save. The price list keeps its one row from
        // addDocuments(), so its update is undone with the rest.
        for (const auto &[sql, count] : {std::pair{"SELECT COUNT(*) FROM TestataDocumenti", 4},
                                         {"SELECT COUNT(*) FROM CorpoDocumenti", 1},
                                         {"SELECT COUNT(*) FROM CONTATORI", 0},
                                         {"SELECT COUNT(*) FROM PrimaNota", 0},
                                         {"SELECT COUNT(*) FROM PrimaNotaDettagli", 0},
                                         {"SELECT COUNT(*) FROM Scadenze", 0},
                                         {"SELECT COUNT(*) FROM LISTINO", 1}})
            QCOMPARE(w.scalar(QLatin1String(sql)).toInt(), count);
        QVERIFY(w.window()->isEditing());
        // The window still shows an unsaved document: RID -1 and the "(automatico)" text instead
        // of a number that was drawn and lost.
        QCOMPARE(w.window()->shownRID(), -1);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(automatico)"));
        QCOMPARE(grid(w)->rows(), 3);
        // 5,02 plus 2 × 2,02, so both typed lines are still counted.
        QCOMPARE(w.text("lblTotImponibile"), QStringLiteral("9,06"));
        QVERIFY(RecordingWindow::started().isEmpty());
        // Once the table takes rows again, the same edit saves as number 1.
        session.exec(QStringLiteral("DROP TRIGGER Fail%1%2")
                         .arg(table, db.engine() == Engine::SQLite ? QString() : QStringLiteral(" ON ") + table));
        w.answers().clear();
        // First the print question, then the offer to show the new entry; both are declined.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        // Number 1 proves that the failed attempt left no gap in the counter.
        QCOMPARE(
            w.scalar(QStringLiteral("SELECT Numero FROM TestataDocumenti WHERE RID = %1").arg(w.window()->shownRID()))
                .toInt(),
            1);
    }

    void mandatory_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("blankNumber");
        QTest::addColumn<QString>("message");
        // The lines of the message come in a fixed order: number, counterpart, payment term,
        // articles. Each row below joins those that apply to it.
        const QString contact = QStringLiteral(" - Campo [Contropartita] Obbligatorio.\n");
        const QString lines = QStringLiteral(" - Inserire almento un articolo.\n");
        for (const auto &[engine, name] : {std::pair{Engine::SQLite, "sqlite"}, {Engine::PostgreSQL, "postgres"}}) {
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(what))))
                       << int(engine);
            };
            row("without due dates") << QStringLiteral("Offerta") << false << contact + lines;
            // An "Ordine" uses due dates and so needs the payment term as well, which an "Offerta"
            // can leave empty.
            row("due dates need the term")
                << QStringLiteral("Ordine") << false
                << contact + QStringLiteral(" - Campo [Pagamento] Obbligatorio.\n") + lines;
            row("blank number") << QStringLiteral("Offerta") << true
                                << QStringLiteral(" - Campo [Numero] Obbligatorio.\n") + contact + lines;
        }
    }
    void mandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, type);
        QFETCH(bool, blankNumber);
        QFETCH(QString, message);
        addDocuments(session);
        addPosting(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1, type)));
        // A new document shows a text in place of its number, so the box counts as filled unless
        // it is emptied by hand.
        if (blankNumber)
            w.type("txtNumero", QString());
        // A line marked deleted is no line.
        typeLine(w, {QStringLiteral("1"), QStringLiteral("2"), QString()});
        grid(w)->setRow(1);
        w.answers().answer(zelmor::ui::vbYes);
        w.window()->cmdDett_Click(4);
        // Forgets the delete question, so that the message of the check is the first and only one
        // recorded.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n") + message});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
        // Still the four headers of addDocuments(): the check comes before any write.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 4);
        QVERIFY(w.window()->isEditing());
    }

    // The first order of 05/03/2024: numbered, posted with its due dates, then the print
    // question and the offer to show the entry; dated again into 2025, entry 1 of 2025.
    void posting_data() { addEngineRows(); }
    void posting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addPosting(session);
        StandIns standIns;
        Documento w(session, kDocumento);
        // Without a type name documento() opens an "Ordine", as the entry's description below
        // shows; this type is posted and needs the payment term.
        QVERIFY(w.open(documento(-1)));
        setDate(w, QDate(2024, 3, 5));
        setContact(w);
        setPayment(w);
        // The taxable amount is 5,02 + 4,04 + 10,00 = 19,06. VAT is rounded per rate: 1,10 at 22 %
        // and 0,16 at 4 %, together 1,26.
        typeLine(w, {QStringLiteral("1"), QStringLiteral("5,02"), QStringLiteral("22")});
        typeLine(w, {QStringLiteral("2"), QStringLiteral("2,02"), QStringLiteral("4")});
        typeLine(w, {QStringLiteral("1"), QStringLiteral("10,00"), QString()});
        // The answers follow the order of the questions: No to printing, Yes to showing the entry.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Salva));
        const qint32 rid = w.window()->shownRID();
        const QVariantMap header = w.row(
            QStringLiteral("SELECT Numero, TotaleImponibile, TotaleIva, FK_PrimaNota FROM TestataDocumenti WHERE RID = %1")
                .arg(rid));
        QCOMPARE(header.value("NUMERO").toInt(), 1);
        QCOMPARE(money(header.value("TOTALEIMPONIBILE")), QStringLiteral("19,06"));
        QCOMPARE(money(header.value("TOTALEIVA")), QStringLiteral("1,26"));
        QCOMPARE(rowsOf(session, QStringLiteral("SELECT Pos FROM CorpoDocumenti WHERE FK_TestataDocumento = %1 "
                                                "ORDER BY Pos")
                                     .arg(rid)),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        const qint32 entry = header.value("FK_PRIMANOTA").toInt();
        // The header refers to its entry; this id is followed through the rest of the test.
        QVERIFY(entry > 0);
        const QVariantMap posted = w.row(
            QStringLiteral("SELECT Descrizione, Importo, Progressivo FROM PrimaNota WHERE RID = %1").arg(entry));
        QCOMPARE(posted.value("DESCRIZIONE").toString(), QStringLiteral("Ordine N.1 del 05/03/2024"));
        // The entry carries the total with VAT, 19,06 + 1,26.
        QCOMPARE(money(posted.value("IMPORTO")), QStringLiteral("20,32"));
        QStringList due;
        const auto rs = zelmor::ado::Recordset::open(
            QStringLiteral("SELECT DATA, IMPORTO FROM Scadenze WHERE FK_PrimaNota = %1 ORDER BY DATA").arg(entry),
            session.database().connection());
        for (; !rs->eof(); rs->MoveNext())
            due << rs->value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + u' ' + money(rs->value(1));
        // Half of 20,32 falls due 30 days and half 60 days after 05/03/2024; 10,16 each leaves no
        // cent to share out.
        QCOMPARE(due, (QStringList{QStringLiteral("04/04/2024 10,16"), QStringLiteral("04/05/2024 10,16")}));
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Stampare il Documento?"),
                                            QStringLiteral("E' stato generato movimento di Prima Nota.\nSi desidera "
                                                           "visualizzare la maschera del movimento corrispondente?")}));
        // Only the entry's window was started, so the No to printing opened no preview.
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().at(0).type, QStringLiteral("frmPrimaNota"));
        QCOMPARE(RecordingWindow::started().at(0).request.rid, entry);
        // In the entry's own year, whatever year the journal works in.
        QCOMPARE(RecordingWindow::started().at(0).request.year, 2024);

        // Saved again into 2025: the entry is rewritten, no new one is offered.
        w.answers().clear();
        // No answers are queued from here on: a document that already has its entry is saved
        // without any question.
        QVERIFY(w.press(ButtonState::Modifica));
        setDate(w, QDate(2025, 1, 2));
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.messages().isEmpty());
        // The same entry is rewritten, not replaced: one row in the table, found under the id from
        // the first save.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 1);
        // The document keeps its number 1 from 2024, while the entry gets a new progressive number
        // from its new year and the new date in its description.
        QCOMPARE(rowsOf(session, QStringLiteral("SELECT Descrizione, Progressivo, YEAR(Data) FROM PrimaNota WHERE "
                                                "RID = %1")
                                     .arg(entry)),
                 QStringList{QStringLiteral("Ordine N.1 del 02/01/2025|1|2025")});
        // Counter 1 numbers the entries and counts per year: 2025 gets a row of its own, and that
        // of 2024 is not stepped back.
        QCOMPARE(
            rowsOf(session, QStringLiteral("SELECT ANNO, NUMERO FROM CONTATORI WHERE NCONTATORE = 1 ORDER BY ANNO")),
            (QStringList{QStringLiteral("2024|1"), QStringLiteral("2025|1")}));
    }

    // A stored document without entry asks before anything is written; No saves it unposted.
    void postingQuestion_data() { addEngineRows(); }
    void postingQuestion()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addPosting(session);
        Documento w(session, kDocumento);
        // Document 201 is stored but has no entry, the case in which the question is asked.
        QVERIFY(w.open(documento(201, QStringLiteral("Ordine"), 2026)));
        QVERIFY(w.window()->isEditing());
        typeLine(w, {QStringLiteral("1"), QStringLiteral("3"), QString()});
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        // The only message: the print question and the offer to show the entry that follow a new,
        // posted document do not come up here.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Il documento presenta una Causale che richiede l'emissione "
                                                          "di un movimento di prima nota non presente.\nSi desidera "
                                                          "generare il movimento di Prima Nota?")});
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbExclamation));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 0);
        // The No refuses the entry, not the save: the header has the total of the typed line, 1 ×
        // 3.
        QCOMPARE(money(w.scalar(QStringLiteral("SELECT TotaleImponibile FROM TestataDocumenti WHERE RID = 201"))),
                 QStringLiteral("3,00"));
    }

    // Inserted lines and loaded lines changed in the entry, never grey ones.
    void priceList_data() { addEngineRows(); }
    void priceList()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addPosting(session);
        // Empties the list, so any row found later was written by a save of this test.
        session.exec(QStringLiteral("DELETE FROM LISTINO"));
        const QString listino = QStringLiteral("SELECT FK_Contatto, FK_Articolo, PREZZO, FK_IVA FROM LISTINO");
        // Fills code and id as the lookup would, but leaves price and VAT alone. The id is what
        // ties the line to a row of the price list.
        const auto article = [](Documento &w) {
            auto *box = w.child<QLineEdit>("txtArticolo");
            box->setText(QStringLiteral("A1"));
            box->setProperty("tag", QStringLiteral("1"));
        };
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1, QStringLiteral("Offerta"))));
        setContact(w);
        article(w);
        typeLine(w, {QStringLiteral("1"), QStringLiteral("10,50"), QStringLiteral("22")});
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        // The columns are contact 101, article 1, the price and the VAT id 1, that of code 22.
        QCOMPARE(rowsOf(session, listino, {2}), QStringList{QStringLiteral("101|1|10,50|1")});
        // Saved unchanged: nothing; changed in the entry: updated; a grey line: nothing.
        QVERIFY(w.press(ButtonState::Modifica));
        // Sets a price that no line has. If the save wrote the unchanged line again, it would turn
        // back to 10,50.
        session.exec(QStringLiteral("UPDATE LISTINO SET PREZZO = 1"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(rowsOf(session, listino, {2}), QStringList{QStringLiteral("101|1|1,00|1")});
        QVERIFY(w.press(ButtonState::Modifica));
        grid(w)->setRow(1);
        // Return in the list loads the current row into the entry, as a double click does.
        QTest::keyClick(grid(w), Qt::Key_Return);
        w.type("txtPrezzo", QStringLiteral("11,00"));
        // Confirming marks the row as changed, which is what makes the next save carry its price
        // to the list.
        w.child<QPushButton>("cmdDett_2")->click();
        article(w);
        // A second line of the same article at another price, marked deleted before the save. If
        // grey lines counted, 9,00 would replace the 11,00 of the line above.
        typeLine(w, {QStringLiteral("1"), QStringLiteral("9,00"), QStringLiteral("22")});
        grid(w)->setRow(2);
        w.answers().answer(zelmor::ui::vbYes);
        w.window()->cmdDett_Click(4);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(rowsOf(session, listino, {2}), QStringList{QStringLiteral("101|1|11,00|1")});
        // The next lookup of the article proposes the updated price.
        QVERIFY(w.press(ButtonState::Modifica));
        w.window()->activateWindow();
        leaveWith(w.child<QLineEdit>("txtArticolo"), QStringLiteral("A1"));
        QCOMPARE(w.text("txtPrezzo"), QStringLiteral("11,00"));
    }

    // More articles than one statement writes, the first one on two lines: one row an
    // article, the values of its last line.
    void priceListOfManyLines_data() { addEngineRows(); }
    void priceListOfManyLines()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        addPosting(session);
        session.exec(QStringLiteral("DELETE FROM LISTINO"));
        QStringList articles;
        // Twenty articles, 11 to 30, with the codes B11 to B30.
        for (int rid = 11; rid <= 30; ++rid)
            articles << QStringLiteral("(%1, 'B%1', 'Articolo %1', 1)").arg(rid);
        session.exec(QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_UnitaMisura) VALUES ") +
                     articles.join(QStringLiteral(", ")));
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1, QStringLiteral("Offerta"))));
        setContact(w);
        // Sets the article before typeLine(), which confirms the line with whatever article the
        // box holds.
        const auto line = [&w](int rid, const QString &price, const QString &vat) {
            auto *box = w.child<QLineEdit>("txtArticolo");
            box->setText(QStringLiteral("B%1").arg(rid));
            box->setProperty("tag", QString::number(rid));
            typeLine(w, {QStringLiteral("1"), price, vat});
        };
        QStringList expected;
        for (int rid = 11; rid <= 30; ++rid) {
            line(rid, QStringLiteral("%1,00").arg(rid), QStringLiteral("22"));
            expected << QStringLiteral("101|%1|%1,00|1").arg(rid);
            // Article 11 comes twice in a row: first at 11,00 with code 22, then at 0,50 with code
            // 10.
            if (rid == 11)
                line(rid, QStringLiteral("0,50"), QStringLiteral("10"));
        }
        // The second line wins for article 11, in both price and VAT; 3 is the id of code 10.
        expected[0] = QStringLiteral("101|11|0,50|3");
        // The heading, twenty articles and the repeated line.
        QCOMPARE(grid(w)->rows(), 22);
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(
            rowsOf(session,
                   QStringLiteral("SELECT FK_Contatto, FK_Articolo, PREZZO, FK_IVA FROM LISTINO ORDER BY FK_Articolo"),
                   {2}),
            expected);
    }

    // A loaded line saved unchanged keeps its exact values and leaves the price list.
    void resavedLineKeepsItsValues_data() { addEngineRows(); }
    void resavedLineKeepsItsValues()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // The mandatory check asks for a payment term on an "Ordine", so it is put into the stored
        // row and the test need not touch the window.
        session.exec(QStringLiteral("UPDATE TestataDocumenti SET FK_Pagamento = 1 WHERE RID = 202"));
        const QString listino = QStringLiteral("SELECT FK_Contatto, FK_Articolo, PREZZO, FK_IVA FROM LISTINO");
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(202, QStringLiteral("Ordine"), 2026)));
        QVERIFY(w.window()->isEditing());
        // Answers the question about the missing entry, the only message of this save.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.messages().size(), 1);
        // Read as stored, without money(), which would round to two decimals. Had the save taken
        // the shown texts, the row would hold 0.13 and 12.35.
        QCOMPARE(session.rowTexts(QStringLiteral("SELECT Quantita, Prezzo, Importo, FK_IVA FROM CorpoDocumenti "
                                                 "WHERE FK_TestataDocumento = 202")),
                 QStringList{QStringLiteral("0.125|12.3456|1.54|1")});
        // The line has this article at 12,3456, yet the list keeps 7,50, because the line was not
        // changed in the entry.
        QCOMPARE(rowsOf(session, listino, {2}), QStringList{QStringLiteral("101|1|7,50|1")});
    }

    // A number typed in a new document of a window listing 2023 shows that year's
    // document of that number, in edit.
    void typedNumberOfTheListsYear_data() { addEngineRows(); }
    void typedNumberOfTheListsYear()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // Two documents of the same type share number 5 and differ only by year, so the RID shown
        // later tells which year was searched: 205 for 2023, 206 for 2026.
        session.exec(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, "
                                    "FK_Contatto, Oggetto) VALUES (205, 1, 5, '2023', '2023-04-10 00:00:00', 102, "
                                    "'Quinto 2023'), (206, 1, 5, '2026', '2026-04-10 00:00:00', 102, 'Quinto 2026')"));
        Documento w(session, kDocumento);
        // The third argument is the year the window lists; the new document started below has to
        // go by it and not by the current date.
        QVERIFY(w.open(documento(204, QStringLiteral("Ordine"), 2023)));
        // The window opens in edit. Annulla leaves that first, so that Nuovo can start a new
        // document.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.window()->activateWindow();
        leaveWith(w.child<QLineEdit>("txtNumero"), QStringLiteral("5"));
        // The document is shown some time after the box is left, so the test waits for its RID.
        QTRY_COMPARE_WITH_TIMEOUT(w.window()->shownRID(), 205, kGenerousWaitMs);
        QVERIFY(w.window()->isEditing());
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Quinto 2023"));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("5"));
    }

    // Two questions, the second with the warning icon; Yes to both removes the due
    // dates, the entry's lines, the entry, the lines and the header together.
    void deletion_data() { addEngineRows(); }
    void deletion()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // Builds a posted document by hand: an entry with one detail row and one due date, linked
        // to document 202 last, once the entry exists.
        session.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Descrizione) VALUES (900, 1, 'Ordine')"));
        session.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota) VALUES (900)"));
        session.exec(QStringLiteral("INSERT INTO Scadenze (FK_PrimaNota, IMPORTO) VALUES (900, 10)"));
        session.exec(QStringLiteral("UPDATE TestataDocumenti SET FK_PrimaNota = 900 WHERE RID = 202"));
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(202, QStringLiteral("Ordine"), 2026)));
        // Leaves the edit the window opens in, since the delete starts from the shown document.
        QVERIFY(w.press(ButtonState::Annulla));
        const QString first = QStringLiteral("Eliminare il Documento Ordine N.2?");
        const QString second = QStringLiteral("Attenzione! La procedura è irreversibile.\nSiete sicuri di voler "
                                              "eliminare il Documento Ordine N.2?");
        // A No to the first question ends the delete, so the second one is not asked.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        // One question from the first attempt and two from the second.
        QCOMPARE(w.messages(), (QStringList{first, first, second}));
        QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbInformation));
        QCOMPARE(w.answers().requests().at(2).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbExclamation));
        // A No to the second question leaves the line in its table, and so nothing is deleted
        // before both answers are Yes.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CorpoDocumenti WHERE FK_TestataDocumento = 202")).toInt(),
                 1);
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        for (const char *sql : {"SELECT COUNT(*) FROM TestataDocumenti WHERE RID = 202",
                                "SELECT COUNT(*) FROM CorpoDocumenti WHERE FK_TestataDocumento = 202",
                                "SELECT COUNT(*) FROM PrimaNota", "SELECT COUNT(*) FROM PrimaNotaDettagli",
                                "SELECT COUNT(*) FROM Scadenze"})
            QCOMPARE(w.scalar(QLatin1String(sql)).toInt(), 0);
        // Only document 202 went; the other three of the four remain.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti")).toInt(), 3);
    }

    // The scanner window's file copied as "<ID>_<name>" and shown at once; a numbered
    // name takes the document's number; a taken name and an empty release refused.
    void attachment_data() { addEngineRows(); }
    void attachment()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // Separate folders for the source files and the attachments, so a file found in the first
        // can only be a copy. Both are removed at the end of the test.
        QTemporaryDir folder;
        QTemporaryDir scans;
        // The three names cover a plain name, one with a leading number and one whose part before
        // "_" is no number.
        for (const char *name : {"scansione.prw", "12_fattura.tif", "copia_1.tif"}) {
            QFile file(scans.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("scan");
        }
        // The attachment folder is a global setting, so its old value is kept and put back at the
        // end for the tests that follow.
        const QString kept = AllegatiDocumenti;
        AllegatiDocumenti = folder.path();
        auto &registry = WindowRegistry::instance();
        registry.registerWindow(ScanHandOff::WindowType, [] { return new ScanEditStandIn; });
        QStringList advised;
        // The adviser writes to a local list by reference, so it has to be taken off again before
        // this test returns.
        ScanHandOff::setAdviser([&](const QString &key, const QString &) { advised << key; });
        {
            // Without the write right: refused, no scanner window.
            Documento r(session, kDocumento, QStringLiteral("1001"));
            QVERIFY(r.open(documento(201, QStringLiteral("Ordine"), 2026)));
            r.answers().answer(zelmor::ui::vbOK);
            r.child<QPushButton>("cmdAllegato")->click();
            QCOMPARE(r.messages(), QStringList{kNoAccess});
            // The refusal comes before the scanner window is created, not when a file is released.
            QVERIFY(ScanEditStandIn::opened.isEmpty());
        }
        {
            Documento w(session, kDocumento);
            QVERIFY(w.open(documento(201, QStringLiteral("Ordine"), 2026)));
            // Nothing is attached yet, so the button opens the scanner window, with its advice
            // shown first.
            w.child<QPushButton>("cmdAllegato")->click();
            QCOMPARE(ScanEditStandIn::opened.size(), 1);
            QCOMPARE(advised, QStringList{QStringLiteral("ScanProtocol")});
            // Plays the user handing the scanned file over; the document window copies it, stores
            // the path and shows it in the label.
            ScanEditStandIn::opened.at(0)->release(scans.filePath(QStringLiteral("scansione.prw")));
            const QString stored = folder.path() + QStringLiteral("/201_scansione.prw");
            QVERIFY(QFile::exists(stored));
            QCOMPARE(w.scalar(QStringLiteral("SELECT PathAllegato FROM TestataDocumenti WHERE RID = 201")).toString(),
                     stored);
            QCOMPARE(w.text("lblAllegato"), stored);
            // Attached: the button opens the file in a scanner window of its own.
            w.child<QPushButton>("cmdAllegato")->click();
            QCOMPARE(ScanEditStandIn::opened.size(), 2);
            // Still one advice: it belongs to scanning and not to opening an attached file.
            QCOMPARE(advised.size(), 1);
            // The leading number is replaced by the document's id, so "12_fattura.tif" becomes
            // "201_fattura.tif".
            QVERIFY(w.window()->addFileToDocumento(scans.filePath(QStringLiteral("12_fattura.tif"))));
            QVERIFY(QFile::exists(folder.filePath(QStringLiteral("201_fattura.tif"))));
            // "copia" is no number, so the name is kept whole behind the id: "201_copia_1.tif".
            QVERIFY(w.window()->addFileToDocumento(scans.filePath(QStringLiteral("copia_1.tif"))));
            QVERIFY(QFile::exists(folder.filePath(QStringLiteral("201_copia_1.tif"))));
            // The column holds one path, that of the file attached last.
            QCOMPARE(w.scalar(QStringLiteral("SELECT PathAllegato FROM TestataDocumenti WHERE RID = 201")).toString(),
                     folder.path() + QStringLiteral("/201_copia_1.tif"));
            w.answers().answer(zelmor::ui::vbOK);
            // The copy from the step before has the same target name, so the file is refused
            // rather than overwritten.
            QVERIFY(!w.window()->addFileToDocumento(scans.filePath(QStringLiteral("copia_1.tif"))));
            QCOMPARE(w.messages(), QStringList{QStringLiteral("File esistente! Impossibile sovrascrivere. Modificare "
                                                              "il nome del file!")});
            QCOMPARE(w.answers().requests().at(0).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
            // Once the folder setting changed, a plain name stays plain in the shown folder.
            AllegatiDocumenti = scans.path();
            // The target is the folder of the attachment already shown, not the new setting, and
            // here the name gets no id in front.
            QVERIFY(w.window()->addFileToDocumento(scans.filePath(QStringLiteral("scansione.prw"))));
            QCOMPARE(w.scalar(QStringLiteral("SELECT PathAllegato FROM TestataDocumenti WHERE RID = 201")).toString(),
                     folder.path() + QStringLiteral("/scansione.prw"));
            // Back to the first folder, so the remaining steps work with the usual setting.
            AllegatiDocumenti = folder.path();
            // An empty release: the message, nothing attached.
            QVERIFY(w.press(ButtonState::Successivo));
            w.answers().clear();
            w.answers().answer(zelmor::ui::vbOK);
            w.child<QPushButton>("cmdAllegato")->click();
            QCOMPARE(ScanEditStandIn::opened.size(), 3);
            ScanEditStandIn::opened.at(2)->release(QString());
            QCOMPARE(w.messages(), QStringList{QStringLiteral("Nessun documento selezionato!")});
            // Successivo moved the window to document 202, whose column stays NULL.
            QVERIFY(w.scalar(QStringLiteral("SELECT PathAllegato FROM TestataDocumenti WHERE RID = 202")).isNull());
            // A scan released once an unsaved document is shown attaches nothing.
            const QStringList files = QDir(folder.path()).entryList(QDir::Files);
            w.child<QPushButton>("cmdAllegato")->click();
            QCOMPARE(ScanEditStandIn::opened.size(), 4);
            // The scanner window was opened for document 202, and the new document without an id
            // is shown before its file arrives. The release must then neither copy the file nor
            // write a path.
            QVERIFY(w.press(ButtonState::Nuovo));
            ScanEditStandIn::opened.at(3)->release(scans.filePath(QStringLiteral("12_fattura.tif")));
            // entryList() sorts by name, so equal lists mean that no file was added or removed.
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), files);
            QCOMPARE(w.text("lblAllegato"), QString());
            // Document 201 is the only one with an attachment.
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM TestataDocumenti WHERE PathAllegato IS NOT NULL"))
                         .toInt(),
                     1);
        }
        // The windows go first, then the adviser with its reference to the local list, then the
        // registration and the folder setting, so nothing of this test reaches the next one.
        ScanEditStandIn::deleteAll();
        ScanHandOff::setAdviser({});
        registry.unregisterWindow(ScanHandOff::WindowType);
        AllegatiDocumenti = kept;
    }

    // The type's report on the shown document, which is marked printed; with "Non
    // mostrare Anteprima" it goes to the print dialog, unshown, and is marked only when
    // it was printed.
    void print_data() { addEngineRows(); }
    void print()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // The report is found through the type: FK_REPORT refers to this row, and its file name
        // ends the path that the preview receives.
        session.exec(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES "
                                    "(900, 3, 'Documento.rpt')"));
        session.exec(QStringLiteral("UPDATE TipoDocumenti SET FK_REPORT = 900"));
        StandIns standIns;
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(201, QStringLiteral("Ordine"), 2026)));
        // Leaves edit mode, so that the stored document is printed.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(RecordingWindow::started().size(), 1);
        // A reference into the shared list, which may move its elements when another window
        // starts; it is used only before the next print.
        const OpenRequest &opened = RecordingWindow::started().at(0).request;
        QVERIFY2(opened.text.endsWith(QStringLiteral("/Documento.rpt")), qPrintable(opened.text));
        // The selection limits the report to the one document shown.
        QCOMPARE(opened.selection, QStringLiteral("{TestataDocumenti.RID} = 201"));
        QCOMPARE(opened.caption, QStringLiteral("Ordine"));
        QVERIFY(!opened.printOnly);
        QVERIFY(RecordingWindow::started().at(0).window->isVisible());
        QCOMPARE(w.scalar(QStringLiteral("SELECT STAMPATO FROM TestataDocumenti WHERE RID = 201")).toInt(), 1);

        // Takes the place of the plain recorder for the rest of the test; StandIns unregisters the
        // type by name, whichever factory it has by then.
        WindowRegistry::instance().registerWindow(QStringLiteral("frmPreview"), [] { return new PrintOnlyPreview; });
        w.child<QCheckBox>("chkPreview")->setChecked(true);
        QVERIFY(w.press(ButtonState::Successivo));
        const QString printed = QStringLiteral("SELECT STAMPATO FROM TestataDocumenti WHERE RID = 202");
        // The failed print has to come first: document 202 starts unmarked, and once it is marked,
        // a print that was cancelled could no longer be told from one that was done.
        for (const bool done : {false, true}) {
            PrintOnlyPreview::printed = done;
            QVERIFY(w.press(ButtonState::Stampa));
            // Taken anew in each pass, since the start just made may have moved the list's
            // elements.
            const RecordingWindow::Start &start = RecordingWindow::started().constLast();
            QVERIFY(start.request.printOnly);
            QCOMPARE(start.request.selection, QStringLiteral("{TestataDocumenti.RID} = 202"));
            QVERIFY(start.request.text.endsWith(QStringLiteral("/Documento.rpt")));
            // The guarded pointer has turned null: the window was deleted after its start, printed
            // or not, while the recorded request stays readable.
            QVERIFY2(!start.window, "the print-only preview is discarded");
            QCOMPARE(w.scalar(printed).toInt(), done ? 1 : 0);
        }
        // One preview for document 201 and two print-only starts for 202; the cancelled one is
        // recorded too.
        QCOMPARE(RecordingWindow::started().size(), 3);
    }
};

QTEST_MAIN(tst_frmDocumentoSalva)
#include "tst_frmdocumento_salva.moc"
