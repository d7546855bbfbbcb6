/*
 * Checks the settings store through its public calls: values read back, names that ignore case,
 * order, removal, file naming, refusals and stamps. Before each test init() points
 * ZELMOR_CONFIG_DIR at a folder of its own, and the store finds that folder through
 * configFolder(). A slot ending in _data builds the rows for the slot it is named after, which
 * then runs once per row. Several tests also go to the owner's file on disk, by ownerFilePath() or
 * a stamp's path, to see what another program or a later start would find.
 */
#include "PlatformError.h"
#include "Settings.h"
#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::settings;
using Entries = QList<QPair<QString, QString>>;

// QtTest finds the private slots through the meta-object and runs them in the order declared, so a
// new test needs only a slot here; init() and the _data names are not run as tests themselves.
class TstSettings : public QObject {
    Q_OBJECT
private slots:
    // Called by QtTest before every test function, and again before every data row of one.
    void init();
    void roundTrip_data();
    void roundTrip();
    void missingGivesDefault();
    void namesIgnoreCase();
    void keepsStoredOrderAndSpelling();
    void deleteLevels();
    void ownersAreApart();
    void ownerFileNames_data();
    void ownerFileNames();
    void emptyNamesAreRefused();
    void unwritableFolderThrows();
    void stampFollowsChanges();

private:
    // One temporary folder for the whole run, removed with the object. The tests use subfolders of
    // it, so what one row leaves behind stays until the end but is out of the next one's sight.
    QTemporaryDir m_dir;
};

void TstSettings::init()
{
    // A fresh folder per test, so no test sees another's values.
    QVERIFY(m_dir.isValid());
    // Function name plus row tag, for example "roundTrip_empty value"; without rows the tag is
    // null and the name ends in "_", as in "deleteLevels_". Nothing here creates the folder, so
    // the first save of a test has to.
    const QString folder = m_dir.path() + QLatin1Char('/') + QTest::currentTestFunction() + QLatin1Char('_') +
                           QString::fromLatin1(QTest::currentDataTag());
    // configFolder() reads the variable on each call, which is why changing it between tests of
    // one process takes effect.
    qputenv("ZELMOR_CONFIG_DIR", QFile::encodeName(folder));
}

// Each row is a text that an INI file could damage: separators, quotes, line ends, outer spaces,
// escapes, or names that the format uses for itself.
void TstSettings::roundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Logs"
                           << "SqlCommand"
                           << "1";
    // Read back with the default "dflt", so a stored empty value that was taken for a missing one
    // would show up.
    QTest::newRow("empty value") << "Logs"
                                 << "Errors"
                                 << "";
    QTest::newRow("ini specials") << "Start"
                                  << "Tree"
                                  << "a;b=c,d #e [f] \"g\" 'h'";
    QTest::newRow("marker and accents") << "Contabilità"
                                        << "Città"
                                        << "¤x¤ è à ù €";
    QTest::newRow("newlines and tabs") << "Trova"
                                       << "Criterio"
                                       << "uno\ndue\r\ntre\tquattro";
    QTest::newRow("outer spaces") << "Trova"
                                  << "Criterio"
                                  << "  lead and trail  ";
    QTest::newRow("backslashes") << "LogInfo"
                                 << "LocalPathReports"
                                 << "\\\\srv\\share\\x";
    // QSettings marks encoded variants with a leading "@" in its INI files; a plain text that
    // starts the same way must come back unchanged.
    QTest::newRow("looks like a variant") << "Options"
                                          << "X"
                                          << "@Variant(abc) @Invalid()";
    // Both slashes separate groups for QSettings, so unescaped names like these would end up as
    // nested sections.
    QTest::newRow("slash in names") << "A/B\\C"
                                    << "k/1\\2"
                                    << "v";
    // The names already look percent-encoded. If "%" itself were not escaped, "%2F" would come
    // back as "/".
    QTest::newRow("percent in names") << "%2F"
                                      << "%25"
                                      << "%";
    // In QSettings' INI format [General] holds the keys that have no group, so a real section of
    // that name, in either spelling, needs special care.
    QTest::newRow("section General") << "General"
                                     << "size"
                                     << "7";
    QTest::newRow("section general") << "general"
                                     << "UpdatePath"
                                     << "/";
    // QSettings writes the elements of an array as index, backslash, name, which is exactly the
    // form of this key.
    QTest::newRow("key named like array") << "S"
                                          << "1\\name"
                                          << "n";
}

