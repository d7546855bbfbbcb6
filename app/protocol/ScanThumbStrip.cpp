/*
 * Shows the pages of one TIFF file as a vertical strip of icons, with a list model feeding a
 * QListView. Setting a path opens the document and resets the model. The view then asks for icons,
 * gets a blank one at first, and a queued call draws the page and reports the change so that the
 * view asks again. Rows count from 0 inside the model, while the strip's methods and signals count
 * thumbnails from 1. Drops change nothing in the model and go out as a signal with the insert
 * position.
 */
#include "ScanThumbStrip.h"

#include <Thumbnail.h>
#include <TiffFile.h>

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QMimeData>
#include <QPixmap>
#include <QSet>

#include <memory>

namespace {

const QSize kThumb(60, 90);

} // namespace

class ThumbModel : public QAbstractListModel {
public:
    explicit ThumbModel(ScanThumbStrip *strip) : QAbstractListModel(strip), m_strip(strip) {}

    // Opens the file anew even when the path is the one already set, which is how changed pages
    // come to show. The caches are emptied inside the reset, as their row numbers belong to the
    // old document.
    void setFile(const QString &path)
    {
        beginResetModel();
        m_file = path;
        m_icons.clear();
        m_pending.clear();
        m_tiff.reset();
        m_count = 0;
        if (!path.isEmpty()) {
            try {
                m_tiff = std::make_shared<zelmor::tiff::TiffFile>(path);
                m_count = m_tiff->pageCount();
            } catch (const zelmor::tiff::TiffError &) {
                // The count may fail after the opening succeeded, so the pointer is dropped here
                // too. m_file keeps the path, and the strip then has a file name, no document and
                // no rows.
                m_tiff.reset();
            }
        }
        endResetModel();
    }
    const QString &file() const { return m_file; }
    const std::shared_ptr<zelmor::tiff::TiffFile> &document() const { return m_tiff; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_count; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_count)
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole)
            return icon(index.row());
        // Room around the picture for the margin and the page number: 60 + 10 by 90 + 24 gives 70
        // x 114 for any row.
        if (role == Qt::SizeHintRole)
            return QSize(kThumb.width() + 10, kThumb.height() + 24);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The invalid index accepts drops as well, so that pages can be let go on the empty area
        // below the last thumbnail.
        const Qt::ItemFlags base = Qt::ItemIsDropEnabled;
        return index.isValid() ? base | Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : base;
    }

    QStringList mimeTypes() const override { return {zelmor::tiff::pageMimeType()}; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        QList<zelmor::tiff::DraggedPage> pages;
        for (const QModelIndex &index : indexes)
            pages.append({m_file, index.row()});
        return zelmor::tiff::pageMimeData(pages);
    }

    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const override
    {
        return !zelmor::tiff::draggedPages(data).isEmpty();
    }

    // The strip's owner inserts the pages and sets the file again: nothing is taken here.
    bool dropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent) override
    {
        const QList<zelmor::tiff::DraggedPage> pages = zelmor::tiff::draggedPages(data);
        if (pages.isEmpty())
            return false;
        // With 5 pages, a drop in the gap at row 0 gives 1, a drop on the third thumbnail (parent
        // row 2) gives 3, so before that page, and a drop on the empty area gives 6.
        const int before = row >= 0 ? row + 1 : parent.isValid() ? parent.row() + 1 : m_count + 1;
        emit m_strip->pagesDropped(before, pages);
        return false;
    }

private:
    // A page's thumbnail once drawn; until then a blank one, and the page is drawn when
    // the event loop is next free, so that loading a long document waits for none.
    QIcon icon(int row) const
    {
        auto found = m_icons.find(row);
        if (found != m_icons.end())
            return found.value();
        // The view may ask for the same icon many times before the event loop is free; the set
        // keeps that to one queued draw per row.
        if (!m_pending.contains(row)) {
            m_pending.insert(row);
            auto *self = const_cast<ThumbModel *>(this);
            // The call carries the path it was made for, so a request left over from another file
            // is ignored. Being bound to the model, it is dropped by Qt if the model is gone by
            // then.
            QMetaObject::invokeMethod(self, [self, row, file = m_file] {
                if (file == self->m_file)
                    self->draw(row);
            }, Qt::QueuedConnection);
        }
        return blankIcon();
    }

    static QIcon blankIcon()
    {
        // Built at the first call and not as a global, because a QPixmap needs the running GUI
        // application.
        static const QIcon blank = [] {
            QPixmap picture(kThumb);
            picture.fill(Qt::white);
            return QIcon(picture);
        }();
        return blank;
    }

    void draw(int row)
    {
        m_pending.remove(row);
        // When the same path was set again, an older request still passes the path test, so the
        // row is checked here against the present document and count.
        if (!m_tiff || row >= m_count || m_icons.contains(row))
            return;
        QPixmap picture(kThumb);
        picture.fill(Qt::white);
        try {
            picture = QPixmap::fromImage(zelmor::tiff::thumbnail(m_tiff->page(row), kThumb));
        } catch (const zelmor::tiff::TiffError &) {
            // A page that cannot be read keeps a blank thumbnail.
        }
        // Stored after a failure too: the row then counts as drawn, and the unreadable page is not
        // tried again until a file is set.
        m_icons.insert(row, QIcon(picture));
        const QModelIndex changed = index(row, 0);
        emit dataChanged(changed, changed, {Qt::DecorationRole});
    }

    ScanThumbStrip *m_strip;
    QString m_file;
    // Shared with the page view: both read the same pages, one opening and one page count.
    std::shared_ptr<zelmor::tiff::TiffFile> m_tiff;
    // Stays 0 unless the document opened and its pages were counted; data() and draw() check rows
    // against it.
    int m_count = 0;
    mutable QHash<int, QIcon> m_icons;
    mutable QSet<int> m_pending;
};

ScanThumbStrip::ScanThumbStrip(QWidget *parent) : QListView(parent), m_model(new ThumbModel(this))
{
    setModel(m_model);
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(kThumb);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // These drag and drop settings come after setMovement, since QListView turns dragging and
    // dropping off when the movement becomes Static.
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit thumbDoubleClicked(index.row() + 1);
    });
}

void ScanThumbStrip::setImageFile(const QString &path)
{
    m_model->setFile(path);
}

QString ScanThumbStrip::imageFile() const
{
    return m_model->file();
}

std::shared_ptr<zelmor::tiff::TiffFile> ScanThumbStrip::document() const
{
    return m_model->document();
}

int ScanThumbStrip::thumbCount() const
{
    return m_model->rowCount();
}

// An n outside the pages gives an invalid index, which clears the selection: with 5 pages, 0 and 6
// both leave nothing selected. With no file set the selection is not touched.
void ScanThumbStrip::selectThumb(int n)
{
    if (m_model->file().isEmpty())
        return;
    const QModelIndex index = m_model->index(n - 1, 0);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    if (index.isValid()) {
        // NoUpdate moves the keyboard position without altering the selection just made.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
}

int ScanThumbStrip::selectedThumb() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    // Several selected thumbnails give 0 as well, so a result above 0 means exactly one.
    return rows.size() == 1 ? rows.first().row() + 1 : 0;
}
