// Selection formulas into bound WHERE conditions, without a database.

#include <FormulaParser.h>
#include <PlatformError.h>
#include <ReportErrors.h>
#include <WhereBuilder.h>

#include <QtTest>

using namespace zelmor::report;

// Runs selection formulas through parseSelectionFormula() and WhereBuilder::build() and compares
// the SQL text and the bound parameters with the expected ones. Qt Test pairs a slot with the slot
// of the same name ending in _data: the data slot adds rows, and the test slot then runs once per
// row. One table holds formulas that must translate, the other formulas that must end in an error.
// Rows share no state, because each run parses its formula and creates its builder anew.
class TstSelectionFormula : public QObject {
    Q_OBJECT
private slots:
    void condition_data();
    void condition();
    void malformed_data();
    void malformed();
    void aliasAndEmpty();
};

void TstSelectionFormula::condition_data()
{
    // condition() fetches these columns by name and type, so a change here needs the same change
    // in its QFETCH lines.
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    // day22 is the exclusive end of a range whose last day is the 21st: "< 2024-01-22 00:00:00"
    // still takes in 2024-01-21 23:59.
    const QString day15 = QStringLiteral("2024-01-15 00:00:00"), day22 = QStringLiteral("2024-01-22 00:00:00");
    QTest::newRow("number") << "{Gare.RID}=15" << "(Gare.RID = ?)" << QVariantList{15LL};
    QTest::newRow("blank after =") << "{Gare.RID}= 15 " << "(Gare.RID = ?)" << QVariantList{15LL};
    QTest::newRow("negative") << "{Protocollo.RID}=-1" << "(Protocollo.RID = ?)" << QVariantList{-1LL};
    QTest::newRow("decimal") << "{T.X} >= 2.5" << "(T.X >= ?)" << QVariantList{2.5};
    QTest::newRow("any case") << "{gare.rid} <> 3" << "(gare.rid <> ?)" << QVariantList{3LL};
    // A doubled quote inside quoted text stands for one quote, so 'D''Angelo' is bound as
    // D'Angelo.
    QTest::newRow("single quotes") << "{T.N} = 'D''Angelo'" << "(T.N = ?)" << QVariantList{"D'Angelo"};
    // Empty text stays an ordinary bound value and does not become IS NULL.
    QTest::newRow("empty text") << "{T.N} = ''" << "(T.N = ?)" << QVariantList{""};
    QTest::newRow("double quotes") << "{T.N} = \"a\"\"b\"" << "(T.N = ?)" << QVariantList{"a\"b"};
    QTest::newRow("range of dates") << "{T.D} IN Date(2024, 1, 15) TO Date(2024,1,21)"
                                    << "(T.D >= ? AND T.D < ?)" << QVariantList{day15, day22};
    QTest::newRow("range lower case") << "{T.D} in Date (2024,1,15) to Date(2024 , 1 , 21)"
                                      << "(T.D >= ? AND T.D < ?)" << QVariantList{day15, day22};
    // Numbers keep an inclusive upper end (<= 5); the step to the next day belongs to dates.
    QTest::newRow("range of numbers") << "{T.N} IN 1 TO 5" << "(T.N >= ? AND T.N <= ?)" << QVariantList{1LL, 5LL};
    QTest::newRow("CDate day first") << "{T.D} IN CDate('15/01/2024') TO CDate('21/01/2024')"
                                     << "(T.D >= ? AND T.D < ?)" << QVariantList{day15, day22};
    // A date without a time covers its whole day, so equality turns into two bounds and a column
    // value of 2024-01-15 10:30 matches.
    QTest::newRow("date equal is its day") << "{T.D} = Date(2024,1,15)" << "(T.D >= ? AND T.D < ?)"
                                           << QVariantList{day15, QStringLiteral("2024-01-16 00:00:00")};
    // This row and the next bind the same midnight: up to the 21st is "< 22nd", after the 21st is
    // ">= 22nd".
    QTest::newRow("<= a date takes the day") << "{T.D}<=Date(2024,1,21)" << "(T.D < ?)" << QVariantList{day22};
    QTest::newRow("> a date skips the day") << "{T.D}>Date(2024,1,21)" << "(T.D >= ?)" << QVariantList{day22};
    QTest::newRow("< a date") << "{T.D}<Date(2024,1,15)" << "(T.D < ?)" << QVariantList{day15};
    // A DateTime of all zeros means no date, so the test becomes a null check and binds no
    // parameter.
    QTest::newRow("not null") << "{M.R} <> DateTime (0, 0, 0, 00, 00, 00)" << "M.R IS NOT NULL" << QVariantList{};
    QTest::newRow("null") << "{M.R} = DateTime(0,0,0,0,0,0)" << "M.R IS NULL" << QVariantList{};
    // A literal with a time of day is compared as it stands, without widening to the day.
    QTest::newRow("exact date-time") << "{M.R} < DateTime(2024,1,15,10,30,0)" << "(M.R < ?)"
                                     << QVariantList{QStringLiteral("2024-01-15 10:30:00")};
    // The text's own % and _ are escaped before the closing wildcard is added: 50%_x becomes
    // 50\%\_x%. The backslashes are doubled here for C++.
    QTest::newRow("startswith escapes wildcards") << "{A.D} startswith \"50%_x\"" << "A.D LIKE ? ESCAPE '\\'"
                                                  << QVariantList{QStringLiteral("50\\%\\_x%")};
    // With LIKE the pattern belongs to the formula's writer, so % stays a wildcard and no ESCAPE
    // clause appears.
    QTest::newRow("like keeps %") << "{V.I} LIKE '%olio%'" << "V.I LIKE ?" << QVariantList{"%olio%"};
    // AND and OR each add parentheses around their two sides, so the grouping does not depend on
    // SQL precedence. Parameters follow the placeholders from left to right.
    QTest::newRow("and, or, not, parentheses")
        << "({A.X}=1 OR {A.Y}=2) AND NOT {A.Z} = 'q'" << "(((A.X = ?) OR (A.Y = ?)) AND NOT ((A.Z = ?)))"
        << QVariantList{1LL, 2LL, "q"};
    QTest::newRow("suite form with user")
        << "{CertificatoConformita.RID}=12 AND {ReportAddInformation.UtenteID}=3"
        << "((CertificatoConformita.RID = ?) AND (ReportAddInformation.UtenteID = ?))" << QVariantList{12LL, 3LL};
    // Chained ANDs group from the left, as ((a AND b) AND c). The range binds two values, the null
    // check none and the number one, which gives three parameters.
    QTest::newRow("fleet form")
        << "({MOVIMENTAZIONEVEICOLI.DATAORAUSCITA} IN Date(2024,3,1) TO Date(2024,3,31)) AND "
           "{MOVIMENTAZIONEVEICOLI.DATAORARIENTRO} <> DateTime (0, 0, 0, 00, 00, 00) AND "
           "{MOVIMENTAZIONEVEICOLI.FK_AUTOMEZZO} = 7"
        << "(((MOVIMENTAZIONEVEICOLI.DATAORAUSCITA >= ? AND MOVIMENTAZIONEVEICOLI.DATAORAUSCITA < ?) AND "
           "MOVIMENTAZIONEVEICOLI.DATAORARIENTRO IS NOT NULL) AND (MOVIMENTAZIONEVEICOLI.FK_AUTOMEZZO = ?))"
        << QVariantList{QStringLiteral("2024-03-01 00:00:00"), QStringLiteral("2024-04-01 00:00:00"), 7LL};
}

