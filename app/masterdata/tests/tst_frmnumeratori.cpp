// The counters window on both engines: the list of the year, the save as one upsert,
// the number typed with grouping, the rights and the modal opening.

#include "TestSession.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <TestResponder.h>
#include <WindowRegistry.h>
#include <frmNumeratori.h>

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Owns a real window and looks its widgets up by object name and type at each call, so the form
// needs no accessors for the tests. findChild() returns null when either does not match, so a
// renamed widget stops a case at its first use.
struct Counters {
    frmNumeratori form;
    template <typename T> T *child(const char *name) const { return form.findChild<T *>(QLatin1String(name)); }
    QTreeWidget *list() const { return child<QTreeWidget>("lswElenco"); }
    QLineEdit *numero() const { return child<QLineEdit>("txtNumero"); }
    QPushButton *salva() const { return child<QPushButton>("cmdSalva"); }
    QString rowText(int row, int column) const { return list()->topLevelItem(row)->text(column); }
    // setCurrentItem() does not emit itemClicked, so the signal is raised by hand. The row is made
    // current first, so a handler sees the same row in the signal and in currentItem(). The row
    // must exist, as topLevelItem() returns null out of range.
    void click(int row) const
    {
        QTreeWidgetItem *item = list()->topLevelItem(row);
        list()->setCurrentItem(item);
        emit list()->itemClicked(item, 0);
    }
};

// Empties Numeratori first, so the list holds exactly three counters. They go in as 5, 3, 9 but
// are listed as Bolle (3), Fatture (5), Preventivi (9), so list rows 0, 1 and 2 stand for those
// IDs. CONTATORI is only added to, not emptied.
void addCounters(TestSession &s)
{
    s.exec(QStringLiteral("DELETE FROM Numeratori"));
    s.exec(QStringLiteral("INSERT INTO Numeratori (RID, DESCRIZIONE) VALUES (5, 'Fatture')"));
    s.exec(QStringLiteral("INSERT INTO Numeratori (RID, DESCRIZIONE) VALUES (3, 'Bolle')"));
    s.exec(QStringLiteral("INSERT INTO Numeratori (RID, DESCRIZIONE) VALUES (9, 'Preventivi')"));
    s.exec(QStringLiteral("INSERT INTO CONTATORI (NCONTATORE, ANNO, NUMERO, NOTE) VALUES (3, '2024', 17, 'x')"));
    // Counter 5 has a number for 2023 only. With the year at 2024 its row must show 0, not 99, and
    // a save must add a second row beside this one.
    s.exec(QStringLiteral("INSERT INTO CONTATORI (NCONTATORE, ANNO, NUMERO, NOTE) VALUES (5, '2023', 99, 'x')"));
}

} // namespace

