#pragma once
// What both certificate windows do alike: the report list of their printing function,
// the print of the chosen report with the record's bar code, and the questions before a
// copy.

#include <QString>

class QComboBox;
class QWidget;

// The reports of the function, the first chosen.
void initCertificateReports(qint16 funzionalita, QComboBox *cmbReport);
// The chosen report over the record (table.RID) and the user's bar-code row; without a
// report the list takes the focus, and when the bar code fails nothing opens.
void printCertificate(QComboBox *cmbReport, const QString &code, qint32 rid, const QString &info, const QString &table,
                      const QString &caption);
// True when a copy of the record may start: the write right, a saved record, and Yes.
bool confirmCertificateCopy(bool canWrite, qint32 rid);
// A new window of the type from the registry, started on a new record (-1, start-new);
// null when it did not start.
QWidget *openNewCertificate(const QString &type);
