// The child lists of the tender window on both engines, each saved and reloaded: the
// subcontracted works, the required categories in their cells, the design projects,
// the operational phases with the works-programme print, the three checklists, and a
// failing insert that rolls the whole save back.

#include "BrowseStandIn.h"
#include "GareFixture.h"
#include "RecordingWindow.h"

#include <RecordWindowDriver.h>

#include <ChildGrid.h>
#include <DatePicker.h>
#include <Globals.h>
#include <LaidOutReport.h>
#include <PageRenderer.h>
#include <ReportJob.h>
#include <TenderWindows.h>
#include <TestSupport.h>
#include <WindowRegistry.h>
#include <frmGare.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kGare = QStringLiteral("frmGare");
using Gare = RecordWindowDriver<frmGare>;
// The same ID is written out as 57 in the SQL of the fixtures, so the two must change together.
constexpr int kTender = 57;

// Tender 57 (number 57, awarded, partial subcontracting) with two units, two
// categories, a designer and the two catalogues of documents.
void addTender(TestSession &s)
{
    // The tender below refers to code 1 in five lookup columns, so the codes go in before it.
    addTenderCodes(s);
    s.exec(
        QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, FK_Ente, "
                       "FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto) VALUES (57, 57, 'Argini del Tevere', "
                       "1, 1, 1, 1, 1, 1, 3)"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'MQ', 'Metri quadri'), "
                          "(2, 'CAD', 'Cadauno')"));
    s.exec(
        QStringLiteral("INSERT INTO CategoriePrincipaliGare (RID, CODICE, DESCRIZIONE) VALUES (1, 'OG', 'Generali')"));
    s.exec(QStringLiteral("INSERT INTO CategorieGare (RID, Codice, Descrizione, FK_CategoriaPrincipale) VALUES "
                          "(11, 'OG1', 'Edifici civili', 1), (12, 'OG3', 'Strade', 1)"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                          "VALUES (3, 79, 0, 'Studio Bianchi', 0, 0)"));
    s.exec(QStringLiteral("INSERT INTO DocumentiGare (RID, CODICE, DESCRIZIONE) VALUES (1, 'D1', 'DURC'), "
                          "(2, 'D2', 'Cauzione provvisoria')"));
    s.exec(QStringLiteral("INSERT INTO DocumentiGareAfter (RID, CODICE, DESCRIZIONE) VALUES (1, 'A1', 'Polizza CAR')"));
}

// Turns the data rows of a grid into texts, one per row, with the cells of columns first to last,
// both included, joined by "|". Row 0 is the header and is skipped, so element 0 of the result is
// grid row 1, and a grid with nothing but its header gives an empty list.
QStringList rows(const ChildGrid *grid, int first, int last)
{
    QStringList all;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << grid->textMatrix(r, c);
        all << cells.join(u'|');
    }
    return all;
}

// Reads the tables through the session, past the window, so it shows what a save really wrote.
// Columns are joined by "|" as in rows(), but a Null reads "NULL" here, where a grid cell would be
// empty or hold a default.
QStringList stored(TestSession &s, const QString &sql)
{
    return s.rowTexts(sql);
}

// Fills both halves of a lookup field: the code the user sees as its text, the ID of the record as
// a string in the tag. The two differ: the firm with number 78 has ID 2.
void setLookup(Gare &w, const char *box, const QString &code, int id)
{
    w.child<QLineEdit>(box)->setText(code);
    w.child<QLineEdit>(box)->setProperty("tag", QString::number(id));
}

// Gives a new tender what its save demands. Only the tags of the five lookups are set, their text
// is left alone, and the saves still go through: the ID in the tag is what counts.
void fillMandatory(Gare &w, const QString &subject)
{
    w.type("txtOggetto", subject);
    for (const char *box : {"txtTipoGara", "txtCriterioAggiudicazione", "txtEnte", "txtRegione", "txtProvincia"})
        w.child<QLineEdit>(box)->setProperty("tag", QStringLiteral("1"));
}

// A click on a grid cell (data row, column) as the user gives it.
void click(ChildGrid *grid, int row, int col)
{
    // textMatrix counts the header as row 0, Qt's cell positions do not, hence row - 1:
    // click(grid, 2, 7) lands on Qt cell (1, 7). The current cell is moved first because emitting
    // cellClicked by hand does not do it.
    grid->setCurrentCell(row - 1, col);
    emit grid->cellClicked(row - 1, col);
}

// Finds the page by its exact caption rather than by position. A caption that matches no tab
// leaves the current page as it is.
void selectTab(Gare &w, const QString &caption)
{
    auto *tabs = w.child<QTabBar>("tbsGare");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            tabs->setCurrentIndex(i);
}

} // namespace

