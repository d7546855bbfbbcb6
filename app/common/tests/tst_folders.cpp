// Configured folders on disk: relative texts under the program folder, "\" read as
// "/", no trailing "/", absolute and network paths kept; missing folders made.

#include <Folders.h>
#include <Globals.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Each row sets the global ProgramFolder and compares what folderPath makes of one configured
// text; the last test lets ensureFolder work on real temporary folders.
class TstFolders : public QObject {
    Q_OBJECT
private slots:
    // ProgramFolder is a global both tests write to, so it is emptied after each test function and
    // data row, and no row inherits the folder of the one before.
    void cleanup() { ProgramFolder.clear(); }
    void folderPath_data();
    void folderPath();
    void ensureFolderMakesWhatIsMissing();
};

void TstFolders::folderPath_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected");
    const QString root = QStringLiteral("/opt/zelmor");
    QTest::newRow("attachments") << root << "Data/Allegati/Contatti" << "/opt/zelmor/Data/Allegati/Contatti";
    QTest::newRow("reports") << root << "reports" << "/opt/zelmor/reports";
    QTest::newRow("models, trailing slash") << root << "models/" << "/opt/zelmor/models";
    QTest::newRow("backslashes") << root << "Data\\Allegati\\Gare\\" << "/opt/zelmor/Data/Allegati/Gare";
    // The slash already on the program folder must not be doubled when the relative text is joined
    // to it.
    QTest::newRow("program folder with slash") << "/opt/zelmor/" << "reports" << "/opt/zelmor/reports";
    QTest::newRow("empty is the program folder") << root << "" << "/opt/zelmor";
    QTest::newRow("absolute") << root << "/srv/gare/" << "/srv/gare";
    // The exception to dropping the trailing slash: here it is the whole path, and without it the
    // result would be empty, which reads as the program folder.
    QTest::newRow("root") << root << "/" << "/";
    QTest::newRow("network path") << root << "//host/share" << "//host/share";
    // Reads as //host/share/ once the backslashes are turned, then loses the last slash. The two
    // leading slashes have to survive, or the share would become a local folder.
    QTest::newRow("network path, backslashes") << root << "\\\\host\\share\\" << "//host/share";
}

void TstFolders::folderPath()
{
    QFETCH(QString, program);
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    ProgramFolder = program;
    // The leading :: reaches the function under test; inside this slot the bare name would be the
    // slot itself.
    QCOMPARE(::folderPath(configured), expected);
}

void TstFolders::ensureFolderMakesWhatIsMissing()
{
    QTemporaryDir program;
    ProgramFolder = program.path();
    const QString gare = program.filePath(QStringLiteral("Data/Allegati/Gare"));
    // Shows the folder is really absent first, so the checks below prove that ensureFolder made it
    // together with its two missing parents.
    QVERIFY(!QFileInfo::exists(gare));
    QVERIFY(ensureFolder(QStringLiteral("Data\\Allegati\\Gare")));
    QVERIFY(QFileInfo(gare).isDir());
    QVERIFY(ensureFolder(QStringLiteral("Data/Allegati/Gare"))); // already there

    QTemporaryDir other;
    QVERIFY(ensureFolder(other.filePath(QStringLiteral("altrove/"))));
    QVERIFY(QFileInfo(other.filePath(QStringLiteral("altrove"))).isDir());

    // A share that is not reachable is not made at the root of this system.
    QVERIFY(!ensureFolder(QStringLiteral("//zelmor-host-assente/share")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/zelmor-host-assente")));
}

QTEST_MAIN(TstFolders)
#include "tst_folders.moc"
