// KtTiffViewer: the pages of a multipage TIFF file as thumbnails. Arguments are ignored.

#include "frmMain.h"

#include <ItalianLocale.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KtTiffViewer"));
    zelmor::useItalianLocale();
    tiffviewer::frmMain window;
    window.show();
    return app.exec();
}
