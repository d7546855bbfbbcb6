// The tree catalog, the documents drop-down and menu, and the whole load with its
// picture, offscreen on SQLite and PostgreSQL.

#include "ShellFixture.h"
#include "ShellStandIns.h"

#include <CAdoSqlServer.h>
#include <Globals.h>
#include <RecordToolBar.h>
#include <Settings.h>
#include <TestResponder.h>
#include <frmMain.h>

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace shelltest;
using namespace zelmor::ui;

namespace {

QStringList childKeys(const TreeCatalog &catalog, const QString &key)
{
    QStringList keys;
    const QTreeWidgetItem *node = catalog.node(key);
    // A key without a node gives an empty list, just as a node without children does, so an empty
    // result alone does not prove that the node exists.
    for (int i = 0; node && i < node->childCount(); ++i)
        keys << TreeCatalog::keyOf(node->child(i));
    return keys;
}

// The iterator visits every item in tree order, also those below a collapsed parent, so an
// expanded node that is out of sight is listed too.
QStringList expandedKeys(QTreeWidget *tree)
{
    QStringList keys;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isExpanded())
            keys << TreeCatalog::keyOf(*it);
    return keys;
}

// Returns the new row's RID, from which the cases build keys such as VEO_5_ for a vehicle with id
// 5. Where the id is checked, a value above zero counts as success.
qint32 insert(const QString &sql, const QString &table)
{
    return mAdo->getIDByInsert(sql, QStringLiteral("test"), QStringLiteral("RID"), table);
}

// A cancelled value of 1 marks the document as cancelled, which makes its year appear under the
// type's TDD_ node as well.
qint32 addDocument(qint32 type, const QString &date, int cancelled)
{
    return insert(QStringLiteral("INSERT INTO TestataDocumenti (FK_TipoDocumento, Data, Disdetto) VALUES (%1, '%2', %3)")
                      .arg(type)
                      .arg(date)
                      .arg(cancelled),
                  QStringLiteral("TestataDocumenti"));
}

// The description fills both CODICE and DESCRIZIONE. The extra columns and values are pasted
// straight after the fixed ones, so each must start with its own comma, as ", TIPOFORM" with ",
// 1", and both must name the same number of items.
qint32 addCode(const QString &table, const QString &description, const QString &extraColumns = {},
               const QString &extraValues = {})
{
    return insert(QStringLiteral("INSERT INTO %1 (CODICE, DESCRIZIONE%2) VALUES ('%3', '%3'%4)")
                      .arg(table, extraColumns, description, extraValues),
                  table);
}

} // namespace

// Qt Test runs each private slot as a case, once for every row its _data slot adds. The names must
// stay paired, or a case loses its engine rows and QFETCH finds no data.
class tst_shell_tree : public QObject {
    Q_OBJECT
private slots:
    void emptyDatabaseTree_data() { zelmor::test::addEngineRows(); }
    void emptyDatabaseTree();
    void regionsFollowOption_data();
    void regionsFollowOption();
    void keysAndDispatch_data() { zelmor::test::addEngineRows(); }
    void keysAndDispatch();
    void documentsDropDownAndMenu_data() { zelmor::test::addEngineRows(); }
    void documentsDropDownAndMenu();
    void hiddenPanelSkipsBuild_data() { zelmor::test::addEngineRows(); }
    void hiddenPanelSkipsBuild();
    void loadShowsToolbarsAndTree_data() { zelmor::test::addEngineRows(); }
    void loadShowsToolbarsAndTree();

private:
    // A connected database of the row's engine and a main window with its toolbars.
    bool prepare(ShellFixture &fixture);
    // Kept as a member, so the window outlives the case that made it until the next prepare()
    // replaces it or the full load resets it.
    std::unique_ptr<frmMain> m_main;
};

// Reports failure as a bool because a QVERIFY in here would only leave this helper; the caller's
// QVERIFY is what ends the case. The current data row must have an "engine" column.
bool tst_shell_tree::prepare(ShellFixture &fixture)
{
    QFETCH(int, engine);
    const QString failure = fixture.prepareDatabase(zelmor::test::Engine(engine));
    if (!failure.isEmpty()) {
        qWarning("%s", qPrintable(failure));
        return false;
    }
    fixture.connectObjects();
    // This is a global that regionsFollowOption() sets to 1 in some rows, so it goes back to 0
    // here to keep that choice out of the following cases.
    NoRegioni = 0;
    // The new window is constructed before the assignment destroys the previous one, so the two
    // exist side by side for a moment.
    m_main = std::make_unique<frmMain>();
    m_main->setCoolBar();
    return true;
}

