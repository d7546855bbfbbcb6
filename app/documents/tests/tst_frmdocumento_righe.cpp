// The document window's lines on both engines: the exact quantity and price behind the
// texts shown, the amounts and the totals per VAT rate (typed and loaded), rows marked
// deleted and restored, adding before the current row, the entry's check and keys,
// the article and VAT lookups, and lines carried from one document to another.

#include "DocumentiFixture.h"

#include <BrowseStandIn.h>
#include <ChildGrid.h>
#include <DocumentWindows.h>
#include <RecordingWindow.h>
#include <TestWait.h>

#include <Money.h>

#include <QBrush>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

using namespace zelmor::test;

namespace {

// Reads the three labels afresh at each call, so it reflects the last change of the grid. The
// initialiser follows the member order taxable, vat, total; as all three are texts, swapping two
// of them would still compile and compare the wrong label.
Totals totalsOf(const Documento &w)
{
    return {w.text("lblTotImponibile"), w.text("lblTotIVA"), w.text("lblTotDocumento")};
}

} // namespace

// QtTest runs each test slot once per row of its "_data" partner, which is how the same body
// covers both engines. Each test sets up its own database, session and documents, so none relies
// on rows another one wrote.
class tst_frmDocumentoRighe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerDocumentWindows(); }

    // The rows are chosen so that a wrong order of rounding changes a figure: amounts are rounded
    // per line from the exact price, VAT once per rate on the sum of the rounded amounts, and the
    // document total adds the two rounded results.
    void totals_data()
    {
        // The rows stream int(engine), so the column has to be declared as int: QtTest stops when
        // a streamed value's type differs from the declared one.
        QTest::addColumn<int>("engine");
        // Each line "quantity|price|VAT code".
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("amounts");
        // Three texts in the order taxable, VAT, total; totals() picks them by index.
        QTest::addColumn<QStringList>("totals");
        for (const auto &[engine, name] : {std::pair{Engine::SQLite, "sqlite"}, {Engine::PostgreSQL, "postgres"}}) {
            // Streams the engine and hands back the row, so the caller goes on with the remaining
            // columns in the order they were added. The engine's name goes in front of the
            // example's name to keep the row names unique.
            const auto row = [&](const char *example) -> QTestData & {
                return QTest::newRow(
                           qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(example))))
                       << int(engine);
            };
            // 3 × 12,3456 = 37,0368 gives 37,04, where the rounded price 12,35 would give 37,05.
            // The halves 2,675 and -0,125 go away from zero to 2,68 and -0,13. The sum is 39,59,
            // and 22 % of it is 8,7098, so 8,71.
            row("A one rate") << QStringList{"3|12,3456|22", "1|2,675|22", "-1|0,125|22"}
                              << QStringList{"37,04", "2,68", "-0,13"} << QStringList{"39,59", "8,71", "48,30"};
            // VAT is rounded per rate before it is added: 22 % of 5,02 is 1,1044, so 1,10, and 4 %
            // of 4,04 is 0,1616, so 0,16, together 1,26. Rounding only the sum 1,2660 would give
            // 1,27. The line without a code adds to the taxable amount alone.
            row("B rates apart") << QStringList{"1|5,02|22", "2|2,02|4", "1|10,00|"}
                                 << QStringList{"5,02", "4,04", "10,00"} << QStringList{"19,06", "1,26", "20,32"};
            // 10 % of the sum 1,05 is 0,105, so 0,11. Rounding each line's 0,035 to 0,04 first
            // would give 0,12.
            row("C one rounding per rate")
                << QStringList{"1|0,35|10", "1|0,35|10", "1|0,35|10"} << QStringList{"0,35", "0,35", "0,35"}
                << QStringList{"1,05", "0,11", "1,16"};
            // 0,5 × 12,3499 = 6,17495 stays below the half and gives 6,17; the price as shown,
            // 12,35, would give 6,175 and so 6,18.
            row("half of a price") << QStringList{"0,5|12,3499|"} << QStringList{"6,17"}
                                   << QStringList{"6,17", "0,00", "6,17"};
            // Two VAT codes of the same rate are summed before rounding: 22 % of 2,04 is 0,4488,
            // so 0,45. Kept apart, each line would give 0,22 and the document 0,44.
            row("22 and 22,00 one rate") << QStringList{"1|1,02|22", "1|1,02|22B"} << QStringList{"1,02", "1,02"}
                                         << QStringList{"2,04", "0,45", "2,49"};
        }
    }
    // As typed in a new document, and as CorpoDocumenti rows of the same values show.
    void totals()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QStringList, typed);
        QList<Line> lines;
        for (const QString &text : typed)
            lines << Line{text.section(u'|', 0, 0), text.section(u'|', 1, 1), text.section(u'|', 2, 2)};
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, totals);
        // Must come before any window opens: the second half of the test loads document 201, whose
        // header these rows bring.
        addDocuments(session);
        const Totals expected{totals.at(0), totals.at(1), totals.at(2)};
        {
            // The scope ends the typed document's window, which is never saved, before the same
            // lines are inserted for document 201.
            Documento w(session, kDocumento);
            QVERIFY(w.open(documento(-1)));
            for (const Line &line : lines)
                typeLine(w, line);
            QVERIFY(w.messages().isEmpty());
            // The grid counts its heading as row 0, so three lines make four rows and the lines
            // start at row 1.
            QCOMPARE(grid(w)->rows(), int(lines.size()) + 1);
            for (int row = 1; row <= int(lines.size()); ++row) {
                // Column 9 shows a typed quantity without padding: "0,5" stays "0,5" and "3" stays
                // "3". Column 11 is the amount with two decimals.
                QCOMPARE(grid(w)->textMatrix(row, 9), lines.at(row - 1).quantity);
                QCOMPARE(grid(w)->textMatrix(row, 11), amounts.at(row - 1));
            }
            QCOMPARE(totalsOf(w).taxable, expected.taxable);
            QCOMPARE(totalsOf(w).vat, expected.vat);
            QCOMPARE(totalsOf(w).total, expected.total);
        }
        int pos = 0;
        for (const Line &line : lines) {
            // A line without a code is stored with a NULL rate, not with 0; for the others the
            // first half of the kRates entry is the id that FK_IVA refers to.
            const QString vat =
                line.vat.isEmpty() ? QStringLiteral("NULL") : QString::number(kRates.value(line.vat).first);
            // Importo is written as 0 on purpose of the check below: the amounts expected there
            // can then come only from quantity × price worked out at load. SQL needs the decimal
            // point, so "12,3456" becomes 12.3456. Pos counts from 1.
            session.exec(
                QStringLiteral("INSERT INTO CorpoDocumenti (FK_TestataDocumento, FK_Articolo, Codice, "
                               "Descrizione, FK_IVA, Quantita, Prezzo, Importo, Pos) VALUES "
                               "(201, -1, '', 'Riga', %1, %2, %3, 0, %4)")
                    .arg(vat, QString(line.quantity).replace(u',', u'.'), QString(line.price).replace(u',', u'.'))
                    .arg(++pos));
        }
        // The loaded document has to match the typed one in every amount and total, so both ways
        // into the grid must round alike.
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(201)));
        for (int row = 1; row <= int(lines.size()); ++row)
            QCOMPARE(grid(w)->textMatrix(row, 11), amounts.at(row - 1));
        QCOMPARE(totalsOf(w).taxable, expected.taxable);
        QCOMPARE(totalsOf(w).vat, expected.vat);
        QCOMPARE(totalsOf(w).total, expected.total);
    }

    void exactValues_data() { addEngineRows(); }
    // A loaded line shows two decimals and keeps its exact values for the entry.
    void exactValues()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(202)));
        // The stored line is 0,125 × 12,3456. Both are shown rounded, but the amount 1,5432 is
        // worked out from the exact values and gives 1,54; the shown texts 0,13 × 12,35 would give
        // 1,61.
        QCOMPARE(grid(w)->textMatrix(1, 9), QStringLiteral("0,13"));
        QCOMPARE(grid(w)->textMatrix(1, 10), QStringLiteral("12,35"));
        QCOMPARE(grid(w)->textMatrix(1, 11), QStringLiteral("1,54"));
        // Column 1 holds the stored line's RID. Lines that are not stored yet leave it empty, as
        // transfer() checks.
        QCOMPARE(grid(w)->textMatrix(1, 1), QStringLiteral("301"));
        QCOMPARE(grid(w)->textMatrix(1, 6), QStringLiteral("22"));
        QCOMPARE(grid(w)->textMatrix(1, 8), QStringLiteral("PZ"));
        QCOMPARE(grid(w)->textMatrix(1, 12), QStringLiteral("22"));
        // Loaded rows get keys beginning with "L", added ones with "N"; the key stays with the row
        // while it is edited.
        QCOMPARE(grid(w)->rowKey(1), QStringLiteral("L_1"));
        QCOMPARE(totalsOf(w).taxable, QStringLiteral("1,54"));
        // The signal counts model rows from 0, without the heading, so 0 here is row 1 of
        // textMatrix(). The double click copies the line into the entry boxes.
        emit grid(w)->cellDoubleClicked(0, 0);
        QCOMPARE(w.text("txtQta"), QStringLiteral("0,125"));
        QCOMPARE(w.text("txtPrezzo"), QStringLiteral("12,3456"));
        // The label carries the key of the row being edited, which is what lets the confirmation
        // below change that row instead of adding one.
        QCOMPARE(w.text("lblKey"), QStringLiteral("L_1"));
        QVERIFY(w.child<QPushButton>("cmdDett_4")->isEnabled());
        // Confirmed again: the row keeps its key, changed, and its exact price.
        w.type("txtQta", QStringLiteral("3"));
        // Button 2 confirms the entry. The row count stays at heading plus one line, and column 5
        // turns to "E" for the changed line, where an added one has "N".
        w.child<QPushButton>("cmdDett_2")->click();
        QCOMPARE(grid(w)->rows(), 2);
        QCOMPARE(grid(w)->textMatrix(1, 5), QStringLiteral("E"));
        QCOMPARE(grid(w)->textMatrix(1, 10), QStringLiteral("12,35"));
        // exactText() gives the value behind the rounded text. It has to survive the change of
        // quantity: 3 × 12,3456 gives 37,04, while 12,35 would give 37,05.
        QCOMPARE(grid(w)->exactText(1, 10), QStringLiteral("12,3456"));
        QCOMPARE(grid(w)->textMatrix(1, 11), QStringLiteral("37,04"));
        QCOMPARE(grid(w)->rowKey(1), QStringLiteral("L_1"));
        QCOMPARE(w.text("txtQta"), QString());
    }

    void keptRowsAndAddBefore_data() { addEngineRows(); }
    void keptRowsAndAddBefore()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        for (const char *price : {"1", "2", "3"})
            typeLine(w, {QStringLiteral("1"), QLatin1String(price), QString()});
        QCOMPARE(totalsOf(w).taxable, QStringLiteral("6,00"));
        // Makes the line priced 2 the current one; with the box ticked, the next line goes in
        // above it rather than at the end.
        grid(w)->setRow(2);
        w.child<QCheckBox>("chkAddPrev")->setChecked(true);
        typeLine(w, {QStringLiteral("1"), QStringLiteral("10"), QString()});
        QCOMPARE(grid(w)->rows(), 5);
        QStringList prices;
        for (int row = 1; row < grid(w)->rows(); ++row)
            prices << grid(w)->textMatrix(row, 10);
        QCOMPARE(prices, (QStringList{"1,00", "10,00", "2,00", "3,00"}));
        // The new line takes over place 2 and becomes the current row. Its key still is N_4,
        // because keys count the lines in the order they were added, not by place.
        QCOMPARE(grid(w)->row(), 2);
        QCOMPARE(grid(w)->rowKey(2), QStringLiteral("N_4"));
        QCOMPARE(grid(w)->textMatrix(2, 5), QStringLiteral("N"));
        // The tick holds for one line and is cleared after it, so later lines go to the end again.
        QVERIFY(!w.child<QCheckBox>("chkAddPrev")->isChecked());

        // Declined: nothing marked; Yes: grey and out of the totals; restored: back in.
        w.answers().answer(zelmor::ui::vbNo);
        w.child<QPushButton>("cmdDett_4")->setEnabled(true);
        // Index 4 asks before it marks the current row. The answer has to be queued beforehand, as
        // the question comes up inside this call.
        w.window()->cmdDett_Click(4);
        QVERIFY(!grid(w)->isRowDeleted(2));
        w.answers().answer(zelmor::ui::vbYes);
        w.window()->cmdDett_Click(4);
        QCOMPARE(w.messages(), (QStringList{"Eliminare la riga selezionata?", "Eliminare la riga selezionata?"}));
        QVERIFY(grid(w)->isRowDeleted(2));
        QCOMPARE(qvariant_cast<QBrush>(grid(w)->cellData(2, 7, Qt::ForegroundRole)).color(), QColor(192, 192, 192));
        // A marked row stays in the grid and only leaves the totals: 16,00 less its 10,00.
        QCOMPARE(totalsOf(w).taxable, QStringLiteral("6,00"));
        w.answers().answer(zelmor::ui::vbYes);
        // Model row 1 is grid row 2, the marked one. A double click on it asks to restore it first
        // and, on Yes, also loads it into the entry, where the price reads "10" as typed and not
        // "10,00".
        emit grid(w)->cellDoubleClicked(1, 0);
        QCOMPARE(w.messages().last(), QStringLiteral("Riga Eliminata! Ripristinare?"));
        QVERIFY(!grid(w)->isRowDeleted(2));
        QCOMPARE(totalsOf(w).taxable, QStringLiteral("16,00"));
        QCOMPARE(w.text("txtPrezzo"), QStringLiteral("10"));
    }

    // A text that is no number counts as a missing one: a lone comma and "1,2,3" get the same
    // "Obbligatorio" line as an empty box. The message is the heading plus one line per failing
    // field.
    void entryCheck_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        for (const auto &[engine, name] : {std::pair{Engine::SQLite, "sqlite"}, {Engine::PostgreSQL, "postgres"}}) {
            const QString head = QStringLiteral("Attenzione:\n");
            QTest::newRow(qPrintable(QStringLiteral("%1 empty quantity").arg(QLatin1String(name))))
                << int(engine) << QString() << QStringLiteral("2") << head + " - Campo [Quantità] Obbligatorio.\n";
            QTest::newRow(qPrintable(QStringLiteral("%1 comma quantity").arg(QLatin1String(name))))
                << int(engine) << QStringLiteral(",") << QStringLiteral("2")
                << head + " - Campo [Quantità] Obbligatorio.\n";
            QTest::newRow(qPrintable(QStringLiteral("%1 price not a number").arg(QLatin1String(name))))
                << int(engine) << QStringLiteral("1") << QStringLiteral("1,2,3")
                << head + " - Campo [Prezzo] Obbligatorio.\n";
        }
    }
    void entryCheck()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, message);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        // Queued before typeLine(), which confirms the line and so raises the message.
        w.answers().answer(zelmor::ui::vbOK);
        typeLine(w, {quantity, price, QString()});
        QCOMPARE(w.messages(), QStringList{message});
        // A refused line leaves only the heading row and does not touch the totals.
        QCOMPARE(grid(w)->rows(), 1);
        QCOMPARE(totalsOf(w).taxable, QStringLiteral("0,00"));
    }

    void keysAndPriceLeave_data() { addEngineRows(); }
    void keysAndPriceLeave()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        // Leaving a box depends on focus changes, which Qt delivers to the active window.
        w.window()->activateWindow();
        // Only a price typed, leaving it: the description and quantity lines.
        w.answers().answer(zelmor::ui::vbOK);
        // Leaving the price box tries to add the line, so the check runs and names both missing
        // fields in one message, the description before the quantity.
        leaveWith(w.child<QLineEdit>("txtPrezzo"), QStringLiteral("5"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione:\n - Campo [Descrizione Articolo] "
                                                          "Obbligatorio.\n - Campo [Quantità] Obbligatorio.\n")});
        // Four decimals typed stay as typed when the box is left.
        w.window()->cmdDett_Click(0);
        leaveWith(w.child<QLineEdit>("txtQta"), QStringLiteral("12,3456"));
        QCOMPARE(w.text("txtQta"), QStringLiteral("12,3456"));
        // Down in the quantity drops the line and goes to the list.
        auto *qta = w.child<QLineEdit>("txtQta");
        qta->setFocus();
        qta->setText(QStringLiteral("2"));
        QTest::keyClick(qta, Qt::Key_Down);
        QCOMPARE(w.text("txtQta"), QString());
        QCOMPARE(w.text("txtPrezzo"), QString());
        // The focus can arrive only after events are processed, hence the wait instead of a direct
        // check. The row count below shows that the quantity 2 was dropped, not added.
        QTRY_VERIFY_WITH_TIMEOUT(grid(w)->hasFocus(), kGenerousWaitMs);
        QCOMPARE(grid(w)->rows(), 1);
    }

    void articleLookup_data() { addEngineRows(); }
    void articleLookup()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        w.window()->activateWindow();
        auto *articolo = w.child<QLineEdit>("txtArticolo");
        const auto leave = [&](const QString &code) { leaveWith(articolo, code); };
        // The counterpart's price list gives the VAT and the price.
        w.window()->findChild<QLineEdit *>(QStringLiteral("txtAnagrafe"))->setProperty("tag", QStringLiteral("101"));
        leave(QStringLiteral("A1"));
        QCOMPARE(w.text("txtDescArticolo"), QStringLiteral("Articolo Uno"));
        QCOMPARE(w.text("lblUM"), QStringLiteral("PZ"));
        QCOMPARE(w.text("txtIVA"), QStringLiteral("22"));
        // The box shows the VAT code, while the label's tag keeps the rate itself as "22,00".
        QCOMPARE(w.child<QLabel>("lblIVA")->property("tag").toString(), QStringLiteral("22,00"));
        QCOMPARE(w.text("txtPrezzo"), QStringLiteral("7,50"));
        QCOMPARE(w.text("lblRidArticolo"), QStringLiteral("1"));
        // "/X": description and unit, no VAT or price; the VAT typed stays.
        w.window()->cmdDett_Click(0);
        w.type("txtIVA", QStringLiteral("4"));
        leave(QStringLiteral("/X"));
        QCOMPARE(w.text("txtDescArticolo"), QStringLiteral("Nota"));
        QCOMPARE(w.text("lblUM"), QStringLiteral("PZ"));
        QCOMPARE(w.text("txtIVA"), QStringLiteral("4"));
        QCOMPARE(w.text("txtPrezzo"), QString());
        // An unknown code: the message, the code kept and selected, the rest emptied.
        w.answers().answer(zelmor::ui::vbOK);
        leave(QStringLiteral("ZZ"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Codice: ZZ inesistente!")});
        QCOMPARE(w.text("txtArticolo"), QStringLiteral("ZZ"));
        // -1 stands for no article, so the unknown code left in the box is not taken for a valid
        // one.
        QCOMPARE(articolo->property("tag").toString(), QStringLiteral("-1"));
        QTRY_VERIFY_WITH_TIMEOUT(articolo->hasFocus(), kGenerousWaitMs);
        // The selection lets the next key typed replace the wrong code.
        QCOMPARE(articolo->selectedText(), QStringLiteral("ZZ"));
        QCOMPARE(w.text("txtIVA"), QString());
        QCOMPARE(w.text("txtPrezzo"), QString());
        QCOMPARE(w.text("txtDescArticolo"), QString());
    }

    // "Nuovo" in the article search opens frmArticoli on a new record; the article it
    // saves fills the code, and leaving the code the unit, the VAT and the price.
    void newArticle_data() { addEngineRows(); }
    void newArticle()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        // The list of started windows is static and shared by the tests, so it is emptied for the
        // count of one below to hold.
        RecordingWindow::started().clear();
        RecordingWindow::registerTypes({"frmArticoli"});
        BrowseStandIn browse;
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(-1)));
        w.window()->activateWindow();
        w.child<QLineEdit>("txtAnagrafe")->setProperty("tag", QStringLiteral("101"));
        // An answer of -1 from the search stands for "Nuovo": no article is chosen, and the window
        // starts frmArticoli with startNew set and rid -1.
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_3")->click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const RecordingWindow::Start start = RecordingWindow::started().at(0);
        QCOMPARE(start.type, QStringLiteral("frmArticoli"));
        QVERIFY(start.request.startNew);
        QCOMPARE(start.request.rid, -1);
        // The recording window saves nothing, so the test writes the article and its price list
        // row itself before it reports record 3 as saved.
        session.exec(QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_UnitaMisura) VALUES "
                                    "(3, 'A3', 'Articolo Tre', 1)"));
        session.exec(QStringLiteral("INSERT INTO LISTINO (FK_Contatto, FK_Articolo, PREZZO, FK_IVA) VALUES "
                                    "(101, 3, 4.2, 3)"));
        emit start.window->evtUnloadWithRecord(QString(), 3);
        auto *articolo = w.child<QLineEdit>("txtArticolo");
        QCOMPARE(articolo->text(), QStringLiteral("A3"));
        QCOMPARE(articolo->property("tag").toString(), QStringLiteral("3"));
        QCOMPARE(w.text("txtDescArticolo"), QStringLiteral("Articolo Tre"));
        // focusWidget() names the box that would have the focus within its window and holds even
        // while another window is active; hasFocus() below needs this window to be active again.
        QCOMPARE(w.window()->focusWidget(), articolo);
        w.window()->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(articolo->hasFocus(), kGenerousWaitMs);
        // Until the box is left only code, tag and description are filled; Tab triggers the
        // lookup, which turns 4.2 into "4,20" and FK_IVA 3 into the code 10.
        QTest::keyClick(articolo, Qt::Key_Tab);
        QCOMPARE(w.text("lblUM"), QStringLiteral("PZ"));
        QCOMPARE(w.text("txtIVA"), QStringLiteral("10"));
        QCOMPARE(w.text("txtPrezzo"), QStringLiteral("4,20"));
        RecordingWindow::deleteStarted();
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmArticoli"));
    }

    void savedLinesKeepExactValues_data() { addEngineRows(); }
    // The save of a stored document: a line added, the loaded one marked deleted.
    void savedLinesKeepExactValues()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento w(session, kDocumento);
        QVERIFY(w.open(documento(202, QStringLiteral("Ordine"), 2026)));
        QVERIFY(w.window()->isEditing());
        typeLine(w, {QStringLiteral("0,5"), QStringLiteral("12,3499"), QStringLiteral("22")});
        // The loaded line is row 1 and the typed one row 2. Marking row 1 leaves 6,17 as the whole
        // taxable amount, without the loaded line's 1,54.
        grid(w)->setRow(1);
        w.answers().answer(zelmor::ui::vbYes);
        w.window()->cmdDett_Click(4);
        QCOMPARE(totalsOf(w).taxable, QStringLiteral("6,17"));
        // The order's reason has due dates: the terms are mandatory; it is saved unposted.
        w.child<QLineEdit>("txtPagamento")->setText(QStringLiteral("0012"));
        w.child<QLineEdit>("txtPagamento")->setProperty("tag", QStringLiteral("1"));
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(w.press(ButtonState::Salva));
        // The grey line is removed from the table only here, by the save; marking it in the grid
        // did not write anything.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CorpoDocumenti WHERE RID = 301")).toInt(), 0);
        const QVariantMap line = w.row(QStringLiteral("SELECT Quantita, Prezzo, Importo, Pos, FK_IVA FROM "
                                                      "CorpoDocumenti WHERE FK_TestataDocumento = 202"));
        // Money counts in ten-thousandths: 12,3499 is 123499 units and 0,5 is 5000. The amount is
        // stored rounded, 61700 for 6,17, not as the exact product 6,17495.
        QCOMPARE(zelmor::vb::Money::fromSql(line.value("PREZZO")).units(), 123499);
        QCOMPARE(zelmor::vb::Money::fromSql(line.value("QUANTITA")).units(), 5000);
        QCOMPARE(zelmor::vb::Money::fromSql(line.value("IMPORTO")).units(), 61700);
        // Its place counts the grey line above it.
        QCOMPARE(line.value("POS").toInt(), 2);
        QCOMPARE(line.value("FK_IVA").toInt(), 1);
        const QVariantMap header = w.row(QStringLiteral("SELECT TotaleImponibile, TotaleIva FROM TestataDocumenti "
                                                        "WHERE RID = 202"));
        // 22 % of 6,17 is 1,3574, stored as 1,36, so 13600 units.
        QCOMPARE(zelmor::vb::Money::fromSql(header.value("TOTALEIMPONIBILE")).units(), 61700);
        QCOMPARE(zelmor::vb::Money::fromSql(header.value("TOTALEIVA")).units(), 13600);
        // Shown again: the exact price behind the text.
        QCOMPARE(grid(w)->rows(), 2);
        QCOMPARE(grid(w)->textMatrix(1, 10), QStringLiteral("12,35"));
        QCOMPARE(grid(w)->exactText(1, 10), QStringLiteral("12,3499"));
        QCOMPARE(grid(w)->textMatrix(1, 11), QStringLiteral("6,17"));
    }
    // Two rows of one document dropped on another after its selected row: new lines in
    // their order with the exact price; in view mode, plain text and the marker alone
    // nothing is added.
    void transfer_data() { addEngineRows(); }
    void transfer()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addDocuments(session);
        Documento a(session, kDocumento);
        QVERIFY(a.open(documento(202, QStringLiteral("Ordine"), 2026)));
        typeLine(a, {QStringLiteral("2"), QStringLiteral("3"), QString()});
        // Model rows 0 and 1 are the loaded line and the one just typed, the two lines of this
        // document.
        for (int row : {0, 1})
            grid(a)->selectionModel()->select(grid(a)->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The handlers are called directly, without a real drag. The returned data belongs to the
        // caller, so the pointer takes it over and keeps it for all the drops below.
        std::unique_ptr<QMimeData> data(a.window()->lswElenco_OLEStartDrag());
        QVERIFY(data->text().startsWith(QString(QChar(0x00A5)) + QStringLiteral("\r\n")));
        // The text starts with the marker on a line of its own, then has one line per row, each
        // ended by CR LF: two rows make three line ends. The 14 tabs part 15 fields.
        QCOMPARE(data->text().count(QStringLiteral("\r\n")), 3);
        QCOMPARE(data->text().section(QStringLiteral("\r\n"), 1, 1).count(u'\t'), 14);

        Documento b(session, kDocumento);
        QVERIFY(b.open(documento(201, QStringLiteral("Ordine"), 2026)));
        QVERIFY(b.window()->lswElenco_OLEDragDrop(data.get()));
        QCOMPARE(grid(b)->rows(), 3); // an empty list takes them from row 1
        typeLine(b, {QStringLiteral("1"), QStringLiteral("1"), QString()});
        // The dropped lines go in after row 2, at rows 3 and 4, and push the typed line from row 4
        // to row 5.
        grid(b)->setRow(2);
        QVERIFY(b.window()->lswElenco_OLEDragDrop(data.get()));
        QCOMPARE(grid(b)->rows(), 6);
        QCOMPARE(grid(b)->textMatrix(3, 10), QStringLiteral("12,35"));
        QCOMPARE(grid(b)->exactText(3, 10), QStringLiteral("12,3456"));
        QCOMPARE(grid(b)->textMatrix(4, 10), QStringLiteral("3,00"));
        // An "N" key and an empty id make the copies new lines of this document, so saving inserts
        // them and leaves the lines of document 202 alone.
        for (int row : {3, 4}) {
            QVERIFY(grid(b)->rowKey(row).startsWith(u'N'));
            QCOMPARE(grid(b)->textMatrix(row, 5), QStringLiteral("N"));
            QVERIFY(grid(b)->textMatrix(row, 1).isEmpty());
        }
        QCOMPARE(grid(b)->textMatrix(5, 10), QStringLiteral("1,00"));
        b.child<QLineEdit>("txtPagamento")->setProperty("tag", QStringLiteral("1"));
        b.answers().answer(zelmor::ui::vbNo);
        QVERIFY(b.press(ButtonState::Salva));
        QCOMPARE(zelmor::vb::Money::fromSql(b.scalar(QStringLiteral(
                     "SELECT Prezzo FROM CorpoDocumenti WHERE FK_TestataDocumento = 201 AND Pos = 3"))).units(),
                 123456);

        // In view mode; plain text; the marker alone.
        b.answers().clear();
        b.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        // The save has put the window in view mode, so even valid data is refused; Modifica brings
        // back editing for the next two drops.
        QVERIFY(!b.window()->lswElenco_OLEDragDrop(data.get()));
        QVERIFY(b.press(ButtonState::Modifica));
        QMimeData plain;
        plain.setText(QStringLiteral("ciao"));
        QVERIFY(!b.window()->lswElenco_OLEDragDrop(&plain));
        QCOMPARE(b.messages(), (QStringList{QStringLiteral("Modalità di Modifica/Inserimento non attivata!"),
                                            QStringLiteral("Formato Dati non valido!")}));
        QCOMPARE(b.answers().requests().at(1).style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbCritical));
        QMimeData marker;
        marker.setText(QString(QChar(0x00A5)) + QStringLiteral("\r\n"));
        const int rows = grid(b)->rows();
        // The marker makes the data valid, so the drop counts as accepted although it brings no
        // rows.
        QVERIFY(b.window()->lswElenco_OLEDragDrop(&marker));
        QCOMPARE(grid(b)->rows(), rows);
    }
};

// Supplies the main() and the application object that widgets need. The include below is required
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_frmDocumentoRighe)
#include "tst_frmdocumento_righe.moc"
