/*
 * Paints laid-out items, whose coordinates are points, on a device of whatever resolution.
 * paintReport and pageImage first scale the painter through beginScaled and then call paintPage,
 * which does no scaling itself. writePdf and printReport only prepare their device, with the sheet
 * from pageLayout, and hand over to paintReport.
 */
#include "PageRenderer.h"

#include "ReportErrors.h"
#include "TextMeasure.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace zelmor::report {

namespace {

void paintItem(QPainter &p, const LaidItem &item)
{
    switch (item.kind) {
    case LaidItem::Kind::Text:
        if (item.text.isEmpty())
            return;
        p.setFont(fontFor(item.font, *p.device()));
        p.drawText(item.rect, item.align | Qt::TextWordWrap, displayText(item.text));
        return;
    case LaidItem::Kind::Line:
        p.setPen(QPen(Qt::black, item.penWidth));
        p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        return;
    case LaidItem::Kind::Box:
        p.setPen(QPen(Qt::black, item.penWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRect(item.rect);
        return;
    case LaidItem::Kind::Picture: {
        // Kept in proportion inside its frame.
        const QSizeF size = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
        // The picture sits at the frame's top-left corner: 400 x 200 pixels in a frame of 100 x
        // 100 points cover 100 x 50, and the lower half stays empty.
        p.drawImage(QRectF(item.rect.topLeft(), size), item.image);
        return;
    }
    }
}

// Makes one painter unit one point: at 1200 dpi the scale is 1200 / 72 = 16.67 device dots.
void beginScaled(QPainter &p)
{
    const qreal scale = p.device()->logicalDpiX() / 72.0;
    p.scale(scale, p.device()->logicalDpiY() / 72.0);
    p.setPen(Qt::black);
}

} // namespace

// A page size is named upright; the orientation turns it. A wide size given as it is
// would be turned once more and come out upright.
QPageLayout pageLayout(const LaidOutReport &report)
{
    const QSizeF size = report.pageSize;
    const bool wide = size.width() > size.height();
    const QPageSize upright(wide ? size.transposed() : size, QPageSize::Point);
    return QPageLayout(upright, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void paintPage(QPainter &painter, const LaidPage &page)
{
    for (const LaidItem &item : page.items)
        paintItem(painter, item);
}

void paintReport(const LaidOutReport &report, QPagedPaintDevice &device, int first, int last)
{
    // A last page of 0 or past the end means up to the end: pages 2 to 9 of a five-page report
    // paint 2 to 5.
    if (last <= 0 || last > report.pageCount())
        last = report.pageCount();
    first = std::max(first, 1);
    QPainter painter;
    if (!painter.begin(&device))
        fail(err::Output, QStringLiteral("Cannot paint the report"));
    beginScaled(painter);
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first sheet, so a new one is needed only between pages.
        if (page > first)
            device.newPage();
        paintPage(painter, report.pages[page - 1]);
    }
    painter.end();
}

void writePdf(const LaidOutReport &report, const QString &file, const QString &title)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(err::Output, QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));
    {
        // The writer has its own block so that it is gone before the file it writes to is closed.
        QPdfWriter pdf(&out);
        pdf.setResolution(1200);
        pdf.setTitle(title.isEmpty() ? report.name : title);
        pdf.setCreator(QStringLiteral("Zelmor"));
        pdf.setPageLayout(pageLayout(report));
        paintReport(report, pdf);
    }
    out.close();
}

void printReport(const LaidOutReport &report, QPrinter &printer)
{
    // Item positions count from the paper's corner and already include the margins, so the printer
    // must not shift them by its own.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    // QPrinter reports 0 for both when no range was chosen, which prints everything.
    const int from = printer.fromPage(), to = printer.toPage();
    paintReport(report, printer, from > 0 ? from : 1, to > 0 ? to : 0);
}

// pageIndex counts from 0, unlike the pages of paintReport; an index out of range gives a blank
// white page.
QImage pageImage(const LaidOutReport &report, int pageIndex, qreal dpi)
{
    // A4 at 96 dpi gives 794 x 1123 pixels.
    const QSize pixels = (report.pageSize * dpi / 72.0).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    // beginScaled reads the resolution back from the image, so it must be set before the painter
    // starts.
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    if (pageIndex >= 0 && pageIndex < report.pageCount()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        beginScaled(painter);
        paintPage(painter, report.pages[pageIndex]);
    }
    return image;
}

} // namespace zelmor::report
