#pragma once
// The scanner window's page view (imgEdit): one page of a multipage TIFF file, zoomed in
// percent of the image's pixels. Setting an empty file releases the one shown; a file
// that cannot be read shows nothing and reports no pages.

#include <QGraphicsView>
#include <QImage>
#include <QString>

#include <memory>

class QGraphicsItem;

namespace zelmor::tiff {
class TiffFile;
}

class ScanPageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ScanPageView(QWidget *parent = nullptr);
    ~ScanPageView() override;

    // opened: that file opened already (the thumbnail strip's), shared; null: opened here.
    void setImageFile(const QString &path, std::shared_ptr<zelmor::tiff::TiffFile> opened = {});
    const QString &imageFile() const { return m_file; }
    int pageCount() const { return m_pages; }
    // From 1; kept within the file's pages.
    int page() const { return m_page; }
    void setPage(int page);
    // Shows the current page.
    void display();
    // Shows the current page from its image decoded already; a null image is decoded here.
    void showDecoded(const QImage &decoded);
    void clearDisplay();
    bool showsImage() const { return !m_file.isEmpty() && m_pages > 0; }
    // The page on view as decoded; null when none is shown.
    const QImage &shownImage() const { return m_shown; }
    // The page's image as read from the file (null when none).
    QImage pageImage(int page);
    // Page `page` (from 1) of the file at path read on its own; null when it cannot be read.
    static QImage readPage(const QString &path, int page);

    double zoom() const { return m_zoom; }
    // Shown at once when a page is on view.
    void setZoom(double percent);
    // The magnifier pointer, hot spot at the top left, or the default one.
    void setMagnifier(bool on);

signals:
    void pressed(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyZoom();

    QString m_file;
    std::shared_ptr<zelmor::tiff::TiffFile> m_tiff;
    int m_pages = 0;
    int m_page = 1;
    double m_zoom = 100;
    QGraphicsItem *m_item = nullptr;
    QImage m_shown;
};
