#pragma once
// A window's design size and the frame it gets among the main window's child windows.
// The design size is the size a window gives itself when it is made (its design in
// twips divided by 15); a child window opens at that size, its frame sized around it,
// as far as the screen's work area allows. Once framed, the design size stays readable
// here, since from then on the frame decides the window's size.

#include <QSize>

class QPageLayout;

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The size the window gave itself (kept once it is framed); its size hint when it gave none.
QSize designSize(const QWidget *window);

// Frames the window in the area at its design size; wherever the area places it, the
// frame ends inside the area as far as its size allows.
QMdiSubWindow *addAtDesignSize(QMdiArea *area, QWidget *window);

// Moves the frame back inside its area's visible part when an edge lies past it.
void keepInsideArea(QMdiSubWindow *frame);

// Sizes an existing frame around its window's design size, bounded by the work area.
void fitFrameToDesign(QMdiSubWindow *frame);

// A new design size for a window that learns what it shows after it was made: its frame
// (or the window itself, when it has none) takes it, within the main window's area.
void setDesignSize(QWidget *window, const QSize &size);

// The size that shows a whole page of the layout at its natural size beside the
// window's own controls (extra: toolbars, margins, scroll bars), never less than the
// window's minimum size and as far as the screen's work area allows.
QSize pageWholeSize(const QWidget *window, const QPageLayout &page, const QSize &extra);