// Qt Test runs each case once for every row its _data slot adds. The rights are granted before
// startMe(), which decides on them whether the window opens.
class tst_frmNumeratori : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row and pins the year, so the numbers expected for 2024 do not depend
    // on the day of the run.
    void init() { AnnoCorrente = 2024; }

    void listAndSave_data() { addEngineRows(); }
    void listAndSave()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        zelmor::ui::TestResponder responder;
        session.grant(QStringLiteral("frmNumeratori"), QStringLiteral("1100"));
        addCounters(session);
        Counters c;
        QVERIFY(c.form.startMe({}));
        QCOMPARE(c.form.windowTitle(), QStringLiteral("Numeratori (Contabilità)"));
        QCOMPARE(c.child<QLabel>("lblAnno")->text(), QStringLiteral("2024"));
        QCOMPARE(c.list()->topLevelItemCount(), 3);
        QCOMPARE(c.rowText(0, 0), QStringLiteral("Bolle"));
        QCOMPARE(c.rowText(0, 1), QStringLiteral("17"));
        // The first row is shown as if clicked.
        QCOMPARE(c.numero()->text(), QStringLiteral("17"));
        QCOMPARE(c.child<QLabel>("lblDescrizione")->text(), QStringLiteral("Bolle"));
        // Counter 5 has a row of another year only.
        QCOMPARE(c.rowText(1, 0), QStringLiteral("Fatture"));
        QCOMPARE(c.rowText(1, 1), QStringLiteral("0"));

        c.click(1);
        QCOMPARE(c.numero()->text(), QStringLiteral("0"));
        // The field carries the ID of the counter it edits in its "tag" property, so the clicked
        // row decides which counter a save writes.
        QCOMPARE(c.numero()->property("tag").toString(), QStringLiteral("5"));
        // The dot is a thousands mark: "1.250" has to be stored as 1250, not as 1 or 1.25.
        c.numero()->setText(QStringLiteral("1.250"));
        c.salva()->click();
        QCOMPARE(session.row(QStringLiteral("SELECT NCONTATORE, ANNO, NUMERO, NOTE FROM CONTATORI WHERE "
                                            "NCONTATORE = 5 AND ANNO = '2024'")),
                 (QVariantMap{{"NCONTATORE", 5}, {"ANNO", "2024"}, {"NUMERO", 1250}, {"NOTE", "n/d"}}));
        // The list is up to date after the save and Fatture is still current, so the saves below
        // go to counter 5 without another click.
        QCOMPARE(c.list()->currentItem()->text(0), QStringLiteral("Fatture"));
        QCOMPARE(c.rowText(1, 1), QStringLiteral("1250"));
        QCOMPARE(c.rowText(0, 1), QStringLiteral("17"));

        c.numero()->setText(QStringLiteral("7"));
        c.salva()->click();
        // One row for 2023 and one for 2024. A third would mean that the second save inserted
        // again instead of updating.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI WHERE NCONTATORE = 5")).toInt(), 2);
        QCOMPARE(session.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 5 AND ANNO = '2024'"))
                     .toInt(),
                 7);
        QCOMPARE(session.scalar(QStringLiteral("SELECT NOTE FROM CONTATORI WHERE NCONTATORE = 5 AND ANNO = '2024'"))
                     .toString(),
                 QStringLiteral("n/d"));

        // An emptied field is accepted and reads back as 0; the row itself stays.
        c.numero()->clear();
        c.salva()->click();
        QCOMPARE(session.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 5 AND ANNO = '2024'"))
                     .toInt(),
                 0);

        // A row another user made after the list was read is updated, not doubled.
        c.click(2);
        // Inserted after the click, so the window last saw counter 9 without a row for 2024. The
        // save must find the row in the database and not rely on what the list showed.
        session.exec(QStringLiteral("INSERT INTO CONTATORI (NCONTATORE, ANNO, NUMERO, NOTE) VALUES (9, '2024', 4, 'y')"));
        c.numero()->setText(QStringLiteral("40"));
        c.salva()->click();
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI WHERE NCONTATORE = 9")).toInt(), 1);
        // The update changes the number from 4 to 40 and leaves the note "y"; the "n/d" seen above
        // belongs to new rows only.
        QCOMPARE(session.row(QStringLiteral("SELECT NUMERO, NOTE FROM CONTATORI WHERE NCONTATORE = 9")),
                 (QVariantMap{{"NUMERO", 40}, {"NOTE", "y"}}));
        QCOMPARE(c.list()->currentItem()->text(0), QStringLiteral("Preventivi"));
        QVERIFY(responder.requests().isEmpty());
    }

    void rights_data() { addEngineRows(); }
    void rights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        zelmor::ui::TestResponder responder;
        session.exec(QStringLiteral("DELETE FROM Numeratori"));
        {
            // No counter: nothing to save.
            session.grant(QStringLiteral("frmNumeratori"), QStringLiteral("1100"));
            Counters empty;
            QVERIFY(empty.form.startMe({}));
            QCOMPARE(empty.list()->topLevelItemCount(), 0);
            QCOMPARE(empty.numero()->property("tag").toString(), QString());
            QVERIFY(!empty.salva()->isEnabled());
            // Called directly because a disabled button ignores click(). The handler must refuse
            // on its own when no counter is chosen, or a row without a counter would be written.
            empty.form.cmdSalva_Click();
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 0);
        }
        addCounters(session);
        {
            // The second digit is the one that lets the window save: "1000" opens it with the
            // button disabled, while "1100" enables the button once there is a counter.
            session.grant(QStringLiteral("frmNumeratori"), QStringLiteral("1000"));
            Counters viewOnly;
            QVERIFY(viewOnly.form.startMe({}));
            QVERIFY(!viewOnly.salva()->isEnabled());
            viewOnly.numero()->setText(QStringLiteral("5"));
            viewOnly.form.cmdSalva_Click();
            QCOMPARE(session.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 3")).toInt(), 17);
        }
        session.grant(QStringLiteral("frmNumeratori"), QStringLiteral("0000"));
        Counters refused;
        QVERIFY(!refused.form.startMe({}));
        // This is the only message of the whole case, so the two saves refused above stayed
        // silent.
        QCOMPARE(responder.texts().size(), 1);
        QCOMPARE(refused.list()->topLevelItemCount(), 0);
    }

    // A counter takes 0 and above: a sign is neither typed nor pasted, a negative value
    // that reaches the field is not saved; the list shows its "Numero" column whole.
    void noNegativeCounter_data() { addEngineRows(); }
    void noNegativeCounter()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        ErrorWindowCloser closer;
        zelmor::ui::TestResponder responder;
        session.grant(QStringLiteral("frmNumeratori"), QStringLiteral("1100"));
        addCounters(session);
        Counters c;
        QVERIFY(c.form.startMe({}));
        c.form.show();
        // Column widths and the viewport are read only once the window is on screen, when its
        // layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&c.form));
        QHeaderView *header = c.list()->header();
        // The right edge of column 1 must lie inside the viewport. A column starting at 200 and 90
        // wide ends at 290, which fits a viewport of 300 but not one of 280.
        QVERIFY2(header->sectionViewportPosition(1) + header->sectionSize(1) <= c.list()->viewport()->width(),
                 qPrintable(QString::number(c.list()->viewport()->width())));
        c.numero()->clear();
        // Real key events pass through the field's input checks: the sign is dropped and the two
        // digits stay.
        QTest::keyClicks(c.numero(), QStringLiteral("-12"));
        QCOMPARE(c.numero()->text(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("-5"));
        // The paste is refused as a whole. Dropping just the sign would have left "125".
        c.numero()->paste();
        QCOMPARE(c.numero()->text(), QStringLiteral("12"));
        c.salva()->click();
        QCOMPARE(session.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 3 AND ANNO = '2024'")).toInt(),
                 12);
        // setText() is not held back by a validator, so here the save has to stop the value and
        // the stored 12 must remain.
        c.numero()->setText(QStringLiteral("-12"));
        c.salva()->click();
        QCOMPARE(session.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 3 AND ANNO = '2024'")).toInt(),
                 12);
    }

    // With the shell's area set, the registry runs the dialog modal, outside the area.
    void opensModal_data() { addEngineRows(); }
    void opensModal()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.grant(QStringLiteral("frmNumeratori"), QStringLiteral("1100"));
        addCounters(session);
        QMdiArea area;
        WindowRegistry &registry = WindowRegistry::instance();
        registry.setMdiArea(&area);
        registry.registerWindow(QStringLiteral("frmNumeratori"), [] { return new frmNumeratori; });
        bool seen = false;
        // open() does not return while the modal dialog runs, so the check is queued beforehand
        // and fires inside the dialog's event loop. It also closes the dialog; otherwise open()
        // would wait for ever.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmNumeratori *>(QApplication::activeModalWidget());
            seen = dialog && dialog->isModal() && dialog->isVisible() && area.subWindowList().isEmpty();
            if (dialog)
                dialog->close();
        });
        QVERIFY(registry.open(QStringLiteral("frmNumeratori"), WindowRegistry::Modal));
        QVERIFY(seen);
        registry.unregisterWindow(QStringLiteral("frmNumeratori"));
        // The registry is a singleton that outlives this case, while the area is a local. The
        // pointer is taken back before the area is destroyed.
        registry.setMdiArea(nullptr);
    }
};

QTEST_MAIN(tst_frmNumeratori)
#include "tst_frmnumeratori.moc"
