// The contact window's lookups on both engines: the searches of F3 and the browse
// buttons with the rows they list, the "Nuovo" editors, the new call and the zoom
// buttons, the municipality pickers and the pages.

#include "ContattiFixture.h"

#include <BrowseStandIn.h>
#include <ContactWindows.h>
#include <FrameworkWindows.h>
#include <Globals.h>
#include <ModalClicker.h>
#include <RecordingDesktop.h>
#include <RecordingWindow.h>
#include <Recordset.h>
#include <WindowRegistry.h>
#include <frmSimpleForm.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>

#include <algorithm>
#include <tuple>

using namespace zelmor::test;

namespace {

// The bank category for one scope.
struct BankGroup {
    explicit BankGroup(qint32 group) { GrpBanca = group; }
    ~BankGroup() { GrpBanca = 0; }
};

const QString kCodeTables = QStringLiteral("SELECT RID, CODICE, Descrizione FROM ");
const QString kCompanies = QStringLiteral(
    "SELECT Contatti.RID, Contatti.Numero as Progressivo, Contatti.Denominazione, CategorieContatti.Descrizione "
    "FROM Contatti LEFT JOIN CategorieContatti ON Contatti.FK_Categoria = CategorieContatti.RID "
    "WHERE Contatti.PersonaFisica = 0 AND (Contatti.FK_Utente = ? OR Contatti.Privato = 0)");
const QString kBanks = QStringLiteral(
    "SELECT C.RID, C.NUMERO as Codice, C.DENOMINAZIONE as Descrizione, C.Indirizzo, B.Agenzia FROM Contatti C "
    "LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID WHERE C.FK_CATEGORIA = ? AND B.PERSONALE = 0 "
    "AND (C.FK_Utente = ? OR C.Privato = 0) ORDER BY C.DENOMINAZIONE");

// Banks of category 3 (RID 120-124): a listed one, the firm's own account, one without
// a bank row, one private to the other user and one private to the current user.
void addBanks(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (3, 'BAN', 'Banche')"));
    s.exec(
        QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, FK_Categoria, Privato, "
                       "FK_Utente) VALUES (120, 50, 0, 'Banca Uno', 3, 0, 5), (121, 51, 0, 'Conto Nostro', 3, 0, 5), "
                       "(122, 52, 0, 'Banca Senza', 3, 0, 5), (123, 53, 0, 'Banca Altrui', 3, -1, 5), "
                       "(124, 54, 0, 'Banca Mia', 3, -1, 0)"));
    s.exec(QStringLiteral("INSERT INTO Banche (FK_CONTATTO, AGENZIA, PERSONALE) VALUES (120, 'A1', 0), "
                          "(121, 'A2', -1), (123, 'A3', 0), (124, 'A4', 0)"));
}

// The fixture gives its code rows their keys; on PostgreSQL the identity of a new row
// must start past them.
void identityPastFixture(const TestDatabase &db, TestSession &s, const QStringList &tables)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    for (const QString &table : tables)
        s.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'rid'), 100)").arg(table.toLower()));
}

QList<int> ridsOf(TestSession &s, const BrowseRequest &request)
{
    QList<int> rids;
    const auto rs = zelmor::ado::Recordset::open(request.sql, s.database().connection(), request.values.values());
    for (; !rs->eof(); rs->MoveNext())
        rids << rs->value(0).toInt();
    std::sort(rids.begin(), rids.end());
    return rids;
}

// The top-level windows of that class now shown that were not in before.
template <class T>
QList<T *> newWindows(const QWidgetList &before)
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible() && !before.contains(w))
            found << t;
    return found;
}

// Closes every window the test opened besides the one driven, before its database goes.
void closeOthers(const Contatti &w)
{
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != w.window() && (qobject_cast<RecordFormBase *>(other) || qobject_cast<RecordingWindow *>(other)))
            other->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RecordingWindow::started().clear();
}

QTabBar *tabs(const Contatti &w)
{
    return w.child<QTabBar>("tbsContatti");
}

