// A 200-page catalogue (A4 at 200 dpi, bilevel, CCITT group 4, lines of text on each page)
// opened in the scanner window (working copy, first page shown, thumbnails) and one page
// deleted there, beside copying the file's 200 directories with libtiff alone (raw
// strips, as a page edit rewrites the file). Best of three rounds each, taken in turn.

#include "BenchCommon.h"

#include <TestResponder.h>
#include <TiffFixture.h>
#include <frmScanEdit.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include <tiffio.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Pages = 200;

// Every directory of from copied into to: its tags and its strips as stored.
bool copyDirectories(const QString &from, const QString &to)
{
    // TIFFClose is the deleter of both handles, so every early return still closes whichever file
    // was opened; unique_ptr does not call it for a null handle. The "m" in "rm" turns memory
    // mapping off, so strips come in through ordinary reads.
    std::unique_ptr<TIFF, void (*)(TIFF *)> in(TIFFOpen(QFile::encodeName(from).constData(), "rm"), TIFFClose);
    std::unique_ptr<TIFF, void (*)(TIFF *)> out(TIFFOpen(QFile::encodeName(to).constData(), "w"), TIFFClose);
    if (!in || !out)
        return false;
    QByteArray buffer;
    do {
        // TIFFGetField is variadic and writes through bare pointers, so the widths matter: 32-bit
        // for the sizes and rows per strip, 16-bit for the next four tags, float for the
        // resolutions. A wrong type here would compile and corrupt memory.
        uint32_t width = 0, height = 0, rows = 0;
        uint16_t bits = 0, samples = 0, compression = 0, photometric = 0;
        float x = 0, y = 0;
        TIFFGetField(in.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(in.get(), TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(in.get(), TIFFTAG_ROWSPERSTRIP, &rows);
        TIFFGetField(in.get(), TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(in.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(in.get(), TIFFTAG_COMPRESSION, &compression);
        TIFFGetField(in.get(), TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetField(in.get(), TIFFTAG_XRESOLUTION, &x);
        TIFFGetField(in.get(), TIFFTAG_YRESOLUTION, &y);
        // The tags go in ahead of the strips, because libtiff lays out the strip table from the
        // length and rows per strip. The compression has to match the source, since raw strips are
        // written without being encoded again.
        TIFFSetField(out.get(), TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(out.get(), TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(out.get(), TIFFTAG_ROWSPERSTRIP, rows);
        TIFFSetField(out.get(), TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(out.get(), TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(out.get(), TIFFTAG_COMPRESSION, compression);
        TIFFSetField(out.get(), TIFFTAG_PHOTOMETRIC, photometric);
        TIFFSetField(out.get(), TIFFTAG_XRESOLUTION, x);
        TIFFSetField(out.get(), TIFFTAG_YRESOLUTION, y);
        TIFFSetField(out.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // The array belongs to libtiff and describes the current directory only, so it is fetched
        // again for each page and never freed here.
        const uint64_t *counts = nullptr;
        TIFFGetField(in.get(), TIFFTAG_STRIPBYTECOUNTS, &counts);
        for (uint32_t s = 0; s < TIFFNumberOfStrips(in.get()); ++s) {
            buffer.resize(qsizetype(counts[s]));
            // The strip stays compressed on both sides. The count actually read is the count
            // written, and a short write ends the copy as a failure.
            const tmsize_t read = TIFFReadRawStrip(in.get(), s, buffer.data(), buffer.size());
            if (read < 0 || TIFFWriteRawStrip(out.get(), s, buffer.data(), read) != read)
                return false;
        }
        // Closes the page and starts an empty directory, which is why all tags are set afresh on
        // the next pass.
        if (!TIFFWriteDirectory(out.get()))
            return false;
    } while (TIFFReadDirectory(in.get()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before the QApplication, because Qt chooses its platform plugin when that object is
    // built.
    bench::useOffscreenWindows();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogo.tif"));
    if (!tifftest::writeCatalogue(path, Pages)) {
        std::printf("bench_tiff: the catalogue could not be written\n");
        return 1;
    }
    std::printf("%d pages, %.1f MB\n", Pages, QFileInfo(path).size() / 1e6);

    zelmor::ui::TestResponder responder;
    int shown = 0;
    int left = 0;
    const QString copy = dir.filePath(QStringLiteral("copia.tif"));
    const std::vector<double> times = bench::inTurn(
        {{[&] {
              // Building and destroying the window both fall inside the measured run.
              auto window = std::make_unique<frmScanEdit>();
              window->startExternal(path);
              shown = window->numPagine();
              // The answer is in place before the action, because trigger() runs directly
              // connected slots before it returns.
              responder.answer(zelmor::ui::vbYes);
              window->findChild<QToolBar *>()->findChild<QAction *>(QStringLiteral("delPage"))->trigger();
              left = window->numPagine();
              // The next round opens the same path and must find 200 pages again; had the deletion
              // reached the catalogue, it would show 199.
              responder.answer(zelmor::ui::vbNo);
              window->close();
          }},
         {[&] {
              if (!copyDirectories(path, copy))
                  std::printf("bench_tiff: libtiff copy failed\n");
          }}},
        3);
    // Both counts come from the last round: 200 pages on opening and 199 after the deletion.
    // Otherwise no times are printed.
    if (shown != Pages || left != Pages - 1) {
        std::printf("bench_tiff: %d pages shown, %d left\n", shown, left);
        return 1;
    }
    std::printf("scanner window, open and delete a page: %8.1f ms\n", times[0]);
    std::printf("libtiff alone, copy %d directories:     %8.1f ms\n", Pages, times[1]);
    std::printf("ratio %.2f\n", times[0] / times[1]);
    return 0;
}
