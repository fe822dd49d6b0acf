/*
 * Checks that a wait covers the edits already running when it was asked for, and that an edit can
 * end by a call, by being dropped, or on another thread.
 */
#include "Kv.Shared.Types/Async/EditsInFlight.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kestrova::Shared::Types::Async {
namespace edits_in_flight_test {

namespace {

TEST(EditsInFlightTest, AWaitEndsWithTheLastEditBegunBeforeItAndNotALaterOne)
{
    EditsInFlight edits;
    EXPECT_TRUE(edits.WhenDone().IsCompletedSuccessfully()) << "nothing in flight";

    auto first = edits.Begin();
    auto second = edits.Begin();
    // Covers first and second. The edit begun next is not part of it, so this wait completes while
    // Count is still 1.
    auto waiting = edits.WhenDone();
    auto later = edits.Begin();
    EXPECT_EQ(edits.Count(), 3u);

    second.End();
    EXPECT_FALSE(waiting.IsCompleted());
    auto moved = std::move(first);
    EXPECT_FALSE(waiting.IsCompleted()) << "a moved edit is still running";
    moved.End();
    // Ending twice must count once; otherwise Count would fall to 0 instead of 1 below.
    moved.End();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully()) << "the later edit does not hold it back";
    EXPECT_EQ(edits.Count(), 1u);

    auto last = edits.WhenDone();
    { auto dropped = std::move(later); }
    EXPECT_TRUE(last.IsCompletedSuccessfully()) << "a dropped edit ends";
    EXPECT_EQ(edits.Count(), 0u);
}

TEST(EditsInFlightTest, AnEditEndedOnAnotherThreadLetsTheWaiterGoOn)
{
    EditsInFlight edits;
    // Shared so that the thread's lambda can hold the edit, too.
    auto edit = std::make_shared<EditsInFlight::Edit>(edits.Begin());
    auto waiting = edits.WhenDone();
    std::thread worker([edit] { edit->End(); });
    worker.join();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

} // namespace

} // namespace edits_in_flight_test
} // namespace Kestrova::Shared::Types::Async
