// The main window's menu tree, its pictures and the documents menu. Every item carries
// the name its commands are connected by; an element of a menu array is named by the
// array's name, "_" and its index ("mnuTool_0").

#include "frmMain.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <ShellIcons.h>
#include <VbFormat.h>

#include <CAdoSqlServer.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

using Item = std::pair<const char *, const char *>;

// Picture key and item name, in the order they are given.
constexpr Item kMenuIcons[] = {
    {"gare", "mnuGare"},           {"lavoriprivati", "mnulavori"},   {"proto", "mnuProto"},
    {"protoa", "mnuprotoa"},       {"protou", "mnuprotou"},          {"protc", "mnuProtocolloContabile"},
    {"partitario", "mnuPartitario"}, {"utenti", "mnuadminguppi"},    {"eventi", "mnuAdminEventViewer"},
    {"opzioni", "mnuTool_0"},      {"contatti", "mnuTool_4"},        {"chiamata", "mnuChiamate"},
    {"agenda", "mnuTool_2"},       {"agendaU", "mnuTool_3"},         {"tiffViewer", "mnuViewTiff"},
    {"Cascade", "mnuWin_2"},       {"TileHoriz", "mnuWin_0"},        {"TileVert", "mnuWin_1"},
    {"about", "mnuhelp_0"},        {"scanner", "mnuScanner"},        {"pnota", "mnuPnota"},
    {"estratto", "mnuEstratto"},   {"certify", "mnuCerConf"},
};

