/*
 * Registers the factories of the master-data editors. Six types go through one template that
 * passes over names already registered; the article and account functions then add theirs without
 * that test.
 */
#include "MasterDataWindows.h"

#include "AccountWindows.h"
#include "ArticleWindows.h"
#include "frmCategorieGare.h"
#include "frmCausali.h"
#include "frmComuni.h"
#include "frmIVA.h"
#include "frmProvince.h"
#include "frmUM.h"

#include <WindowRegistry.h>

namespace {

// The class and its name are given separately and nothing checks that they agree, so change both
// together.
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
    registerRecordWindow<frmCausali>(QStringLiteral("frmCausali"));
    registerRecordWindow<frmCategorieGare>(QStringLiteral("frmCategorieGare"));
    registerRecordWindow<frmComuni>(QStringLiteral("frmComuni"));
    registerRecordWindow<frmUM>(QStringLiteral("frmUM"));
    registerRecordWindow<frmProvince>(QStringLiteral("frmProvince"));
    registerArticleWindows();
    registerAccountWindows();
}
