#include "AccountingSearches.h"

#include <Globals.h>
#include <OpenRequest.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <WindowRegistry.h>

#include <QDateEdit>

BrowseRequest causaleSearch()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM CAUSALI ");
    return request;
}

BrowseRequest contattoSearch()
{
    const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT Contatti.RID, Contatti.Numero as Progressivo, Contatti.Denominazione, "
                                 "CategorieContatti.Descrizione FROM Contatti LEFT JOIN CategorieContatti ON "
                                 "Contatti.FK_Categoria = CategorieContatti.RID WHERE ") +
                  visible.sql;
    request.values = visible.values;
    return request;
}

BrowseRequest cantiereSearch()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Cantieri ");
    return request;
}

BrowseRequest bancaSearch()
{
    const BoundSql visible = visibleContacts(QStringLiteral("C"));
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT C.RID, C.NUMERO as Codice, C.DENOMINAZIONE as Descrizione, C.Indirizzo, "
                                 "B.Agenzia FROM Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID "
                                 "WHERE C.FK_CATEGORIA = ? AND B.PERSONALE <> 0 AND ") +
                  visible.sql + QStringLiteral(" ORDER BY C.DENOMINAZIONE");
    request.values = {int(GrpBanca)};
    request.values << visible.values;
    return request;
}

QDateEdit *accountingDate(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}
