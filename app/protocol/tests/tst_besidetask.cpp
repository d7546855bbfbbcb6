// A step beside the caller: run once whoever begins it, its result the caller's either way.

#include <BesideTask.h>

#include <QString>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

class TstBesideTask : public QObject {
    Q_OBJECT
private slots:
    // Taken at once or later, over many tasks: each step runs exactly once and its result
    // comes back whole, whichever thread ran it.
    void runsOnceWhoeverBegins_data()
    {
        QTest::addColumn<bool>("later");
        QTest::newRow("taken at once") << false;
        QTest::newRow("taken once the worker may have begun") << true;
    }

    void runsOnceWhoeverBegins()
    {
        QFETCH(bool, later);
        for (int i = 0; i < 200; ++i) {
            auto runs = std::make_shared<std::atomic<int>>(0);
            BesideTask<QString> task([runs, i] {
                ++*runs;
                return QStringLiteral("pagina %1").arg(i);
            });
            if (later)
                std::this_thread::yield();
            QCOMPARE(task.take(), QStringLiteral("pagina %1").arg(i));
            QCOMPARE(runs->load(), 1);
        }
    }

    // A step under way on the worker is waited for, not run again.
    void waitsForTheWorkersStep()
    {
        auto started = std::make_shared<std::atomic<bool>>(false);
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto runs = std::make_shared<std::atomic<int>>(0);
        BesideTask<int> task([=] {
            ++*runs;
            *started = true;
            while (!*release)
                std::this_thread::yield();
            return 42;
        });
        QTRY_VERIFY(started->load());
        *release = true;
        QCOMPARE(task.take(), 42);
        QCOMPARE(runs->load(), 1);
    }
};

QTEST_GUILESS_MAIN(TstBesideTask)
#include "tst_besidetask.moc"
