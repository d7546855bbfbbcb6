#include <BNorv.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norv"));
    if (!Main())
        return 0;
    return app.exec();
}
