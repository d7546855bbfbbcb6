#pragma once
// Two users at once: two copies of the running test program started as workers
// ("--worker" and the arguments), each with the connection string in its environment
// (ZELMOR_WORKER_CONNECTION), run side by side; the lines each printed.
//
//   int main(int argc, char **argv)
//   {
//       QApplication app(argc, argv);
//       if (argc > 1 && qstrcmp(argv[1], "--worker") == 0)
//           return worker(app.arguments().mid(2));
//       ...
//   }
//   const QList<QStringList> outputs = runTwoWorkers(db.connectionString(), {"10"});

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

namespace zelmor::test {

inline QList<QStringList> runTwoWorkers(const QString &connectionString, const QStringList &arguments)
{
    QList<std::shared_ptr<QProcess>> workers;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_shared<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZELMOR_WORKER_CONNECTION"), connectionString);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workers << p;
    }
    for (auto &p : workers)
        p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--worker")} + arguments);
    QList<QStringList> outputs;
    for (auto &p : workers) {
        p->waitForFinished(240000);
        outputs << QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return outputs;
}

} // namespace zelmor::test
