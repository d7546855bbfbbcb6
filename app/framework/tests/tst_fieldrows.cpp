// Rows that are declared fields and the zoom and "Nuovo" links of a lookup, on both
// engines, on a small contact window: what the rows write and find, the messages that
// name their labels, the linked record, mail and site opened from view, and the record
// a "Nuovo" editor hands back.

#include "RecordWindowDriver.h"
#include "RecordingWindow.h"
#include "TestSession.h"

#include <FieldRows.h>
#include <Globals.h>
#include <LookupLinks.h>
#include <Lookups.h>
#include <NewRecordEditor.h>
#include <RecordFormBase.h>
#include <RecordingDesktop.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Exercises declared form rows on a small contact window, from typed text to database columns and
// back. RowsWindow builds its text, flag and lookup rows and ties buttons to the category, mail
// and site; the Rows driver opens it, types, presses its buttons and collects its messages.
// Category windows are replaced by RecordingWindow, which keeps the request it was started with,
// and the desktop by RecordingDesktop, which keeps mails and addresses. The tests can thus read
// what a link asked for and, for "Nuovo", play the editor's reply by emitting its signal.
const QString kRights = QStringLiteral("frmProvaRighe");
const QString kCategories = QStringLiteral("frmProvaCategorie");

// The order counts: RowsWindow takes the mail box and the site box by position, 3 and 4, and a
// test compares the declared columns with it. The fifth value of the first row is the name used in
// messages, which differs on purpose from the caption "Nome" so that a test can tell which of the
// two is shown.
const TextRow kRows[] = {
    {"Denominazione", "txtDenominazione", "Nome", TextRow::Findable | TextRow::Mandatory, "Descrizione"},
    {"CodiceFiscale", "txtCodiceFiscale", "Codice Fiscale", TextRow::Findable | TextRow::Upper},
    {"Posizione", "txtPosizione", "Posizione", TextRow::None},
    {"Email", "txtEmail", "E-mail"},
    {"SitoWeb", "txtSitoWeb", "Sito Web"},
};

// Declares its fields in the order the rows are added: the five of kRows, then Privato, then
// FK_Categoria. The boxes and buttons are public so that the tests can click them and emit their
// signals directly.
class RowsWindow : public RecordFormBase {
public:
    RowsWindow()
    {
        setObjectName(kRights);
        auto *form = new QFormLayout(fraMain());
        boxes = addTextRows(form, fields(), kRows);
        privato = addFlagRow(form, fields(), QStringLiteral("Privato"), QStringLiteral("chkPrivato"),
                             QStringLiteral("Privato"));
        const LookupFieldRow row = addLookupFieldRow(form, fields(),
                                                     {QStringLiteral("Categoria"), QStringLiteral("txtCategoria"),
                                                      QStringLiteral("lblCategoria"), QStringLiteral("cmdSfoglia_1")},
                                                     QStringLiteral("FK_Categoria"), validaCategoriaContatto);
        categoria = row.field;
        // Brings the category table into the record's read, so that the code and description boxes
        // can be filled from the same row as FK_Categoria.
        row.declared->joins(QStringLiteral("CategorieContatti ct"));
        // One request serves both "Nuovo" and the zoom; its key is also the one the editor sends
        // back with the saved record.
        OpenRequest request;
        request.key = QStringLiteral("Categorie");
        openNewIn(categoria, new NewRecordEditor(this), kCategories, request);
        zoom = zoomToRecord(*this, QStringLiteral("cmdZoom_0"), QStringLiteral("Categoria"), categoria, kCategories,
                            request);
        // Positions in kRows: 3 is Email, 4 is SitoWeb. A row inserted before them shifts both.
        mail = zoomToMail(*this, QStringLiteral("cmdZoom_1"), QStringLiteral("E-mail"), boxes.at(3));
        web = zoomToWeb(*this, QStringLiteral("cmdZoom_2"), QStringLiteral("Sito Web"), boxes.at(4));
        for (QPushButton *button : {zoom, mail, web})
            form->addRow(button);
        setTable(QStringLiteral("Contatti"));
        // The prefix "c." has to match the alias given to Contatti here, while setTable() takes
        // the bare table name.
        setKeySource(QStringLiteral("Contatti c"), {}, QStringLiteral("c."));
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }
    // Opens the field list to the tests, which compare its columns with the order of the rows.
    const RecordFields &declared() const { return fields(); }
    using RecordFormBase::fraMain;

