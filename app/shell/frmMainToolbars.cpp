// The main window's toolbars: the main toolbar with its two drop-downs, the tools
// toolbar and, on a row of its own, the record toolbar.

#include "frmMain.h"

#include "RecordToolBar.h"
#include "ShellEnvironment.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <OfficeDocs.h>
#include <PrimaNotaLookups.h>
#include <ShellIcons.h>
#include <StartCall.h>
#include <VbFormat.h>
#include <WindowRegistry.h>

#include <CAdoSqlServer.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// The arguments travel as an untyped QVariantList, so the compiler does not check them against the
// window's startMe; changing that signature means changing the matching list below as well. The
// lambda borrows the list by reference and is valid only until this function returns.
void openShared(const QString &type, const QVariantList &arguments)
{
    WindowRegistry::instance().open(type, WindowRegistry::Shared,
                                    [&](QWidget *w) { return callStart(w, "startMe", arguments); });
}

// Differs from openShared only in the mode: the menu entries ask for a new window on each pick,
// the plain buttons for the shared one.
void openNew(const QString &type, const QVariantList &arguments)
{
    WindowRegistry::instance().open(type, WindowRegistry::New,
                                    [&](QWidget *w) { return callStart(w, "startMe", arguments); });
}

// A search window: shown, not modal, with no start operation of its own here.
void showShared(const QString &type)
{
    WindowRegistry::instance().open(type, WindowRegistry::Shared, {});
}

QToolBar *makeBar(frmMain *owner, const QString &name)
{
    auto *bar = new QToolBar(name, owner);
    // The object name is how findChild and QMainWindow::saveState tell the bars apart; the same
    // string is also the title.
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    return bar;
}

} // namespace

// Each row: key, picture key, tool tip; an empty row is a separator.
void frmMain::addToolButtons(QToolBar *bar, const QList<QStringList> &buttons,
                             const std::function<void(const QString &)> &click)
{
    for (const QStringList &button : buttons) {
        // The separator test has to come first: at(0) on an empty list is out of range and asserts
        // in Qt.
        if (button.isEmpty()) {
            bar->addSeparator();
            continue;
        }
        const QString key = button.at(0);
        QAction *action = bar->addAction(shellIcon(button.at(1)), key);
        action->setObjectName(key);
        action->setToolTip(button.at(2));
        // click and key are copied into the connection because both go out of scope long before
        // the user presses the button.
        connect(action, &QAction::triggered, this, [click, key] { click(key); });
    }
}

// Appends a split button behind whatever the main toolbar already holds, so the order of calls in
// setCoolBar is the order on screen. m_tlbMain must exist by then.
void frmMain::addDropDown(const QString &key, const QString &pictureKey, const QString &toolTip)
{
    auto *button = new QToolButton(m_tlbMain);
    // dropDown() finds the button by this name, so it must be unique within the toolbar.
    button->setObjectName(key);
    button->setIcon(shellIcon(pictureKey));
    button->setToolTip(toolTip);
    // The arrow part opens the menu, while the main part emits clicked and sends the key through
    // the same handler as the plain buttons.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(button);
    menu->setObjectName(key + QStringLiteral("_list"));
    button->setMenu(menu);
    connect(button, &QToolButton::clicked, this, [this, key] { tlbMain_ButtonClick(key); });
    m_tlbMain->addWidget(button);
}

QToolButton *frmMain::dropDown(const QString &key) const
{
    // Gives null before setCoolBar has made the toolbar and for a key that no drop-down carries;
    // addDocCoolBar relies on that to leave quietly.
    return m_tlbMain ? m_tlbMain->findChild<QToolButton *>(key) : nullptr;
}

// The drop-down must already exist: setCoolBar creates both buttons before it fills one, and
// addDocCoolBar checks first.
void frmMain::addDropDownEntry(const QString &buttonKey, const QString &entryKey, const QString &text)
{
    QMenu *list = dropDown(buttonKey)->menu();
    // Keys are compared exactly and over the whole menu before anything is added, so a duplicate
    // throws and leaves the menu as it was.
    for (const QAction *entry : list->actions())
        if (entry->data().toString() == entryKey)
            throw zelmor::PlatformError(35602, QStringLiteral("Key is not unique in collection"), entryKey);
    QAction *entry = list->addAction(text);
    entry->setData(entryKey);
    connect(entry, &QAction::triggered, this, [this, entryKey, text] { tlbMain_ButtonMenuClick(entryKey, text); });
}

