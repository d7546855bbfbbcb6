/*
 * Draws a code as an image, stores it as PNG bytes in the database and then shows it.
 * setBarCodeToPrint checks the connection and prepares the image before writeRow opens the
 * transaction, so a closed connection leaves the stored row as it was.
 */
#include "BarCode.h"

#include "Globals.h"
#include "ErrorReporter.h"

#include <BarCodeImage.h>
#include <AdoTransaction.h>
#include <CAdoSqlServer.h>

#include <QBuffer>
#include <QLabel>
#include <QPixmap>

namespace {

const QString module = QStringLiteral("BNorv");

bool writeRow(CAdoSqlServer &ado, const QString &code, qint32 RID, const QString &info, const QString &sRID,
              const QByteArray &image)
{
    const QString source = module + QStringLiteral(".setBarCodeToPrint");
    // The && chain stops at the first failed step, so commit is reached only when both the delete
    // and the insert succeeded. Deleting by user ID first keeps earlier rows of this user from
    // piling up.
    AdoTransaction tx(ado, source);
    return tx
        && ado.executeSQL(QStringLiteral("DELETE FROM ReportAddInformation WHERE UtenteID = ?"), {IDUtenteCorrente},
                          source)
        && ado.executeSQL(QStringLiteral("INSERT INTO ReportAddInformation (RID, UtenteID, sRID, Codice, Info, BarCode) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {RID, IDUtenteCorrente, sRID, code, info, image}, source)
        && tx.commit();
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
        if (!writeRow(*mAdo, code, RID, info, sRID, png))
            return false;
        // The label changes only after the row is committed, so it doesn't show a code that was
        // not stored.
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
