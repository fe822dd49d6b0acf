/*
 * Checks that a console sink attached to Logger prints entries from its minimum level up to stderr
 * and adds the stored context after an entry's own properties.
 */
#include "Kv.Shared.Diagnostics/Logging/SinkLoggingService.h"

#include "KvTesting/RecordingLoggingService.h"


#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Shared::Diagnostics::Logging {
namespace sink_logging_service_test {

namespace {

TEST(ConsoleLoggingServiceTest, WritesLinesAtOrAboveItsMinimumLevelToStderr)
{
    auto console = std::make_shared<ConsoleLoggingService>(SeverityLevel::Warning);
    Logger::Attach(console);
    testing::internal::CaptureStderr();
    Logger::Write(SeverityLevel::Information, "quiet");
    // Context set once goes into later lines: Page:2 comes first, then CloudUserId, and the error,
    // which has no properties, shows CloudUserId alone.
    Logger::SetContext("CloudUserId", "u-7");
    Logger::Write(SeverityLevel::Warning, "Unable to get font size", LogProperties{{"Page", "2"}});
    Logger::Write(std::make_exception_ptr(std::runtime_error("boom")), false, "Crashed");
    const std::string output = testing::internal::GetCapturedStderr();
    // No fixture cleans up here; without this call the console would stay attached to the static
    // Logger for the tests that follow.
    Logger::Detach(console);
    EXPECT_EQ(output.find("quiet"), std::string::npos);
    EXPECT_NE(output.find("Warning - SinkLoggingServiceTest.cpp - TestBody - Line:"), std::string::npos);
    EXPECT_NE(output.find(" - Unable to get font size - Page:2, CloudUserId:u-7"), std::string::npos);
    EXPECT_NE(output.find("Critical - SinkLoggingServiceTest.cpp"), std::string::npos);
    EXPECT_NE(output.find("Crashed - std::runtime_error: boom - CloudUserId:u-7"), std::string::npos);
}

} // namespace

} // namespace sink_logging_service_test
} // namespace Kestrova::Shared::Diagnostics::Logging
