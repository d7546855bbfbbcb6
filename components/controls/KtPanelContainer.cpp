/*
 * Scrolls a content widget by moving an inner panel behind the viewport, without
 * QScrollArea::setWidget. Hand-over records the content's place and parent, puts the container
 * there and makes the content a child of the panel. After that, three events lead to layoutBars: a
 * resize of the container, a resize of the host (through followHost and setGeometry) and a layout
 * request from the content. layoutBars decides on the bars and sizes content and panel, then
 * placePanel turns the bar values into the panel's position. Giving the content back clears
 * m_content, which turns the bars off.
 */
#include "KtPanelContainer.h"

#include <PlatformError.h>

#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>

namespace {
constexpr int twipsPerPixel = 15;
constexpr int smallStepTwips = 100;
constexpr int largeStepTwips = 500;
constexpr int rangeExtraTwips = 400;
} // namespace

int KtPanelContainer::twipsToPixels(int twips)
{
    return qRound(double(twips) / twipsPerPixel);
}

KtPanelContainer::KtPanelContainer(QWidget *parent)
    : QScrollArea(parent), m_panel(new QWidget(viewport())), m_corner(new QWidget(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    m_panel->setObjectName(QStringLiteral("picPannello"));
    m_corner->setObjectName(QStringLiteral("TAPPO"));
    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Button);
    setCornerWidget(m_corner);
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll"));
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setSingleStep(twipsToPixels(smallStepTwips));
        bar->setPageStep(twipsToPixels(largeStepTwips));
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize KtPanelContainer::sizeHint() const
{
    return m_content ? neededSize() : QScrollArea::sizeHint();
}

// The size recorded at hand-over, raised in each direction to the layout's minimum: 600 x 400 with
// a minimum of 620 x 300 gives 620 x 400.
QSize KtPanelContainer::neededSize() const
{
    if (!m_content || !m_content->layout())
        return m_needed;
    return m_needed.expandedTo(m_content->layout()->minimumSize());
}

void KtPanelContainer::setContainerPanel(QWidget *mContPan)
{
    if (!mContPan)
        return;
    m_content = mContPan;
    m_host = parentWidget();
    // Place and parent are read before the content moves, because setParent below changes them.
    m_contentPos = mContPan->pos();
    m_previousParent = mContPan->parentWidget();
    // setParent hides a widget, so the state is kept here and restored after the move.
    const bool wasVisible = !mContPan->isHidden();
    // This has to come before the content is reparented: the layout is asked about the content
    // while it still holds it.
    takePlaceOf(mContPan);
    m_panel->resize(mContPan->size());
    mContPan->setParent(m_panel);
    mContPan->move(0, 0);
    mContPan->installEventFilter(this);
    if (wasVisible)
        mContPan->show();
    layoutBars();
}

// Laid-out content leaves its place in the layout to the container; content placed
// by position leaves the container its top left, and the container follows the host.
void KtPanelContainer::takePlaceOf(QWidget *content)
{
    QLayout *layout = m_previousParent ? m_previousParent->layout() : nullptr;
    m_followsHost = !(layout && layout->indexOf(content) >= 0);
    if (!m_followsHost) {
        m_needed = content->size();
        setParent(m_previousParent);
        delete layout->replaceWidget(content, this); // the old item is ours to delete
        layout->activate(); // the content's size limits no longer hold the window
        show();
        return;
    }
    if (m_host) {
        // Measured from the content's top left to the host's far corner, not from the content's
        // own size: a 600 x 430 host with content at (0, 30) gives 600 x 400.
        m_needed = QSize(m_host->width() - m_contentPos.x(), m_host->height() - m_contentPos.y());
        m_host->installEventFilter(this);
        followHost();
    } else {
        m_needed = content->size();
    }
}

void KtPanelContainer::unSetContainer()
{
    if (!m_content)
        throw zelmor::PlatformError(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"),
                                    QStringLiteral("KtPanelContainer"));
    const bool wasVisible = !m_content->isHidden();
    m_content->removeEventFilter(this);
    m_content->setParent(m_previousParent);
    if (wasVisible)
        m_content->show();
    if (m_host)
        m_host->removeEventFilter(this);
    // Cleared before layoutBars, which then takes its path for an empty container.
    m_content = nullptr;
    layoutBars();
}

void KtPanelContainer::followHost()
{
    if (!m_host || !m_followsHost)
        return;
    // Held at 0 when the host is smaller than the content's offset. A host of 800 x 500 with an
    // offset of (0, 30) gives 800 x 470.
    const int w = qMax(0, m_host->width() - m_contentPos.x());
    const int h = qMax(0, m_host->height() - m_contentPos.y());
    setGeometry(m_contentPos.x(), m_contentPos.y(), w, h);
}

bool KtPanelContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        followHost();
    // Fields shown, hidden or added change what the content needs.
    else if (watched == m_content && event->type() == QEvent::LayoutRequest)
        layoutBars();
    return QScrollArea::eventFilter(watched, event);
}

