/*
 * Measures a labelled stopwatch against virtual time: a test advances the clock by hand between
 * calls and then reads Elapsed, so the expected durations are exact and no real waiting takes
 * place.
 */
#include "Kv.DataModel/Patterns/CodeTimer.h"

#include "Patterns/TimeFixture.h"

#include <gtest/gtest.h>

namespace Kestrova::Patterns {
namespace code_timer_test {

namespace {

using namespace std::chrono_literals;

class CodeTimerTest : public Testing::TimeFixture
{
};

TEST_F(CodeTimerTest, RunsFromConstructionAndPausesKeepTheTime)
{
    CodeTimer timer(QStringLiteral("Open"));
    EXPECT_EQ(timer.DebugHeader(), QStringLiteral("Open - "));
    Time->Advance(100ms);
    EXPECT_EQ(timer.Elapsed(), 100ms);

    timer.Pause();
    Time->Advance(50ms);
    EXPECT_EQ(timer.Elapsed(), 100ms);
    timer.Resume();
    Time->Advance(20ms);
    // Resuming a running timer changes nothing.
    timer.Resume();
    Time->Advance(5ms);
    // 100 ms before the pause, then 20 and 5 after the resume, make 125; the 50 ms spent paused
    // are left out.
    EXPECT_EQ(timer.Elapsed(), 125ms);
}

TEST_F(CodeTimerTest, RestartAndResetStartFromZero)
{
    CodeTimer timer(QStringLiteral("   "));
    EXPECT_FALSE(timer.DebugHeader().has_value());
    Time->Advance(30ms);
    timer.Restart();
    Time->Advance(10ms);
    EXPECT_EQ(timer.Elapsed(), 10ms);

    timer.MarkDumpReset(QStringLiteral("ignored"));
    Time->Advance(7ms);
    EXPECT_EQ(timer.Elapsed(), 7ms);

    // Unlike Restart, this also stops the timer, so the next 7 ms leave it at zero.
    timer.StopAndReset();
    Time->Advance(7ms);
    EXPECT_EQ(timer.Elapsed(), 0ms);
    EXPECT_FALSE(CodeTimer(QString()).DebugHeader().has_value());
}

} // namespace

} // namespace code_timer_test
} // namespace Kestrova::Patterns
