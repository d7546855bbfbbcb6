#include "FrameworkWindows.h"

#include "frmActivePreview.h"
#include "frmElementList.h"
#include "frmSimpleForm.h"
#include "frmTrova.h"
#include "frmTrovaPlus.h"

#include <WindowRegistry.h>

namespace {

void registerOnce(const QString &type, WindowRegistry::Factory factory,
                  WindowRegistry::Role role = WindowRegistry::Role::Window)
{
    auto &registry = WindowRegistry::instance();
    if (!registry.isRegistered(type))
        registry.registerWindow(type, std::move(factory), role);
}

} // namespace

void registerFrameworkWindows()
{
    registerOnce(
        QStringLiteral("frmSimpleForm"), [] { return new frmSimpleForm; }, WindowRegistry::Role::RecordWindow);
    registerOnce(QStringLiteral("frmElementList"), [] { return new frmElementList; });
    registerOnce(QStringLiteral("frmActivePreview"), [] { return new frmActivePreview; });
    registerOnce(QStringLiteral("frmTrova"), [] { return new frmTrova; });
    registerOnce(QStringLiteral("frmTrovaPlus"), [] { return new frmTrovaPlus; });
}