void KtPanelContainer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutBars();
}

// The nearest window or MDI subwindow above the host decides, so a record window in an MDI area
// answers for itself and not for the main window.
bool KtPanelContainer::hostMaximised() const
{
    for (const QWidget *w = m_host; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w))
            return w->isMaximized();
    }
    return false;
}

void KtPanelContainer::layoutBars()
{
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    if (!m_content) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_corner->hide();
        return;
    }
    if (hostMaximised()) {
        v->setValue(0);
        h->setValue(0);
    }
    // The container's own size is used, not the viewport's: a bar that shows makes the viewport
    // smaller and could otherwise call up the other bar.
    const int height = this->height();
    const int width = this->width();
    const int extra = twipsToPixels(rangeExtraTwips);
    const QSize needed = neededSize();
    const bool scrollV = height != 0 && height < needed.height();
    const bool scrollH = width != 0 && width < needed.width();
    if (scrollV)
        v->setRange(0, needed.height() - height + extra);
    if (scrollH)
        h->setRange(0, needed.width() - width + extra);
    setVerticalScrollBarPolicy(scrollV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(scrollH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The square at the end of a bar (where the bars meet when both show) is filled.
    m_corner->setVisible(scrollV || scrollH);

    // In a direction where the container reaches the needed size, the content takes the
    // container's size; below that it keeps the larger size it has. With 600 x 400 needed, a
    // container of 800 x 500 stretches the content to match, and 450 x 300 then leaves it at 800 x
    // 500.
    QSize content = m_content->size().expandedTo(needed);
    if (height >= needed.height())
        content.setHeight(height);
    if (width >= needed.width())
        content.setWidth(width);
    m_content->resize(content);
    m_panel->resize(content);
    placePanel();
}

// A bar that is off may still hold its last value, so it counts as 0. isVisibleTo also answers
// correctly while the window itself is not shown.
void KtPanelContainer::placePanel()
{
    const int x = horizontalScrollBar()->isVisibleTo(this) ? -horizontalScrollBar()->value() : 0;
    const int y = verticalScrollBar()->isVisibleTo(this) ? -verticalScrollBar()->value() : 0;
    m_panel->move(x, y);
}

void KtPanelContainer::scrollContentsBy(int, int)
{
    placePanel();
}

bool KtPanelContainer::focusNextPrevChild(bool next)
{
    // QScrollArea's own version expects a widget set with setWidget.
    if (!QWidget::focusNextPrevChild(next))
        return false;
    ensureFieldVisible(QApplication::focusWidget());
    return true;
}

// Works in panel coordinates, where the visible part starts at minus the panel's position. With
// rows 0 to 199 visible and a field ending at row 389, the vertical bar moves from 0 to 190.
void KtPanelContainer::ensureFieldVisible(QWidget *field)
{
    if (!field || !m_panel->isAncestorOf(field))
        return;
    const QRect r(field->mapTo(m_panel, QPoint(0, 0)), field->size());
    const QRect seen(-m_panel->pos(), viewport()->size());
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    if (r.top() < seen.top())
        v->setValue(r.top());
    else if (r.bottom() > seen.bottom())
        v->setValue(v->value() + r.bottom() - seen.bottom());
    if (r.left() < seen.left())
        h->setValue(r.left());
    else if (r.right() > seen.right())
        h->setValue(h->value() + r.right() - seen.right());
}
