/*
 * Pins that a DisposableAction runs its function at most once, through repeated Dispose calls,
 * destruction, a move, a failing action or several threads at once. Tests count the runs in a
 * captured variable, which must outlive the action because the destructor may still run it. An
 * error from the function reaches the caller of Dispose, while the destructor logs it as handled.
 */
#include "Kv.Shared.Types/Disposable/DisposableAction.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Disposable {
namespace disposable_action_test {

namespace {

using Kestrova::Shared::Diagnostics::ArgumentNullException;

TEST(DisposableActionTest, RunsItsActionOnceHoweverOftenDisposed)
{
    int runs = 0;
    {
        DisposableAction action([&] { ++runs; });
        action.Dispose();
        action.Dispose();
        EXPECT_TRUE(action.IsDisposed());
    }
    // Read after the block, so that a second run by the destructor would be counted too.
    EXPECT_EQ(runs, 1);
}

TEST(DisposableActionTest, DestructionDisposesWhatWasNotDisposedAndMovesHandOver)
{
    int runs = 0;
    {
        DisposableAction first([&] { ++runs; });
        DisposableAction second(std::move(first));
        // The move left first with nothing to run, so this must not count; the one run comes when
        // second is destroyed.
        first.Dispose();
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
}

TEST(DisposableActionTest, AFailingActionReportsOnceAndIsNotRunAgain)
{
    int runs = 0;
    DisposableAction action([&] {
        ++runs;
        throw std::runtime_error("release failed");
    });
    EXPECT_THROW(action.Dispose(), std::runtime_error);
    // A throwing action counts as used up, so the second Dispose neither runs it nor repeats the
    // error.
    EXPECT_NO_THROW(action.Dispose());
    EXPECT_EQ(runs, 1);
}

class DisposableActionLogTest : public Diagnostics::Logging::Testing::LoggerFixture
{
};

TEST_F(DisposableActionLogTest, AFailingActionInTheDestructorIsLoggedNotThrown)
{
    const auto sink = AttachSink();
    // Destructors are noexcept by default, so an error escaping from one would end the whole test
    // process.
    EXPECT_NO_THROW({ DisposableAction action([] { throw std::runtime_error("release failed"); }); });

    ASSERT_EQ(sink->Entries.size(), 1u);
    const auto& entry = sink->Entries.front();
    EXPECT_TRUE(entry.IsError);
    EXPECT_TRUE(entry.IsHandled);
    EXPECT_EQ(entry.OtherInfo, "Disposing an action failed");
    try {
        // The entry holds an exception pointer; rethrowing it is the way to reach its type and
        // message.
        std::rethrow_exception(entry.Exception);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "release failed");
    } catch (...) {
        ADD_FAILURE() << "another error was logged";
    }
}

TEST(DisposableActionTest, AnAbsentActionFailsNamingAction)
{
    try {
        // The outer braces matter: with parentheses this line would declare a function.
        DisposableAction action{std::function<void()>()};
        ADD_FAILURE() << "no error raised";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
}

TEST(DisposableActionTest, ThreadsDisposingAtOnceRunTheActionOnce)
{
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> runs = 0;
        DisposableAction action([&] { ++runs; });
        constexpr int threads = 4;
        std::barrier start(threads);
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([&] {
                // The barrier lets all four threads go together, which makes their Dispose calls
                // likely to overlap; many rounds raise the chance further.
                start.arrive_and_wait();
                action.Dispose();
            });
        for (auto& worker : workers)
            worker.join();
        ASSERT_EQ(runs, 1) << "round " << round;
    }
}

} // namespace

} // namespace disposable_action_test
} // namespace Kestrova::Shared::Types::Disposable