// With no rows inserted, what remains is the fixed skeleton of the tree. The list comparisons
// check the order of the nodes as well as their presence.
void tst_shell_tree::emptyDatabaseTree()
{
    ShellFixture fixture;
    QVERIFY(prepare(fixture));
    m_main->setTreeView();
    const TreeCatalog &tree = m_main->catalog();
    QCOMPARE(m_main->treeCatalog()->topLevelItemCount(), 1);
    QCOMPARE(tree.node(QStringLiteral("ROT_"))->text(0), fixture.appName());
    QCOMPARE(childKeys(tree, QStringLiteral("ROT_")),
             QStringList({"GAR_", "LAV_", "CTS_", "PRT_", "PTC_", "VEI_", "DOC_", "CON_"}));
    QCOMPARE(childKeys(tree, QStringLiteral("GAR_")), QStringList({"GAE_", "GES_", "GAA_", "GAN_", "GNE_", "GOU_", "GUL_"}));
    QCOMPARE(childKeys(tree, QStringLiteral("LAV_")), QStringList({"LDE_", "LES_", "LAG_", "LNA_", "LNE_", "LOU_", "LUL_"}));
    // The contact categories come first, then one node per letter from CTA_A to CTA_Z, 27 children
    // in all.
    QStringList contacts{QStringLiteral("CTC_")};
    for (char c = 'A'; c <= 'Z'; ++c)
        contacts << QStringLiteral("CTA_") + QChar(c);
    QCOMPARE(childKeys(tree, QStringLiteral("CTS_")), contacts);
    QCOMPARE(tree.node(QStringLiteral("CTC_"))->text(0), QStringLiteral("Categorie Contatti"));
    QCOMPARE(tree.node(QStringLiteral("CON_"))->text(0), QStringLiteral("Certificato Conformità"));
    QCOMPARE(childKeys(tree, QStringLiteral("CON_")), QStringList({"ELE_", "PTF_"}));
    for (const char *empty : {"PRT_", "PTC_", "VEI_", "DOC_", "CTC_"})
        QVERIFY2(childKeys(tree, QString::fromLatin1(empty)).isEmpty(), empty);
    // A fresh build leaves the root alone expanded.
    QCOMPARE(expandedKeys(m_main->treeCatalog()), QStringList{QStringLiteral("ROT_")});
}

// Crosses the two engines with the two option values, giving four rows such as "SQLite no
// regions".
void tst_shell_tree::regionsFollowOption_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("noRegioni");
    for (const auto &[name, engine] : {std::pair{"SQLite", zelmor::test::Engine::SQLite},
                                       std::pair{"PostgreSQL", zelmor::test::Engine::PostgreSQL}}) {
        QTest::addRow("%s regions", name) << int(engine) << 0;
        QTest::addRow("%s no regions", name) << int(engine) << 1;
    }
}

