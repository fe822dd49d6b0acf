#include "Kv.Shared.Services/Storage/StorageWork.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Kestrova::Shared::Services::Storage {

namespace {

// Standard primitives only, so ThreadSanitizer sees every hand-over.
// Created on first use and never destroyed: workers may run while the
// process exits.
class StoragePool
{
public:
    static StoragePool& Instance()
    {
        static auto* pool = new StoragePool();
        return *pool;
    }

    void Post(std::function<void()> work)
    {
        {
            std::lock_guard guard(_mutex);
            _work.push_back(std::move(work));
            if (_idle == 0 && _workers < MaxWorkers) {
                ++_workers;
                std::thread([this] { Run(); }).detach();
            }
        }
        _available.notify_one();
    }

private:
    static constexpr unsigned MaxWorkers = 8;

    void Run()
    {
        std::unique_lock lock(_mutex);
        for (;;) {
            ++_idle;
            _available.wait(lock, [this] { return !_work.empty(); });
            --_idle;
            auto work = std::move(_work.front());
            _work.pop_front();
            lock.unlock();
            work();   // flows of shared tasks catch their own errors
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _available;
    std::deque<std::function<void()>> _work;
    unsigned _workers = 0;
    unsigned _idle = 0;
};

} // namespace

void StorageWork::Post(std::function<void()> work)
{
    StoragePool::Instance().Post(std::move(work));
}

} // namespace Kestrova::Shared::Services::Storage
