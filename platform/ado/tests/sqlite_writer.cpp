// A writer process for tst_sqlitewriters: runs <count> transactions that read the
// table's highest number, then insert the next one, on the given connection string.
// Prints each failure and exits with the number of failed transactions.

#include <Connection.h>
#include <Recordset.h>

#include <QCoreApplication>
#include <QTextStream>

using namespace zelmor;
using namespace zelmor::ado;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 255;
    const int count = args.at(2).toInt();
    QTextStream err(stderr);
    int failed = 0;
    try {
        Connection conn;
        conn.open(args.at(1));
        for (int i = 0; i < count; ++i) {
            try {
                conn.beginTrans();
                auto rs = Recordset::open(QStringLiteral("SELECT COALESCE(MAX(n), 0) FROM t"), conn);
                conn.execute(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {rs->value(0).toInt() + 1});
                conn.commitTrans();
            } catch (const PlatformError &e) {
                ++failed;
                err << e.description() << Qt::endl;
                if (conn.inTransaction())
                    conn.rollbackTrans();
            }
        }
    } catch (const PlatformError &e) {
        err << e.description() << Qt::endl;
        return 254;
    }
    return qMin(failed, 253);
}