void tst_shell_tree::regionsFollowOption()
{
    QFETCH(int, noRegioni);
    ShellFixture fixture;
    QVERIFY(prepare(fixture));
    const qint32 region = addCode(QStringLiteral("Regioni"), QStringLiteral("Puglia"));
    const qint32 tenderType = addCode(QStringLiteral("TipoGare"), QStringLiteral("Appalto"));
    QVERIFY(region > 0 && tenderType > 0);
    // Must come after prepare(), which puts the option back to 0, and before setTreeView(), whose
    // result depends on it.
    NoRegioni = quint8(noRegioni);
    QList<QPair<QString, int>> steps;
    // Connected before the build so that the first step is recorded too.
    connect(m_main.get(), &frmMain::treeProgress, this,
            [&steps](const QString &text, int value) { steps << qMakePair(text, value); });
    m_main->setTreeView();
    const TreeCatalog &tree = m_main->catalog();
    const QString regionTail = QString::number(region) + u'_';
    for (const char *state : {"GAE_", "GES_", "GAA_", "GAN_", "GNE_", "GOU_", "GUL_"}) {
        const QString key = QString::fromLatin1(state);
        // The tender type comes before the region. If both ids are 1, GAE_ holds TIG_GAE_1_ and
        // REG_GAE_1_, and with the option at 1 only TIG_GAE_1_.
        QStringList expected{QStringLiteral("TIG_") + key + QString::number(tenderType) + u'_'};
        if (noRegioni == 0)
            expected << QStringLiteral("REG_") + key + regionTail;
        QCOMPARE(childKeys(tree, key), expected);
    }
    for (const char *state : {"LDE_", "LES_", "LAG_", "LNA_", "LNE_", "LOU_", "LUL_"}) {
        const QString key = QString::fromLatin1(state);
        // The private works have no type nodes, so without regions their state nodes are left
        // empty.
        QCOMPARE(childKeys(tree, key),
                 noRegioni == 0 ? QStringList{QStringLiteral("REL_") + key + regionTail} : QStringList());
    }
    QCOMPARE(tree.node(QStringLiteral("TIG_GAA_") + QString::number(tenderType) + u'_')->text(0),
             QStringLiteral("Appalto"));

    QList<int> values;
    QStringList texts;
    for (const auto &[text, value] : steps) {
        values << value;
        // A step with an empty text moves the progress value without a new message, so there are
        // fewer texts than values: 9 against 21 with regions, 8 against 20 without.
        if (!text.isEmpty())
            texts << text;
    }
    QList<int> expectedValues{4, 6, 8, 10, 12, 16, 18, 20, 22, 24, 26, 28, 30, 32};
    QStringList expectedTexts{QStringLiteral("Lettura dati Lavori Pubblici..."),
                              QStringLiteral("Lettura dati Lavori Privati...")};
    // Without regions the step 34 and its message are left out, and the progress goes from 32
    // straight to 40.
    if (noRegioni == 0) {
        expectedValues << 34;
        expectedTexts << QStringLiteral("Lettura dati Regioni...");
    }
    expectedValues << 40 << 50 << 60 << 70 << 80 << 85;
    expectedTexts << QStringLiteral("Lettura dati Contatti...") << QStringLiteral("Lettura dati Protocollo...")
                  << QStringLiteral("Lettura dati Protocollo Contabile...") << QStringLiteral("Lettura dati Veicoli...")
                  << QStringLiteral("Lettura dati Documenti...") << QStringLiteral("Lettura Certificati...");
    QCOMPARE(values, expectedValues);
    QCOMPARE(texts, expectedTexts);
}

