/*
 * Decodes single pages of a multipage TIFF file and shows them in a graphics scene, scaled by the
 * view's transform. setImageFile() and setPage() only choose what to show; the screen changes when
 * display() or showDecoded() runs. TIFF errors are caught here and come out as null images or zero
 * pages. The scene owns the item on view, so clearing the scene must also reset the pointer to it.
 */
#include "ScanPageView.h"

#include <TiffFile.h>

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The page as decoded: turned into screen pixels only where and when it is painted.
class PageItem : public QGraphicsItem {
public:
    explicit PageItem(QImage image) : m_image(std::move(image)) {}
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_image.size()); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QPointF(0, 0), m_image);
    }

private:
    QImage m_image;
};

QCursor magnifier()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(QPointF(13, 13), QPointF(22, 22));
    painter.end();
    return QCursor(picture, 0, 0);
}

} // namespace

ScanPageView::ScanPageView(QWidget *parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(palette().dark());
}

ScanPageView::~ScanPageView() = default;

// The picture on view stays until the next display() or clearDisplay(), even when path is empty.
void ScanPageView::setImageFile(const QString &path, std::shared_ptr<zelmor::tiff::TiffFile> opened)
{
    m_tiff.reset();
    m_file = path;
    m_pages = 0;
    if (path.isEmpty())
        return;
    try {
        m_tiff = opened ? std::move(opened) : std::make_shared<zelmor::tiff::TiffFile>(path);
        m_pages = m_tiff->pageCount();
    } catch (const zelmor::tiff::TiffError &) {
        // An unreadable file shows no page, as the window expects of its control.
        m_tiff.reset();
        m_pages = 0;
    }
    // The page number carries over to the new file: 9 becomes 4 in a file of four pages. With no
    // pages the upper bound is still 1, which keeps the range valid.
    m_page = qBound(1, m_page, std::max(1, m_pages));
}

void ScanPageView::setPage(int page)
{
    m_page = qBound(1, page, std::max(1, m_pages));
}

QImage ScanPageView::pageImage(int page)
{
    if (!m_tiff || page < 1 || page > m_pages)
        return {};
    try {
        return m_tiff->page(page - 1);
    } catch (const zelmor::tiff::TiffError &) {
        return {};
    }
}

QImage ScanPageView::readPage(const QString &path, int page)
{
    try {
        // Opens the file for this call alone and uses nothing of a view.
        zelmor::tiff::TiffFile file(path);
        return page >= 1 && page <= file.pageCount() ? file.page(page - 1) : QImage();
    } catch (const zelmor::tiff::TiffError &) {
        return {};
    }
}

void ScanPageView::display()
{
    showDecoded({});
}

void ScanPageView::showDecoded(const QImage &decoded)
{
    clearDisplay();
    // The display is cleared first, so a null image leaves it empty. A caller that passes
    // shownImage() itself has just had it cleared, and the page is decoded again.
    const QImage image = decoded.isNull() ? pageImage(m_page) : decoded;
    if (image.isNull())
        return;
    m_shown = image;
    m_item = new PageItem(image);
    scene()->addItem(m_item);
    // Set for each page, because a scene's automatic rectangle grows but never shrinks.
    scene()->setSceneRect(m_item->boundingRect());
    applyZoom();
}

void ScanPageView::clearDisplay()
{
    scene()->clear();
    m_item = nullptr;
    m_shown = QImage();
}

void ScanPageView::setZoom(double percent)
{
    m_zoom = percent;
    applyZoom();
}

void ScanPageView::applyZoom()
{
    // Replaces the transform instead of multiplying it: 50 gives a scale of 0.5 however often it
    // is applied.
    setTransform(QTransform::fromScale(m_zoom / 100.0, m_zoom / 100.0));
}

void ScanPageView::setMagnifier(bool on)
{
    if (on)
        viewport()->setCursor(magnifier());
    else
        viewport()->unsetCursor();
}

void ScanPageView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button());
    QGraphicsView::mousePressEvent(event);
}
