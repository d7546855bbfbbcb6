#pragma once
// New empty OpenDocument files: a text document (.odt) or a spreadsheet (.ods) that
// the desktop's office programs open. An existing file at the path is replaced
// (callers refuse existing names first). Failures raise PlatformError.

#include <QString>

namespace zelmor::office {

enum class DocumentKind { Text, Spreadsheet };

void createBlankDocument(const QString &path, DocumentKind kind);

// ".odt" or ".ods".
QString documentSuffix(DocumentKind kind);

} // namespace zelmor::office