// Item names and captions are stored as UTF-8 bytes, so accented letters such as the one in
// "Conformità" need this decoding; a plain ASCII name comes out unchanged.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// With a null parent the menu goes on the menu bar, otherwise it becomes a submenu at the end of
// the parent. The new menu is owned by the bar or by that parent.
QMenu *frmMain::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    // Both the menu and the action that shows it get the name, because they are looked up by type.
    // fillWindowList finds the QMenu "mnuWins", while setItemIcon finds the QAction of a submenu
    // such as "mnuCerConf" to give it a picture.
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// The caption "-" stands for a separator, which is named like an ordinary item. The action is
// returned so that the caller can set it up further, as createMenus does for the checkable
// "mnuView_0".
QAction *frmMain::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = caption == u"-" ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// Builds the whole tree by appending, so the order of the calls is the order on screen, and a
// submenu sits where its addMenu call falls between two item lists. It has to run before
// createMenuIcon, fillMenuDocumenti and fillWindowList, which find menus and items by the names
// given here.
void frmMain::createMenus()
{
    // Adds a list of name and caption pairs to one menu. The name comes first here, whereas in
    // kMenuIcons the item name is the second member.
    const auto items = [this](QMenu *menu, std::initializer_list<Item> list) {
        for (const Item &item : list)
            addItem(menu, text(item.first), text(item.second));
    };
    QMenu *files = addMenu(nullptr, QStringLiteral("mnuFiles"), QStringLiteral("&File"));
    items(files, {{"mnuGare", "&Lavori Pubblici"}, {"mnulavori", "&Lavori Privati"}});
    items(addMenu(files, QStringLiteral("mnuProto"), QStringLiteral("P&rotocollo")),
          {{"mnuprotoa", "in &Arrivo"}, {"mnuprotou", "in &Uscita"}});
    items(files, {{"mnuProtocolloContabile", "&Protocollo Contabile"}});
    items(addMenu(files, QStringLiteral("mnuCerConf"), text("&Certificati di Conformità")),
          {{"mnuCC_DC", "&Impianti Elettrici"}, {"mnuCC_PTF", "&Porte Taglia-Fuoco"}});
    items(files, {{"mnusep1", "-"}, {"mnuEsci", "&Esci"}});

    QMenu *tabs = addMenu(nullptr, QStringLiteral("mnuTabs"), QStringLiteral("&Tabelle"));
    items(tabs, {{"mnuTab_2", "Categorie &Contatti"}, {"mnuTab_3", "&Titoli"}, {"mnuTab_4", "&Nazioni"},
                 {"mnuTab_5", "&Settori"}, {"mnuTab_7", "C&omuni"}, {"mnuTab_8", "C&entri di costo"},
                 {"mnuTab_9", "Cant&ieri"}, {"mnuTab_11", "Tari&ffe"}});
    items(addMenu(tabs, QStringLiteral("mnuInterventi"), QStringLiteral("Interventi")),
          {{"mnuInterventiOrd", "Interventi Ordinari"}, {"mnuInterventiTemp", "Interventi Temporali"}});
    items(tabs, {{"mnuRegioni", "&Regioni"}, {"mnuProvince", "&Province"},
                 {"mnuCategorieBase", "Categorie di &Base (Gare)"}, {"mnuCategorieGare", "Categorie &Gare"}});
    items(addMenu(tabs, QStringLiteral("mnuDocGare"), QStringLiteral("&Documentazione Gare")),
          {{"mnuListaDocumentiGare", "Lista Documenti per la &partecipazione"},
           {"mnuListaDocumentiGareRefresh", "Lista Documenti per la &realizzazione"}});
    items(addMenu(tabs, QStringLiteral("mnuDocLavori"), QStringLiteral("Documentazione &Lavori Privati")),
          {{"mnuListaDocumentiForniti", "Lista Documenti forniti dal cliente"},
           {"mnuListaDocumentiDaPreparare", "Lista Documenti da preparare per il lavoro"},
           {"mnuListaDocDaPreparareOfferta", "Lista Documenti da preparare per l'offerta"}});
    items(tabs, {{"mnuTipoGare", "&Tipo Gare"}, {"mnuCriteriAggiudicazione", "Criteri di Aggiudicazione"},
                 {"mnuArticoli", "&Articoli"}, {"mnuMarche", "&Marche"}, {"mnuUniMis", "&Unità di misura"}});
    items(addMenu(tabs, QStringLiteral("mnuVeicoli"), QStringLiteral("&Veicoli")),
          {{"mnuGestioneVeicoli", "Gestione Veicoli"}, {"mnuInterventiTemporali", "Interventi Temporali"},
           {"mnuMovimentazioneVeicoli", "Movimentazione Veicoli"}, {"mnuRiepilogoVeicoli", "Riepilogo Veicoli"}});
    items(addMenu(tabs, QStringLiteral("mnuCarburante"), QStringLiteral("&Carburante")),
          {{"mnuCisterne", "&Cisterne"}, {"mnuGestioneCarburante", "&Gestione Carburante"},
           {"mnuSituazioneCisterne", "&Situazione Cisterne"}});

    QMenu *accounts = addMenu(nullptr, QStringLiteral("mnuContabilita"), text("&Contabilità"));
    items(accounts, {{"mnuPnota", "&Prima Nota"}, {"mnuEstratto", "&Estratto Conto"}, {"mnuPartitario", "&Partitario"},
                     {"mnuSepCont1", "-"}, {"mnuPianoConti", "P&iano dei Conti"},
                     {"mnuStructConti", "&Struttura del Piano dei Conti"}, {"mnuCausali", "&Causali Contabili"}});
    // The entry with index 0 is a placeholder that keeps the submenu from being empty.
    // fillMenuDocumenti numbers the document types from 1 and then hides or shows this entry.
    items(addMenu(accounts, QStringLiteral("mnudocumenti"), QStringLiteral("&Documenti")),
          {{"mnuDocumento_0", "(Nessun Documento)"}});
    items(accounts, {{"mnusepContab", "-"}});
    items(addMenu(accounts, QStringLiteral("mnutabcontab"), QStringLiteral("&Tabelle Contabili")),
          {{"mnutipidoc", "&Tipi di documento"}, {"mnunumcontab", "&Numeratori"}, {"mnuSepTabCnt1", "-"},
           {"mnuTabContIva", "&IVA"}, {"mnuTabContPagamenti", "&Pagamenti"}, {"mnuBanche", "&Banche"},
           {"mnuSep", "-"}, {"mnuRiepScadenze", "&Riepilogo Scadenze"}});

    QMenu *tools = addMenu(nullptr, QStringLiteral("mnuTools"), QStringLiteral("&Strumenti"));
    // Separators take an index too: "mnuTool_1" is the line, so the personal agenda is
    // "mnuTool_2". Inserting an item by renumbering would move the pictures that kMenuIcons
    // assigns by these names.
    items(tools, {{"mnuTool_0", "&Opzioni"}, {"mnuTool_1", "-"}, {"mnuTool_2", "&Agenda personale"},
                  {"mnuTool_3", "Agenda altri &utenti"}, {"mnuTool_4", "&Contatti"}});
    items(addMenu(tools, QStringLiteral("mnuChiamate"), QStringLiteral("C&hiamate")),
          {{"mnuNuovaChiamata", "&Nuova"}, {"mnuRegistroChiamate", "&Registro"}});
    items(tools, {{"mnusep3", "-"}});
    items(addMenu(tools, QStringLiteral("mnuAdmin"), QStringLiteral("&Strumenti di Amministrazione")),
          {{"mnuadminguppi", "&Gestione utenti e gruppi"}, {"mnuAdminEventViewer", "&Visualizzatore di Eventi"}});
    items(tools, {{"mnuSepScan", "-"}, {"mnuScanner", "&Gestione Scanner"},
                  {"mnuViewTiff", "&Visualizzatore cataloghi TIFF"}, {"mnuImportaArticoli", "&Importazione Articoli"}});

    QMenu *prints = addMenu(nullptr, QStringLiteral("mnuStampe"), QStringLiteral("S&tampe"));
    items(addMenu(prints, QStringLiteral("mnuStContatti"), QStringLiteral("&Contatti")),
          {{"mnuStampaContatti", "&Report dettagliato"}, {"mnuStContattiSemplice", "&Elenco semplificato"}});
    items(prints, {{"mnuStaRegistroChiamate", "&Registro Chiamate"}});
    items(addMenu(prints, QStringLiteral("mnuStaLavori"), QStringLiteral("&Lavori")),
          {{"mnuStaTotLavori", "Lavori &Privati"}, {"mnuStaLavoriAgg", "Lavori &Aggiudicati"}});
    items(prints, {{"mnuStampaArticoli", "&Articoli"}});

    QMenu *views = addMenu(nullptr, QStringLiteral("mnuViews"), QStringLiteral("&Visualizza"));
    QAction *tree = addItem(views, QStringLiteral("mnuView_0"), QStringLiteral("&Risorse disponibili"));
    // The mark starts set to agree with m_treeFlag, which starts at -1, the value for a shown tree
    // panel.
    tree->setCheckable(true);
    tree->setChecked(true);

    QMenu *windows = addMenu(nullptr, QStringLiteral("mnuWins"), QStringLiteral("&Finestre"));
    items(windows, {{"mnuWin_0", "Affianca &orizzontale"}, {"mnuWin_1", "Affianca &verticale"},
                    {"mnuWin_2", "&Sovrapponi"}, {"mnuWin_3", "&Disponi icone"}});
    // The window list is rebuilt just before the menu opens, so opening, closing or renaming a
    // child window needs no update of the menu at that moment.
    connect(windows, &QMenu::aboutToShow, this, &frmMain::fillWindowList);

    items(addMenu(nullptr, QStringLiteral("mnuHelps"), QStringLiteral("&?")), {{"mnuhelp_0", "&Informazioni su..."}});

    // The two pop-ups of other windows, never on the bar.
    auto *scan = new QMenu(QStringLiteral("scan"), this);
    // The name is set by hand because addMenu without a parent would put the pop-up on the menu
    // bar. The main window is the parent, which owns the pop-up and lets findChild reach it.
    scan->setObjectName(QStringLiteral("mnuScan"));
    items(scan, {{"mnuScanAdd", "&Aggiungi in coda"}, {"mnuScanInsert", "&Inserisci prima della pagina corrente"},
                 {"mnuScanNew", "&Crea un nuovo documento"}, {"mnuSepScanner", "-"},
                 {"mnuSelectScanner", "Seleziona periferica di scansione"}});
    auto *attachments = new QMenu(QStringLiteral("allegati"), this);
    attachments->setObjectName(QStringLiteral("mnuAllegati"));
    // A submenu of a pop-up can go through addMenu, since it has a parent and so stays off the
    // bar.
    items(addMenu(attachments, QStringLiteral("mnuAllInvia"), QStringLiteral("Invia a...")),
          {{"mnuAllInviaFloppy", "Floppy da 3,5\""}, {"mnuAllInviaAllegato", "Allegato di posta elettronica"}});
    items(attachments, {{"mnuAllCopia", "Copia"}, {"mnuAllIncolla", "Incolla"}, {"mnuAllRinomina", "Rinomina"}});
}

