/*
 * Exercises Recordset on both engines: moving the cursor, reading fields, searching with Find and
 * adding rows. The reading tests share the four-row People table, which createPeople() fills and
 * people() opens in RID order. Writing needs a record set from openTable(), and follows the order
 * AddNew, then setValue or AppendChunk, then Update, which returns the new key. A record set
 * opened from a query refuses to write.
 */
#include <Connection.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QtTest>

using namespace zelmor;
using namespace zelmor::ado;

class TstRecordset : public QObject {
    Q_OBJECT
private slots:
    void navigation_data() { test::addEngineRows(); }
    void navigation();
    void emptyResult_data() { test::addEngineRows(); }
    void emptyResult();
    void fieldsAndTypes_data() { test::addEngineRows(); }
    void fieldsAndTypes();
    void find_data();
    void find();
    void badCriteria();
    void addNewUpdate_data() { test::addServerTypeRows(); }
    void addNewUpdate();
    void writingNeedsTable_data() { test::addEngineRows(); }
    void writingNeedsTable();

private:
    std::shared_ptr<Recordset> people(Connection &conn);
};

namespace {

// Column types differ by engine so that the same tests fit both. citext makes PostgreSQL compare
// Codice without regard to case; it is an extension type, so the test database must have it
// installed.
void createPeople(Connection &conn)
{
    const bool pg = conn.engine() == Engine::PostgreSQL;
    conn.execute(QStringLiteral("CREATE TABLE People (RID INTEGER PRIMARY KEY, Codice %1, Importo %2, Nato %3)")
                     .arg(pg ? QStringLiteral("citext") : QStringLiteral("TEXT"),
                          pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("REAL"),
                          pg ? QStringLiteral("timestamp") : QStringLiteral("TEXT")));
    // The find rows depend on these values: two codes differ only in case, one Importo is null,
    // and the gaps in RID keep a key from being mistaken for a position.
    const QVariantList rows[] = {
        {10, QStringLiteral("Rossi"), 1.5, QStringLiteral("2001-02-03 00:00:00")},
        {12, QStringLiteral("D'Arco"), 2.25, QVariant()},
        {13, QStringLiteral("bianchi"), QVariant(), QStringLiteral("1999-12-31 23:59:59")},
        {20, QStringLiteral("d'arco"), 4.0, QVariant()},
    };
    for (const QVariantList &r : rows) {
        QVariantList params = r;
        // The PostgreSQL column is a timestamp, so the text is bound as a QDateTime; SQLite stores
        // the text as it is. Nulls pass through unchanged.
        if (pg && !params[3].isNull())
            params[3] = QDateTime::fromString(params[3].toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        conn.execute(QStringLiteral("INSERT INTO People VALUES (?, ?, ?, ?)"), params);
    }
}

} // namespace

// Call it once per database, because it creates the table. The ORDER BY fixes positions 1 to 4 as
// RIDs 10, 12, 13 and 20.
std::shared_ptr<Recordset> TstRecordset::people(Connection &conn)
{
    createPeople(conn);
    return Recordset::open(QStringLiteral("SELECT RID, Codice, Importo, Nato FROM People ORDER BY RID"), conn);
}

void TstRecordset::navigation()
{
    ZELMOR_TEST_DATABASE(db);
    auto rs = people(db.connection());
    QCOMPARE(rs->RecordCount(), 4);
    QVERIFY(!rs->bof() && !rs->eof());
    QCOMPARE(rs->AbsolutePosition(), 1);
    QList<int> ids;
    for (; !rs->eof(); rs->MoveNext())
        ids << rs->value(0).toInt();
    QCOMPARE(ids, (QList<int>{10, 12, 13, 20}));
    // Past the last row there is no position, and both moving on and reading a value must throw.
    QCOMPARE(rs->AbsolutePosition(), -1);
    QVERIFY_THROWS_EXCEPTION(PlatformError, rs->MoveNext());
    QVERIFY_THROWS_EXCEPTION(PlatformError, rs->value(0));

    // Running off the end is not final: MoveLast() brings the cursor back to a row.
    rs->MoveLast();
    QCOMPARE(rs->value(QStringLiteral("RID")).toInt(), 20);
    rs->MovePrevious();
    QCOMPARE(rs->AbsolutePosition(), 3);
    rs->MoveFirst();
    // One step back from the first row is allowed and sets bof; only the next step throws.
    rs->MovePrevious();
    QVERIFY(rs->bof() && !rs->eof());
    QVERIFY_THROWS_EXCEPTION(PlatformError, rs->MovePrevious());

    rs->setAbsolutePosition(2);
    QCOMPARE(rs->value(QStringLiteral("rid")).toInt(), 12);
    // Positions run from 1 to the row count, so 5 is out of range with four rows.
    QVERIFY_THROWS_EXCEPTION(PlatformError, rs->setAbsolutePosition(5));
    QVERIFY(db.connection().errors().count() > 0); // record set errors reach the connection too
}

void TstRecordset::emptyResult()
{
    ZELMOR_TEST_DATABASE(db);
    createPeople(db.connection());
    auto rs = Recordset::open(QStringLiteral("SELECT * FROM People WHERE RID < 0"), db.connection());
    // With no rows, both ends are true at once, yet the columns are still known.
    QVERIFY(rs->bof() && rs->eof());
    QCOMPARE(rs->RecordCount(), 0);
    QCOMPARE(rs->fieldCount(), 4);
    // Searching or moving to the first row of an empty result is not an error; Find just reports
    // no match.
    QVERIFY(!rs->Find(QStringLiteral("RID = 1")));
    rs->MoveFirst();
    QVERIFY(rs->eof());
}

void TstRecordset::fieldsAndTypes()
{
    ZELMOR_TEST_DATABASE(db);
    auto rs = people(db.connection());
    QCOMPARE(rs->fieldCount(), 4);
    // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written, hence
    // toLower().
    QCOMPARE(rs->fieldName(1).toLower(), QStringLiteral("codice"));
    for (const QString &name : {QStringLiteral("codice"), QStringLiteral("CODICE"), QStringLiteral("Codice")})
        QCOMPARE(rs->value(name).toString(), QStringLiteral("Rossi"));
    // An unknown name gives -1 from fieldIndex() but throws from value().
    QCOMPARE(rs->fieldIndex(QStringLiteral("nosuch")), -1);
    QVERIFY_THROWS_EXCEPTION(PlatformError, rs->value(QStringLiteral("nosuch")));

    const int idType = rs->value(0).metaType().id();
    // The integer width may differ between drivers, so either one is accepted.
    QVERIFY2(idType == QMetaType::Int || idType == QMetaType::LongLong, rs->value(0).typeName());
    // Importo is NUMERIC on one engine and REAL on the other, but must read as a double on both.
    QCOMPARE(rs->value(2).metaType().id(), int(QMetaType::Double));
    QCOMPARE(rs->value(2).toDouble(), 1.5);
    if (db.engine() == Engine::PostgreSQL)
        QCOMPARE(rs->value(3).toDateTime(), QDateTime(QDate(2001, 2, 3), QTime(0, 0)));
    else
        QCOMPARE(rs->value(3), QVariant(QStringLiteral("2001-02-03 00:00:00")));
    rs->MoveNext();
    QVERIFY(rs->value(QStringLiteral("Nato")).isNull());
}

void TstRecordset::find_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("start");       // 1-based position to search from
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<int>("found");       // RID found, 0 for none (eof)
    const std::pair<const char *, int> engines[] = {{"sqlite", 0}, {"postgres", 1}};
    for (const auto &[tag, engine] : engines) {
        auto row = [&](const char *name, int start, const char *criteria, int found) {
            QTest::addRow("%s %s", tag, name) << engine << start << QString::fromUtf8(criteria) << found;
        };
        row("number", 1, "RID=12", 12);
        row("number with spaces", 1, "RID = 12", 12);
        // The search includes the starting row: position 2 is RID 12 itself.
        row("from the current row on", 2, "RID=12", 12);
        // Position 3 is RID 13; the search goes forward only and does not wrap round to 12.
        row("not behind the current row", 3, "RID=12", 0);
        row("text with apostrophe, any case", 1, "Codice= 'D''Arco'", 12);
        // Starting below D'Arco at RID 12, the next match is d'arco at RID 20.
        row("next match from below", 3, "Codice= 'D''ARCO'", 20);
        // Importo runs 1.5, 2.25, null, 4.0, so the first value above 2 is at RID 12.
        row("greater than", 1, "Importo > 2", 12);
        row("not equal", 1, "RID <> 10", 12);
        // The wildcard is a star, not the percent sign of SQL.
        row("like", 1, "Codice LIKE 'bia*'", 13);
        // Unlike in SQL, where = NULL matches nothing, this finds the null field.
        row("null", 1, "Importo = NULL", 13);
        row("none", 1, "Codice = 'Verdi'", 0);
        row("field name any case", 1, "codice = 'ROSSI'", 10);
    }
}

