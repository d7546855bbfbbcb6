// The scanner window's folder of working copies: the copy made on a worker thread (its
// target there at once, its source read as opened), the copies it refuses, and the removal
// that takes every name away before it returns.

#include <ScanWorkFolder.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

QByteArray bytes(qsizetype size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &c : data)
        c = char(random.generate());
    return data;
}

void write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TstScanWorkFolder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString folderTemplate() const { return m_dir.filePath(QStringLiteral("ScanEdit-XXXXXX")); }

private slots:
    void copy_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("empty") << qsizetype(0);
        QTest::newRow("one byte") << qsizetype(1);
        QTest::newRow("several megabytes, odd size") << qsizetype(3 * 1024 * 1024 + 7);
    }

    void copy()
    {
        QFETCH(qsizetype, size);
        const QByteArray data = bytes(size, quint32(size) + 1);
        const QString from = m_dir.filePath(QStringLiteral("doc.tif"));
        write(from, data);
        ScanWorkFolder work(folderTemplate());
        QVERIFY(work.isValid());
        const QString to = work.filePath(QStringLiteral("~img5.tmp"));
        QVERIFY(work.startCopy(from, to));
        QVERIFY(QFileInfo::exists(to));
        QCOMPARE(read(work.copySource()), data);
        QVERIFY(work.finishCopy());
        QVERIFY(work.copySource().isEmpty());
        QCOMPARE(read(to), data);
        QCOMPARE(read(from), data);
        QVERIFY(work.finishCopy()); // none running: nothing to fail
    }

    void refusedCopies_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("missing source") << QStringLiteral("manca.tif") << QStringLiteral("~img1.tmp");
        QTest::newRow("a folder") << QStringLiteral(".") << QStringLiteral("~img2.tmp");
        QTest::newRow("target in a missing folder") << QStringLiteral("doc.tif") << QStringLiteral("manca/~img3.tmp");
    }

    void refusedCopies()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        write(m_dir.filePath(QStringLiteral("doc.tif")), "II*\0");
        ScanWorkFolder work(folderTemplate());
        const QString target = work.filePath(to);
        QVERIFY(!work.startCopy(m_dir.filePath(from), target));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(work.copySource().isEmpty());
        QVERIFY(work.finishCopy());
    }

    // Another program saving over the document while the copy runs changes neither what the
    // window reads beside the copy nor the copy.
    void theSourceIsReadAsOpened()
    {
        const QByteArray first = bytes(2 * 1024 * 1024, 7);
        const QString from = m_dir.filePath(QStringLiteral("salvato.tif"));
        write(from, first);
        ScanWorkFolder work(folderTemplate());
        const QString to = work.filePath(QStringLiteral("~img9.tmp"));
        QVERIFY(work.startCopy(from, to));
        const QString replacement = m_dir.filePath(QStringLiteral("salvato.new"));
        write(replacement, "another document");
        QVERIFY(QFile::remove(from));
        QVERIFY(QFile::rename(replacement, from));
        QCOMPARE(read(work.copySource()), first);
        QVERIFY(work.finishCopy());
        QCOMPARE(read(to), first);
    }

    // Every file goes, hidden ones and one still kept open included, and the folder with them,
    // before remove returns; another window's folder stays as it was.
    void removeTakesEveryName()
    {
        ScanWorkFolder work(folderTemplate());
        ScanWorkFolder other(folderTemplate());
        const QString mine = work.filePath(QStringLiteral("~img3.tmp"));
        write(mine, bytes(1024 * 1024, 3));
        write(work.filePath(QStringLiteral(".~img3.tmp.Ab12Cd")), "part");
        write(work.filePath(QStringLiteral("~img.tmp")), "scan");
        const QString theirs = other.filePath(QStringLiteral("~img3.tmp"));
        write(theirs, "kept");
        const QString folder = work.path();
        {
            const ScanWorkFolder::Kept kept = ScanWorkFolder::keepUntilReplaced(mine);
            work.remove();
            QVERIFY(!QFileInfo::exists(folder));
        }
        QCOMPARE(read(theirs), QByteArray("kept"));
        const ScanWorkFolder::Kept none = ScanWorkFolder::keepUntilReplaced(mine); // gone: holds nothing
        QVERIFY(none.path().isEmpty());
        // The emptied folder, moved aside, follows its files.
        const QString away = QStringLiteral(".%1.removed").arg(QFileInfo(folder).fileName());
        QTRY_VERIFY(!QDir(m_dir.path()).exists(away));
        QVERIFY(QFileInfo::exists(other.path()));
    }

    // What a kept file held stays readable after a new file is renamed over its name.
    void keptContentOutlivesItsName()
    {
        ScanWorkFolder work(folderTemplate());
        const QString copy = work.filePath(QStringLiteral("~img4.tmp"));
        write(copy, "before the edit");
        const ScanWorkFolder::Kept kept = ScanWorkFolder::keepUntilReplaced(copy);
        const QString edited = work.filePath(QStringLiteral(".~img4.tmp.x"));
        write(edited, "after the edit");
        QVERIFY(std::rename(QFile::encodeName(edited).constData(), QFile::encodeName(copy).constData()) == 0);
        QCOMPARE(read(kept.path()), QByteArray("before the edit"));
        QCOMPARE(read(copy), QByteArray("after the edit"));
    }

    // A window dropped without closing leaves no folder either.
    void destructionRemoves()
    {
        QString folder;
        {
            ScanWorkFolder work(folderTemplate());
            folder = work.path();
            write(work.filePath(QStringLiteral("~img1.tmp")), "x");
        }
        QVERIFY(!QFileInfo::exists(folder));
    }
};

QTEST_GUILESS_MAIN(TstScanWorkFolder)
#include "tst_scanworkfolder.moc"
