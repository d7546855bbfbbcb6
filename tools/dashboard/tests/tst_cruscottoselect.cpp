// p_Cruscotto_Select on both engines: which rows are due, their Notifica, Data and
// Oggetto, and the call's two forms.

#include "CruscottoFixture.h"

#include <QtTest>

using namespace cruscotto;
using namespace cruscotto::test;
using zelmor::test::TestDatabase;

// QTest::addColumn and QFETCH pass their cells through Qt's meta-type system, so the list type
// behind the "steps" column has to be known to it. The macro must stand at global scope, outside
// the namespace below.
Q_DECLARE_METATYPE(QList<QVariantList>)

namespace {

// The cases change a value by its position in this list: 0 RID, 4 FK_Utente, 5 FK_Creator, 6
// Notifica, 7 Minuti, 8 Hide, 9 Tutti, 10 Private, 11 Letto, 12 HideString. Moving a column means
// changing appuntamento() and those indexes as well, since the values are bound by position.
const QString kDiario = QStringLiteral(
    "INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Utente, FK_Creator, Notifica, Minuti, Hide, Tutti,"
    " Private, Letto, HideString) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// A null DataFine leaves the activity open. Once it is set, "ATP closed" expects no item, although
// DataScadenza is two hours ahead.
const QString kAttivita =
    QStringLiteral("INSERT INTO AttivitaPersonali (RID, Oggetto, DataScadenza, DataFine, FK_Utente) VALUES (?, ?, ?, ?, ?)");
// An item needs Notifica -1, Disdetto 0 and a near DataConsegna; three of the NCM cases each break
// one of these conditions and expect nothing.
const QString kConsegna =
    QStringLiteral("INSERT INTO TestataDocumenti (RID, Oggetto, Notifica, Disdetto, DataConsegna) VALUES (?, ?, ?, ?, ?)");
// One row can feed three types, each from its own date: DataScadenza (index 2) gives type 4,
// DataSopralluogo (6) gives type 5 if Sopralluogo (5) is set, and DataAperturaPlichi (3) gives
// type 6. Aggiudicata (4) takes the row out of types 4 and 5; the cases set it to -1 for one and 1
// for the other.
const QString kGara = QStringLiteral("INSERT INTO Gare (RID, Oggetto, DataScadenza, DataAperturaPlichi, Aggiudicata,"
                                     " Sopralluogo, DataSopralluogo) VALUES (?, ?, ?, ?, ?, ?, ?)");
// A null Aggiudicata counts as not awarded: "SPO due" binds null and expects the item, "SPO
// awarded" binds -1 and expects none.
const QString kLavoro = QStringLiteral(
    "INSERT INTO LavoriPrivati (RID, Oggetto, DataScadenzaOfferta, Aggiudicata) VALUES (?, ?, ?, ?)");
const QString kVeicolo = QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DISMESSO) VALUES (?, ?, ?)");
// FK_TipoIntervento is fixed at 1, the RID of the InterventiTemporali row that the tests insert.
// PERIODO counts months from ULTIMOINTERVENTO, and a plan with period 0 gives no item.
const QString kPiano = QStringLiteral("INSERT INTO VeicoliInterventiTemporali (RID, FK_Veicolo, FK_TipoIntervento,"
                                      " PERIODO, ULTIMOINTERVENTO) VALUES (?, ?, 1, ?, ?)");

QString polizza(const QString &table)
{
    // A table name cannot be a bound value, so it goes in as text while the three question marks
    // stay for binding. FK_Gara is fixed at 40, the RID of the tender row that the cases insert
    // before the policy.
    return QStringLiteral("INSERT INTO %1 (RID, FK_Gara, Scadenza, DataEstinsione) VALUES (?, 40, ?, ?)").arg(table);
}

// An appointment of user 7 that user 7 created: RID 10, "Riunione", a start, an end.
QVariantList appuntamento(const QVariant &inizio, const QVariant &fine = QStringLiteral("{h:+3}"))
{
    // With creator and user both 7, the row gives type 1 alone. Another creator, or a null one,
    // adds a type 3 item that does not wait for the start to come near: its Notifica is -1 until
    // Letto is set. HideString removes it for a user listed between bars, so "|3||7|" hides it
    // from user 7 and "|17|" does not.
    return {10, QStringLiteral("Riunione"), inizio, fine, 7, 7, 0, 0, 0, 0, 0, 0, QStringLiteral("")};
}

// The row is taken by value, so the caller's gara or veicolo stays as it was and calls can be
// nested to change several columns. The index must already exist in the row.
QVariantList with(QVariantList row, int index, const QVariant &value)
{
    row[index] = value;
    return row;
}

struct Step {
    QString sql;
    QVariantList values;
};

// "Tipo:RID:Notifica:Oggetto" per row, in the order returned.
QStringList itemsOf(CAdoSqlServer &ado, int serverType, const SelectValues &values)
{
    const AdoCommand cmd = newSelectCommand(ado, qint16(serverType), values);
    // The two failures become one-item lists that no expected list contains. An empty list would
    // let the cases that expect no rows pass on a broken call.
    if (!cmd)
        return {QStringLiteral("<no command>")};
    const AdoRecordset rs = ado.getNewRecordsetByCmd(cmd, QStringLiteral("test"));
    if (!rs)
        return {QStringLiteral("<failed>")};
    QStringList items;
    for (; !rs->eof(); rs->MoveNext()) {
        // Notifica prints as -1 when set and 0 when not. Oggetto is filled in last, so a percent
        // sign in its text cannot be taken for a later placeholder.
        items << QStringLiteral("%1:%2:%3:%4")
                     .arg(rs->value(QStringLiteral("Tipo")).toInt())
                     .arg(rs->value(QStringLiteral("RID")).toInt())
                     .arg(rs->value(QStringLiteral("Notifica")).toInt())
                     .arg(rs->value(QStringLiteral("Oggetto")).toString());
    }
    return items;
}

} // namespace

