/*
 * Checks that a performance timer writes a single log entry when it ends, whether through Dispose
 * or through its destructor. Properties gathered on the timer travel in that entry as text, next
 * to the elapsed milliseconds. The recording sink is attached before the timer is made, and
 * virtual time fixes the duration to be logged.
 */
#include "Kv.DataModel/Patterns/PerfTimerLogger.h"


#include "Patterns/TimeFixture.h"

#include <gtest/gtest.h>

namespace Kestrova::Patterns {
namespace perf_timer_logger_test {

namespace {

using namespace std::chrono_literals;
using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;

class PerfTimerLoggerTest : public Testing::TimeFixture
{
};

TEST_F(PerfTimerLoggerTest, WritesOneVerboseEntryWithTheTimeAndTheProperties)
{
    const auto sink = AttachSink();
    {
        auto timer = PerfTimerLogger::WithName(QStringLiteral("Create Doc Builder View"));
        timer.WithProperty(QStringLiteral("pages"), 12).WithProperty(QStringLiteral("fast"), true);
        Time->Advance(1250ms);
        EXPECT_TRUE(sink->Entries.empty());
        // The first call writes the entry. The second call and the destructor at the end of the
        // block must add nothing, which the size check below proves.
        timer.Dispose();
        timer.Dispose();
    }
    ASSERT_EQ(sink->Entries.size(), 1u);
    const auto& entry = sink->Entries[0];
    EXPECT_EQ(entry.Level, SeverityLevel::Verbose);
    EXPECT_EQ(entry.Message, QStringLiteral("Performance Timer"));
    EXPECT_EQ(entry.Member, QStringLiteral("Dispose"));
    // Values arrive as strings whatever type they were given as: 1250 ms becomes "1250", the
    // integer 12 "12" and the boolean "true".
    EXPECT_EQ(*entry.Properties, (LogProperties{{QStringLiteral("time in milliseconds"), QStringLiteral("1250")},
                                                {QStringLiteral("name"), QStringLiteral("Create Doc Builder View")},
                                                {QStringLiteral("pages"), QStringLiteral("12")},
                                                {QStringLiteral("fast"), QStringLiteral("true")}}));
}

TEST_F(PerfTimerLoggerTest, WithoutPropertiesOnlyTheTimeIsLoggedAtDestruction)
{
    const auto sink = AttachSink();
    {
        // Built directly, without a name, so the entry has no "name" property either.
        PerfTimerLoggerImpl timer;
        Time->Advance(3ms);
    }
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(*sink->Entries[0].Properties, (LogProperties{{QStringLiteral("time in milliseconds"), QStringLiteral("3")}}));
}

TEST_F(PerfTimerLoggerTest, AnAbsentValueIsWrittenAsNullAndARepeatedKeyKeepsItsFirstValue)
{
    const auto sink = AttachSink();
    {
        auto timer = PerfTimerLogger::WithProperty(QStringLiteral("file"), QStringLiteral("a.pdf"));
        timer.WithProperty(QStringLiteral("other"), nullptr);
        timer.WithProperty(QStringLiteral("file"), QStringLiteral("b.pdf"));
    }
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("file")), QStringLiteral("a.pdf"));
    EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("other")), QStringLiteral("<null>"));
    // The three are the time, "file" and "other"; the second "file" neither replaced the first nor
    // added an entry.
    EXPECT_EQ(sink->Entries[0].Properties->Count(), 3);
}

} // namespace

} // namespace perf_timer_logger_test
} // namespace Kestrova::Patterns
