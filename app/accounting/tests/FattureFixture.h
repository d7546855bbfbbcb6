#pragma once
// The books of the invoice tests on top of the journal's: VAT codes, the free-line
// article, the counter "Fatture" (4) named by two invoice types, one with a posting
// reason that generates due dates (D1 customer, A1 revenue, A2 VAT), one without, and
// the counterparts "Rossi Srl" (10) and "D'Amico" (12).

#include "PrimaNotaFixture.h"

#include <frmFatture.h>

namespace zelmor::test {

inline const QString kFattura = QStringLiteral("Fattura");
using Fatture = RecordWindowDriver<frmFatture>;

inline void addInvoiceBooks(TestSession &s)
{
    addBooks(s);
    RigaLibera = 50;
    s.exec(QStringLiteral("INSERT INTO IVA (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, '22', 'Iva 22%', 22), "
                          "(2, '04', 'Iva 4%', 4), (3, '10', 'Iva 10%', 10)"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'NR', 'Numero')"));
    s.exec(QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_UnitaMisura) VALUES "
                          "(50, 'RL', 'Riga libera', 1)"));
    s.exec(QStringLiteral("INSERT INTO Causali (RID, CODICE, DESCRIZIONE, GENERASCADENZE, FK_CONTODARE1, "
                          "FK_CONTODARE2, FK_CONTOAVERE1, FK_CONTOAVERE2) VALUES (5, 'FAT', 'Fattura', -1, 1, NULL, 3, 4)"));
    s.exec(QStringLiteral("INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (4, 'Fatture')"));
    s.exec(QStringLiteral("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, FK_CAUSALE, NCONTATORE, TIPOFORM) VALUES "
                          "(1, 'FT', 'Fattura', 5, 4, 1), (2, 'FL', 'Fattura Lavori', NULL, 4, 1), "
                          "(3, 'DDT', 'Bolla', NULL, 4, 0)"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, FK_Categoria, Privato, FK_Utente) VALUES "
                          "(10, 10, 'Rossi Srl', 1, 0, 5), (12, 12, 'D''Amico', 1, 0, 5)"));
}

inline OpenRequest invoices(const QString &type = kFattura, qint32 rid = -1, qint16 year = -1, bool startNew = false)
{
    OpenRequest request;
    request.documentType = type;
    request.rid = rid;
    request.year = year;
    request.startNew = startNew;
    return request;
}

// Types the text and leaves the field as the Tab key does.
inline void typeOut(const Fatture &w, const char *name, const QString &text)
{
    w.type(name, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

// A new invoice's fields: date, counterpart 10, terms 1, VAT code and amount.
inline void fillInvoice(const Fatture &w, const QString &date, const QString &iva, const QString &amount)
{
    w.type("txtData", date);
    typeOut(w, "txtContropartita", QStringLiteral("10"));
    typeOut(w, "txtPagamento", QStringLiteral("RB"));
    typeOut(w, "txtIVA", iva);
    typeOut(w, "txtImpLavori", amount);
}

} // namespace zelmor::test