// Covers how keys are put together from ids and years, and which nodes open a window when
// activated.
void tst_shell_tree::keysAndDispatch()
{
    ShellFixture fixture;
    QVERIFY(prepare(fixture));
    const qint32 type = addCode(QStringLiteral("TipoDocumenti"), QStringLiteral("Fattura"));
    const qint32 unused = addCode(QStringLiteral("TipoDocumenti"), QStringLiteral("Bolla"));
    QVERIFY(addDocument(type, QStringLiteral("2010-03-01 00:00:00"), 0) > 0);
    // The only document of 2011 is a cancelled one, which lets the checks below tell the type's
    // years from its cancelled years.
    QVERIFY(addDocument(type, QStringLiteral("2011-05-02 00:00:00"), 1) > 0);
    QVERIFY(addDocument(type, QStringLiteral("2012-05-02 00:00:00"), 0) > 0);
    const qint32 vehicle = addCode(QStringLiteral("Veicoli"), QStringLiteral("Furgone"));
    QVERIFY(mAdo->executeSQL(QStringLiteral("INSERT INTO Protocollo (Anno) VALUES (2009)"), QStringLiteral("test")));
    m_main->setTreeView();
    const TreeCatalog &tree = m_main->catalog();

    const QString typeKey = QStringLiteral("TDC_%1_").arg(type);
    const QString cancelledKey = QStringLiteral("TDD_%1_").arg(type);
    // The type node lists the years of all its documents, so 2011 is there although its one
    // document is cancelled, and the cancelled node comes last. For type id 1 the year key is
    // ADO_TDC_1_2010.
    QCOMPARE(childKeys(tree, typeKey),
             QStringList({"ADO_" + typeKey + "2010", "ADO_" + typeKey + "2011", "ADO_" + typeKey + "2012",
                          cancelledKey}));
    QCOMPARE(childKeys(tree, cancelledKey), QStringList{"ADO_" + cancelledKey + "2011"});
    QCOMPARE(tree.node(cancelledKey)->text(0), QStringLiteral("Fattura - Disdetti"));
    // A type whose documents are all active has no years under its cancelled node.
    QCOMPARE(childKeys(tree, QStringLiteral("TDC_%1_").arg(unused)), QStringList{QStringLiteral("TDD_%1_").arg(unused)});
    QVERIFY(childKeys(tree, QStringLiteral("TDD_%1_").arg(unused)).isEmpty());
    // One Protocollo row is enough for a year node, which then gets its PTA_ and PTU_ children.
    QCOMPARE(childKeys(tree, QStringLiteral("PRT_")), QStringList{QStringLiteral("PRT_2009")});
    QCOMPARE(childKeys(tree, QStringLiteral("PRT_2009")), QStringList({"PTA_2009", "PTU_2009"}));

    startLog().clear();
    registerStandIn<IdWindow>(QStringLiteral("frmVeicoli"));
    registerStandIn<ListWindow>(QStringLiteral("frmElementList"));
    QTreeWidget *view = m_main->treeCatalog();
    // The handler takes no argument and works on the current item, so the node has to be made
    // current first.
    const auto doubleClick = [&](const QString &key) {
        view->setCurrentItem(tree.node(key));
        m_main->TreeCatalog_DblClick();
    };
    for (const char *nothing : {"ROT_", "DOC_", "CTC_", "CON_"})
        doubleClick(QString::fromLatin1(nothing));
    doubleClick(typeKey);
    QCOMPARE(startLog(), QStringList());
    // Activating nodes that open nothing must not leave a wait cursor behind.
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    const QString vehicleKey = QStringLiteral("VEO_%1_").arg(vehicle);
    doubleClick(vehicleKey);
    QTest::keyClick(view, Qt::Key_Return); // Enter on the selected node, as a double click
    doubleClick(QStringLiteral("PRT_"));
    doubleClick(QStringLiteral("GAA_"));
    const QString vehicleStart = QStringLiteral("frmVeicoli:%1").arg(vehicle);
    // The log keeps the order of the starts. The third field for PRT_ is the application name,
    // which is also the text of its parent, the root.
    QCOMPARE(startLog(), (QStringList{vehicleStart, vehicleStart,
                                      QStringLiteral("frmElementList:PRT_|Protocollo|%1|1").arg(fixture.appName()),
                                      QStringLiteral("frmElementList:GAA_|Gare aggiudicate|Lavori Pubblici|0")}));
    // Starting the same vehicle twice gives two windows; the first one is not reused.
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 3); // two vehicle windows, one list
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmVeicoli"));
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmElementList"));
}

void tst_shell_tree::documentsDropDownAndMenu()
{
    ShellFixture fixture;
    QVERIFY(prepare(fixture));
    // TIPOFORM decides which window an entry opens: 1 leads to frmFatture and 0 to frmDocumento,
    // as the start log below shows.
    addCode(QStringLiteral("TipoDocumenti"), QStringLiteral("Fattura"), QStringLiteral(", TIPOFORM"),
            QStringLiteral(", 1"));
    addCode(QStringLiteral("TipoDocumenti"), QStringLiteral("DOC_Bolla"), QStringLiteral(", TIPOFORM"),
            QStringLiteral(", 0"));
    addCode(QStringLiteral("TipoDocumenti"), QStringLiteral("Fattura"), QStringLiteral(", TIPOFORM"),
            QStringLiteral(", 1"));
    // prepare() made the toolbars before these rows existed, so the drop-down and the menu are
    // filled here explicitly.
    m_main->addDocCoolBar(QStringLiteral("Documenti"));
    m_main->fillMenuDocumenti();

    const QList<QAction *> entries = m_main->dropDown(QStringLiteral("Documenti"))->menu()->actions();
    QStringList texts;
    for (const QAction *entry : entries)
        texts << entry->text();
    // DOC_Bolla was inserted second but is listed first, so the entries do not follow insertion
    // order. Two types with the same description keep an entry each.
    QCOMPARE(texts, QStringList({"DOC_Bolla", "Fattura", "Fattura"}));

    QStringList captions;
    // Hidden items are skipped and disabled ones are marked, so a placeholder still showing beside
    // the real entries would break the comparison.
    for (const QAction *item : m_main->findChild<QMenu *>(QStringLiteral("mnudocumenti"))->actions())
        if (item->isVisible())
            captions << item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (off)"));
    QCOMPARE(captions, QStringList({"DOC_Bolla", "Fattura", "Fattura"}));

    startLog().clear();
    registerStandIn<DocumentWindow>(QStringLiteral("frmDocumento"));
    registerStandIn<InvoiceWindow>(QStringLiteral("frmFatture"));
    entries.at(0)->trigger();
    entries.at(1)->trigger();
    entries.at(1)->trigger();
    QCOMPARE(startLog(), (QStringList{QStringLiteral("frmDocumento:DOC_Bolla|-1"), QStringLiteral("frmFatture:Fattura|-1"),
                                      QStringLiteral("frmFatture:Fattura|-1")}));
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 3);
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmDocumento"));
    WindowRegistry::instance().unregisterWindow(QStringLiteral("frmFatture"));
}