// Qt Test runs each test slot once per row of the _data slot that shares its name. rules() checks
// one situation at a time on both engines, dueDayAndOrder() checks the dates and sorting of a
// mixed list, and callForms() checks how the command is built for each server type.
class TstCruscottoSelect : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void dueDayAndOrder_data() { zelmor::test::addEngineRows(); }
    void dueDayAndOrder();
    void callForms_data() { zelmor::test::addServerTypeRows(); }
    void callForms();
};

void TstCruscottoSelect::rules_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QList<QVariantList>>("steps"); // each: the statement, then its values
    QTest::addColumn<QList<int>>("hours");           // ore, ore_scad, ore_sopra, ore_interv
    QTest::addColumn<QStringList>("expected");

    // Negative numbers look ahead: -24 takes in what falls due within the next 24 hours, and 0
    // nothing still to come. A tender 30 hours ahead is therefore missing with -24 and listed with
    // -48. The last value, for vehicle plans, is -240, ten days.
    const QList<int> defaults{-24, -24, -24, -240};
    // Flattens a statement and its values into one list, the SQL first; rules() takes it apart
    // again with first() and mid(1). An empty value list leaves just the SQL.
    const auto step = [](const QString &sql, const QVariantList &values) { return QVariantList{sql} + values; };
    // Both deadlines and the visit date are null, so this row gives no item of its own and can
    // serve as the parent of a policy. The "Ponte" expected for types 9 to 12 comes from here, as
    // the policy rows carry no Oggetto.
    const QVariantList gara{40, QStringLiteral("Ponte"), QVariant(), QVariant(), 0, 0, QVariant()};
    const QVariantList veicolo{1, QStringLiteral("AB123CD"), 0};
    // RID 1 is what kPiano refers to. The item's Oggetto joins the vehicle's TARGA and this
    // DESCRIZIONE: "AB123CD - Revisione".
    const QString revisione = QStringLiteral("INSERT INTO InterventiTemporali (RID, CODICE, DESCRIZIONE) VALUES (1, 'REV', 'Revisione')");
    struct Case {
        const char *name;
        QList<QVariantList> steps;
        QStringList expected;
        QList<int> hours;
    };
    // Two hours ahead is inside the default 24 hours and outside a window of 0. It also lies
    // between the two reminders tried: 120 minutes before the start, one of 180 minutes has come
    // (Notifica -1) and one of 60 has not (0).
    const QString ora = QStringLiteral("{h:+2}");
    // The prefix of a name tells the Tipo under test: APP 1, ATP 2, NAP 3, SPG 4, SSP 5, SAP 6,
    // NCM 7, SPO 8, SPC 9, SPD 10, SPP 11, SPS 12, SIT 13. Most cases that expect nothing differ
    // from a listed one in a single value, so a failure points at one rule. In the last two, a
    // plan done today with period 1 is due in 28 to 31 days: beyond 240 hours, but within 24 * 40
    // = 960.
    const QList<Case> cases{
        {"APP due", {step(kDiario, appuntamento(ora))}, {"1:10:0:Riunione"}, defaults},
        {"APP begun and still on", {step(kDiario, appuntamento(QStringLiteral("{h:-5}")))}, {"1:10:0:Riunione"}, defaults},
        {"APP not yet due", {step(kDiario, appuntamento(QStringLiteral("{h:+30}"), QStringLiteral("{h:+31}")))}, {}, defaults},
        {"APP a day ahead, date alone", {step(kDiario, appuntamento(QStringLiteral("{d:+1}"), QStringLiteral("{d:+1}")))},
         {"1:10:0:Riunione"}, defaults},
        {"APP two days ahead, date alone", {step(kDiario, appuntamento(QStringLiteral("{d:+2}"), QStringLiteral("{d:+2}")))},
         {}, defaults},
        {"APP hidden", {step(kDiario, with(appuntamento(ora), 8, 1))}, {}, defaults},
        {"APP ended yesterday", {step(kDiario, appuntamento(QStringLiteral("{d:-2}"), QStringLiteral("{d:-1}")))}, {}, defaults},
        {"APP with no hours ahead", {step(kDiario, appuntamento(ora))}, {}, {0, -24, -24, -240}},
        {"APP reminder come", {step(kDiario, with(with(appuntamento(ora), 6, 1), 7, 180))}, {"1:10:-1:Riunione"}, defaults},
        {"APP reminder not yet come", {step(kDiario, with(with(appuntamento(ora), 6, 1), 7, 60))}, {"1:10:0:Riunione"},
         defaults},
        {"APP of everybody", {step(kDiario, with(with(with(appuntamento(ora), 4, 9), 5, 9), 9, 1))},
         {"1:10:0:Riunione", "3:10:-1:Riunione"}, defaults},
        {"APP another user's private", {step(kDiario, with(with(with(with(appuntamento(ora), 4, 9), 5, 9), 9, 1), 10, 1))},
         {}, defaults},
        {"APP another user's", {step(kDiario, with(with(appuntamento(ora), 4, 9), 5, 9))}, {}, defaults},
        {"NAP new, not yet due", {step(kDiario, with(appuntamento(QStringLiteral("{h:+30}")), 5, 3))}, {"3:10:-1:Riunione"},
         defaults},
        {"NAP of no creator", {step(kDiario, with(appuntamento(QStringLiteral("{h:+30}")), 5, QVariant()))},
         {"3:10:-1:Riunione"}, defaults},
        {"NAP read", {step(kDiario, with(with(appuntamento(QStringLiteral("{h:+30}")), 5, 3), 11, -1))},
         {"3:10:0:Riunione"}, defaults},
        {"NAP dismissed", {step(kDiario, with(with(appuntamento(QStringLiteral("{h:+30}")), 5, 3), 12, QStringLiteral("|3||7|")))},
         {}, defaults},
        {"NAP dismissed by another", {step(kDiario, with(with(appuntamento(QStringLiteral("{h:+30}")), 5, 3), 12, QStringLiteral("|17|")))},
         {"3:10:-1:Riunione"}, defaults},
        {"NAP ended", {step(kDiario, with(appuntamento(QStringLiteral("{d:-3}"), QStringLiteral("{d:-1}")), 5, 3))}, {}, defaults},
        {"APP12 and NAP12", {step(kDiario, with(with(appuntamento(ora), 0, 12), 5, 3))},
         {"1:12:0:Riunione", "3:12:-1:Riunione"}, defaults},
        {"ATP overdue", {step(kAttivita, {5, QStringLiteral("Chiamare"), QStringLiteral("{h:-48}"), QVariant(), 7})},
         {"2:5:0:Chiamare"}, defaults},
        {"ATP not yet due", {step(kAttivita, {5, QStringLiteral("Chiamare"), QStringLiteral("{h:+30}"), QVariant(), 7})}, {},
         defaults},
        {"ATP closed", {step(kAttivita, {5, QStringLiteral("Chiamare"), ora, QStringLiteral("{h:-1}"), 7})}, {}, defaults},
        {"ATP another user's", {step(kAttivita, {5, QStringLiteral("Chiamare"), ora, QVariant(), 3})}, {}, defaults},
        {"NCM due", {step(kConsegna, {20, QStringLiteral("Cemento"), -1, 0, QStringLiteral("{h:+5}")})}, {"7:20:0:Cemento"},
         defaults},
        {"NCM cancelled", {step(kConsegna, {20, QStringLiteral("Cemento"), -1, -1, QStringLiteral("{h:+5}")})}, {}, defaults},
        {"NCM not to announce", {step(kConsegna, {20, QStringLiteral("Cemento"), 0, 0, QStringLiteral("{h:+5}")})}, {},
         defaults},
        {"NCM not yet due", {step(kConsegna, {20, QStringLiteral("Cemento"), -1, 0, QStringLiteral("{h:+30}")})}, {}, defaults},
        {"SPC due", {step(kGara, gara), step(polizza("PolizzeCAR"), {30, QStringLiteral("{d:+1}"), QVariant()})},
         {"9:30:0:Ponte"}, defaults},
        {"SPC extinguished", {step(kGara, gara), step(polizza("PolizzeCAR"), {30, QStringLiteral("{d:+1}"), QStringLiteral("{d:-1}")})},
         {}, defaults},
        {"SPD due", {step(kGara, gara), step(polizza("PolizzeDefinitive"), {31, ora, QVariant()})}, {"10:31:0:Ponte"}, defaults},
        {"SPP due", {step(kGara, gara), step(polizza("PolizzeProvvisorie"), {32, QStringLiteral("{d:0}"), QVariant()})},
         {"11:32:0:Ponte"}, defaults},
        {"SPS due", {step(kGara, gara), step(polizza("PolizzeStato"), {33, ora, QVariant()})}, {"12:33:0:Ponte"}, defaults},
        {"SPS not yet due", {step(kGara, gara), step(polizza("PolizzeStato"), {33, QStringLiteral("{d:+3}"), QVariant()})}, {},
         defaults},
        {"SPG due", {step(kGara, with(gara, 2, QStringLiteral("{h:+10}")))}, {"4:40:0:Ponte"}, defaults},
        {"SPG past", {step(kGara, with(gara, 2, QStringLiteral("{h:-1}")))}, {}, defaults},
        {"SPG awarded", {step(kGara, with(with(gara, 2, QStringLiteral("{h:+10}")), 4, -1))}, {}, defaults},
        {"SPG 30 hours ahead, 48 asked", {step(kGara, with(gara, 2, QStringLiteral("{h:+30}")))}, {"4:40:0:Ponte"},
         {-24, -48, -24, -240}},
        {"SPG 30 hours ahead", {step(kGara, with(gara, 2, QStringLiteral("{h:+30}")))}, {}, defaults},
        {"SAP due", {step(kGara, with(gara, 3, QStringLiteral("{h:+10}")))}, {"6:40:0:Ponte"}, defaults},
        {"SSP due", {step(kGara, with(with(gara, 5, -1), 6, QStringLiteral("{h:+10}")))}, {"5:40:0:Ponte"}, defaults},
        {"SSP without visit", {step(kGara, with(gara, 6, QStringLiteral("{h:+10}")))}, {}, defaults},
        {"SSP awarded", {step(kGara, with(with(with(gara, 5, -1), 6, QStringLiteral("{h:+10}")), 4, 1))}, {}, defaults},
        {"SPO due", {step(kLavoro, {50, QStringLiteral("Villa"), QStringLiteral("{h:+10}"), QVariant()})}, {"8:50:0:Villa"},
         defaults},
        {"SPO awarded", {step(kLavoro, {50, QStringLiteral("Villa"), QStringLiteral("{h:+10}"), -1})}, {}, defaults},
        {"SIT overdue", {step(revisione, {}), step(kVeicolo, veicolo), step(kPiano, {60, 1, 6, QStringLiteral("2023-08-31 00:00:00")})},
         {"13:60:0:AB123CD - Revisione"}, defaults},
        {"SIT decommissioned", {step(revisione, {}), step(kVeicolo, with(veicolo, 2, -1)),
                                step(kPiano, {60, 1, 6, QStringLiteral("2023-08-31 00:00:00")})},
         {}, defaults},
        {"SIT without period", {step(revisione, {}), step(kVeicolo, veicolo), step(kPiano, {60, 1, 0, QStringLiteral("2023-08-31 00:00:00")})},
         {}, defaults},
        {"SIT not yet due", {step(revisione, {}), step(kVeicolo, veicolo), step(kPiano, {60, 1, 1, QStringLiteral("{d:0}")})}, {},
         defaults},
        {"SIT within its hours", {step(revisione, {}), step(kVeicolo, veicolo), step(kPiano, {60, 1, 1, QStringLiteral("{d:0}")})},
         {"13:60:0:AB123CD - Revisione"}, {-24, -24, -24, -24 * 40}},
    };
    for (const char *engine : {"sqlite", "postgres"}) {
        for (const Case &c : cases) {
            // The values must be streamed in the order of the addColumn calls, with hours before
            // expected, which is not the order of the fields in Case. The engine in the row name
            // keeps the names distinct across the two passes.
            QTest::addRow("%s: %s", engine, c.name)
                << int(qstrcmp(engine, "sqlite") == 0 ? zelmor::test::Engine::SQLite : zelmor::test::Engine::PostgreSQL)
                << c.steps << c.hours << c.expected;
        }
    }
}

