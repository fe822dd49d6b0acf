/*
 * Checks the ready-made cancelled tasks and that TryCancel accepts a null pointer or a stop source
 * without state.
 */
#include "Kv.Shared.Types/TaskExtensions.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include "KvTesting/AsyncTestSupport.h"

namespace Kestrova::Shared::Types {
namespace task_extensions_test {

namespace {

using Async::OperationCanceledException;

class TaskExtensionsTest : public Async::Testing::AsyncTest
{
};

TEST_F(TaskExtensionsTest, CanceledTaskIsOneSharedCancelledOperation)
{
    EXPECT_TRUE(TaskExtensions::CanceledTask().IsCanceled());
    EXPECT_THROW(Wait(TaskExtensions::CanceledTask()), OperationCanceledException);
    // Comparing addresses shows that both calls return the same object, not two equal ones.
    EXPECT_EQ(&TaskExtensions::CanceledTask(), &TaskExtensions::CanceledTask());
    EXPECT_TRUE(TaskExtensions::CreateCanceledTask<int>().IsCanceled());
}

TEST_F(TaskExtensionsTest, TryCancelToleratesMissingAndStatelessSources)
{
    TaskExtensions::TryCancel(nullptr);
    std::stop_source stateless(std::nostopstate);
    TaskExtensions::TryCancel(&stateless);
    std::stop_source live;
    auto token = live.get_token();
    // The move takes the stop state along and leaves live without one. Cancelling live must
    // therefore leave the token alone, and cancelling moved must reach it.
    std::stop_source moved = std::move(live);
    TaskExtensions::TryCancel(&live);
    EXPECT_FALSE(token.stop_requested());
    TaskExtensions::TryCancel(&moved);
    EXPECT_TRUE(token.stop_requested());
}

} // namespace

} // namespace task_extensions_test
} // namespace Kestrova::Shared::Types
