/*
 * Checks that a LoggerClass adds a WindowId property to what is written through it, while entries
 * from the static Logger stay without one. The id is NoWindow until SetWindowContext is called,
 * and later entries carry the new number.
 */
#include "Kv.Shared.Diagnostics/Logging/LoggerClass.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Diagnostics::Logging {
namespace logger_class_test {

namespace {

using Testing::LoggerFixture;

class LoggerClassTest : public LoggerFixture
{
};

TEST_F(LoggerClassTest, EntriesCarryTheWindowId)
{
    auto sink = AttachSink();
    LoggerClass logger;
    ILogger& starters = logger;
    starters.AsInformation("before").Write();
    static_cast<ILoggerWindowContext&>(logger).SetWindowContext(3);
    // The property is added before the level is chosen, and AsWarning keeps it.
    starters.WithProperty("DocumentId", 9).AsWarning("after").Write();
    Logger::AsInformation("static").Write();
    ASSERT_EQ(sink->Entries.size(), 3u);
    EXPECT_EQ(sink->Entries[0].Properties->Value("WindowId"), "NoWindow");
    EXPECT_EQ(sink->Entries[1].Properties->Value("WindowId"), "3");
    EXPECT_EQ(sink->Entries[1].Properties->Value("DocumentId"), "9");
    EXPECT_FALSE(sink->Entries[2].Properties->Contains("WindowId"));
    // The logger puts WindowId in itself, so adding it again counts as a duplicate name.
    EXPECT_THROW(starters.WithProperty("WindowId", 1), ArgumentException);
}

} // namespace

} // namespace logger_class_test
} // namespace Kestrova::Shared::Diagnostics::Logging
