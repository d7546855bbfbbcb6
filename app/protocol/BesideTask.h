#pragma once
// A step run on a worker thread beside the caller's own work. take() gives its result and
// runs the step on the caller's thread when the worker has not begun it (on a busy machine a
// new thread may wait for a processor): the caller waits for a step under way, never for the
// worker to start. The step runs once, on one thread or the other; it holds what it needs by
// value, as the worker may end after the task's owner. A task not taken drops its step if
// the worker has not begun it.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

template <typename Result>
class BesideTask {
public:
    explicit BesideTask(std::function<Result()> step) : m_state(std::make_shared<State>())
    {
        m_state->step = std::move(step);
        std::thread([state = m_state] {
            if (state->claim()) {
                state->result = state->step();
                state->phase = Done;
                state->phase.notify_all();
            }
        }).detach();
    }
    BesideTask(const BesideTask &) = delete;
    BesideTask &operator=(const BesideTask &) = delete;
    ~BesideTask() { m_state->claim(); }

    Result take()
    {
        if (m_state->claim())
            return m_state->step();
        for (int seen = m_state->phase.load(); seen != Done; seen = m_state->phase.load())
            m_state->phase.wait(seen);
        return std::move(m_state->result);
    }

private:
    enum Phase { Waiting, Running, Done };

    struct State {
        std::function<Result()> step;
        std::atomic<int> phase{Waiting};
        Result result{};

        bool claim()
        {
            int expected = Waiting;
            return phase.compare_exchange_strong(expected, Running);
        }
    };

    std::shared_ptr<State> m_state;
};
