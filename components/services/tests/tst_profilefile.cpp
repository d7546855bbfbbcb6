#include <ProfileFile.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray Sample = "; commento\r\n"
                          "[Zelmor]\r\n"
                          "  AppName = Norv  \r\n"
                          "appname=Secondo\r\n"
                          "Titolo=\"  tra virgolette  \"\r\n"
                          "Formula=a=b;c\r\n"
                          "\r\n"
                          "[VER]\r\n"
                          "Versione=1.2.15\r\n"
                          "[zelmor]\r\n"
                          "Extra=nascosto\r\n";

} // namespace

class TstProfileFile : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString sample()
    {
        const QString path = m_dir.filePath(QStringLiteral("Zelmor.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(Sample);
        return path;
    }

    QByteArray content(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void read_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed, first key wins") << "Zelmor" << "AppName" << "Norv";
        QTest::newRow("names ignore case") << "ZELMOR" << "appNAME" << "Norv";
        QTest::newRow("quotes dropped") << "Zelmor" << "Titolo" << "  tra virgolette  ";
        QTest::newRow("raw text after the first =") << "Zelmor" << "Formula" << "a=b;c";
        QTest::newRow("other section") << "VER" << "Versione" << "1.2.15";
        QTest::newRow("first section wins") << "Zelmor" << "Extra" << "<default>";
        QTest::newRow("key of another section") << "VER" << "AppName" << "<default>";
        QTest::newRow("missing section") << "Manca" << "AppName" << "<default>";
    }

    void read()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ProfileFile(sample()).value(section, key, QStringLiteral("<default>")), expected);
        QCOMPARE(ProfileFile(m_dir.filePath(QStringLiteral("manca.ini"))).value(section, key, QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void write()
    {
        const QString path = sample();
        ProfileFile file(path);
        QVERIFY(file.setValue(QStringLiteral("zelmor"), QStringLiteral("APPNAME"), QStringLiteral("Nuovo")));
        QVERIFY(file.setValue(QStringLiteral("ZELMOR"), QStringLiteral("Porta"), QStringLiteral("18018")));
        QVERIFY(file.setValue(QStringLiteral("Nuova"), QStringLiteral("K"), QStringLiteral("l'uomo [x] = ¤")));
        QCOMPARE(content(path), QByteArray("; commento\r\n"
                                           "[Zelmor]\r\n"
                                           "AppName=Nuovo\r\n"
                                           "appname=Secondo\r\n"
                                           "Titolo=\"  tra virgolette  \"\r\n"
                                           "Formula=a=b;c\r\n"
                                           "Porta=18018\r\n"
                                           "\r\n"
                                           "[VER]\r\n"
                                           "Versione=1.2.15\r\n"
                                           "[zelmor]\r\n"
                                           "Extra=nascosto\r\n"
                                           "[Nuova]\r\n"
                                           "K=l'uomo [x] = ¤\r\n"));
        QCOMPARE(file.value(QStringLiteral("nuova"), QStringLiteral("k")), QStringLiteral("l'uomo [x] = ¤"));
    }

    void refusesWhatWouldBreakTheFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line break in value") << "S" << "K" << "a\n[Altra]\nX=1";
        QTest::newRow("= in key") << "S" << "K=1" << "v";
        QTest::newRow("] in section") << "S]x" << "K" << "v";
        QTest::newRow("empty key") << "S" << " " << "v";
    }

    void refusesWhatWouldBreakTheFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString path = sample();
        QVERIFY(!ProfileFile(path).setValue(section, key, value));
        QCOMPARE(content(path), Sample);
    }

    void createsFileAndFolderless()
    {
        const QString path = m_dir.filePath(QStringLiteral("nuovo.ini"));
        QVERIFY(ProfileFile(path).setValue(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
        QCOMPARE(content(path), QByteArray("[S]\nK=v\n"));
        QVERIFY(!ProfileFile(m_dir.filePath(QStringLiteral("manca/x.ini")))
                     .setValue(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    }
};

QTEST_GUILESS_MAIN(TstProfileFile)
#include "tst_profilefile.moc"
