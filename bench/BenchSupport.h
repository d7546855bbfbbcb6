#pragma once
// What the window benchmarks share beside BenchCommon.h: their environment, and a fresh
// database of an engine with a logged-in session.

#include "BenchCommon.h"
#include "TestSession.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

#ifdef ZELMOR_BENCH_SOURCE_DIR
// Before the application: windows offscreen, the schema read from the source tree, unless
// the environment says otherwise.
inline void useWindowBenchEnvironment()
{
    useOffscreenWindows();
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

// A step timed with what runs untimed before it.
struct Side {
    std::function<void()> step;
    std::function<void()> before = {};
};

// The least time of each side, the sides' rounds taken in turn so that the load of a
// shared machine (and SQLite's syncs) weighs on each alike.
inline std::vector<double> inTurn(const std::vector<Side> &sides, int rounds)
{
    std::vector<double> least(sides.size(), 1e300);
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < sides.size(); ++i)
            least[i] = std::min(least[i], bestOf(1, sides[i].step, sides[i].before));
    return least;
}

} // namespace bench
