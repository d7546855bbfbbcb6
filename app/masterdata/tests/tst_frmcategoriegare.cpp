// The tender categories: the base category as a mandatory lookup, the code kept as
// typed and editable on a stored category, a save that fails rolled back in edit,
// the find that searches nothing, the position of a new category and the opener that
// waits for a new one.

#include "CodeTableTest.h"

#include <frmCategorieGare.h>

#include <QSignalSpy>

using namespace zelmor::test;
using zelmor::ui::vbOK;

namespace {

const QString kName = QStringLiteral("frmCategorieGare");
using Driver = RecordWindowDriver<frmCategorieGare>;

// The database assigns the RID, so it is read back by code, which must therefore be unique within
// the test. "OG" gets the description "BASE OG", since arg() replaces both places of %1.
qint32 addBase(TestSession &session, const QString &code)
{
    session.exec(
        QStringLiteral("INSERT INTO CategoriePrincipaliGare (CODICE, DESCRIZIONE) VALUES ('%1', 'BASE %1')").arg(code));
    return session.scalar(QStringLiteral("SELECT RID FROM CategoriePrincipaliGare WHERE CODICE = '%1'").arg(code))
        .toInt();
}

// The base must be stored first, because its RID goes into the foreign key. The first arg() fills
// both places of %1 and the second fills %2: "OS5" is described as "Categoria OS5", the text the
// window titles and the duplicate check rely on.
qint32 addCategory(TestSession &session, const QString &code, qint32 base)
{
    session.exec(QStringLiteral("INSERT INTO CategorieGare (Codice, Descrizione, FK_CategoriaPrincipale) "
                                "VALUES ('%1', 'Categoria %1', %2)")
                     .arg(code)
                     .arg(base));
    return session.scalar(QStringLiteral("SELECT RID FROM CategorieGare WHERE Codice = '%1'").arg(code)).toInt();
}

// Types a category whose base category is typed and saved from its field.
void typeCategory(const Driver &w, const QString &code, const QString &description, const QString &base)
{
    w.type("txtCodice", code);
    w.type("txtDescrizione", description);
    // A widget gets the focus only in an active window, so the caller activates it first. The
    // focus then stays in the base field, and the save that follows has to take in its text
    // without the field having been left.
    w.child<QLineEdit>("txtCategoriaBase")->setFocus();
    w.type("txtCategoriaBase", base);
}

} // namespace

class tst_frmCategorieGare : public QObject {
    Q_OBJECT
private slots:
    void newCategory_data() { addEngineRows(); }
    void newCategory()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 base = addBase(session, QStringLiteral("OG"));
        addCategory(session, QStringLiteral("OS5"), base);
        addCategory(session, QStringLiteral("OS6"), base);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        // With rid -1 and no new record asked for, the window opens on a stored category, here
        // OS5, and the title is built from its description.
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Categoria di Base: Categoria OS5"));
        // The focus changes and key presses below need an active window.
        QVERIFY(activate(w.window()));
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Categorie Gare"));

