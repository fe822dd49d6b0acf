/*
 * Checks that a throttler runs its action once, a full delay after the latest request, and that
 * cancelling, disposing or destroying it drops a pending run. The fixture replaces the current
 * time source with a virtual one, so the delays pass only when a test advances the time.
 */
#include "Kv.App/Patterns/ActionThrottler.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

namespace Kestrova::Patterns {
namespace action_throttler_test {

namespace {

using namespace std::chrono_literals;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

class ActionThrottlerTest : public ::testing::Test
{
protected:
    // The virtual source has to be current before a throttler is made, and the previous one is put
    // back so that later tests are not affected.
    void SetUp() override { _previous = TimeSource::SetCurrent(Time); }
    void TearDown() override { TimeSource::SetCurrent(_previous); }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(ActionThrottlerTest, EveryRequestRestartsTheDelay)
{
    int runs = 0;
    ActionThrottler throttler([&] { ++runs; }, 1000ms);
    throttler.Run();
    Time->Advance(600ms);
    throttler.Run();
    Time->Advance(600ms);
    // 1200 ms have passed since the first request but only 600 ms since the second, which
    // restarted the delay.
    EXPECT_EQ(runs, 0);
    // 600 ms and 400 ms make up the full second since the last request.
    Time->Advance(400ms);
    EXPECT_EQ(runs, 1);
    Time->Advance(5s);
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionThrottlerTest, ACancelledRunNeverStarts)
{
    int runs = 0;
    {
        ActionThrottler throttler([&] { ++runs; }, 1000ms);
        throttler.Run();
        throttler.Cancel();
        Time->Advance(2s);
        // This request is still pending when the scope ends, so destroying the throttler has to
        // drop it.
        throttler.Run();
    }
    Time->Advance(2s);
    EXPECT_EQ(runs, 0);
}

TEST_F(ActionThrottlerTest, ADisposedThrottlerDropsItsRunAndStartsNoOther)
{
    int runs = 0;
    ActionThrottler throttler([&] { ++runs; }, 1000ms);
    throttler.DoActionAfterDelay();
    Time->Advance(1s);
    EXPECT_EQ(runs, 1);
    throttler.DoActionAfterDelay();
    throttler.Dispose();
    throttler.Dispose();
    // A request after disposal is ignored without an exception, and the one pending at disposal
    // does not run either.
    throttler.DoActionAfterDelay();
    Time->Advance(5s);
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionThrottlerTest, ArgumentsAreChecked)
{
    // An empty function and a zero delay are both refused by the constructor.
    EXPECT_THROW(ActionThrottler({}, 1s), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(ActionThrottler([] {}, 0ms), Shared::Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace action_throttler_test
} // namespace Kestrova::Patterns
