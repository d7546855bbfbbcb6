// The tank status on both engines: the list's columns, the litres left rounded half to
// even, a tank that gave out more than it got, a tank without loads, the chosen tank,
// an unknown code and the right it needs.

#include "FleetTestSupport.h"
#include <FleetWindows.h>
#include <TestResponder.h>
#include <frmStatoCisterne.h>

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// Tanks 1 (1000 litres loaded), 2 (100 loaded, 150 given out), 3 (lines, no load)
// and 4 (the dispensed sums of the table's rows).
void seed(TestSession &s)
{
    // Codes and RIDs run in step, so tank n answers to the code Tn and to the row key C_n that
    // rowsOf prints.
    s.exec(QStringLiteral("INSERT INTO Cisterne (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, 'T1', 'UNO', 0), "
                          "(2, 'T2', 'DUE', 0), (3, 'T3', 'TRE', 0), (4, 'T4', 'QUATTRO', 0)"));
    // T1 gets its 1000 litres from two loads, 600 and 400, so the window has to add up several
    // rows for one tank.
    s.exec(QStringLiteral("INSERT INTO MovimentiCarburante (PROGRESSIVO, DATA, FK_CISTERNA, DESCRIZIONE, VALORE, "
                          "IMPORTO, UNITARIO) VALUES (1, '2024-01-01', 1, 'A', 600, 0, 0), (2, '2024-01-02', 1, 'B', "
                          "400, 0, 0), (3, '2024-01-01', 2, 'C', 100, 0, 0), (4, '2024-01-01', 4, 'D', 1000, 0, 0)"));
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, DATAORAUSCITA) VALUES (1, 1, "
                          "'2024-01-05 08:00:00')"));
    // T1 gives out 250.4 + 100.5 = 350.9, which leaves 649.1 and shows as 649. T3 gives out 20
    // litres without a load, so it has to stay off the list even though it has a movement.
    s.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (FK_Movimentazione, DataMov, Litri, Importo, "
                          "TipoPagamento, FK_Cisterna) VALUES (1, '2024-01-05', 250.4, 0, 0, 1), (1, '2024-01-05', "
                          "100.5, 0, 0, 1), (1, '2024-01-05', 150, 0, 0, 2), (1, '2024-01-05', 20, 0, 0, 3)"));
}

// Flattens a row to "key|code|description|litres" and sorts the result, so the comparisons check
// the content and not the order in which the list was filled.
QStringList rowsOf(const QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows << item->data(0, Qt::UserRole).toString() + u'|' + item->text(0) + u'|' + item->text(1) + u'|' +
                    item->text(2);
    }
    rows.sort();
    return rows;
}

} // namespace

class tst_frmStatoCisterne : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFleetWindows(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void litresLeft_data()
    {
        addEngineRows();
    }
    void litresLeft()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        seed(session);
        // The right is held under frmGestioneCisterne, not under this window's own name.
        // needsTheLoadsRight leaves this grant out and gets a refusal.
        session.grant(QStringLiteral("frmGestioneCisterne"), QStringLiteral("1000"));
        TestResponder responder;
        QPointer<frmStatoCisterne> w = new frmStatoCisterne;
        QVERIFY(w->startMe({}));
        auto *list = w->findChild<QTreeWidget *>(QStringLiteral("lswElement"));
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Cod."));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Descrizione"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Litri"));
        QCOMPARE(list->columnWidth(1), 3500 / 15);
        auto *total = w->findChild<QLabel *>(QStringLiteral("lblTotaleLitri"));
        // Opening computes nothing: the total stays empty until calcolaLitri runs.
        QCOMPARE(total->text(), QString());
        w->calcolaLitri();
        // A negative rest is kept and also counts in the total: 649 - 50 + 1000 = 1599.
        QCOMPARE(rowsOf(list), QStringList({QStringLiteral("C_1|T1|UNO|649"), QStringLiteral("C_2|T2|DUE|-50"),
                                            QStringLiteral("C_4|T4|QUATTRO|1.000")}));
        // The mask drops the other alignment flags, so a vertical one does not disturb the
        // comparison.
        QCOMPARE(list->topLevelItem(0)->textAlignment(2) & Qt::AlignRight, int(Qt::AlignRight));
        QCOMPARE(total->text(), QStringLiteral("1.599"));

        // Dispensed sums of 350.5 and 351.5 round half to even.
        session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (FK_Movimentazione, DataMov, Litri, "
                                    "Importo, TipoPagamento, FK_Cisterna) VALUES (1, '2024-01-05', 350.5, 0, 0, 4)"));
        w->calcolaLitri();
        // 1000 - 350.5 = 649.5 goes to the even 650. Half up would give 650 too, so the second sum
        // is needed: 1000 - 351.5 = 648.5 goes to 648, where half up would give 649.
        QVERIFY(rowsOf(list).contains(QStringLiteral("C_4|T4|QUATTRO|650")));
        session.exec(QStringLiteral("UPDATE MovimentazioneVeicoliCarburante SET Litri = 351.5 WHERE Litri = 350.5"));
        w->calcolaLitri();
        QVERIFY(rowsOf(list).contains(QStringLiteral("C_4|T4|QUATTRO|648")));

        // A chosen tank lists only itself; one without loads nothing.
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtCisterna"));
        // The code is looked up when Tab takes the focus out of the box, and focus events need an
        // active window.
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        box->setFocus();
        box->setText(QStringLiteral("T1"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblCisterna"))->text(), QStringLiteral("UNO"));
        w->calcolaLitri();
        QCOMPARE(rowsOf(list), QStringList{QStringLiteral("C_1|T1|UNO|649")});
        QCOMPARE(total->text(), QStringLiteral("649"));
        box->setFocus();
        box->setText(QStringLiteral("T3"));
        QTest::keyClick(box, Qt::Key_Tab);
        w->calcolaLitri();
        QCOMPARE(list->topLevelItemCount(), 0);
        // A calculation that finds nothing shows "0", unlike the empty text before the first one.
        QCOMPARE(total->text(), QStringLiteral("0"));

        // An unknown code: its message, the filter off, the focus kept.
        responder.answer(zelmor::ui::vbOK);
        box->setFocus();
        box->setText(QStringLiteral("XX"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(responder.texts().value(0), QStringLiteral("Codice: XX inesistente!"));
        QCOMPARE(box->property("tag").toString(), QStringLiteral("-1"));
        // The focus may come back only after the key event has ended, so the check polls instead
        // of comparing once.
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 10000);
        QCOMPARE(box->selectedText(), QStringLiteral("XX"));
        // The QPointer turns null if the window has already gone, and deleting null does nothing.
        delete w;
    }

    void needsTheLoadsRight_data() { addEngineRows(); }
    void needsTheLoadsRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        TestResponder responder;
        responder.answer(zelmor::ui::vbOK);
        frmStatoCisterne w;
        QVERIFY(!w.startMe({}));
        // The refusal must be told in exactly one message, and the window must stay hidden.
        QCOMPARE(responder.texts().size(), 1);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(tst_frmStatoCisterne)
#include "tst_frmstatocisterne.moc"
