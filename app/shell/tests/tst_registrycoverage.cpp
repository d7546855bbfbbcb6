// Every type name a caller opens through the window registry has a factory whose
// window takes an OpenRequest, and every type registered as a record window is one.
// The windows still to come are listed below; the test names those still missing.

#include "LoggedInShell.h"

#include <FrameworkWindows.h>
#include <MainMenuCommands.h>
#include <OpenRequest.h>
#include <RecordForm.h>
#include <SuiteWindows.h>
#include <WindowRegistry.h>

#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// The type names opened by callers other than the main menu, by caller.
const QStringList kOpened = {
    // element list rows by key prefix, its preview and column chooser
    "frmContatti", "frmGare", "frmVeicoli", "frmLavoriPrivati", "frmCertificatoConformita", "frmPorteTagliaFuoco",
    "frmProtocollo", "frmProtocolloContabile", "frmDocumento", "frmFatture", "frmActivePreview", "frmListaSettings",
    // the searches
    "frmElementList",
    // the tree catalog
    "frmVeicoli",
    // the main toolbars
    "frmPrimaNota", "frmEstrattoConto", "frmAgenda", "frmChiamata", "frmTrova", "frmTrovaPlus",
    "frmTrovaProtocolloContabile",
    // the dashboard link
    "frmAppuntamento", "frmAttivitaPersonali", "frmPolizzeFidejussorie",
    // the contract data of the word-processor models
    "frmVariabiliModello",
    // the agenda's print
    "frmStampaAgenda",
    // the tender's catalogue editors of its checklists
    "frmListaDocumentazione", "frmListaDocumentazioneAfter",
};

// Windows that later work brings; each leaves this list when it is registered.
const QStringList kToCome = {
    "frmTiffViewer",
};

} // namespace

class tst_RegistryCoverage : public QObject {
    Q_OBJECT
private slots:
    void everyOpenedTypeCanOpen()
    {
        registerSuiteWindows();
        MainMenuCommands menu(nullptr);
        QStringList opened = kOpened + menu.typeNames();
        opened.removeDuplicates();
        opened.sort();
        const WindowRegistry &registry = WindowRegistry::instance();
        QStringList missing;
        QStringList unexpected;
        for (const QString &type : std::as_const(opened)) {
            if (registry.isRegistered(type))
                continue;
            missing << type;
            if (!kToCome.contains(type))
                unexpected << type;
        }
        if (!missing.isEmpty())
            qInfo("Still to come: %s", qPrintable(missing.join(QStringLiteral(", "))));
        QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("opened but never registered: ") + unexpected.join(", ")));
    }

    // Some windows read the database as they are built: they are made in a running Norv.
    void registeredTypesTakeARequest()
    {
        shelltest::LoggedInShell shell(zelmor::test::Engine::SQLite, true);
        QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
        registerSuiteWindows();
        const WindowRegistry &registry = WindowRegistry::instance();
        QStringList faults;
        for (const QString &type : registry.registeredTypes()) {
            std::unique_ptr<QWidget> window(registry.makeWindow(type));
            if (!window) {
                faults << type + QStringLiteral(": no window");
                continue;
            }
            if (!dynamic_cast<OpenableWindow *>(window.get()))
                faults << type + QStringLiteral(": no startMe(const OpenRequest &)");
            if (registry.role(type) == WindowRegistry::Role::RecordWindow && !dynamic_cast<RecordForm *>(window.get()))
                faults << type + QStringLiteral(": registered as a record window and is not one");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(registry.role(QStringLiteral("frmSimpleForm")), WindowRegistry::Role::RecordWindow);
    }
};

QTEST_MAIN(tst_RegistryCoverage)
#include "tst_registrycoverage.moc"
