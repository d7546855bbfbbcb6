// The last execution of a vehicle's time-based intervention kind, on both engines.

#include "NumberingFixture.h"

#include <UltimoIntervento.h>

#include <QDate>
#include <QtTest>

using namespace zelmor::test;

// Each engine row fills the four tables afresh and checks ultimoIntervento(vehicle, kind) against
// them, so neither run depends on rows left by the other.
class TestUltimoIntervento : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { releaseSchemaDatabases(); }

    void latestOfKind_data()
    {
        QTest::addColumn<int>("engine");
        QTest::newRow("sqlite") << int(Engine::SQLite);
        QTest::newRow("postgres") << int(Engine::PostgreSQL);
    }
    void latestOfKind()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        // Details go before their headers, and headers before vehicles and kinds; the inserts run
        // the other way round. In the detail rows FK_Intervento is the kind and FK_RidIntervento
        // the header, whose FK_VEICOLO gives the vehicle.
        pdb.exec({QStringLiteral("DELETE FROM GestioneIntTempDettagli"),
                  QStringLiteral("DELETE FROM GestioneInterventiTemp"),
                  QStringLiteral("DELETE FROM InterventiTemporali"), QStringLiteral("DELETE FROM Veicoli"),
                  QStringLiteral("INSERT INTO Veicoli (RID, TARGA) VALUES (1, 'AA'), (2, 'BB')"),
                  QStringLiteral("INSERT INTO InterventiTemporali (RID, CODICE, DESCRIZIONE) VALUES (1, 'REV', "
                                 "'Revisione'), (2, 'BOL', 'Bollo'), (3, 'ASS', 'Assicurazione')"),
                  QStringLiteral("INSERT INTO GestioneInterventiTemp (RID, FK_VEICOLO) VALUES (1, 1), (2, 1), (3, 2)"),
                  // Vehicle 1: two revisions and one without a date; vehicle 2 a later one
                  // that does not count for vehicle 1; kind 3 only without a date.
                  QStringLiteral("INSERT INTO GestioneIntTempDettagli (FK_Intervento, FK_RidIntervento, "
                                 "ScadenzaEffettiva) VALUES (1, 1, '2024-09-15 00:00:00'), "
                                 "(1, 2, '2023-03-01 00:00:00'), (1, 2, NULL), (1, 3, '2025-01-10 00:00:00'), "
                                 "(2, 2, '2022-12-31 00:00:00'), (3, 1, NULL)")});
        // Headers 1 and 2 both belong to vehicle 1, so its kind 1 has 2024-09-15, 2023-03-01 and a
        // null: the latest date wins and the null is passed over. The 2025-01-10 row hangs on
        // header 3, vehicle 2.
        QCOMPARE(ultimoIntervento(1, 1), QVariant(QDate(2024, 9, 15)));
        QCOMPARE(ultimoIntervento(1, 2), QVariant(QDate(2022, 12, 31)));
        QCOMPARE(ultimoIntervento(2, 1), QVariant(QDate(2025, 1, 10)));
        // Vehicle 1 has kind 3 only undated, vehicle 2 has no kind 2, and the ids -1 and 0 match
        // no row.
        for (const auto &[vehicle, kind] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{-1, 1}, std::pair{1, 0}}) {
            const QVariant none = ultimoIntervento(vehicle, kind);
            QVERIFY(none.isNull());
            // An invalid QVariant would also pass isNull(); the type check demands a null that is
            // still a QDate.
            QCOMPARE(none.metaType(), QMetaType::fromType<QDate>());
        }
    }
};

QTEST_MAIN(TestUltimoIntervento)
#include "tst_ultimointervento.moc"
