// A NUL in typed text never reaches a statement: each way a typed value travels to the
// server (a marked literal, a LIKE pattern, a bound value, a statement text through the
// database object) finds the rows as if the NUL were not there, on both engines. A
// number column is searched by its text in the server's form.

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <LikeText.h>
#include <Recordset.h>
#include <SqlText.h>
#include <TestDatabase.h>

#include <QtTest>

using namespace zelmor;
using zelmor::test::Engine;

namespace {

// The ways a typed value can travel; the data rows carry one as an int and the test turns it back
// to choose how the statement is built.
enum Entry { MarkedLiteral, StartsWith, Contains, Bound, StatementText, NumberStartsWith, NumberContains };

// AB, NUL, C. The NUL is added as a QChar so that it is a real character inside the string, with
// text after it that a cut at the NUL would lose.
const QString kTyped = QStringLiteral("AB") + QChar(0) + QStringLiteral("C");

// A column type that ignores case on either engine, so that the typed ABC equals the stored 'abc'
// and the same counts hold for both.
QString textType(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE UNOCASE");
}

} // namespace

class tst_LikeText : public QObject {
    Q_OBJECT
private slots:
    void escaped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("escaped");
        // "!" is the escape character: put before % and _, it makes them stand for themselves
        // instead of acting as wildcards.
        QTest::newRow("percent and underscore") << "50%_x" << "50!%!_x";
        QTest::newRow("escape character") << "a!b" << "a!!b";
        // The currency sign delimits marked literals in statements, so a typed one is removed like
        // the NUL and cannot end the literal early.
        QTest::newRow("marker and NUL dropped") << QStringLiteral("a\u00A4b") + QChar(0) << "ab";
    }
    void escaped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, escaped);
        QCOMPARE(likeEscaped(typed), escaped);
    }

    void nulDropped_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("found");
        const std::pair<const char *, Engine> engines[] = {{"sqlite", Engine::SQLite}, {"postgres", Engine::PostgreSQL}};
        for (const auto &[name, engine] : engines) {
            auto row = [&](const char *entry, Entry e, int found) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(entry))))
                    << int(engine) << int(e) << found;
            };
            // With ABC as the value, equality finds 'abc', the prefix adds 'ABCD' and the
            // contained text adds 'xabc': 1, 2 and 3 rows. The number 120 does the same with 120,
            // 1203 and 91200.
            row("sqlText", MarkedLiteral, 1);
            row("likeStartsWith", StartsWith, 2);
            row("likeContains", Contains, 3);
            row("bound value", Bound, 1);
            row("statement text", StatementText, 1);
            row("number starts with", NumberStartsWith, 2);
            row("number contains", NumberContains, 3);
        }
    }

    void nulDropped()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(int, entry);
        QFETCH(int, found);
        ado::Connection &c = db.connection();
        c.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, nome %1, numero INTEGER)").arg(textType(db.engine())));
        // Row 4 holds just what comes before the NUL. A pattern cut there would match it too and
        // count 3 and 4 rows instead of 2 and 3, for the text as for the number.
        c.execute(QStringLiteral("INSERT INTO t VALUES (1, 'abc', 120), (2, 'ABCD', 1203), (3, 'xabc', 91200), (4, 'ab', 12)"));
        // The rows go in through c, while the counts below are asked through this object, which
        // opens the same database with its own connection. The server type is set before
        // connecting.
        CAdoSqlServer ado;
        ado.setTipoServer(qint16(db.defaultServerType()));
        QVERIFY(ado.Connect(db.connectionString(), QStringLiteral("test")));
        const ado::Dialect dialect(db.engine());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM t WHERE ");
        // 12, NUL, 0: has to be searched as 120.
        const QString number = QStringLiteral("12") + QChar(0) + QStringLiteral("0");
        QString sql;
        switch (Entry(entry)) {
        case MarkedLiteral: sql = count + QStringLiteral("nome = ") + sqlText(kTyped); break;
        case StartsWith: sql = count + likeStartsWith(QStringLiteral("nome"), kTyped); break;
        case Contains: sql = count + likeContains(QStringLiteral("nome"), kTyped); break;
        // The NUL sits in a literal written by hand, past the helpers that build the other
        // statements, so prepareSQL itself has to take it out for the check below to hold.
        case StatementText: sql = count + QStringLiteral("nome = 'AB") + QChar(0) + QStringLiteral("C'"); break;
        case NumberStartsWith: sql = count + likeStartsWithNumber(dialect, QStringLiteral("numero"), number); break;
        case NumberContains: sql = count + likeContainsNumber(dialect, QStringLiteral("numero"), number); break;
        // A bound value is not part of the statement text, so this case asks the record set
        // directly and returns before the checks on the prepared text.
        case Bound: {
            auto rs = ado::Recordset::open(count + QStringLiteral("nome = ?"), c, {kTyped});
            QCOMPARE(rs->value(0).toInt(), found);
            return;
        }
        }
        // The text the server gets holds no NUL already, before the data layer's own check.
        QVERIFY(!ado.prepareSQL(sql).contains(QChar(0)));
        QCOMPARE(ado.getValueBySQL(sql, QStringLiteral("test")), found);
    }
};

QTEST_MAIN(tst_LikeText)
#include "tst_liketext.moc"
