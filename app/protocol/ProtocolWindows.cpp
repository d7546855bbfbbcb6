#include "ProtocolWindows.h"

#include "frmProtocollo.h"
#include "frmScanEdit.h"

#include <Attachments.h>
#include <WindowRegistry.h>

void registerProtocolWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmProtocollo");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmProtocollo; }, WindowRegistry::Role::RecordWindow);
    const QString scanner = QStringLiteral("frmScanEdit");
    registry.registerOnce(scanner, [] { return new frmScanEdit; }, WindowRegistry::Role::Window);
    setScanEditorOpener([scanner](const QString &file) {
        OpenRequest request;
        request.text = file;
        WindowRegistry::instance().open(scanner, WindowRegistry::New, request);
    });
}
