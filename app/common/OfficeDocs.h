#pragma once
// The word processor and the spreadsheet as the suite uses them: the desktop's office
// programs on OpenDocument files. New documents are blank .odt/.ods files opened with
// the desktop's application; models (.odt, .docx) are filled by replacing their
// placeholders.

#include <BlankDocument.h>

#include <QMap>
#include <QString>

#include <functional>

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

// A new attachment document: folder/<prefix><description>.odt (.ods), blank. A name
// holding "¤" or refused by safeJoin shows the name message; a name existing in the
// folder in any letter case shows the clash message. Once the file is there, record
// writes its row: the document is opened when it answers true and removed again
// otherwise. Answers the path, empty when nothing stays.
QString creaDocumentoAllegato(const QString &folder, const QString &prefix, const QString &description,
                              zelmor::office::DocumentKind kind, const std::function<bool(const QString &path)> &record);

// True when folder holds an entry named name, letter case aside.
bool existsAnyCase(const QString &folder, const QString &name);
