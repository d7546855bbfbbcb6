#pragma once
// What the document and the invoice windows share to make a new document from the one
// shown: it must be saved first, then the user picks the new document's type.

#include <QString>

class QWidget;

// True when the shown document is stored; else says that it must be saved first.
bool documentSavedForGeneration(qint32 shownRID);
// The RID (as text) of the document type picked among those of the form kind (0 the
// documents, 1 the invoices); empty when none was picked.
QString pickDocumentType(QWidget *parent, int formKind);
