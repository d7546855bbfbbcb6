#pragma once
// The books of the journal tests: a chart of accounts, posting reasons with one or two
// accounts a side, one that generates due dates and one without accounts, contacts
// (a customer numbered 7, one without category, another user's private one, banks of
// the firm and of others), payment terms and a site; entries written as the window
// writes them.

#include <RecordWindowDriver.h>

#include <Globals.h>
#include <frmPrimaNota.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest>

namespace zelmor::test {

inline const QString kPrimaNota = QStringLiteral("frmPrimaNota");
using PrimaNota = RecordWindowDriver<frmPrimaNota>;

// Reasons: 1 VEN first debit and first credit; 2 ACQ two debits, one credit; 3 SCA
// with due dates; 4 NUL without accounts.
inline void addBooks(TestSession &s)
{
    AnnoCorrente = 2024;
    GrpBanca = 9;
    s.exec(QStringLiteral("INSERT INTO PianoConti (RID, CODICE, DESCRIZIONE) VALUES (1, '01.01', 'Cassa'), "
                          "(2, '02.01', 'Banca'), (3, '03.01', 'Ricavi'), (4, '04.01', 'IVA')"));
    s.exec(QStringLiteral("INSERT INTO Causali (RID, CODICE, DESCRIZIONE, GENERASCADENZE, FK_CONTODARE1, "
                          "FK_CONTODARE2, FK_CONTOAVERE1, FK_CONTOAVERE2) VALUES "
                          "(1, 'VEN', 'Vendita', 0, 1, NULL, 3, NULL), (2, 'ACQ', 'Acquisto', 0, 1, 4, 2, NULL), "
                          "(3, 'SCA', 'Con scadenze', -1, 1, NULL, 3, NULL), (4, 'NUL', 'Senza conti', 0, NULL, "
                          "NULL, NULL, NULL)"));
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'CLI', 'Clienti'), "
                          "(9, 'BAN', 'Banche')"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, FK_Categoria, Privato, FK_Utente) VALUES "
                          "(7, 7, 'Cliente Sette', 1, 0, 5), (8, 8, 'Senza Categoria', NULL, 0, 5), "
                          "(9, 9, 'Privato Altrui', 1, -1, 5), (21, 21, 'Zeta Banca', 9, 0, 5), "
                          "(22, 22, 'Alfa Banca', 9, 0, 5), (23, 23, 'Banca Terzi', 9, 0, 5)"));
    s.exec(QStringLiteral("INSERT INTO Banche (FK_CONTATTO, AGENZIA, PERSONALE) VALUES (21, 'Z', 1), (22, 'A', -1), "
                          "(23, 'T', 0)"));
    // 1: 30 and 60 days, half each; 2: three instalments announced, two given (fails).
    s.exec(QStringLiteral("INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE, NRATE) VALUES (1, 'RB', '30-60', 2), "
                          "(2, 'ERR', 'Rotto', 3)"));
    s.exec(QStringLiteral("INSERT INTO DettagliPagamenti (FK_PAGAMENTO, NGIORNI, PERCENTUALE) VALUES (1, 30, 50), "
                          "(1, 60, 50), (2, 30, 50), (2, 60, 50)"));
    s.exec(QStringLiteral("INSERT INTO Cantieri (RID, CODICE, DESCRIZIONE) VALUES (1, 'C1', 'Cantiere Uno')"));
}

// An entry of reason 1 with its two lines (RID 100 + number).
inline void addEntry(TestSession &s, int number, const QString &isoDate, const QString &amount = QStringLiteral("10"))
{
    const int rid = 100 + number;
    s.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, FK_Causale, Importo, "
                          "Descrizione) VALUES (%1, %2, '%3', '%3', 1, %4, 'Movimento %2')")
               .arg(rid)
               .arg(number)
               .arg(isoDate)
               .arg(amount));
    s.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Dare) VALUES (%1, 1, %2)")
               .arg(rid)
               .arg(amount));
    s.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Avere) VALUES (%1, 3, %2)")
               .arg(rid)
               .arg(amount));
}

inline OpenRequest entry(qint32 rid, qint16 year = -1)
{
    OpenRequest request;
    request.rid = rid;
    request.year = year;
    return request;
}

// Leaves the field as the Tab key does.
inline void leave(const PrimaNota &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

inline void typeAndLeave(const PrimaNota &w, const char *name, const QString &text)
{
    w.type(name, text);
    leave(w, name);
}

inline void setDate(const PrimaNota &w, const char *name, const QDate &date)
{
    w.child<QDateEdit>(name)->setDate(date);
}

inline QString tagOf(const PrimaNota &w, const char *box)
{
    return w.child<QLineEdit>(box)->property("tag").toString();
}

} // namespace zelmor::test
