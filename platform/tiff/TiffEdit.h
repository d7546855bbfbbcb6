#pragma once
// Editing multipage TIFF files through libtiff: insert, append and delete pages, and
// write images as pages. Every edit writes a new file beside the target and renames it
// over the target, so a failed edit leaves the target as it was. Pages copied from a
// file keep their encoding, resolution and photometric as stored; an image becomes a
// bilevel page in CCITT group 4 (Format_Mono, Format_MonoLSB) or a grey (Format_Grayscale8,
// Format_Grayscale16) or colour page in LZW. Pages are numbered from 0; failures throw
// TiffError.

#include "TiffError.h"

#include <QImage>
#include <QList>
#include <QString>

namespace zelmor::tiff {

// A page to write: page `page` of `file`, or an image.
struct PageSource {
    QString file;
    int page = 0;
    QImage image;
    bool isImage = false;

    static PageSource of(const QString &file, int page) { return {file, page, {}, false}; }
    static PageSource fromImage(const QImage &image) { return {{}, 0, image, true}; }
};

// Puts the pages before page `before` of target (its page count: at the end). A
// missing target is created when before is 0.
void insertPages(const QString &target, int before, const QList<PageSource> &pages);
void appendPages(const QString &target, const QList<PageSource> &pages);
// Removes count pages from first on; removing every page is refused.
void deletePages(const QString &target, int first, int count = 1);
// Writes the pages as the whole content of path.
void writePages(const QString &path, const QList<PageSource> &pages);

// The compression of page `page` of path (COMPRESSION_* of libtiff).
int pageCompression(const QString &path, int page);

} // namespace zelmor::tiff
