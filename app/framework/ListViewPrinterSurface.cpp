#include "ListViewPrinterSurface.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QStyle>
#include <QTextLayout>

#include <cmath>
#include <limits>

ListPrintSurface::ListPrintSurface(QPainter *painter, Kind kind, double twipsPerPixelX, double twipsPerPixelY,
                                   int scaleWidth, int scaleHeight)
    : m_painter(painter), m_kind(kind), m_tppX(twipsPerPixelX), m_tppY(twipsPerPixelY), m_scaleWidth(scaleWidth),
      m_scaleHeight(scaleHeight)
{
    if (m_painter)
        m_font = m_painter->font();
}

void ListPrintSurface::setScreenTwipsPerPixel(double x, double y)
{
    m_screenX = x;
    m_screenY = y;
}

namespace {

// On paper the square ends are drawn as the line made longer by half its width with
// flat ends: the same shape, which a PDF file or a printer takes as a plain stroke
// rather than as an outline to fill (half the size, a third of the time).
QLineF withSquareEnds(const QLine &drawn, int width)
{
    const QLineF line(drawn);
    const QPointF step = (line.p2() - line.p1()) * (width / 2.0 / line.length());
    return QLineF(line.p1() - step, line.p2() + step);
}

} // namespace

void ListPrintSurface::Line(int x1, int y1, int x2, int y2, const QColor &color)
{
    if (!m_painter)
        return;
    QPen pen(color);
    pen.setWidth(m_drawWidth);
    if (m_kind == Printer && (x1 != x2 || y1 != y2)) {
        pen.setCapStyle(Qt::FlatCap);
        m_painter->setPen(pen);
        m_painter->drawLine(withSquareEnds(QLine(x1, y1, x2, y2), m_drawWidth));
        return;
    }
    pen.setCapStyle(Qt::SquareCap);
    m_painter->setPen(pen);
    m_painter->drawLine(x1, y1, x2, y2);
}

void ListPrintSurface::Lines(const std::vector<QLine> &lines, const QColor &color)
{
    if (!m_painter || m_kind != Printer) {
        for (const QLine &line : lines)
            Line(line.x1(), line.y1(), line.x2(), line.y2(), color);
        return;
    }
    QList<QLineF> strokes;
    strokes.reserve(qsizetype(lines.size()));
    for (const QLine &line : lines) {
        if (line.p1() == line.p2())
            Line(line.x1(), line.y1(), line.x2(), line.y2(), color);
        else
            strokes << withSquareEnds(line, m_drawWidth);
    }
    if (strokes.isEmpty())
        return;
    QPen pen(color);
    pen.setWidth(m_drawWidth);
    pen.setCapStyle(Qt::FlatCap);
    m_painter->setPen(pen);
    m_painter->drawLines(strokes);
}

void ListPrintSurface::PaintPicture(const QIcon &icon, int x, int y, int width, int height)
{
    if (!m_painter || width <= 0 || height <= 0)
        return;
    // The picture of every row is the same: its pixmap is chosen once, drawn at its
    // own size in the middle of the rectangle as the icon paints itself.
    const QSize size(width, height);
    if (icon.cacheKey() != m_pictureKey || size != m_pictureFor) {
        m_pictureKey = icon.cacheKey();
        m_pictureFor = size;
        m_pictureSize = icon.actualSize(size);
        m_picture = icon.pixmap(m_pictureSize, m_painter->device()->devicePixelRatio());
    }
    if (m_picture.isNull())
        return;
    m_painter->drawPixmap(
        QStyle::alignedRect(m_painter->layoutDirection(), Qt::AlignCenter, m_pictureSize, QRect(x, y, width, height)),
        m_picture);
}

void ListPrintSurface::drawText(const QRect &rect, const QString &text, int flags)
{
    if (!m_painter || rect.width() <= 0)
        return;
    // Set only when they change: a page of a long list draws thousands of cells. The
    // font is compared only when it, or the painter's, is not the one set last.
    if (!m_font.isCopyOf(m_fontSet) || !m_painter->font().isCopyOf(m_painterFont)) {
        if (m_painter->font() != m_font)
            m_painter->setFont(m_font);
        m_fontSet = m_font;
        m_painterFont = m_painter->font();
    }
    if (m_painter->pen().color() != m_foreColor || m_painter->pen().style() != Qt::SolidLine)
        m_painter->setPen(m_foreColor);
    const qsizetype newline = text.indexOf(u'\n');
    const QString line = newline < 0 ? text : text.left(newline);
    Qt::Alignment align = Qt::AlignTop;
    if (flags & kRight)
        align |= Qt::AlignRight;
    else if (flags & kCenter)
        align |= Qt::AlignHCenter;
    else
        align |= Qt::AlignLeft;
    if (line.isEmpty())
        return;
    // A text that fits, as most cells do, is laid out once: measured and drawn from the
    // same layout (kept for drawing, on one line that is never wrapped).
    if (!line.contains(u'\t')) {
        if (!m_font.isCopyOf(m_layoutFontOf)) {
            m_layoutFontOf = m_font;
            m_layoutFont = QFont(m_font, m_painter->device());
        }
        QTextLayout layout(line, m_layoutFont);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        if (first.isValid())
            first.setLineWidth(std::numeric_limits<int>::max() / 256);
        layout.endLayout();
        const qreal width = first.isValid() ? first.naturalTextWidth() : 0;
        if (first.isValid() && width <= rect.width() && first.height() <= rect.height()) {
            qreal x = rect.left();
            if (align & Qt::AlignRight)
                x += rect.width() - width;
            else if (align & Qt::AlignHCenter)
                x += (rect.width() - width) / 2;
            layout.draw(m_painter, QPointF(x, rect.top()));
            return;
        }
    }
    const QFontMetrics metrics(m_font, m_painter->device());
    const QString shown = (flags & kEndEllipsis) ? metrics.elidedText(line, Qt::ElideRight, rect.width()) : line;
    // The painter clips a text that leaves its rectangle.
    m_painter->drawText(rect, int(align) | Qt::TextSingleLine, shown);
}

void ListPrintSurface::printAt(int xTwips, int yTwips, const QString &text)
{
    if (!m_painter)
        return;
    m_painter->setFont(m_font);
    m_painter->setPen(m_foreColor);
    const int x = int(std::lround(ScaleX(xTwips)));
    const int y = int(std::lround(ScaleY(yTwips)));
    m_painter->drawText(QRect(x, y, std::max(1, m_scaleWidth - x), std::max(1, m_scaleHeight - y)),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