void TstSelectionFormula::condition()
{
    QFETCH(QString, formula);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    const SqlCondition c = WhereBuilder().build(parseSelectionFormula(formula));
    QCOMPARE(c.sql, sql);
    QCOMPARE(c.params, params);
}

void TstSelectionFormula::malformed_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("no value") << "{Gare.RID}=";
    QTest::newRow("no table") << "{RID}=1";
    QTest::newRow("unclosed field") << "{Gare.RID=1";
    QTest::newRow("unclosed text") << "{T.N} = 'abc";
    // Input left over after a complete comparison must be an error, not be ignored.
    QTest::newRow("pasted SQL") << "{T.N} = 1; DROP TABLE T";
    // Field names go into the SQL as text, unlike values, which are bound; so a name that is no
    // identifier must be refused.
    QTest::newRow("field is no identifier") << "{T.N or 1=1--.X} = 1";
    QTest::newRow("missing TO") << "{T.D} IN Date(2024,1,1) Date(2024,1,2)";
    // The literal is well formed, but February has no 30th day.
    QTest::newRow("invalid date") << "{T.D} = Date(2024,2,30)";
    QTest::newRow("CDate of no date") << "{T.D} = CDate('domani')";
    // The zero date translates with = and <> into null checks; an ordering has no such form.
    QTest::newRow("empty date with <") << "{T.D} < DateTime(0,0,0,0,0,0)";
    QTest::newRow("dangling AND") << "{T.N} = 1 AND";
    QTest::newRow("unbalanced") << "({T.N} = 1";
}

void TstSelectionFormula::malformed()
{
    QFETCH(QString, formula);
    try {
        WhereBuilder().build(parseSelectionFormula(formula));
        // Reached when neither the parser nor the builder threw; it fails the row.
        QFAIL("no error");
    } catch (const zelmor::PlatformError &e) {
        // The type of the exception is not enough: the number must say that the formula is at
        // fault.
        QCOMPARE(e.number(), err::BadFormula);
    }
}

void TstSelectionFormula::aliasAndEmpty()
{
    // A blank formula parses to null, and build() turns null into empty SQL, so "no selection"
    // needs no special case between the two calls.
    QVERIFY(!parseSelectionFormula(QStringLiteral("  ")));
    QVERIFY(WhereBuilder().build(nullptr).sql.isEmpty());
    // The alias key is lower case and the formula's table upper case: the lookup ignores case, and
    // the column keeps its spelling.
    const SqlCondition c = WhereBuilder({{QStringLiteral("contatti"), QStringLiteral("c")}})
                               .build(parseSelectionFormula(QStringLiteral("{CONTATTI.Privato} = 0")));
    QCOMPARE(c.sql, QStringLiteral("(c.Privato = ?)"));
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TstSelectionFormula)
#include "tst_selectionformula.moc"