// Types into the city (the window active again after the last list) and leaves it by Tab.
void leaveCity(const Contatti &w, const char *box, const QString &text)
{
    QVERIFY(activate(w));
    typeAndTab(w, box, text);
}

// The pick list's entries and caption, then the entry chosen (none: Escape).
struct Picked {
    int shown = 0;
    QStringList entries;
    QString caption;
};

void pickLater(Picked &picked, const QString &choose)
{
    zelmor::ui::test::onModal([&picked, choose](QWidget *dialog) {
        ++picked.shown;
        auto *list = dialog->findChild<QListView *>(QStringLiteral("lstElenco"));
        picked.entries.clear();
        for (int i = 0; list && i < list->model()->rowCount(); ++i)
            picked.entries << list->model()->index(i, 0).data().toString();
        picked.caption = dialog->windowTitle();
        const int found = int(picked.entries.indexOf(choose));
        if (!choose.isEmpty() && found >= 0) {
            list->setCurrentIndex(list->model()->index(found, 0));
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QTest::keyClick(list, Qt::Key_Escape);
        }
    });
}

} // namespace

class tst_frmContattiLookups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        SEP_SQL = QStringLiteral("\u00A4");
        registerContactWindows();
        registerFrameworkWindows();
        for (const char *type : {"frmChiamata", "frmPagamenti"})
            WindowRegistry::instance().registerWindow(QLatin1String(type),
                                                      [type] { return new RecordingWindow(QLatin1String(type)); });
    }
    void init() { RecordingWindow::started().clear(); }

    // F3 with any modifier and the browse button open the field's search; a chosen row
    // fills the field and gives it the focus, a cancel changes nothing; in view F3
    // opens the contact search only.
    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        addBanks(session);
        const BankGroup banks(3);
        BrowseStandIn browse;
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(103)));
        QVERIFY(activate(w));
        const struct {
            const char *box;
            const char *label;
            int page;
            int index;
            QString sql;
            QVariantList values;
            bool showNew;
            qint32 chosen;
            QString code;
            QString description;
        } fields[] = {
            {"txtCategoria", "lblCategoria", 0, 1, kCodeTables + "CategorieContatti", {}, true, 2, "FOR", "Fornitori"},
            {"txtSocietà", "lblSocietà", 0, 2, kCompanies, {0}, false, 105, "15", "Contatto E"},
            {"txtNazione", "lblNazione", 1, 3, kCodeTables + "Nazioni", {}, true, 2, "FR", "Francia"},
            {"txtNazioneCasa", "lblNazioneCasa", 1, 4, kCodeTables + "Nazioni", {}, true, 1, "IT", "Italia"},
            {"txtCCBancarie", "lblCCBancarie", 4, 6, kBanks, {3, 0}, false, 120, "50", "Banca Uno"},
            {"txtModPagamento", "lblModPagamento", 4, 7, kCodeTables + "Pagamenti", {}, true, 1, "RB30", "Ri.Ba. 30"},
        };
        for (const auto &f : fields) {
            const QString name = QString::fromUtf8(f.box);
            tabs(w)->setCurrentIndex(f.page);
            auto *box = named<QLineEdit>(w, f.box);
            auto *button = w.child<QPushButton>(qPrintable(QStringLiteral("cmdSfoglia_%1").arg(f.index)));
            QVERIFY2(box && button, f.box);
            box->setFocus();
            const qsizetype before = browse.requests.size();
            for (const auto modifier : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier})
                QTest::keyClick(box, Qt::Key_F3, modifier);
            button->click();
            QCOMPARE(browse.requests.size(), before + 4);
            for (qsizetype i = before; i < browse.requests.size(); ++i) {
                const BrowseRequest &r = browse.requests.at(i);
                QCOMPARE(r.sql, f.sql);
                QCOMPARE(r.values.values(), f.values);
                QCOMPARE(r.showNew, f.showNew);
                QCOMPARE(r.currentRID, 0);
                QVERIFY(!r.filterFirst);
                QCOMPARE(r.filterColumn, qint16(2));
                QCOMPARE(r.caption, QString());
            }
            // Chosen: filled by ID, focus back in the box; cancelled: nothing changes.
            tabs(w)->setFocus();
            browse.answer(f.chosen);
            button->click();
            QCOMPARE(box->text(), f.code);
            QCOMPARE(named<QLabel>(w, f.label)->text(), f.description);
            QCOMPARE(tagOf(w, f.box), QString::number(f.chosen));
            QVERIFY2(box->hasFocus(), f.box);
            tabs(w)->setFocus();
            button->click();
            QCOMPARE(box->text(), f.code);
            QCOMPARE(tagOf(w, f.box), QString::number(f.chosen));
            QVERIFY(tabs(w)->hasFocus());
            Q_UNUSED(name)
        }
        QVERIFY(w.messages().isEmpty());

        // In view F3 on a lookup is the contact search; its button opens nothing.
        QVERIFY(w.press(ButtonState::Annulla));
        tabs(w)->setCurrentIndex(0);
        const qsizetype before = browse.requests.size();
        QTest::keyClick(named<QLineEdit>(w, "txtCategoria"), Qt::Key_F3);
        w.child<QPushButton>("cmdSfoglia_1")->click();
        QCOMPARE(browse.requests.size(), before + 1);
        QVERIFY(browse.requests.last().sql.startsWith(
            QStringLiteral("SELECT Contatti.RID, CategorieContatti.Descrizione as Categoria, ")));
        QCOMPARE(tagOf(w, "txtCategoria"), QStringLiteral("1"));
    }

    // The company and bank searches list only what the user may see.
    void searchRows_data() { addEngineRows(); }
    void searchRows()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        addBanks(session);
        const BankGroup banks(3);
        BrowseStandIn browse;
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        w.child<QPushButton>("cmdSfoglia_2")->click();
        w.child<QPushButton>("cmdSfoglia_6")->click();
        QCOMPARE(browse.requests.size(), 2);
        // Companies: 105 has no category, 101-104 are persons, 111 and 123 are the
        // other user's private contacts.
        QCOMPARE(ridsOf(session, browse.requests.at(0)),
                 (QList<int>{105, 106, 107, 108, 109, 110, 112, 120, 121, 122, 124}));
        // Banks: 121 is the firm's own account, 122 has no bank row.
        QCOMPARE(ridsOf(session, browse.requests.at(1)), (QList<int>{120, 124}));
    }

    // "Nuovo" in the category and nation searches opens the code-table editor on a new
    // record; its saved record fills the field only while the same entry is edited.
    void newEditors_data() { addEngineRows(); }
    void newEditors()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        identityPastFixture(db, session, {QStringLiteral("CategorieContatti"), QStringLiteral("Nazioni")});
        for (const char *key : {"CategorieContatti", "Nazioni", "NazioniCasa"})
            session.grant(QStringLiteral("frmSimpleForm(%1)").arg(QLatin1String(key)), QStringLiteral("1110"));
        BrowseStandIn browse;
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(103)));
        QVERIFY(activate(w));
        int made = 0;
        // "Nuovo" chosen in the search behind that button; the editor it opened gets a
        // code and a description.
        const auto editorOf = [&](const char *button) -> frmSimpleForm * {
            const QWidgetList before = QApplication::topLevelWidgets();
            browse.answer(-1);
            w.child<QPushButton>(button)->click();
            const QList<frmSimpleForm *> opened = newWindows<frmSimpleForm>(before);
            if (opened.size() != 1)
                return nullptr;
            frmSimpleForm *editor = opened.first();
            const QString code = QStringLiteral("N%1").arg(++made);
            editor->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->setText(code);
            QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("txtDescrizione")),
                             QStringLiteral("nuova ") + code);
            return editor;
        };
        const auto saveAndClose = [](frmSimpleForm *editor) {
            const bool saved = editor->saveRecord();
            editor->close();
            return saved;
        };
        const auto ridOf = [&](const char *table, const QString &code) {
            return w.scalar(QStringLiteral("SELECT RID FROM %1 WHERE CODICE = '%2'").arg(QLatin1String(table), code))
                .toInt();
        };

        // Opened on a new record of the categories, "Categorie Contatti", the
        // description in capitals; saved and closed: the category is the contact's.
        QPointer<frmSimpleForm> editor = editorOf("cmdSfoglia_1");
        QVERIFY(editor);
        QSignalSpy unload(editor.data(), &RecordFormBase::evtUnloadWithRecord);
        QCOMPARE(editor->mode(), RecordFormBase::Mode::New);
        QCOMPARE(editor->shownRID(), -1);
        QVERIFY(editor->windowTitle().startsWith(QStringLiteral("Categorie Contatti")));
        QVERIFY(saveAndClose(editor));
        QCOMPARE(unload.count(), 1);
        QCOMPARE(unload.at(0).at(0).toString(), QStringLiteral("CategorieContatti"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT DESCRIZIONE FROM CategorieContatti WHERE CODICE = 'N1'")).toString(),
                 QStringLiteral("NUOVA N1"));
        QCOMPARE(w.text("txtCategoria"), QStringLiteral("N1"));
        QCOMPARE(tagOf(w, "txtCategoria"), QString::number(ridOf("CategorieContatti", QStringLiteral("N1"))));
        QCOMPARE(w.text("lblCategoria"), QStringLiteral("NUOVA N1"));

        // Closed without a save, or after a cancel, a save or a move of the contact:
        // the field stays, the category is stored all the same.
        const auto unchangedAfter = [&](const std::function<void()> &step) {
            QPointer<frmSimpleForm> late = editorOf("cmdSfoglia_1");
            if (!late)
                return false;
            const QString code = late->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text();
            step();
            const QString shown = w.text("txtCategoria");
            const bool saved = saveAndClose(late);
            return saved && ridOf("CategorieContatti", code) > 0 && w.text("txtCategoria") == shown &&
                   w.text("txtCategoria") != code;
        };
        QPointer<frmSimpleForm> dropped = editorOf("cmdSfoglia_1");
        QVERIFY(dropped);
        dropped->close();
        QCOMPARE(w.text("txtCategoria"), QStringLiteral("N1"));
        QVERIFY(unchangedAfter([&] {
            w.press(ButtonState::Annulla);
            w.press(ButtonState::Modifica);
        }));
        QVERIFY(unchangedAfter([&] {
            QVERIFY(w.press(ButtonState::Salva));
            w.press(ButtonState::Modifica);
        }));
        QVERIFY(unchangedAfter([&] {
            w.press(ButtonState::Annulla);
            w.press(ButtonState::Successivo);
            w.press(ButtonState::Modifica);
        }));
        QCOMPARE(w.rid(), QStringLiteral("104"));

        // Of two editors only the one opened last fills the field.
        QPointer<frmSimpleForm> older = editorOf("cmdSfoglia_1");
        QPointer<frmSimpleForm> newer = editorOf("cmdSfoglia_1");
        QVERIFY(older && newer);
        const QString newerCode = newer->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text();
        QVERIFY(saveAndClose(newer));
        QVERIFY(saveAndClose(older));
        QCOMPARE(w.text("txtCategoria"), newerCode);

        // The office nation fills txtNazione only, the home nation txtNazioneCasa only.
        tabs(w)->setCurrentIndex(1);
        for (const auto &[button, filled, other] : {std::tuple{"cmdSfoglia_3", "txtNazione", "txtNazioneCasa"},
                                                    std::tuple{"cmdSfoglia_4", "txtNazioneCasa", "txtNazione"}}) {
            const QString otherText = w.text(other);
            QPointer<frmSimpleForm> nation = editorOf(button);
            QVERIFY(nation);
            QVERIFY(nation->windowTitle().startsWith(QStringLiteral("Nazioni")));
            const QString code = nation->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text();
            QVERIFY(saveAndClose(nation));
            QCOMPARE(w.text(filled), code);
            QCOMPARE(tagOf(w, filled), QString::number(ridOf("Nazioni", code)));
            QCOMPARE(w.text(other), otherText);
        }

        // Payment terms: their own editor, whose record 4 fills the field.
        session.exec(QStringLiteral("INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (4, 'RD', 'Rimessa')"));
        tabs(w)->setCurrentIndex(4);
        browse.answer(-1);
        w.child<QPushButton>("cmdSfoglia_7")->click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        const RecordingWindow::Start start = RecordingWindow::started().at(0);
        QCOMPARE(start.type, QStringLiteral("frmPagamenti"));
        QCOMPARE(start.request.rid, -1);
        QVERIFY(start.request.startNew);
        QCOMPARE(start.request.key, QStringLiteral("Pagamenti"));
        QVERIFY(start.window);
        emit start.window->evtUnloadWithRecord(QStringLiteral("Pagamenti"), 4);
        QCOMPARE(w.text("txtModPagamento"), QStringLiteral("RD"));
        QCOMPARE(w.text("lblModPagamento"), QStringLiteral("Rimessa"));
        QCOMPARE(tagOf(w, "txtModPagamento"), QStringLiteral("4"));
        QVERIFY(w.messages().isEmpty());
        closeOthers(w);
    }

    // The new call and the zooms, in view: each opens its own window (or mail and
    // web) when its field holds a record, nothing on an empty one.
    void callAndZoom_data() { addEngineRows(); }
    void callAndZoom()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        for (const char *key : {"CategorieContatti", "Nazioni"})
            session.grant(QStringLiteral("frmSimpleForm(%1)").arg(QLatin1String(key)), QStringLiteral("1000"));
        session.exec(QStringLiteral("UPDATE Contatti SET FK_Contatto = 105, Email = 'info@esempio.it', "
                                    "SitoWeb = 'www.esempio.it' WHERE RID = 101"));
        zelmor::office::RecordingDesktop desktop;
        Contatti w(session, kContatti, QStringLiteral("1000"));
        QVERIFY(w.open(byId(101)));
        QVERIFY(!w.window()->isEditing());

        const auto opened = [&](const char *button) {
            const QWidgetList before = QApplication::topLevelWidgets();
            w.child<QPushButton>(button)->click();
            return newWindows<RecordFormBase>(before);
        };
        QVERIFY(opened("cmdSfoglia_5").isEmpty());
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().at(0).type, QStringLiteral("frmChiamata"));
        QCOMPARE(RecordingWindow::started().at(0).request.rid, -1);
        QCOMPARE(RecordingWindow::started().at(0).request.contactRID, 101);

        const auto shows = [&](const char *button, const QString &type, qint32 rid, const QString &title) {
            const QList<RecordFormBase *> windows = opened(button);
            return windows.size() == 1 && windows.at(0)->objectName() == type && windows.at(0)->shownRID() == rid &&
                   windows.at(0)->windowTitle().startsWith(title);
        };
        QVERIFY(shows("cmdZoom_1", kContatti, 105, QStringLiteral("Contatti: Contatto E")));
        QVERIFY(shows("cmdZoom_0", QStringLiteral("frmSimpleForm"), 1, QStringLiteral("Categorie Contatti")));
        QVERIFY(shows("cmdZoom_2", QStringLiteral("frmSimpleForm"), 1, QStringLiteral("Nazioni")));
        QVERIFY(shows("cmdZoom_5", QStringLiteral("frmSimpleForm"), 2, QStringLiteral("Nazioni")));
        w.child<QPushButton>("cmdZoom_3")->click();
        QCOMPARE(desktop.mails().size(), 1);
        QCOMPARE(desktop.mails().at(0).to, QStringList{QStringLiteral("info@esempio.it")});
        w.child<QPushButton>("cmdZoom_4")->click();
        QCOMPARE(desktop.opened(), QList<QUrl>{QUrl(QStringLiteral("http://www.esempio.it"))});
        QCOMPARE(w.text("txtSitoWeb"), QStringLiteral("www.esempio.it"));

        // Without a company, category or nation, and on a new contact: nothing opens.
        QVERIFY(w.open(byId(105)));
        for (const char *button : {"cmdZoom_0", "cmdZoom_1", "cmdZoom_2", "cmdZoom_5"})
            QVERIFY2(opened(button).isEmpty(), button);
        session.grant(kContatti, QStringLiteral("1100"));
        QVERIFY(w.open(byId(-1)));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::New);
        w.child<QPushButton>("cmdSfoglia_5")->click();
        QCOMPARE(RecordingWindow::started().size(), 1);
        QVERIFY(w.messages().isEmpty());
        closeOthers(w);
    }

    // Leaving a city lists the municipalities that begin with its text; the choice
    // sets post code, city and province of that address.
    void comuni_data() { addEngineRows(); }
    void comuni()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        QStringList rows{QStringLiteral("('ROMA', '00100', 'RM')"),   QStringLiteral("('AROMA', '11111', 'AA')"),
                         QStringLiteral("('MILANO', '20100', 'MI')"), QStringLiteral("('D''ARCO', '38062', 'TN')"),
                         QStringLiteral("('DARFO', '25047', 'BS')"),  QStringLiteral("('50% PAESE', '1', 'XX')"),
                         QStringLiteral("('500 PAESE', '2', 'XX')")};
        for (int i = 1; i < 150; ++i)
            rows << QStringLiteral("('ROMANO %1', '0%1', 'RM')").arg(i, 3, 10, QLatin1Char('0'));
        session.exec(QStringLiteral("INSERT INTO Comuni (DESCRIZIONE, CAP, PROVINCIA) VALUES ") + rows.join(u','));
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        tabs(w)->setCurrentIndex(1);

        Picked picked;
        pickLater(picked, QStringLiteral("ROMA"));
        leaveCity(w, "txtCitta", QStringLiteral("rom"));
        QCOMPARE(picked.shown, 1);
        QCOMPARE(picked.caption, QStringLiteral("Seleziona Elenco [INVIO per confermare - ESC per uscire]"));
        QCOMPARE(picked.entries.size(), 100);
        QCOMPARE(picked.entries.first(), QStringLiteral("ROMA"));
        QCOMPARE(picked.entries.at(1), QStringLiteral("ROMANO 001"));
        QCOMPARE(picked.entries.last(), QStringLiteral("ROMANO 099"));
        QCOMPARE(w.text("TxtCAP"), QStringLiteral("00100"));
        QCOMPARE(w.text("txtCitta"), QStringLiteral("ROMA"));
        QCOMPARE(w.text("txtProvincia"), QStringLiteral("RM"));

        // ESC keeps what was typed; leaving the unchanged text opens the list again.
        pickLater(picked, QString());
        leaveCity(w, "txtCitta", QStringLiteral("rom"));
        QCOMPARE(picked.shown, 2);
        QCOMPARE(w.text("txtCitta"), QStringLiteral("rom"));
        QCOMPARE(w.text("TxtCAP"), QStringLiteral("00100"));
        pickLater(picked, QString());
        leaveCity(w, "txtCitta", QStringLiteral("rom"));
        QCOMPARE(picked.shown, 3);

        // The home city fills the home fields only.
        pickLater(picked, QStringLiteral("ROMA"));
        leaveCity(w, "txtCittaCasa", QStringLiteral("Rom"));
        QCOMPARE(picked.shown, 4);
        QCOMPARE(w.text("txtCAPCasa"), QStringLiteral("00100"));
        QCOMPARE(w.text("txtCittaCasa"), QStringLiteral("ROMA"));
        QCOMPARE(w.text("txtProvinciaCasa"), QStringLiteral("RM"));
        QCOMPARE(w.text("txtCitta"), QStringLiteral("rom"));

        // Quote and percent are searched as typed.
        for (const auto &[typed, found] :
             {std::pair{"d'a", QStringList{"D'ARCO"}}, std::pair{"50%", QStringList{"50% PAESE"}}}) {
            pickLater(picked, QString());
            leaveCity(w, "txtCitta", QString::fromUtf8(typed));
            QCOMPARE(picked.entries, found);
        }
        QCOMPARE(picked.shown, 6);

        // A save with the focus in the city checks nothing there.
        w.answers().answer(zelmor::ui::vbOK);
        w.child<QLineEdit>("txtCitta")->setFocus();
        QVERIFY(!w.press(ButtonState::Salva));
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(picked.shown, 6);
        w.answers().clear();

        // Another window activated while the city has the focus: no list.
        auto *city = w.child<QLineEdit>("txtCitta");
        city->setFocus();
        city->setText(QStringLiteral("rom"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::qWait(50);
        QCOMPARE(picked.shown, 6);
        QCOMPARE(w.text("txtCitta"), QStringLiteral("rom"));
        QVERIFY(w.messages().isEmpty());
    }

    // The pages switch in both modes; in edit the first three focus their field, the
    // fifth nothing; the buttons over a page show with it and work in view.
    void pages_data() { addEngineRows(); }
    void pages()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        BrowseStandIn browse;
        Contatti w(session, kContatti);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(activate(w));
        const QStringList captions{"&Generale", "&Indirizzi", "A&nnotazioni", "&Allegati", "A&ltre informazioni"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs(w)->tabText(i), captions.at(i));
        const auto focusOn = [&](int page) {
            tabs(w)->setCurrentIndex(page);
            QWidget *focused = QApplication::focusWidget();
            return focused ? focused->objectName() : QString();
        };
        // Edit: the focus starts on the tab strip and each page takes it.
        tabs(w)->setCurrentIndex(3);
        tabs(w)->setFocus();
        QCOMPARE(focusOn(4), QStringLiteral("tbsContatti"));
        QCOMPARE(focusOn(0), QStringLiteral("txtNumero"));
        QCOMPARE(focusOn(1), QStringLiteral("txtIndirizzo"));
        QCOMPARE(focusOn(2), QStringLiteral("txtAnnotazioni"));
        QCOMPARE(focusOn(0), QStringLiteral("txtNumero"));

        // View: the pages switch, the focus stays where it is.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(!w.window()->isEditing());
        tabs(w)->setFocus();
        for (int page : {1, 2, 4, 0}) {
            QCOMPARE(focusOn(page), QStringLiteral("tbsContatti"));
            QCOMPARE(w.window()->currentFrame(), page);
            QVERIFY(w.child<QWidget>(qPrintable(QStringLiteral("FraMain_%1").arg(page)))->isVisible());
        }

        // The buttons of pages 1 and 2 show with their page only, enabled in view.
        const QStringList first{"cmdSfoglia_0", "cmdZoom_0", "cmdZoom_1", "cmdSfoglia_5"};
        const QStringList second{"cmdZoom_2", "cmdZoom_3", "cmdZoom_4", "cmdZoom_5"};
        const auto shown = [&](const QStringList &names) {
            QStringList visible;
            for (const QString &name : names)
                if (auto *b = w.child<QPushButton>(qPrintable(name)); b && b->isVisible() && b->isEnabled())
                    visible << name;
            return visible;
        };
        for (const auto &[page, one, two] : {std::tuple{0, first, QStringList{}}, std::tuple{1, QStringList{}, second},
                                             std::tuple{2, QStringList{}, QStringList{}}}) {
            tabs(w)->setCurrentIndex(page);
            QCOMPARE(shown(first), one);
            QCOMPARE(shown(second), two);
        }
        // The notes fill their page.
        tabs(w)->setCurrentIndex(2);
        auto *notes = w.child<QPlainTextEdit>("txtAnnotazioni");
        QVERIFY(notes->height() > w.child<QWidget>("FraMain_2")->height() / 2);
    }
};

QTEST_MAIN(tst_frmContattiLookups)
#include "tst_frmcontatti_lookups.moc"
