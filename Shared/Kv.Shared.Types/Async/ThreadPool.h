#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Kestrova::Shared::Types::Async {

// Workers over one queue, started as work arrives, up to a cap. Guarded by
// standard primitives only, so ThreadSanitizer sees every hand-over
// (QThreadPool's happen inside uninstrumented Qt).
//
// A pool is never destroyed: its workers are detached and may still run
// while the process exits. Create one with new and keep it.
class ThreadPool
{
public:
    // The pool that background flows continue on, capped at the cores.
    static ThreadPool& Instance();

    explicit ThreadPool(unsigned maxWorkers);
    ~ThreadPool() = delete;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Errors escaping the work are logged, and the worker goes on.
    void Post(std::function<void()> work);

    // True once no work is queued or running, false when timeout passed
    // first.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    // Waits until every pool made is idle at once.
    static bool WaitUntilAllIdle(std::chrono::milliseconds timeout);
    // The end of a process: the system clock's timers stop firing, then the
    // pools' work runs out, so no flow resumes while the statics go.
    static bool FinishBeforeExit(std::chrono::milliseconds timeout);

private:
    void Run();

    const unsigned _maxWorkers;
    std::mutex _mutex;
    std::condition_variable _available;
    std::condition_variable _idleChanged;
    std::deque<std::function<void()>> _work;
    unsigned _workers = 0;
    unsigned _idle = 0;
    unsigned _running = 0;
};

} // namespace Kestrova::Shared::Types::Async
