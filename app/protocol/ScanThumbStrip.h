#pragma once
// The scanner window's thumbnail strip (ImgThumb): one thumbnail of 60 x 90 pixels per
// page of a TIFF file, drawn when it first shows. Thumbnails drag out as pages of the
// file (the TIFF layer's page mime type); pages dropped on the strip are announced with
// the position before which they go (from 1; the page count + 1 at the end).

#include <PageDrag.h>

#include <QListView>

#include <memory>

class ThumbModel;

namespace zelmor::tiff {
class TiffFile;
}

class ScanThumbStrip : public QListView {
    Q_OBJECT
public:
    explicit ScanThumbStrip(QWidget *parent = nullptr);

    void setImageFile(const QString &path);
    QString imageFile() const;
    // The file as the strip opened it (null when it could not), for the page view to share.
    std::shared_ptr<zelmor::tiff::TiffFile> document() const;
    int thumbCount() const;
    // Exactly thumbnail n (from 1) selected.
    void selectThumb(int n);
    // The selected thumbnail (from 1), 0 for none.
    int selectedThumb() const;

signals:
    void thumbDoubleClicked(int thumb);
    void pagesDropped(int before, const QList<zelmor::tiff::DraggedPage> &pages);

private:
    ThumbModel *m_model;
};