// Each test opens tender 57 or a new tender, works on the child lists through the entry fields,
// the grids and cmdAction_Click, presses Salva, and then compares both the tables and the reloaded
// lists with the expected texts. Message boxes take their replies from answers(), which are queued
// before the action that asks. Pickers take theirs from BrowseStandIn, and windows that would open
// are caught by RecordingWindow.
class tst_frmGareLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerTenderWindows();
        RecordingWindow::registerTypes({"frmPreview", "frmListaDocumentazione", "frmListaDocumentazioneAfter"});
    }
    void init() { RecordingWindow::started().clear(); }
    void cleanup() { RecordingWindow::deleteStarted(); }

    // The buttons of the lists go through one dispatcher; 0 and 25 do nothing.
    void dispatcher()
    {
        // Built without a session: the two indexes must return without needing any data. The one
        // row left in the grid is its header.
        frmGare w;
        w.cmdAction_Click(0);
        w.cmdAction_Click(25);
        QCOMPARE(w.findChild<ChildGrid *>(QStringLiteral("flxCategorie"))->rows(), 1);
    }

    void subcontract_data() { addEngineRows(); }
    void subcontract()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        // The first line is complete, the second has Null for firm, amounts, kind and quantity. In
        // the grid the missing kind reads "A corpo" with an empty code, the quantity stays empty
        // and the amounts read 0,00. The unit price 12.3456 is shown rounded as 12,35.
        session.exec(QStringLiteral(
            "INSERT INTO GareSubAppalto (FK_Gara, Opera, FK_Ditta, Importo, Tipo, ImportoUnitario, Quantita, FK_UM) "
            "VALUES (57, 'Scavi', 2, 1234.56, 1, 12.3456, 100, 1), (57, 'Ponteggi', NULL, NULL, NULL, NULL, NULL, 1)"));
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kTender)));
        auto *grid = w.child<ChildGrid>("flxOpereSubappalto");
        QCOMPARE(rows(grid, 1, 12),
                 (QStringList{"Scavi|78|Impresa Edile|2|1|A misura|1|MQ|Metri quadri|100|12,35|1.234,56",
                              "Ponteggi|||||A corpo|1|MQ|Metri quadri||0,00|0,00"}));
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("1.234,56"));
        // Opened by ID, the window is already in edit mode, so the first save needs no Modifica;
        // after a save it is back in view, and Modifica has to be pressed.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);

        // Work, firm and quantity missing: one message, nothing added.
        setLookup(w, "txtUM", QStringLiteral("MQ"), 1);
        w.type("txtImportoUnitario", QStringLiteral("5"));
        w.answers().answer(zelmor::ui::vbOK);
        w.window()->cmdAction_Click(21);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n"
                                                          " - Il campo [Opera] è obbligatorio.\n"
                                                          " - Il campo [Ditta] è obbligatorio.\n"
                                                          " - Il campo [Quantità] è obbligatorio.\n")});
        QCOMPARE(grid->rows(), 3);

        // The same work twice is refused; another case or a trailing blank is another work.
        const auto add = [&](const QString &opera) {
            w.type("txtOpereDaSubappaltare", opera);
            setLookup(w, "txtDitta", QStringLiteral("78"), 2);
            setLookup(w, "txtUM", QStringLiteral("MQ"), 1);
            w.type("cmbTipoSubAppalto", QStringLiteral("A misura"));
            w.type("txtQuantita", QStringLiteral("2"));
            w.type("txtImportoUnitario", QStringLiteral("1.234,56"));
            w.type("txtImportoSubappaltato", QStringLiteral("1.234,56"));
            w.window()->cmdAction_Click(21);
        };
        // Clearing also forgets the messages seen so far; the next comparison then covers this
        // step alone.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        add(QStringLiteral("Scavi"));
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("L'Opera che si sta per inserire [Scavi] è già presente nella lista")});
        for (const QString &opera :
             {QStringLiteral("scavi"), QStringLiteral("Scavi "), QStringLiteral("Scavi d'argine")})
            add(opera);
        QCOMPARE(grid->rows(), 6);
        // Four lines of 1.234,56 each, the stored "Scavi" and the three just added; "Ponteggi" has
        // no amount and adds 0.
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("4.938,24"));

        // "A corpo" is one piece.
        auto *tipo = w.child<QComboBox>("cmbTipoSubAppalto");
        tipo->setCurrentIndex(0);
        // Setting the index from code does not emit activated, the signal of a choice made by the
        // user, so it is sent by hand.
        emit tipo->activated(0);
        QCOMPARE(w.text("txtQuantita"), QStringLiteral("1"));
        QVERIFY(!w.child("txtQuantita")->isEnabled());
        QCOMPARE(w.text("txtUM"), QStringLiteral("CAD"));
        QCOMPARE(w.child<QLineEdit>("txtUM")->property("tag").toString(), QStringLiteral("2"));

        // The row double-clicked is replaced, wherever the user clicked since; its kind
        // "A corpo" makes it one piece.
        emit grid->cellDoubleClicked(1, 1);
        QCOMPARE(w.text("txtOpereDaSubappaltare"), QStringLiteral("Ponteggi"));
        QVERIFY(w.child("cmdAction_23")->isEnabled());
        // Moves the selection to grid row 4, "Scavi ". If the window replaced the current row
        // rather than the one double-clicked, that text would be lost; both rows are checked
        // below.
        grid->setCurrentCell(3, 1);
        w.type("txtOpereDaSubappaltare", QStringLiteral("Ponteggi mobili"));
        setLookup(w, "txtDitta", QStringLiteral("78"), 2);
        w.window()->cmdAction_Click(21);
        QCOMPARE(grid->textMatrix(2, 1), QStringLiteral("Ponteggi mobili"));
        QCOMPARE(grid->textMatrix(4, 1), QStringLiteral("Scavi "));

        // Delete asks; No changes nothing.
        grid->setCurrentCell(4, 1);
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbNo);
        w.window()->cmdAction_Click(23);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Rimuovere la riga selezionata?")});
        QCOMPARE(grid->rows(), 6);

        QVERIFY(w.press(ButtonState::Salva));
        // "Scavi" keeps 12.3456 although the grid shows 12,35: the rounding of the display does
        // not reach the table. The replaced line now holds kind 0, quantity 1, unit 2 and amounts
        // of 0 where it had Nulls or other values.
        QCOMPARE(
            stored(session, QStringLiteral("SELECT Opera, FK_Ditta, Importo, Tipo, ImportoUnitario, Quantita, FK_UM "
                                           "FROM GareSubAppalto WHERE FK_Gara = 57 ORDER BY RID")),
            (QStringList{"Scavi|2|1234.56|1|12.3456|100|1", "Ponteggi mobili|2|0|0|0|1|2",
                         "scavi|2|1234.56|1|1234.56|2|1", "Scavi |2|1234.56|1|1234.56|2|1",
                         "Scavi d'argine|2|1234.56|1|1234.56|2|1"}));

        // A stored line without firm saves as it is (Null).
        session.exec(QStringLiteral("UPDATE GareSubAppalto SET FK_Ditta = NULL WHERE Opera = 'Ponteggi mobili'"));
        QVERIFY(w.press(ButtonState::Aggiorna));
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("txtOggetto", QStringLiteral("Argini del Tevere, lotto 2"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM GareSubAppalto WHERE FK_Ditta IS NULL")).toInt(), 1);

        // "Nessuna" drops the lines; the save deletes them.
        QVERIFY(w.press(ButtonState::Modifica));
        w.type("optNessuna", QStringLiteral("1"));
        QCOMPARE(grid->rows(), 1);
        QCOMPARE(w.text("lbltotlavorisubappaltati"), QStringLiteral("0,00"));
        QVERIFY(w.press(ButtonState::Salva));
        // No other tender has subcontracted works here, so the whole table can be counted.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM GareSubAppalto")).toInt(), 0);
    }

    // A stored line without quantity or amounts shows them empty and "0,00" and goes
    // back as it came: the quantity Null, the amounts 0.
    void subcontractNulls_data() { addEngineRows(); }
    void subcontractNulls()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        session.exec(QStringLiteral(
            "INSERT INTO GareSubAppalto (FK_Gara, Opera, FK_Ditta, Importo, Tipo, ImportoUnitario, Quantita, FK_UM) "
            "VALUES (57, 'Ponteggi', 2, NULL, 1, NULL, NULL, 1)"));
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kTender)));
        QCOMPARE(rows(w.child<ChildGrid>("flxOpereSubappalto"), 1, 12),
                 QStringList{"Ponteggi|78|Impresa Edile|2|1|A misura|1|MQ|Metri quadri||0,00|0,00"});
        // Only the subject changes, which gives the save something to write while the line in the
        // grid stays untouched.
        w.type("txtOggetto", QStringLiteral("Argini del Tevere, lotto 2"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(stored(session, QStringLiteral("SELECT Opera, FK_Ditta, Tipo, Quantita, FK_UM FROM GareSubAppalto "
                                                "WHERE FK_Gara = 57")),
                 QStringList{"Ponteggi|2|1|NULL|1"});
        // The line was not changed, so it is not written again: its amounts stay as stored.
        QCOMPARE(stored(session, QStringLiteral("SELECT Importo, ImportoUnitario FROM GareSubAppalto")),
                 QStringList{"NULL|NULL"});
    }

    void categories_data() { addEngineRows(); }
    void categories()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        // Three values that the grid cannot show as they are: position 4 on the first line, role
        // 9, which reads "PREV", and a Null class, which reads "I". The codes stay in their own
        // columns, 5 for the role and 11 for the class, so the save can write 9 and Null back.
        session.exec(QStringLiteral("INSERT INTO CategorieRichiesteGare (FK_Gara, FK_CategoriaGara, TipoCategoria, "
                                    "ImportoCategoria, FK_Contatto, Pos, TipoClassifica) VALUES "
                                    "(57, 12, 9, 200, 2, 4, NULL)"));
        BrowseStandIn browse;
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kTender)));
        auto *grid = w.child<ChildGrid>("flxCategorie");
        // The row marked "*" is the line for the next entry. It already shows default texts but
        // has no category ID in column 1.
        QCOMPARE(rows(grid, 0, 11),
                 (QStringList{"4|12|OG3|I|Strade|9|PREV|200,00|2|78|Impresa Edile|", "*|||I||0|PREV|0,00||||"}));
        auto *txtGrid = w.child<QLineEdit>("txtGrid");

        // Class, role and amount of the new-row line open nothing.
        for (int col : {3, 6, 7}) {
            click(grid, 2, col);
            // isHidden tells whether the editor itself was hidden; isVisible would also be false
            // merely because a parent is not on screen.
            QVERIFY(w.child("txtGrid")->isHidden() && w.child("cmbGrid")->isHidden() &&
                    w.child("cmbGridClassifica")->isHidden());
        }
        // The category listed in row 1 is refused on the new row, accepted on row 1.
        browse.answer(12);
        w.answers().answer(zelmor::ui::vbOK);
        click(grid, 2, 2);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("La Categoria selezionata è gia' presente nell'elenco!")});
        QCOMPARE(grid->textMatrix(2, 1), QString());
        browse.answer(12);
        click(grid, 1, 2);
        QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("12"));
        QCOMPARE(grid->rows(), 3);

        // A pick on the new row numbers it and adds a new-row line.
        browse.answer(11);
        click(grid, 2, 4);
        QCOMPARE(rows(grid, 0, 7).mid(1), (QStringList{"2|11|OG1|I|Edifici civili|0|PREV|0,00", "*|||I||0|PREV|0,00"}));
        // Its amount is still 0,00: the next pick is refused.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        click(grid, 3, 2);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Attenzione! Errore nella Griglia [Categorie Richieste] alla "
                                                          "riga: 2\n\n - il campo [Importo] è obbligatorio.\n")});
        // Two requests for category 12 and one for 11: the refused click stopped before the picker
        // was opened.
        QCOMPARE(browse.requests.size(), 3);

        // "5" on the amount opens the editor holding it; "." opens nothing.
        grid->setCurrentCell(1, 7);
        QTest::keyClick(grid, '.');
        QVERIFY(txtGrid->isHidden());
        QTest::keyClick(grid, '5');
        QVERIFY(!txtGrid->isHidden());
        QCOMPARE(txtGrid->text(), QStringLiteral("5"));
        // A click on another cell does two things: it stores the open editor's value, here 5 as
        // "5,00", and opens the editor of the cell clicked, here the list of roles. The next two
        // clicks work the same way.
        click(grid, 2, 6);
        QCOMPARE(grid->textMatrix(2, 7), QStringLiteral("5,00"));
        auto *role = w.child<QComboBox>("cmbGrid");
        QVERIFY(!role->isHidden());
        // The list index is the stored code: entry 3 puts "ATI" into column 6 and 3 into column 5.
        role->setCurrentIndex(3);
        click(grid, 2, 3);
        QCOMPARE(grid->textMatrix(2, 6), QStringLiteral("ATI"));
        QCOMPARE(grid->textMatrix(2, 5), QStringLiteral("3"));
        auto *classe = w.child<QComboBox>("cmbGridClassifica");
        QVERIFY(!classe->isHidden());
        // The class codes count from 0, so entry 7 reads "VIII" and column 11 holds 7.
        classe->setCurrentIndex(7);
        click(grid, 2, 0);
        QCOMPARE(grid->textMatrix(2, 3), QStringLiteral("VIII"));
        QCOMPARE(grid->textMatrix(2, 11), QStringLiteral("7"));

        // A right click drops the editor's value.
        click(grid, 2, 7);
        txtGrid->setText(QStringLiteral("99"));
        // Mouse events of an item view arrive at its viewport, so the click is sent there and not
        // to the grid. The 99 in the editor must be dropped: a left click elsewhere would have
        // stored it.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->cellRect(1, 1).center());
        QVERIFY(txtGrid->isHidden());
        QCOMPARE(grid->textMatrix(2, 7), QStringLiteral("5,00"));

        // Delete on the firm's cells empties the firm.
        grid->setCurrentCell(0, 10);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(rows(grid, 8, 10).first(), QStringLiteral("||"));

        // Removal asks; so does the new list.
        grid->setCurrentCell(0, 1);
        w.answers().clear();
        // One No for the removal (button 2) and one for the new list (button 1). The four rows
        // left are the header, two categories and the "*" line.
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        w.window()->cmdAction_Click(2);
        w.window()->cmdAction_Click(1);
        QCOMPARE(w.messages(),
                 (QStringList{QStringLiteral("Eliminare dall'elenco la Categoria selezionata?"),
                              QStringLiteral("Attenzione, Creare un nuovo elenco di categorie richieste?")}));
        QCOMPARE(grid->rows(), 4);

        QVERIFY(w.press(ButtonState::Salva));
        // The positions are written anew from the order in the grid, so the stored 4 becomes 1.
        // Role 9 and the Null class of the first line survive, the firm emptied above is Null, and
        // the "*" line is not stored.
        QCOMPARE(
            stored(session, QStringLiteral("SELECT Pos, FK_CategoriaGara, TipoCategoria, ImportoCategoria, "
                                           "FK_Contatto, TipoClassifica FROM CategorieRichiesteGare ORDER BY Pos")),
            (QStringList{"1|12|9|200|NULL|NULL", "2|11|3|5|NULL|7"}));
        QCOMPARE(rows(grid, 0, 11).mid(1, 1), QStringList{"2|11|OG1|VIII|Edifici civili|3|ATI|5,00||||7"});
        QCOMPARE(grid->textMatrix(grid->rows() - 1, 0), QStringLiteral("*"));

        // A new tender: the header and the new-row line; a cancelled pick numbers the
        // line, adds none, and the line is not stored.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(rows(grid, 0, 11), QStringList{"*|||I||0|PREV|0,00||||"});
        // No answer is queued for the picker, which counts as a cancelled pick. The line loses its
        // "*" and gets number 1, but its category ID stays empty, and a line without an ID is
        // skipped by the save.
        click(grid, 1, 2);
        QCOMPARE(rows(grid, 0, 1), QStringList{"1|"});
        fillMandatory(w, QStringLiteral("Nuova gara"));
        QVERIFY(w.press(ButtonState::Salva));
        // Still the two categories of tender 57; the new tender added none.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM CategorieRichiesteGare")).toInt(), 2);
    }

    void designs_data() { addEngineRows(); }
    void designs()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        // With PrgIntEst Null the line reads "Interno" beside an empty code, and the missing
        // amount reads 0,00.
        session.exec(
            QStringLiteral("INSERT INTO TipiProgettiEsecGare (FK_Gara, Descrizione, PrgIntEst, FK_Progettista, "
                           "ImportoProgetto) VALUES (57, 'Rilievi', NULL, NULL, NULL)"));
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kTender)));
        auto *esec = w.child<ChildGrid>("flxTipoProgettiEsec");
        auto *pre = w.child<ChildGrid>("flxTipoProgettiPre");
        QCOMPARE(rows(esec, 2, 8), QStringList{"Rilievi||Interno||||0,00"});

        // Outside without designer; the same type twice in one list.
        w.type("txtTipoProgettoEsec", QStringLiteral("Strutture"));
        w.type("optPREsternoEsec", QStringLiteral("1"));
        // Two refusals follow: an outside design without a designer, then "Rilievi", which the
        // stored line already has.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        w.window()->cmdAction_Click(18);
        w.type("txtTipoProgettoEsec", QStringLiteral("Rilievi"));
        w.type("optPRInternoEsec", QStringLiteral("1"));
        w.window()->cmdAction_Click(18);
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n"
                                                           " - Il campo [Progettista] è obbligatorio.\n"),
                                            QStringLiteral("Il progetto che si sta per inserire [Rilievi] è già "
                                                           "presente ")}));
        QCOMPARE(esec->rows(), 2);
        // The other list takes it.
        w.type("txtTipoProgettoPre", QStringLiteral("Rilievi"));
        // The check for duplicates looks at one list at a time, so "Rilievi" may stand in both. A
        // line entered by hand gets code 0 and designer 0, where the stored one above has empty
        // cells.
        w.window()->cmdAction_Click(15);
        QCOMPARE(rows(pre, 2, 8), QStringList{"Rilievi|0|Interno|0|||0,00"});

        // Outside and inside reset the amount.
        w.type("optPREsternoEsec", QStringLiteral("1"));
        w.type("txtImportoProgettistaPrgEsec", QStringLiteral("10,00"));
        w.type("optPRInternoEsec", QStringLiteral("1"));
        QCOMPARE(w.text("txtImportoProgettistaPrgEsec"), QStringLiteral("0,00"));
        w.type("optPREsternoEsec", QStringLiteral("1"));
        QCOMPARE(w.text("txtImportoProgettistaPrgEsec"), QStringLiteral("0,00"));
        w.type("txtTipoProgettoEsec", QStringLiteral("Strutture"));
        setLookup(w, "txtProgettistaPrgEsec", QStringLiteral("79"), 3);
        // The point is the Italian thousands separator: "1.500" means 1500, shows as 1.500,00 and
        // is stored as 1500, not 1.5.
        w.type("txtImportoProgettistaPrgEsec", QStringLiteral("1.500"));
        w.window()->cmdAction_Click(18);
        QCOMPARE(w.text("lblTotProgettiEsec"), QStringLiteral("1.500,00"));

        QVERIFY(w.press(ButtonState::Salva));
        const QString columns = QStringLiteral("SELECT Descrizione, PrgIntEst, FK_Progettista, ImportoProgetto FROM ");
        // The untouched line keeps its Nulls, while the inside design added by hand is stored with
        // 0 for kind, designer and amount.
        QCOMPARE(stored(session, columns + QStringLiteral("TipiProgettiEsecGare ORDER BY RID")),
                 (QStringList{"Rilievi|NULL|NULL|NULL", "Strutture|1|3|1500"}));
        QCOMPARE(stored(session, columns + QStringLiteral("TipiProgettiPreGare ORDER BY RID")),
                 QStringList{"Rilievi|0|0|0"});
        // Checked after the save, so these are the reloaded lines: the designer's number 79 and
        // name have been looked up again from ID 3.
        QCOMPARE(rows(esec, 2, 8).last(), QStringLiteral("Strutture|1|Esterno|3|79|Studio Bianchi|1.500,00"));
        QCOMPARE(rows(pre, 2, 8), QStringList{"Rilievi|0|Interno|0|||0,00"});
    }

    void phases_data() { addEngineRows(); }
    void phases()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        session.exec(QStringLiteral("INSERT INTO GareFasiOperative (FK_Gara, Descrizione, NumAddettiP, NumAddettiE, "
                                    "DataRealizzazione, DataFine, DiffGiorni) VALUES "
                                    "(57, 'Getto', 4, 3, '2024-03-10 00:00:00', '2024-03-20 00:00:00', 10)"));
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kTender)));
        auto *grid = w.child<ChildGrid>("flxFaseOperativa");
        auto *inizio = w.child<DatePicker>("dtpDataInizioFaseOp");
        auto *fine = w.child<DatePicker>("dtpDataFineFaseOp");
        // Enters one phase through the fields and confirms it with button 12. An empty QVariant
        // leaves a date picker without a date; the second number of workers is fixed at 2 because
        // no check depends on it.
        const auto phase = [&](const QString &text, const QString &workers, const QVariant &start,
                               const QVariant &end) {
            w.type("txtDescFaseOp", text);
            w.type("txtNAddettiP", workers);
            w.type("txtNAddettiE", QStringLiteral("2"));
            inizio->setValue(start);
            fine->setValue(end);
            w.window()->cmdAction_Click(12);
        };
        const QDate march15(2024, 3, 15);
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        // An end on the day of the start is refused. The second call has no planned workers, so
        // the box for the missing field appears instead.
        phase(QStringLiteral("Scavo"), QStringLiteral("3"), march15, march15);
        phase(QStringLiteral("Scavo"), QString(), march15, QVariant());
        QCOMPARE(
            w.messages(),
            (QStringList{QStringLiteral("Attenzione, errore nell'inserimento della data di fne lavoro [15/03/2024] !"),
                         QStringLiteral("Attenzione:\n - Campo [N° addetti previsti] Obbligatorio.\n")}));
        // The 15th to the 16th counts as 1 day. The phase without an end is accepted too, with an
        // empty end and 0 days.
        phase(QStringLiteral("Scavo"), QStringLiteral("3"), march15, march15.addDays(1));
        phase(QStringLiteral("Rinterro"), QStringLiteral("3"), march15, QVariant());
        QCOMPARE(rows(grid, 1, 6), (QStringList{"Getto|4|3|10/03/2024|20/03/2024|10",
                                                "Scavo|3|2|15/03/2024|16/03/2024|1", "Rinterro|3|2|15/03/2024||0"}));
        // Unticking the start locks the end.
        inizio->setValue(march15);
        QVERIFY(fine->isEnabled());
        inizio->setValue(QVariant());
        QVERIFY(!fine->isEnabled());

        // Chosen again, the page keeps the phases confirmed since.
        selectTab(w, QStringLiteral("Programma Lavori"));
        selectTab(w, QStringLiteral("Subappalto"));
        selectTab(w, QStringLiteral("Programma Lavori"));
        QCOMPARE(grid->rows(), 4);
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(stored(session, QStringLiteral("SELECT Descrizione, NumAddettiP, DiffGiorni, DataFine FROM "
                                                "GareFasiOperative WHERE Descrizione = 'Rinterro'")),
                 QStringList{"Rinterro|3|0|NULL"});
        // By start, then end; no end first.
        QCOMPARE(rows(grid, 1, 6), (QStringList{"Getto|4|3|10/03/2024|20/03/2024|10", "Rinterro|3|2|15/03/2024||",
                                                "Scavo|3|2|15/03/2024|16/03/2024|1"}));
        // A double click in view loads the row too.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        // Qt row 2 is grid row 3, which is "Scavo" after the reordering; before the save it was
        // "Rinterro".
        emit grid->cellDoubleClicked(2, 1);
        QCOMPARE(w.text("txtDescFaseOp"), QStringLiteral("Scavo"));
        QCOMPARE(fine->value().toDate(), march15.addDays(1));

        // The print.
        PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
        auto *reports = w.child<QComboBox>("cmbPrgLavReport");
        // An empty list means that no report is chosen, which must be reported even though phases
        // exist.
        reports->clear();
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK);
        w.window()->printProgrammaLavori();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Non ci sono informazioni pronte per la stampa")});
        // The first item added to an empty combo box becomes the current one, so this also chooses
        // the report.
        reports->addItem(QStringLiteral("ProgrammaLavoriGara.rpt"));
        w.window()->printProgrammaLavori();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const OpenRequest request = RecordingWindow::started().first().request;
        QCOMPARE(request.text, PathReports + QStringLiteral("/ProgrammaLavoriGara.rpt"));
        // Compared character by character, including the blank after the equals sign, which the
        // selection of the record print does not have.
        QCOMPARE(request.selection, QStringLiteral("{Gare.RID}= 57"));
        QCOMPARE(request.caption, QStringLiteral("Programma Lavori - Lavori Pubblici"));
        QVERIFY(request.formulas.isEmpty());

        // Runs the design with the path and selection the window asked for, on the same
        // connection, so the PDF shows the phases just saved.
        zelmor::report::ReportJob job;
        job.load(request.text);
        job.setSelectionFormula(request.selection);
        const zelmor::report::LaidOutReport laid = job.run(session.database().connection());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("programma.pdf"));
        zelmor::report::writePdf(laid, pdf);
        const QString text = zelmor::test::pdfText(pdf);
        for (const QString &expected : {QStringLiteral("Argini del Tevere"), QStringLiteral("Getto"),
                                        QStringLiteral("Rinterro"), QStringLiteral("16/03/2024")})
            QVERIFY2(text.contains(expected), qPrintable(text));
        // The printed order must match the grid: "Rinterro", without an end, comes before "Scavo",
        // which starts on the same day.
        QVERIFY(text.indexOf(QStringLiteral("Rinterro")) < text.indexOf(QStringLiteral("Scavo")));

        // Without the print right nothing opens.
        Gare reader(session, kGare, QStringLiteral("1110"));
        QVERIFY(reader.open(byId(kTender)));
        // A report is made available so that the missing right is the only reason left for not
        // printing. The refusal comes without a message.
        reader.child<QComboBox>("cmbPrgLavReport")->addItem(QStringLiteral("ProgrammaLavoriGara.rpt"));
        reader.window()->printProgrammaLavori();
        QCOMPARE(RecordingWindow::started().size(), 1);
        QVERIFY(reader.messages().isEmpty());
    }

    void checklists_data() { addEngineRows(); }
    void checklists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        BrowseStandIn browse;
        Gare w(session, kGare);
        // The ID -1 opens a new tender. Its list of documents for participation starts with the
        // whole catalogue, the one for the works starts empty.
        QVERIFY(w.open(byId(-1)));
        auto *docs = w.child<QListWidget>("lstDocumentazione");
        auto *after = w.child<QListWidget>("lstDocumentazioneAfter");
        auto *ritirati = w.child<QListWidget>("lstDocumentazioneRitirata");
        QCOMPARE(docs->count(), 2);
        // The catalogue is listed by description, not by ID: "Cauzione provvisoria" has ID 2 and
        // comes before "DURC" with ID 1.
        QCOMPARE(docs->item(0)->text(), QStringLiteral("Cauzione provvisoria"));
        QCOMPARE(after->count(), 0);
        // Add and clear in edit, remove with a selection.
        for (const char *button :
             {"cmdAction_4", "cmdAction_5", "cmdAction_7", "cmdAction_8", "cmdAction_10", "cmdAction_11"})
            QVERIFY2(w.child(button)->isEnabled(), button);
        for (const char *button : {"cmdAction_3", "cmdAction_6", "cmdAction_9"})
            QVERIFY2(!w.child(button)->isEnabled(), button);
        // Item 1 is "DURC"; its tick must arrive in the table as Presente = 1, while the other
        // document gets 0.
        docs->item(1)->setCheckState(Qt::Checked);

        // A catalogue document already listed; "Nuovo" opens the catalogue editor.
        browse.answer(1).answer(-1).answer(1);
        w.answers().answer(zelmor::ui::vbOK);
        w.window()->cmdAction_Click(5);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Il Documento selezionato è gia' presente nell'elenco!")});
        w.window()->cmdAction_Click(11);
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().first().type, QStringLiteral("frmListaDocumentazioneAfter"));
        QCOMPARE(RecordingWindow::started().first().request.kind, 0);
        // Opening the catalogue editor adds nothing to the list by itself; the document has to be
        // picked afterwards.
        QCOMPARE(after->count(), 0);
        w.window()->cmdAction_Click(11);
        QCOMPARE(after->count(), 1);

        // Withdrawn documents as typed.
        auto *box = w.child<QLineEdit>("txtDescrizione");
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        // Blanks alone count as empty. "ABC" goes in, and " abc " is then refused: this list
        // ignores case and outer blanks, unlike the subcontracted works, where "scavi" and "Scavi
        // " are separate entries. The message still quotes the text as typed, blanks included.
        box->setText(QStringLiteral("  "));
        w.window()->cmdAction_Click(7);
        box->setText(QStringLiteral("ABC"));
        w.window()->cmdAction_Click(7);
        box->setText(QStringLiteral(" abc "));
        w.window()->cmdAction_Click(7);
        // The apostrophe and the character outside ASCII must come back unchanged from both
        // engines. Enter in the box does the same as button 7.
        box->setText(QStringLiteral("Lavori d'argine ¤"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Digitare la Descrizione per i documento da aggiungere!"),
                                            QStringLiteral("Il Documento:  abc \nè gia' presente nella lista.")}));
        QCOMPARE(ritirati->count(), 2);
        // The single removals, buttons 6 and 3, act on the selected line and name it in their
        // question, so a line is selected before each. The answers are all No, and the tables
        // below still hold the full lists.
        ritirati->setCurrentRow(0);
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
        w.window()->cmdAction_Click(6);
        w.window()->cmdAction_Click(8);
        docs->setCurrentRow(0);
        w.window()->cmdAction_Click(3);
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Rimuovere l'elemento selezionato?\nABC"),
                                            QStringLiteral("Rimuovere tutti gli elementi dalla lista?"),
                                            QStringLiteral("Attenzione! Rimuovere il documento Selezionato: Cauzione "
                                                           "provvisoria")}));

        fillMandatory(w, QStringLiteral("Nuova gara"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(stored(session, QStringLiteral("SELECT Descrizione, Presente FROM DocumentazioneGare ORDER BY "
                                                "Descrizione")),
                 (QStringList{"Cauzione provvisoria|0", "DURC|1"}));
        QCOMPARE(stored(session, QStringLiteral("SELECT Descrizione, Presente FROM DocumentazioneGareAfter")),
                 QStringList{"Polizza CAR|0"});
        QCOMPARE(stored(session, QStringLiteral("SELECT Descrizione FROM DocumentazioneRitiratiGare ORDER BY RID")),
                 (QStringList{"ABC", QStringLiteral("Lavori d'argine ¤")}));

        // In view the marks stay; every button is off; Enter adds nothing.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        QCOMPARE(after->count(), 1);
        // A tick set in view has to be taken back by the window: both items must read unchecked
        // immediately afterwards.
        docs->item(0)->setCheckState(Qt::Checked);
        after->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(docs->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(after->item(0)->checkState(), Qt::Unchecked);
        for (int i = 3; i <= 11; ++i)
            QVERIFY(!w.child(qPrintable(QStringLiteral("cmdAction_%1").arg(i)))->isEnabled());
        box->setText(QStringLiteral("Altro"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(ritirati->count(), 2);
    }

    // The clear buttons of a new tender's checklists: the documents' lists ask even when
    // empty, the withdrawn one only when it holds something; the save keeps what is left.
    void checklistClears_data()
    {
        // The columns are declared by hand because this test needs more than the engine. The rows
        // below start their values with the button, so "engine" has to stay the first column,
        // filled by engineRow.
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<int>("left");
        const QString question = QStringLiteral("Cancellare l'elenco della Documentazione?");
        for (const Engine engine : engines()) {
            // Each row gives the button, list, table, answer, expected question and number of
            // lines left. The catalogue has two documents, so a No leaves 2 and a Yes leaves 0,
            // both on screen and in the table after the save.
            engineRow(engine, "participation kept")
                << 4 << QStringLiteral("lstDocumentazione") << QStringLiteral("DocumentazioneGare")
                << int(zelmor::ui::vbNo) << question << 2;
            engineRow(engine, "participation cleared")
                << 4 << QStringLiteral("lstDocumentazione") << QStringLiteral("DocumentazioneGare")
                << int(zelmor::ui::vbYes) << question << 0;
            engineRow(engine, "works empty")
                << 10 << QStringLiteral("lstDocumentazioneAfter") << QStringLiteral("DocumentazioneGareAfter")
                << int(zelmor::ui::vbYes) << question << 0;
            engineRow(engine, "withdrawn empty")
                << 8 << QStringLiteral("lstDocumentazioneRitirata") << QStringLiteral("DocumentazioneRitiratiGare")
                << int(zelmor::ui::vbYes) << QString() << 0;
        }
    }
    void checklistClears()
    {
        QFETCH(int, button);
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, left);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(-1)));
        // An answer is queued only when a question is expected; for the empty list of withdrawn
        // documents the click must pass without any message.
        if (!question.isEmpty())
            w.answers().answer(zelmor::ui::VbMsgBoxResult(answer));
        w.window()->cmdAction_Click(button);
        QCOMPARE(w.messages(), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(w.child<QListWidget>(qPrintable(list))->count(), left);
        fillMandatory(w, QStringLiteral("Nuova gara"));
        QVERIFY(w.press(ButtonState::Salva));
        // Tender 57 has no checklist rows, so the count of the whole table is that of the new
        // tender.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), left);
    }

    // A report chosen but no phase listed: nothing to print.
    void printWithoutPhases_data() { addEngineRows(); }
    void printWithoutPhases()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kTender)));
        auto *reports = w.child<QComboBox>("cmbPrgLavReport");
        // Emptied first, so that the list holds this one report whatever the window found when it
        // opened.
        reports->clear();
        reports->addItem(QStringLiteral("ProgrammaLavoriGara.rpt"));
        w.answers().answer(zelmor::ui::vbOK);
        w.window()->printProgrammaLavori();
        // The same text as for a missing report: the window does not tell the two cases apart.
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Non ci sono informazioni pronte per la stampa")});
        QVERIFY(RecordingWindow::started().isEmpty());
    }

    // A failing insert in a list leaves no row of a new tender anywhere.
    void failingListRollsBack_data() { addEngineRows(); }
    void failingListRollsBack()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session);
        // Makes the insert of a phase fail inside the database, past the window's own checks.
        // SQLite takes the abort in the body of the trigger; PostgreSQL needs a function for it,
        // which raises the error as a check violation.
        if (db.engine() == Engine::SQLite) {
            session.exec(QStringLiteral("CREATE TRIGGER no_phase BEFORE INSERT ON GareFasiOperative BEGIN "
                                        "SELECT RAISE(ABORT, 'no'); END"));
        } else {
            session.exec(QStringLiteral("CREATE FUNCTION no_phase() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'no' "
                                        "USING ERRCODE = 'check_violation'; END $$ LANGUAGE plpgsql"));
            session.exec(QStringLiteral("CREATE TRIGGER no_phase BEFORE INSERT ON GareFasiOperative FOR EACH ROW "
                                        "EXECUTE FUNCTION no_phase()"));
        }
        ErrorWindowCloser closer;
        Gare w(session, kGare);
        QVERIFY(w.open(byId(-1)));
        fillMandatory(w, QStringLiteral("Fallita"));
        // The row goes straight into the grid, without the entry fields. Cells are separated by
        // tabs, and the leading tab leaves column 0 empty, because the data of a phase starts in
        // column 1.
        w.child<ChildGrid>("flxFaseOperativa")->addItem(QStringLiteral("\tScavo\t1\t1\t15/03/2024\t\t0"));
        // Index 1 places the category directly below the header and above the "*" line, where a
        // picked one would stand.
        w.child<ChildGrid>("flxCategorie")->addItem(QStringLiteral("1\t11\tOG1\tI\tEdifici\t0\tPREV\t5,00"), 1);
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // The first entry carries its own condition, which leaves out the tender of the fixture.
        // The new tender had a category and the documents of the catalogue to store, so a count of
        // 0 shows that rows of other tables were undone as well, not just the failing one.
        for (const char *table :
             {"Gare WHERE RID <> 57", "CategorieRichiesteGare", "DocumentazioneGare", "GareFasiOperative"})
            QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(), 0);
        // The window stays on the new tender, so what was typed can be corrected and saved again.
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output is included after it.
QTEST_MAIN(tst_frmGareLists)
#include "tst_frmgare_lists.moc"
