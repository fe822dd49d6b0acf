// parallel_for: splits [0, n) into pieces run on threads of their own, the
// remainder on the calling thread. Beside these, only the TIFF conversion
// starts threads (page rasters and its writer).
#ifndef KESTROVA_PDFSDK_PS_PARALLEL_FOR_H
#define KESTROVA_PDFSDK_PS_PARALLEL_FOR_H

#include <functional>
#include <thread>
#include <vector>

using PsThreadStarter = std::function<std::thread(std::function<void()>)>;

// Pieces: thread_count, or the hardware threads when 0, or 8 when unknown.
// With thread_count above 1 piece i runs on its own thread on
// [i*chunk, (i+1)*chunk); otherwise the pieces run in order on the caller.
// The remainder [w*chunk, n) always runs on the caller, even when empty.
// A worker gets its own copy of work and must not call the interface. A
// thread that cannot be started raises std::system_error once the started
// ones have been joined; the first exception of a piece is rethrown after
// all have finished.
template <class Work>
void parallel_for(int n, const Work& work, int thread_count,
                  const PsThreadStarter& start_thread = [](std::function<void()> f) { return std::thread(std::move(f)); })
{
    int pieces = thread_count;
    if (pieces <= 0) {
        pieces = static_cast<int>(std::thread::hardware_concurrency());
        if (pieces == 0)
            pieces = 8;
    }
    const int chunk = n / pieces;
    const int rest_begin = pieces * chunk;

    if (thread_count <= 1) {
        for (int i = 0; i < pieces; ++i)
            work(i * chunk, (i + 1) * chunk);
        work(rest_begin, n);
        return;
    }

    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(pieces) + 1);
    const auto join_all = [&threads] {
        for (std::thread& t : threads)
            if (t.joinable())
                t.join();
    };
    try {
        threads.reserve(static_cast<std::size_t>(pieces));
        for (int i = 0; i < pieces; ++i) {
            threads.push_back(start_thread([work, i, chunk, &failures] {
                try {
                    work(i * chunk, (i + 1) * chunk);
                } catch (...) {
                    failures[static_cast<std::size_t>(i)] = std::current_exception();
                }
            }));
        }
        work(rest_begin, n);
    } catch (...) {
        join_all();
        throw;
    }
    join_all();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

#endif // KESTROVA_PDFSDK_PS_PARALLEL_FOR_H
