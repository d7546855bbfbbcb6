// The articles on both engines: the menu's new article, cancel and delete leaving
// empty fields, NULL unit and brand, an existing code opening its article, and the
// unit's and the brand's "Nuovo" editors each filling only its own field while the
// same article is edited. frmUM is stood in for by the generic editor on UnitaMisura.

#include "BrowseStandIn.h"
#include "RecordWindowDriver.h"

#include <ButtonState.h>
#include <WindowRegistry.h>
#include <frmArticoli.h>
#include <frmSimpleForm.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace zelmor::test;

namespace {

using Window = RecordWindowDriver<frmArticoli>;

// The units editor as the article window opens it: a new record, key "UnitaMisura".
class UnitsStandIn : public frmSimpleForm {
public:
    // The request is const, so a copy is changed: table and caption both become "UnitaMisura", and
    // every other member, such as rid and startNew, reaches the base class as the opener set it.
    bool startMe(const OpenRequest &request) override
    {
        OpenRequest units = request;
        units.table = units.caption = QStringLiteral("UnitaMisura");
        return frmSimpleForm::startMe(units);
    }
};

// Puts factories for the two editor names in the registry while it lives and keeps a pointer to
// the window each one last created, so a test can drive editors that the article window opened
// itself. Declare it before the article window: locals are destroyed in reverse order, so the
// names stay registered until that window is gone.
struct Editors {
    Editors()
    {
        // The lambda captures this, so the object must stay where it was built while the name is
        // registered. Each call replaces the pointer, which means units is the editor opened last.
        WindowRegistry::instance().registerWindow(QStringLiteral("frmUM"), [this] {
            units = new UnitsStandIn;
            return units.data();
        });
        WindowRegistry::instance().registerWindow(QStringLiteral("frmSimpleForm"), [this] {
            brands = new frmSimpleForm;
            return brands.data();
        });
    }
    ~Editors()
    {
        // An editor that has already been destroyed has set its QPointer to null, and deleting
        // null does nothing. The names are then taken out because the registry is a singleton that
        // would otherwise keep lambdas pointing at a dead object.
        delete units;
        delete brands;
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmUM"));
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmSimpleForm"));
    }
    QPointer<frmSimpleForm> units;
    QPointer<frmSimpleForm> brands;
};

// The RIDs are written out so that the article can name its unit (101) and brand (7) directly;
// both rows go in before the article that refers to them.
void addData(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (101, 'PZ', 'PEZZI')"));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (7, 'M1', 'MARCA 1')"));
    s.exec(QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_UnitaMisura, FK_Marca) "
                          "VALUES (120, 'VITE', 'Vite', 101, 7)"));
}

OpenRequest menu()
{
    OpenRequest request;
    request.rid = -1;
    request.startNew = true;
    return request;
}

// Sends the focus-out straight to the field, so the code that runs on leaving it is reached
// without the window being active or the field holding real focus. sendEvent returns after
// delivery and takes no ownership, hence the event on the stack.
void leave(Window &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

// The description is derived from the code, so "KG" is stored with "KG NUOVO", the text the unit's
// label is later compared with.
void saveNewRecord(frmSimpleForm *editor, const QString &code)
{
    editor->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->setText(code);
    editor->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(code + QStringLiteral(" NUOVO"));
    QVERIFY(editor->saveRecord());
}

} // namespace

