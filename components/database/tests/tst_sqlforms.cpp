// The text forms of the database object: the marker rule, numbers and the date, time
// and date-time literals of every server type. No database is needed.

#include <CAdoSqlServer.h>

#include <QDateTime>
#include <QtTest>

namespace {

// The currency sign marks where a value starts and ends in a statement's text; the last test
// checks that the database object uses the same character.
const QString M = QString(QChar(0x00A4));

// Builds a marked value as the literal methods are expected to return it.
QString m(const QString &text)
{
    return M + text + M;
}

} // namespace

class tst_SqlForms : public QObject {
    Q_OBJECT
private slots:
    void prepareSQL_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The markers turn into quotes and the apostrophe between them is doubled, so the value
        // cannot end its literal early.
        QTest::newRow("marked apostrophe") << "UPDATE T SET A = " + m("l'uomo") << "UPDATE T SET A = 'l''uomo'";
        QTest::newRow("no marker, unchanged") << "SELECT * FROM T WHERE A = 'x'" << "SELECT * FROM T WHERE A = 'x'";
        // One marker anywhere switches the rule on for the whole text, so hand-written quotes
        // outside the markers are doubled as well. The row above, without a marker, keeps its
        // quotes.
        QTest::newRow("apostrophe outside markers doubled") << "SELECT 'a' , " + m("b") << "SELECT ''a'' , 'b'";
        QTest::newRow("empty value") << "UPDATE T SET A = " + m("") << "UPDATE T SET A = ''";
        QTest::newRow("empty text") << "" << "";
    }

    void prepareSQL()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        CAdoSqlServer db;
        QCOMPARE(db.prepareSQL(text), expected);
        // Preparing twice changes nothing more when no value holds a marker.
        QCOMPARE(db.prepareSQL(db.prepareSQL(text)), expected);
    }

    void getSqlNumber_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands and decimal comma") << "1.234,5" << "1234.5";
        QTest::newRow("negative") << "-3,75" << "-3.75";
        // Numbers are read in the Italian form: points are dropped and the comma becomes the
        // decimal point. So 1.5 means 15, while 1.234,5 gives 1234.5.
        QTest::newRow("point is a thousands separator") << "1.5" << "15";
        QTest::newRow("integer") << "12" << "12";
        QTest::newRow("very large") << "1E+20" << "1E+20";
        // Text that is no number gives the bare word Null, which can stand in a statement as it
        // is.
        QTest::newRow("not a number") << "abc" << "Null";
        QTest::newRow("empty") << "" << "Null";
    }

    void getSqlNumber()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        CAdoSqlServer db;
        QCOMPARE(db.getSqlNumber(value), expected);
    }

    void literals_data()
    {
        QTest::addColumn<int>("serverType");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("time");
        // Single-digit month, day, minute and second show that each part is padded to two digits.
        const QVariant at = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QVariant day = QDate(2024, 3, 5);
        const QVariant text = QStringLiteral("05/03/2024");
        // The types differ in form: 0 and 3 give a date alone where 1 and 2 add midnight, and 3
        // writes its date-time without dashes in the date. A value without a time counts as
        // midnight.
        QTest::newRow("0 date-time") << 0 << at << m("2024-03-05") << m("2024-03-05 14:07:09") << m("14:07:09");
        QTest::newRow("0 date only") << 0 << day << m("2024-03-05") << m("2024-03-05 00:00:00") << m("00:00:00");
        QTest::newRow("0 Italian text") << 0 << text << m("2024-03-05") << m("2024-03-05 00:00:00") << m("00:00:00");
        QTest::newRow("3 date-time") << 3 << at << m("2024-03-05") << m("20240305 14:07:09") << m("14:07:09");
        QTest::newRow("1 date-time") << 1 << at << m("2024-03-05 00:00:00") << m("2024-03-05 14:07:09") << m("14:07:09");
        QTest::newRow("2 date-time") << 2 << at << m("2024-03-05 00:00:00") << m("2024-03-05 14:07:09") << m("14:07:09");
        QTest::newRow("1 Italian text") << 1 << text << m("2024-03-05 00:00:00") << m("2024-03-05 00:00:00")
                                        << m("00:00:00");
        // What is no date gives Null without markers, so it is not quoted as text. The number 42
        // is not taken as a count of days, and 31/02/2024 does not roll over into March.
        for (int type = 0; type < 4; ++type) {
            const QList<QPair<const char *, QVariant>> notDates{
                {"null", QVariant()}, {"empty", QString()}, {"blank", QStringLiteral(" ")},
                {"word", QStringLiteral("abc")}, {"number", 42}, {"impossible day", QStringLiteral("31/02/2024")}};
            for (const auto &[name, v] : notDates)
                QTest::addRow("%d %s", type, name) << type << v << "Null" << "Null" << "Null";
        }
    }

    void literals()
    {
        QFETCH(int, serverType);
        QFETCH(QVariant, value);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        QFETCH(QString, time);
        CAdoSqlServer db;
        // The type is set first, since the three literals below are formed for it.
        db.setTipoServer(qint16(serverType));
        QCOMPARE(db.getSQLDate(value), date);
        QCOMPARE(db.getSQLDateTime(value), dateTime);
        QCOMPARE(db.getSQLTime(value), time);
    }

    // The marker forms become the engines' quoted literals.
    void literalsThroughPrepare()
    {
        CAdoSqlServer db;
        db.setTipoServer(1);
        // The missing seconds are written as 00, and the marked literal ends up in plain quotes.
        QCOMPARE(db.prepareSQL("WHERE Data = " + db.getSQLDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 30)))),
                 QStringLiteral("WHERE Data = '2024-03-05 08:30:00'"));
        QCOMPARE(db.getSQLSeparator(), M);
    }
};

QTEST_MAIN(tst_SqlForms)
#include "tst_sqlforms.moc"
