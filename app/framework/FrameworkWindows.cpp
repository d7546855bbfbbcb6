/*
 * Gives the window registry one factory per framework window, keyed by the window's name. A
 * factory creates a new window when it is called, so registering builds none. frmSimpleForm alone
 * is registered here with the RecordWindow role.
 */
#include "FrameworkWindows.h"

#include "frmActivePreview.h"
#include "frmElementList.h"
#include "frmSimpleForm.h"
#include "frmTrova.h"
#include "frmTrovaPlus.h"

#include <WindowRegistry.h>

void registerFrameworkWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.registerOnce(
        QStringLiteral("frmSimpleForm"), [] { return new frmSimpleForm; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmElementList"), [] { return new frmElementList; });
    registry.registerOnce(QStringLiteral("frmActivePreview"), [] { return new frmActivePreview; });
    registry.registerOnce(QStringLiteral("frmTrova"), [] { return new frmTrova; });
    registry.registerOnce(QStringLiteral("frmTrovaPlus"), [] { return new frmTrovaPlus; });
}
