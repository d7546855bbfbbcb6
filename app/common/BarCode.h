#pragma once
// The bar code of the record about to be printed: drawn in memory (Code 128) and kept,
// with its code, information text and the record's IDs, as the logged-in user's row of
// ReportAddInformation, which the reports join by user ID.

#include <QString>

class QLabel;

// Replaces the user's row in one transaction; pctBarCode, when given, shows the drawn
// image. Answers false after reporting a failure, and then the caller does not print.
bool setBarCodeToPrint(const QString &code, qint32 RID, const QString &info, const QString &sRID,
                       QLabel *pctBarCode = nullptr);
// A PDF writer is always available.
bool checkPDFMachineExists();