// While the panel is hidden setTreeView() does no work, and showing the panel again makes up for
// it.
void tst_shell_tree::hiddenPanelSkipsBuild()
{
    ShellFixture fixture;
    QVERIFY(prepare(fixture));
    m_main->show();
    m_main->setTreeView();
    // Expanded so that the last check can show that the rebuild brings back the initial state,
    // with only the root open.
    m_main->catalog().node(QStringLiteral("GAR_"))->setExpanded(true);
    // Added after the first build, so its node can only appear if the tree is built again.
    const qint32 vehicle = addCode(QStringLiteral("Veicoli"), QStringLiteral("Camion"));
    const QString key = QStringLiteral("VEO_%1_").arg(vehicle);
    m_main->showTree(0);
    int steps = 0;
    // Connected after the first build, so the count covers only the call made while the panel is
    // hidden.
    connect(m_main.get(), &frmMain::treeProgress, this, [&steps] { ++steps; });
    m_main->setTreeView();
    QCOMPARE(steps, 0);
    QVERIFY(!m_main->catalog().node(key));
    QVERIFY(!m_main->findChild<QAction *>(QStringLiteral("mnuView_0"))->isChecked());
    m_main->showTree(-1); // shown again outside the load: rebuilt
    QVERIFY(m_main->treeShown());
    QVERIFY(m_main->catalog().node(key));
    QCOMPARE(expandedKeys(m_main->treeCatalog()), QStringList{QStringLiteral("ROT_")});
    QVERIFY(m_main->findChild<QAction *>(QStringLiteral("mnuView_0"))->isChecked());
}

void tst_shell_tree::loadShowsToolbarsAndTree()
{
    QFETCH(int, engine);
    // Removes the window an earlier case left behind, because Main makes its own.
    m_main.reset();
    ShellFixture fixture;
    const QString failure = fixture.prepareDatabase(zelmor::test::Engine(engine));
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
    TestResponder responder;
    // The answer has to be Yes: a No to the exit question keeps the program running, and the close
    // at the end would fail.
    responder.answer(vbYes);
    LoginScript script;
    // The login has to be scripted before Main starts, as Main does not return to the test until
    // the load is over.
    script.login(QStringLiteral("Administrator"), kAdminPassword);
    // Stored before Main so that it is in place during the start; no check below compares the
    // width.
    zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("TreeWidth"),
                                  QStringLiteral("3600"));
    QVERIFY(Main(fixture.environment()));
    frmMain *main = mainForm();
    QVERIFY(main && main->isVisible());
    QCOMPARE(main->catalog().node(QStringLiteral("ROT_"))->text(0), fixture.appName());
    QVERIFY(main->catalog().node(QStringLiteral("PTF_")));
    QVERIFY(!main->canSave());
    // With no document types the drop-down is empty, while the menu keeps one visible but disabled
    // entry.
    QVERIFY(main->dropDown(QStringLiteral("Documenti"))->menu()->actions().isEmpty());
    QAction *placeholder = main->findChild<QAction *>(QStringLiteral("mnuDocumento_0"));
    QVERIFY(placeholder->isVisible());
    QVERIFY(!placeholder->isEnabled());
    QVERIFY(!main->findChild<QAction *>(QStringLiteral("mnuTool_0"))->icon().isNull());
    main->catalog().node(QStringLiteral("GAR_"))->setExpanded(true);
    main->catalog().node(QStringLiteral("CTS_"))->setExpanded(true);
    main->resize(1000, 700);
    // Lets the event loop handle the resize and the expanded nodes before the picture is taken.
    QTest::qWait(100);
    // The relative name puts the picture in the working directory. Only the saving is checked, not
    // what the picture shows.
    QVERIFY(main->grab().save(QStringLiteral("frmMain_toolbars_tree.png")));
    QVERIFY(main->close());
}

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_shell_tree)
#include "tst_shell_tree.moc"
