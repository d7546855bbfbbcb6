/*
 * Draws the heading and a range of rows of a tree view onto a print surface, scaling the view's
 * screen pixels up when the surface is a printer. PrintHead and PrintBody each compute the same
 * origin and column widths through setUp, so a heading and the rows under it line up. SetRows
 * picks the rows of a page, PrintHead, if wanted, comes next, and PrintBody last, since it reads
 * the row range and the flag PrintHead leaves behind. Both leave in m_currentX and m_currentY, in
 * twips, the right and bottom edge reached.
 */
#include "ListViewPrinter.h"

#include "ListViewPrinterSurface.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QIcon>
#include <QPalette>
#include <QRect>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whole numbers round to the nearest, halves to the even neighbour.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

int textFlags(const QVariant &alignment)
{
    // A model that gives no alignment yields 0 here, so its text goes to the left.
    const int align = alignment.toInt() & Qt::AlignHorizontal_Mask;
    int flags = 0;
    if (align & Qt::AlignRight)
        flags = ListPrintSurface::kRight;
    else if (align & Qt::AlignHCenter)
        flags = ListPrintSurface::kCenter;
    return flags | ListPrintSurface::kEndEllipsis | ListPrintSurface::kModifyString;
}

QColor cellColor(const QModelIndex &cell, const QColor &fallback)
{
    // With no foreground from the model the variant gives a default brush, whose style is NoBrush,
    // and the list's own text colour is used.
    const QBrush brush = cell.data(Qt::ForegroundRole).value<QBrush>();
    return brush.style() == Qt::NoBrush ? fallback : brush.color();
}

QIcon iconOf(const QVariant &decoration)
{
    if (decoration.canConvert<QIcon>())
        return decoration.value<QIcon>();
    return {};
}

} // namespace

// The measures of one print call, in surface pixels; x0 and y0 are the top left corner of the
// cells, inside any border.
struct ListViewPrinter::Frame {
    ListPrintScale scale;
    int rowH = 0;
    int gap = 0;
    int x0 = 0;
    int y0 = 0;
    int columns = 0;
    std::vector<int> widths; // each column's width on the surface
    QColor listFore;
};

ListViewPrinter::ListViewPrinter(QObject *parent) : QObject(parent) {}

ListPrintScale ListViewPrinter::scaleFor(const ListPrintSurface &surface)
{
    ListPrintScale scale;
    if (surface.isPrinter()) {
        // Screen twips per pixel over the printer's: 15 against 3 gives 5 printer pixels for each
        // screen pixel, and a pad of 15.
        scale.sx = surface.screenTwipsPerPixelX() / surface.TwipsPerPixelX();
        scale.sy = surface.screenTwipsPerPixelY() / surface.TwipsPerPixelY();
        scale.pad = qint16(roundEven(scale.sx * 3));
    }
    return scale;
}

// Needs a list to be set; a list without a model gives no columns. It also sets the surface's text
// colour, so it must run before anything is drawn.
ListViewPrinter::Frame ListViewPrinter::setUp(ListPrintSurface &surface, double iconGapTwips) const
{
    Frame f;
    f.listFore = m_list->palette().color(QPalette::Text);
    surface.setForeColor(f.listFore);
    f.columns = m_list->model() ? m_list->model()->columnCount() : 0;
    f.rowH = roundEven(surface.ScaleY(m_rowHeight));
    f.scale = scaleFor(surface);
    f.widths.reserve(size_t(std::max(0, f.columns)));
    for (int c = 0; c < f.columns; ++c)
        f.widths.push_back(columnWidth(c, f.scale.sx));
    f.gap = roundEven(surface.ScaleX(iconGapTwips));
    f.x0 = roundEven(surface.ScaleX(m_posX));
    f.y0 = roundEven(surface.ScaleY(m_posY));
    if (m_drawBorder) {
        // The cells move in by the border distance; drawBodyRulings takes it off again, so the
        // frame starts at the requested position.
        f.x0 = roundEven(f.x0 + f.scale.sx * m_borderDistance);
        f.y0 = roundEven(f.y0 + f.scale.sy * m_borderDistance);
    }
    return f;
}

int ListViewPrinter::columnWidth(int column, double sx) const
{
    // The column is the header's logical index, so columns print in the model's order even if the
    // user has moved them, and a hidden one has width 0.
    return roundEven(m_list->header()->sectionSize(column) * sx);
}

int ListViewPrinter::rowCount() const
{
    return m_list && m_list->model() ? m_list->model()->rowCount() : 0;
}

int ListViewPrinter::twipsOf(const ListPrintSurface &surface, int pixels, bool horizontal) const
{
    double tpp;
    if (surface.isPrinter())
        tpp = horizontal ? surface.TwipsPerPixelX() : surface.TwipsPerPixelY();
    else
        tpp = horizontal ? surface.screenTwipsPerPixelX() : surface.screenTwipsPerPixelY();
    return roundEven(pixels * tpp);
}

