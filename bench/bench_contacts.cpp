// Opens the contact window (frmContatti, offscreen) on 20,000 contacts and saves an
// edited and a new contact, beside the bare statements the window runs: the key query
// read into a list plus one read of the row statement; the UPDATE (or the number drawn,
// its in-use check and the INSERT) in one transaction plus the row read again; and the
// whole record set with its joins, which the window does not read. Best of nine
// rounds (thirty for a save), the sides compared taking their rounds in turn. Runs on
// SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <Globals.h>
#include <Numbering.h>
#include <frmContatti.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kContacts = 20000;
constexpr int kRounds = 9;
// A save takes a few milliseconds, most of them SQLite's sync: more rounds.
constexpr int kSaveRounds = 30;

// The window with the statements it builds in reach of the bare side.
class Contatti : public frmContatti {
public:
    using frmContatti::fields;
    using frmContatti::keyStatement;
    using frmContatti::rowStatement;
};

double best(const std::function<void()> &step)
{
    return bench::bestOf(kRounds, step);
}

using bench::Side;

std::vector<double> inTurn(const std::vector<Side> &sides, int rounds = kRounds)
{
    return bench::inTurn(sides, rounds);
}

// Every contact with a category, a nation, a company and a few texts; one in fifty
// private to another user, one in a hundred private to the current one; the names
// in no order of their IDs.
void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'CLI', "
                                "'Clienti'), (2, 'FOR', 'Fornitori')"));
    session.exec(QStringLiteral("INSERT INTO Nazioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'IT', 'Italia')"));
    session.exec(QStringLiteral("INSERT INTO Titoli (RID, CODICE, DESCRIZIONE) VALUES (1, 'SIG', 'Sig.')"));
    session.exec(QStringLiteral("INSERT INTO Contatti (Numero, PersonaFisica, FK_Titolo, Denominazione, FK_Categoria, "
                                "Indirizzo, CAP, Citta, Provincia, FK_Nazione, Telefono, Email, Privato, "
                                "Annotazioni, FK_Utente) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT i, CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END, 1, "
                                "'CONTATTO ' || ((i * 7919) % %1), 1 + i % 2, "
                                "'Via Roma ' || i, '00100', 'Roma', 'RM', 1, '06 ' || i, 'c' || i || '@esempio.it', "
                                "CASE WHEN i % 50 = 0 OR i % 100 = 1 THEN -1 ELSE 0 END, 'Note del contatto ' || i, "
                                "CASE WHEN i % 100 = 1 THEN 0 ELSE 5 END FROM n")
                     .arg(kContacts));
    // The first contact is everybody's company.
    const QString first = session.scalar(QStringLiteral("SELECT MIN(RID) FROM Contatti")).toString();
    session.exec(QStringLiteral("UPDATE Contatti SET FK_Contatto = %1 WHERE RID <> %1").arg(first));
    session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = %1 WHERE RID = 1").arg(kContacts));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmContatti"), QStringLiteral("1110"));
    fill(session);
    RecordingHost host;
    auto *form = new Contatti;
    const BoundSql keyList = form->keyStatement();
    const auto readRow = [&form](qint32 rid, const QString &label) {
        const BoundSql row = form->rowStatement(rid);
        return mAdo->getNewRecordset(row.sql, row.values, label);
    };
    const QString label = QStringLiteral("bench");
    const qint32 middle =
        session.scalar(QStringLiteral("SELECT RID FROM Contatti WHERE Numero = %1").arg(kContacts / 2 + 7)).toInt();

    const Side bareOpen{[&] {
        bench::readKeysAndRow(
            keyList, [&](qint32 rid) { return readRow(rid, label); }, -1, label);
    }};
    // What opening would cost reading every visible contact with its joins by name.
    constexpr qint32 kProbe = -12345;
    const BoundSql probe = form->rowStatement(kProbe);
    const QString wholeSql =
        QString(probe.sql).replace(QStringLiteral("WHERE c.RID = ? AND "), QStringLiteral("WHERE ")) +
        QStringLiteral(" ORDER BY c.Denominazione");
    QVariantList wholeValues = probe.values.values();
    wholeValues.removeOne(QVariant(kProbe));
    const double whole = best([&] {
        const AdoRecordset rs = mAdo->getNewRecordset(wholeSql, SqlValues(wholeValues), label);
        if (rs->RecordCount() < kContacts * 9 / 10)
            std::printf("rows missing\n");
    });
    const std::vector<double> open =
        inTurn({bareOpen, {[&] { form->startMe(bench::byId(-1)); }}, {[&] { form->startMe(bench::byId(middle)); }}});
    if (form->shownRID() != middle || !form->isEditing())
        std::printf("not in edit on %d\n", middle);

    // The update: the window's own statement, built once from the shown contact.
    auto *denominazione = form->findChild<QLineEdit *>(QStringLiteral("txtDenominazione"));
    const BoundSql update = form->fields().update(QStringLiteral("Contatti"), middle);
    const Side bareUpdate{[&] {
        AdoTransaction tx(*mAdo, label);
        mAdo->executeSQL(update.sql, update.values, label);
        tx.commit();
        readRow(middle, label);
    }};
    int round = 0;
    const Side windowUpdate{[&] {
                                denominazione->setText(QStringLiteral("CONTATTO MODIFICATO %1").arg(++round));
                                if (!form->saveRecord())
                                    std::printf("update failed\n");
                            },
                            [&] { form->editRecord(); }};
    const std::vector<double> updated = inTurn({bareUpdate, windowUpdate}, kSaveRounds);

    // The insert: the window's statement with its owner, the number drawn and checked
    // as the window draws it.
    form->newRecord();
    denominazione->setText(QStringLiteral("NUOVO CONTATTO"));
    form->findChild<QLineEdit *>(QStringLiteral("txtCategoria"))->setProperty("tag", QStringLiteral("1"));
    const BoundSql insert = form->fields().insert(QStringLiteral("Contatti"));
    if (!insert.sql.startsWith(QStringLiteral("INSERT INTO Contatti (Numero, ")))
        std::printf("the number is not the first value\n");
    const Side bareInsert{[&] {
        AdoTransaction tx(*mAdo, label);
        const qint32 drawn = getNewProgressivoRisorsa(1, label);
        mAdo->getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM Contatti WHERE Numero = ?"), {drawn}, label);
        QVariantList values = insert.values.values();
        values[0] = drawn;
        const qint32 rid =
            mAdo->getIDByInsert(insert.sql, values, label, QStringLiteral("RID"), QStringLiteral("Contatti"));
        tx.commit();
        readRow(rid, label);
    }};
    const Side windowInsert{
        [&] {
            if (!form->saveRecord())
                std::printf("insert failed\n");
        },
        [&] {
            form->newRecord();
            denominazione->setText(QStringLiteral("NUOVO CONTATTO"));
            form->findChild<QLineEdit *>(QStringLiteral("txtCategoria"))->setProperty("tag", QStringLiteral("1"));
        }};
    const std::vector<double> inserted = inTurn({bareInsert, windowInsert}, kSaveRounds);
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.2f | %.1f ms | %.2f ms | %.2f ms | %.2f | %.2f ms "
                "| %.2f ms | %.2f |\n",
                name, open[0], open[1], open[1] / open[0], open[2], open[2] / open[0], whole, updated[0], updated[1],
                updated[1] / updated[0], inserted[0], inserted[1], inserted[1] / inserted[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf(
        "| engine | bare keys + row | open (menu) | ratio | open by ID | ratio | whole record set | bare update "
        "| window update | ratio | bare insert | window insert | ratio |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
