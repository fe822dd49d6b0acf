#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>

namespace Kestrova::Shared::Types::Async {

ThreadPool& ThreadPool::Instance()
{
    static auto* const pool = new ThreadPool(std::max(2u, std::thread::hardware_concurrency()));
    return *pool;
}

ThreadPool::ThreadPool(unsigned maxWorkers)
    : _maxWorkers(std::max(1u, maxWorkers))
{
}

void ThreadPool::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(_mutex);
        _work.push_back(std::move(work));
        // Grow while the queue outnumbers the idle workers, up to the cap.
        if (_work.size() > _idle && _workers < _maxWorkers) {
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
        lock.unlock();
        try {
            work();
        } catch (...) {
            Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                QStringLiteral("Thread-pool work failed"));
        }
        work = nullptr;
        lock.lock();
    }
}

} // namespace Kestrova::Shared::Types::Async
