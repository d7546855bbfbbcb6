// Four processes each run read-then-write transactions on one SQLite file: every
// transaction takes the write lock when it begins, so each waits its turn within the
// busy timeout and none fails, and each number read and written is drawn once.

#include <Connection.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QProcess>
#include <QtTest>

using namespace zelmor;
using namespace zelmor::ado;
using zelmor::test::TestDatabase;

namespace {

constexpr int kWriters = 4;
constexpr int kTransactions = 200;

int scalar(Connection &c, const QString &sql)
{
    return Recordset::open(sql, c)->value(0).toInt();
}

} // namespace

class TstSqliteWriters : public QObject {
    Q_OBJECT
private slots:
    void readThenWriteTransactionsAllCommit_data();
    void readThenWriteTransactionsAllCommit();
};

void TstSqliteWriters::readThenWriteTransactionsAllCommit_data()
{
    QTest::addColumn<int>("serverType");
    QTest::newRow("type1") << 1;
    QTest::newRow("type2") << 2;
}

void TstSqliteWriters::readThenWriteTransactionsAllCommit()
{
    QFETCH(int, serverType);
    TestDatabase db(Engine::SQLite);
    if (!db.failure().isEmpty())
        QFAIL(qPrintable(db.failure()));
    db.connection().execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)"));

    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZELMOR_SQLITE_WRITER),
                 {db.connectionString(serverType), QString::number(kTransactions)});
        writers.push_back(std::move(p));
    }
    for (auto &p : writers) {
        QVERIFY2(p->waitForFinished(300000), "a writer did not finish");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    Connection &c = db.connection();
    QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM t")), kWriters * kTransactions);
    QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(DISTINCT n) FROM t")), kWriters * kTransactions);
}

QTEST_GUILESS_MAIN(TstSqliteWriters)
#include "tst_sqlitewriters.moc"
