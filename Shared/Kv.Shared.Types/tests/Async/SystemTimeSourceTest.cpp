/*
 * Checks, by the use count of a captured pointer, that stopping the clock frees the callbacks it
 * holds and that later ones are not kept.
 */
#include "Kv.Shared.Types/Async/SystemTimeSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace Kestrova::Shared::Types::Async {
namespace system_time_source_test {

// A stopped clock holds no callback: what it dropped can never run.
TEST(SystemTimeSource, AStoppedClockDropsItsTimersAndTakesNoMore)
{
    SystemTimeSource clock;
    const auto scheduled = std::make_shared<int>(0);
    clock.Schedule(std::chrono::hours(1), [scheduled] { ++*scheduled; });
    // One reference is the test's, the other the pending callback's; an hour is too long for it to
    // run meanwhile.
    EXPECT_EQ(scheduled.use_count(), 2);
    clock.Stop();
    EXPECT_EQ(scheduled.use_count(), 1) << "the pending timer is dropped";

    const auto late = std::make_shared<int>(0);
    clock.Schedule(std::chrono::milliseconds(0), [late] { ++*late; });
    EXPECT_EQ(late.use_count(), 1) << "nothing is kept after the stop";
    EXPECT_FALSE(clock.Cancel(1));
    // Stopping a stopped clock must be allowed.
    clock.Stop();
}

} // namespace system_time_source_test
} // namespace Kestrova::Shared::Types::Async