void frmMain::setCoolBar()
{
    // The record toolbar marks the bars as built. A second call stops here instead of adding a
    // second set.
    if (m_tlbForm)
        return;
    try {
        m_tlbMain = makeBar(this, QStringLiteral("tlbMain"));
        m_tlbTools = makeBar(this, QStringLiteral("tlbTools"));
        m_tlbForm = new RecordToolBar(this);
        m_tlbForm->setIconSize(QSize(16, 16));
        m_tlbForm->setMovable(false);
        // A callable is handed over, not a form pointer, so each call of it yields the record form
        // active at that moment.
        m_tlbForm->setTarget([this] { return activeRecordForm(); });
        addToolBar(m_tlbMain);
        addToolBar(m_tlbTools);
        // A break affects the bars added after it, so it has to stand between the tools bar and
        // the record bar.
        addToolBarBreak();
        addToolBar(m_tlbForm);
        const auto main = [this](const QString &key) { tlbMain_ButtonClick(key); };
        // The last empty row puts a separator in front of the drop-downs, which are added next. A
        // new key here also needs a branch in tlbMain_ButtonClick.
        addToolButtons(m_tlbMain,
                       {{QStringLiteral("gare"), QStringLiteral("gare"), QStringLiteral("gare")},
                        {QStringLiteral("LavoriPrivati"), QStringLiteral("lavoriprivati"), QStringLiteral("Lavori Privati")},
                        {QStringLiteral("proto"), QStringLiteral("proto"), QStringLiteral("Protocollo")},
                        {QStringLiteral("protCont"), QStringLiteral("protCont"), QStringLiteral("Protocollo Contabile")},
                        {},
                        {QStringLiteral("PrimaNota"), QStringLiteral("pnota"), QStringLiteral("Prima Nota")},
                        {QStringLiteral("Estratto"), QStringLiteral("estratto"), QStringLiteral("Estratto Conto")},
                        {}},
                       main);
        addDropDown(QStringLiteral("Certify"), QStringLiteral("certify"), QStringLiteral("Certificati di Conformità"));
        addDropDown(QStringLiteral("Documenti"), QStringLiteral("documenti"), QStringLiteral("Documenti"));
        // These two entries are fixed and their keys are matched by name in
        // tlbMain_ButtonMenuClick; entries for document types are added by addDocCoolBar.
        addDropDownEntry(QStringLiteral("Certify"), QStringLiteral("CC"), QStringLiteral("Impianti Elettrici"));
        addDropDownEntry(QStringLiteral("Certify"), QStringLiteral("PTF"), QStringLiteral("Porte Taglia-Fuoco"));
        const auto tools = [this](const QString &key) { tlbTools_ButtonClick(key); };
        addToolButtons(
            m_tlbTools,
            {{QStringLiteral("agenda"), QStringLiteral("agenda"), QStringLiteral("Agenda")},
             {QStringLiteral("contatti"), QStringLiteral("contatti"), QStringLiteral("Contatti")},
             {QStringLiteral("chiamata"), QStringLiteral("chiamata"), QStringLiteral("Registrazione Chiamata")},
             {},
             {QStringLiteral("word"), QStringLiteral("word"), QStringLiteral("Esegue l'elaboratore di testi")},
             {QStringLiteral("excel"), QStringLiteral("excel"), QStringLiteral("Esegue il foglio di calcolo")},
             {},
             {QStringLiteral("trova_ol"), QStringLiteral("trova_ol"), QStringLiteral("Cerca Elementi")},
             {QStringLiteral("trova_mix"), QStringLiteral("trova_mix"), QStringLiteral("Cerca Documento")},
             {QStringLiteral("trova_pc"), QStringLiteral("trova_pc"), QStringLiteral("Cerca Protocollo Contabile")},
             {},
             {QStringLiteral("tiffViewer"), QStringLiteral("tiffViewer"), QStringLiteral("Visualizzatore cataloghi TIFF")}},
            tools);
        setToolBarState(QString());
        refreshWindowEntries();
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("setCoolBar"));
    }
}

