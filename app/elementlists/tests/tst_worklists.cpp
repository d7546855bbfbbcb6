// The private-work lists on both engines: the three column sets, amounts, discounts
// and dates, the keys and icons by list, the region and year lists.

#include "ListsFixture.h"

#include <QtTest>

using namespace zelmor::test;

namespace
{

// Headings shared by the all-works, LUL_, region and year lists; LAG_ and LNA_ have their own
// sets, spelled out in their tests.
const QStringList kStandard = {"Cliente", "Referente", "Oggetto Lavoro"};

// Seeds one database with the contacts and regions the works refer to, then adds works on demand.
// It keeps a reference to the session, so declare it after the session and let it go first. The
// region RIDs are fixed at 12 and 3 because the REL_ test writes them into its list name.
struct Works {
    explicit Works(TestSession &s) : session(s)
    {
        s.exec(QStringLiteral("INSERT INTO Contatti (Denominazione) VALUES ('Rossi'), ('Bianchi'), ('Edil Srl')"));
        s.exec(QStringLiteral(
            "INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (12, 'LA', 'Lazio'), (3, 'LO', 'Lombardia')"));
    }
    // Looks the RID up by name because the contacts are inserted without one; the seeded names are
    // all different, so one row matches.
    qint32 contact(const QString &name)
    {
        return lists::rid(session,
                          QStringLiteral("SELECT RID FROM Contatti WHERE Denominazione = %1").arg(lists::lit(name)));
    }
    // Columns and values as SQL texts, for the work's fields beyond the state.
    qint32 add(int state, const QString &columns = {}, const QString &values = {})
    {
        // The extra columns and values bring their own leading comma, so add(0) gives
        // "(Aggiudicata) VALUES (0)" and no stray comma. Both texts must name the same number of
        // fields in the same order, with text values already quoted by the caller.
        session.exec(QStringLiteral("INSERT INTO LavoriPrivati (Aggiudicata%1) VALUES (%2%3)")
                         .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
                         .arg(state)
                         .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        // The highest RID is the work just inserted, as long as RIDs grow and nothing else writes
        // to the table between the two statements.
        return lists::rid(session, QStringLiteral("SELECT MAX(RID) FROM LavoriPrivati"));
    }
    TestSession &session;
};

// The key a row should carry: key("LAV_", 7) is "LAV_7".
QString key(const QString &prefix, qint32 rid)
{
    return prefix + QString::number(rid);
}

} // namespace

class tst_WorkLists : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the test of the same name once for each row added here, so the body is repeated
    // on each engine.
    void allAndStateLists_data() { addEngineRows(); }
    void allAndStateLists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        lists::Lists f(session);
        Works w(session);
        // The states 6, 0 and 3 are picked so that each narrower list below can catch at most one
        // of these works: LUL_ the one in state 6, LES_ the one in state 3.
        const qint32 full = w.add(6, QStringLiteral("FK_Cliente, FK_Referente, Oggetto"),
                                  QStringLiteral("%1, %2, 'Villa'").arg(w.contact("Rossi")).arg(w.contact("Bianchi")));
        const qint32 bare = w.add(0);
        const qint32 held = w.add(3, QStringLiteral("FK_Cliente"), QString::number(w.contact("Rossi")));

        const lists::List all = f.open(QStringLiteral("LAV_"));
        QCOMPARE(all.headers, kStandard);
        // Rows are expected in the order the works were added.
        QCOMPARE(all.keys(), (QStringList{key("LAV_", full), key("LAV_", bare), key("LAV_", held)}));
        QCOMPARE(all.icons(), QStringList(3, "LAV_"));
        QCOMPARE(all.rows.at(0).cells, (QStringList{"Rossi", "Bianchi", "Villa"}));
        // No client, referent or subject: empty texts, and the list goes on.
        QCOMPARE(all.rows.at(1).cells, (QStringList{"", "", ""}));

