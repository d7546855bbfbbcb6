// The document master-list editors on both engines: the kinds, the rights, adding,
// removing and emptying, the save that writes only the user's changes, the closing
// question and the pick by double click.

#include "FailingInsert.h"
#include "TestSession.h"

#include <Globals.h>
#include <TenderWindows.h>
#include <TestResponder.h>
#include <WindowRegistry.h>
#include <frmListaDocumentazione.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::ui;

namespace {

const QString kName = QStringLiteral("frmListaDocumentazione");
const QString kAfter = QStringLiteral("frmListaDocumentazioneAfter");

// Owns one editor on the stack and reaches its widgets by object name, so the tests drive it as a
// user would. Each Lista is a fresh form that has loaded nothing until startMe() is called on it.
struct Lista {
    explicit Lista(frmListaDocumentazione::Editor editor = frmListaDocumentazione::Editor::General) : form(editor) {}
    frmListaDocumentazione form;
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        // The name and the type T must both match. Otherwise findChild() returns null, and the
        // helpers below use the result without a check.
        return form.findChild<T *>(name);
    }
    QListWidget *list() const { return child<QListWidget>(QStringLiteral("lstDocumentazione")); }
    // The index is part of the widget name. In these tests 0 empties the list, 2 adds the typed
    // text and 3 removes the selected item.
    QPushButton *action(int i) const { return child<QPushButton>(QStringLiteral("cmdAction_%1").arg(i)); }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // Goes through the text box and the button, so the form's own checks run. A refused text stays
    // in the box and an accepted one leaves it empty, which lets callers tell the two apart.
    void add(const QString &text)
    {
        child<QLineEdit>(QStringLiteral("txtDescrizione"))->setText(text);
        action(2)->click();
    }
};

// A pick of 0 leaves pickCode false, so the form opens as a plain editor. With pick 3 the request
// carries pickCode true and pickCodeValue 3.
OpenRequest kindOf(int kind, int pick = 0)
{
    OpenRequest request;
    request.kind = kind;
    request.pickCode = pick != 0;
    request.pickCodeValue = pick;
    return request;
}

// The descriptions are inserted out of alphabetical order, so a sorted list cannot come from
// insertion order. Row 12 has a null code. 'Relazione' stands in both tables, so a write that
// reaches the wrong table shows up.
void addDocuments(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO DocumentiDaProdurreOfferta (RID, CODICE, DESCRIZIONE) VALUES "
                          "(10, 'R', 'Relazione'), (11, 'C', 'Computo'), (12, NULL, 'Permesso')"));
    s.exec(QStringLiteral("INSERT INTO DocumentiDaProdurre (RID, DESCRIZIONE) VALUES (20, 'Relazione')"));
}

// Returns each row as "RID|CODICE|DESCRIZIONE", with a null code as an empty part, such as
// "12||Permesso". Because the RID is included, comparing two snapshots also detects a row that was
// deleted and inserted again with the same text.
QStringList stored(TestSession &s, const QString &table)
{
    QStringList rows;
    const auto rs = zelmor::ado::Recordset::open(
        QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM %1 ORDER BY RID").arg(table), s.database().connection());
    for (; !rs->eof(); rs->MoveNext())
        rows << QStringLiteral("%1|%2|%3")
                    .arg(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString());
    return rows;
}

} // namespace

// Each test builds its own database, session and responder, so no rows, rights or queued answers
// pass from one engine row to the next. Dialogs are answered by the TestResponder, whose answers
// must be queued before the click or save that asks.
class tst_frmListaDocumentazione : public QObject {
    Q_OBJECT
private slots:
    // kinds() and pick() open the editor by name through the WindowRegistry, so the windows have
    // to be registered before any test runs.
    void initTestCase() { registerTenderWindows(); }

    void kinds_data() { addEngineRows(); }
    void kinds()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        addDocuments(session);
        // The digits are separate rights. The first is the view right and the third the delete
        // right, as the "1000" and "1010" cases in these tests show.
        session.grant(kName, QStringLiteral("1110"));
        {
            Lista l;
            QVERIFY(l.form.startMe(kindOf(4)));
            QCOMPARE(l.form.windowTitle(), QStringLiteral("Lista Documentazione"));
            auto *info = l.child<QLabel>(QStringLiteral("lblInfoLista"));
            QCOMPARE(info->text(), QStringLiteral("Documentazione da produrre per l'offerta"));
            QCOMPARE(info->palette().color(QPalette::WindowText), QColor(128, 0, 0));
            QCOMPARE(l.items(), (QStringList{"Computo", "Permesso", "Relazione"}));
            // Opening selects the first row, so a remove straight after opening would have a
            // target.
            QCOMPARE(l.list()->currentRow(), 0);
            for (int i = 0; i < 4; ++i)
                QVERIFY(l.action(i)->isEnabled());
        }
        {
            Lista l;
            QVERIFY(l.form.startMe(kindOf(0)));
            QCOMPARE(l.child<QLabel>(QStringLiteral("lblInfoLista"))->palette().color(QPalette::WindowText),
                     QColor(0, 0, 128));
            // Only the tables of other kinds were filled, so an empty list shows that kind 0 does
            // not pick up their rows.
            QCOMPARE(l.list()->count(), 0);
        }
        // A kind no list has opens nothing and says nothing.
        QVERIFY(!WindowRegistry::instance().open(kName, WindowRegistry::Modal, kindOf(7)));
        QVERIFY(responder.requests().isEmpty());