class tst_frmArticoli : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the test once for each row
    // it added.
    void newCancelDelete_data() { addEngineRows(); }
    void newCancelDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        Window w(session, QStringLiteral("frmArticoli"), QStringLiteral("1110"));
        QVERIFY(w.open(menu()));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
        // VITE is stored in the table, yet cancelling a new article opened from the menu does not
        // load it: the fields are empty and the title is the plain caption.
        QCOMPARE(w.text("txtCodice"), QString());
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Articoli"));

        // No unit and no brand: NULL, and the article shows with empty tags.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("DADO"));
        w.type("txtDescrizione", QStringLiteral("Dado esagonale"));
        QVERIFY(w.press(ButtonState::Salva));
        // The count is taken in the database and not from the window, so a 0 or -1 stored in place
        // of NULL would give 0 rows and fail.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE CODICE = 'DADO' AND "
                                               "FK_UnitaMisura IS NULL AND FK_Marca IS NULL")).toInt(),
                 1);
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Articolo: Dado esagonale"));
        QCOMPARE(w.child("txtUnitaMisura")->property("tag").toString(), QString());
        QCOMPARE(w.buttons(), QStringLiteral("110010000100"));

        // An existing code typed into a new article opens it in edit.
        QVERIFY(w.press(ButtonState::Nuovo));
        // VITE is the seeded article 120. Its unit 101 and brand 7 must come back as "PZ" and
        // "MARCA 1", which shows that the whole record was loaded and not just the code matched.
        w.type("txtCodice", QStringLiteral("VITE"));
        leave(w, "txtCodice");
        QCOMPARE(w.text("txtDescrizione"), QStringLiteral("Vite"));
        QCOMPARE(w.text("txtUnitaMisura"), QStringLiteral("PZ"));
        QCOMPARE(w.text("lblMarca"), QStringLiteral("MARCA 1"));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QVERIFY(w.press(ButtonState::Annulla));

        // A delete leaves empty fields.
        w.answers().answer(zelmor::ui::vbYes);
        // The cancel above ended the edit but kept VITE as the current record, so this deletes
        // VITE. The answer is queued first because the question comes up while the press is still
        // running.
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE CODICE = 'VITE'")).toInt(), 0);
        QCOMPARE(w.text("txtCodice"), QString());
        QCOMPARE(w.rid(), QStringLiteral("-1"));
        // The same pattern as after the first cancel: with rid -1 and no text, a delete ends in
        // the same state as cancelling a new article.
        QCOMPARE(w.buttons(), QStringLiteral("100000000100"));
    }

    void newEditors_data() { addEngineRows(); }
    void newEditors()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addData(session);
        // The units editor is opened under the name frmUM, but its rights are looked for under the
        // generic form's name with the table in brackets, as for the brands.
        session.grant(QStringLiteral("frmSimpleForm(UnitaMisura)"), QStringLiteral("1110"));
        session.grant(QStringLiteral("frmSimpleForm(Marche)"), QStringLiteral("1110"));
        Editors editors;
        BrowseStandIn browse;
        Window w(session, QStringLiteral("frmArticoli"), QStringLiteral("1110"));
        QVERIFY(w.open(menu()));

        // Both editors open: each fills only its own field.
        browse.answer(-1).answer(-1);
        // Each click uses up one queued answer, and -1 leads to the editor for a new record. The
        // units are browsed first, so requests.at(0) below is theirs.
        w.child<QPushButton>("cmdSfoglia_1")->click();
        w.child<QPushButton>("cmdSfoglia_2")->click();
        QVERIFY(editors.units && editors.brands);
        QCOMPARE(browse.requests.at(0).sql, QStringLiteral("SELECT RID, Codice, Descrizione FROM UnitaMisura ORDER BY "
                                                           "Descrizione"));
        QVERIFY(browse.requests.at(0).showNew);
        // The brand is saved first although its editor was opened second, so filling by order of
        // opening would put M2 in the unit field, which is checked to be still empty.
        saveNewRecord(editors.brands, QStringLiteral("M2"));
        editors.brands->close();
        QCOMPARE(w.text("txtMarca"), QStringLiteral("M2"));
        QCOMPARE(w.text("txtUnitaMisura"), QString());
        saveNewRecord(editors.units, QStringLiteral("KG"));
        editors.units->close();
        QCOMPARE(w.text("txtUnitaMisura"), QStringLiteral("KG"));
        QCOMPARE(w.text("lblUnitaMisura"), QStringLiteral("KG NUOVO"));
        QCOMPARE(w.text("txtMarca"), QStringLiteral("M2"));

        // An editor closed unsaved changes nothing.
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_1")->click();
        editors.units->close();
        QCOMPARE(w.text("txtUnitaMisura"), QStringLiteral("KG"));

        // A unit saved after the article was cancelled fills nothing.
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_1")->click();
        // The editor stays open while its article is cancelled and another is begun. MT is really
        // stored, but the new article's unit field must stay empty, because the editor belongs to
        // the article that was given up.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Nuovo));
        saveNewRecord(editors.units, QStringLiteral("MT"));
        editors.units->close();
        QCOMPARE(w.text("txtUnitaMisura"), QString());
    }
};

// The test class is declared in this .cpp, so its moc output has to be included here; without it
// the Q_OBJECT members would have no definition.
QTEST_MAIN(tst_frmArticoli)
#include "tst_frmarticoli.moc"
