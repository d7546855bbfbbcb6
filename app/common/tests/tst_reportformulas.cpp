// The formula texts of the print windows: quotes doubled in either kind of literal, and
// no marker left inside a list item to split it.

#include <ReportFormulas.h>

#include <QtTest>

// The slots bear the names of the functions they test, so calls to those functions need the
// leading ::.
class tst_ReportFormulas : public QObject {
    Q_OBJECT
private slots:
    void formulaString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "VI"
                               << "\"VI\"";
        // A formulaString() literal stands in double quotes, so only the double quote is doubled
        // and the apostrophe stays single. A lone quote becomes four: two for itself and two
        // around it.
        QTest::newRow("quotes") << "L'A\"B"
                                << "\"L'A\"\"B\"";
        QTest::newRow("only a quote") << "\""
                                      << "\"\"\"\"";
        QTest::newRow("empty") << ""
                               << "\"\"";
    }
    void formulaString()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::formulaString(text), expected);
    }

    void formulaItem_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "A5 - VITE"
                               << "ARTICOLO= 'A5 - VITE'¤";
        // Here the literal stands in apostrophes, so it is the other way round: the apostrophe is
        // doubled and the double quote stays.
        QTest::newRow("apostrophe") << "L'A\"B"
                                    << "ARTICOLO= 'L''A\"B'¤";
        // Both markers in the value go and the one closing the item remains, so a list splits only
        // between items.
        QTest::newRow("marker") << "A¤'B¤"
                                << "ARTICOLO= 'A''B'¤";
        QTest::newRow("empty") << ""
                               << "ARTICOLO= ''¤";
    }
    void formulaItem()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(::formulaItem(QStringLiteral("ARTICOLO"), value), expected);
    }

    void formulaItemWithoutBlank()
    {
        // The third argument replaces the default "= " between name and value, so no blank is left
        // before the literal.
        QCOMPARE(::formulaItem(QStringLiteral("fContropartita"), QStringLiteral("D'Amico"), QStringLiteral("=")),
                 QStringLiteral("fContropartita='D''Amico'¤"));
    }
};

QTEST_MAIN(tst_ReportFormulas)
#include "tst_reportformulas.moc"
