#pragma once
// Helpers shared by the tests of every module.

#include <QString>

namespace zelmor::test {

// Folder of the checkout (db/, reports/, data/ ...), as CTest passes it.
QString sourceDir();

// The permission bits of a file or folder (0600, 0755 ...); -1 when it does not exist.
int fileMode(const QString &path);

// The text of a PDF as pdftotext reads it: laid out as printed (or in reading order), the
// pages from `first` to `last` (0: from the start, to the end); a text beginning
// "<pdftotext failed" when it could not be read.
enum class PdfLayout { AsPrinted, ReadingOrder };
QString pdfText(const QString &file, PdfLayout layout = PdfLayout::AsPrinted, int first = 0, int last = 0);
// The number of pages of a PDF (pdfinfo); 0 when it cannot be read.
int pdfPages(const QString &file);

} // namespace zelmor::test
