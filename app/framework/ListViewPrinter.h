#pragma once
// Draws a list in report view (its column headers and a range of its rows) as a ruled
// table on a drawing surface. The same settings give the same table on the page
// picture and on paper: sizes read from the screen are scaled into surface pixels.
// It has no error handling of its own; the caller reports failures. The one thing it
// signals is evtFuoriMargine, the first time something starts at or beyond the right
// edge of the surface.

#include <QColor>
#include <QObject>
#include <QPointer>

class ListPrintSurface;
class QTreeView;

// The factors from screen pixels to surface pixels and the text inset.
struct ListPrintScale {
    double sx = 1.0;
    double sy = 1.0;
    qint16 pad = 3;
};

class ListViewPrinter : public QObject {
    Q_OBJECT
public:
    explicit ListViewPrinter(QObject *parent = nullptr);

    bool HasPicture() const { return m_hasPicture; }
    void setHasPicture(bool value) { m_hasPicture = value; }
    qint32 PicHeight() const { return m_picHeight; }
    void setPicHeight(qint32 value) { m_picHeight = value; }
    qint32 PicWidth() const { return m_picWidth; }
    void setPicWidth(qint32 value) { m_picWidth = value; }
    qint32 RowFrom() const { return m_rowFrom; }
    void setRowFrom(qint32 value) { m_rowFrom = value; }
    qint32 RowTo() const { return m_rowTo; }
    void setRowTo(qint32 value) { m_rowTo = value; }
    qint32 RowHeight() const { return m_rowHeight; }
    void setRowHeight(qint32 value) { m_rowHeight = value; }
    bool LastRowPrinted() const { return m_lastRowPrinted; }
    void setLastRowPrinted(bool value) { m_lastRowPrinted = value; }
    qint16 NumOfRowsPerPage() const { return m_rowsPerPage; }
    void setNumOfRowsPerPage(qint16 value) { m_rowsPerPage = value; }
    bool DrawHorizontalLines() const { return m_horizontal; }
    void setDrawHorizontalLines(bool value) { m_horizontal = value; }
    bool DrawVerticalLines() const { return m_vertical; }
    void setDrawVerticalLines(bool value) { m_vertical = value; }
    qint32 BorderDistance() const { return m_borderDistance; }
    void setBorderDistance(qint32 value) { m_borderDistance = value; }
    bool DrawBorder() const { return m_drawBorder; }
    void setDrawBorder(bool value) { m_drawBorder = value; }
    qint32 PosX() const { return m_posX; }
    void setPosX(qint32 value) { m_posX = value; }
    qint32 PosY() const { return m_posY; }
    void setPosY(qint32 value) { m_posY = value; }
    qint32 CurrentX() const { return m_currentX; }
    void setCurrentX(qint32 value) { m_currentX = value; }
    qint32 CurrentY() const { return m_currentY; }
    void setCurrentY(qint32 value) { m_currentY = value; }

    void setMask(QObject *vData) { m_mask = vData; }
    // The header band.
    void PrintHead(ListPrintSurface &Obj);
    // Rows RowFrom to RowTo, the rulings and the border. Rows outside the list are not
    // drawn; a range without rows closes the table under the header band.
    void PrintBody(ListPrintSurface &Obj);
    // The list: its header's texts and widths and, through its model, the rows in the
    // order shown (row 1 the model's first), each read when it is drawn.
    void setListViewName(QTreeView *list) { m_list = list; }
    // Width (in screen pixels) and colour of line kind 1 (vertical), 2 (horizontal) or
    // 3 (border); any other kind changes nothing.
    void SetLine(const ListPrintSurface &Obj, qint16 ID, float width, const QColor &color);
    // The next page of NumOfRowsPerPage rows; after the list's last row back to row 1.
    void SetRows();

    static ListPrintScale scaleFor(const ListPrintSurface &surface);

signals:
    void evtFuoriMargine();

private:
    struct LineKind {
        int width = 1;
        QColor color = Qt::black;
    };
    struct Frame;

    Frame setUp(ListPrintSurface &surface, double iconGapTwips) const;
    void drawCell(ListPrintSurface &surface, const Frame &frame, int &left, int top, int bottom, int column,
                  int row);
    void drawBodyRulings(ListPrintSurface &surface, const Frame &frame, int right, int lowest);
    int twipsOf(const ListPrintSurface &surface, int pixels, bool horizontal) const;
    void testOutOfSheet(const ListPrintSurface &surface, int x);
    int columnWidth(int column, double sx) const;
    int rowCount() const;

    QPointer<QTreeView> m_list;
    QPointer<QObject> m_mask;
    bool m_hasPicture = false;
    qint32 m_picHeight = 16;
    qint32 m_picWidth = 16;
    qint32 m_rowFrom = 0;
    qint32 m_rowTo = 0;
    qint32 m_rowHeight = 250;
    bool m_lastRowPrinted = false;
    qint16 m_rowsPerPage = 10;
    bool m_horizontal = true;
    bool m_vertical = true;
    qint32 m_borderDistance = 5;
    bool m_drawBorder = true;
    qint32 m_posX = 0;
    qint32 m_posY = 0;
    qint32 m_currentX = 0;
    qint32 m_currentY = 0;
    qint32 m_nextRow = 1;
    bool m_headPrinted = false;
    bool m_outOfSheetRaised = false;
    LineKind m_lines[3];
};