void TstCruscottoSelect::rules()
{
    ZELMOR_TEST_DATABASE(db);
    QFETCH(QList<QVariantList>, steps);
    QFETCH(QList<int>, hours);
    QFETCH(QStringList, expected);
    CruscottoDatabase fixture(db);
    // QVERIFY2 returns from the slot on failure, so no statement runs against a database that was
    // not set up.
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    // The statements run in the order listed, which puts a tender, vehicle or intervention type in
    // place before the row that refers to it.
    for (const QVariantList &s : steps)
        fixture.run(s.first().toString(), s.mid(1));
    const auto ado = fixture.connectAdo();
    QVERIFY(ado);
    // User 7 comes first, then the four hours in the order of the "hours" column.
    QCOMPARE(itemsOf(*ado, fixture.serverType(), {7, hours[0], hours[1], hours[2], hours[3]}), expected);
}

// The due day of a plan a month lacks, and the order by Data, Tipo, RID.
void TstCruscottoSelect::dueDayAndOrder()
{
    ZELMOR_TEST_DATABASE(db);
    CruscottoDatabase fixture(db);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    fixture.run(QStringLiteral("INSERT INTO InterventiTemporali (RID, CODICE, DESCRIZIONE) VALUES (1, 'REV', 'Revisione')"));
    fixture.run(kVeicolo, {1, QStringLiteral("AB123CD"), 0});
    // Six months after 31 August would be 31 February; the due day expected is the last day of
    // that month, 29 February in 2024.
    fixture.run(kPiano, {60, 1, 6, QStringLiteral("2023-08-31 00:00:00")});
    // RID 8 goes in before RID 5, so the expected order cannot come from the order of insertion.
    fixture.run(kAttivita, {8, QStringLiteral("Dopo"), QStringLiteral("{h:+1}"), QVariant(), 7});
    // Same moment as the plan's due day, so Tipo has to decide: 2 before 13, which holds for
    // numbers but not for text.
    fixture.run(kAttivita, {5, QStringLiteral("Prima"), QStringLiteral("2024-02-29 00:00:00"), QVariant(), 7});
    // Creator 3 makes this one row appear as types 1 and 3, with activity 8 sorted between them at
    // the same time.
    fixture.run(kDiario, with(appuntamento(QStringLiteral("{h:+1}")), 5, 3));
    const auto ado = fixture.connectAdo();
    QVERIFY(ado);
    // Naming the user alone leaves the hours at their defaults, which callForms() shows to be -24,
    // -24, -24 and -240.
    const AdoCommand cmd = newSelectCommand(*ado, qint16(fixture.serverType()), {7});
    const AdoRecordset rs = ado->getNewRecordsetByCmd(cmd, QStringLiteral("test"));
    QVERIFY(rs);
    QStringList rows;
    for (; !rs->eof(); rs->MoveNext()) {
        rows << QStringLiteral("%1 %2 %3")
                    .arg(CruscottoDatabase::readDateTime(rs->value(QStringLiteral("Data"))).toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                    .arg(rs->value(QStringLiteral("Tipo")).toInt())
                    .arg(rs->value(QStringLiteral("RID")).toInt());
    }
    // Built from the fixture's own now(), not from a fresh clock reading, so a minute that passes
    // during the test does not change the expected text.
    const QString inOneHour = fixture.now().addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QCOMPARE(rows, (QStringList{"2024-02-29 00:00 2 5", "2024-02-29 00:00 13 60", inOneHour + " 1 10", inOneHour + " 2 8",
                                inOneHour + " 3 10"}));
}

// Types 1 and 2 send the text with the five numbers, types 0 and 3 the parameters by name;
// every type lists the same item.
void TstCruscottoSelect::callForms()
{
    QFETCH(int, serverType);
    TestDatabase db(zelmor::ado::engineOfServerType(serverType));
    QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
    CruscottoDatabase fixture(db, serverType);
    QVERIFY2(fixture.failure().isEmpty(), qPrintable(fixture.failure()));
    // 30 hours ahead: listed thanks to the -48 below, and missed if the default -24 were used or
    // the hours were mixed up.
    fixture.run(kGara, {40, QStringLiteral("Ponte"), QStringLiteral("{h:+30}"), QVariant(), 0, 0, QVariant()});
    const auto ado = fixture.connectAdo();
    QVERIFY(ado);
    // The order is user, ore, ore_scad, ore_sopra, ore_interv. User 3, 0 and -48 differ from one
    // another, so swapping any two of them shows in the comparisons.
    const SelectValues values{3, 0, -48, -24, -240};
    const AdoCommand cmd = newSelectCommand(*ado, qint16(serverType), values);
    QVERIFY(cmd);
    if (serverType == 1 || serverType == 2) {
        // The text form puts ore before the user, the reverse of SelectValues: {3, 0, ...} becomes
        // "0, 3, ...".
        QCOMPARE(cmd->CommandText(), QStringLiteral("p_Cruscotto_Select 0, 3, -48, -24, -240"));
        QCOMPARE(accessCommandText({7}), QStringLiteral("p_Cruscotto_Select -24, 7, -24, -24, -240"));
    } else {
        QCOMPARE(cmd->CommandText(), QStringLiteral("dbo.p_Cruscotto_Select"));
        QStringList sent;
        // Parameters are looked up by name, so the check does not depend on the order in which
        // they were added.
        for (const char *name : {"@FK_UTENTE", "@ORE", "@ORE_SCAD", "@ORE_SOPRA", "@ORE_INTERV"})
            sent << QString::fromLatin1(name) + u'=' + cmd->parameters()[QString::fromLatin1(name)].value.toString();
        QCOMPARE(sent, (QStringList{"@FK_UTENTE=3", "@ORE=0", "@ORE_SCAD=-48", "@ORE_SOPRA=-24", "@ORE_INTERV=-240"}));
    }
    QCOMPARE(itemsOf(*ado, serverType, values), QStringList{"4:40:0:Ponte"});
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included here,
// after the class.
QTEST_MAIN(TstCruscottoSelect)
#include "tst_cruscottoselect.moc"
