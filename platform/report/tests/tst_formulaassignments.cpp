// Formula assignments as the callers build them.

#include <FormulaAssignments.h>
#include <PlatformError.h>

#include <QtTest>

using namespace zelmor::report;

namespace {
// The separator is handed to the parser by the caller, so the data rows must be built with the
// same string.
const QString sep = QStringLiteral("\u00A4");
}

// Qt Test runs parse() once for each row of parse_data(); malformed() holds the texts that must be
// refused.
class TstFormulaAssignments : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void malformed();
};

void TstFormulaAssignments::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // name, value, name, value ...
    QTest::newRow("empty") << QString() << QStringList{};
    // The separator at the end must not produce a third, empty assignment.
    QTest::newRow("two, trailing separator")
        << "CONTATTO= 'Rossi'" + sep + "INFO = 'x'" + sep << QStringList{"CONTATTO", "Rossi", "INFO", "x"};
    QTest::newRow("one without separator") << "DATAIN= '01/01/2024'" << QStringList{"DATAIN", "01/01/2024"};
    // An apostrophe inside the text does not end it; this row and the next must give the same
    // value.
    QTest::newRow("lone apostrophe") << "CONTATTO= 'D'Angelo'" << QStringList{"CONTATTO", "D'Angelo"};
    QTest::newRow("doubled apostrophe") << "CONTATTO= 'D''Angelo'" << QStringList{"CONTATTO", "D'Angelo"};
    QTest::newRow("CHR and +") << "INFO='D'Angelo' + CHR(13) + 'x'" << QStringList{"INFO", "D'Angelo\rx"};
    // The empty literal adds nothing, but the carriage return before it has to stay.
    QTest::newRow("empty last literal")
        << "INFO = 'Autista: TUTTI' + CHR(13) + ''" << QStringList{"INFO", "Autista: TUTTI\r"};
    QTest::newRow("blanks around =") << "  A   =   'a'  " + sep + " B='b'" << QStringList{"A", "a", "B", "b"};
    // Even an apostrophe followed by a blank belongs to the text when another one closes it later.
    QTest::newRow("apostrophe before a blank inside")
        << "A = 'l' arte'" << QStringList{"A", "l' arte"};
    QTest::newRow("double quotes") << "A = \"say \"\"hi\"\"\"" << QStringList{"A", "say \"hi\""};
    // A value without quotes is not evaluated and keeps its braces.
    QTest::newRow("unquoted as it stands") << "A = {T.F}" << QStringList{"A", "{T.F}"};
    // Only the first "=" of an assignment divides name from value.
    QTest::newRow("= inside a text") << "A = 'x = y'" + sep + "B='z'" << QStringList{"A", "x = y", "B", "z"};
}

void TstFormulaAssignments::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const FormulaAssignment &a : parseFormulaAssignments(text, sep))
        got << a.name << a.value;
    QCOMPARE(got, expected);
}

void TstFormulaAssignments::malformed()
{
    // No "=" at all, an empty name, and a bad part after a good one: the last shows that a valid
    // start does not save the text.
    for (const QString &text : {QStringLiteral("no equals"), QStringLiteral("= 'x'"), QStringLiteral("A='x'") + sep + "junk"}) {
        try {
            parseFormulaAssignments(text, sep);
            // QFAIL records the failure and leaves the test, so the empty catch is reached only by
            // the expected error.
            QFAIL(qPrintable("no error for " + text));
        } catch (const zelmor::PlatformError &) {
        }
    }
}

QTEST_GUILESS_MAIN(TstFormulaAssignments)
#include "tst_formulaassignments.moc"
