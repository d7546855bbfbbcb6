#pragma once
// What the accounting windows share: the searches of their lookups, as the search
// dialog takes them (contacts the user may see, also those without a category), and
// their date boxes.

#include <BrowseDialog.h>

class QDateEdit;
class QWidget;

BrowseRequest causaleSearch();
BrowseRequest contattoSearch();
BrowseRequest cantiereSearch();
// A "DD/MM/YYYY" date box with its calendar, on today.
QDateEdit *accountingDate(const char *name, QWidget *parent);
