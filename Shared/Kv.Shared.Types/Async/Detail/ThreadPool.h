#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Async::Detail {

// The pool that background flows continue on: a fixed set of workers over
// one queue, guarded by standard primitives only, so ThreadSanitizer sees
// every hand-over (QThreadPool's happen inside uninstrumented Qt).
class ThreadPool
{
public:
    // Created on first use and never destroyed: workers may still run while
    // the process exits.
    static ThreadPool& Instance();

    void Post(std::function<void()> work);

private:
    ThreadPool() = default;
    void Run();

    std::mutex _mutex;
    std::condition_variable _available;
    std::deque<std::function<void()>> _work;
    std::vector<std::thread> _workers;
    unsigned _idle = 0;
};

} // namespace Kestrova::Shared::Types::Async::Detail
