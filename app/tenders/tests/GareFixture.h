#pragma once
// The rows a tender points to, for the tender window's tests and its benchmark: one
// type, one award criterion, one region, one province, and two public contacts (RID 1
// "Comune di Roma", number 77, the awarding body; RID 2 "Impresa Edile", 78, a firm).

#include <OpenRequest.h>
#include <TestSession.h>

namespace zelmor::test {

inline void addTenderCodes(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO TipoGare (RID, CODICE, DESCRIZIONE) VALUES (1, 'APP', 'Appalto')"));
    s.exec(QStringLiteral("INSERT INTO CriteriAggiudicazione (RID, CODICE, DESCRIZIONE) VALUES (1, 'MR', "
                          "'Massimo ribasso')"));
    s.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'LAZ', 'Lazio')"));
    s.exec(QStringLiteral("INSERT INTO Province (RID, CODICE, DESCRIZIONE) VALUES (1, 'RM', 'Roma')"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                          "VALUES (1, 77, 0, 'Comune di Roma', 0, 0), (2, 78, 0, 'Impresa Edile', 0, 0)"));
}

inline OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

} // namespace zelmor::test
