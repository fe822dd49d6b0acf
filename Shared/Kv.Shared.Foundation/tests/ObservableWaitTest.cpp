/*
 * Checks the waits of Observable and its read-only view, which test the value, pause and test
 * again until a condition holds or a token is cancelled. The tests run on pool threads while the
 * pauses use virtual time, so a test first waits in real time for a pause to be scheduled, then
 * changes the value and advances the clock. Results, cancellation and errors are delivered through
 * the returned wait.
 */
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Foundation/ObservableReadOnly.h"

#include "KvTesting/AsyncTestSupport.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <thread>

namespace Kestrova::Shared::Foundation {
namespace observable_wait_test {

namespace {

using namespace std::chrono_literals;
using Types::Async::OperationCanceledException;

// The waits test on the thread pool and pause in virtual time: a test
// advances the time once the wait has scheduled its pause.
class ObservableWaitTest : public Types::Async::Testing::AsyncTest
{
protected:
    // Advancing the clock before the pause is scheduled would not end that pause, so the tests
    // call this first. It polls at most 100000 times, sleeping at least 100us each time, or about
    // 10 seconds, and then requires exactly one pending pause. A failed ASSERT leaves this helper,
    // not the calling test.
    void WaitForPause()
    {
        for (int i = 0; i < 100000 && Time->PendingCount() == 0; ++i)
            std::this_thread::sleep_for(100us);
        ASSERT_EQ(Time->PendingCount(), 1u);
    }

    Observable<int> Number{1};
};

TEST_F(ObservableWaitTest, AConditionMetAtTheFirstTestCompletesWithoutPausing)
{
    EXPECT_NO_THROW(Wait(Number.When(1)));
    // The result is the value that matched, 1, not the first one listed.
    EXPECT_EQ(Wait(Number.WhenAny({}, {2, 1})), 1);
    EXPECT_EQ(Wait(Number.While([](int v) { return v > 5; })), 1);
    // No pause was scheduled, so the conditions were met at the first test.
    EXPECT_EQ(Time->PendingCount(), 0u);
}

TEST_F(ObservableWaitTest, WhileCompletesWithTheNewValueOnceItDiffers)
{
    auto wait = Number.While(1);
    WaitForPause();
    EXPECT_FALSE(wait.IsCompleted());
    Number.UpdateValue(2);
    Time->Advance(10ms);
    EXPECT_EQ(Wait(wait), 2);
}

TEST_F(ObservableWaitTest, WhileAnyAndWhenWaitForTheirValues)
{
    auto whileAny = Number.WhileAny({}, {1, 2});
    auto when = Number.When([](int v) { return v == 5; });
    // Two waits are running, and WaitForPause accepts exactly one pending pause, so this loop
    // counts to two.
    for (int i = 0; i < 100000 && Time->PendingCount() < 2; ++i)
        std::this_thread::sleep_for(100us);
    ASSERT_EQ(Time->PendingCount(), 2u);
    // 5 ends both waits: it is outside {1, 2} and equals 5.
    Number.UpdateValue(5);
    Time->Advance(10ms);
    EXPECT_EQ(Wait(whileAny), 5);
    EXPECT_EQ(Wait(when), 5);
}

TEST_F(ObservableWaitTest, AChangeUndoneBetweenTwoTestsGoesUnseenUntilCancelled)
{
    std::stop_source stop;
    auto wait = Number.While(1, stop.get_token());
    WaitForPause();
    Number.UpdateValue(2);
    // Back to 1 before the pause ends. The wait looks at the value when it tests and does not
    // follow changes, so the 2 goes unnoticed.
    Number.UpdateValue(1);
    Time->Advance(10ms);
    // A new pause shows that the second test ran and found 1 again.
    WaitForPause();
    EXPECT_FALSE(wait.IsCompleted());
    stop.request_stop();
    EXPECT_THROW(Wait(wait), OperationCanceledException);
    // Cancelling also removes the pending pause from the clock.
    EXPECT_EQ(Time->PendingCount(), 0u);
}

TEST_F(ObservableWaitTest, ACancelledTokenEndsTheWaitBeforeTheFirstTest)
{
    std::stop_source stop;
    stop.request_stop();
    std::atomic<bool> tested = false;
    // The assignment both records the call and returns true, so the wait would complete normally
    // if the condition ran at all.
    auto wait = Number.When([&](int) { return tested = true; }, stop.get_token());
    EXPECT_THROW(Wait(wait), OperationCanceledException);
    EXPECT_FALSE(tested);
}

TEST_F(ObservableWaitTest, FailuresArriveThroughTheWait)
{
    // The call itself does not throw; the exception for the empty list is kept and comes out of
    // Wait.
    auto empty = Number.WhenAny({}, {});
    EXPECT_THROW(Wait(empty), Diagnostics::ArgumentNullException);
    EXPECT_THROW(Wait(Number.WhileAny({}, {})), Diagnostics::ArgumentNullException);
    EXPECT_THROW(Wait(Number.When([](int) -> bool { throw std::runtime_error("broken"); })), std::runtime_error);
}

TEST_F(ObservableWaitTest, ATruthValueWaitsForAValueOrACondition)
{
    Observable<bool> loading(false);
    EXPECT_NO_THROW(Wait(loading.When(false)));
    // A lambda without captures can convert to bool through a function pointer. It must be taken
    // as a condition here, not as the value true, which would not match false.
    EXPECT_FALSE(Wait(loading.When([](bool v) { return !v; })));
    EXPECT_FALSE(Wait(loading.While(true)));
}

TEST_F(ObservableWaitTest, ConditionsRunOnPoolThreads)
{
    std::thread::id tested;
    // The thread id is read after Wait has returned, when the condition has finished.
    Wait(Number.When([&](int) {
        tested = std::this_thread::get_id();
        return true;
    }));
    EXPECT_NE(tested, std::this_thread::get_id());
}

TEST_F(ObservableWaitTest, TheReadOnlyViewWaitsOnItsSource)
{
    std::shared_ptr<Observable<int*, int>> source;
    ObservableReadOnly<int*, int> view(nullptr, source, 1);
    auto whileOne = view.While(1);
    auto whileAny = view.WhileAny({}, {1});
    for (int i = 0; i < 100000 && Time->PendingCount() < 2; ++i)
        std::this_thread::sleep_for(100us);
    source->UpdateValue(3);
    Time->Advance(10ms);
    EXPECT_EQ(Wait(whileOne), 3);
    EXPECT_EQ(Wait(whileAny), 3);
}

TEST_F(ObservableWaitTest, AWaitMayOutliveItsObservable)
{
    std::stop_source stop;
    auto observable = std::make_unique<Observable<int>>(1);
    auto wait = observable->While(1, stop.get_token());
    WaitForPause();
    // The wait is paused at this point and tests again after the observable is gone, so it must
    // not depend on the observable's lifetime. It still sees 1, pauses once more and ends through
    // the token.
    observable.reset();
    Time->Advance(10ms);
    WaitForPause();
    stop.request_stop();
    EXPECT_THROW(Wait(wait), OperationCanceledException);
}

} // namespace

} // namespace observable_wait_test
} // namespace Kestrova::Shared::Foundation
