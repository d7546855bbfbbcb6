#pragma once
// The report files registered for a printing function, for a window's report list, and
// the report file of a document type.

#include <QString>

class QComboBox;

// Appends one entry per report file of the function, in RID order; the list is not
// cleared first. A failure is reported and keeps the entries added so far.
void fillCmbReport(qint16 funzionalita, QComboBox *cmb);
void fillCmbPrgLavReport(qint16 funzionalita, QComboBox *cmb);
// As fillCmbReport, with each entry's item data the row's RID.
void fillCmbReportItemData(qint16 funzionalita, QComboBox *cmb);
// The report file of the document type: the bare name, or the reports folder
// (folderPath(PathReports)), "/" and the name; the empty text when the type has no report.
QString getNomeReportByTipoDocumento(qint32 tipoDocumento, bool nameOnly);