        const lists::List done = f.open(QStringLiteral("LUL_"));
        QCOMPARE(done.headers, kStandard);
        // The narrower lists keep the LAV_ key of the full list; only the icon changes with the
        // list, here to LUL_.
        QCOMPARE(done.keys(), QStringList{key("LAV_", full)});
        QCOMPARE(done.icons(), QStringList{"LUL_"});
        QCOMPARE(f.open(QStringLiteral("LES_")).keys(), QStringList{key("LAV_", held)});
        QCOMPARE(f.open(QStringLiteral("LDE_")).icons(), QStringList{"LDE_"});
        // None of the three works has the state this list selects, so it opens with no rows.
        QVERIFY(f.open(QStringLiteral("LOU_")).rows.isEmpty());
    }

    void awarded_data() { addEngineRows(); }
    void awarded()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        lists::Lists f(session);
        Works w(session);
        const qint32 priced = w.add(1, QStringLiteral("FK_Cliente, Oggetto, ImportoLavori, DataInizio, DataFine"),
                                    QStringLiteral("%1, 'Villa', 1234.5, '2024-03-05 00:00:00', '2024-12-31 00:00:00'")
                                        .arg(w.contact("Rossi")));
        const qint32 bare = w.add(1);
        // A work in state 2, which must stay out of the LAG_ list.
        w.add(2);
        const lists::List l = f.open(QStringLiteral("LAG_"));
        QCOMPARE(l.headers,
                 (QStringList{"Cliente", "Referente", "Oggetto", "Importo lavoro", "Data Inizio", "Data Fine"}));
        QCOMPARE(l.keys(), (QStringList{key("LAG_", priced), key("LAG_", bare)}));
        QCOMPARE(l.icons(), QStringList(2, "LAG_"));
        // 1234.5 is shown as "1.234,50", with a point for thousands and two decimals, and the
        // midnight times are dropped from the dates.
        QCOMPARE(l.rows.at(0).cells, (QStringList{"Rossi", "", "Villa", "1.234,50", "05/03/2024", "31/12/2024"}));
        // A missing amount is shown as "0,00", while missing dates stay empty.
        QCOMPARE(l.rows.at(1).cells, (QStringList{"", "", "", "0,00", "", ""}));
    }

    void notAwarded_data() { addEngineRows(); }
    void notAwarded()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        lists::Lists f(session);
        Works w(session);
        const qint32 lost = w.add(2, QStringLiteral("FK_Cliente, FK_Impresa, Ribasso"),
                                  QStringLiteral("%1, %2, 12.5").arg(w.contact("Rossi")).arg(w.contact("Edil Srl")));
        const qint32 bare = w.add(2);
        // The counterpart in state 1, which must stay out of the LNA_ list.
        w.add(1);
        const lists::List l = f.open(QStringLiteral("LNA_"));
        QCOMPARE(l.headers, (QStringList{"Cliente", "Referente", "Oggetto", "Impresa Aggiud.", "Ribasso"}));
        // Rows of LNA_ carry the LAG_ key prefix, the same as the awarded works, and differ from
        // them by icon only.
        QCOMPARE(l.keys(), (QStringList{key("LAG_", lost), key("LAG_", bare)}));
        QCOMPARE(l.icons(), QStringList(2, "LNA_"));
        // The discount has three decimals and a percent sign, so 12.5 becomes "12,500 %"; the bare
        // work below shows a missing one as "0,000 %".
        QCOMPARE(l.rows.at(0).cells, (QStringList{"Rossi", "", "", "Edil Srl", "12,500 %"}));
        QCOMPARE(l.rows.at(1).cells, (QStringList{"", "", "", "", "0,000 %"}));
    }

    void regionAndYearLists_data() { addEngineRows(); }
    void regionAndYearLists()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        lists::Lists f(session);
        Works w(session);
        const qint32 lazio = w.add(2, QStringLiteral("FK_Regione, Oggetto, PesentazionePrev"),
                                   QStringLiteral("12, 'Tetto', '2009-05-01 00:00:00'"));
        // This work has the right state but another region, and the next has the right region but
        // another state. Each fails one half of the REL_LNA_12_ filter, so dropping either
        // condition would break the test.
        w.add(2, QStringLiteral("FK_Regione"), QStringLiteral("3"));
        w.add(1, QStringLiteral("FK_Regione"), QStringLiteral("12"));
        // Added after the Lazio work but dated before it, so the year list can only pass if it
        // sorts by date and not by insertion.
        const qint32 earlier = w.add(0, QStringLiteral("PesentazionePrev"), QStringLiteral("'2009-01-10 00:00:00'"));
        w.add(0, QStringLiteral("PesentazionePrev"), QStringLiteral("'2010-01-10 00:00:00'"));

        // The name joins the inner list, LNA_, and the RID of the region, 12, not its code LA.
        const lists::List region = f.open(QStringLiteral("REL_LNA_12_"));
        QCOMPARE(region.headers, kStandard);
        QCOMPARE(region.keys(), QStringList{key("LAV_", lazio)});
        // The icon comes from the inner list, though the key is a LAV_ one.
        QCOMPARE(region.icons(), QStringList{"LNA_"});
        QCOMPARE(region.rows.at(0).cells, (QStringList{"", "", "Tetto"}));

        // By year of presentation, in the order of that date.
        const lists::List year = f.open(QStringLiteral("LAY_2009"));
        QCOMPARE(year.headers, kStandard);
        // The 2010 work and the two without a presentation date are left out.
        QCOMPARE(year.keys(), (QStringList{key("LAV_", earlier), key("LAV_", lazio)}));
        QCOMPARE(year.icons(), QStringList(2, "LAV_"));
        QVERIFY(f.open(QStringLiteral("LAY_1999")).rows.isEmpty());
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp.
QTEST_MAIN(tst_WorkLists)
#include "tst_worklists.moc"