    QList<QLineEdit *> boxes;
    QCheckBox *privato = nullptr;
    LookupField *categoria = nullptr;
    QPushButton *zoom = nullptr;
    QPushButton *mail = nullptr;
    QPushButton *web = nullptr;
};

using Rows = RecordWindowDriver<RowsWindow>;

// A new record is asked for by rid -1 together with startNew, the same pair zoomsAndNew() expects
// in the request that "Nuovo" sends.
OpenRequest startNew()
{
    OpenRequest request;
    request.rid = -1;
    request.startNew = true;
    return request;
}

// The tests count on these numbers: CLI is 1 and FOR is 2, so typing FOR has to store 2 in
// FK_Categoria.
void addCategories(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'CLI', "
                                "'Clienti'), (2, 'FOR', 'Fornitori')"));
}

} // namespace

class tst_FieldRows : public QObject {
    Q_OBJECT
private slots:
    // With the name registered, opening the category window starts a RecordingWindow, whose
    // request can be inspected.
    void initTestCase() { RecordingWindow::registerTypes({"frmProvaCategorie"}); }
    // Qt Test calls this before each test function and each of its data rows, so the counts of
    // started windows begin at zero on the second engine too.
    void init() { RecordingWindow::deleteStarted(); }

    // The rows in their order with their captions; a save writes each column as its
    // kind says, a missing mandatory row is named by its label.
    void rowsWriteTheirColumns_data() { addEngineRows(); }
    void rowsWriteTheirColumns()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCategories(session);
        Rows w(session, kRights);
        auto *form = qobject_cast<QFormLayout *>(w.window()->fraMain()->layout());
        QCOMPARE(qobject_cast<QLabel *>(form->labelForField(w.child("txtCodiceFiscale")))->text(),
                 QStringLiteral("Codice Fiscale"));
        QCOMPARE(w.child<QCheckBox>("chkPrivato")->text(), QStringLiteral("Privato"));
        QStringList columns;
        // Five text columns, the flag, then the lookup: the declaration order follows the calls in
        // the RowsWindow constructor.
        for (const RecordField &field : w.window()->declared().all())
            columns << field.column();
        QCOMPARE(columns, (QStringList{"Denominazione", "CodiceFiscale", "Posizione", "Email", "SitoWeb", "Privato",
                                       "FK_Categoria"}));

        QVERIFY(w.open(startNew()));
        // The answer is set before the press, since the refused save shows its message during
        // press() itself.
        w.answers().answer(zelmor::ui::vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().size(), 1);
        // Denominazione was left empty. The message carries "Descrizione", the fifth value of its
        // row, and not the caption "Nome".
        QVERIFY2(w.messages().at(0).contains(QStringLiteral(" - Campo [Descrizione] Obbligatorio.")),
                 qPrintable(w.messages().at(0)));
        // Drops the expected message, so that the check at the end of the test speaks of the later
        // steps alone.
        w.answers().clear();