// Reads each value twice: from the owner it was saved under, then from a copy of the file under
// another owner name. The copy can succeed only because each row has a fresh folder, as
// QFile::copy() does not overwrite.
void TstSettings::roundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    SaveSetting(QStringLiteral("Norv - Zelmor"), section, key, value);
    QCOMPARE(GetSetting(QStringLiteral("Norv - Zelmor"), section, key, QStringLiteral("dflt")), value);
    QCOMPARE(GetAllSettings(QStringLiteral("Norv - Zelmor"), section), (Entries{{key, value}}));
    // A file this process has not read yet, as the next start of the program finds it.
    QVERIFY(QFile::copy(ownerFilePath(QStringLiteral("Norv - Zelmor")), ownerFilePath(QStringLiteral("Copia"))));
    QCOMPARE(GetSetting(QStringLiteral("Copia"), section, key, QStringLiteral("dflt")), value);
}

void TstSettings::missingGivesDefault()
{
    SaveSetting(QStringLiteral("App"), QStringLiteral("Question"), QStringLiteral("Other"), QStringLiteral("0"));
    QCOMPARE(GetSetting(QStringLiteral("App"), QStringLiteral("Question"), QStringLiteral("Scan"), QStringLiteral("1")),
             QStringLiteral("1"));
    // The section is missing and no default is given, so the result is the empty string of the
    // default argument.
    QCOMPARE(GetSetting(QStringLiteral("App"), QStringLiteral("Advise"), QStringLiteral("Other")), QString());
    QCOMPARE(
        GetSetting(QStringLiteral("Nobody"), QStringLiteral("Question"), QStringLiteral("Other"), QStringLiteral("d")),
        QStringLiteral("d"));
    QVERIFY(GetAllSettings(QStringLiteral("Nobody"), QStringLiteral("Question")).isEmpty());
}

void TstSettings::namesIgnoreCase()
{
    SaveSetting(QStringLiteral("App"), QStringLiteral("LogInfo"), QStringLiteral("UserName"), QStringLiteral("mario"));
    QCOMPARE(GetSetting(QStringLiteral("App"), QStringLiteral("LOGINFO"), QStringLiteral("username")),
             QStringLiteral("mario"));
    // The owner's case differs here too: ownerFileName() folds it, so "APP" and "App" both give
    // "app.ini".
    QCOMPARE(GetSetting(QStringLiteral("APP"), QStringLiteral("loginfo"), QStringLiteral("USERNAME")),
             QStringLiteral("mario"));
    // "À" and "à" lie outside ASCII, so folding only A to Z would miss this section.
    SaveSetting(QStringLiteral("app"), QStringLiteral("CONTABILITÀ"), QStringLiteral("ANNO"), QStringLiteral("2024"));
    QCOMPARE(GetSetting(QStringLiteral("App"), QStringLiteral("contabilità"), QStringLiteral("anno")),
             QStringLiteral("2024"));

    // Saving under another spelling replaces the value instead of adding a key.
    SaveSetting(QStringLiteral("App"), QStringLiteral("loginfo"), QStringLiteral("USERNAME"), QStringLiteral("luigi"));
    // One entry, not two: the value is the new one, while the key keeps the spelling of its first
    // save.
    QCOMPARE(GetAllSettings(QStringLiteral("App"), QStringLiteral("LogInfo")),
             (Entries{{QStringLiteral("UserName"), QStringLiteral("luigi")}}));
}

void TstSettings::keepsStoredOrderAndSpelling()
{
    const QString app = QStringLiteral("App");
    const QString s = QStringLiteral("Start");
    SaveSetting(app, s, QStringLiteral("WindowState"), QStringLiteral("0"));
    SaveSetting(app, s, QStringLiteral("Left"), QStringLiteral("200"));
    SaveSetting(app, s, QStringLiteral("Top"), QStringLiteral("200"));
    SaveSetting(app, s, QStringLiteral("Height"), QStringLiteral("4000"));
    // Replaces 200 by 300 where "Left" already stands; the key neither moves to the end nor
    // changes its spelling.
    SaveSetting(app, s, QStringLiteral("left"), QStringLiteral("300"));
    DeleteSetting(app, s, QStringLiteral("TOP"));
    SaveSetting(app, s, QStringLiteral("Tree"), QStringLiteral("-1"));
    // Saved as WindowState, Left, Top, Height. "TOP" then removed the third and "Tree" went after
    // Height, which leaves these four. The section is asked for as "START".
    QCOMPARE(GetAllSettings(app, s.toUpper()),
             (Entries{{"WindowState", "0"}, {"Left", "300"}, {"Height", "4000"}, {"Tree", "-1"}}));
}

