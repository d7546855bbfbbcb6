/*
 * Starts the Qt application and enters its event loop unless Main() returns false.
 */
#include <BNorv.h>
#include <DesktopLooks.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norv"));
    applyDesktopLooks();
    if (!Main())
        return 0;
    return app.exec();
}
