#pragma once
// Pages dragged between page strips: which page of which file, carried in a MIME type
// of our own so that a strip of one window can take the pages of another's.

#include <QList>
#include <QString>

class QMimeData;

namespace zelmor::tiff {

struct DraggedPage {
    QString file;
    int page = 0; // from 0
    bool operator==(const DraggedPage &) const = default;
};

QString pageMimeType();
// The pages, in order, in new mime data (the caller owns it).
QMimeData *pageMimeData(const QList<DraggedPage> &pages);
// The pages carried by data; empty when it carries none.
QList<DraggedPage> draggedPages(const QMimeData *data);

} // namespace zelmor::tiff