void ListViewPrinter::testOutOfSheet(const ListPrintSurface &surface, int x)
{
    if (x >= surface.ScaleWidth() && !m_outOfSheetRaised) {
        // Set before the signal goes out, so a slot that prints again does not raise it a second
        // time.
        m_outOfSheetRaised = true;
        emit evtFuoriMargine();
    }
}

void ListViewPrinter::PrintHead(ListPrintSurface &Obj)
{
    const Frame f = setUp(Obj, 400);
    const double sx = f.scale.sx;
    const double sy = f.scale.sy;
    const QAbstractItemModel *model = m_list->model();
    int left = f.x0;
    int top = f.y0;
    int right = left;
    int bottom = f.y0 + f.rowH;
    for (int c = 0; c < f.columns; ++c) {
        right = left + columnWidth(c, sx);
        const int flags = textFlags(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole));
        left += f.scale.pad;
        right -= f.scale.pad;
        top = roundEven(top + 2 * sy);
        const bool leftAligned = !(flags & (ListPrintSurface::kRight | ListPrintSurface::kCenter));
        // A heading shows its picture only when left aligned; drawCell has no such condition.
        if (m_hasPicture && leftAligned) {
            const QIcon icon = iconOf(model->headerData(c, Qt::Horizontal, Qt::DecorationRole));
            if (right >= left && !icon.isNull()) {
                // A narrow column limits the picture: at scale 1, with 10 pixels between the pads,
                // a 16 pixel picture gets w = 14 and is painted 13 wide.
                const int w = std::min(m_picWidth, roundEven((right - left) + 4 * sx));
                Obj.PaintPicture(icon, left, top, roundEven(sx * (w - 1)), roundEven(sy * (m_picHeight - 1)));
                left += f.gap;
            }
        }
        Obj.drawText(QRect(QPoint(left, top), QPoint(right, bottom)),
                     model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), flags);
        left -= f.scale.pad;
        right += f.scale.pad;
        top = roundEven(top - 2 * sy);
        left = right;
    }
    if (m_horizontal) {
        Obj.setDrawWidth(m_lines[1].width);
        Obj.Line(f.x0, top, right, top, m_lines[1].color);
        Obj.Line(f.x0, top + f.rowH, right, top + f.rowH, m_lines[1].color);
    }
    // Only the reported extent grows here; the frame is drawn by PrintBody, around heading and
    // rows together.
    if (m_drawBorder) {
        right = roundEven(right + sx * m_borderDistance);
        bottom = roundEven(bottom + sy * m_borderDistance);
    }
    m_currentX = twipsOf(Obj, right, true);
    m_currentY = twipsOf(Obj, bottom, false);
    // Makes the next PrintBody start one row lower and leave out its top line, which the heading
    // has drawn.
    m_headPrinted = true;
}

// Rows count from 1 here and from 0 in the model. On return left is the column's right edge,
// whatever a picture added to it, so the next cell follows on: from 100, with width 80 and pad 3,
// right goes 180, 177, 180.
void ListViewPrinter::drawCell(ListPrintSurface &surface, const Frame &f, int &left, int top, int bottom,
                               int column, int row)
{
    const QModelIndex cell = m_list->model()->index(row - 1, column);
    const QVariant font = cell.data(Qt::FontRole);
    surface.setFontBold(font.isValid() && font.value<QFont>().bold());
    surface.setForeColor(cellColor(cell, f.listFore));
    const int flags = textFlags(cell.data(Qt::TextAlignmentRole));
    int right = left + f.widths[size_t(column)];
    left += f.scale.pad;
    right -= f.scale.pad;
    top = roundEven(top + 2 * f.scale.sy);
    if (m_hasPicture) {
        const QIcon icon = iconOf(cell.data(Qt::DecorationRole));
        if (!icon.isNull()) {
            const int w = std::min(m_picWidth, roundEven((right - left) + 4 * f.scale.sx));
            surface.PaintPicture(icon, left, top, roundEven(f.scale.sx * (w - 1)),
                                 roundEven(f.scale.sy * (m_picHeight - 1)));
            left += f.gap;
        }
    }
    // Tests where the text begins, so a column that starts on the sheet and runs past its edge is
    // not reported here.
    testOutOfSheet(surface, left);
    surface.drawText(QRect(QPoint(left, top), QPoint(right, bottom)), cell.data(Qt::DisplayRole).toString(), flags);
    surface.setFontBold(false);
    surface.setForeColor(f.listFore);
    right += f.scale.pad;
    left = right;
}

