#include "AccountingSearches.h"

#include <SqlConditions.h>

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

QDateEdit *accountingDate(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}
