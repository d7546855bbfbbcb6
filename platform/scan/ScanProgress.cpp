/*
 * Runs scanPages() on a worker thread while a local event loop keeps the progress box alive on the
 * caller's thread. The box's cancel button sets an atomic flag that the scan polls; the worker
 * posts quit when it ends, and the result is read after the join.
 */
#include "ScanProgress.h"

#include <QEventLoop>
#include <QProgressDialog>

#include <memory>
#include <thread>

namespace zelmor::scan {

ScanResult scanWithProgress(QWidget *parent, const QString &deviceName)
{
    struct Shared {
        std::atomic_bool cancel{false};
        ScanResult result;
    };
    auto shared = std::make_shared<Shared>();
    // A range of 0 to 0 shows a busy bar, as the number of pages is not known beforehand.
    QProgressDialog progress(QStringLiteral("Scansione in corso..."), QStringLiteral("Annulla"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("frmScanProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [shared] { shared->cancel = true; });
    progress.show();

    QEventLoop loop;
    std::thread worker([shared, deviceName, &loop] {
        shared->result = scanPages(deviceName, shared->cancel);
        // The queued call waits in the event queue, so a scan that ends before exec() starts still
        // stops the loop.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    // The join must come before the result is read and before loop, which the worker refers to, is
    // destroyed.
    worker.join();
    progress.hide();
    return shared->result;
}

} // namespace zelmor::scan