// Each document type keyed by its RID, so two types with the same description both show.
void frmMain::addDocCoolBar(const QString &buttonKey)
{
    try {
        if (!mAdo || !dropDown(buttonKey))
            return;
        QString sql = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM TIPODOCUMENTI ORDER BY DESCRIZIONE");
        const AdoRecordset rs = mAdo->getNewRecordset(sql, m_name + QStringLiteral(".addDocCoolBar"), 2, 1);
        // A missing, closed or empty recordset skips the loop, and the refresh below still runs.
        for (; rs && rs->isOpen() && !rs->eof(); rs->MoveNext()) {
            const QString description = zelmor::vb::AsText(rs->value(QStringLiteral("DESCRIZIONE")));
            // A RID of 7 gives the key DOC_7, and the prefix sends the click to the document
            // branch. Filling the same menu twice throws on the first repeated key, which the
            // catch below logs.
            addDropDownEntry(buttonKey, QStringLiteral("DOC_") + zelmor::vb::AsText(rs->value(QStringLiteral("RID"))),
                             description);
        }
        refreshWindowEntries();
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("addDocCoolBar"));
    }
}

void frmMain::tlbMain_ButtonClick(const QString &key)
{
    // Override cursors stack, so each set needs its restore. The catch keeps a std::exception from
    // skipping the restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (key == u"gare")
            openShared(QStringLiteral("frmGare"), {-1});
        else if (key == u"LavoriPrivati")
            openShared(QStringLiteral("frmLavoriPrivati"), {-1});
        else if (key == u"proto")
            openShared(QStringLiteral("frmProtocollo"), {-1, true, -1, QString(), -1});
        else if (key == u"protCont")
            openShared(QStringLiteral("frmProtocolloContabile"), {-1, -1});
        else if (key == u"PrimaNota")
            openShared(QStringLiteral("frmPrimaNota"), {-1, QString()});
        else if (key == u"Estratto")
            openShared(QStringLiteral("frmEstrattoConto"), {});
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("tlbMain_ButtonClick"));
    }
    QApplication::restoreOverrideCursor();
}

// A document entry opens with its text, the type's whole description.
void frmMain::tlbMain_ButtonMenuClick(const QString &key, const QString &text)
{
    try {
        if (key == u"CC")
            openNew(QStringLiteral("frmCertificatoConformita"), {-1, false, QString()});
        else if (key == u"PTF")
            openNew(QStringLiteral("frmPorteTagliaFuoco"), {-1, -1, false});
        else if (key.startsWith(QStringLiteral("DOC_"))) {
            // The description, not the RID in the key, chooses the window and goes to it as first
            // argument: frmDocumento when getTipoDocCompatto returns true for it, otherwise
            // frmFatture.
            if (getTipoDocCompatto(text))
                openNew(QStringLiteral("frmDocumento"), {text, -1, 0, true, QString()});
            else
                openNew(QStringLiteral("frmFatture"), {text, -1, true, QString(), QString()});
        }
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("tlbMain_ButtonMenuClick"));
    }
}

void frmMain::tlbTools_ButtonClick(const QString &key)
{
    if (key == u"agenda")
        openShared(QStringLiteral("frmAgenda"), {0});
    else if (key == u"contatti")
        openShared(QStringLiteral("frmContatti"), {-1, false, QString()});
    else if (key == u"chiamata")
        openShared(QStringLiteral("frmChiamata"), {-1, -1});
    else if (key == u"word")
        execWord();
    else if (key == u"excel")
        execExcel();
    else if (key == u"trova_ol")
        showShared(QStringLiteral("frmTrova"));
    else if (key == u"trova_mix")
        showShared(QStringLiteral("frmTrovaPlus"));
    else if (key == u"trova_pc")
        showShared(QStringLiteral("frmTrovaProtocolloContabile"));
    else if (key == u"tiffViewer")
        tiffViewerOpen();
}

void frmMain::tiffViewerOpen()
{
    try {
        const QString program = programFolder() + QStringLiteral("/KtTiffViewer");
        // The start is tried only when the file exists and is executable; a missing file and a
        // failed start both end in the same logged error.
        if (!QFileInfo(program).isExecutable()
            || !ShellEnvironment::current().start(program, {}))
            throw zelmor::PlatformError(53, QStringLiteral("File not found"), program);
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("tiffViewerOpen"));
    }
}
