// The list model on both engines: the cells, keys, pictures and alignments a fill gives,
// the sort order of every column kind (ties, Null, accented and mixed-case texts) the
// same on both engines, a stored date's ties by key whatever the statement's order, a
// row's fields read again, rows deleted and added since the list was read, rows past the first block and rows read in
// order, a failing statement, and a database that goes away while the list is read.

#include "TestSession.h"

#include <CLog.h>
#include <Connection.h>
#include <Formatting.h>
#include <ListModel.h>
#include <TestResponder.h>
#include <VbFormat.h>

#include "ReportedErrors.h"

#include <QtTest>

using namespace zelmor::test;

namespace {

using Column = ElementListColumn;

// Tenders in RID order, their position the first column.
ElementListFill tenders()
{
    // The tests address columns by their index in this list: 0 position, 1 number, 2 deadline, 3
    // subject, 4 and 5 computed by a function from the row's fields. Adding a column in between
    // shifts the sort cases below.
    ElementListFill f;
    f.name = QStringLiteral("fillGare");
    f.columns = {
        Column::position(QStringLiteral("P"), QStringLiteral("Pos."), 600, QStringLiteral("0")),
        Column::number(QStringLiteral("C"), QStringLiteral("Numero"), 1200, QStringLiteral("Numero"),
                       QStringLiteral("000"), 1),
        Column::date(QStringLiteral("DS"), QStringLiteral("Data Scadenza"), 1200, QStringLiteral("DataScadenza"), 2),
        Column::text(QStringLiteral("O"), QStringLiteral("Oggetto"), 3000, QStringLiteral("Oggetto")),
        Column::computed(QStringLiteral("DO"), QStringLiteral("Data e ora"), 1800,
                         [](const zelmor::ado::Recordset &rs, int) {
                             // A Null deadline gives an empty text, so the computed column shows
                             // and sorts these rows like the stored date in column 2.
                             const QVariant v = rs.value(QStringLiteral("DataScadenza"));
                             return v.isNull() ? QString() : formattaDataOra(v);
                         }),
        Column::computed(QStringLiteral("M"), QStringLiteral("Maiuscolo"), 1800,
                         [](const zelmor::ado::Recordset &rs, int) {
                             return zelmor::vb::AsText(rs.value(QStringLiteral("Oggetto"))).toUpper();
                         })};
    // The left join keeps tenders without an FK_Ente. The rows added by these tests have none, so
    // an inner join would leave the list empty. The order by RID makes a row's position its order
    // of insertion.
    f.sql = QStringLiteral("SELECT g.RID, g.Numero, g.DataScadenza, g.Oggetto, c.Denominazione FROM Gare g "
                           "LEFT JOIN Contatti c ON g.FK_Ente = c.RID ORDER BY g.RID");
    f.rowPrefix = QStringLiteral("GAR_");
    f.icon = QStringLiteral("GAR_");
    return f;
}

QString literal(const QString &text)
{
    // A null QString becomes SQL NULL, while an empty one would become ''. Quotes are not doubled,
    // so the test texts must not contain an apostrophe.
    return text.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(text);
}

void addTender(TestSession &s, const QString &numero, const QString &deadline, const QString &oggetto)
{
    // The number goes in unquoted. The three texts are put in by a single arg() call, so a percent
    // sign within one of them is not taken for a place marker.
    s.exec(QStringLiteral("INSERT INTO Gare (Numero, DataScadenza, Oggetto) VALUES (%1, %2, %3)")
               .arg(numero.isNull() ? QStringLiteral("NULL") : numero, literal(deadline), literal(oggetto)));
}

// Numbers, deadlines and subjects with ties, Null, accents and mixed case.
void addSortRows(TestSession &s)
{
    // The order of these calls is the key to the expected lists: the position in a fresh list is
    // the number of the call, so "1" is 'città', "4" is 'alfa' and "7" is the row with a Null
    // subject. Inserting a row in between renumbers the expectations.
    addTender(s, QStringLiteral("3"), QStringLiteral("2024-01-02 09:00:00"), QStringLiteral("città"));
    addTender(s, QStringLiteral("1"), QString(), QStringLiteral("Cittadella"));
    addTender(s, QStringLiteral("3"), QStringLiteral("2024-01-02 08:30:00"), QStringLiteral("CITTÀ"));
    addTender(s, QString(), QStringLiteral("2023-12-31 00:00:00"), QStringLiteral("alfa"));
    addTender(s, QStringLiteral("2"), QStringLiteral("2024-01-02 09:00:00"), QStringLiteral("Zeta"));
    addTender(s, QStringLiteral("1"), QString(), QStringLiteral("citta"));
    addTender(s, QStringLiteral("10"), QStringLiteral("2024-01-01 00:00:00"), QString());
}

QStringList column(const ListModel &m, int c)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, c).data().toString();
    return out;
}

