#include <SafePath.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::office;

class TstOfficePaths : public QObject {
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void joinStaysInsideRoot();
    void linkOutOfRootIsRefused();
};

void TstOfficePaths::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "125_Offerta.doc" << true;
    QTest::newRow("accents and blanks") << "Città di prova.odt" << true;
    QTest::newRow("dot file") << ".nascosto" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("dots inside") << "a..b" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("newline") << "a\nb" << false;
    QTest::newRow("nul") << QString(QChar(0)) + "x" << false;
    QTest::newRow("delete char") << "a\x7f" << false;
}

void TstOfficePaths::names()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(isSafeName(name), safe);
    const QString joined = safeJoin(QStringLiteral("/srv/allegati"), name);
    QCOMPARE(joined, safe ? "/srv/allegati/" + name : QString());
}

void TstOfficePaths::joinStaysInsideRoot()
{
    QTemporaryDir dir;
    QCOMPARE(safeJoin(dir.path() + "/", "x.odt"), dir.path() + "/x.odt");
    QVERIFY(safeJoin(QString(), "x.odt").isEmpty());
    QVERIFY(isInside(dir.path(), dir.path() + "/sub/new/file"));
    QVERIFY(!isInside(dir.path(), dir.path()));
    QVERIFY(!isInside(dir.path() + "/a", dir.path() + "/ab/file"));
}

void TstOfficePaths::linkOutOfRootIsRefused()
{
    QTemporaryDir root;
    QTemporaryDir outside;
    QVERIFY(QFile::link(outside.path(), root.path() + "/fuori"));
    QVERIFY(QFile::link(outside.path() + "/f.txt", root.path() + "/f.txt"));
    QVERIFY(!isInside(root.path(), root.path() + "/fuori/x.odt"));
    QVERIFY(safeJoin(root.path(), "f.txt").isEmpty());
    QVERIFY(safeJoin(root.path(), "fuori").isEmpty());
}

QTEST_GUILESS_MAIN(TstOfficePaths)
#include "tst_office_paths.moc"
