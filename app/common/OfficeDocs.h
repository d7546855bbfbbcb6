#pragma once
// The word processor and the spreadsheet as the suite uses them: the desktop's office
// programs on OpenDocument files. New documents are blank .odt/.ods files opened with
// the desktop's application; models (.odt, .docx) are filled by replacing their
// placeholders.

#include <BlankDocument.h>

#include <QMap>
#include <QString>

bool isWordInstalled();
bool isExcelInstalled();
// A new blank document (workbook) in the user's documents folder, opened.
bool execWord();
bool execExcel();
// A blank document (workbook) saved under path and opened; the path is not checked.
bool creaFileWord(const QString &path);
bool creaFileExcel(const QString &path);
// Fills model into target with values (placeholder -> text), not shown: the caller
// opens it. A legacy .doc model is refused with a message.
bool getWordFile(const QString &model, const QString &target, const QMap<QString, QString> &values);

// A new attachment file: folder/<record ID>_<description>.odt (.ods), created and
// opened; refused with a message when the name is not valid or the file exists.
// path receives the file's path. False when nothing was created.
bool creaDocumentoAllegato(const QString &folder, qint32 recordId, const QString &description,
                           zelmor::office::DocumentKind kind, QString &path);
