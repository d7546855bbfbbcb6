// The shared searches of contacts on both engines: every list keeps other users'
// private contacts out; the firms' search leaves persons out; the bank search takes the
// bank category's contacts by whether their bank row is one of the firm's own accounts.

#include "TestSession.h"

#include <ContactSearches.h>
#include <Globals.h>

#include <QtTest>

#include <algorithm>

using namespace zelmor::test;

namespace {

// 1 a person, 2 a firm without category, 3 another user's private firm, 4 the user's
// own private firm; banks (category 9): 6 the firm's own account, 7 another bank's
// row, 8 no bank row, 10 another user's private bank.
void addContacts(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'CLI', 'Clienti'), "
                          "(9, 'BAN', 'Banche')"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, PersonaFisica, FK_Categoria, Privato, "
                          "FK_Utente) VALUES (1, 1, 'Persona', -1, 1, 0, 5), (2, 2, 'Ditta', 0, NULL, 0, 5), "
                          "(3, 3, 'Altrui', 0, 1, -1, 5), (4, 4, 'Mia', 0, 1, -1, 0), (6, 6, 'Banca Nostra', 0, 9, 0, "
                          "5), (7, 7, 'Banca Altra', 0, 9, 0, 5), (8, 8, 'Banca Senza', 0, 9, 0, 5), "
                          "(10, 10, 'Banca Privata', 0, 9, -1, 5)"));
    s.exec(QStringLiteral("INSERT INTO Banche (FK_CONTATTO, AGENZIA, PERSONALE) VALUES (6, 'Sede', -1), "
                          "(7, 'Filiale', 0), (10, 'Filiale', 0)"));
}

QList<int> rids(TestSession &s, const BrowseRequest &request)
{
    QList<int> found;
    const auto rs = zelmor::ado::Recordset::open(request.sql, s.database().connection(), request.values.values());
    for (; !rs->eof(); rs->MoveNext())
        found << rs->value(0).toInt();
    std::sort(found.begin(), found.end());
    return found;
}

QStringList columns(TestSession &s, const BrowseRequest &request)
{
    const auto rs = zelmor::ado::Recordset::open(request.sql, s.database().connection(), request.values.values());
    QStringList names;
    for (int i = 0; i < rs->fieldCount(); ++i)
        names << rs->fieldName(i).toLower();
    return names;
}

} // namespace

class tst_ContactSearches : public QObject {
    Q_OBJECT
private slots:
    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        GrpBanca = 9;
        QCOMPARE(rids(session, contactSearch()), (QList<int>{1, 2, 4, 6, 7, 8}));
        QCOMPARE(columns(session, contactSearch()),
                 (QStringList{"rid", "progressivo", "denominazione", "descrizione"}));
        QCOMPARE(rids(session, contactSearch({.companiesOnly = true})), (QList<int>{2, 4, 6, 7, 8}));
        const BrowseRequest list = contactSearch({.categoryFirst = true});
        QCOMPARE(columns(session, list), (QStringList{"rid", "categoria", "denominazione", "progressivo"}));
        QCOMPARE(list.filterColumn, 2);
        QVERIFY(!list.showNew);
        QCOMPARE(rids(session, bankContactSearch(true)), QList<int>{6});
        QCOMPARE(rids(session, bankContactSearch(false)), QList<int>{7});
        // Another user sees his own private contacts, no more those of user 0.
        IDUtenteCorrente = 5;
        QCOMPARE(rids(session, contactSearch({.companiesOnly = true})), (QList<int>{2, 3, 6, 7, 8, 10}));
        QCOMPARE(rids(session, bankContactSearch(false)), (QList<int>{7, 10}));
        IDUtenteCorrente = 0;
        GrpBanca = 0;
    }
};

QTEST_MAIN(tst_ContactSearches)
#include "tst_contactsearches.moc"
