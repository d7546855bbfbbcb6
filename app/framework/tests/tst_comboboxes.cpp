// Combo boxes filled from a query on both engines: appended entries, the item data and
// the selection a third column asks for.

#include "TestSession.h"

#include <ComboHelpers.h>
#include <TestResponder.h>

#include <QComboBox>
#include <QtTest>

using namespace zelmor::test;

// Fills combo boxes from three rows of Titoli on both engines and checks entries, item data and
// selection. The data function supplies the statement and the expected index. The box starts with
// one entry of its own, so the row with RID n lands at index n, and a single number can check both
// currentIndex and getItemData.
class tst_ComboBoxes : public QObject {
    Q_OBJECT
private slots:
    void fillComboBox_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("selected");
        for (const auto engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const QString e = engine == Engine::SQLite ? QStringLiteral("sqlite ") : QStringLiteral("postgres ");
            // Without a third column the selection made beforehand stays, here index 0.
            QTest::newRow(qPrintable(e + QStringLiteral("two columns"))) << int(engine)
                << QStringLiteral("SELECT RID, DESCRIZIONE FROM Titoli ORDER BY RID") << 0;
            // Rows 2 and 3 flagged: the later one wins.
            QTest::newRow(qPrintable(e + QStringLiteral("flag column"))) << int(engine)
                << QStringLiteral("SELECT RID, DESCRIZIONE, CASE WHEN RID >= 2 THEN -1 ELSE 0 END FROM Titoli ORDER BY RID")
                << 3;
            // The flagged row is the first entry the query adds.
            QTest::newRow(qPrintable(e + QStringLiteral("flag on first row"))) << int(engine)
                << QStringLiteral("SELECT RID, DESCRIZIONE, CASE WHEN RID = 1 THEN -1 ELSE NULL END FROM Titoli ORDER BY RID")
                << 1;
        }
    }
    void fillComboBox()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(QString, sql);
        QFETCH(int, selected);
        ZELMOR_TEST_SESSION(db, session);
        for (int i = 1; i <= 3; ++i)
            session.exec(QStringLiteral("INSERT INTO Titoli (RID, CODICE, DESCRIZIONE) VALUES (%1, 'T%1', 'TITOLO %1')").arg(i));
        zelmor::ui::TestResponder responder;
        QComboBox combo;
        combo.setObjectName(QStringLiteral("cmbTitolo"));
        // This entry has to survive the fill: the query's rows are appended after it, which makes
        // four entries in all.
        combo.addItem(QStringLiteral("(nessuno)"), 0);
        combo.setCurrentIndex(0);
        ::fillComboBox(sql, &combo);
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.itemText(0), QStringLiteral("(nessuno)"));
        QCOMPARE(combo.itemText(3), QStringLiteral("TITOLO 3"));
        QCOMPARE(combo.itemData(2).toInt(), 2);
        QCOMPARE(combo.currentIndex(), selected);
        QCOMPARE(getItemData(&combo), QString::number(selected));

        // Into an empty box, a two-column query selects nothing.
        QComboBox empty;
        QString plain = QStringLiteral("SELECT RID, DESCRIZIONE FROM Titoli");
        ::fillComboBox(plain, &empty);
        QCOMPARE(empty.count(), 3);
        // Qt makes the first item added to an empty box current by itself, so the fill has to
        // leave the selection cleared.
        QCOMPARE(empty.currentIndex(), -1);
        // With nothing selected, getItemData returns the word Null, not an empty text.
        QCOMPARE(getItemData(&empty), QStringLiteral("Null"));
        QVERIFY(responder.requests().isEmpty());
    }
};

QTEST_MAIN(tst_ComboBoxes)
#include "tst_comboboxes.moc"
