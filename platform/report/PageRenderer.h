#pragma once
// Paints laid-out pages on any paint surface: a printer, a PDF writer, an image or a
// picture. The painter is scaled so that one unit is one point.

#include "LaidOutReport.h"

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;
class QPicture;
class QPrinter;

namespace zelmor::report {

// The report's sheet with no margins, turned to landscape when it is wider than high.
QPageLayout pageLayout(const LaidOutReport &report);
void paintPage(QPainter &painter, const LaidPage &page);
// Every page, or pages first to last (1-based, inclusive), one sheet each.
void paintReport(const LaidOutReport &report, QPagedPaintDevice &device, int first = 1, int last = 0);
// Writes the PDF to exactly that file; throws PlatformError (err::Output) when it cannot.
void writePdf(const LaidOutReport &report, const QString &file, const QString &title = {});
void printReport(const LaidOutReport &report, QPrinter &printer);
// A page as an image at the given resolution (white paper), for previews and tests.
QImage pageImage(const LaidOutReport &report, int pageIndex, qreal dpi = 96);

} // namespace zelmor::report
