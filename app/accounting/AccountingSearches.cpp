/*
 * Gives the accounting windows their browse requests, two as plain SELECTs and two taken from the
 * shared contact searches, and makes their date boxes.
 */
#include "AccountingSearches.h"

#include <ContactSearches.h>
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
    return contactSearch();
}

BrowseRequest cantiereSearch()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Cantieri ");
    return request;
}

BrowseRequest bancaSearch()
{
    return bankContactSearch(true);
}

// The box belongs to parent. The name is read as Latin-1 and becomes the object name.
QDateEdit *accountingDate(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}
