#include "ListViewPrinterSurface.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <cmath>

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

void ListPrintSurface::Line(int x1, int y1, int x2, int y2, const QColor &color)
{
    if (!m_painter)
        return;
    QPen pen(color);
    pen.setWidth(m_drawWidth);
    pen.setCapStyle(Qt::SquareCap);
    m_painter->setPen(pen);
    m_painter->drawLine(x1, y1, x2, y2);
}

void ListPrintSurface::PaintPicture(const QIcon &icon, int x, int y, int width, int height)
{
    if (!m_painter || width <= 0 || height <= 0)
        return;
    icon.paint(m_painter, QRect(x, y, width, height));
}

void ListPrintSurface::drawText(const QRect &rect, const QString &text, int flags)
{
    if (!m_painter || rect.width() <= 0)
        return;
    // Set only when they change: a page of a long list draws thousands of cells.
    if (m_painter->font() != m_font)
        m_painter->setFont(m_font);
    if (m_painter->pen().color() != m_foreColor || m_painter->pen().style() != Qt::SolidLine)
        m_painter->setPen(m_foreColor);
    const QFontMetrics metrics(m_font, m_painter->device());
    const QString line = text.section(u'\n', 0, 0);
    const QString shown = (flags & kEndEllipsis) ? metrics.elidedText(line, Qt::ElideRight, rect.width()) : line;
    Qt::Alignment align = Qt::AlignTop;
    if (flags & kRight)
        align |= Qt::AlignRight;
    else if (flags & kCenter)
        align |= Qt::AlignHCenter;
    else
        align |= Qt::AlignLeft;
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