        w.type("txtCodice", QStringLiteral("os1"));
        w.type("txtDescrizione", QStringLiteral("Edifici civili"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        // Code and description are filled in, so the base category is the one field the message
        // lists. The refused save leaves the new record open, and the same record is completed
        // below.
        QCOMPARE(w.messages().value(0), QStringLiteral("Attenzione:\n - Campo [Categoria di Base] Obbligatorio.\n"));

        // The notes have no keyboard wrapper: Enter starts a new line.
        auto *notes = w.child<QPlainTextEdit>("txtInformazioni");
        notes->setFocus();
        // Real key presses are sent because the point is what Enter does in this field; the stored
        // text must hold "\n" between the two lines.
        QTest::keyClicks(notes, QStringLiteral("riga 1"));
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("riga 2"));
        typeCategory(w, QStringLiteral("os1"), QStringLiteral("Edifici civili"), QStringLiteral("OG"));
        QVERIFY(w.press(ButtonState::Salva));
        // The code must come back as "os1", in the case it was typed. The expected map has its
        // column names in upper case, however the SELECT spells them.
        QCOMPARE(w.row(QStringLiteral("SELECT Codice, Descrizione, FK_CategoriaPrincipale, Informazioni FROM "
                                      "CategorieGare WHERE Codice = 'os1'")),
                 (QVariantMap{{"CODICE", "os1"},
                              {"DESCRIZIONE", "Edifici civili"},
                              {"FK_CATEGORIAPRINCIPALE", base},
                              {"INFORMAZIONI", "riga 1\nriga 2"}}));
        // Last inserted but first in order: "os1" comes before OS5 and OS6 when case is ignored.
        // By description, "Edifici civili" would come after both "Categoria" rows, and in a
        // case-sensitive byte order "os1" would also be third.
        QCOMPARE(w.position(), QStringLiteral("1 di 3"));
        QCOMPARE(w.text("lblCategoriaBase"), QStringLiteral("BASE OG"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Categoria di Base: Edifici civili"));
    }

    // The code of a stored category is editable; a refused save keeps the edit.
    void storedCode_data() { addEngineRows(); }
    void storedCode()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        ErrorWindowCloser closer;
        const qint32 base = addBase(session, QStringLiteral("OG"));
        const qint32 rid = addCategory(session, QStringLiteral("OS5"), base);
        addCategory(session, QStringLiteral("OS6"), base);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(rid)));
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(!w.child<QLineEdit>("txtCodice")->isReadOnly());
        w.type("txtCodice", QStringLiteral("Os7"));
        QVERIFY(w.press(ButtonState::Salva));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Codice FROM CategorieGare WHERE RID = %1").arg(rid)).toString(),
                 QStringLiteral("Os7"));
        // The category was first as OS5; as Os7 it belongs after OS6, so the position has to be
        // worked out again after the save.
        QCOMPARE(w.position(), QStringLiteral("2 di 2"));

        // Makes the next save fail in the database and not in the form's own checks. The index can
        // be created because the two descriptions still differ; the edit below then types the one
        // that OS6 already has.
        session.exec(QStringLiteral("CREATE UNIQUE INDEX UX_CategorieGare_D ON CategorieGare (Descrizione)"));
        QVERIFY(w.press(ButtonState::Modifica));
        // The code is changed together with the duplicate description so that both sides can be
        // checked afterwards: the window keeps the typed OS8 in edit mode, while the row still
        // holds Os7.
        w.type("txtCodice", QStringLiteral("OS8"));
        w.type("txtDescrizione", QStringLiteral("Categoria OS6"));
        w.answers().answer(vbOK);
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtCodice"), QStringLiteral("OS8"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT Codice FROM CategorieGare WHERE RID = %1").arg(rid)).toString(),
                 QStringLiteral("Os7"));
    }

    // The code check of a new row runs here too: a stored code opens that category.
    void storedCodeInNewRow_data() { addEngineRows(); }
    void storedCodeInNewRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 base = addBase(session, QStringLiteral("OG"));
        addCategory(session, QStringLiteral("OS5"), base);
        // The category looked for is the second one, so a window that simply went to the first
        // record would fail the rid check.
        const qint32 rid = addCategory(session, QStringLiteral("OS6"), base);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1, true)));
        QVERIFY(activate(w.window()));
        auto *codice = w.child<QLineEdit>("txtCodice");
        codice->setFocus();
        // Typed in lower case on purpose: the check finds OS6 regardless of case, and the field
        // then shows the code as stored. Tab makes the field lose real focus, which starts the
        // check.
        w.type("txtCodice", QStringLiteral("os6"));
        QTest::keyClick(codice, Qt::Key_Tab);
        QCOMPARE(w.rid(), QString::number(rid));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Edit);
        QCOMPARE(w.text("txtCodice"), QStringLiteral("OS6"));
        QCOMPARE(w.buttons(), QStringLiteral("001100000000"));
        // The stored category replaces the new row without a message being shown.
        QVERIFY(w.messages().isEmpty());
    }

    void findSearchesNothing_data() { addEngineRows(); }
    void findSearchesNothing()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        const qint32 base = addBase(session, QStringLiteral("OG"));
        addCategory(session, QStringLiteral("OS5"), base);
        addCategory(session, QStringLiteral("OS6"), base);
        Driver w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(opening(-1)));
        QVERIFY(w.press(ButtonState::Nuovo));
        w.type("txtCodice", QStringLiteral("OS6"));
        // OS6 exists, so a working search would find it. Both the button and the direct call must
        // return false, with the two keys still loaded and the typed code untouched.
        QVERIFY(!w.press(ButtonState::Trova));
        QVERIFY(!w.window()->findRecord(false));
        QCOMPARE(w.window()->recordKeys().size(), size_t(2));
        QCOMPARE(w.text("txtCodice"), QStringLiteral("OS6"));
    }

    void recordingOpener_data()
    {
        // Each engine gets two rows, one closed unsaved and one cancelled first. engineRows() has
        // to come before the flag's column, because every row streams the engine first and the
        // flag second.
        const auto engines = engineRows();
        QTest::addColumn<bool>("cancelled");
        for (const auto &[name, engine] : engines) {
            QTest::newRow(qPrintable(name + " unsaved")) << engine << false;
            QTest::newRow(qPrintable(name + " cancelled")) << engine << true;
        }
    }
    void recordingOpener()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(bool, cancelled);
        const qint32 base = addBase(session, QStringLiteral("OG"));
        const qint32 first = addCategory(session, QStringLiteral("OS5"), base);
        Driver w(session, kName, QStringLiteral("1110"));
        // Attached before the window opens, so an emission at any point up to the close is
        // recorded.
        QSignalSpy unload(w.window(), &RecordFormBase::evtUnloadWithRecord);
        const QString key = QStringLiteral("Categorie Gara");
        QVERIFY(w.open(opening(-1, true, key)));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Categorie Gare"));
        if (cancelled)
            QVERIFY(w.press(ButtonState::Annulla));
        w.window()->close();
        // The opener gets its own key back with a rid. Closing the unsaved new category gives -1;
        // cancelling first puts the window back on OS5, the one stored category, so its RID is
        // reported. If nothing was emitted, value(0) is an empty list and the comparison fails.
        QCOMPARE(unload.value(0), (QVariantList{key, cancelled ? first : -1}));
    }
};

// The windows under test are widgets, so the generated main has to create a QApplication before
// the first test runs.
QTEST_MAIN(tst_frmCategorieGare)
#include "tst_frmcategoriegare.moc"
