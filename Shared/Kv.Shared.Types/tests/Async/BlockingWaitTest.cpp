/*
 * Checks that a blocking wait leaves the awaited flow able to finish. On the test thread the wait
 * has to run the calls posted to that thread; on another thread it blocks and passes on the task's
 * error. The tests park a small coroutine on a gate task, start the wait, and let a timer, a
 * queued call or a second thread complete the gate.
 */
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/AsyncTestSupport.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace blocking_wait_test {

namespace {

using Diagnostics::InvalidOperationException;

class BlockingWaitTest : public Testing::AsyncTest
{
};

SharedTask<void> AwaitThenStep(SharedTask<void> gate, int* steps)
{
    // The step is counted after the gate, so a count of 1 shows that the flow resumed, and did so
    // once.
    co_await gate;
    ++*steps;
}

TEST_F(BlockingWaitTest, OnTheUIThreadRunsTheFlowsPostedBack)
{
    TaskCompletionSource<void> gate;
    int steps = 0;
    auto flow = AwaitThenStep(gate.Task(), &steps);
    // The timer needs a running event loop, and here that is the one inside BlockingWait, so the
    // gate cannot open before the wait has begun.
    QTimer::singleShot(0, [gate] { ResumeContext::PostToThreadPool([gate] { gate.TrySetResult(); }); });

    BlockingWait(flow);
    EXPECT_EQ(steps, 1);
}

// The wait inside a queued call still runs the calls queued behind it: the
// answer it waits for may be one of them.
TEST_F(BlockingWaitTest, InsideAQueuedCallRunsTheCallsQueuedBehindIt)
{
    TaskCompletionSource<void> gate;
    int steps = 0;
    bool waited = false;
    QString answeredBy;
    QTimer::singleShot(0, [&] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                // Only so a wait that never sees the answer still ends.
                QTimer::singleShot(5000, [&, gate] {
                    // The timer may fire after the test has returned. The gate, held by value, is
                    // completed by then, so TrySetResult gives false and the captured reference is
                    // not touched.
                    if (gate.TrySetResult())
                        answeredBy = QStringLiteral("the timer");
                });
                BlockingWait(AwaitThenStep(gate.Task(), &steps));
                waited = true;
            },
            Qt::QueuedConnection);
        // Queued while the outer timer callback still runs, so it stands behind the waiting call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&, gate] {
                if (gate.TrySetResult())
                    answeredBy = QStringLiteral("the queued call");
            },
            Qt::QueuedConnection);
    });

    // Outlasts the 5000 ms fallback, so a wait that misses the queued call shows up as the wrong
    // answeredBy.
    ASSERT_TRUE(WaitUntil([&] { return waited; }, 10000));
    EXPECT_EQ(answeredBy.toStdString(), "the queued call");
    EXPECT_EQ(steps, 1);
}

TEST_F(BlockingWaitTest, OffTheUIThreadWaitsAndRethrows)
{
    TaskCompletionSource<void> gate;
    bool failed = false;
    std::thread waiter([&] {
        try {
            BlockingWait(gate.Task());
        } catch (const InvalidOperationException&) {
            failed = true;
        }
    });
    gate.TrySetException(std::make_exception_ptr(InvalidOperationException(QStringLiteral("broken"))));
    // The join also makes the plain bool fit to read here.
    waiter.join();
    EXPECT_TRUE(failed);
}

TEST_F(BlockingWaitTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFailureInOrder)
{
    TaskCompletionSource<void> first;
    TaskCompletionSource<void> second;
    TaskCompletionSource<void> third;
    auto all = WhenAll(std::vector<SharedTask<void>>{first.Task(), second.Task(), third.Task()});

    // The failures arrive in reverse: third, then second. The position in the vector decides which
    // one is reported, so "second" is expected.
    third.TrySetException(std::make_exception_ptr(InvalidOperationException(QStringLiteral("third"))));
    second.TrySetException(std::make_exception_ptr(InvalidOperationException(QStringLiteral("second"))));
    EXPECT_FALSE(all.IsCompleted());
    first.TrySetResult();

    try {
        BlockingWait(all);
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "second");
    }
}

} // namespace

} // namespace blocking_wait_test
} // namespace Kestrova::Shared::Types::Async