// Goes from one key to a section to the whole owner, checking after each of the first two steps
// that the neighbours survive.
void TstSettings::deleteLevels()
{
    const QString app = QStringLiteral("KtControls");
    // Three values in two sections, so that removing a key leaves another key in its section, and
    // removing "Settings" leaves "Logs".
    const auto fill = [&] {
        SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("bgColor"), QStringLiteral("&HFF&"));
        SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("other"), QStringLiteral("x"));
        SaveSetting(app, QStringLiteral("Logs"), QStringLiteral("Errors"), QStringLiteral("1"));
    };
    fill();
    DeleteSetting(app, QStringLiteral("SETTINGS"), QStringLiteral("BGCOLOR"));
    QCOMPARE(GetSetting(app, QStringLiteral("Settings"), QStringLiteral("bgColor"), QStringLiteral("-1")),
             QStringLiteral("-1"));
    QCOMPARE(GetSetting(app, QStringLiteral("Settings"), QStringLiteral("other")), QStringLiteral("x"));

    DeleteSetting(app, QStringLiteral("settings"));
    QVERIFY(GetAllSettings(app, QStringLiteral("Settings")).isEmpty());
    QCOMPARE(GetSetting(app, QStringLiteral("Logs"), QStringLiteral("Errors")), QStringLiteral("1"));

    fill();
    DeleteSetting(app);
    // Removing an owner takes its file away as well, not just the sections in it.
    QVERIFY(!QFile::exists(ownerFilePath(app)));
    QVERIFY(GetAllSettings(app, QStringLiteral("Logs")).isEmpty());
    QCOMPARE(GetSetting(app, QStringLiteral("Settings"), QStringLiteral("other"), QStringLiteral("d")),
             QStringLiteral("d"));

    // Deleting what is not there is harmless, and the owner can be used again.
    DeleteSetting(app);
    DeleteSetting(app, QStringLiteral("Nothing"), QStringLiteral("Nobody"));
    fill();
    // Saving after the file was removed must start a new one, with nothing remembered of the
    // removal.
    QCOMPARE(GetSetting(app, QStringLiteral("Settings"), QStringLiteral("other")), QStringLiteral("x"));
}

void TstSettings::ownersAreApart()
{
    // Names chosen to come close to each other once encoded. "Norv.Zelmor" gives
    // "norv%2Ezelmor.ini", while "Norv%2EZelmor" gives "norv%252ezelmor.ini" because its "%" is
    // encoded too.
    const QStringList owners = {QStringLiteral("Norv - Zelmor"), QStringLiteral("Norv"),
                                QStringLiteral("KtFunctions"),   QStringLiteral("Norv.Zelmor"),
                                QStringLiteral("Norv%2EZelmor"), QStringLiteral("../Norv")};
    // All owners are saved before any is read, so two that shared a file would show the later
    // one's value.
    for (const QString &owner : owners)
        SaveSetting(owner, QStringLiteral("Logs"), QStringLiteral("Owner"), owner);
    for (const QString &owner : owners)
        QCOMPARE(GetSetting(owner, QStringLiteral("Logs"), QStringLiteral("Owner")), owner);
    // "Norv" is also the beginning of "Norv - Zelmor"; removal must match the whole name.
    DeleteSetting(QStringLiteral("Norv"));
    QCOMPARE(GetSetting(QStringLiteral("Norv - Zelmor"), QStringLiteral("Logs"), QStringLiteral("Owner")),
             QStringLiteral("Norv - Zelmor"));
}

void TstSettings::ownerFileNames_data()
{
    QTest::addColumn<QString>("owner");
    QTest::newRow("suite owner") << "Norv - Zelmor";
    QTest::newRow("parent") << "..";
    QTest::newRow("climbing") << "../../etc/passwd";
    QTest::newRow("absolute") << "/tmp/x";
    QTest::newRow("backslash") << "..\\..\\x";
    QTest::newRow("hidden") << ".bashrc";
    // The NUL is appended as a QChar so that it is part of the string instead of ending a literal.
    QTest::newRow("control chars") << QStringLiteral("a\nb\tc") + QChar(0);
    // Each "è" is two bytes in UTF-8 and six characters encoded, 3600 in all. Above the limit of
    // 180 the name becomes 147 characters, "-" and 32 of the hash, or 184 with ".ini".
    QTest::newRow("very long") << QString(600, QChar(0x00E8));
}

