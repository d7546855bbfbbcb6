// The child lists of the tender stand-in: the mandatory and duplicate messages, the
// row in edit (replace, new line, delete, cleared fields), the total, the buttons by
// mode, the rows saved inside the record's transaction and loaded back, and the date
// comparison of a duplicate test.

#include "GarePagedStandIn.h"
#include "RecordWindowDriver.h"

#include <Dialogs.h>
#include <LookupField.h>
#include <Money.h>

#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

using Driver = RecordWindowDriver<GareStandIn>;

// Keys of the two master rows that addMasters inserts. Tests place them in the lookup boxes as the
// resolved ID and later compare them with the hidden ID cells and the stored foreign keys.
struct Masters {
    qint32 ditta = 0;
    qint32 um = 0;
};

Masters addMasters(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Contatti (Numero, Denominazione) VALUES (77, 'Edil Rossi')"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (CODICE, DESCRIZIONE) VALUES ('MQ', 'Metri quadri')"));
    // The keys are read back as MAX(RID), which is the row just inserted only while keys rise and
    // nothing else adds to these tables in between. The values go into Masters by position: firm
    // first, unit second.
    return {s.scalar(QStringLiteral("SELECT MAX(RID) FROM Contatti")).toInt(),
            s.scalar(QStringLiteral("SELECT MAX(RID) FROM UnitaMisura")).toInt()};
}

// Puts a lookup in its resolved state without running a search: the code in the box, the
// description in the label, the ID as text in the box's "tag" property. The code alone does not
// count as resolved; confirmChecks types "77" without a tag and the firm is still reported
// missing.
void setLookup(const Driver &w, const char *box, const char *label, const QString &code, const QString &text, qint32 id)
{
    w.type(box, code);
    w.child<QLabel>(label)->setText(text);
    w.child(box)->setProperty("tag", QString::number(id));
}

// One subcontracted work in the entry fields.
void typeWork(const Driver &w, const Masters &m, const QString &opera, const QString &importo = QStringLiteral("10,00"))
{
    // Fills the fields but confirms nothing; the caller clicks cmdAction_21. The default amount
    // agrees with 2 x 5, yet the amount is typed on its own, so a test can pass "31,50" while
    // quantity and unit price stay the same.
    w.type("txtOpereDaSubappaltare", opera);
    setLookup(w, "txtDitta", "lblDitta", QStringLiteral("77"), QStringLiteral("Edil Rossi"), m.ditta);
    setLookup(w, "txtUM", "lblUM", QStringLiteral("MQ"), QStringLiteral("Metri quadri"), m.um);
    w.type("txtQuantita", QStringLiteral("2"));
    w.type("txtImportoUnitario", QStringLiteral("5"));
    w.type("txtImportoSubappaltato", importo);
}

// False means the button was disabled and no click was sent. True means only that the click went
// out: a confirm stopped by a mandatory or duplicate message still returns true, so callers check
// messages and rows as well.
bool click(const Driver &w, const char *button)
{
    auto *b = w.child<QPushButton>(button);
    if (!b->isEnabled())
        return false;
    b->click();
    return true;
}

// Clicks a row numbered the grid's way, where row 0 is the header. The model has no header row,
// hence row - 1: grid row 1 is model row 0.
void mouse(ChildGrid *grid, int row, bool twice)
{
    // Scrolling has to come before cellRect, because the rectangle is in viewport coordinates and
    // a row out of view would give a point the click cannot reach.
    grid->scrollTo(grid->model()->index(row - 1, 1));
    const QPoint at = grid->cellRect(row, 1).center();
    // A double click is a click, then the second press (QTest sends it alone).
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Text of one column from top to bottom without the header. A grid cut back to its header gives an
// empty list.
QStringList column(ChildGrid *grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid->rows(); ++row)
        cells << grid->textMatrix(row, col);
    return cells;
}

// One string per data row, cells joined by '|', so whole grids compare as string lists. Column 0
// is left out because it holds the stored key, which is empty before a save and changes with each
// one.
QStringList rowsWithoutKey(ChildGrid *grid)
{
    QStringList rows;
    for (int row = 1; row < grid->rows(); ++row) {
        QStringList cells;
        for (int col = 1; col < grid->cols(); ++col)
            cells << grid->textMatrix(row, col);
        rows << cells.join(u'|');
    }
    return rows;
}

