/*
 * Checks that ConnectionString turns provider-style text into a ConnectionInfo, builds ODBC driver
 * strings from one and hides passwords. The parse and refused tests are data driven: Qt Test runs
 * the _data method first, then calls its partner once per row. No test here opens a connection, so
 * the hosts and paths need not exist.
 */
#include <ConnectionString.h>
#include <PlatformError.h>

#include <QtTest>

using namespace zelmor::ado;

class TstConnectionString : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void refused_data();
    void refused();
    void odbcForms();
    void masked();
};

void TstConnectionString::parse_data()
{
    QTest::addColumn<QString>("text");
    // The rows use 0 and 1 for PostgreSQL and SQLite through Qt's own drivers, 2 and 3 for SQLite
    // and PostgreSQL through ODBC.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("host");
    // -1 means the text gave no port, which includes the SQLite rows.
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    QTest::newRow("pg host") << "Provider=PostgreSQL;Password=pw;User Id=me;Initial Catalog=db;Data Source=srv"
                             << 0 << "QPSQL" << "srv" << -1 << "db" << "me" << "pw";
    QTest::newRow("pg host:port, keys any case")
        << "provider=postgresql;PASSWORD=pw;user id=me;INITIAL CATALOG=db;data source=srv:5433;"
        << 0 << "QPSQL" << "srv" << 5433 << "db" << "me" << "pw";
    // A Data Source that starts with a slash is a folder, so ":x" stays part of the host and the
    // port comes from the Port key alone.
    QTest::newRow("pg socket folder and Port")
        << "Provider=PostgreSQL;Password=;User Id=me;Initial Catalog=db;Data Source=/run/pg:x;Port=6000"
        << 0 << "QPSQL" << "/run/pg:x" << 6000 << "db" << "me" << "";
    QTest::newRow("pg quoted password holds ; and =")
        << "Provider=PostgreSQL;Password=\"a;b=c\";User Id='o''k';Initial Catalog=db;Data Source=srv"
        << 0 << "QPSQL" << "srv" << -1 << "db" << "o" << "a;b=c";
    // For SQLite the file path lands in database and host stays empty; a key the parser has no
    // field for is accepted.
    QTest::newRow("sqlite") << "Provider=SQLite;Data Source=/tmp/x y.db;Persist Security Info=False"
                            << 1 << "QSQLITE" << "" << -1 << "/tmp/x y.db" << "" << "";
    QTest::newRow("sqlite quoted path with ;") << "Provider=SQLite;Data Source='/tmp/a;b.db'"
                                               << 1 << "QSQLITE" << "" << -1 << "/tmp/a;b.db" << "" << "";
    // The provider is the same in both ODBC rows, so the Driver value has to decide between types
    // 2 and 3.
    QTest::newRow("odbc sqlite") << "Provider=MSDASQL.1;DBQ=/d/f.db;Driver=SQLite3"
                                 << 2 << "QODBC" << "" << -1 << "/d/f.db" << "" << "";
    QTest::newRow("odbc pg") << "Provider=MSDASQL.1;Driver=PostgreSQL Unicode;Server=h:5434;Database=db;Uid=u;Pwd=p"
                             << 3 << "QODBC" << "h" << 5434 << "db" << "u" << "p";
}

void TstConnectionString::parse()
{
    QFETCH(QString, text);
    const ConnectionInfo info = ConnectionString::parse(text);
    // QTEST compares with the named column of the current row and leaves the function on the first
    // mismatch.
    QTEST(info.serverType, "type");
    QTEST(info.qtDriver, "driver");
    QTEST(info.host, "host");
    QTEST(info.port, "port");
    QTEST(info.database, "database");
    QTEST(info.user, "user");
    QTEST(info.password, "password");
}

void TstConnectionString::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown provider") << "Provider=SQLOLEDB;Data Source=x;Initial Catalog=y";
    QTest::newRow("unknown odbc driver") << "Provider=MSDASQL.1;DBQ=x;Driver=Microsoft Access Driver (*.mdb)";
    QTest::newRow("unterminated quote") << "Provider=SQLite;Data Source=\"x.db";
    QTest::newRow("no database") << "Provider=SQLite;Persist Security Info=False";
    // A bad port must be refused, not quietly turned into -1.
    QTest::newRow("port not a number") << "Provider=PostgreSQL;Initial Catalog=d;Data Source=h;Port=abc";
}

void TstConnectionString::refused()
{
    QFETCH(QString, text);
    try {
        ConnectionString::parse(text);
        // Reached only when parse() returned normally, which is the failure here.
        QFAIL("accepted");
    } catch (const zelmor::PlatformError &e) {
        QVERIFY(!e.description().isEmpty());
    }
}

void TstConnectionString::odbcForms()
{
    ConnectionInfo lite = ConnectionString::parse(QStringLiteral("Provider=MSDASQL.1;DBQ='/t/a;b.db';Driver=SQLite3"));
    const QString s = ConnectionString::odbcString(lite, QStringLiteral("/x/libzelmorsqlext.so"));
    // The path holds a semicolon, which would end the value early, so it must be wrapped in
    // braces.
    QVERIFY2(s.contains(QLatin1String("Database={/t/a;b.db};")), qPrintable(s));
    QVERIFY2(s.contains(QLatin1String("LoadExt=/x/libzelmorsqlext.so;")), qPrintable(s));
    // SQLite does not enforce foreign keys unless a connection asks for it.
    QVERIFY(s.contains(QLatin1String("FKSupport=1;")));

    ConnectionInfo pg = ConnectionString::parse(
        QStringLiteral("Provider=MSDASQL.1;Driver=PostgreSQL Unicode;Server=/run/pg;Port=5444;Database=db;Uid=u;Pwd=\"p}w;\""));
    const QString p = ConnectionString::odbcString(pg, {});
    QVERIFY2(p.contains(QLatin1String("Servername=/run/pg;")), qPrintable(p));
    QVERIFY(p.contains(QLatin1String("Port=5444;")));
    // Inside braces a closing brace is doubled, so p}w; becomes {p}}w;}.
    QVERIFY2(p.contains(QLatin1String("PWD={p}}w;};")), qPrintable(p));
}

void TstConnectionString::masked()
{
    // Both spellings of the password key are masked, and a quoted value goes as a whole: stopping
    // at the semicolon in "a;b" would leave part of it readable. The mask is four stars for six
    // characters and for three, so it does not give away the length.
    QCOMPARE(ConnectionString::masked(QStringLiteral("Provider=PostgreSQL;Password=secret;User Id=u;pwd=\"a;b\";X=1")),
             QStringLiteral("Provider=PostgreSQL;Password=****;User Id=u;pwd=****;X=1"));
}

QTEST_GUILESS_MAIN(TstConnectionString)
#include "tst_connectionstring.moc"
