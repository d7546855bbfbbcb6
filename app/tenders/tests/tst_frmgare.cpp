// The tender window on both engines: opening by rights, ID and remote mode, the button
// strings, what a row shows, the mandatory check, the numbers, the save and its
// failures, the delete, the pages, the award-state panels and the layout.

#include "GareFixture.h"

#include <RecordWindowDriver.h>

#include <ChildGrid.h>
#include <ChildTable.h>
#include <DatePicker.h>
#include <Globals.h>
#include <TenderWindows.h>
#include <WindowRegistry.h>
#include <frmGare.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kGare = QStringLiteral("frmGare");
const QString kAutoTip = QStringLiteral("(Auto) indica che verrà generato un progressivo \"Automatico\"");
// Compared letter by letter with the message on screen, so its spelling and line break must match
// the window's text.
const QString kInUse = QStringLiteral("Attenzione! Il Progressivo scelto è gia' utilizzato in un'altro lavoro "
                                      "pubblico.\nDigitare un nuovo progressivo oppure lasciare vuoto il campo per "
                                      "assegnare automaticamente il primo progressivo disponibile.");
// Twelve tenders, numbers 1 to 11 and 12345, the seventh numbered 7.
constexpr int kFirst = 201;

// Remote mode for one scope.
struct Remote {
    // The mode is a global. A failed QVERIFY or QCOMPARE returns from the test at once, and the
    // destructor still resets it, so the next test does not run in remote mode.
    Remote() { ModalitaRemota = 1; }
    ~Remote() { ModalitaRemota = 0; }
};

using Gare = RecordWindowDriver<frmGare>;

// The tender window with a list of its own whose rows a test table takes.
class GareConProva : public frmGare {
public:
    // Registers one more child list with the form, so that a save also writes rows to GareProva.
    // The failures test creates that table with a NOT NULL column and uses it to make a save break
    // after the form's own checks have passed.
    GareConProva()
    {
        grid = new ChildGrid(QStringLiteral("flxProva"), this);
        grid->setFormatString(QStringLiteral("<Valore   "));
        addChild({QStringLiteral("GareProva"), QStringLiteral("FK_Gara")})
            .withoutRID()
            .bind(grid)
            .integer(QStringLiteral("Valore"), 0);
    }
    ChildGrid *grid = nullptr;
};

// RID 201-212; 201 awarded ("Aggiudicata" 1), 202 "Non Aggiudicata" with its firm, 205
// a Null state, 206 an unknown one, 208 a long subject, 209 without a type.
void addTenders(TestSession &s, bool withCodes = true)
{
    // A test that has already added the codes passes false, as the same RIDs would otherwise be
    // inserted twice.
    if (withCodes)
        addTenderCodes(s);
    for (int i = 1; i <= 12; ++i) {
        // Tender i gets RID 200 + i, so "Gara 7" is RID 207, which the tests write as kFirst + 6.
        const int rid = kFirst + i - 1;
        const QString subject =
            i == 8 ? QStringLiteral("Ristrutturazione della scuola elementare Roma") : QStringLiteral("Gara %1").arg(i);
        // The values are pieces of SQL text and not numbers, so that NULL can stand among them.
        const QString stato = i == 1   ? QStringLiteral("1")
                              : i == 2 ? QStringLiteral("2")
                              : i == 5 ? QStringLiteral("NULL")
                              : i == 6 ? QStringLiteral("9")
                                       : QStringLiteral("0");
        // Tender 205 also has a Null OpereSubappalto, 202 names contact 2 as its firm, and 203 is
        // the one with an amount, 1234.5. The subject goes between quotes unescaped, so it must
        // not contain an apostrophe.
        s.exec(
            QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, FK_Ente, "
                           "FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto, FK_Impresa, ImportoLavori) "
                           "VALUES (%1, %2, '%3', %4, 1, 1, 1, 1, %5, %6, %7, %8)")
                .arg(rid)
                .arg(i == 12 ? 12345 : i)
                .arg(subject)
                .arg(i == 9 ? QStringLiteral("NULL") : QStringLiteral("1"))
                .arg(stato)
                .arg(i == 5 ? QStringLiteral("NULL") : QStringLiteral("1"))
                .arg(i == 2 ? QStringLiteral("2") : QStringLiteral("NULL"))
                .arg(i == 3 ? QStringLiteral("1234.5") : QStringLiteral("NULL")));
    }
}

