#include "MasterDataWindows.h"

#include "frmComuni.h"
#include "frmIVA.h"
#include "frmUM.h"

#include <WindowRegistry.h>

namespace {

template <class Window>
void registerRecordWindow(const QString &type)
{
    auto &registry = WindowRegistry::instance();
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new Window; }, WindowRegistry::Role::RecordWindow);
}

} // namespace

void registerMasterDataWindows()
{
    registerRecordWindow<frmIVA>(QStringLiteral("frmIVA"));
    registerRecordWindow<frmComuni>(QStringLiteral("frmComuni"));
    registerRecordWindow<frmUM>(QStringLiteral("frmUM"));
}
