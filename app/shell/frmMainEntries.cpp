// Which window type each toolbar button and drop-down entry of the main window opens:
// an entry whose type no module has registered is disabled, and enables itself when
// the type is registered. The buttons that start a program rather than a window are
// enabled when the program is there.

#include "frmMain.h"

#include <Globals.h>
#include <PrimaNotaLookups.h>
#include <WindowRegistry.h>

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr char kWindowType[] = "windowType";

// The window a main or tools toolbar button opens; empty for the command buttons.
QString buttonWindowType(const QString &key)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("gare"), QStringLiteral("frmGare")},
        {QStringLiteral("LavoriPrivati"), QStringLiteral("frmLavoriPrivati")},
        {QStringLiteral("proto"), QStringLiteral("frmProtocollo")},
        {QStringLiteral("protCont"), QStringLiteral("frmProtocolloContabile")},
        {QStringLiteral("PrimaNota"), QStringLiteral("frmPrimaNota")},
        {QStringLiteral("Estratto"), QStringLiteral("frmEstrattoConto")},
        {QStringLiteral("agenda"), QStringLiteral("frmAgenda")},
        {QStringLiteral("contatti"), QStringLiteral("frmContatti")},
        {QStringLiteral("chiamata"), QStringLiteral("frmChiamata")},
        {QStringLiteral("trova_ol"), QStringLiteral("frmTrova")},
        {QStringLiteral("trova_mix"), QStringLiteral("frmTrovaPlus")},
        {QStringLiteral("trova_pc"), QStringLiteral("frmTrovaProtocolloContabile")},
    };
    return types.value(key);
}

// The window a drop-down entry opens, found once and kept on the entry.
QString entryWindowType(QAction *entry)
{
    const QVariant kept = entry->property(kWindowType);
    if (kept.isValid())
        return kept.toString();
    const QString key = entry->data().toString();
    QString type;
    if (key == u"CC")
        type = QStringLiteral("frmCertificatoConformita");
    else if (key == u"PTF")
        type = QStringLiteral("frmPorteTagliaFuoco");
    else if (key.startsWith(QStringLiteral("DOC_")))
        type = getTipoDocCompatto(entry->text()) ? QStringLiteral("frmDocumento") : QStringLiteral("frmFatture");
    entry->setProperty(kWindowType, type);
    return type;
}

bool programThere(const QString &name)
{
    return QFileInfo(programFolder() + u'/' + name).isExecutable();
}

} // namespace

QString frmMain::toolButtonWindowType(const QString &key)
{
    return buttonWindowType(key);
}

void frmMain::refreshWindowEntries()
{
    const WindowRegistry &registry = WindowRegistry::instance();
    for (QToolBar *bar : {m_tlbMain, m_tlbTools}) {
        if (!bar)
            continue;
        for (QAction *action : bar->actions()) {
            const QString key = action->objectName();
            if (key == u"tiffViewer")
                action->setEnabled(programThere(QStringLiteral("KtTiffViewer")));
            else if (const QString type = buttonWindowType(key); !type.isEmpty())
                action->setEnabled(registry.isRegistered(type));
        }
    }
    for (const QString &key : {QStringLiteral("Certify"), QStringLiteral("Documenti")}) {
        QToolButton *button = dropDown(key);
        if (!button)
            continue;
        bool any = false;
        for (QAction *entry : button->menu()->actions()) {
            entry->setEnabled(registry.isRegistered(entryWindowType(entry)));
            any = any || entry->isEnabled();
        }
        // The face opens nothing: the button serves only to show its entries.
        button->setEnabled(any);
    }
    enableTreeEntries();
}
