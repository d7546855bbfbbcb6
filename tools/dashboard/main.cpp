// KtCruscotto: the dashboard of the user's due items, started by Norv after the login.

#include "BCruscotto.h"
#include "frmMain.h"

#include <ItalianLocale.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KtCruscotto"));
    QApplication::setQuitOnLastWindowClosed(false); // it lives in the tray
    zelmor::useItalianLocale();
    std::unique_ptr<cruscotto::frmMain> window = cruscotto::BCruscotto::Main(QApplication::arguments().mid(1));
    if (!window)
        return 0;
    QObject::connect(window.get(), &cruscotto::frmMain::terminated, &app, &QApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
