#include "ArticleWindows.h"

#include "frmImportaArticoli.h"
#include "frmNumeratori.h"

#include <WindowRegistry.h>

void registerArticleWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmNumeratori"), [] { return new frmNumeratori; });
    registry.registerWindow(QStringLiteral("frmImportaArticoli"), [] { return new frmImportaArticoli; });
}
