/*
 * Builds the SQL and bound values for picking a call or a contact, both limited by the condition
 * from visibleContacts. Its SQL ends the statement and its values go along in the same request, so
 * the two must stay together.
 */
#include "CallSearches.h"

#include <SqlConditions.h>

BrowseRequest callSearch(qint32 currentRID)
{
    // The name passed must match the table name in the FROM clause.
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT Chiamate.RID, Chiamate.Progressivo, Contatti.Denominazione as Contatto "
                                 "FROM Chiamate INNER JOIN Contatti ON Chiamate.FK_Contatto = Contatti.RID WHERE ") +
                  visible.sql;
    request.values = visible.values;
    request.currentRID = currentRID;
    return request;
}

BrowseRequest callContactSearch()
{
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT Contatti.RID, Contatti.Numero as Progressivo, Contatti.Denominazione, "
                                 "CategorieContatti.Descrizione FROM Contatti INNER JOIN CategorieContatti ON "
                                 "Contatti.FK_Categoria = CategorieContatti.RID WHERE ") +
                  visible.sql;
    request.values = visible.values;
    return request;
}
