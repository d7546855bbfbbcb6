// The lists of the private-work window on both engines, each saved, reloaded and
// compared: subcontracts with their amounts, the mode "Nessuna" and the contract, the
// work programme, the suspensions, the projects, the three checklists, and the frame's
// add, replace and remove.

#include "LavoriFixture.h"

#include <BrowseStandIn.h>
#include <RecordingWindow.h>

#include <ChildGrid.h>
#include <DatePicker.h>
#include <WindowRegistry.h>
#include <WorkWindows.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::test::lavori;

namespace {

// Drives the child lists of the private-work window as a user would: fill the entry boxes, press a
// numbered action button, then compare the grid, the messages and the stored rows. Most tests go
// on to save and reload, since some values look different once they have been through the
// database. The helpers work on one fixed work, kWork, and several set widgets and emit signals
// directly in place of focus changes and lookups. Answers to message boxes are queued before the
// press that raises them. The recorded windows and the last model window are static, so each test
// has to start with them empty.
const QString kLavori = QStringLiteral("frmLavoriPrivati");
// Opening text shared by the mandatory-field messages. The tests append one bullet line per
// missing field and compare the whole text, so the order of the fields counts too.
const QString kHead = QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n");
constexpr int kWork = kFirst; // reliable, "Agg.": every page

// The model-variables window: the fields the contract routine fills.
class ModelVariables : public QWidget, public OpenableWindow {
public:
    // Creates each field by name with this window as parent, which owns it. A field the tests read
    // has to be in this list.
    ModelVariables()
    {
        setObjectName(QStringLiteral("frmVariabiliModello"));
        for (const char *name :
             {"txtRSSA", "txtCTSA", "txtPRSA", "txtINSA", "txtPISA", "txtLRSA", "txtSCSA", "txtNISA", "txtRLSA",
              "txtRESA", "txtCCBA", "txtMPSA", "txtMIN1", "txtMIN2", "txtCAE1", "txtCAE2", "txtCAE3", "txtCAE4",
              "txtOGLA", "txtDCAP", "txtDLSA", "txtIMLA", "txtILLA", "txtTQLA", "txtPULA", "txtPILA"})
            (new QLineEdit(this))->setObjectName(QLatin1String(name));
        // The window is created by the registry's factory, so a test has no pointer to it; this is
        // how it gets one.
        last() = this;
    }
    // Clears the pointer only if it still refers to this window, so destroying an older one does
    // not lose a newer one.
    ~ModelVariables() override
    {
        if (last() == this)
            last() = nullptr;
    }
    // Reports a successful start without looking at the request, since only the fields filled
    // afterwards matter here.
    bool startMe(const OpenRequest &) override { return true; }
    // Dereferences the result of the search directly, so the name has to be one that the
    // constructor created.
    QString field(const char *name) const { return findChild<QLineEdit *>(QLatin1String(name))->text(); }
    // Returns a reference, so the constructor and destructor can assign through it as well as read
    // it.
    static ModelVariables *&last()
    {
        static ModelVariables *window = nullptr;
        return window;
    }
};

// Fills the lookup tables: the units, where CAD is the one that "A corpo" looks up, and the three
// document catalogues with identical rows.
void addListCodes(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'CAD', 'Cadauno'), "
                          "(2, 'MQ', 'Metri quadri')"));
    // The first three descriptions differ in case or in a trailing space. The checklists take the
    // first two as the same document and the third as another one, so the space in 'Planimetria '
    // has to stay.
    for (const char *table : {"DocumentiForniti", "DocumentiDaProdurre", "DocumentiDaProdurreOfferta"})
        s.exec(QStringLiteral("INSERT INTO %1 (RID, CODICE, DESCRIZIONE) VALUES (1, 'P1', 'PLANIMETRIA'), "
                              "(2, 'P2', 'planimetria'), (3, 'P3', 'Planimetria '), (4, 'R1', 'RELAZIONE')")
                   .arg(QLatin1String(table)));
}

