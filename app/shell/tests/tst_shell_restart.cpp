// Two starts of Norv in a row, each in a process of its own on the same settings
// folder, as a user starts the program twice: what the first start stores is what the
// second one reads from disk. The test runs itself as the started program.

#include "ShellFixture.h"

#include <Globals.h>
#include <Settings.h>
#include <TestResponder.h>
#include <TestSupport.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace zelmor::ui;

namespace {

const char kChildFolder[] = "ZELMOR_RESTART_PROGRAM_FOLDER";
const char kChildAnswer[] = "ZELMOR_RESTART_ANSWER";

// One start of Norv up to its login, which is cancelled; the input box gets the
// scripted answer. Prints how many boxes were asked and what they said.
int startOnce()
{
    ShellEnvironment env;
    env.programFolder = qEnvironmentVariable(kChildFolder);
    env.schemaFolder = zelmor::test::sourceDir() + QStringLiteral("/db");
    env.startProcess = [](const QString &, const QStringList &, const QProcessEnvironment &) { return true; };
    TestResponder responder;
    responder.answerText(qEnvironmentVariable(kChildAnswer));
    shelltest::LoginScript script;
    script.cancel();
    Main(env);
    for (const DialogRequest &request : responder.requests())
        std::printf("asked: %s\n", qPrintable(request.text));
    std::printf("logins: %d\n", script.windowsSeen());
    return 0;
}

} // namespace

class tst_shell_restart : public QObject {
    Q_OBJECT
private slots:
    void updatePathAskedOnceAcrossStarts();

private:
    QString start(const QString &programFolder, const QString &configFolder, const QString &answer);
};

QString tst_shell_restart::start(const QString &programFolder, const QString &configFolder, const QString &answer)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), programFolder);
    env.insert(QString::fromLatin1(kChildAnswer), answer);
    env.insert(QStringLiteral("ZELMOR_CONFIG_DIR"), configFolder);
    env.insert(QStringLiteral("ZELMOR_ADMIN_PASSWORD"), shelltest::kAdminPassword);
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {});
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not end");
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void tst_shell_restart::updatePathAskedOnceAcrossStarts()
{
    QTemporaryDir program;
    QTemporaryDir config;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data")));
    QFile ini(program.path() + QStringLiteral("/Zelmor.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Zelmor]\nAppName=Norv\nMSAccess=1\nPortaCruscotto=0\n");
    ini.close();
    const QString updates = program.path() + QStringLiteral("/aggiornamenti/setup");
    const QString question =
        QStringLiteral("asked: Digitare il percorso di Update del software, altrimenti lasciare vuoto il campo\n");

    QCOMPARE(start(program.path(), config.path(), updates), question + QStringLiteral("logins: 1\n"));
    QCOMPARE(start(program.path(), config.path(), QStringLiteral("/altro")), QStringLiteral("logins: 1\n"));
    QCOMPARE(start(program.path(), config.path(), QStringLiteral("/altro")), QStringLiteral("logins: 1\n"));
    qputenv("ZELMOR_CONFIG_DIR", QFile::encodeName(config.path()));
    QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("General"), QStringLiteral("UpdatePath")),
             updates);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildFolder))
        return startOnce();
    tst_shell_restart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_restart.moc"