        session.exec(QStringLiteral("INSERT INTO DocumentiGareAfter (RID, DESCRIZIONE) VALUES (1, 'Cauzione')"));
        session.grant(kAfter, QStringLiteral("1000"));
        Lista after(frmListaDocumentazione::Editor::After);
        // The same kind 4 that showed the offer documents above gives 'Cauzione' here, so the
        // After editor reads DocumentiGareAfter and not the offer table.
        QVERIFY(after.form.startMe(kindOf(4)));
        QCOMPARE(after.form.windowTitle(), QStringLiteral("Lista Documentazione da produrre"));
        QCOMPARE(after.child<QLabel>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("Documenti necessari per la realizzazione delle gare"));
        QCOMPARE(after.items(), QStringList{"Cauzione"});
        // View right only: nothing can be written.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!after.action(i)->isEnabled());

        // Rights are read under each editor's own name.
        session.grant(kAfter, QStringLiteral("0000"));
        Lista refused(frmListaDocumentazione::Editor::After);
        QVERIFY(!refused.form.startMe({}));
        // No earlier step raised a dialog, so the single request recorded here belongs to the
        // refused opening.
        QCOMPARE(responder.requests().size(), 1);
    }

    void addRemoveEmpty_data() { addEngineRows(); }
    void addRemoveEmpty()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        addDocuments(session);
        session.grant(kName, QStringLiteral("1110"));
        Lista l;
        QVERIFY(l.form.startMe(kindOf(4)));
        // Spaces alone count as no description. The message is shown and nothing is added.
        l.add(QStringLiteral("   "));
        QCOMPARE(responder.texts().value(0), QStringLiteral("Digitare la Descrizione per i documento da aggiungere!"));
        // The duplicate check ignores case and outer spaces, so " permesso " collides with
        // "Permesso", while the message quotes the text exactly as typed.
        l.add(QStringLiteral(" permesso "));
        QCOMPARE(responder.texts().value(1), QStringLiteral("Il Documento:  permesso \nè gia' presente nella lista."));
        QCOMPARE(l.child<QLineEdit>(QStringLiteral("txtDescrizione"))->text(), QStringLiteral(" permesso "));
        // Neither refused add may mark the list as changed, or closing it would ask to save
        // nothing.
        QVERIFY(!l.form.isModified());
        // The apostrophe would end an SQL literal if it were not handled, and the trailing space
        // shows whether accepted text is trimmed.
        l.add(QStringLiteral("L'agibilità "));
        l.add(QStringLiteral("A¤B"));
        // New items go to the end in the order they were added. The list is sorted on loading, not
        // after each add.
        QCOMPARE(l.items(), (QStringList{"Computo", "Permesso", "Relazione", "L'agibilità ", "A¤B"}));
        QCOMPARE(l.child<QLineEdit>(QStringLiteral("txtDescrizione"))->text(), QString());
        QVERIFY(l.form.isModified());
        // This answer is for the "Salvataggio effettuato!" message that a successful save shows.
        responder.answer(vbOK);
        QVERIFY(l.form.saveData());
        QCOMPARE(responder.texts().last(), QStringLiteral("Salvataggio effettuato!"));
        // The doubled apostrophe is the SQL escape for a single one. The literal keeps the
        // trailing space, so a count of 1 shows the text was stored as typed.
        QCOMPARE(session
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentiDaProdurreOfferta WHERE DESCRIZIONE = "
                                            "'L''agibilità '"))
                     .toInt(),
                 1);
        QCOMPARE(session
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentiDaProdurreOfferta WHERE DESCRIZIONE = "
                                            "'A¤B'"))
                     .toInt(),
                 1);

        responder.clear();
        // Row 1 is "Permesso". Answering No keeps all five items, and the same click answered with
        // Yes leaves four.
        l.list()->setCurrentRow(1);
        responder.answer(vbNo);
        l.action(3)->click();
        QCOMPARE(responder.texts().value(0), QStringLiteral("Rimuovere l'elemento selezionato?\nPermesso"));
        QCOMPARE(l.list()->count(), 5);
        responder.answer(vbYes);
        l.action(3)->click();
        QCOMPARE(l.items(), (QStringList{"Computo", "Relazione", "L'agibilità ", "A¤B"}));
        // A remove leaves nothing selected, so a second click cannot take out the next item by
        // accident. The following step depends on this.
        QCOMPARE(l.list()->selectedItems().size(), 0);
        // With nothing selected the remove asks nothing.
        responder.clear();
        l.action(3)->click();
        QVERIFY(responder.requests().isEmpty());

        responder.answer(vbNo);
        l.action(0)->click();
        QCOMPARE(responder.texts().value(0), QStringLiteral("Rimuovere tutti gli elementi dalla lista?"));
        QCOMPARE(l.list()->count(), 4);
        responder.answer(vbYes);
        l.action(0)->click();
        QCOMPARE(l.list()->count(), 0);
        responder.clear();
        // Emptying a list that is already empty asks nothing either.
        l.action(0)->click();
        QVERIFY(responder.requests().isEmpty());
        responder.answer(vbOK);
        QVERIFY(l.form.saveData());
        // The table held five rows after the first save: three original and two added. The removal
        // and the emptying reach it only with this second save.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentiDaProdurreOfferta")).toInt(), 0);
        // The other table has a row with the same description as one just deleted. It stays, so
        // the delete is confined to the table of the open kind.
        QCOMPARE(stored(session, QStringLiteral("DocumentiDaProdurre")), QStringList{"20||Relazione"});
    }

    void saveKeepsRows_data() { addEngineRows(); }
    void saveKeepsRows()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        addDocuments(session);
        session.grant(kName, QStringLiteral("1110"));
        // The snapshot includes the RIDs, so a save that rewrote the whole list under new keys
        // would fail the comparison below.
        const QStringList before = stored(session, QStringLiteral("DocumentiDaProdurreOfferta"));
        Lista l;
        QVERIFY(l.form.startMe(kindOf(4)));
        responder.answer(vbOK);
        QVERIFY(l.form.saveData());
        QCOMPARE(stored(session, QStringLiteral("DocumentiDaProdurreOfferta")), before);

        // A row another user added meanwhile survives; an item added, saved, removed and
        // saved again leaves no row.
        session.exec(QStringLiteral("INSERT INTO DocumentiDaProdurreOfferta (RID, CODICE, DESCRIZIONE) VALUES "
                                    "(50, 'X', 'Altrui')"));
        l.add(QStringLiteral("Nuovo"));
        responder.answer(vbOK);
        QVERIFY(l.form.saveData());
        QCOMPARE(session
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentiDaProdurreOfferta WHERE DESCRIZIONE = "
                                            "'Nuovo'"))
                     .toInt(),
                 1);
        // Row 3 follows the three loaded items. Had the save reloaded the sorted list, "Altrui"
        // would come first and "Permesso" would be at row 3.
        l.list()->setCurrentRow(3);
        QCOMPARE(l.list()->currentItem()->text(), QStringLiteral("Nuovo"));
        // Answers are used in order: Yes for the remove question, then OK for the message after
        // the save.
        responder.answer(vbYes).answer(vbOK);
        l.action(3)->click();
        QVERIFY(l.form.saveData());
        // "Nuovo" was new to the form at first but had a row after the first save, so removing it
        // must delete that row and not merely forget a pending add.
        QCOMPARE(stored(session, QStringLiteral("DocumentiDaProdurreOfferta")), before + QStringList{"50|X|Altrui"});
    }

    void failedSave_data() { addEngineRows(); }
    void failedSave()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        addDocuments(session);
        // Must follow addDocuments(), whose own inserts go into the same table and would be
        // refused too.
        failInsertsOf(session, QStringLiteral("DocumentiDaProdurreOfferta"));
        session.grant(kName, QStringLiteral("1110"));
        const QStringList before = stored(session, QStringLiteral("DocumentiDaProdurreOfferta"));
        Lista l;
        QVERIFY(l.form.startMe(kindOf(4)));
        // Removing "Computo" and adding "Rifiutato" leaves one delete and one insert pending, so
        // the failing insert tests whether the delete is undone with it.
        l.list()->setCurrentRow(0);
        responder.answer(vbYes);
        l.action(3)->click();
        l.add(QStringLiteral("Rifiutato"));
        // Drops the remove question, so the requests examined below come from the save alone.
        responder.clear();
        QVERIFY(!l.form.saveData());
        QVERIFY(responder.texts().contains(QStringLiteral("Salvataggio non effettuato!")));
        const DialogRequest last = responder.requests().last();
        QCOMPARE(last.text, QStringLiteral("Salvataggio non effettuato!"));
        // The mask 0xF0 keeps the icon bits of the message style and drops the button bits in the
        // low four.
        QCOMPARE(last.style & 0xF0, int(vbCritical));
        QCOMPARE(stored(session, QStringLiteral("DocumentiDaProdurreOfferta")), before);
        // The changes stay pending after the failure, which is why closing below still asks
        // whether to save.
        QVERIFY(l.form.isModified());

        // Yes on closing with a save that fails keeps the list open.
        l.form.show();
        responder.clear();
        responder.answer(vbYes);
        l.form.close();
        QCOMPARE(responder.texts().value(0), QStringLiteral("Si desidera salvare le modifiche?"));
        QVERIFY(l.form.isVisible());
        // No discards the pending changes: the list closes and the table is as it was before the
        // test touched the form.
        responder.answer(vbNo);
        l.form.close();
        QVERIFY(!l.form.isVisible());
        QCOMPARE(stored(session, QStringLiteral("DocumentiDaProdurreOfferta")), before);
    }

    void deleteRightOnly_data() { addEngineRows(); }
    void deleteRightOnly()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        addDocuments(session);
        // View and delete rights without the second right: the list can be emptied, but buttons 1
        // and 2 are disabled.
        session.grant(kName, QStringLiteral("1010"));
        const QStringList before = stored(session, QStringLiteral("DocumentiDaProdurreOfferta"));
        Lista l;
        QVERIFY(l.form.startMe(kindOf(4)));
        QVERIFY(!l.action(1)->isEnabled());
        QVERIFY(!l.action(2)->isEnabled());
        l.form.show();
        // The first Yes confirms the emptying, the second answers the closing question.
        responder.answer(vbYes).answer(vbYes);
        l.action(0)->click();
        l.form.close();
        QCOMPARE(responder.texts().value(1), QStringLiteral("Si desidera salvare le modifiche?"));
        // Unlike the failed save above, answering Yes here closes the form, yet the table keeps
        // its rows because these rights do not allow writing the list.
        QVERIFY(!l.form.isVisible());
        QCOMPARE(stored(session, QStringLiteral("DocumentiDaProdurreOfferta")), before);
    }

    // The rows are written out because each pairs an engine with a pick code. The 0 case covers an
    // opening without a pick.
    void pick_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("pick");
        QTest::newRow("sqlite-3") << int(Engine::SQLite) << 3;
        QTest::newRow("sqlite-0") << int(Engine::SQLite) << 0;
        QTest::newRow("postgres-3") << int(Engine::PostgreSQL) << 3;
    }
    void pick()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(int, pick);
        TestResponder responder;
        addDocuments(session);
        session.grant(kName, QStringLiteral("1110"));
        QList<std::pair<QString, int>> picked;
        // A QPointer becomes null when the dialog is destroyed, so the timer lambda can test it
        // after the double click may have closed the dialog.
        QPointer<frmListaDocumentazione> dialog;
        // Runs on the new window before it is used, which is the moment to connect to a dialog
        // that the registry creates itself. The references it captures stay valid because open()
        // is modal and returns before they leave scope.
        const auto prepare = [&](QWidget *w) {
            dialog = qobject_cast<frmListaDocumentazione *>(w);
            connect(dialog, &frmListaDocumentazione::evtDblClick, dialog, [&](const QString &text, int code) {
                picked.append({text, code});
                dialog->close();
            });
        };
        // Has to be queued before open(), which blocks until the dialog closes. The zero timer
        // then fires inside the modal event loop, when prepare has already set dialog.
        QTimer::singleShot(0, this, [&] {
            QListWidget *list = dialog->findChild<QListWidget *>(QStringLiteral("lstDocumentazione"));
            list->setCurrentRow(0);
            // Emits the list's signal directly, so no mouse position or visible item is needed.
            emit list->itemDoubleClicked(list->item(0));
            // Without a pick code nothing is handed back and the dialog stays.
            if (dialog && dialog->isVisible())
                dialog->close();
        });
        // Kind 3 shows "Relazione" in its first row, where the offer list would begin with
        // "Computo", so it reads a different table from kind 4.
        QVERIFY(WindowRegistry::instance().open(kName, WindowRegistry::Modal, kindOf(3, pick), prepare));
        if (pick == 3)
            QCOMPARE(picked, (QList<std::pair<QString, int>>{{QStringLiteral("Relazione"), 3}}));
        else
            QVERIFY(picked.isEmpty());
    }
};

QTEST_MAIN(tst_frmListaDocumentazione)
#include "tst_frmlistadocumentazione.moc"
