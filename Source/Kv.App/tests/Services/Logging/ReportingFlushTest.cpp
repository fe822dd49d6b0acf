#include "Kv.App/Services/Logging/ReportingFlush.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace reporting_flush_test {

using Kestrova::Services::Logging::ReportingFlush;
using namespace std::chrono_literals;

// A hide or a quit used to wait for the sinks on the UI thread: the steps
// now run on a worker while the caller goes on.
TEST(ReportingFlushTest, TheSinksAreWaitedForOffTheCallersThreadWhichStaysFree)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool callerWentOn = false;
    bool stepSawCallerGoOn = false;
    std::thread::id firstStep;
    std::thread::id secondStep;
    std::vector<std::chrono::milliseconds> given;

    std::vector<ReportingFlush::Step> steps;
    steps.emplace_back([&](std::chrono::milliseconds left) {
        std::unique_lock lock(mutex);
        firstStep = std::this_thread::get_id();
        given.push_back(left);
        // Held until the caller shows it was not kept waiting; the wait
        // ends anyway, so a blocked caller fails the test, not hangs it.
        stepSawCallerGoOn = changed.wait_for(lock, 60s, [&] { return callerWentOn; });
    });
    steps.emplace_back([](std::chrono::milliseconds) { throw std::runtime_error("the network is gone"); });
    steps.emplace_back([&](std::chrono::milliseconds left) {
        std::lock_guard lock(mutex);
        secondStep = std::this_thread::get_id();
        given.push_back(left);
    });

    auto flushing = ReportingFlush::RunOffThread(std::move(steps), 2000ms);
    {
        std::lock_guard lock(mutex);
        callerWentOn = true;
    }
    changed.notify_all();
    Kestrova::Shared::Types::Async::BlockingWait(flushing);

    EXPECT_TRUE(stepSawCallerGoOn) << "the caller waited for the first step";
    EXPECT_NE(firstStep, std::this_thread::get_id());
    EXPECT_EQ(secondStep, firstStep) << "the steps run in order on one worker";
    ASSERT_EQ(given.size(), 2u) << "a failing step does not stop the next";
    EXPECT_LE(given[0], 2000ms);
    EXPECT_LE(given[1], given[0]) << "each step has what is left of the bound";
}

} // namespace reporting_flush_test