// The open child windows follow the window menu's own items.
void frmMain::fillWindowList()
{
    auto *windows = findChild<QMenu *>(QStringLiteral("mnuWins"));
    // Removes what the previous opening added, the separator included. The menu's fixed items lack
    // the "windowList" property, which then reads as false, so they stay. actions() returns a list
    // of its own, so deleting an action, which also takes it out of the menu, does not disturb the
    // loop.
    for (QAction *action : windows->actions())
        if (action->property("windowList").toBool())
            delete action;
    const QList<QMdiSubWindow *> open = m_mdi->subWindowList();
    // Leaving here keeps a separator from hanging at the end of the menu when no child window is
    // open.
    if (open.isEmpty())
        return;
    // The separator carries the mark as well; without it one more line would pile up at each
    // opening.
    windows->addSeparator()->setProperty("windowList", true);
    for (QMdiSubWindow *window : open) {
        QAction *entry = windows->addAction(window->windowTitle());
        entry->setProperty("windowList", true);
        entry->setCheckable(true);
        // currentSubWindow still names the child window when the main window is not the desktop's
        // active one, so the check mark does not depend on focus. With three windows open, one of
        // the three entries at most is marked.
        entry->setChecked(window == m_mdi->currentSubWindow());
        connect(entry, &QAction::triggered, m_mdi, [this, window] { m_mdi->setActiveSubWindow(window); });
    }
}

