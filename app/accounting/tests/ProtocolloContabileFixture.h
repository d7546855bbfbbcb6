#pragma once
// The register tests' data: the journal's books (contact 7 "Cliente Sette", another
// user's private contact 9, reasons 1 VEN and 2 ACQ as the invoice and credit-note
// reasons), tenders and private works numbered 5 and 6, and entries written as the
// register writes them (RID given).

#include "PrimaNotaFixture.h"

#include <frmProtocolloContabile.h>

namespace zelmor::test {

inline const QString kRegister = QStringLiteral("frmProtocolloContabile");
using Register = RecordWindowDriver<frmProtocolloContabile>;

inline void addRegisterData(TestSession &s)
{
    addBooks(s);
    CausaleFattura = 2;
    CausaleNotaC = 1;
    s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (5, 5, 'Strada'), (6, 6, 'Ponte')"));
    s.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto) VALUES (5, 5, 'Villa'), (7, 7, 'Casa')"));
}

// An entry: number, year, protocol and document dates (ISO), type, document number,
// amount ("NULL" for none), tender and private work ("NULL" for none).
inline void addProtocol(TestSession &s, int rid, int number, int year, const QString &isoDate, int tipo = 1,
                        const QString &documento = QStringLiteral("D1"), const QString &importo = QStringLiteral("100"),
                        const QString &gara = QStringLiteral("NULL"), const QString &lavoro = QStringLiteral("NULL"))
{
    s.exec(QStringLiteral("INSERT INTO ProtocolloContabile (RID, Numero, Anno, DATAPROTOCOLLO, FK_CONTROPARTITA, "
                          "FK_GARA, FK_LAVORO, Tipo, DATADOCUMENTO, NUMERODOCUMENTO, IMPORTO, ALLEGATO) VALUES "
                          "(%1, %2, %3, '%4', 7, %5, %6, %7, '%4', '%8', %9, '')")
               .arg(rid)
               .arg(number)
               .arg(year)
               .arg(isoDate, gara, lavoro)
               .arg(tipo)
               .arg(documento, importo));
}

inline OpenRequest onYear(qint32 rid, qint16 year)
{
    OpenRequest request;
    request.rid = rid;
    request.year = year;
    return request;
}

// Leaves the field as the Tab key does.
inline void leaveField(QWidget *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

inline void typeAndLeave(const Register &w, const char *name, const QString &text)
{
    w.type(name, text);
    leaveField(w.child(name));
}

} // namespace zelmor::test