void ListViewPrinter::PrintBody(ListPrintSurface &Obj)
{
    const Frame f = setUp(Obj, 260);
    // This width serves the row rulings and the top line in drawBodyRulings; both rely on it still
    // being set.
    Obj.setDrawWidth(m_lines[1].width);
    const int rows = rowCount();
    // Turns true only when the list's last row is drawn, so it stays false for an empty list or a
    // range that ends earlier.
    m_lastRowPrinted = false;
    int left = f.x0;
    int top = m_headPrinted ? f.y0 + f.rowH : f.y0;
    int lowest = top;
    int right = f.x0;
    // Summed from the widths and not taken from the last cell, so the right edge is known even
    // when no row is drawn.
    for (int c = 0; c < f.columns; ++c)
        right += f.widths[size_t(c)];
    // The rows' rulings are drawn together after the rows: on paper the pen then changes
    // once, not twice a row.
    std::vector<QLine> rulings;
    for (int r = std::max(1, m_rowFrom); r <= m_rowTo && r <= rows; ++r) {
        const int bottom = top + f.rowH;
        for (int c = 0; c < f.columns; ++c)
            drawCell(Obj, f, left, top, bottom, c, r);
        if (m_horizontal)
            rulings.emplace_back(f.x0, bottom, left, bottom);
        lowest = bottom;
        top = bottom;
        left = f.x0;
        if (r == rows) {
            m_lastRowPrinted = true;
            break;
        }
    }
    Obj.Lines(rulings, m_lines[1].color);
    drawBodyRulings(Obj, f, right, lowest);
}

void ListViewPrinter::drawBodyRulings(ListPrintSurface &Obj, const Frame &f, int right, int lowest)
{
    const double sx = f.scale.sx;
    const double sy = f.scale.sy;
    if (m_horizontal && !m_headPrinted) {
        testOutOfSheet(Obj, f.x0);
        testOutOfSheet(Obj, right);
        Obj.Line(f.x0, f.y0, right, f.y0, m_lines[1].color);
    }
    // The lines start at f.y0, the heading's top when there is one, and so run through the heading
    // too.
    if (m_vertical) {
        Obj.setDrawWidth(m_lines[0].width);
        Obj.Line(f.x0, f.y0, f.x0, lowest, m_lines[0].color);
        testOutOfSheet(Obj, f.x0);
        double sum = 0;
        for (int c = 0; c < f.columns; ++c) {
            // Rounded at each column, as the cells' widths are, so fractions do not add up: three
            // columns of 256.25 give 256, 512 and 768, where rounding only the total would give
            // 769.
            sum = roundEven(sum + m_list->header()->sectionSize(c) * sx);
            const int x = f.x0 + int(sum);
            Obj.Line(x, f.y0, x, lowest, m_lines[0].color);
            testOutOfSheet(Obj, x);
        }
    }
    int bottom = lowest;
    if (m_drawBorder) {
        Obj.setDrawWidth(m_lines[2].width);
        // Undoes the shift made in setUp: position 100, distance 5 and scale 2 put the cells at
        // 110 and the frame back at 100.
        const int bl = roundEven(f.x0 - sx * m_borderDistance);
        const int bt = roundEven(f.y0 - sy * m_borderDistance);
        const int br = roundEven(right + sx * m_borderDistance);
        const int bb = roundEven(lowest + sy * m_borderDistance);
        testOutOfSheet(Obj, br);
        testOutOfSheet(Obj, bl);
        const QColor color = m_lines[2].color;
        Obj.Line(br, bb, br, bt, color);
        Obj.Line(br, bt, bl, bt, color);
        Obj.Line(bl, bt, bl, bb, color);
        Obj.Line(bl, bb, br, bb, color);
        right = br;
        bottom = bb;
    }
    m_currentX = twipsOf(Obj, right, true);
    m_currentY = twipsOf(Obj, bottom, false);
    // The heading counts for one body only; each page that has one needs its own PrintHead call.
    m_headPrinted = false;
}

// The width is turned into pixels for the surface given, so pass the one that will be printed on.
// Exactly 1 is one pixel on any surface; at 3 twips per pixel, a width of 2 becomes 15 / 3 * 2 =
// 10 printer pixels.
void ListViewPrinter::SetLine(const ListPrintSurface &Obj, qint16 ID, float width, const QColor &color)
{
    int pixels;
    if (width == 1.0f)
        pixels = 1;
    else if (Obj.isPrinter())
        pixels = std::abs(qint16(roundEven(15.0 / Obj.TwipsPerPixelX() * double(width))));
    else {
        // Off the printer fractions are dropped, but a line keeps at least one pixel: 2.7 gives 2
        // and 0.4 gives 1.
        pixels = std::abs(qint16(std::floor(width)));
        if (pixels == 0)
            pixels = 1;
    }
    // 1 is the vertical lines, 2 the horizontal ones, 3 the frame; any other ID changes nothing.
    if (ID < 1 || ID > 3)
        return;
    m_lines[ID - 1] = {pixels, color};
}

// Call once before each page's PrintBody. With 100 rows, 40 a page and the next row at 1, the
// calls give 1-40, 41-80 and 81-120; PrintBody stops at row 100, and the next row is back at 1 for
// a new print.
void ListViewPrinter::SetRows()
{
    m_rowFrom = m_nextRow;
    m_rowTo = m_nextRow + m_rowsPerPage - 1;
    m_nextRow = m_rowTo + 1;
    if (m_list && m_nextRow > rowCount())
        m_nextRow = 1;
}
