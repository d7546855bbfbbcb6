// KtLiveUpdate: installs a release from the update folder named on the command line.

#include "frmMain.h"

#include <ItalianLocale.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KtLiveUpdate"));
    zelmor::useItalianLocale();
    liveupdate::frmMain window;
    window.show();
    window.Form_Load(QApplication::arguments().mid(1));
    return app.exec();
}
