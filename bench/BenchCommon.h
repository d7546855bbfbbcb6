#pragma once
// What every benchmark shares: the best time of a few rounds, windows offscreen.

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <vector>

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

// Before the application: windows offscreen, unless the environment says otherwise.
inline void useOffscreenWindows()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench
