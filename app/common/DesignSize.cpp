#include "DesignSize.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVariant>

namespace {

constexpr char kDesignSize[] = "designSize";

} // namespace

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
