// Yearly numbers of the documents: one sequence per counter and year shared by the
// types that name the counter, the counter row made at the year's first draw, the
// number test of a renumbered document, and two users drawing at once.

#include "NumberingFixture.h"

#include <DocumentNumbering.h>

#include <QThread>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kLabel = QStringLiteral("tst.numbering");

// Types 1 and 2 on counter 4, type 3 on counter 5, type 6 without counter.
void resetTypes(ProgramDatabase &pdb)
{
    pdb.exec({QStringLiteral("DELETE FROM TestataDocumenti"), QStringLiteral("DELETE FROM CONTATORI"),
              QStringLiteral("DELETE FROM TipoDocumenti"), QStringLiteral("DELETE FROM NUMERATORI"),
              QStringLiteral("INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (4, 'Fatture'), (5, 'Note')"),
              QStringLiteral("INSERT INTO TipoDocumenti (RID, DESCRIZIONE, NCONTATORE, TIPOFORM) VALUES "
                             "(1, 'Fattura', 4, 1), (2, 'Fattura Lavori', 4, 1), (3, 'Nota', 5, 1), "
                             "(6, 'Senza', NULL, 1)")});
}

// Draws count numbers of type 1 in 2024, each in a transaction of its own that holds
// the counter a moment, and prints them.
int drawWorker(const QStringList &args)
{
    const auto ado = workerDatabase(args.value(1).toInt());
    if (!ado)
        return 2;
    QTextStream out(stdout);
    for (int i = 0; i < args.value(2).toInt(); ++i) {
        if (!ado->beginTrasaction())
            return 3;
        const qint32 number = getNewNumeroByNumeratore(1, QDate(2024, 6, 1), kLabel);
        QThread::msleep(5);
        if (number < 1 || !ado->commitTrasaction())
            return 4;
        out << number << Qt::endl;
    }
    return 0;
}

} // namespace

class TestDocumentNumbering : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { releaseSchemaDatabases(); }

    void oneSequencePerCounterAndYear_data() { addEngineRows(); }
    void oneSequencePerCounterAndYear()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetTypes(pdb);
        ReportedErrors reported;
        QCOMPARE(getNewNumeroByNumeratore(1, QDate(2024, 3, 5), kLabel), 1);
        QCOMPARE(pdb.rows(QStringLiteral("SELECT NCONTATORE, ANNO, NUMERO, NOTE FROM CONTATORI")),
                 QStringList{QStringLiteral("4|2024|1|n/d")});
        QCOMPARE(getNewNumeroByNumeratore(1, QDate(2024, 3, 6), kLabel), 2);
        QCOMPARE(getNewNumeroByNumeratore(2, QDate(2024, 12, 31), kLabel), 3);
        QCOMPARE(getNewNumeroByNumeratore(3, QDate(2024, 1, 1), kLabel), 1);
        QCOMPARE(getNewNumeroByNumeratore(1, QDate(2025, 1, 1), kLabel), 1);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE NCONTATORE = 4 AND ANNO = '2024'")).toInt(),
                 3);
        QVERIFY(reported.routines().isEmpty());
        // A type without counter, or no type, draws nothing.
        QCOMPARE(getNewNumeroByNumeratore(6, QDate(2024, 1, 1), kLabel), -1);
        QCOMPARE(getNewNumeroByNumeratore(99, QDate(2024, 1, 1), kLabel), -1);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 3);
    }

    void numberInUseOnTheCounter_data() { addEngineRows(); }
    void numberInUseOnTheCounter()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetTypes(pdb);
        pdb.exec({QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno) VALUES "
                                 "(10, 1, 1, '2024'), (11, 2, 2, '2024'), (12, 3, 3, '2024')")});
        QVERIFY(!numeroDocumentoInUso(1, QStringLiteral("2024"), 1, 10, kLabel)); // its own number
        QVERIFY(numeroDocumentoInUso(1, QStringLiteral("2024"), 2, 10, kLabel));  // another type, same counter
        QVERIFY(!numeroDocumentoInUso(1, QStringLiteral("2024"), 3, 10, kLabel)); // another counter
        QVERIFY(!numeroDocumentoInUso(1, QStringLiteral("2025"), 2, 10, kLabel)); // another year
        QVERIFY(numeroDocumentoInUso(2, QStringLiteral("2024"), 1, -1, kLabel));
    }

    // Two users saving documents of the same counter and year at the same time.
    void concurrentDraws_data() { addEngineRows(); }
    void concurrentDraws()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetTypes(pdb);
        const QList<QStringList> outputs = runTwoWorkers(
            pdb.connectionString(), {QStringLiteral("draw"), QString::number(pdb.serverType()), QStringLiteral("10")});
        QStringList numbers = outputs.value(0) + outputs.value(1);
        std::sort(numbers.begin(), numbers.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QStringList expected;
        for (int n = 1; n <= 20; ++n)
            expected << QString::number(n);
        QCOMPARE(numbers, expected);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI")).toInt(), 20);
    }
};

NUMBERING_TEST_MAIN(TestDocumentNumbering, drawWorker)
#include "tst_documentnumbering.moc"