// Request that opens the window straight on a new record; its other members keep their defaults.
OpenRequest newTender()
{
    OpenRequest request;
    request.startNew = true;
    return request;
}

} // namespace

// Each slot ending in _data adds the rows of addEngineRows, and QtTest runs the test of the same
// name once per row. Those tests drive the whole window on a database of their own. The last four
// have no _data slot: they build a ChildList over a bare grid and need neither window nor
// database.
class tst_ChildList : public QObject {
    Q_OBJECT
private slots:
    void confirmChecks_data() { addEngineRows(); }
    void confirmChecks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Masters m = addMasters(session);
        Driver w(session, kGareRights);
        QVERIFY(w.open(newTender()));
        w.window()->selectFrame(1);
        ChildGrid *grid = w.window()->subappalto->grid();

        // Work, firm and quantity missing; the unit resolved, the price "0,00".
        QCOMPARE(w.text("txtImportoUnitario"), QStringLiteral("0,00"));
        // Only the unit is resolved, so it must be absent from the message. The price stays at its
        // preset "0,00" and must not be reported either, which shows that a zero amount passes the
        // mandatory check.
        setLookup(w, "txtUM", "lblUM", QStringLiteral("MQ"), QStringLiteral("Metri quadri"), m.um);
        w.type("txtDitta", QStringLiteral("77")); // typed, never resolved
        QVERIFY(click(w, "cmdAction_21"));
        // value(0) gives an empty string if no message was shown, so a missing message fails the
        // comparison instead of reading past the list.
        QCOMPARE(w.messages().value(0),
                 QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n"
                                " - Il campo [Opera] è obbligatorio.\n"
                                " - Il campo [Ditta] è obbligatorio.\n"
                                " - Il campo [Quantità] è obbligatorio.\n"));
        QCOMPARE(w.answers().requests().value(0).style, int(zelmor::ui::vbExclamation));
        // Only the header: the refused confirm added no row.
        QCOMPARE(grid->rows(), 1);

        // Exact, untrimmed duplicates only.
        w.answers().clear();
        typeWork(w, m, QStringLiteral("Scavi"));
        QVERIFY(click(w, "cmdAction_21"));
        QCOMPARE(w.text("txtOpereDaSubappaltare"), QString()); // reset after the add
        // "-1" is the tag of a lookup with nothing chosen. The reset has to restore it, or the
        // next work would silently carry the previous firm's ID.
        QCOMPARE(w.child("txtDitta")->property("tag").toString(), QStringLiteral("-1"));
        QCOMPARE(w.text("cmbTipoSubAppalto"), QStringLiteral("A misura"));
        typeWork(w, m, QStringLiteral("Scavi"));
        QVERIFY(click(w, "cmdAction_21"));
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("L'Opera che si sta per inserire [Scavi] è già presente nella lista")});
        QCOMPARE(w.answers().requests().value(0).style, int(zelmor::ui::vbInformation));
        QCOMPARE(w.text("txtOpereDaSubappaltare"), QStringLiteral("Scavi")); // kept
        // Neither variant may count as a duplicate: "scavi" differs by case alone, "Scavi " by a
        // trailing blank. A comparison that folds case or trims would refuse them and shorten the
        // column checked below.
        for (const QString &other : {QStringLiteral("scavi"), QStringLiteral("Scavi ")}) {
            typeWork(w, m, other);
            QVERIFY(click(w, "cmdAction_21"));
        }
        QCOMPARE(column(grid, 1), (QStringList{"Scavi", "scavi", "Scavi "}));
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("77"));
        // Columns 4 and 7 carry the IDs taken from the tags, next to the visible codes. Column 5
        // holds the number of the type, 1 for the preset "A misura".
        QCOMPARE(grid->textMatrix(1, 4), QString::number(m.ditta));
        QCOMPARE(grid->textMatrix(1, 5), QStringLiteral("1"));
        QCOMPARE(grid->textMatrix(1, 7), QString::number(m.um));
        // The price was typed as "5"; the cell shows it with two decimals.
        QCOMPARE(grid->textMatrix(1, 11), QStringLiteral("5,00"));
        QCOMPARE(grid->highLight(), ChildGrid::HighLight::Always);
        // The one message is the refusal of the second "Scavi"; the two variants added none.
        QCOMPARE(w.messages().size(), 1);
    }

    // The row in edit is the list's own: a double click sets it, a passed confirm
    // replaces that row whatever row is current; a new line, a delete and the window's
    // clearing end it.
    void rowInEdit_data() { addEngineRows(); }
    void rowInEdit()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Masters m = addMasters(session);
        Driver w(session, kGareRights);
        QVERIFY(w.open(newTender()));
        w.window()->selectFrame(1);
        ChildList &list = *w.window()->subappalto;
        ChildGrid *grid = list.grid();
        for (const char *opera : {"A", "B", "C", "D"}) {
            typeWork(w, m, QLatin1String(opera));
            QVERIFY(click(w, "cmdAction_21"));
        }
        // From here the row in edit and the current row part ways: the double click puts row 2 in
        // edit, then a single click on row 4 moves only the current row. The confirm must still
        // write to row 2.
        mouse(grid, 2, true);
        QCOMPARE(list.editRow(), 2);
        QCOMPARE(w.text("txtOpereDaSubappaltare"), QStringLiteral("B"));
        QCOMPARE(w.text("lblDitta"), QStringLiteral("Edil Rossi"));
        QCOMPARE(w.child("txtUM")->property("tag").toString(), QString::number(m.um));
        QCOMPARE(w.text("txtImportoSubappaltato"), QStringLiteral("10,00"));
        mouse(grid, 4, false);
        QCOMPARE(grid->row(), 4);
        w.type("txtOpereDaSubappaltare", QStringLiteral("D")); // a replace runs no duplicate test
        // Italian notation: the dot groups thousands and the comma starts the decimals. The cell
        // comes out as "1.234,50", padded to two decimals.
        w.type("txtImportoSubappaltato", QStringLiteral("1.234,5"));
        QVERIFY(click(w, "cmdAction_21"));
        QCOMPARE(column(grid, 1), (QStringList{"A", "D", "C", "D"}));
        QCOMPARE(grid->textMatrix(2, 12), QStringLiteral("1.234,50"));
        // 0 means no row in edit; it cannot clash with a data row because row 0 is the header.
        QCOMPARE(list.editRow(), 0);
        QVERIFY(w.messages().isEmpty());

        // A new line ends the edit: the confirm appends.
        mouse(grid, 1, true);
        // The new line drops the edit of row 1 without writing to it, so "A" survives and the next
        // confirm makes a fifth row.
        QVERIFY(click(w, "cmdAction_22"));
        QCOMPARE(list.editRow(), 0);
        QCOMPARE(w.text("txtImportoSubappaltato"), QStringLiteral("0,00"));
        typeWork(w, m, QStringLiteral("E"));
        QVERIFY(click(w, "cmdAction_21"));
        QCOMPARE(column(grid, 1), (QStringList{"A", "D", "C", "D", "E"}));

        // Delete: No keeps the row; Yes removes the current row, not the one in edit.
        mouse(grid, 1, true);
        mouse(grid, 3, false);
        // The answer is queued before the click because the question is put and answered while the
        // click is being handled.
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(click(w, "cmdAction_23"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Rimuovere la riga selezionata?")});
        QCOMPARE(w.answers().requests().value(0).style, int(zelmor::ui::vbYesNo + zelmor::ui::vbQuestion));
        // Header plus five works. After No the edit of row 1 must also stand, since nothing was
        // removed.
        QCOMPARE(grid->rows(), 6);
        QCOMPARE(list.editRow(), 1);
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(click(w, "cmdAction_23"));
        // Row 3, "C", is gone although row 1 was the one in edit. The edit ends even so, and the
        // next confirm would append rather than replace.
        QCOMPARE(column(grid, 1), (QStringList{"A", "D", "D", "E"}));
        QCOMPARE(list.editRow(), 0);

        // The window's clearing ends the edit and empties the grid.
        mouse(grid, 2, true);
        QCOMPARE(list.editRow(), 2);
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(list.editRow(), 0);
        QCOMPARE(grid->rows(), 1);
    }

    void onlyRowAndTotal_data() { addEngineRows(); }
    void onlyRowAndTotal()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Masters m = addMasters(session);
        Driver w(session, kGareRights);
        QVERIFY(w.open(newTender()));
        ChildGrid *grid = w.window()->subappalto->grid();
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("0,00"));
        typeWork(w, m, QStringLiteral("Scavi"), QStringLiteral("31,50"));
        QVERIFY(click(w, "cmdAction_21"));
        typeWork(w, m, QStringLiteral("Getti"), QStringLiteral("1.234,56"));
        QVERIFY(click(w, "cmdAction_21"));
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("1.266,06"));
        // Money counts ten-thousandths: 31,50 + 1.234,56 = 1.266,06, which is 12660600 units.
        // Comparing units checks the exact sum, not just its formatted text.
        QCOMPARE(w.window()->subappalto->total(), zelmor::vb::Money::fromUnits(12660600));

        // Two answers for the two removals below. The third click finds an empty list and must not
        // ask, so none is queued for it.
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbYes);
        QVERIFY(click(w, "cmdAction_23"));
        // What remains is the amount of "Getti", so the first removal took row 1 and the label was
        // refreshed with it.
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("1.234,56"));
        QVERIFY(click(w, "cmdAction_23")); // the only row: cut back to the header
        QCOMPARE(grid->rows(), 1);
        // The highlight follows the content: Always once there are rows, as confirmChecks shows,
        // and Never when only the header is left.
        QCOMPARE(grid->highLight(), ChildGrid::HighLight::Never);
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("0,00"));
        QCOMPARE(w.messages().size(), 2);
        QVERIFY(click(w, "cmdAction_23")); // an empty list asks nothing
        QCOMPARE(w.messages().size(), 2);
    }

    // Every list saved inside the record's save and loaded back equal.
    void savedAndReloaded_data() { addEngineRows(); }
    void savedAndReloaded()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Masters m = addMasters(session);
        Driver w(session, kGareRights);
        QVERIFY(w.open(newTender()));
        GareStandIn *form = w.window();
        w.type("txtOggetto", QStringLiteral("Ponte"));
        typeWork(w, m, QStringLiteral("Scavi"), QStringLiteral("1.234,56"));
        QVERIFY(click(w, "cmdAction_21"));
        // The apostrophe would end an SQL literal if the text were pasted into the statement, and
        // the currency sign lies outside ASCII. Both must come back unchanged.
        typeWork(w, m, QStringLiteral("D'Angelo \u00A4"));
        w.type("cmbTipoSubAppalto", QStringLiteral("A corpo"));
        QVERIFY(click(w, "cmdAction_21"));

        w.type("txtDescFaseOp", QStringLiteral("Fondazioni"));
        w.type("txtNAddettiP", QStringLiteral("3"));
        w.type("txtNAddettiE", QStringLiteral("4"));
        w.child<DatePicker>("dtpDataInizioFaseOp")->setValue(QDate(2031, 1, 15));
        w.child<DatePicker>("dtpDataFineFaseOp")->setValue(QDate(2031, 1, 18));
        QVERIFY(click(w, "cmdAction_12"));
        w.type("txtDescFaseOp", QStringLiteral("Solai"));
        w.type("txtNAddettiP", QStringLiteral("1.200"));
        w.child<DatePicker>("dtpDataInizioFaseOp")->setValue(QDate(2031, 2, 1));
        QVERIFY(click(w, "cmdAction_12"));
        // Column 6 is the difference between the two dates, 18 - 15 = 3 days, with the first day
        // not counted in. The same 3 is expected in DiffGiorni after the save.
        QCOMPARE(form->fasi->grid()->textMatrix(1, 6), QStringLiteral("3"));
        QCOMPARE(form->fasi->grid()->textMatrix(2, 5), QString());

        w.type("txtDocumento", QStringLiteral("Cauzione"));
        w.type("optPresente", QStringLiteral("1"));
        // Confirmed through the list itself, not through a button. The reset then puts the choice
        // back on optAssente, so the second document is stored as absent unless the test sets it.
        QVERIFY(form->documenti->confirm());
        QCOMPARE(w.text("optAssente"), QStringLiteral("1"));
        w.type("txtDocumento", QStringLiteral("Visura"));
        QVERIFY(form->documenti->confirm());
        w.type("txtDescrizione", QStringLiteral("Capitolato"));
        QVERIFY(form->ritirati->confirm());

        QStringList before;
        // The order of the lists fixes the positions used below: works at 0 and 1, phases at 2 and
        // 3, documents at 4 and 5, the returned document at 6.
        for (ChildList *list : {form->subappalto.get(), form->fasi.get(), form->documenti.get(), form->ritirati.get()})
            before << rowsWithoutKey(list->grid());
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.messages().isEmpty());
        QStringList after;
        for (ChildList *list : {form->subappalto.get(), form->fasi.get(), form->documenti.get(), form->ritirati.get()}) {
            after << rowsWithoutKey(list->grid());
            // A key in column 0 shows that the grid was filled again from the stored rows; before
            // the save these cells had none.
            QVERIFY(!list->grid()->textMatrix(1, 0).isEmpty());
        }
        // A phase without an end shows no days once stored; the rest comes back as typed.
        QCOMPARE(before.value(3), QStringLiteral("Solai|1.200||01/02/2031||0"));
        // Two cells change on the way through the database: the number left blank returns as 0,
        // and the 0 days of an open phase return as an empty cell.
        QCOMPARE(after.value(3), QStringLiteral("Solai|1.200|0|01/02/2031||"));
        // The expected row is replaced only after both forms were checked exactly, so the full
        // comparison can stay strict for the other six rows.
        before[3] = after.value(3);
        QCOMPARE(after, before);

        const qint32 gara = w.rid().toInt();
        const QVariantMap work = w.row(QStringLiteral("SELECT * FROM GareSubAppalto WHERE Opera = 'Scavi'"));
        QCOMPARE(work.value("FK_GARA").toInt(), gara);
        // 1.234,56 in ten-thousandths is 12345600, so no decimals were lost in the column.
        QCOMPARE(zelmor::vb::Money::fromSql(work.value("IMPORTO")).units(), 12345600);
        QCOMPARE(work.value("QUANTITA").toDouble(), 2.0);
        QCOMPARE(work.value("TIPO").toInt(), 1);
        QCOMPARE(work.value("FK_UM").toInt(), m.um);
        // With two works stored, "not Scavi" picks the other one without having to write its
        // apostrophe in SQL. Its type "A corpo" is stored as 0.
        QCOMPARE(w.scalar(QStringLiteral("SELECT Tipo FROM GareSubAppalto WHERE Opera <> 'Scavi'")).toInt(), 0);
        // An open phase must store NULL as its end, not some placeholder date.
        QVERIFY(w.scalar(QStringLiteral("SELECT DataFine FROM GareFasiOperative WHERE Descrizione = 'Solai'")).isNull());
        QCOMPARE(w.scalar(QStringLiteral("SELECT DiffGiorni FROM GareFasiOperative WHERE Descrizione = 'Fondazioni'")).toInt(), 3);
        QCOMPARE(w.scalar(QStringLiteral("SELECT Presente FROM DocumentazioneGare WHERE Descrizione = 'Cauzione'")).toInt(), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentazioneRitiratiGare")).toInt(), 1);

        // In view a double click takes nothing back (edit only, the default).
        form->selectFrame(1);
        mouse(form->subappalto->grid(), 1, true);
        QCOMPARE(form->subappalto->editRow(), 0);
        QCOMPARE(w.text("txtOpereDaSubappaltare"), QString());

        // Saved again: the same lines, new keys.
        const QString firstKey = form->subappalto->grid()->textMatrix(1, 0);
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(w.press(ButtonState::Salva));
        // Still two rows but with another key: the old lines are removed and inserted anew, not
        // updated. Nothing may therefore hold on to a child key across a save.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM GareSubAppalto")).toInt(), 2);
        QVERIFY(form->subappalto->grid()->textMatrix(1, 0) != firstKey);
        QCOMPARE(rowsWithoutKey(form->subappalto->grid()), before.mid(0, 2));
    }

    void failingInsertLeavesNoMaster_data() { addEngineRows(); }
    void failingInsertLeavesNoMaster()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const Masters m = addMasters(session);
        ErrorWindowCloser closer;
        Driver w(session, kGareRights);
        QVERIFY(w.open(newTender()));
        w.type("txtOggetto", QStringLiteral("Ponte"));
        typeWork(w, m, QStringLiteral("Scavi"));
        QVERIFY(click(w, "cmdAction_21"));
        // Points the list at a column the table does not have, so the insert of the child row
        // fails while the record is being saved.
        w.window()->subappalto->setStore(QStringLiteral("GareSubAppalto"), QStringLiteral("FK_Gara"),
                                         {{QStringLiteral("Manca"), 1, ChildList::StoreKind::Text}});
        QVERIFY(!w.press(ButtonState::Salva));
        // No tender may remain: the record and its lists share one transaction, and a failing line
        // has to undo the master row too.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Gare")).toInt(), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM GareFasiOperative")).toInt(), 0);
        // The window stays in edit and the grid keeps its work (header plus one row), so the typed
        // data is not lost with the failed save.
        QVERIFY(w.window()->isEditing());
        QCOMPARE(w.window()->subappalto->grid()->rows(), 2);
    }

    // An add-only check stops an add, not a replace; the phases take a row back in
    // view too; the buttons follow the mode.
    void addOnlyChecksAndModes_data() { addEngineRows(); }
    void addOnlyChecksAndModes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Driver w(session, kGareRights);
        QVERIFY(w.open(newTender()));
        GareStandIn *form = w.window();
        form->selectFrame(16);
        ChildGrid *grid = form->fasi->grid();

        QVERIFY(click(w, "cmdAction_12"));
        QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n - Campo [Descrizione] Obbligatorio.\n"
                                                       " - Campo [Data Inizio] Obbligatorio.\n"));
        w.answers().clear();
        w.type("txtDescFaseOp", QStringLiteral("Fondazioni"));
        w.child<DatePicker>("dtpDataInizioFaseOp")->setValue(QDate(2031, 1, 15));
        QVERIFY(click(w, "cmdAction_12"));
        // Turns on the form's add-only check. The description typed next already exists in the
        // list, so the message shown tells which of the two tests ran first.
        form->refuseAdds = true;
        w.type("txtDescFaseOp", QStringLiteral("Fondazioni")); // refused before the duplicate test
        w.child<DatePicker>("dtpDataInizioFaseOp")->setValue(QDate(2031, 1, 16));
        QVERIFY(click(w, "cmdAction_12"));
        QCOMPARE(w.messages(), QStringList{QStringLiteral(
                                   "Impossibile sospendere nuovamente il lavoro senza prima averlo ripreso")});
        QCOMPARE(grid->rows(), 2);
        mouse(grid, 1, true);
        QCOMPARE(w.child<DatePicker>("dtpDataInizioFaseOp")->value().toDate(), QDate(2031, 1, 15));
        w.type("txtDescFaseOp", QStringLiteral("Scavi"));
        QVERIFY(click(w, "cmdAction_12"));
        QCOMPARE(column(grid, 1), QStringList{QStringLiteral("Scavi")});
        // Still the one refusal from the add: replacing row 1 went through with refuseAdds set and
        // raised no message.
        QCOMPARE(w.messages().size(), 1);

        form->refuseAdds = false;
        w.type("txtOggetto", QStringLiteral("Ponte"));
        QVERIFY(w.press(ButtonState::Salva));
        // The buttons of both lists are checked, phases and works, since each list has to follow
        // the window's mode. The button name is the failure text because the loop would otherwise
        // hide which one failed.
        for (const char *button : {"cmdAction_12", "cmdAction_13", "cmdAction_14", "cmdAction_21", "cmdAction_23"})
            QVERIFY2(!w.child(button)->isEnabled(), button);
        mouse(grid, 1, true); // "always": taken back in view
        QCOMPARE(w.text("txtDescFaseOp"), QStringLiteral("Scavi"));
        QVERIFY(w.press(ButtonState::Modifica));
        for (const char *button : {"cmdAction_12", "cmdAction_13", "cmdAction_14", "cmdAction_21", "cmdAction_23"})
            QVERIFY2(w.child(button)->isEnabled(), button);
    }

    // A date duplicate: the same day matches, an empty cell matches none.
    void dateDuplicates()
    {
        // Nothing hands this object to the list: it collects the messages simply by being alive,
        // so it is created before anything can ask.
        TestResponder answers;
        ChildGrid grid(QStringLiteral("flxDateLavori"));
        grid.setFormatString(QStringLiteral("RID|Data sospensione      |Note"));
        DatePicker picker(QStringLiteral("dtpSospLavori"), QStringLiteral("dd/MM/yyyy"));
        ChildList list(QStringLiteral("frmLavoriPrivati"), &grid);
        list.bindDate(1, &picker);
        // The test holds the picker, not a date, so each confirm compares the cells with the value
        // the picker has at that moment.
        list.setDuplicateTest(1, ChildList::sameDate(&picker), [] {
            return QStringLiteral("La data che si sta per inserire  è già presente nella lista");
        });
        // Cells are split by tabs and column 0 is the key. This row therefore has neither key nor
        // date, the next one only lacks the key.
        grid.addItem(QStringLiteral("\t\tsenza data"));
        grid.addItem(QStringLiteral("\t15/01/2031\tsospesa"));

        QVERIFY(list.confirm()); // no date beside an empty cell: no duplicate
        // Header, the two rows added by hand and the dateless one just confirmed.
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(grid.textMatrix(3, 1), QString());
        picker.setValue(QDate(2031, 1, 15));
        QVERIFY(!list.confirm());
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("La data che si sta per inserire  è già presente nella lista")});
        // The value now arrives as a date with a time; the cell must still show the day alone.
        picker.setValue(QDateTime(QDate(2031, 1, 16), QTime(0, 0)));
        QVERIFY(list.confirm());
        QCOMPARE(grid.textMatrix(4, 1), QStringLiteral("16/01/2031"));
        QVERIFY(picker.value().isNull()); // reset
    }

    // A LookupField bound on three columns: confirm writes code, description and ID, a
    // row taken back fills the field, a reset empties it.
    void lookupFieldOnThreeColumns()
    {
        TestResponder answers;
        ChildGrid grid(QStringLiteral("flxSubAppalto"));
        grid.setFormatString(QStringLiteral("RID|Codice  |Ditta      |FK"));
        QLineEdit box;
        QLabel label;
        // The resolver does nothing because setFromRow supplies code, description and ID together;
        // the test never needs a search.
        LookupField ditta(&box, &label, nullptr, [](QString &, QString &, qint32 &) {});
        ChildList list(QStringLiteral("frmGare"), &grid);
        list.bindLookup(1, 2, 3, &ditta);
        // The leading zeros are deliberate input: the code is text and must reach the cell and
        // return as "0077", not 77.
        ditta.setFromRow(QStringLiteral("0077"), QStringLiteral("Edil Rossi"), 12);
        QVERIFY(list.confirm());
        QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("0077"));
        QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("Edil Rossi"));
        QCOMPARE(grid.textMatrix(1, 3), QStringLiteral("12"));
        // -1 is the ID of an empty LookupField. It must be restored together with the text, or an
        // empty box would still carry firm 12.
        QCOMPARE(ditta.id(), -1);
        QVERIFY(box.text().isEmpty());
        list.takeRow(1);
        QCOMPARE(box.text(), QStringLiteral("0077"));
        QCOMPARE(label.text(), QStringLiteral("Edil Rossi"));
        QCOMPARE(ditta.id(), 12);
    }

    // A duplicate that asks: Yes replaces that row in place with its stored-ID cell
    // emptied, No adds nothing; asking each matching row, the last answer decides; a
    // row taken back without becoming the row in edit meets the question again.
    void duplicateQuestion()
    {
        TestResponder answers;
        ChildGrid grid(QStringLiteral("flxPiano"));
        grid.setFormatString(QStringLiteral("RID|Tipo    |Km   "));
        QLineEdit tipo;
        QLineEdit km;
        ChildList list(QStringLiteral("frmVeicoli"), &grid);
        list.bindText(1, &tipo);
        list.bindText(2, &km);
        list.setStoredIdColumn(0);
        // With this off, takeRow only fills the fields and leaves editRow at 0, so the next
        // confirm is treated as an add and goes through the duplicate question.
        list.setTakenRowReplaced(false);
        // The lambda captures the edit box by reference and reads its text at each confirm. The
        // closing true makes the list ask for each matching row.
        list.setDuplicateQuestion(
            1, [&](const QString &cell) { return cell == tipo.text(); },
            [](int row) { return QStringLiteral("Riga [%1]?").arg(row); }, true);
        // Rows 1 and 3 share the type "OLIO" to give two matches; row 3 starts with a tab and so
        // has no stored ID.
        for (const char *row : {"40\tOLIO\t10", "41\tFILTRI\t20", "\tOLIO\t30"})
            grid.addItem(QString::fromLatin1(row));
        // Rows 1 and 3 hold it: No then Yes replaces row 3; Yes then No adds nothing.
        answers.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        tipo.setText(QStringLiteral("OLIO"));
        km.setText(QStringLiteral("35"));
        QVERIFY(list.confirm());
        QCOMPARE(answers.texts(), (QStringList{"Riga [1]?", "Riga [3]?"}));
        QCOMPARE(rowsWithoutKey(&grid), (QStringList{"OLIO|10", "FILTRI|20", "OLIO|35"}));
        answers.answer(zelmor::ui::vbYes).answer(zelmor::ui::vbNo);
        tipo.setText(QStringLiteral("OLIO"));
        QVERIFY(!list.confirm());
        QCOMPARE(grid.rows(), 4);
        // A refused confirm keeps the typed text, while a passed one clears it.
        QCOMPARE(tipo.text(), QStringLiteral("OLIO"));
        // A stored row taken back and confirmed: the question, its ID cell emptied.
        list.takeRow(2);
        QCOMPARE(list.editRow(), 0);
        km.setText(QStringLiteral("25"));
        answers.answer(zelmor::ui::vbYes);
        QVERIFY(list.confirm());
        QCOMPARE(answers.texts().last(), QStringLiteral("Riga [2]?"));
        // Row 1 keeps 40 because its only Yes was overruled by the No for row 3. Row 2 lost its 41
        // when it was replaced, and row 3 had no ID from the start.
        QCOMPARE(column(&grid, 0), (QStringList{"40", "", ""}));
        QCOMPARE(grid.textMatrix(2, 2), QStringLiteral("25"));
        // Without askEach only the last matching row asks.
        list.setDuplicateQuestion(
            1, [&](const QString &cell) { return cell == tipo.text(); },
            [](int row) { return QStringLiteral("Ultima [%1]?").arg(row); });
        // Rows 1 and 3 match again, but a single answer is queued: asking for row 1 as well would
        // show up as a different last text or an extra question.
        tipo.setText(QStringLiteral("OLIO"));
        answers.answer(zelmor::ui::vbNo);
        QVERIFY(!list.confirm());
        QCOMPARE(answers.texts().last(), QStringLiteral("Ultima [3]?"));
        QCOMPARE(grid.rows(), 4);
    }

    // The removal's own question and the step run for a stored row: refused, the row
    // and the fields stay; done, only that row leaves; a row not stored runs no step.
    void storedRemoval()
    {
        TestResponder answers;
        ChildGrid grid(QStringLiteral("lswRicerca"));
        grid.setFormatString(QStringLiteral("Tipo    |Km   |RID"));
        QLineEdit tipo;
        ChildList list(QStringLiteral("frmVeicoli"), &grid);
        list.bindText(0, &tipo);
        // Here the stored ID sits in the last column, so removal must read the column set on the
        // list and not assume column 0.
        list.setStoredIdColumn(2);
        QList<qint32> removed;
        bool allow = false;
        // The step gets the stored ID and decides whether the row may go. It captures allow by
        // reference, so changing the flag later changes the answer without setting the step again.
        list.setStoredRemoval([&](qint32 rid) {
            removed << rid;
            return allow;
        });
        list.setRemoveQuestion([&](int row) { return QStringLiteral("Via [ ") + grid.textMatrix(row, 0) + u']'; });
        // "FILTRI" ends with a tab and has an empty ID cell: it is the row that was never stored.
        for (const char *row : {"OLIO\t10\t40", "FILTRI\t20\t", "GOMME\t30\t41"})
            grid.addItem(QString::fromLatin1(row));
        grid.setRow(1);
        tipo.setText(QStringLiteral("typed"));
        answers.answer(zelmor::ui::vbYes);
        // removeLine is false both when the user says No and when the step refuses. removalRefused
        // tells them apart: true here, false after the No at the end.
        QVERIFY(!list.removeLine());
        QVERIFY(list.removalRefused());
        QCOMPARE(answers.texts(), QStringList{"Via [ OLIO]"});
        QCOMPARE(removed, QList<qint32>{40});
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(tipo.text(), QStringLiteral("typed"));
        allow = true;
        answers.answer(zelmor::ui::vbYes);
        QVERIFY(list.removeLine());
        QVERIFY(!list.removalRefused());
        QCOMPARE(column(&grid, 0), (QStringList{"FILTRI", "GOMME"}));
        grid.setRow(1);
        answers.answer(zelmor::ui::vbYes);
        QVERIFY(list.removeLine());
        // 40 appears twice, once for the refused attempt and once for the successful one. Removing
        // "FILTRI" added no entry, as it has no ID to pass on.
        QCOMPARE(removed, (QList<qint32>{40, 40}));
        QCOMPARE(column(&grid, 0), QStringList{"GOMME"});
        // No: nothing removed, no step.
        grid.setRow(1);
        answers.answer(zelmor::ui::vbNo);
        QVERIFY(!list.removeLine());
        QVERIFY(!list.removalRefused());
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(removed.size(), 2);
    }
};

QTEST_MAIN(tst_ChildList)
#include "tst_childlist.moc"
