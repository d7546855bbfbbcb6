#pragma once
// What the accounting windows share: the searches of their lookups, as the search
// dialog takes them (contacts the user may see, also those without a category), their
// date boxes.

#include <BrowseDialog.h>
#include <PrimaNota.h>

class QDateEdit;
class QVariant;
class QWidget;

BrowseRequest causaleSearch();
BrowseRequest contattoSearch();
BrowseRequest cantiereSearch();
// The banks of the firm (bank category, PERSONALE not 0) the user may see, by name.
BrowseRequest bancaSearch();
// A "DD/MM/YYYY" date box with its calendar, on today.
QDateEdit *accountingDate(const char *name, QWidget *parent);
