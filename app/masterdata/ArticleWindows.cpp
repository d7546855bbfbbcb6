/*
 * Gives the window registry one factory per type name. Document types and articles are registered
 * as record windows, while the other three take the role registerWindow uses by default.
 */
#include "ArticleWindows.h"

#include "frmArticoli.h"
#include "frmImportaArticoli.h"
#include "frmNumeratori.h"
#include "frmStampaArticoli.h"
#include "frmTipoDocumento.h"

#include <WindowRegistry.h>

// No name is tested with isRegistered first, so a second call registers all five again.
void registerArticleWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmNumeratori"), [] { return new frmNumeratori; });
    registry.registerWindow(QStringLiteral("frmImportaArticoli"), [] { return new frmImportaArticoli; });
    registry.registerWindow(QStringLiteral("frmTipoDocumento"), [] { return new frmTipoDocumento; },
                            WindowRegistry::Role::RecordWindow);
    registry.registerWindow(QStringLiteral("frmArticoli"), [] { return new frmArticoli; },
                            WindowRegistry::Role::RecordWindow);
    // A dialog: its openers run it modal.
    registry.registerWindow(QStringLiteral("frmStampaArticoli"), [] { return new frmStampaArticoli; });
}