void TstRecordset::find()
{
    ZELMOR_TEST_DATABASE(db);
    QFETCH(int, start);
    QFETCH(QString, criteria);
    QFETCH(int, found);
    auto rs = people(db.connection());
    rs->setAbsolutePosition(start);
    QCOMPARE(rs->Find(criteria), found != 0);
    if (found)
        QCOMPARE(rs->value(QStringLiteral("RID")).toInt(), found);
    else
        QVERIFY(rs->eof());
}

void TstRecordset::badCriteria()
{
    // This record set has no rows or connection, so the criteria must be rejected even when there
    // is nothing to search. The cases are a missing operator, an open quote, a missing field, text
    // after a closing quote and an unquoted word.
    Recordset rs;
    for (const QString &c : {QStringLiteral("RID"), QStringLiteral("RID = 'open"), QStringLiteral("= 3"),
                            QStringLiteral("Codice = 'a'b'"), QStringLiteral("RID = abc")})
        QVERIFY_THROWS_EXCEPTION(PlatformError, rs.Find(c));
}

void TstRecordset::addNewUpdate()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    const bool pg = conn->engine() == Engine::PostgreSQL;
    conn->execute(QStringLiteral("CREATE TABLE Allegati (RID %1, Nome %2, Dati %3, Giorno %4)")
                      .arg(pg ? QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                              : QStringLiteral("INTEGER PRIMARY KEY"),
                           pg ? QStringLiteral("citext") : QStringLiteral("TEXT"),
                           pg ? QStringLiteral("bytea") : QStringLiteral("BLOB"),
                           pg ? QStringLiteral("timestamp") : QStringLiteral("TEXT")));
    QByteArray blob;
    // Runs through all 256 byte values, zero included, so a path that treats the data as text or
    // stops at a zero byte would not give it back intact.
    for (int i = 0; i < 70000; ++i)
        blob.append(char(i % 256));

    auto rs = Recordset::openTable(QStringLiteral("Allegati"), *conn);
    QVariant ids[2];
    for (int i = 0; i < 2; ++i) {
        rs->AddNew();
        // The lower-case field name, the apostrophe and the non-ASCII sign check name lookup,
        // quoting and encoding in one value.
        rs->setValue(QStringLiteral("nome"), QStringLiteral("l'uomo ¤ %1").arg(i));
        // The two chunks, 30000 and 40000 bytes, must be joined in call order; a second call that
        // replaced the first would lose the start.
        rs->AppendChunk(QStringLiteral("Dati"), blob.left(30000));
        rs->AppendChunk(QStringLiteral("Dati"), blob.mid(30000));
        rs->setValue(QStringLiteral("Giorno"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        ids[i] = rs->Update();
    }
    QVERIFY(ids[0].toLongLong() > 0);
    // No RID is set above, so the database assigns the keys, and two inserts in a row must get
    // neighbouring ones.
    QCOMPARE(ids[1].toLongLong(), ids[0].toLongLong() + 1);
    QCOMPARE(rs->RecordCount(), 2);
    // After Update() the cursor stays on the added row, with its new key filled in.
    QCOMPARE(rs->value(QStringLiteral("RID")).toLongLong(), ids[1].toLongLong());

    // Reads through a fresh query, so the checks see what was stored and not what rs still holds.
    auto back = Recordset::open(QStringLiteral("SELECT RID, Nome, Dati, Giorno FROM Allegati WHERE RID = ?"), *conn,
                                {ids[1]});
    QCOMPARE(back->RecordCount(), 1);
    QCOMPARE(back->value(1).toString(), QStringLiteral("l'uomo ¤ 1"));
    QCOMPARE(back->value(2).toByteArray(), blob);
    if (pg)
        QCOMPARE(back->value(3).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    else
        QCOMPARE(back->value(3).toString(), QStringLiteral("2024-05-06 07:08:09"));
}

void TstRecordset::writingNeedsTable()
{
    ZELMOR_TEST_DATABASE(db);
    auto rs = people(db.connection());
    QVERIFY_THROWS_EXCEPTION(PlatformError, rs->AddNew());
    QVERIFY_THROWS_EXCEPTION(PlatformError, rs->setValue(QStringLiteral("Codice"), 1));
    // openTable() takes a plain table name, so text carrying a second statement must be refused.
    // The count of 4 afterwards shows that People was neither dropped nor changed in size.
    QVERIFY_THROWS_EXCEPTION(PlatformError,
                             Recordset::openTable(QStringLiteral("People; DROP TABLE People"), db.connection()));
    QCOMPARE(Recordset::open(QStringLiteral("SELECT COUNT(*) FROM People"), db.connection())->value(0).toInt(), 4);
}

QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
