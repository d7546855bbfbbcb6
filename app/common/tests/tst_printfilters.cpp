// The heading formula of a print's filters, a formula list closed without its last
// marker, and the scratch key of the logged-in user.

#include <Globals.h>
#include <PrintFilters.h>
#include <ReportFormulas.h>

#include <QSysInfo>
#include <QtTest>

// Plain text tests without a database: what is compared is the exact string handed to the report,
// blanks included.
class tst_PrintFilters : public QObject {
    Q_OBJECT
private slots:
    void filterFormula_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        // Each line is followed by CHR(13), and an empty literal closes the sum, so two lines end
        // in "+ CHR(13) + ''". With no line only that empty literal is left.
        QTest::newRow("period and account")
            << QStringList{"Data inizio: 01/03/2024  -  Data Fine: 31/03/2024", "Conto: Cassa"}
            << "FILTRI = 'Data inizio: 01/03/2024  -  Data Fine: 31/03/2024' + CHR(13) + 'Conto: Cassa' + CHR(13) + ''";
        QTest::newRow("apostrophe doubled") << QStringList{"Descrizione: l'affitto"}
                                            << "FILTRI = 'Descrizione: l''affitto' + CHR(13) + ''";
        // ¤ separates the items of a formula list, so it may not stay inside a value.
        QTest::newRow("marker dropped") << QStringList{"Conto: A¤B"} << "FILTRI = 'Conto: AB' + CHR(13) + ''";
        QTest::newRow("apostrophe and marker")
            << QStringList{"Autista: D'Amico¤"} << "FILTRI = 'Autista: D''Amico' + CHR(13) + ''";
        QTest::newRow("no line") << QStringList{} << "FILTRI = ''";
    }
    void filterFormula()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        // The :: is needed, because the slot of the same name hides the tested function.
        QCOMPARE(::filterFormula(QStringLiteral("FILTRI"), lines), expected);
    }

    void closeFormulaList()
    {
        // The names end in a blank, which gives "fNomeAgenda =" in the result. Closing removes
        // only the last ¤; the one between the items stays.
        const QString list = formulaItem(QStringLiteral("fNomeAgenda "), QStringLiteral("D'Angelo")) +
                             formulaItem(QStringLiteral("fDataIN "), QStringLiteral("15/01/2024"));
        QCOMPARE(::closeFormulaList(list), QStringLiteral("fNomeAgenda = 'D''Angelo'¤fDataIN = '15/01/2024'"));
        QCOMPARE(::closeFormulaList(QString()), QString());
    }

    void scratchKey()
    {
        // The key is the host name, a slash and the user's number.
        IDUtenteCorrente = 3;
        QCOMPARE(printScratchKey(), QSysInfo::machineHostName() + QStringLiteral("/3"));
        IDUtenteCorrente = 0;
    }
};

QTEST_MAIN(tst_PrintFilters)
#include "tst_printfilters.moc"
