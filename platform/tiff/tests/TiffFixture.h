#pragma once
// TIFF files for the tests and benches, written with libtiff alone.

#include <QImage>
#include <QList>
#include <QString>

namespace tifftest {

// Writes the pages into one multipage TIFF at 200 dpi: Format_Mono pages bilevel in CCITT
// group 4, Format_Grayscale8 pages 8-bit grey in LZW, any other page RGB in LZW. False
// when libtiff fails.
bool writeTiff(const QString &path, const QList<QImage> &pages);

// Page n (from 1) of a test file, told apart from the others by its size and its drawing:
// n black bars on white, the page's number written large.
QImage numberedPage(int n, QImage::Format format, QSize size = QSize(120, 90));

// Page n of a catalogue: A4 at 200 dpi, bilevel, sixty lines of text in a frame.
QImage catalogPage(int n);
// A catalogue of that many pages at path; false when libtiff fails.
bool writeCatalogue(const QString &path, int pages);

// The pixels as the eye sees them, whatever the format.
inline QImage seen(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace tifftest
