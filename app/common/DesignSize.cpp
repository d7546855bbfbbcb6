#include "DesignSize.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QScreen>
#include <QVariant>

#include <algorithm>

namespace {

constexpr char kDesignSize[] = "designSize";

} // namespace

void keepInsideArea(QMdiSubWindow *frame)
{
    const QMdiArea *area = frame->mdiArea();
    if (!area || area->viewport()->size().isEmpty())
        return;
    const QSize room = area->viewport()->size();
    const int x = std::clamp(frame->x(), 0, std::max(0, room.width() - frame->width()));
    const int y = std::clamp(frame->y(), 0, std::max(0, room.height() - frame->height()));
    if (QPoint(x, y) != frame->pos())
        frame->move(x, y);
}

QSize designSize(const QWidget *window)
{
    const QVariant kept = window->property(kDesignSize);
    if (kept.isValid())
        return kept.toSize();
    return window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
}

QMdiSubWindow *addAtDesignSize(QMdiArea *area, QWidget *window)
{
    window->setProperty(kDesignSize, designSize(window));
    QMdiSubWindow *frame = area->addSubWindow(window);
    fitFrameToDesign(frame);
    // The area placed the frame where it overlaps the others least for the size it had
    // then; at the window's own size an edge can lie past the area's, out of sight.
    keepInsideArea(frame);
    return frame;
}

void fitFrameToDesign(QMdiSubWindow *frame)
{
    QWidget *window = frame->widget();
    if (!window)
        return;
    const QSize design = designSize(window);
    window->setProperty(kDesignSize, design);
    frame->ensurePolished();
    // The title bar and the borders around the window.
    QSize size = design.grownBy(frame->contentsMargins());
    if (const QScreen *screen = frame->screen())
        size = size.boundedTo(screen->availableSize());
    frame->resize(size);
}

void setDesignSize(QWidget *window, const QSize &size)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (!frame) {
        window->resize(size);
        return;
    }
    window->setProperty(kDesignSize, size);
    fitFrameToDesign(frame);
    // Framed, the window stays inside the main window's area, where its edges and
    // buttons can be seen.
    if (const QMdiArea *area = frame->mdiArea(); area && !area->viewport()->size().isEmpty())
        frame->resize(frame->size().boundedTo(area->viewport()->size()));
    keepInsideArea(frame);
}

QSize pageWholeSize(const QWidget *window, const QPageLayout &page, const QSize &extra)
{
    const QSizeF points = page.fullRectPoints().size();
    const QSize pixels(qRound(points.width() * window->logicalDpiX() / 72.0),
                       qRound(points.height() * window->logicalDpiY() / 72.0));
    QSize size = (pixels + extra).expandedTo(window->minimumSizeHint());
    if (const QScreen *screen = window->screen())
        size = size.boundedTo(screen->availableSize());
    return size;
}
