#pragma once
// The commands of the main window's menus: each opens its window through the window
// registry ("shared" or "new" as the entry says), acts on the main window, or forwards
// to the active child window. connectTo wires the menu actions, found by their
// objectNames ("mnuGare", "mnuTab_2", ...), to the commands; an entry whose window has
// no factory in the registry stays disabled.
//
// Windows that are not written yet are started by name: their start operation must be
// Q_INVOKABLE, with the arguments the command passes.

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <functional>

class QAction;
class QMainWindow;
class QMdiArea;

class MainMenuCommands : public QObject {
    Q_OBJECT
public:
    explicit MainMenuCommands(QMainWindow *mainWindow);

    // Registers the factories of the windows the shell and the framework provide
    // (diagnostics viewer, options, code-table editor, report preview), when missing.
    static void registerShellWindows();

    // Connects every action of the main window whose objectName is a command; answers
    // how many were connected.
    int connectTo(QMainWindow *mainWindow);
    // Enables each connected entry whose window can open now.
    void refreshEnabled();

    // Opens a window by type: calls its start operation "startMe" with the arguments.
    static bool openByName(const QString &typeName, bool shared, const QVariantList &arguments);
    // Calls an operation by name with converted arguments; true when it ran and did
    // not answer false.
    static bool callByName(QObject *object, const char *operation, const QVariantList &arguments);

    // mnuFiles
    void mnuGare_Click();
    void mnulavori_Click();
    void mnuprotoa_Click();
    void mnuprotou_Click();
    void mnuProtocolloContabile_Click();
    void mnuCC_DC_Click();
    void mnuCC_PTF_Click();
    void mnuEsci_Click();
    // mnuTabs
    void mnuTab_Click(int index);
    void mnuInterventiOrd_Click();
    void mnuInterventiTemp_Click();
    void mnuRegioni_Click();
    void mnuProvince_Click();
    void mnuCategorieBase_Click();
    void mnuCategorieGare_Click();
    void mnuListaDocumentazione_Click(int kind);
    void mnuTipoGare_Click();
    void mnuCriteriAggiudicazione_Click();
    void mnuArticoli_Click();
    void mnuMarche_Click();
    void mnuUniMis_Click();
    void mnuGestioneVeicoli_Click();
    void mnuInterventiTemporali_Click();
    void mnuMovimentazioneVeicoli_Click();
    void mnuRiepilogoVeicoli_Click();
    void mnuCisterne_Click();
    void mnuGestioneCarburante_Click();
    void mnuSituazioneCisterne_Click();
    // mnuContabilita
    void mnuPnota_Click();
    void mnuEstratto_Click();
    void mnuPartitario_Click();
    void mnuPianoConti_Click();
    void mnuStructConti_Click();
    void mnuCausali_Click();
    void mnuDocumento_Click(const QString &caption);
    void mnutipidoc_Click();
    void mnunumcontab_Click();
    void mnuTabContIva_Click();
    void mnuTabContPagamenti_Click();
    void mnuBanche_Click();
    void mnuRiepScadenze_Click();
    // mnuTools
    void mnuTool_Click(int index);
    void getAltreAgende();
    void mnuNuovaChiamata_Click();
    void mnuRegistroChiamate_Click();
    void mnuadminguppi_Click();
    void mnuAdminEventViewer_Click();
    void mnuScanner_Click();
    void mnuViewTiff_Click();
    void mnuImportaArticoli_Click();
    // mnuStampe
    void mnuStampaContatti_Click();
    void mnuStContattiSemplice_Click();
    void mnuStaRegistroChiamate_Click();
    void mnuStaTotLavori_Click();
    void mnuStaLavoriAgg_Click();
    void mnuStampaArticoli_Click();
    // mnuViews, mnuWins, mnuHelps
    void mnuView_Click(int index);
    void mnuWin_Click(int index);
    void mnuhelp_Click(int index);
    // The pop-up menus.
    void mnuScan_Click(int which);
    void mnuAllegati_Click(const QString &operation);

signals:
    void evtPopUpScanAdd();
    void evtPopUpScanIns();
    void evtPopUpScanNew();
    void evtPopUpScanSelect();

private:
    struct Entry {
        QString actionName;
        QString typeName; // empty: always enabled
        std::function<void()> command;
        std::function<bool()> available = {}; // when set, also needed to enable the entry
    };
    // A menu whose entries are all disabled is disabled too.
    void enableMenusByEntries();
    QList<Entry> entries();
    void simpleForm(bool shared, const QString &key, const QString &caption, const QString &table, bool keepCase);
    void printReport(const QString &file, const QString &caption, const QString &rightsWindow,
                     const QString &procedure);
    void showWithoutStart(const QString &typeName);
    QMdiArea *mdiArea() const;

    QPointer<QMainWindow> m_main;
    QList<QPair<QPointer<QAction>, QString>> m_connected;
    QHash<QAction *, std::function<bool()>> m_available;
};
