// A 200-page catalogue (A4 at 200 dpi, bilevel, CCITT group 4, lines of text on each page)
// shown as thumbnails by the viewer, beside decoding the same pages through the TIFF layer
// alone. Best of three rounds each, in one run.

#include "BenchCommon.h"

#include <TiffFile.h>
#include <TiffFixture.h>
#include <frmMain.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Pages = 200;

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenWindows();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogo.tif"));
    if (!tifftest::writeCatalogue(path, Pages)) {
        std::printf("bench_tiffviewer: the catalogue could not be written\n");
        return 1;
    }
    std::printf("%d pages, %.1f MB\n", Pages, QFileInfo(path).size() / 1e6);

    tiffviewer::frmMain window;
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ImgThumbnail"));
    const double viewer = bench::bestOf(3, [&] { window.openFileName(path); });
    if (list->count() != Pages) {
        std::printf("bench_tiffviewer: %d thumbnails\n", int(list->count()));
        return 1;
    }
    qint64 pixels = 0;
    const double decode = bench::bestOf(3, [&] {
        zelmor::tiff::TiffFile file(path);
        pixels = 0;
        for (int i = 0; i < file.pageCount(); ++i)
            pixels += file.page(i).sizeInBytes();
    });
    std::printf("viewer, %d thumbnails:     %8.1f ms\n", Pages, viewer);
    std::printf("platform/tiff, decode only: %8.1f ms (%.0f MB of pages)\n", decode, pixels / 1e6);
    std::printf("ratio %.2f\n", viewer / decode);
    return 0;
}
