/*
 * Runs posted work on detached threads that share one queue, and lets callers wait for that work
 * to run out. Post queues an item and may start a worker; workers loop in Run, and the counters
 * they keep under _mutex are what the idle waits test. The constructor enters each pool in a
 * shared list, which WaitUntilAllIdle goes through and FinishBeforeExit relies on after stopping
 * the system timers.
 */
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "Kv.Shared.Types/Async/SystemTimeSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>
#include <vector>

namespace Kestrova::Shared::Types::Async {

namespace {

// Pools are never destroyed, so the list's pointers stay valid.
std::mutex& PoolsMutex()
{
    static auto* const mutex = new std::mutex;
    return *mutex;
}

std::vector<ThreadPool*>& Pools()
{
    static auto* const pools = new std::vector<ThreadPool*>;
    return *pools;
}

} // namespace

ThreadPool& ThreadPool::Instance()
{
    // hardware_concurrency may return 0 when the count is unknown; the floor of 2 covers that.
    static auto* const pool = new ThreadPool(std::max(2u, std::thread::hardware_concurrency()));
    return *pool;
}

ThreadPool::ThreadPool(unsigned maxWorkers)
    : _maxWorkers(std::max(1u, maxWorkers))
{
    std::lock_guard lock(PoolsMutex());
    Pools().push_back(this);
}

bool ThreadPool::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_mutex);
    return _idleChanged.wait_for(lock, timeout, [this] { return _work.empty() && _running == 0; });
}

bool ThreadPool::WaitUntilAllIdle(std::chrono::milliseconds timeout)
{
    std::vector<ThreadPool*> pools;
    {
        std::lock_guard lock(PoolsMutex());
        // Waiting on a copy leaves PoolsMutex free for new pools; one made after this point is not
        // waited for.
        pools = Pools();
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Work of one pool may post to another: idle means all of them in one pass.
    for (;;) {
        bool allIdle = true;
        for (ThreadPool* pool : pools) {
            // The cast truncates: 0.9 ms left becomes 0 and counts as expired.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            bool wasIdle = false;
            {
                std::lock_guard lock(pool->_mutex);
                wasIdle = pool->_work.empty() && pool->_running == 0;
            }
            if (!wasIdle) {
                allIdle = false;
                if (!pool->WaitUntilIdle(left))
                    return false;
            }
        }
        if (allIdle)
            return true;
    }
}

void ThreadPool::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(_mutex);
        _work.push_back(std::move(work));
        // Grow while the queue outnumbers the idle workers, up to the cap.
        if (_work.size() > _idle && _workers < _maxWorkers) {
            // With one idle worker, two queued items start another (2 > 1), while a single item is
            // left to the idle one (1 > 1 fails).
            ++_workers;
            std::thread([this] { Run(); }).detach();
        }
    }
    _available.notify_one();
}

void ThreadPool::Run()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _available.wait(lock, [this] { return !_work.empty(); });
        --_idle;
        auto work = std::move(_work.front());
        _work.pop_front();
        // Counted under the same lock that took the item off the queue, so a waiter can't see an
        // empty queue and no running work in between.
        ++_running;
        lock.unlock();
        try {
            work();
        } catch (...) {
            Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                QStringLiteral("Thread-pool work failed"));
        }
        // Destroyed while unlocked, since a captured object's destructor may call Post, and before
        // _running drops, so the pool isn't idle until this is done.
        work = nullptr;
        lock.lock();
        --_running;
        if (_work.empty() && _running == 0)
            _idleChanged.notify_all();
    }
}

bool ThreadPool::FinishBeforeExit(std::chrono::milliseconds timeout)
{
    // A flow waiting on a delay is on no pool: its timer would resume it
    // during the statics' destruction.
    if (auto* system = dynamic_cast<SystemTimeSource*>(TimeSource::System().get()))
        system->Stop();
    return WaitUntilAllIdle(timeout);
}

} // namespace Kestrova::Shared::Types::Async