// Finds the action by its object name anywhere below the main window, submenu actions included.
// Separators are passed over because they show no picture, and if several actions share the name,
// the last one found gets it.
void frmMain::setItemIcon(const QString &name, const QString &pictureKey)
{
    QAction *item = nullptr;
    for (QAction *action : findChildren<QAction *>(name))
        if (!action->isSeparator())
            item = action;
    // A name that matches nothing is raised as an error rather than ignored, so a typing slip in
    // kMenuIcons ends up in the log through createMenuIcon.
    if (!item)
        throw zelmor::PlatformError(340, QStringLiteral("Control array element does not exist"), name);
    item->setIcon(shellIcon(pictureKey));
}

// The about entry of the window's system menu has no place on Linux desktops: the
// help menu carries it.
void frmMain::createMenuIcon()
{
    // The try encloses the whole loop: a missing item ends it there, the pictures set before it
    // remain, and those after it in the table are not set. The error is logged and the caller goes
    // on.
    try {
        // The table holds the picture key first and the item name second, while setItemIcon takes
        // the name first, hence the swapped members. For {"gare", "mnuGare"} the item "mnuGare"
        // gets the picture "gare".
        for (const Item &icon : kMenuIcons)
            setItemIcon(text(icon.second), text(icon.first));
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("createMenuIcon"));
    }
}

// Appends one entry per row of TIPODOCUMENTI, sorted by description. createMenus must have run,
// since the menu and its placeholder are used without a null test. Entries from an earlier call
// are not removed, so it is meant for one call per menu.
void frmMain::fillMenuDocumenti()
{
    auto *menu = findChild<QMenu *>(QStringLiteral("mnudocumenti"));
    QAction *placeholder = findChild<QAction *>(QStringLiteral("mnuDocumento_0"));
    try {
        int count = 0;
        QString sql = QStringLiteral("SELECT DESCRIZIONE FROM TIPODOCUMENTI ORDER BY DESCRIZIONE");
        // Without a database object an empty recordset takes the place of the query; the loop
        // condition then fails at once and the placeholder is shown.
        const AdoRecordset rs = mAdo ? mAdo->getNewRecordset(sql, m_name + u'.', 2, 1) : AdoRecordset{};
        for (; rs && rs->isOpen() && !rs->eof(); rs->MoveNext()) {
            // Counting before the entry is named leaves index 0 to the placeholder: three rows
            // give "mnuDocumento_1" to "mnuDocumento_3".
            ++count;
            addItem(menu, QStringLiteral("mnuDocumento_%1").arg(count),
                    zelmor::vb::AsText(rs->value(QStringLiteral("DESCRIZIONE"))));
        }
        // The placeholder is a notice and cannot be chosen. It is visible when no row was read
        // (count 0) and hidden as soon as there is one real entry.
        placeholder->setEnabled(false);
        placeholder->setVisible(count == 0);
    } catch (const std::exception &e) {
        // A failed query is logged and goes no further, so the caller continues with the entries
        // added up to then.
        logError(e, m_name, QStringLiteral("fillMenuDocumenti"));
    }
}
