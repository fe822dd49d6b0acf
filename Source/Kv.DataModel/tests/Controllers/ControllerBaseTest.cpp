/*
 * Checks when ControllerBase lets its public calls through to the overridable hooks, using a
 * subclass that counts how often each hook runs. Initialize and Suspend depend on the initialised
 * state, Reset does not. Each task is waited for before the counts are read.
 */
#include "Kv.DataModel/Controllers/ControllerBase.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Controllers {
namespace controller_base_test {

namespace {

using Kestrova::Testing::WaitFor;

class CountingController final : public ControllerBase
{
public:
    int initializes = 0, suspends = 0, resets = 0;
    // Number of initialisations that still have to fail; 1 makes the first attempt throw and lets
    // the second succeed.
    int failuresLeft = 0;

protected:
    Task OnInitialize() override
    {
        // Counted before a possible throw, so failed attempts are included.
        ++initializes;
        if (failuresLeft > 0) {
            --failuresLeft;
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("not yet"));
        }
        co_return;
    }
    Task OnSuspend() override
    {
        ++suspends;
        co_return;
    }
    Task OnReset() override
    {
        ++resets;
        co_return;
    }
};

// The early Suspend reaches no hook, and the second Initialize finds the work done and skips it.
TEST(ControllerBaseTest, InitializeRunsOnceAndSuspendOnlyAfterIt)
{
    CountingController controller;
    WaitFor(controller.Suspend());
    EXPECT_EQ(controller.suspends, 0);

    WaitFor(controller.Initialize());
    WaitFor(controller.Initialize());
    EXPECT_EQ(controller.initializes, 1);
    EXPECT_TRUE(controller.IsInitialized());

    WaitFor(controller.Suspend());
    EXPECT_EQ(controller.suspends, 1);
}

// After a failure the controller counts as never initialised: Suspend is still ignored, and the
// next Initialize runs the hook again, giving 2 attempts.
TEST(ControllerBaseTest, FailedInitializeLeavesItUninitialisedAndRunsAgain)
{
    CountingController controller;
    controller.failuresLeft = 1;
    EXPECT_THROW(WaitFor(controller.Initialize()), Shared::Diagnostics::InvalidOperationException);
    EXPECT_FALSE(controller.IsInitialized());
    WaitFor(controller.Suspend());
    EXPECT_EQ(controller.suspends, 0);

    WaitFor(controller.Initialize());
    EXPECT_EQ(controller.initializes, 2);
    EXPECT_TRUE(controller.IsInitialized());
}

// Reset reaches its hook both before and after initialisation, and it does not take the
// initialised state away.
TEST(ControllerBaseTest, ResetRunsWhetherOrNotInitialised)
{
    CountingController controller;
    WaitFor(controller.Reset());
    WaitFor(controller.Initialize());
    WaitFor(controller.Reset());
    EXPECT_EQ(controller.resets, 2);
    EXPECT_TRUE(controller.IsInitialized());
}

} // namespace

} // namespace controller_base_test
} // namespace Kestrova::Controllers