        w.type("txtDenominazione", QStringLiteral("Rossi"));
        // Sent as lower-case key strokes; the RSS found in the table shows that the Upper flag
        // took effect on the way.
        QTest::keyClicks(w.child("txtCodiceFiscale"), QStringLiteral("rss"));
        w.type("txtPosizione", QStringLiteral("Capo"));
        w.type("chkPrivato", QStringLiteral("1"));
        typeCode(w, QStringLiteral("FOR"));
        QVERIFY(w.press(ButtonState::Salva));
        const QVariantMap row = w.row(QStringLiteral("SELECT Denominazione, CodiceFiscale, Posizione, Privato, "
                                                     "FK_Categoria FROM Contatti WHERE Denominazione = 'Rossi'"));
        // The row is looked up by upper-case column names, although the query spells them in mixed
        // case.
        QCOMPARE(row.value(QStringLiteral("CODICEFISCALE")).toString(), QStringLiteral("RSS"));
        QCOMPARE(row.value(QStringLiteral("POSIZIONE")).toString(), QStringLiteral("Capo"));
        // A ticked flag is stored as -1, not 1.
        QCOMPARE(row.value(QStringLiteral("PRIVATO")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("FK_CATEGORIA")).toInt(), 2);
        // Read back with the joined code and description.
        w.press(ButtonState::Aggiorna);
        QCOMPARE(w.text("txtCategoria"), QStringLiteral("FOR"));
        QCOMPARE(w.text("lblCategoria"), QStringLiteral("Fornitori"));
        QVERIFY(w.messages().isEmpty());
    }

    // The query by example takes the findable rows only.
    void findableRows_data() { addEngineRows(); }
    void findableRows()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Denominazione, Posizione, Privato, FK_Utente) VALUES "
                                    "(1, 'Bianchi', 'Capo', 0, 0), (2, 'Verdi', 'Socio', 0, 0), "
                                    "(3, 'Bianco', 'Socio', 0, 0)"));
        Rows w(session, kRights);
        QVERIFY(w.open(startNew()));
        // Lower case on purpose: "bianc" has to find both Bianchi and Bianco.
        w.type("txtDenominazione", QStringLiteral("bianc"));
        // Posizione is not findable. Had it counted, Socio would have left Bianco alone and the
        // position would read "1 di 1" instead of "1 di 2".
        w.type("txtPosizione", QStringLiteral("Socio"));
        QVERIFY(w.press(ButtonState::Trova));
        QCOMPARE(w.position(), QStringLiteral("1 di 2"));
    }

    // From view: the zoom opens the category named in a window of its own (nothing
    // while none is), mail and site go to the desktop, the boxes keep their text;
    // "Nuovo" opens the editor on a new record whose saved record fills the field.
    void zoomsAndNew_data() { addEngineRows(); }
    void zoomsAndNew()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCategories(session);
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Denominazione, FK_Categoria, Email, SitoWeb, Privato, "
                                    "FK_Utente) VALUES (1, 'Bianchi', 1, 'b@esempio.it', 'www.esempio.it', 0, 0), "
                                    "(2, 'Verdi', NULL, NULL, NULL, 0, 0)"));
        // Made before the window, hence destroyed after it, so it is there for as long as the
        // window's buttons can be clicked.
        zelmor::office::RecordingDesktop desktop;
        Rows w(session, kRights, QStringLiteral("1000"));
        OpenRequest first;
        first.rid = 1;
        QVERIFY(w.open(first));
        QVERIFY(!w.window()->isEditing());
        w.window()->zoom->click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const RecordingWindow::Start zoomed = RecordingWindow::started().at(0);
        QCOMPARE(zoomed.type, kCategories);
        // The number of the category, taken from FK_Categoria of Bianchi; startNew has to stay
        // false, as an existing record is shown.
        QCOMPARE(zoomed.request.rid, 1);
        QVERIFY(!zoomed.request.startNew);
        QCOMPARE(zoomed.request.key, QStringLiteral("Categorie"));
        w.window()->mail->click();
        QCOMPARE(desktop.mails().size(), 1);
        QCOMPARE(desktop.mails().at(0).to, QStringList{QStringLiteral("b@esempio.it")});
        w.window()->web->click();
        QCOMPARE(desktop.opened(), QList<QUrl>{QUrl(QStringLiteral("http://www.esempio.it"))});
        QCOMPARE(w.text("txtSitoWeb"), QStringLiteral("www.esempio.it"));
        // Clears the zoom just checked, so that the empty list after the next click speaks for
        // contact 2 alone, whose category is Null.
        RecordingWindow::deleteStarted();

        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QStringLiteral("2"));
        w.window()->zoom->click();
        QVERIFY(RecordingWindow::started().isEmpty());

        session.grant(kRights, QStringLiteral("1100"));
        QVERIFY(w.open(first));
        QVERIFY(w.press(ButtonState::Modifica));
        // Emitted directly in place of the user's gesture; what is under test is the link that
        // openNewIn() made from this signal to the editor.
        emit w.window()->categoria->newRequested();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const RecordingWindow::Start editor = RecordingWindow::started().at(0);
        QCOMPARE(editor.request.rid, -1);
        QVERIFY(editor.request.startNew);
        // Checked first, because the next line emits a signal through this pointer.
        QVERIFY(editor.window);
        // Plays the editor closing after it saved category 2. The field held CLI from record 1, so
        // FOR and Fornitori can come only from this reply.
        emit editor.window->evtUnloadWithRecord(QStringLiteral("Categorie"), 2);
        QCOMPARE(w.text("txtCategoria"), QStringLiteral("FOR"));
        QCOMPARE(w.text("lblCategoria"), QStringLiteral("Fornitori"));
        QVERIFY(w.messages().isEmpty());
    }

private:
    // Types a category code and leaves the box, as the user does.
    static void typeCode(Rows &w, const QString &code)
    {
        auto *box = w.child<QLineEdit>("txtCategoria");
        box->setText(code);
        // setText() does not make the line edit emit editingFinished, so leaving the field is
        // called by hand; this is the step that turns the code into a category.
        w.window()->categoria->leave();
    }
};

QTEST_MAIN(tst_FieldRows)
#include "tst_fieldrows.moc"