QStringList positions(const ListModel &m)
{
    return column(m, 0);
}

using Reports = zelmor::test::ClosedErrorReports;

} // namespace

class tst_ListModel : public QObject {
    Q_OBJECT
private slots:
    void cellsAndRoles_data() { addEngineRows(); }
    void cellsAndRoles()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTender(session, QStringLiteral("7"), QStringLiteral("2005-12-31 10:30:00"), QStringLiteral("Strada"));
        addTender(session, QString(), QString(), QString());
        ListModel m;
        // The second argument picks columns of the fill by index, and the model then counts its
        // own columns within that choice. The two computed columns are left out here, so four
        // remain.
        QVERIFY(m.setFill(tenders(), {0, 1, 2, 3}));
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 4);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Numero"));
        // The last argument of a column sets its alignment: the deadline was given 2 and is
        // centred, the number 1 and is right aligned, the subject none and stays left.
        QCOMPARE(m.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignHCenter | Qt::AlignVCenter));
        QCOMPARE(m.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        // The format "000" turns 7 into 007, but a Null number stays an empty cell and does not
        // become 000.
        QCOMPARE(column(m, 1), (QStringList{"007", ""}));
        QCOMPARE(column(m, 2), (QStringList{"31/12/2005", ""}));
        QCOMPARE(column(m, 3), (QStringList{"Strada", ""}));
        // The database hands out the RIDs, so the first is read back, and the second tender is
        // taken to have the next one.
        const qint32 first = session.scalar(QStringLiteral("SELECT MIN(RID) FROM Gare")).toInt();
        QCOMPARE(m.index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("GAR_%1").arg(first));
        // The key and the picture belong to the first column; the other cells of the row answer
        // these roles with an invalid value.
        QVERIFY(!m.index(0, 1).data(Qt::UserRole).isValid());
        QVERIFY(!m.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!m.index(0, 1).data(Qt::DecorationRole).isValid());
        QVERIFY(!m.index(0, 0).data(Qt::TextAlignmentRole).isValid());
        QCOMPARE(m.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(m.rowOfKey(QStringLiteral("GAR_%1").arg(first + 1)), 1);
        // The number alone is not enough for a match: the same RID under another prefix finds no
        // row.
        QCOMPARE(m.rowOfKey(QStringLiteral("CNT_%1").arg(first)), -1);
        // A row's fields, read again by its key.
        const AdoRecordset rs = m.record(0);
        QVERIFY(rs && !rs->eof());
        QCOMPARE(rs->value(QStringLiteral("Oggetto")).toString(), QStringLiteral("Strada"));
        // The search ignores case, so "str" finds "Strada" in row 0; without a match the result is
        // -1.
        QCOMPARE(m.findPrefix(3, QStringLiteral("str")), 0);
        QCOMPARE(m.findPrefix(3, QStringLiteral("x")), -1);
    }

    void sortOrder_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        // How the lists come about, upwards. Numbers: Null (4), 1 (2 and 6), 2 (5), 3 (1 and 3),
        // 10 (7). Deadlines: Null (2 and 6), 2023-12-31 (4), 2024-01-01 (7), then 08:30 (3) and
        // 09:00 (1 and 5) of the next day. Texts: Null (7), alfa (4), citta (6), Cittadella (2),
        // città (1), CITTÀ (3), Zeta (5). Downwards is no mirror image, since ties keep their
        // first order: the numbers give 7, 1, 3, 5, 2, 6, 4.
        const struct {
            const char *name;
            int column;
            QStringList ascending, descending;
        } cases[] = {
            // Null lowest; 10 after 2; equal numbers keep their order both ways.
            {"number", 1, {"4", "2", "6", "5", "1", "3", "7"}, {"7", "1", "3", "5", "2", "6", "4"}},
            // Two deadlines of one day ordered by their time; Null lowest.
            {"date and time", 2, {"2", "6", "4", "7", "3", "1", "5"}, {"1", "5", "3", "7", "4", "2", "6"}},
            // Folded case, accents after the plain letters, "città" and "CITTÀ" a tie.
            {"text", 3, {"7", "4", "6", "2", "1", "3", "5"}, {"5", "1", "3", "2", "6", "4", "7"}},
            {"computed date", 4, {"2", "6", "4", "7", "3", "1", "5"}, {"1", "5", "3", "7", "4", "2", "6"}},
            {"computed text", 5, {"7", "4", "6", "2", "1", "3", "5"}, {"5", "1", "3", "2", "6", "4", "7"}},
            {"position", 0, {"1", "2", "3", "4", "5", "6", "7"}, {"7", "6", "5", "4", "3", "2", "1"}},
        };
        // Both engines get the same expected lists, so a collation that differs between them shows
        // up as a failure of one row.
        for (const auto &c : cases) {
            for (const auto &[name, engine] :
                 {std::pair{"sqlite", Engine::SQLite}, std::pair{"postgres", Engine::PostgreSQL}})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(name))))
                    << int(engine) << c.column << c.ascending << c.descending;
        }
    }
    void sortOrder()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addSortRows(session);
        ListModel m;
        // With every column chosen, a model column has the same index as in the fill, which the
        // column numbers of the cases rely on.
        QVERIFY(m.setFill(tenders(), ListModel::allColumns(tenders())));
        QCOMPARE(positions(m), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        m.sort(column, Qt::AscendingOrder);
        QCOMPARE(positions(m), ascending);
        // This sort starts from the ascending order and not from a fresh list, so ties must not
        // depend on the order the rows stood in before.
        m.sort(column, Qt::DescendingOrder);
        QCOMPARE(positions(m), descending);
        // Sorting keeps each row's cells and key.
        QCOMPARE(m.key(0).left(4), QStringLiteral("GAR_"));
        // The key of row 2 is looked up and its position cell read back. A key index left over
        // from before the sort would lead to another row.
        QCOMPARE(m.index(m.rowOfKey(m.key(2)), 0).data().toString(), descending.at(2));
    }

    // The engine orders a stored date: equal dates and Null by key, whatever the
    // statement's own order, which the read leaves out unless it must stay.
    void dateSortByKey_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("bound");
        for (const auto &[name, engine] :
             {std::pair{"sqlite", Engine::SQLite}, std::pair{"postgres", Engine::PostgreSQL}}) {
            // The statement lists the keys downwards while ties must come out with the keys
            // upwards, so a sort that leaned on the statement's order would fail here.
            QTest::newRow(qPrintable(QStringLiteral("key downwards %1").arg(QLatin1String(name))))
                << int(engine) << QStringLiteral(" FROM Gare g ORDER BY g.RID DESC") << false;
            // The words ORDER BY also stand inside a quoted text, so cutting the statement at
            // their first occurrence would break it. The real order holds a placeholder, whose
            // bound value must still match the statement that is run.
            QTest::newRow(qPrintable(QStringLiteral("quoted order and a bound value %1").arg(QLatin1String(name))))
                << int(engine)
                << QStringLiteral(", 'ORDER BY (' AS Nota FROM Gare g "
                                  "ORDER BY CASE WHEN g.RID = ? THEN 0 ELSE 1 END, g.RID DESC")
                << true;
        }
    }
    void dateSortByKey()
    {
        QFETCH(QString, tail);
        QFETCH(bool, bound);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addSortRows(session);
        const qint64 first = session.scalar(QStringLiteral("SELECT MIN(RID) FROM Gare")).toLongLong();
        ElementListFill f = tenders();
        f.sql = QStringLiteral("SELECT g.RID, g.Numero, g.DataScadenza, g.Oggetto") + tail;
        // No row has the key first - 1, so the CASE gives 1 for all of them and the order is by
        // RID downwards, as in the other case. That lets both share the expected lists.
        if (bound)
            f.values << first - 1;
        ListModel m;
        // Columns 0 and 2 are chosen, so the deadline is column 1 of the model.
        QVERIFY(m.setFill(f, {0, 2}));
        // Seven rows were added and the statement starts with the highest key, which is first + 6.
        QCOMPARE(m.key(0), QStringLiteral("GAR_%1").arg(first + 6));
        m.sort(1, Qt::AscendingOrder);
        // Positions now count from the last row added, so position p is the row added as number 8
        // - p. By deadline the added rows come as 2, 6, 4, 7, 3, 1, 5, which read as positions 6,
        // 2, 4, 1, 5, 7, 3. The pairs 2, 6 and 1, 5 are the ties by key.
        QCOMPARE(positions(m), (QStringList{"6", "2", "4", "1", "5", "7", "3"}));
        m.sort(1, Qt::DescendingOrder);
        QCOMPARE(positions(m), (QStringList{"7", "3", "5", "1", "4", "6", "2"}));
        // The cell shows the day alone, although the order above also took the time into account.
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("02/01/2024"));
    }

    // A row deleted since the list was read sorts as a Null, before the Null deadlines
    // upwards and after them downwards (its cells empty); a row added since stays out.
    void dateSortAfterChanges_data() { addEngineRows(); }
    void dateSortAfterChanges()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addSortRows(session);
        ListModel m;
        QVERIFY(m.setFill(tenders(), ListModel::allColumns(tenders())));
        // This removes the fifth row, which the model has already listed; its key stays in the
        // list without a record behind it.
        session.exec(QStringLiteral("DELETE FROM Gare WHERE Oggetto = 'Zeta'"));
        // If the new tender were read, its deadline would put it between rows 7 and 3; the
        // expected lists still hold seven rows and none with position 8.
        addTender(session, QStringLiteral("4"), QStringLiteral("2024-01-01 12:00:00"), QStringLiteral("nuova"));
        m.sort(2, Qt::AscendingOrder);
        // The empty first cell is the deleted row: even its position is blank, since the cells are
        // filled from a record that is gone.
        QCOMPARE(positions(m), (QStringList{"", "2", "6", "4", "7", "3", "1"}));
        m.sort(2, Qt::DescendingOrder);
        QCOMPARE(positions(m), (QStringList{"1", "3", "7", "4", "2", "6", ""}));
        QCOMPARE(column(m, 3).last(), QString());
    }

    void sortKeepsTheCurrentRow_data() { addEngineRows(); }
    void sortKeepsTheCurrentRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addSortRows(session);
        ListModel m;
        QVERIFY(m.setFill(tenders(), ListModel::allColumns(tenders())));
        // A persistent index is moved by the model when its rows change places; a plain index
        // would go on pointing to row 3, whatever stands there.
        const QPersistentModelIndex current = m.index(3, 0); // "alfa"
        m.sort(3, Qt::DescendingOrder);
        // By subject downwards the positions are 5, 1, 3, 2, 6, 4, 7, so "alfa", with position 4,
        // ends up in row 5.
        QCOMPARE(current.row(), 5);
        QCOMPARE(current.data().toString(), QStringLiteral("4"));
    }

    void manyBlocks_data() { addEngineRows(); }
    void manyBlocks()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // Two full blocks more than the cache holds, so that blocks must be dropped and read
        // again, and seven rows over, so that the last block is a partial one.
        const int rows = ListModel::kBlockRows * (ListModel::kCachedBlocks + 2) + 7;
        // A recursive query creates all the rows in one statement that both engines accept. Row i
        // is named "Gara i", so a cell tells which row it came from.
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, Oggetto) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                    "SELECT i + 1 FROM n WHERE i < %1) SELECT i, 'Gara ' || i FROM n")
                         .arg(rows));
        ListModel m;
        QVERIFY(m.setFill(tenders(), {0, 3}));
        QCOMPARE(m.rowCount(), rows);
        // Back and forth over more blocks than are kept.
        for (int row : {rows - 1, 0, ListModel::kBlockRows, rows / 2, rows - 1, 1})
            QCOMPARE(m.index(row, 1).data().toString(), QStringLiteral("Gara %1").arg(row + 1));
        // Read in order, several blocks a statement: every row in its place, no more
        // blocks kept than before, and each block read once.
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // The sort comes before the hook is set, so the count below holds only the statements
            // that reading the cells causes.
            m.sort(0, order);
            QStringList seen;
            int statements = 0;
            zelmor::ado::Connection::setStatementHook([&](const QString &) { ++statements; });
            // The hook is shared by the whole program and refers to a local counter. The guard
            // takes it away at the end of each pass, also when a failed comparison returns early.
            const auto unhook = qScopeGuard([] { zelmor::ado::Connection::setStatementHook({}); });
            for (int row = 0; row < rows; ++row)
                seen << m.index(row, 1).data().toString();
            // Rounded up, so the seven rows left over count as a block.
            const int blocks = (rows + ListModel::kBlockRows - 1) / ListModel::kBlockRows;
            // One statement for the first block, then one for each group of kBlocksInOrder blocks,
            // rounded up. With 9 blocks and groups of 4 that would be 1 + (8 + 3) / 4 = 3.
            QCOMPARE(statements, 1 + (blocks - 1 + ListModel::kBlocksInOrder - 1) / ListModel::kBlocksInOrder);
            for (int row = 0; row < rows; ++row)
                QCOMPARE(seen.at(row),
                         QStringLiteral("Gara %1").arg(order == Qt::AscendingOrder ? row + 1 : rows - row));
        }
        // "Gara 999" is the highest text only while the row count lies between 999 and 9989, as
        // "Gara 9990" would come after it. Mind this when changing the block constants.
        m.sort(1, Qt::DescendingOrder);
        // Text order: "Gara 999" before "Gara 2000".
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("Gara 999"));
        // "Gara 1" is the beginning of "Gara 10" and its like and so sorts below them; it comes
        // last downwards and still carries position 1.
        QCOMPARE(m.index(rows - 1, 1).data().toString(), QStringLiteral("Gara 1"));
        QCOMPARE(m.index(rows - 1, 0).data().toString(), QStringLiteral("1"));
    }

    void failures_data() { addEngineRows(); }
    void failures()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Reports reports;
        // The test has a table of its own because its last part drops it.
        session.exec(QStringLiteral("CREATE TABLE ListaProva (RID INTEGER PRIMARY KEY, Testo VARCHAR(40))"));
        // The 700 rows must be more than one block, since the last part reads row kBlockRows after
        // the table is gone.
        session.exec(QStringLiteral("INSERT INTO ListaProva (RID, Testo) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                    "SELECT i + 1 FROM n WHERE i < 700) SELECT i, 'Riga ' || i FROM n"));
        ElementListFill f;
        f.name = QStringLiteral("fillProva");
        f.columns = {Column::text(QStringLiteral("T"), QStringLiteral("Testo"), 1200, QStringLiteral("Testo"))};
        f.sql = QStringLiteral("SELECT RID, Testo FROM ListaProva ORDER BY RID");
        f.rowPrefix = QStringLiteral("PRV_");

        // A statement that fails leaves an empty list with its columns.
        ElementListFill wrong = f;
        wrong.sql = QStringLiteral("SELECT RID, Testo FROM TabellaCheNonEsiste ORDER BY RID");
        ListModel m;
        // setFill() returns false, yet the model takes over the columns, so a view would still
        // have its headers.
        QVERIFY(!m.setFill(wrong, {0}));
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 1);
        // The report is closed some time after the failure, so the count is waited for. It adds up
        // over the whole test: 1 here, 2 at the end.
        QTRY_COMPARE_WITH_TIMEOUT(reports.closer.closed(), 1, 30000);

        // No rows, and keys below zero, are no failure.
        ElementListFill none = f;
        none.sql = QStringLiteral("SELECT RID, Testo FROM ListaProva WHERE RID > 700 ORDER BY RID");
        // An empty result counts as success, unlike the failed statement above, although both
        // leave no rows.
        QVERIFY(m.setFill(none, {0}));
        QCOMPARE(m.rowCount(), 0);
        ElementListFill negative = f;
        // ORDER BY RID means the negated column, so the keys run from -1 to -700 and row 10 has
        // key -11 with "Riga 11".
        negative.sql = QStringLiteral("SELECT -RID AS RID, Testo FROM ListaProva ORDER BY RID DESC");
        QVERIFY(m.setFill(negative, {0}));
        QCOMPARE(m.rowCount(), 700);
        QCOMPARE(m.key(10), QStringLiteral("PRV_-11"));
        QCOMPARE(m.index(10, 0).data().toString(), QStringLiteral("Riga 11"));
        // The last row lies beyond the first block, so its cells are looked up again by a negative
        // key.
        QCOMPARE(m.index(699, 0).data().toString(), QStringLiteral("Riga 700"));
        // Still the one report of the wrong statement; neither fill since then has added another.
        QCOMPARE(reports.closer.closed(), 1);

        // The database goes away after the first block: reported once, the rows read stay.
        QVERIFY(m.setFill(f, {0}));
        QCOMPARE(m.rowCount(), 700);
        // Reading this cell makes sure the first block is held before the table disappears.
        QCOMPARE(m.index(10, 0).data().toString(), QStringLiteral("Riga 11"));
        session.exec(QStringLiteral("DROP TABLE ListaProva"));
        // The first row of the second block has not been read yet, so this cell needs a statement,
        // which now fails. The cell comes back empty and readFailed() turns true.
        QCOMPARE(m.index(ListModel::kBlockRows, 0).data().toString(), QString());
        QVERIFY(m.readFailed());
        // The other unread rows are asked for as well; each stays empty, and the final count shows
        // that these reads add no further report.
        for (int row = ListModel::kBlockRows; row < 700; row += 17)
            QCOMPARE(m.index(row, 0).data().toString(), QString());
        // Row 10 is answered from the block already held, and the row count stays as it was: a
        // failed read must not throw away what the list has.
        QCOMPARE(m.index(10, 0).data().toString(), QStringLiteral("Riga 11"));
        QCOMPARE(m.rowCount(), 700);
        QTRY_COMPARE_WITH_TIMEOUT(reports.closer.closed(), 2, 30000);
    }
};

QTEST_MAIN(tst_ListModel)
#include "tst_listmodel.moc"
