/*
 * Checks how parallel_for cuts the range from 0 to n into one equal piece per thread plus a
 * remainder piece that is called even when empty, and what it does when a thread cannot start or a
 * piece throws.
 */
#include "sdk/ps_parallel_for.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace ps_parallel_for_test {

namespace {

using Ranges = std::vector<std::pair<int, int>>;

Ranges ranges_of(int n, int threads)
{
    std::mutex mutex;
    Ranges ranges;
    parallel_for(n, [&](int begin, int end) {
        std::lock_guard lock(mutex);
        ranges.emplace_back(begin, end);
    }, threads);
    // The pieces arrive in whatever order the threads run, so only a sorted list can be compared.
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

TEST(PsParallelForTest, SplitsIntoEqualPiecesAndARemainder)
{
    EXPECT_EQ(ranges_of(10, 3), (Ranges{{0, 3}, {3, 6}, {6, 9}, {9, 10}}));
    EXPECT_EQ(ranges_of(10, 1), (Ranges{{0, 10}, {10, 10}}));
    EXPECT_EQ(ranges_of(9, 3), (Ranges{{0, 3}, {3, 6}, {6, 9}, {9, 9}}));
}

TEST(PsParallelForTest, AThreadThatCannotStartJoinsTheStartedOnesFirst)
{
    std::atomic<int> ran{0};
    int started = 0;
    const PsThreadStarter failing_second = [&](std::function<void()> f) {
        if (++started == 2)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(f));
    };
    EXPECT_THROW(parallel_for(10, [&](int, int) { ++ran; }, 3, failing_second), std::system_error);
    EXPECT_EQ(ran.load(), 1); // the first worker ran and was joined
}

TEST(PsParallelForTest, AFailingPieceIsRethrownAfterAllFinished)
{
    std::atomic<int> ran{0};
    EXPECT_THROW(parallel_for(8, [&](int begin, int) {
        ++ran;
        if (begin == 0)
            throw std::runtime_error("piece failed");
    }, 4), std::runtime_error);
    // 8 / 4 gives pieces of 2 starting at 0, 2, 4 and 6, and the empty remainder (8, 8) is the
    // fifth call. The throw at 0 stops none of them.
    EXPECT_EQ(ran.load(), 5);
}

} // namespace

} // namespace ps_parallel_for_test
