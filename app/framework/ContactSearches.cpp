/*
 * Builds the SQL text and bound values of two contact lookups and runs neither. Each function asks
 * visibleContacts for a condition written for the table name or alias of its own FROM clause,
 * joins that text into the WHERE and returns both in a BrowseRequest. The values must follow the
 * order of the "?" marks in the text.
 */
#include "ContactSearches.h"

#include <Globals.h>
#include <SqlConditions.h>

BrowseRequest contactSearch(ContactSearch kind)
{
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    BrowseRequest request;
    request.sql =
        (kind.categoryFirst ? QStringLiteral("SELECT Contatti.RID, CategorieContatti.Descrizione as Categoria, "
                                             "Contatti.Denominazione, Contatti.Numero as Progressivo")
                            : QStringLiteral("SELECT Contatti.RID, Contatti.Numero as Progressivo, "
                                             "Contatti.Denominazione, CategorieContatti.Descrizione")) +
        QStringLiteral(" FROM Contatti LEFT JOIN CategorieContatti ON Contatti.FK_Categoria = "
                       "CategorieContatti.RID WHERE ") +
        (kind.companiesOnly ? QStringLiteral("Contatti.PersonaFisica = 0 AND ") : QString()) + visible.sql;
    request.values = visible.values;
    return request;
}

BrowseRequest bankContactSearch(bool own)
{
    // The alias passed here must be the one given to Contatti in the FROM below, or the condition
    // names an unknown table.
    const BoundSql visible = visibleContacts(QStringLiteral("C"));
    BrowseRequest request;
    // A contact without a Banche row has a Null PERSONALE, which passes neither "<> 0" nor "= 0",
    // so it is in neither list despite the LEFT JOIN.
    request.sql = QStringLiteral("SELECT C.RID, C.NUMERO as Codice, C.DENOMINAZIONE as Descrizione, C.Indirizzo, "
                                 "B.Agenzia FROM Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID "
                                 "WHERE C.FK_CATEGORIA = ? AND B.PERSONALE ") +
                  (own ? QStringLiteral("<> 0") : QStringLiteral("= 0")) + QStringLiteral(" AND ") + visible.sql +
                  QStringLiteral(" ORDER BY C.DENOMINAZIONE");
    // The category's "?" stands before those of visible.sql, so its value goes in first.
    request.values = {int(GrpBanca)};
    request.values << visible.values;
    return request;
}
