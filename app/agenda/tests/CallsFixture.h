/*
 * Fills a test database with one contact category, two contacts and any number of calls by running
 * INSERT statements on the session. prepareContacts writes category 1 before the contacts, because
 * addContact gives them FK_Categoria 1. addCall takes the contact by RID, so 5 or 7 links a call
 * to one of those two.
 */
#pragma once
// The call windows' test session: contacts 5 "Rossi Srl" and 7 "Bianchi" (number 55
// and 77) and calls written by hand.

#include <PrintFixture.h>
#include <TestSession.h>

namespace callstest {

using zelmor::test::PreviewRecording;
using zelmor::test::printedText;

inline void addContact(zelmor::test::TestSession &s, int rid, int number, const QString &name)
{
    // Doubling the quote keeps a name with an apostrophe inside its SQL literal.
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("''"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente, "
                          "FK_Categoria) VALUES (%1, %2, 0, '%3', 0, 0, 1)")
               .arg(rid)
               .arg(number)
               .arg(quoted));
}

inline void prepareContacts(zelmor::test::TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, Codice, Descrizione) VALUES (1, 'CLI', 'Clienti')"));
    addContact(s, 5, 55, QStringLiteral("Rossi Srl"));
    addContact(s, 7, 77, QStringLiteral("Bianchi"));
}

// moment: 'yyyy-MM-dd HH:mm:ss'; user: "NULL" or an RID.
inline void addCall(zelmor::test::TestSession &s, int rid, int number, const QString &moment, int contact,
                    const QString &subject, const QString &user = QStringLiteral("0"), int tipo = 1)
{
    // user goes in without quotes, so "NULL" becomes an SQL null and "0" a number.
    s.exec(QStringLiteral("INSERT INTO Chiamate (RID, Progressivo, Data, FK_Contatto, FK_Utente, Oggetto, Tipo) "
                          "VALUES (%1, %2, '%3', %4, %5, '%6', %7)")
               .arg(rid)
               .arg(number)
               .arg(moment)
               .arg(contact)
               .arg(user, subject)
               .arg(tipo));
}

} // namespace callstest
