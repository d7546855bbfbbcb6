#pragma once
// The drawing surface of the list page renderer: the page picture on screen, the
// printer or a PDF file. Coordinates are pixels of the surface; positions given in
// twips are converted with the surface's own twips per pixel. A printer surface also
// knows the screen's twips per pixel, so that sizes read from the screen keep their
// physical size on paper.
//
// The drawing members are virtual so that a test can record what is drawn.

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <vector>

class QIcon;
class QPainter;
class QRect;

class ListPrintSurface {
public:
    enum Kind { Picture, Printer };
    // Text-drawing flags of the renderer (the original platform's values).
    static constexpr int kCenter = 0x1;
    static constexpr int kRight = 0x2;
    static constexpr int kEndEllipsis = 0x8000;
    static constexpr int kModifyString = 0x10000;

    // painter: where to draw (may be null for a recording surface); scaleWidth and
    // scaleHeight: the surface's size in its pixels.
    ListPrintSurface(QPainter *painter, Kind kind, double twipsPerPixelX, double twipsPerPixelY, int scaleWidth,
                     int scaleHeight);
    virtual ~ListPrintSurface() = default;
    ListPrintSurface(const ListPrintSurface &) = delete;
    ListPrintSurface &operator=(const ListPrintSurface &) = delete;

    bool isPrinter() const { return m_kind == Printer; }
    double TwipsPerPixelX() const { return m_tppX; }
    double TwipsPerPixelY() const { return m_tppY; }
    // The screen's twips per pixel (15 unless set).
    double screenTwipsPerPixelX() const { return m_screenX; }
    double screenTwipsPerPixelY() const { return m_screenY; }
    void setScreenTwipsPerPixel(double x, double y);
    int ScaleWidth() const { return m_scaleWidth; }
    int ScaleHeight() const { return m_scaleHeight; }
    // Twips into pixels of the surface.
    double ScaleX(double twips) const { return twips / m_tppX; }
    double ScaleY(double twips) const { return twips / m_tppY; }

    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    bool FontBold() const { return m_font.bold(); }
    void setFontBold(bool bold) { m_font.setBold(bold); }
    QFont Font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int width) { m_drawWidth = width; }

    // A line in the given colour, DrawWidth pixels wide.
    virtual void Line(int x1, int y1, int x2, int y2, const QColor &color);
    // Lines of one colour, each as Line draws it; on paper in one stroke, the pen set once.
    virtual void Lines(const std::vector<QLine> &lines, const QColor &color);
    virtual void PaintPicture(const QIcon &icon, int x, int y, int width, int height);
    // Text into a rectangle with the flags above: one line from the rectangle's top,
    // ending in an ellipsis when it does not fit.
    virtual void drawText(const QRect &rect, const QString &text, int flags);
    // Text with its top left corner at a position in twips, in the surface's font.
    virtual void printAt(int xTwips, int yTwips, const QString &text);

    QPainter *painter() const { return m_painter; }

private:
    QPainter *m_painter;
    Kind m_kind;
    double m_tppX;
    double m_tppY;
    double m_screenX = 15.0;
    double m_screenY = 15.0;
    int m_scaleWidth;
    int m_scaleHeight;
    QColor m_foreColor = Qt::black;
    QFont m_font;
    QFont m_layoutFont;   // m_font for the painter's device
    QFont m_layoutFontOf; // the m_font it was made of
    QFont m_fontSet;      // the m_font last given to the painter
    QFont m_painterFont;  // the painter's font after that
    qint64 m_pictureKey = 0;
    QSize m_pictureFor;  // the rectangle's size it was chosen for
    QSize m_pictureSize; // the size the icon paints itself in
    QPixmap m_picture;
    int m_drawWidth = 1;
};