// Fills the six mandatory fields of the entry on screen.
template <class Driver>
void fillMandatory(Driver &w, const QString &subject)
{
    w.type("txtOggetto", subject);
    // The five code fields are filled through their "tag" property, which carries the RID of the
    // row pointed to, and not through their text. The 1 matches the first row of each table in
    // addTenderCodes, so those rows must exist before a save.
    for (const char *box : {"txtTipoGara", "txtCriterioAggiudicazione", "txtEnte", "txtRegione", "txtProvincia"})
        w.template child<QLineEdit>(box)->setProperty("tag", QStringLiteral("1"));
}

// Reads the first value of any query as a number, so it serves for counters and tender numbers as
// well as for COUNT(*). A Null also comes out as 0.
template <class Driver>
int count(Driver &w, const QString &sql)
{
    return w.scalar(sql).toInt();
}

} // namespace

// Qt Test calls each slot once per row of the slot of the same name ending in _data. Apart from
// pages(), each test builds its own database, session and window, so no test relies on rows left
// by another.
class tst_frmGare : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests; pages() expects the window's name in the registry.
    void initTestCase() { registerTenderWindows(); }

    // The pages with their captions, keys and tool tips; the frames on no page.
    void pages()
    {
        QVERIFY(WindowRegistry::instance().isRegistered(kGare));
        // A bare window without driver or session, as only what the constructor builds is looked
        // at.
        frmGare w;
        auto *tabs = w.findChild<QTabBar *>(QStringLiteral("tbsGare"));
        QVERIFY(tabs);
        // The ampersands mark the shortcut letters and belong to the tab's text, so they are
        // compared too. The three lists run in parallel: entry i of each describes page i.
        const QStringList captions{"&Generale", "&Dettagli",   "&Importi",      "&Categorie",
                                   "&Allegati", "&Protocollo", "ATI",           "D.&P.P.",
                                   "D.R.&E.",   "D.P.&R.",     "Progettazione", "Programma Lavori",
                                   "Documenti", "Subappalto",  "Annotazioni"};
        const QStringList keys{"generale",      "dettagli",   "importi",        "categorie",     "allegati",
                               "protocollo",    "ati",        "documentazione", "documritirata", "documrealizzaz",
                               "prgtEsecutiva", "progLavori", "documenti",      "subappalto",    "annotazioni"};
        // The frame number differs from the page number: page 2, "importi", shows frame 16.
        // Numbers 9 and 11 do not occur here; those two frames exist without a page and are
        // checked below.
        const QList<int> frames{0, 1, 16, 2, 3, 14, 7, 4, 5, 6, 12, 10, 8, 13, 15};
        QCOMPARE(tabs->count(), 15);
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(tabs->tabText(i), captions.at(i));
            QCOMPARE(tabs->tabData(i).toString(), keys.at(i));
            QCOMPARE(w.pageFrame(i), frames.at(i));
        }
        QCOMPARE(tabs->tabToolTip(0), QStringLiteral("Informazioni generali"));
        QCOMPARE(tabs->tabToolTip(4), QStringLiteral("Allegati del Progetto"));
        QCOMPARE(tabs->tabToolTip(7), QStringLiteral("Documentazione da produrre per partecipare alla gara"));
        QCOMPARE(tabs->tabToolTip(8), QStringLiteral("Documentazione ritirata dall'ente"));
        QCOMPARE(tabs->tabToolTip(9), QStringLiteral("Documenti da produrre per la realizzazione"));
        QCOMPARE(tabs->tabToolTip(12), QStringLiteral("Documenti allegati alla gara"));
        for (int n : {9, 11})
            QVERIFY(w.findChild<QGroupBox *>(QStringLiteral("FraMain_%1").arg(n)));
        QCOMPARE(w.findChild<QGroupBox *>(QStringLiteral("FraMain_7"))->title(), QStringLiteral("Imprese ATI"));
        QCOMPARE(w.size(), QSize(600, 503));
        // Checks that the controls exist under these names, not what they do. On a failure
        // QVERIFY2 prints the missing name.
        for (const char *name : {"cmdSfoglia_0", "cmdZoom_0", "cmdZoom_1", "cmdZoom_2", "cmdZoom_3", "cmdAction_1",
                                 "cmdAction_24", "cmdPolizze", "cmbReport", "pctReport", "flxCategorie",
                                 "lstDocumentazioneRitirata", "lswProtocollo", "txtAnnotazioni_", "flxTipoProgettiPre",
                                 "cmdPrintFasiOperative", "cmbPrgLavReport", "lblProtocollo", "txtNoteFinali"})
            QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
    }

    // Opening with -1: a new tender with its defaults; cancel shows the first in view;
    // ESC closes.
    void openNew_data() { addEngineRows(); }
    void openNew()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(Auto)"));
        QCOMPARE(w.child<QLineEdit>("txtNumero")->toolTip(), kAutoTip);
        QCOMPARE(w.text("optEsperire"), QStringLiteral("1"));
        QCOMPARE(w.text("optNessuna"), QStringLiteral("1"));
        QCOMPARE(w.text("txtSogliaAnomalia"), QStringLiteral("0,00"));
        QCOMPARE(w.text("txtPercRibasso"), QStringLiteral("0,000"));
        QCOMPARE(w.text("txtRibassoImpresa"), QStringLiteral("0,000"));
        for (const char *amount :
             {"txtImportoComplessivo", "txtImportoRibasso", "txtImportoOneri", "txtImportoEconomie"})
            QCOMPARE(w.text(amount), QStringLiteral("0,00"));
        // This amount starts empty, unlike the four above, which start at "0,00".
        QCOMPARE(w.text("txtImportoCorpo"), QString());
        QCOMPARE(w.text("txtTempoPrevisto"), QStringLiteral("0"));
        // The due date starts at today's midnight, while the dates in the loop below start as
        // Null.
        QCOMPARE(w.child<DatePicker>("dtpDataScedenza")->value().toDateTime(),
                 QDateTime(QDate::currentDate(), QTime(0, 0)));
        for (const char *date :
             {"dtpDataAperturaPlichi", "dtpDataSopralluogo", "dtpDataPresaVisione", "dtpDataInvioPlichi",
              "dtpDataUltimazione", "dtpDataStipulaContratto", "dtpDataInizioLavori"})
            QVERIFY2(w.child<DatePicker>(date)->value().isNull(), date);
        QCOMPARE(w.text("lblProtocollo"), QStringLiteral("N/D"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Lavoro Pubblico"));
        // One digit for each toolbar position. Here 3 and 4, save and cancel, are on, 11 is print,
        // and 12 is on for a new tender but off for an existing one.
        QCOMPARE(w.buttons(), QStringLiteral("001100000011"));
        QCOMPARE(w.window()->focusWidget(), w.child("txtNumero"));

        QVERIFY(w.press(ButtonState::Annulla));
        // Cancelling a new entry has no stored row to go back to, so the first tender, 201, is
        // shown in view.
        QCOMPARE(w.rid(), QString::number(kFirst));
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.buttons(), QStringLiteral("110010011110"));
        w.window()->esci();
        // The window goes away through the event loop, so the test waits for the driver's pointer
        // to become null.
        QTRY_VERIFY(!w.window());
    }

    // An ID opens in edit; 0 and a deleted ID show the first tender in view.
    void openById_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("rid");
        QTest::addColumn<bool>("edits");
        // Three cases for each of two engines make six rows, and the engine's name in the row
        // title tells which one failed.
        for (const auto &[engine, name] :
             {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgres"}}) {
            const QString n = QLatin1String(name);
            // RID 207 carries number 7, which the edit below must show padded as "0007".
            QTest::newRow(qPrintable(n + " found")) << int(engine) << kFirst + 6 << true;
            QTest::newRow(qPrintable(n + " zero")) << int(engine) << 0 << false;
            // 999 lies outside the RIDs 201 to 212 and so stands for a tender that is gone.
            QTest::newRow(qPrintable(n + " deleted")) << int(engine) << 999 << false;
        }
    }
    void openById()
    {
        QFETCH(int, rid);
        QFETCH(bool, edits);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(rid)));
        QCOMPARE(w.window()->isEditing(), edits);
        // A missing tender must not leave its requested ID behind: both 0 and 999 end at 201.
        QCOMPARE(w.rid(), QString::number(edits ? rid : kFirst));
        QCOMPARE(w.buttons(), edits ? QStringLiteral("001100000010") : QStringLiteral("110010011110"));
        if (edits) {
            QCOMPARE(w.text("txtNumero"), QStringLiteral("0007"));
            QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());
        }
    }

    // Remote mode: one tender in edit, delete with the right; cancel and delete start a
    // new tender; the number locks after the first save.
    void remote_data() { addEngineRows(); }
    void remote()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        // Declared before the windows, so it is set when they are built and still set when they
        // are destroyed, as locals go in reverse order.
        const Remote remote;
        {
            // The third digit of the rights is the delete right. Without it position 5 stays off,
            // and the second window below, with its default rights, has it on.
            Gare w(session, kGare, QStringLiteral("1101"));
            QVERIFY(w.open(byId(kFirst + 2)));
            QCOMPARE(w.buttons(), QStringLiteral("001100000010"));
        }
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kFirst + 2)));
        QCOMPARE(w.buttons(), QStringLiteral("001110000010"));
        // Remote mode works on a single tender, so no "n di m" text appears.
        QCOMPARE(w.position(), QString());
        // Outside remote mode the same button leads to a view of the stored row.
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.buttons(), QStringLiteral("001110000011"));
        QCOMPARE(w.window()->focusWidget(), w.child("txtNumero"));

        fillMandatory(w, QStringLiteral("Remota"));
        QVERIFY(w.press(ButtonState::Salva));
        QVERIFY(w.rid().toInt() > 0);
        // After a save the tender stays in edit, whereas the numbering test sees a normal save
        // return to view.
        QVERIFY(w.window()->isEditing());
        QVERIFY(w.child<QLineEdit>("txtNumero")->isReadOnly());

        // The answer is queued before the press, because the question is asked while the press is
        // still running.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.buttons(), QStringLiteral("001110000011"));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare WHERE Oggetto = 'Remota'")), 0);
        // An ID not found starts a new tender.
        QVERIFY(w.open(byId(999)));
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    // Without the write right an ID opens in view and a save writes nothing; without
    // the print right position 11 is off; deactivation clears the toolbar.
    void rights_data() { addEngineRows(); }
    void rights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        {
            // The rights "1001" lack write and delete, so positions 1, 2 and 5 are off and opening
            // an ID does not start an edit.
            Gare w(session, kGare, QStringLiteral("1001"));
            QVERIFY(w.open(byId(kFirst + 2)));
            QVERIFY(!w.window()->isEditing());
            QCOMPARE(w.buttons(), QStringLiteral("000001111110"));
            w.type("txtOggetto", QStringLiteral("Cambiato"));
            // Called directly, since save is off in the toolbar. The refusal must come from
            // saveRecord itself, even with a changed text in the box.
            QVERIFY(!w.window()->saveRecord());
            QCOMPARE(w.scalar(QStringLiteral("SELECT Oggetto FROM Gare WHERE RID = %1").arg(kFirst + 2)).toString(),
                     QStringLiteral("Gara 3"));
        }
        // The last digit is the print right; without it position 11 is off in edit and in view
        // alike.
        Gare w(session, kGare, QStringLiteral("1110"));
        QVERIFY(w.open(byId(kFirst + 2)));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.buttons(), QStringLiteral("110011111100"));
        // Deactivation sets all twelve positions to 0, and activation must bring back the same
        // string as before.
        w.window()->formDeactivated();
        QCOMPARE(w.buttons(), QStringLiteral("000000000000"));
        w.window()->formActivated();
        QCOMPARE(w.buttons(), QStringLiteral("110011111100"));
    }

    // The view strings and the position over the list, one tender, none.
    void viewStrings_data() { addEngineRows(); }
    void viewStrings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        {
            Gare w(session, kGare);
            QVERIFY(w.open(byId(0)));
            QCOMPARE(w.position(), QStringLiteral("0 di 0"));
            // With no tender, positions 2 and 5, edit and delete, are off as there is nothing to
            // act on.
            QCOMPARE(w.buttons(), QStringLiteral("100000000110"));
        }
        addTenderCodes(session);
        // A row with just number and subject, the other columns left to their defaults, is enough
        // for the list.
        session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (300, 1, 'Sola')"));
        {
            Gare w(session, kGare);
            QVERIFY(w.open(byId(0)));
            QCOMPARE(w.buttons(), QStringLiteral("110010000110"));
        }
        // Empties the table so that the list holds exactly the twelve tenders; the codes stay,
        // hence the false on the next line.
        session.exec(QStringLiteral("DELETE FROM Gare"));
        addTenders(session, false);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(0)));
        // Positions 6 and 7 lead back and 8 and 9 lead on. On the first tender the first pair is
        // off, in the middle of the list all four are on, and on the last the second pair is off.
        QCOMPARE(w.buttons(), QStringLiteral("110010011110"));
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.position(), QStringLiteral("3 di 12"));
        QCOMPARE(w.buttons(), QStringLiteral("110011111110"));
        QVERIFY(w.press(ButtonState::Ultimo));
        QCOMPARE(w.position(), QStringLiteral("12 di 12"));
        QCOMPARE(w.buttons(), QStringLiteral("110011100110"));
        QVERIFY(!w.window()->findRecord(true));
    }

    // What a row shows: the number, the caption, Null and unknown states, Null amounts,
    // a tender without a type.
    void display_data() { addEngineRows(); }
    void display()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        // Without the write right each ID opens in view, so one window can show row after row
        // without an edit to cancel between them.
        Gare w(session, kGare, QStringLiteral("1001"));
        QVERIFY(w.open(byId(kFirst + 6)));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0007"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Lavoro Pubblico: Gara 7 ..."));
        QCOMPARE(w.text("txtTipoGara"), QStringLiteral("APP"));
        QCOMPARE(w.text("lblTipoGara"), QStringLiteral("Appalto"));
        // The box shows the contact's number, 77, and not its RID, which is 1.
        QCOMPARE(w.text("txtEnte"), QStringLiteral("77"));
        QCOMPARE(w.text("lblEnte"), QStringLiteral("Comune di Roma"));
        QCOMPARE(w.text("lblProvincia"), QStringLiteral("Roma"));
        QCOMPARE(w.text("txtImportoComplessivo"), QStringLiteral("0,00"));
        QCOMPARE(w.text("txtPercRibasso"), QStringLiteral("0,000"));
        // Padding fills up to four digits but does not cut: 7 becomes "0007", while 12345 stays
        // whole.
        QVERIFY(w.open(byId(kFirst + 11)));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("12345"));
        QVERIFY(w.open(byId(kFirst + 2)));
        QCOMPARE(w.text("txtImportoComplessivo"), QStringLiteral("1.234,50"));
        QVERIFY(w.open(byId(kFirst + 7)));
        // The caption takes the first 30 characters of the subject and adds " ...". The cut falls
        // right after the blank behind "scuola", hence the two blanks; a short subject such as
        // "Gara 7" gets the dots as well.
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Lavoro Pubblico: Ristrutturazione della scuola  ..."));
        // 205 has a Null state and 206 the unknown state 9; both must fall back to state 0 with
        // its option selected.
        for (int rid : {kFirst + 4, kFirst + 5}) {
            QVERIFY(w.open(byId(rid)));
            QCOMPARE(w.text("optEsperire"), QStringLiteral("1"));
            QCOMPARE(w.window()->statoAggiudicazione(), 0);
        }
        // The window still shows 206 from the loop's last pass, whose OpereSubappalto is 1. 205,
        // opened next, has a Null there and must select the same option.
        QCOMPARE(w.text("optNessuna"), QStringLiteral("1"));
        QVERIFY(w.open(byId(kFirst + 4)));
        QCOMPARE(w.text("optNessuna"), QStringLiteral("1"));
        QVERIFY(w.open(byId(kFirst + 8)));
        // A tender without a type must still be found and shown, with the type box empty. A query
        // that required a matching type row would lose it.
        QCOMPARE(w.rid(), QString::number(kFirst + 8));
        QCOMPARE(w.text("txtTipoGara"), QString());
    }

    // An empty save lists the six fields, writes nothing and opens no transaction.
    void mandatory_data() { addEngineRows(); }
    void mandatory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(-1)));
        // Empties the number on purpose: an empty number counts as automatic and is not among the
        // fields reported as missing.
        w.type("txtNumero", QString());
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // All six fields arrive in one message, so a single queued answer is enough.
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Attenzione:\n - Campo [Oggetto] Obbligatorio.\n"
                                            " - Campo [Tipo Gara] Obbligatorio.\n"
                                            " - Campo [Criterio di Aggiudicazione] Obbligatorio.\n"
                                            " - Campo [Ente] Obbligatorio.\n - Campo [Regione] Obbligatorio.\n"
                                            " - Campo [Provincia] Obbligatorio.\n")});
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbExclamation));
        // The failed save fills the empty box again, in lower case here, while a fresh entry shows
        // "(Auto)".
        QCOMPARE(w.text("txtNumero"), QStringLiteral("(auto)"));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare")), 12);
        QVERIFY(!mAdo->inTransaction());
        // The counter is still 0: the check comes before a number is drawn, so a rejected entry
        // uses none up.
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 2")), 0);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
    }

    // Numbers drawn, skipped when in use, typed and refused; values stored as typed.
    void numbering_data() { addEngineRows(); }
    void numbering()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(-1)));
        // The counter at 0: the drawn numbers 1 to 11 are typed ones, skipped.
        fillMandatory(w, QStringLiteral("Lavori d'argine ¤"));
        w.type("chkATI", QStringLiteral("1"));
        w.child<DatePicker>("dtpDataAperturaPlichi")->setValue(QDateTime(QDate(2031, 1, 15), QTime(8, 30)));
        QVERIFY(w.press(ButtonState::Salva));
        // The driver gives the column names in upper case on both engines, so the keys below are
        // written that way.
        const QVariantMap first = w.row(QStringLiteral("SELECT * FROM Gare WHERE RID = %1").arg(w.rid()));
        // The counter starts at 0 and 1 to 11 are taken, so 12 is the first free number. The
        // tender numbered 12345 does not push it higher.
        QCOMPARE(first.value("NUMERO").toInt(), 12);
        // The apostrophe and the currency sign must survive the way into the database and back.
        QCOMPARE(first.value("OGGETTO").toString(), QStringLiteral("Lavori d'argine ¤"));
        QCOMPARE(first.value("ATI").toInt(), 1);
        QCOMPARE(first.value("AGGIUDICATA").toInt(), 0);
        // A new tender has the "none" option selected, which is stored as 1 and not as 0.
        QCOMPARE(first.value("OPERESUBAPPALTO").toInt(), 1);
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0012"));
        QVERIFY(!w.window()->isEditing());
        QCOMPARE(w.child<DatePicker>("dtpDataAperturaPlichi")->value().toDateTime(),
                 QDateTime(QDate(2031, 1, 15), QTime(8, 30)));
        QVERIFY(w.press(ButtonState::Nuovo));
        fillMandatory(w, QStringLiteral("Seconda"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.text("txtNumero"), QStringLiteral("0013"));
        // The counter holds the last number drawn. It moved on to 12 with the first save although
        // the numbers before were skipped, and to 13 with the second.
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 2")), 13);

        // A typed number in use: the message, still in edit, nothing stored.
        QVERIFY(w.press(ButtonState::Nuovo));
        fillMandatory(w, QStringLiteral("Doppia"));
        // Number 7 belongs to tender 207.
        w.type("txtNumero", QStringLiteral("7"));
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages(), QStringList{kInUse});
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare WHERE Oggetto = 'Doppia'")), 0);
        // A free typed number is the tender's.
        w.type("txtNumero", QStringLiteral("500"));
        // The refused entry is still on screen with its mandatory fields, so changing the number
        // is all it takes to save it.
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM Gare WHERE Oggetto = 'Doppia'")), 500);

        // An existing tender's number typed into a new one, the field left: that tender in edit.
        w.window()->activateWindow();
        // Focus changes reach the fields only in an active window, and the next steps depend on
        // leaving a field.
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        QVERIFY(w.press(ButtonState::Nuovo));
        auto *numero = w.child<QLineEdit>("txtNumero");
        numero->setFocus();
        // Setting the text alone does not look the number up; the Tab key below leaves the field
        // and so triggers it. The switch to tender 207 may come later, hence the waiting
        // comparison.
        numero->setText(QStringLiteral("7"));
        QTest::keyClick(numero, Qt::Key_Tab);
        QTRY_COMPARE(w.rid(), QString::number(kFirst + 6));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
    }

    // A failing child insert and a refused begin leave no row and the counter as it
    // was; cancel of an edit shows the stored values.
    void failures_data() { addEngineRows(); }
    void failures()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        // Starts the counter at a value that shows a change: a number kept after the failed save
        // would leave 41 here.
        session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 40 WHERE RID = 2"));
        session.exec(QStringLiteral("CREATE TABLE GareProva (FK_Gara INTEGER, Valore INTEGER NOT NULL)"));
        ErrorWindowCloser closer;
        RecordWindowDriver<GareConProva> w(session, kGare);
        QVERIFY(w.open(byId(-1)));
        fillMandatory(w, QStringLiteral("Fallita"));
        // Adds a row with an empty value. It is saved as Null, which the NOT NULL column of
        // GareProva refuses.
        w.window()->grid->addItem(QString());
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // Just the beginning is compared, as the rest of the message is not part of what this test
        // fixes.
        QVERIFY(w.messages().value(0).startsWith(QStringLiteral("Violazione di un vincolo generico")));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare")), 12);
        // The tender row and the drawn number must be undone together with the child row that
        // failed.
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 2")), 40);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        // The typed entry stays on screen, so the user can correct it and save again. The second
        // half of this test relies on it and saves the same entry.
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Fallita"));
        // Leaves just the heading row, so the next save cannot fail on the child list again.
        w.window()->grid->setRows(1);

        // The begin refused: the database object cannot connect for it.
        const QString connection = mAdo->getStrConnection();
        mAdo->TerminateConnection();
        mAdo->setStrConnection(QStringLiteral("Provider=Nessuno;Data Source=/nessuna/cartella/db.sqlite"));
        // Taken before the press, so that the wait below looks for one more closed error window
        // and not for one from earlier.
        const int windows = closer.closed();
        QVERIFY(!w.press(ButtonState::Salva));
        QTRY_VERIFY(closer.closed() > windows);
        // Still the one message of the first failure: this one is reported in an error window and
        // not in a message box.
        QCOMPARE(w.messages().size(), 1);
        mAdo->setStrConnection(connection);
        QVERIFY(mAdo->Connect(connection, QStringLiteral("test")));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare")), 12);
        QCOMPARE(count(w, QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 2")), 40);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Fallita"));

        // Cancel of an edit shows the stored values.
        QVERIFY(w.open(byId(kFirst + 2)));
        w.type("txtOggetto", QStringLiteral("Non salvato"));
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Gara 3"));
        QVERIFY(!w.window()->isEditing());
    }

    // The question; No keeps everything; Yes removes the tender with its lists; a
    // tender named by a protocol entry stays.
    void deleting_data() { addEngineRows(); }
    void deleting()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        const int rid = kFirst + 6;
        // One row in each of eight tables that need just the tender's RID. The two inserts after
        // the loop fill a further column, which makes ten rows in all.
        for (const char *table :
             {"AllegatiGare", "DocumentazioneGare", "DocumentazioneGareAfter", "DocumentazioneRitiratiGare",
              "GareFasiOperative", "GareSubAppalto", "TipiProgettiEsecGare", "TipiProgettiPreGare"})
            session.exec(QStringLiteral("INSERT INTO %1 (FK_Gara) VALUES (%2)").arg(QLatin1String(table)).arg(rid));
        session.exec(QStringLiteral("INSERT INTO CategorieRichiesteGare (FK_Gara, Pos) VALUES (%1, 1)").arg(rid));
        session.exec(QStringLiteral("INSERT INTO ImpreseATIGare (FK_Gara, FK_Contatto) VALUES (%1, 2)").arg(rid));
        // Adds up ten tables in one number: 10 means nothing was removed, 0 that no list row was
        // left behind.
        const QString rows = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM AllegatiGare) + (SELECT COUNT(*) FROM DocumentazioneGare) + "
            "(SELECT COUNT(*) FROM DocumentazioneGareAfter) + (SELECT COUNT(*) FROM DocumentazioneRitiratiGare) + "
            "(SELECT COUNT(*) FROM GareFasiOperative) + (SELECT COUNT(*) FROM GareSubAppalto) + "
            "(SELECT COUNT(*) FROM TipiProgettiEsecGare) + (SELECT COUNT(*) FROM TipiProgettiPreGare) + "
            "(SELECT COUNT(*) FROM CategorieRichiesteGare) + (SELECT COUNT(*) FROM ImpreseATIGare)");
        Gare w(session, kGare);
        QVERIFY(w.open(byId(rid)));
        // An ID opens in edit, where delete is off, so the test first goes back to view.
        QVERIFY(w.press(ButtonState::Annulla));
        w.answers().answer(zelmor::ui::vbNo);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare la Gara con progressivo Nr. 0007?")});
        // The style is the sum of its parts, so buttons and icon are checked together.
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbYesNo + zelmor::ui::vbInformation));
        QCOMPARE(count(w, rows), 10);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare")), 12);

        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(count(w, rows), 0);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare WHERE RID = %1").arg(rid)), 0);
        QCOMPARE(w.rid(), QString::number(kFirst));
        QVERIFY(!w.window()->isEditing());
        // After the delete the list is read anew: eleven tenders, shown from the first.
        QCOMPARE(w.position(), QStringLiteral("1 di 11"));

        // Named by a protocol entry: the constraint message; the tender and its rows stay.
        session.exec(QStringLiteral("INSERT INTO Protocollo (Numero, Anno, Tipo, FK_Gara) VALUES (1, 2024, 1, %1)")
                         .arg(kFirst + 2));
        // Gives the tender a list row of its own, to show that a refused delete also keeps the
        // lists and not just the tender.
        session.exec(QStringLiteral("INSERT INTO DocumentazioneGare (FK_Gara) VALUES (%1)").arg(kFirst + 2));
        ErrorWindowCloser closer;
        // Two steps from 201 lead to 203, the tender that the protocol entry names.
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QString::number(kFirst + 2));
        // Drops the messages recorded so far, so the count of two below covers just this delete:
        // the question and the refusal.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Cancella));
        QCOMPARE(w.messages().size(), 2);
        // Compared in lower case, since PostgreSQL folds unquoted table names to lower case while
        // SQLite keeps them as written.
        QCOMPARE(w.messages().at(1).toLower(),
                 QStringLiteral("impossibile eliminare: il record è usato da altri dati (protocollo)."));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM Gare WHERE RID = %1").arg(kFirst + 2)), 1);
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM DocumentazioneGare WHERE FK_Gara = %1").arg(kFirst + 2)),
                 1);
        QCOMPARE(w.rid(), QString::number(kFirst + 2));
    }

    // The award-state panels, the notes of page 2, the subcontract grid of page 14 and
    // the window's layout.
    void panelsAndLayout_data() { addEngineRows(); }
    void panelsAndLayout()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(kFirst)));
        // Tender 201 has state 1, which must select the "awarded" option.
        QCOMPARE(w.text("optAggiudicazioneSi"), QStringLiteral("1"));
        QVERIFY(w.press(ButtonState::Annulla));
        auto *tabs = w.child<QTabBar>("tbsGare");
        QCOMPARE(tabs->count(), 15);
        tabs->setCurrentIndex(1);
        auto *notes = w.child<QPlainTextEdit>("txtAnnotazioni");
        // In view the notes are read-only but not disabled, so a long text can still be scrolled
        // and copied.
        QVERIFY(notes->isVisible() && notes->isEnabled() && notes->isReadOnly());
        QVERIFY(w.child<QPlainTextEdit>("txtNoteRitiroDocumenti")->isReadOnly());
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(!notes->isReadOnly());
        tabs->setCurrentIndex(0);
        // While editing, a change of page moves the focus to the first field of that page, here
        // and on page 1 below.
        QCOMPARE(w.window()->focusWidget(), w.child("txtNumero"));
        tabs->setCurrentIndex(1);
        QCOMPARE(w.window()->focusWidget(), w.child("chkRitiroLista"));

        // isVisible is true only if all parents are shown too, so the page must be in front before
        // its grid can be checked.
        tabs->setCurrentIndex(13);
        auto *flx = w.child<QWidget>("flxOpereSubappalto");
        QVERIFY(!flx->isVisible());
        w.type("optParziale", QStringLiteral("1"));
        QVERIFY(flx->isVisible());
        w.type("optNessuna", QStringLiteral("1"));
        QVERIFY(!flx->isVisible());

        tabs->setCurrentIndex(0);
        const auto shown = [&](const char *name) { return w.child(name)->isVisible(); };
        // Each award state shows its own panel: awarded shows the contract date, not awarded the
        // winning firm with its zoom button, and excluded the reason.
        QVERIFY(!shown("pctImpresa") && shown("pctDataStipula") && !shown("pctMotivazione"));
        w.type("optAggiudicazioneNo", QStringLiteral("1"));
        QVERIFY(shown("pctImpresa") && shown("cmdZoom_1") && !shown("pctDataStipula") && !shown("pctMotivazione"));
        // Puts a firm in first, so that the check after the next switch shows it being cleared and
        // not just empty from the start.
        w.child<QLineEdit>("txtImpresa")->setText(QStringLiteral("78"));
        w.type("optEsclusa", QStringLiteral("1"));
        QVERIFY(!shown("pctImpresa") && !shown("cmdZoom_1") && shown("pctMotivazione"));
        QCOMPARE(w.text("txtImpresa"), QString());
        // Text and tag must be reset together: -1 stands for no reference, and an old tag would
        // still point to a firm the user no longer sees.
        QCOMPARE(w.child<QLineEdit>("txtImpresa")->property("tag").toString(), QStringLiteral("-1"));
        // Drops the changes, so that the layout is measured in view.
        QVERIFY(w.press(ButtonState::Annulla));

        // A larger window stretches the lists, a smaller one scrolls the content.
        tabs->setCurrentIndex(3);
        auto *categorie = w.child<QWidget>("flxCategorie");
        // The grid gets its size once the page has been laid out, so the test waits before it
        // takes the starting values.
        QTRY_VERIFY(categorie->height() > 0);
        const int before = categorie->height();
        const int width = categorie->width();
        w.window()->resize(800, 700);
        // From 600 x 503 to 800 x 700 the window gains 200 in width and 197 in height. Asking for
        // 150 leaves room for margins.
        QTRY_VERIFY(categorie->height() > before + 150 && categorie->width() > width + 150);
        auto *container = w.child<QScrollArea>("KtPanelContainer1");
        w.window()->resize(400, 300);
        QTRY_COMPARE(container->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(container->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The content keeps its design height instead of shrinking with the window, which is why
        // the scroll bars are needed.
        QVERIFY(w.child("picCont")->height() >= 493);
    }

    // The in-cell lists of the categories grid are filled once.
    void gridListsOnce_data() { addEngineRows(); }
    void gridListsOnce()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(-1)));
        // The second opening is the point of the test: lists filled at each opening would then
        // hold 8 and 16 entries instead of 4 and 8.
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.child<QComboBox>("cmbGrid")->count(), 4);
        QCOMPARE(w.child<QComboBox>("cmbGrid")->itemData(3).toInt(), 3);
        QCOMPARE(w.child<QComboBox>("cmbGridClassifica")->count(), 8);
        QCOMPARE(w.child<QComboBox>("cmbGridClassifica")->itemText(7), QStringLiteral("VIII"));
        // The data of this list counts from 1, so index 7 carries 8 for "VIII"; in the other list
        // index 3 carries 3.
        QCOMPARE(w.child<QComboBox>("cmbGridClassifica")->itemData(7).toInt(), 8);
    }
};

// Supplies main() with an application object for the widgets. The include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_frmGare)
#include "tst_frmgare.moc"
