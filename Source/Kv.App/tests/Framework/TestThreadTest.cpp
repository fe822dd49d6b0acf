// The tests' thread is the UI thread their flows come back to, whichever
// test of the process waits first.
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "KvTesting/WaitFor.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Kestrova::Testing {
namespace test_thread_test {

using Shared::Types::Async::TaskCompletionSource;
using Shared::Types::Async::ThreadPool;

// A process's first wait once resumed its flow on the pool thread that
// completed it; that thread then ended the wait's loop, and a quit that came
// before the loop started was lost, so the wait hung now and then.
TEST(TestThreadTest, AFlowTheFirstWaitAwaitsComesBackToTheTestThread)
{
    const auto testThread = std::this_thread::get_id();
    TaskCompletionSource<void> source;
    // Completed on the pool once the wait's loop runs, so the flow has
    // suspended by then.
    std::atomic<bool> looping = false;
    QTimer::singleShot(0, [&looping] { looping = true; });
    ThreadPool::Instance().Post([source, &looping]() mutable {
        while (!looping)
            std::this_thread::yield();
        source.TrySetResult();
    });
    std::thread::id resumed;
    auto flow = [&source, &resumed]() -> QCoro::Task<void> {
        co_await source.Task();
        resumed = std::this_thread::get_id();
    };
    WaitFor(flow());
    EXPECT_EQ(resumed, testThread);
}

} // namespace test_thread_test
} // namespace Kestrova::Testing
