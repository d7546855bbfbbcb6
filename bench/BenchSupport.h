#pragma once
// What the benchmarks share: the best time of a few rounds, and a fresh database of an
// engine with a logged-in session.

#include "TestSession.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace bench {

// The least time of the rounds, in milliseconds; before runs ahead of each round, untimed.
inline double bestOf(int rounds, const std::function<void()> &step, const std::function<void()> &before = {})
{
    double least = 1e300;
    for (int i = 0; i < rounds; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        step();
        least = std::min(least, t.nsecsElapsed() / 1e6);
    }
    return least;
}

#ifdef ZELMOR_BENCH_SOURCE_DIR
// Before the application: windows offscreen, the schema read from the source tree, unless
// the environment says otherwise.
inline void useWindowBenchEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZELMOR_SOURCE_DIR"))
        qputenv("ZELMOR_SOURCE_DIR", ZELMOR_BENCH_SOURCE_DIR);
}
#endif

// A fresh database and a session on it; open() prints why not and answers false.
struct Session {
    explicit Session(zelmor::test::Engine engine) : db(engine) {}

    bool open(const char *name)
    {
        if (!db.failure().isEmpty()) {
            std::printf("%s: %s\n", name, qPrintable(db.failure()));
            return false;
        }
        session = std::make_unique<zelmor::test::TestSession>(db);
        if (!session->failure().isEmpty()) {
            std::printf("%s: %s\n", name, qPrintable(session->failure()));
            return false;
        }
        return true;
    }

    zelmor::test::TestDatabase db;
    std::unique_ptr<zelmor::test::TestSession> session;
};

} // namespace bench
