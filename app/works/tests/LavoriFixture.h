#pragma once
// The private works of the private-work window's tests: twelve works over one region
// and two public contacts.

#include <Globals.h>
#include <OpenRequest.h>
#include <RecordWindowDriver.h>
#include <TestSession.h>
#include <frmLavoriPrivati.h>

namespace zelmor::test::lavori {

// Twelve works, RID 301-312, numbers 1 to 12.
inline constexpr int kFirst = 301;

// Remote mode (or not) for one scope.
struct Remote {
    explicit Remote(bool on = true) { ModalitaRemota = on ? 1 : 0; }
    ~Remote() { ModalitaRemota = 0; }
};

using Lavori = RecordWindowDriver<frmLavoriPrivati>;

inline OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

// One region and two public contacts (RID 1 number 77 "Rossi Mario", RID 2 number 78
// "Impresa Edile").
inline void addCodes(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'LAZ', 'Lazio')"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                          "VALUES (1, 77, 1, 'Rossi Mario', 0, 0), (2, 78, 0, 'Impresa Edile', 0, 0)"));
}

// 301 reliable "Agg." with its firm, 302 "Non Agg." with both amounts, 303 reliable
// "Ultimato", 304 reliable awarded without "Affidabile" cleared later, 305 a state out
// of range, 306 without client, 307 numbered 7 with a long subject and a rebate.
inline void addWorks(TestSession &s, bool withCodes = true)
{
    if (withCodes)
        addCodes(s);
    for (int i = 1; i <= 12; ++i) {
        const int rid = kFirst + i - 1;
        const QString subject = i == 7 ? QString(60, u'x') : QStringLiteral("Lavoro %1").arg(i);
        const int stato = i == 1 ? 1 : i == 2 ? 2 : i == 3 ? 6 : i == 4 ? 1 : i == 5 ? 9 : 0;
        s.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto, FK_Cliente, FK_Referente, FK_Regione, "
                              "Affidabilita, Aggiudicata, OpereSubappalto, FK_Impresa, Ribasso, ImportoLavoriDaPerizia, "
                              "ImportoLavoriOfferto, DataInizio) VALUES (%1, %2, '%3', %4, 1, 1, %5, %6, %7, %8, %9, "
                              "%10, %11, %12)")
                   .arg(rid)
                   .arg(i)
                   .arg(subject)
                   .arg(i == 6 ? QStringLiteral("NULL") : QStringLiteral("1"))
                   .arg(i == 1 || i == 3 ? 1 : 0)
                   .arg(stato)
                   .arg(i == 7 ? 7 : 1)
                   .arg(i == 1 ? QStringLiteral("2") : QStringLiteral("NULL"))
                   .arg(i == 7 ? QStringLiteral("12.5") : QStringLiteral("NULL"))
                   .arg(i == 2 ? QStringLiteral("1000") : QStringLiteral("NULL"))
                   .arg(i == 2 ? QStringLiteral("900") : QStringLiteral("NULL"))
                   .arg(i == 7 ? QStringLiteral("'2035-03-15 00:00:00'") : QStringLiteral("NULL")));
    }
}

template <class Driver>
int count(Driver &w, const QString &sql)
{
    return w.scalar(sql).toInt();
}

} // namespace zelmor::test::lavori
