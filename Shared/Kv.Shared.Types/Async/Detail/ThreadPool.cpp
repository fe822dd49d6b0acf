/*
 * Runs posted work on detached workers that share one queue. Post adds a worker when needed, and
 * each worker loops in Run for good, waiting for work and running it outside the lock.
 */
#include "Kv.Shared.Types/Async/Detail/ThreadPool.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>

namespace Kestrova::Shared::Types::Async::Detail {

ThreadPool& ThreadPool::Instance()
{
    static auto* const pool = new ThreadPool();
    return *pool;
}

void ThreadPool::Post(std::function<void()> work)
{
    std::lock_guard lock(_mutex);
    _work.push_back(std::move(work));
    // Grow while the queue outnumbers the idle workers, up to the cores.
    const auto most = std::max(2u, std::thread::hardware_concurrency());
    // With one worker idle, a first post adds none (1 > 1 fails); a second before it wakes does (2
    // > 1).
    if (_work.size() > _idle && _workers.size() < most) {
        _workers.emplace_back([this] { Run(); });
        _workers.back().detach();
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
        lock.unlock();
        try {
            work();
        } catch (...) {
            Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                QStringLiteral("Thread-pool work failed"));
        }
        // Destroys the captures before relocking: a destructor that posts more work would
        // otherwise deadlock on _mutex.
        work = nullptr;
        lock.lock();
    }
}

} // namespace Kestrova::Shared::Types::Async::Detail
