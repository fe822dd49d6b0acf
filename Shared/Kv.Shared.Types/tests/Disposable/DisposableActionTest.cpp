#include "Kv.Shared.Types/Disposable/DisposableAction.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Disposable {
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
    EXPECT_EQ(runs, 1);
}

TEST(DisposableActionTest, DestructionDisposesWhatWasNotDisposedAndMovesHandOver)
{
    int runs = 0;
    {
        DisposableAction first([&] { ++runs; });
        DisposableAction second(std::move(first));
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
    EXPECT_NO_THROW(action.Dispose());
    EXPECT_EQ(runs, 1);
}

TEST(DisposableActionTest, AFailingActionInTheDestructorIsLoggedNotThrown)
{
    EXPECT_NO_THROW({ DisposableAction action([] { throw std::runtime_error("release failed"); }); });
}

TEST(DisposableActionTest, AnAbsentActionFailsNamingAction)
{
    try {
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
                start.arrive_and_wait();
                action.Dispose();
            });
        for (auto& worker : workers)
            worker.join();
        ASSERT_EQ(runs, 1) << "round " << round;
    }
}

} // namespace
} // namespace Kestrova::Shared::Types::Disposable