// Starts at row 1 because row 0 is the header; an empty grid therefore has rows() equal to 1 and
// gives an empty list. Column 0 holds the RID, which the engine assigns, so callers leave it out.
QStringList rowsOf(const ChildGrid *g, std::initializer_list<int> cols)
{
    QStringList rows;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << g->textMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// The stored rows of the work, columns joined by "|", Null as "-".
QStringList stored(Lavori &w, const QString &columns, const QString &table)
{
    // Column and table names are pasted into the text, while the work is bound as a parameter.
    // Ordering by RID gives the order of insertion, which may differ from the order a list shows.
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE FK_LavoriPrivati = ? ORDER BY RID").arg(columns, table),
        SqlValues{kWork}, QStringLiteral("test"));
    // The rows come through the global connection and are those of kWork, whichever window is
    // passed in.
    Q_UNUSED(w)
    QStringList rows;
    // A missing recordset skips the loop, so the result is then an empty list, as it is for a work
    // without rows.
    for (; rs && !rs->eof(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Presses the button named cmdAction_ plus the index. A click on a disabled button does nothing,
// so the state is checked first; otherwise a later comparison would fail with no hint of the
// cause.
void press(Lavori &w, int index)
{
    auto *button = w.child<QPushButton>(qPrintable(QStringLiteral("cmdAction_%1").arg(index)));
    QVERIFY(button->isEnabled());
    button->click();
}

// The row counts the header as 0, like textMatrix, while the signal counts from the first data
// row: row 1 is sent as 0.
void doubleClick(Lavori &w, const char *grid, int row)
{
    emit w.child<ChildGrid>(grid)->cellDoubleClicked(row - 1, 1);
}

// Puts in place what a finished lookup leaves behind: the code in the box, the name in the label
// and the record's id in the box's "tag" property. All three end up in the grid row, for example
// 78, Impresa Edile and 2.
void setLookup(Lavori &w, const char *box, const char *label, const QString &code, const QString &name, int id)
{
    w.type(box, code);
    w.child<QLabel>(label)->setText(name);
    w.child<QLineEdit>(box)->setProperty("tag", QString::number(id));
}

// An invalid QVariant empties the picker, which phases() uses to take a start date away again.
void setDate(Lavori &w, const char *picker, const QVariant &date)
{
    w.child<DatePicker>(picker)->setValue(date);
}

// Typing through the helper moves no focus, so the signal that makes the window recompute its
// amounts is emitted by hand.
void leave(Lavori &w, const char *box)
{
    emit w.child<QLineEdit>(box)->editingFinished();
}

} // namespace

// Each test runs once per engine on a fresh database with the works added, and most of them
// compare the rows that a save leaves behind. The action buttons are addressed by number; within a
// list, adding, clearing and removing have numbers of their own.
class tst_frmLavoriPrivatiLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerWorkWindows();
        auto &registry = WindowRegistry::instance();
        // Takes the place of the model-variables window, so contract() can read what the contract
        // routine wrote into its fields.
        registry.registerWindow(QStringLiteral("frmVariabiliModello"), [] { return new ModelVariables; });
        for (const char *type : {"frmContatti", "frmListaDocumentazione"}) {
            const QString name = QLatin1String(type);
            // Captures the name by value, since the factory runs after the loop has ended.
            registry.registerWindow(name, [name] { return new RecordingWindow(name); });
        }
    }
    // Empties the shared record before each engine's row, because the tests check absolute sizes
    // and take entries by position.
    void init() { RecordingWindow::started().clear(); }

    // The line amount from quantity and unit amount, the mandatory lines, the
    // duplicate, the total, "A corpo", the save and the replace in place, "Nessuna".
    void subcontracts_data() { addEngineRows(); }
    void subcontracts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        addListCodes(session);
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        // With a mode other than "Nessuna" the entry part of the subcontracts can be used;
        // choosing "Nessuna" later disables it.
        w.type("optParziale", QStringLiteral("1"));
        // One OK for each of the two refused adds that follow.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        press(w, 6);
        // The first refusal did not name the unit amount, because its box was not empty. Once
        // emptied it adds a fifth line to the message.
        w.type("txtImportoUnitario", QString());
        press(w, 6);
        const QString lines =
            QStringLiteral(" - Il campo [Opera] è obbligatorio.\n - Il campo [Ditta] è obbligatorio.\n"
                           " - Il campo [U.M.] è obbligatorio.\n - Il campo [Quantità] è obbligatorio.\n");
        QCOMPARE(w.messages(), (QStringList{kHead + lines, kHead + lines +
                                                               QStringLiteral(" - Il campo [Importo Unitario] è "
                                                                              "obbligatorio.\n")}));
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbExclamation));

        // Enters a complete line and leaves the unit amount last, at which point the line amount
        // is computed from both figures.
        const auto fill = [&](const QString &opera, const QString &quantita, const QString &unitario) {
            w.type("txtOpereDaSubappaltare", opera);
            setLookup(w, "txtDitta", "lblDitta", QStringLiteral("78"), QStringLiteral("Impresa Edile"), 2);
            setLookup(w, "txtUM", "lblUM", QStringLiteral("MQ"), QStringLiteral("Metri quadri"), 2);
            w.type("txtQuantita", quantita);
            w.type("txtImportoUnitario", unitario);
            leave(w, "txtImportoUnitario");
        };
        fill(QStringLiteral("Scavi"), QStringLiteral("3"), QStringLiteral("10,50"));
        // 3 times 10,50 makes 31,50, in the Italian format with a decimal comma.
        QCOMPARE(w.text("txtImportoSubappaltato"), QStringLiteral("31,50"));
        press(w, 6);
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        // The same work name again, which the add refuses. The entry stays in the boxes, so the
        // next attempt changes the name alone.
        fill(QStringLiteral("Scavi"), QStringLiteral("1"), QStringLiteral("1.234,56"));
        press(w, 6);
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("L'Opera che si sta per inserire [Scavi] è già presente nella lista")});
        // Differs from the first line in case only and is accepted: this duplicate check is case
        // sensitive, unlike that of the checklists.
        w.type("txtOpereDaSubappaltare", QStringLiteral("scavi"));
        press(w, 6);
        auto *grid = w.child<ChildGrid>("flxOpereSubappalto");
        // Read per row: work, then firm as code, name and id, then type as number and text, then
        // unit as id, code and name, and last quantity, unit amount and line amount.
        QCOMPARE(
            rowsOf(grid, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
            (QStringList{QStringLiteral("Scavi|78|Impresa Edile|2|1|A misura|2|MQ|Metri quadri|3|10,50|31,50"),
                         QStringLiteral("scavi|78|Impresa Edile|2|1|A misura|2|MQ|Metri quadri|1|1.234,56|1.234,56")}));
        // 31,50 plus 1.234,56. The refused line does not count.
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("1.266,06"));
        QCOMPARE(w.text("txtOpereDaSubappaltare"), QString());
        QCOMPARE(w.text("txtImportoUnitario"), QStringLiteral("0,00"));
        QCOMPARE(w.text("cmbTipoSubAppalto"), QStringLiteral("A misura"));

        // "A corpo": one piece, the unit CAD looked up; a typed text stays as typed.
        fill(QStringLiteral("Scavi d'argine ¤"), QStringLiteral("5"), QStringLiteral("2,00"));
        auto *tipo = w.child<QComboBox>("cmbTipoSubAppalto");
        // Changing the index from code does not emit activated(), so the signal is sent separately
        // to run what a user's choice would.
        tipo->setCurrentIndex(0);
        emit tipo->activated(0);
        // The typed 5 is replaced by 1 and the box is locked, so the line amount equals the unit
        // amount, 2,00.
        QCOMPARE(w.text("txtQuantita"), QStringLiteral("1"));
        QVERIFY(!w.child<QLineEdit>("txtQuantita")->isEnabled());
        QCOMPARE(w.text("txtUM"), QStringLiteral("CAD"));
        QCOMPARE(w.text("lblUM"), QStringLiteral("Cadauno"));
        QCOMPARE(w.text("txtImportoSubappaltato"), QStringLiteral("2,00"));
        press(w, 6);
        // The add has put the form back to its starting state, so the lock set by "A corpo" is
        // gone.
        QVERIFY(w.child<QLineEdit>("txtQuantita")->isEnabled());
        QVERIFY(w.press(ButtonState::Salva));
        // Amounts are stored as plain numbers. The third row has type 0 for "A corpo" and unit 1,
        // the RID of CAD, in place of the 2 that was entered first.
        QCOMPARE(
            stored(w, QStringLiteral("Opera, FK_Ditta, Importo, Tipo, ImportoUnitario, Quantita, FK_UM"),
                   QStringLiteral("LavoriPrivatiSubAppalto")),
            (QStringList{QStringLiteral("Scavi|2|31.5|1|10.5|3|2"), QStringLiteral("scavi|2|1234.56|1|1234.56|1|2"),
                         QStringLiteral("Scavi d'argine ¤|2|2|0|2|1|1")}));
        // The lowest RID belongs to "Scavi", the first line saved. It is kept to show later that a
        // replaced line stays the same record.
        const QString firstRid =
            QString::number(w.scalar(QStringLiteral("SELECT MIN(RID) FROM LavoriPrivatiSubAppalto")).toInt());

        // Reloaded; the quantity changed on a row taken back recomputes it, in place.
        QVERIFY(w.press(ButtonState::Aggiorna));
        // The reload may or may not leave the window in edit mode, and taking a row back needs it,
        // so "Modifica" is pressed only where required.
        if (!w.window()->isEditing())
            QVERIFY(w.press(ButtonState::Modifica));
        // Three lines and the header.
        QCOMPARE(grid->rows(), 4);
        QCOMPARE(grid->textMatrix(3, 6), QStringLiteral("A corpo"));
        doubleClick(w, "flxOpereSubappalto", 1);
        QCOMPARE(w.text("txtDitta"), QStringLiteral("78"));
        w.type("txtQuantita", QStringLiteral("4"));
        leave(w, "txtQuantita");
        // 4 times the 10,50 taken back from the row makes 42,00.
        QCOMPARE(w.text("txtImportoSubappaltato"), QStringLiteral("42,00"));
        press(w, 6);
        // The number of rows is unchanged and column 0 still carries the RID: the add button
        // replaced the row taken back instead of appending one.
        QCOMPARE(grid->rows(), 4);
        QCOMPARE(grid->textMatrix(1, 0), firstRid);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(
            w.scalar(QStringLiteral("SELECT Importo FROM LavoriPrivatiSubAppalto WHERE RID = ") + firstRid).toDouble(),
            42.0);
        // With the amount of 42 found under the same RID, this shows that the save kept the record
        // and did not write it anew under another number.
        QCOMPARE(w.scalar(QStringLiteral("SELECT MIN(RID) FROM LavoriPrivatiSubAppalto")).toString(), firstRid);

        // "Nessuna" empties the grid at once; the save leaves no rows.
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("optNessuna", QStringLiteral("1"));
        // Just the header is left, before anything has been saved.
        QCOMPARE(grid->rows(), 1);
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("0,00"));
        QVERIFY(!w.child<QWidget>("pctOpereSubappalto")->isEnabled());
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(stored(w, QStringLiteral("Opera"), QStringLiteral("LavoriPrivatiSubAppalto")), QStringList());

        // A stored line without firm saves as it is.
        session.exec(QStringLiteral("INSERT INTO LavoriPrivatiSubAppalto (FK_LavoriPrivati, Opera, Tipo, Importo) "
                                    "VALUES (%1, 'Senza ditta', 1, 5)")
                         .arg(kWork));
        QVERIFY(w.press(ButtonState::Aggiorna));
        if (!w.window()->isEditing())
            QVERIFY(w.press(ButtonState::Modifica));
        // The row is loaded although the add button would have refused it for its missing firm.
        // The mandatory fields are checked on adding a line, not on saving the ones already there.
        QCOMPARE(grid->rows(), 2);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(stored(w, QStringLiteral("Opera, FK_Ditta"), QStringLiteral("LavoriPrivatiSubAppalto")),
                 QStringList{QStringLiteral("Senza ditta|-")});
    }

    // The contract of the current row fills the model variables; an empty grid does
    // nothing. The zoom opens the firm in the address book.
    void contract_data() { addEngineRows(); }
    void contract()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        w.type("optTotale", QStringLiteral("1"));
        // Button 25 is the contract. With no line in the grid it must not create the model window,
        // so the pointer stays null.
        press(w, 25);
        QVERIFY(!ModelVariables::last());
        w.type("txtOpereDaSubappaltare", QStringLiteral("Intonaci"));
        setLookup(w, "txtDitta", "lblDitta", QStringLiteral("78"), QStringLiteral("Impresa Edile"), 2);
        setLookup(w, "txtUM", "lblUM", QStringLiteral("MQ"), QStringLiteral("Metri quadri"), 2);
        w.type("txtQuantita", QStringLiteral("3"));
        w.type("txtImportoUnitario", QStringLiteral("10,50"));
        leave(w, "txtImportoUnitario");
        // Clicked while the line is still in the entry boxes: the firm to open comes from there,
        // as the id 2 that setLookup stored, and not from a grid row.
        w.child<QPushButton>("cmdZoom_0")->click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().first().type, QStringLiteral("frmContatti"));
        QCOMPARE(RecordingWindow::started().first().request.rid, 2);
        QVERIFY(!RecordingWindow::started().first().request.startNew);
        press(w, 6);
        // Works on the current row, which is the one just added.
        press(w, 25);
        ModelVariables *model = ModelVariables::last();
        // Checked before the fields are read, since field() would otherwise be called on a null
        // pointer.
        QVERIFY(model);
        QCOMPARE(model->field("txtIMLA"), QStringLiteral("31,50"));
        // The whole part is spelled out and the cents stay as digits: 31,50 becomes "Trentuno/50".
        // The unit amount of 10,50 is treated in the same way below.
        QCOMPARE(model->field("txtILLA"), QStringLiteral("Trentuno/50"));
        QCOMPARE(model->field("txtTQLA"), QStringLiteral("3"));
        QCOMPARE(model->field("txtPULA"), QStringLiteral("10,50"));
        QCOMPARE(model->field("txtPILA"), QStringLiteral("Dieci/50"));
        QCOMPARE(model->field("txtOGLA"), QStringLiteral("Lavoro 1"));
        QCOMPARE(model->field("txtDCAP"), QString());
        QCOMPARE(model->field("txtRSSA"), QStringLiteral("Impresa Edile"));
        // The destructor resets the static pointer, and the next engine's run relies on that when
        // it expects no window at its first check.
        delete model;
    }

    // Days, the checks and their messages, no end date, the end picker, a loaded
    // thousands point, the RID order, and no row taken back outside edit mode.
    void phases_data() { addEngineRows(); }
    void phases()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        // 1200 workers are there for the thousands point: the grid shows "1.200", which later has
        // to go back into the database as 1200. The missing end date leaves the last two cells
        // empty.
        session.exec(
            QStringLiteral("INSERT INTO LavoriPrivatiFasioperative (FK_LavoriPrivati, Descrizione, NumAddettiP, "
                           "NumAddettiE, DataRealizzazione) VALUES (%1, 'Cantiere', 1200, 2, '2024-01-10 00:00:00')")
                .arg(kWork));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        auto *grid = w.child<ChildGrid>("flxFaseOperativa");
        QCOMPARE(rowsOf(grid, {1, 2, 3, 4, 5, 6}), QStringList{QStringLiteral("Cantiere|1.200|2|10/01/2024||")});
        auto *fine = w.child<DatePicker>("dtpDataRealizzazioneFine");
        // The end date can be entered only while there is a start date; setting the start and
        // emptying it again switches the picker on and off.
        QVERIFY(!fine->isEnabled());
        setDate(w, "dtpDataRealizzazione", QDate(2024, 3, 1));
        QVERIFY(fine->isEnabled());
        setDate(w, "dtpDataRealizzazione", QVariant());
        QVERIFY(!fine->isEnabled());

        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        w.type("txtDescrizioneFaseOp", QStringLiteral("C"));
        // A planned number of 0 counts as missing, so the first message names it together with the
        // start date.
        w.type("txtNAddettiP", QStringLiteral("0"));
        w.type("txtNAddettiE", QStringLiteral("2"));
        press(w, 9);
        w.type("txtNAddettiP", QStringLiteral("3"));
        setDate(w, "dtpDataRealizzazione", QDate(2024, 3, 1));
        // An end on the same day as the start is refused; it has to be later.
        setDate(w, "dtpDataRealizzazioneFine", QDate(2024, 3, 1));
        press(w, 9);
        QCOMPARE(w.messages(),
                 (QStringList{
                     QStringLiteral("Attenzione:\n - Campo [N° addetti previsti] Obbligatorio.\n - Campo [Data "
                                    "Inizio] Obbligatorio.\n"),
                     QStringLiteral("Attenzione, errore nell'inserimento della data di fne lavoro [01/03/2024] !")}));
        // 1 to 5 March gives 4 days, as the first day is not counted.
        setDate(w, "dtpDataRealizzazioneFine", QDate(2024, 3, 5));
        press(w, 9);
        // An accepted add empties the dates, and with the start date gone the end picker is locked
        // again.
        QVERIFY(!fine->isEnabled());
        QCOMPARE(fine->value(), QVariant());
        // Without end date: "0" days; then A and B.
        for (const char *name : {"A", "B"}) {
            w.type("txtDescrizioneFaseOp", QLatin1String(name));
            w.type("txtNAddettiP", QStringLiteral("1"));
            w.type("txtNAddettiE", QStringLiteral("1"));
            setDate(w, "dtpDataRealizzazione", QDate(2024, 4, 1));
            press(w, 9);
        }
        // The loaded row has an empty days cell, while A and B, added without an end date, show
        // "0". Both come from a phase without end; they differ in being loaded or added.
        QCOMPARE(rowsOf(grid, {1, 4, 5, 6}),
                 (QStringList{QStringLiteral("Cantiere|10/01/2024||"), QStringLiteral("C|01/03/2024|05/03/2024|4"),
                              QStringLiteral("A|01/04/2024||0"), QStringLiteral("B|01/04/2024||0")}));
        // The loaded 1.200 written back as 1200 with the row replaced.
        doubleClick(w, "flxFaseOperativa", 1);
        // The text comes back with its point, so the replacement has to read "1.200" as 1200 and
        // not as 1,2.
        QCOMPARE(w.text("txtNAddettiP"), QStringLiteral("1.200"));
        QVERIFY(fine->isEnabled());
        w.type("txtDescrizioneFaseOp", QStringLiteral("Cantiere base"));
        press(w, 9);
        QVERIFY(w.press(ButtonState::Salva));
        // Replacing the row wrote 0 days where nothing was stored before, and kept it in first
        // place.
        QCOMPARE(stored(w, QStringLiteral("Descrizione, NumAddettiP, DiffGiorni"),
                        QStringLiteral("LavoriPrivatiFasioperative")),
                 (QStringList{QStringLiteral("Cantiere base|1200|0"), QStringLiteral("C|3|4"), QStringLiteral("A|1|0"),
                              QStringLiteral("B|1|0")}));
        // "Cantiere base", A and B have no end date; C is the one that has.
        QCOMPARE(
            w.scalar(QStringLiteral("SELECT COUNT(*) FROM LavoriPrivatiFasioperative WHERE DataFine IS NULL")).toInt(),
            3);

        // Reloaded in RID order; a phase without end shows no days; view takes no row.
        QVERIFY(w.press(ButtonState::Annulla));
        // The same three phases are stored with 0 days, but without an end date the reloaded grid
        // leaves that cell empty again.
        QCOMPARE(rowsOf(grid, {1, 5, 6}),
                 (QStringList{QStringLiteral("Cantiere base||"), QStringLiteral("C|05/03/2024|4"),
                              QStringLiteral("A||"), QStringLiteral("B||")}));
        // "Annulla" has ended edit mode, so the double click must leave the entry boxes empty.
        doubleClick(w, "flxFaseOperativa", 2);
        QCOMPARE(w.text("txtDescrizioneFaseOp"), QString());
    }

    // Open suspensions refuse an add once per open row; a resumption alone, nothing
    // typed, a repeated date; a replaced row closes the suspension.
    void suspensions_data() { addEngineRows(); }
    void suspensions()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        // Two open suspensions at once cannot be entered through the window, which refuses the
        // second, so they are written to the table.
        for (const char *day : {"2024-01-01 00:00:00", "2024-01-05 00:00:00"})
            session.exec(
                QStringLiteral("INSERT INTO SospRipLavori (FK_LavoriPrivati, DataSospensione) VALUES (%1, '%2')")
                    .arg(kWork)
                    .arg(QLatin1String(day)));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        auto *grid = w.child<ChildGrid>("flxDateLavori");
        QCOMPARE(grid->rows(), 3);
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        setDate(w, "dtpSospLavori", QDate(2024, 2, 1));
        press(w, 15);
        // One press gives two messages, one for each row that has no resumption date, and the add
        // is dropped.
        QCOMPARE(
            w.messages(),
            QStringList(2, QStringLiteral("Impossibile sospendere nuovamente il lavoro senza prima averlo ripreso")));
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbInformation));
        QCOMPARE(grid->rows(), 3);

        // Both closed by replacement (a replacement needs one input only).
        for (int row : {1, 2}) {
            doubleClick(w, "flxDateLavori", row);
            // Gives 2 January for row 1 and 6 January for row 2, in each case the day after that
            // row's suspension.
            setDate(w, "dtpRipLavori", QDate(2024, 1, 2 + 4 * (row - 1)));
            press(w, 15);
        }
        QCOMPARE(rowsOf(grid, {2, 3}),
                 (QStringList{QStringLiteral("01/01/2024|02/01/2024"), QStringLiteral("05/01/2024|06/01/2024")}));
        w.answers().clear();
        // One OK for each of the three refusals below: a note without dates, nothing at all, and a
        // date already listed.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        // A note on its own is enough to bring up the message about the missing suspension date,
        // though no resumption date was entered.
        w.type("txtNote", QStringLiteral("Solo nota"));
        press(w, 15);
        w.type("txtNote", QString());
        press(w, 15);
        // 5 January is the suspension date of the second row. That this row has since been closed
        // makes no difference to the duplicate check.
        setDate(w, "dtpSospLavori", QDate(2024, 1, 5));
        press(w, 15);
        QCOMPARE(
            w.messages(),
            (QStringList{QStringLiteral("Attenzione non è possibile selezionera una data di ripresa lavori \n senza "
                                        "prima averne selezionata una di sospensione"),
                         QStringLiteral("Digitare le informazioni da aggiungere!"),
                         QStringLiteral("La data che si sta per inserire  è già presente nella lista")}));
        // No suspension is open any more, so a new one is accepted; it is left without a
        // resumption.
        setDate(w, "dtpSospLavori", QDate(2024, 3, 1));
        w.type("txtNote", QStringLiteral("Pioggia"));
        press(w, 15);
        QCOMPARE(grid->rows(), 4);
        QVERIFY(w.press(ButtonState::Salva));
        // The two replaced rows had no note and are stored as Null, shown here as "-", not as
        // empty text.
        QCOMPARE(stored(w, QStringLiteral("Note"), QStringLiteral("SospRipLavori")),
                 (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Pioggia")}));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM SospRipLavori WHERE DataRipresa IS NULL")).toInt(), 1);
    }

    // The designer's and the type's lines, the duplicate, the totals of each list,
    // an internal project right after the record shows, a stored code 2 kept.
    void projects_data() { addEngineRows(); }
    void projects()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        // The code 2 is shown as "Esterno", though the window itself writes 1 for an external
        // project. It has to survive a save as 2.
        session.exec(
            QStringLiteral("INSERT INTO TipiProgettiPre (FK_LavoriPrivati, Descrizione, PrgIntEst, FK_Progettista, "
                           "ImportoProgetto) VALUES (%1, 'Studio', 2, 1, 80)")
                .arg(kWork));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        auto *pre = w.child<ChildGrid>("flxTipoProgettiPre");
        QCOMPARE(rowsOf(pre, {2, 3, 4, 6, 7, 8}), QStringList{QStringLiteral("Studio|2|Esterno|77|Rossi Mario|80,00")});
        QCOMPARE(w.text("lblTotProgettiPre"), QStringLiteral("80,00"));

        // Added without choosing between internal and external, so this checks the state the form
        // has straight after loading: internal, with the designer locked.
        w.type("txtTipoProgetto", QStringLiteral("Relazione"));
        press(w, 18);
        QVERIFY(!w.child<QLineEdit>("txtProgettistaPrg")->isEnabled());
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        w.type("optPREsterno", QStringLiteral("1"));
        // Choosing "Esterno" opens the designer's boxes and makes the designer mandatory. The
        // amount starts at "0,00".
        QVERIFY(w.child<QLineEdit>("txtImportoProgettistaPrg")->isEnabled());
        QCOMPARE(w.text("txtImportoProgettistaPrg"), QStringLiteral("0,00"));
        w.type("txtTipoProgetto", QStringLiteral("Rilievi"));
        press(w, 18);
        w.type("txtTipoProgetto", QString());
        // Type and designer are both missing now, so the message has two lines where the one
        // before had one.
        press(w, 18);
        w.type("txtTipoProgetto", QStringLiteral("Rilievi"));
        setLookup(w, "txtProgettistaPrg", "lblProgettistaPRG", QStringLiteral("77"), QStringLiteral("Rossi Mario"), 1);
        w.type("txtImportoProgettistaPrg", QStringLiteral("1.000,00"));
        press(w, 18);
        // "Esterno" is chosen again because an accepted add resets the form. After the refusal
        // that follows it is not, as a refused entry stays in place.
        w.type("optPREsterno", QStringLiteral("1"));
        w.type("txtTipoProgetto", QStringLiteral("Rilievi"));
        setLookup(w, "txtProgettistaPrg", "lblProgettistaPRG", QStringLiteral("77"), QStringLiteral("Rossi Mario"), 1);
        press(w, 18);
        QCOMPARE(w.messages(),
                 (QStringList{kHead + QStringLiteral(" - Il campo [Progettista] è obbligatorio.\n"),
                              kHead + QStringLiteral(" - Il campo [Tipo di Progetto] è obbligatorio.\n - Il campo "
                                                     "[Progettista] è obbligatorio.\n"),
                              QStringLiteral("Il progetto che si sta per inserire [Rilievi] è già presente ")}));
        w.type("txtTipoProgetto", QStringLiteral("Calcoli"));
        setLookup(w, "txtProgettistaPrg", "lblProgettistaPRG", QStringLiteral("78"), QStringLiteral("Impresa Edile"),
                  2);
        w.type("txtImportoProgettistaPrg", QStringLiteral("250,50"));
        press(w, 18);
        auto *exec = w.child<ChildGrid>("flxTipoProgetti");
        QCOMPARE(rowsOf(exec, {2, 3, 4, 6, 7, 8}),
                 (QStringList{QStringLiteral("Relazione|0|Interno|||0,00"),
                              QStringLiteral("Rilievi|1|Esterno|77|Rossi Mario|1.000,00"),
                              QStringLiteral("Calcoli|1|Esterno|78|Impresa Edile|250,50")}));
        // 0,00 plus 1.000,00 plus 250,50. The other list keeps its own total of 80,00, so the two
        // are added up separately.
        QCOMPARE(w.text("lblTotProgetti"), QStringLiteral("1.250,50"));
        QCOMPARE(w.text("lblTotProgettiPre"), QStringLiteral("80,00"));
        QVERIFY(w.press(ButtonState::Salva));
        // The internal project has no designer, stored as Null, and an amount of 0.
        QCOMPARE(stored(w, QStringLiteral("Descrizione, PrgIntEst, FK_Progettista, ImportoProgetto"),
                        QStringLiteral("TipiProgetti")),
                 (QStringList{QStringLiteral("Relazione|0|-|0"), QStringLiteral("Rilievi|1|1|1000"),
                              QStringLiteral("Calcoli|1|2|250.5")}));
        QCOMPARE(stored(w, QStringLiteral("Descrizione, PrgIntEst, FK_Progettista"), QStringLiteral("TipiProgettiPre")),
                 QStringList{QStringLiteral("Studio|2|1")});
        // Taken back, an external row selects "Esterno" with its designer.
        QVERIFY(w.press(ButtonState::Aggiorna));
        if (!w.window()->isEditing())
            QVERIFY(w.press(ButtonState::Modifica));
        doubleClick(w, "flxTipoProgetti", 2);
        QCOMPARE(w.text("optPREsterno"), QStringLiteral("1"));
        QCOMPARE(w.text("txtProgettistaPrg"), QStringLiteral("77"));
        QCOMPARE(w.text("lblProgettistaPRG"), QStringLiteral("Rossi Mario"));
        QCOMPARE(w.text("txtImportoProgettistaPrg"), QStringLiteral("1.000,00"));
    }

    // The three checklists in the window: the duplicates, the questions, the marks
    // stored, "Nuovo" and the buttons by mode.
    void checklists_data() { addEngineRows(); }
    void checklists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        addListCodes(session);
        // -1 and 1 both count as ticked on loading. The names are inserted out of alphabetical
        // order to tell the order shown from the order stored.
        session.exec(QStringLiteral("INSERT INTO LavoriPrivatiDocDaProdurre (FK_LavoriPrivati, Descrizione, Presente) "
                                    "VALUES (%1, 'VERBALE', -1), (%1, 'COMPUTO', 1)")
                         .arg(kWork));
        // Answers the code lookups with the RID of the entry to pick, in the order queued; -1
        // stands for "Nuovo".
        BrowseStandIn browse;
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        auto *work = w.child<QListWidget>("lstDocDaProdurre");
        QCOMPARE(work->count(), 2);
        // The list sorts by name, so COMPUTO comes first although VERBALE was stored first.
        QCOMPARE(work->item(0)->text(), QStringLiteral("COMPUTO"));
        QCOMPARE(work->item(1)->checkState(), Qt::Checked);
        // add, empty, remove of each list: the client's, the offer's, the work's.
        const int buttons[3][3] = {{0, 1, 2}, {3, 4, 5}, {14, 13, 12}};
        // One digit per button in the order add, empty, remove. "110" means that nothing is
        // selected yet, so there is nothing to remove.
        const auto states = [&](int list) {
            QString s;
            for (int b : buttons[list])
                s += w.child<QPushButton>(qPrintable(QStringLiteral("cmdAction_%1").arg(b)))->isEnabled()
                         ? QLatin1Char('1')
                         : QLatin1Char('0');
            return s;
        };
        for (int list = 0; list < 3; ++list)
            QCOMPARE(states(list), QStringLiteral("110"));
        // One OK for the duplicate in each of the two lists filled below.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        for (int list : {0, 1}) {
            // Picks the three spellings in turn. "planimetria" is refused as a repeat of
            // "PLANIMETRIA", the one with the trailing space is accepted, so each list ends with
            // two entries.
            browse.answer(1).answer(2).answer(3);
            for (int i = 0; i < 3; ++i)
                press(w, buttons[list][0]);
        }
        QCOMPARE(w.messages(), QStringList(2, QStringLiteral("Il Documento selezionato è gia' presente nell'elenco!")));
        // The first list made requests 0 to 2, so index 3 is the first of the second list and
        // shows that it reads its own catalogue.
        QCOMPARE(browse.requests.at(3).sql, QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM "
                                                           "DocumentiDaProdurreOfferta order by Descrizione"));
        auto *offer = w.child<QListWidget>("lstDocDaProdurreOfferta");
        QCOMPARE(offer->count(), 2);
        auto *grid = w.child<ChildGrid>("flxDocForniti");
        QCOMPARE(rowsOf(grid, {2, 3}),
                 (QStringList{QStringLiteral("PLANIMETRIA|1"), QStringLiteral("Planimetria |3")}));
        // P of the first row, C of the second.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 0).center());
        // The rectangle is in viewport coordinates, so the click goes to the viewport. Columns 0
        // and 1 hold the two marks, and the row index counts the header.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
        // The click has also selected the row, which enables the remove button.
        QCOMPARE(states(0), QStringLiteral("111"));
        offer->item(1)->setCheckState(Qt::Checked);

        // "Nuovo" opens the catalogue's editor, modal, with its kind; nothing is added.
        for (int list = 0; list < 3; ++list) {
            browse.answer(-1);
            press(w, buttons[list][0]);
        }
        QCOMPARE(RecordingWindow::started().size(), 3);
        QList<int> kinds;
        for (const auto &start : RecordingWindow::started()) {
            QCOMPARE(start.type, QStringLiteral("frmListaDocumentazione"));
            QVERIFY(!start.request.pickCode);
            QCOMPARE(start.window->windowModality(), Qt::ApplicationModal);
            kinds << start.request.kind;
            // An application-modal window left open would block input to the window under test.
            start.window->close();
        }
        // In the order the lists were pressed: 2 for the client's, 4 for the offer's and 3 for the
        // work's.
        QCOMPARE(kinds, (QList<int>{2, 4, 3}));
        QCOMPARE(work->count(), 2);
        QVERIFY(w.press(ButtonState::Salva));
        // The click in column 0 set Presente on the first row and the one in column 1 set Completo
        // on the second; each mark stands on its own.
        QCOMPARE(
            stored(w, QStringLiteral("Descrizione, Presente, Completo"), QStringLiteral("LavoriPrivatiDocForniti")),
            (QStringList{QStringLiteral("PLANIMETRIA|1|0"), QStringLiteral("Planimetria |0|1")}));
        QCOMPARE(
            stored(w, QStringLiteral("Descrizione, Presente"), QStringLiteral("LavoriPrivatiDocDaProdurreOfferta")),
            (QStringList{QStringLiteral("PLANIMETRIA|0"), QStringLiteral("Planimetria |1")}));
        // The loaded -1 is written back as 1, and the order is the stored one, not the
        // alphabetical order on screen.
        QCOMPARE(stored(w, QStringLiteral("Descrizione, Presente"), QStringLiteral("LavoriPrivatiDocDaProdurre")),
                 (QStringList{QStringLiteral("VERBALE|1"), QStringLiteral("COMPUTO|1")}));

        // The questions: remove by the selection, empty; the empty grid asks, the empty
        // list never.
        if (!w.window()->isEditing())
            QVERIFY(w.press(ButtonState::Modifica));
        w.answers().clear();
        // Three answers here and one more below cover the four questions expected from five
        // presses.
        w.answers().answer(zelmor::ui::vbYes).answer(zelmor::ui::vbYes).answer(zelmor::ui::vbYes);
        work->setCurrentRow(1);
        // The remove button goes by the selection, so the item is selected explicitly as well as
        // made current.
        work->item(1)->setSelected(true);
        QCOMPARE(states(2), QStringLiteral("111"));
        w.answers().answer(zelmor::ui::vbYes);
        press(w, 12);
        press(w, 13);
        // The list is already empty, so this press asks nothing; the grid, by contrast, asks again
        // on the second press of button 1.
        press(w, 13);
        press(w, 1);
        press(w, 1);
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Attenzione! Rimuovere il documento Selezionato: VERBALE"),
                                            QStringLiteral("Cancellare l'elenco della Documentazione?"),
                                            QStringLiteral("Cancellare l'elenco della Documentazione?"),
                                            QStringLiteral("Cancellare l'elenco della Documentazione?")}));
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbYesNo + zelmor::ui::vbQuestion));
        QCOMPARE(grid->rows(), 1);
        QCOMPARE(work->count(), 0);

        // Outside edit mode: buttons off, a tick undone, a grid click changes nothing.
        QVERIFY(w.press(ButtonState::Annulla));
        for (int list = 0; list < 3; ++list)
            QCOMPARE(states(list), QStringLiteral("000"));
        offer->item(0)->setCheckState(Qt::Checked);
        // The tick is taken back at once, because the list can still be clicked outside edit mode
        // while its marks must not change.
        QCOMPARE(offer->item(0)->checkState(), Qt::Unchecked);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 0).center());
        QVERIFY(w.press(ButtonState::Modifica));
        // Saving straight after the click in view mode shows whether it altered a mark: the stored
        // rows have to be the same as before. The emptied lists are back too, since "Annulla"
        // dropped that change.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(
            stored(w, QStringLiteral("Descrizione, Presente, Completo"), QStringLiteral("LavoriPrivatiDocForniti")),
            (QStringList{QStringLiteral("PLANIMETRIA|1|0"), QStringLiteral("Planimetria |0|1")}));
        QCOMPARE(stored(w, QStringLiteral("Descrizione"), QStringLiteral("LavoriPrivatiDocDaProdurre")),
                 (QStringList{QStringLiteral("VERBALE"), QStringLiteral("COMPUTO")}));
    }

    // A failing insert in the second checklist rolls the first one's rewrite back.
    void failingChecklist_data() { addEngineRows(); }
    void failingChecklist()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        addListCodes(session);
        // An old row of the first checklist, which the save replaces before it reaches the second.
        // Its return is the proof of the rollback.
        session.exec(QStringLiteral("INSERT INTO LavoriPrivatiDocForniti (FK_LavoriPrivati, Descrizione, Presente, "
                                    "Completo) VALUES (%1, 'VECCHIO', 1, 1)")
                         .arg(kWork));
        session.exec(
            QStringLiteral("INSERT INTO LavoriPrivatiDocDaProdurre (FK_LavoriPrivati, Descrizione) VALUES (%1, "
                           "'RELAZIONE')")
                .arg(kFirst + 1));
        // The index covers the description alone and not the work, so RELAZIONE, already stored
        // for another work, collides when this work saves it.
        session.exec(
            QStringLiteral("CREATE UNIQUE INDEX UX_DocDaProdurre ON LavoriPrivatiDocDaProdurre (Descrizione)"));
        ErrorWindowCloser errors;
        BrowseStandIn browse;
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        // PLANIMETRIA for the client's list, which can be written, and RELAZIONE for the work's
        // list, which cannot.
        browse.answer(1).answer(4);
        press(w, 0);
        press(w, 14);
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // The failed save keeps the window in edit mode, so the entries are not lost.
        QVERIFY(w.window()->isEditing());
        // VECCHIO is back and PLANIMETRIA is absent: the delete and the insert in the first table
        // were undone along with the failure in the second.
        QCOMPARE(
            stored(w, QStringLiteral("Descrizione, Presente, Completo"), QStringLiteral("LavoriPrivatiDocForniti")),
            QStringList{QStringLiteral("VECCHIO|1|1")});
        // Empty for this work; the RELAZIONE of the other work is still stored but filtered out.
        QCOMPARE(stored(w, QStringLiteral("Descrizione"), QStringLiteral("LavoriPrivatiDocDaProdurre")), QStringList());
    }

    // The frame: clear then add appends; a row in edit is its own list's; removing the
    // only row, No to the question; outside edit a double click does nothing.
    void frame_data() { addEngineRows(); }
    void frame()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        session.exec(QStringLiteral("UPDATE LavoriPrivati SET OpereSubappalto = 3 WHERE RID = %1").arg(kWork));
        // The unit is Null here, so a line without one must load like any other.
        session.exec(
            QStringLiteral("INSERT INTO LavoriPrivatiSubAppalto (FK_LavoriPrivati, Opera, FK_Ditta, Tipo, "
                           "Quantita, ImportoUnitario, Importo, FK_UM) VALUES (%1, 'Solai', 2, 1, 2, 5, 10, NULL)")
                .arg(kWork));
        session.exec(
            QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (2, 'MQ', 'Metri quadri')"));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        auto *sub = w.child<ChildGrid>("flxOpereSubappalto");
        auto *fasi = w.child<ChildGrid>("flxFaseOperativa");
        QCOMPARE(sub->rows(), 2);
        QCOMPARE(sub->textMatrix(1, 3), QStringLiteral("Impresa Edile"));
        // Taken back, cleared, added: a second row.
        doubleClick(w, "flxOpereSubappalto", 1);
        // Clearing also forgets which row was taken back. Without that, the next add would
        // overwrite "Solai" instead of appending "Tetto".
        press(w, 7);
        w.type("txtOpereDaSubappaltare", QStringLiteral("Tetto"));
        setLookup(w, "txtDitta", "lblDitta", QStringLiteral("78"), QStringLiteral("Impresa Edile"), 2);
        setLookup(w, "txtUM", "lblUM", QStringLiteral("MQ"), QStringLiteral("Metri quadri"), 2);
        w.type("txtQuantita", QStringLiteral("1"));
        press(w, 6);
        QCOMPARE(rowsOf(sub, {1}), (QStringList{QStringLiteral("Solai"), QStringLiteral("Tetto")}));
        // A row taken back in the subcontracts stays when the phases add.
        doubleClick(w, "flxOpereSubappalto", 1);
        w.type("txtDescrizioneFaseOp", QStringLiteral("Posa"));
        w.type("txtNAddettiP", QStringLiteral("1"));
        w.type("txtNAddettiE", QStringLiteral("1"));
        setDate(w, "dtpDataRealizzazione", QDate(2024, 5, 2));
        // "Solai" is still taken back in the subcontracts at this moment. If the lists shared one
        // row in edit, this add would replace a row instead of appending one to the empty phases.
        press(w, 9);
        QCOMPARE(rowsOf(sub, {1}), (QStringList{QStringLiteral("Solai"), QStringLiteral("Tetto")}));
        QCOMPARE(rowsOf(fasi, {1}), QStringList{QStringLiteral("Posa")});
        // No keeps the row; Yes on the only row leaves the header alone.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        press(w, 11);
        QCOMPARE(fasi->rows(), 2);
        // The highlight follows the content: shown while a row is left, off once the grid is down
        // to its header.
        QCOMPARE(fasi->highLight(), ChildGrid::HighLight::Always);
        press(w, 11);
        QCOMPARE(w.messages(), QStringList(2, QStringLiteral("Rimuovere la riga selezionata?")));
        // Removing the last row leaves the header, so the count is 1 and not 0.
        QCOMPARE(fasi->rows(), 1);
        QCOMPARE(fasi->highLight(), ChildGrid::HighLight::Never);
        // Outside edit a double click takes nothing back.
        QVERIFY(w.press(ButtonState::Annulla));
        doubleClick(w, "flxOpereSubappalto", 1);
        QCOMPARE(w.text("txtOpereDaSubappaltare"), QString());
    }
};

// Creates the application and runs the tests. The generated moc code has to follow in this source
// file, where the class is defined.
QTEST_MAIN(tst_frmLavoriPrivatiLists)
#include "tst_frmlavoriprivati_lists.moc"
