#pragma once
// Small document packages written by the tests themselves.

#include <QString>

namespace zelmor::office::test {

// An .odt whose body is paragraphs (the XML inside <office:text>).
void writeOdt(const QString &path, const QString &paragraphs);
// A .docx whose body is paragraphs (the XML inside <w:body>).
void writeDocx(const QString &path, const QString &paragraphs);
// The text of one entry of a package.
QString entryText(const QString &package, const QString &entry);

} // namespace zelmor::office::test
