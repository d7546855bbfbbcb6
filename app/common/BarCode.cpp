#include "BarCode.h"

#include "Globals.h"
#include "ErrorReporter.h"

#include <BarCodeImage.h>
#include <CAdoSqlServer.h>

#include <QBuffer>
#include <QLabel>
#include <QPixmap>

namespace {

const QString module = QStringLiteral("BNorv");

void writeRow(zelmor::ado::Connection &c, const QString &code, qint32 RID, const QString &info, const QString &sRID,
              const QByteArray &image)
{
    c.beginTrans();
    try {
        c.execute(QStringLiteral("DELETE FROM ReportAddInformation WHERE UtenteID = ?"), {IDUtenteCorrente});
        c.execute(QStringLiteral("INSERT INTO ReportAddInformation (RID, UtenteID, sRID, Codice, Info, BarCode) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {RID, IDUtenteCorrente, sRID, code, info, image});
        c.commitTrans();
    } catch (...) {
        if (c.inTransaction())
            c.rollbackTrans();
        throw;
    }
}

} // namespace

bool setBarCodeToPrint(const QString &code, qint32 RID, const QString &info, const QString &sRID, QLabel *pctBarCode)
{
    try {
        const AdoConnection connection = mAdo ? mAdo->getActiveConnection() : AdoConnection();
        if (!connection || connection->state() != zelmor::ado::Connection::StateOpen)
            throw zelmor::PlatformError(3704, QStringLiteral("The database connection is not open"), module);
        const QImage image = zelmor::report::barCodeImage(code);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        writeRow(*connection, code, RID, info, sRID, png);
        if (pctBarCode)
            pctBarCode->setPixmap(QPixmap::fromImage(image));
        return true;
    } catch (const zelmor::PlatformError &e) {
        logError(e, module, QStringLiteral("setBarCodeToPrint"));
        return false;
    }
}

bool checkPDFMachineExists()
{
    return true;
}