// Looks first at the name alone, then saves under it to see that the file system accepts it and
// that the file lands directly in the settings folder.
void TstSettings::ownerFileNames()
{
    QFETCH(QString, owner);
    const QString name = ownerFileName(owner);
    QVERIFY(!name.contains(QLatin1Char('/')));
    QVERIFY(!name.contains(QLatin1String("..")));
    QVERIFY(!name.startsWith(QLatin1Char('.')));
    QVERIFY(name.toUtf8().size() < 255);
    // Only printable ASCII may remain; control characters, the NUL and accented letters must all
    // have been encoded.
    for (const QChar c : name)
        QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(name));
    // Folding comes before encoding and hashing, so the upper-case owner gives the same name even
    // when it is cut and hashed.
    QCOMPARE(ownerFileName(owner.toUpper()), name);

    SaveSetting(owner, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    const QFileInfo file(ownerFilePath(owner));
    QVERIFY(file.exists());
    // absolutePath() is the folder without the file name, so an owner such as "../../etc/passwd"
    // that climbed out would differ here.
    QCOMPARE(file.absolutePath(), QDir(configFolder()).absolutePath());
}

// Saving refuses an empty name at each of the three levels. For a removal only the owner is
// required, since an empty section or key there means the whole level.
void TstSettings::emptyNamesAreRefused()
{
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError,
                             SaveSetting({}, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError,
                             SaveSetting(QStringLiteral("A"), {}, QStringLiteral("K"), QStringLiteral("v")));
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError,
                             SaveSetting(QStringLiteral("A"), QStringLiteral("S"), {}, QStringLiteral("v")));
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, DeleteSetting({}));
    // Reading does not throw for an empty owner; it gives the default, as for an owner that has no
    // settings.
    QCOMPARE(GetSetting({}, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
}

void TstSettings::unwritableFolderThrows()
{
    // A folder under a plain file can never be made, not even by the superuser.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Replaces the folder set by init(), which sets it again before the next test.
    qputenv("ZELMOR_CONFIG_DIR", QFile::encodeName(blocker + QStringLiteral("/config")));
    try {
        SaveSetting(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
        // Reached only when the save returned normally; without it a missing exception would pass
        // unnoticed.
        QFAIL("no error");
    } catch (const zelmor::PlatformError &e) {
        QCOMPARE(e.number(), 75L);
        QCOMPARE(e.source(), QStringLiteral("SaveSetting"));
    }
    // With the folder still impossible to make, reading falls back to the default instead of
    // throwing.
    QCOMPARE(GetSetting(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
             QStringLiteral("d"));
}

// A stamp stays equal while nothing changed, and differs after a write or removal here
// or a change of the file by another program (the same size too).
void TstSettings::stampFollowsChanges()
{
    const QString owner = QStringLiteral("Zelmor");
    // Taken before the owner has a file; asking again must give an equal stamp, so taking one may
    // not count as a change.
    const SettingsStamp none = settingsStamp(owner);
    QCOMPARE(settingsStamp(owner), none);
    SaveSetting(owner, QStringLiteral("Settings"), QStringLiteral("bgColor"), QStringLiteral("1"));
    const SettingsStamp saved = settingsStamp(owner);
    QVERIFY(!(saved == none));
    QCOMPARE(settingsStamp(owner), saved);

    QFile file(saved.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Both texts have the same length, so the file keeps its size and the size alone cannot reveal
    // the change.
    text.replace("value=1", "value=2");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    // The file system keeps times to a clock tick: the other program wrote a tick later.
    file.flush();
    // Set after the flush, because buffered text reaching the disk later would move the time back
    // to now. Two seconds ahead is a visible step even where times are kept coarsely.
    QVERIFY(file.setFileTime(QFileInfo(file).lastModified().addSecs(2), QFileDevice::FileModificationTime));
    file.close();
    const SettingsStamp rewritten = settingsStamp(owner);
    QVERIFY(!(rewritten == saved));
    QCOMPARE(rewritten.size, saved.size);
    // The value comes from the rewritten file, so what the store read or wrote earlier must not be
    // served any more.
    QCOMPARE(GetSetting(owner, QStringLiteral("Settings"), QStringLiteral("bgColor")), QStringLiteral("2"));

    DeleteSetting(owner, QStringLiteral("Settings"), QStringLiteral("bgColor"));
    QVERIFY(!(settingsStamp(owner) == rewritten));
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
