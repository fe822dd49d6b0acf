/*
 * Checks the Track helpers, which turn a failed web call, a web request, a failed conversion or a
 * free event into one log entry with named properties. Each test attaches a recording sink, calls
 * the helpers and reads the entries back. The caller in an entry is the test itself, not the
 * helper, and secrets and long texts are dealt with before the sink gets them.
 */
#include "Kv.Shared.Diagnostics/Logging/Logging.h"

#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Shared::Diagnostics::Logging {
namespace logging_test {

namespace {

using Testing::LoggerFixture;

// Only the type is used. Its full name, with this namespace, is expected as a text below, so
// renaming or moving it changes that text.
struct CloudRecord
{
};

class LoggingTest : public LoggerFixture
{
};

TEST_F(LoggingTest, WebServiceExceptionWithoutErrorIsAnErrorMessage)
{
    auto sink = AttachSink();
    // No error is passed, so this is a plain message at level Error with the event name as its
    // Message; given an error, as in the next test, the name goes into OtherInfo.
    Logging::TrackWebServiceException("https://api/x", "NotFound - gone", "c-1");
    ASSERT_EQ(sink->Entries.size(), 1u);
    const auto& entry = sink->Entries[0];
    EXPECT_FALSE(entry.IsError);
    EXPECT_EQ(entry.Level, SeverityLevel::Error);
    EXPECT_EQ(entry.Message, "WebServiceException");
    EXPECT_EQ(entry.Member, "TestBody");
    EXPECT_TRUE(entry.Line().endsWith(" - WebServiceException - Uri:https://api/x, Response:NotFound - gone, "
                                      "Correlation:c-1"));
}

TEST_F(LoggingTest, WebServiceExceptionWithErrorIsAHandledErrorEntry)
{
    auto sink = AttachSink();
    Logging::TrackWebServiceException("u", "r", "c", std::make_exception_ptr(std::runtime_error("timeout")));
    ASSERT_EQ(sink->Entries.size(), 1u);
    const auto& entry = sink->Entries[0];
    EXPECT_TRUE(entry.IsError);
    EXPECT_TRUE(entry.IsHandled);
    EXPECT_EQ(entry.OtherInfo, "WebServiceException");
    EXPECT_TRUE(entry.Line().startsWith("Error - LoggingTest.cpp - TestBody - Line:"));
    EXPECT_TRUE(entry.Line().contains(" - WebServiceException - std::runtime_error: timeout - Uri:u, Response:r, "
                                      "Correlation:c"));
}

TEST_F(LoggingTest, TrackEventNamesPropertiesByPosition)
{
    auto sink = AttachSink();
    // The values have no names of their own, so each is named by its index: a becomes Property0.
    // With no values, as in the next call, the line still ends in a separator.
    Logging::TrackEvent(SeverityLevel::Information, "Opened", {"a", "b", "c"});
    Logging::TrackEvent(SeverityLevel::Verbose, "Empty");
    ASSERT_EQ(sink->Entries.size(), 2u);
    EXPECT_TRUE(sink->Entries[0].Line().endsWith(" - Opened - Property0:a, Property1:b, Property2:c"));
    EXPECT_TRUE(sink->Entries[1].Line().endsWith(" - Empty - "));
}

TEST_F(LoggingTest, EventsHaveTheirFixedNamesLevelsAndProperties)
{
    auto sink = AttachSink();
    Logging::TrackWebEvent("https://api/y", "GET", "c-2");
    Logging::TrackSerializationFailedEvent(typeid(CloudRecord), "bad json", "{");
    Logging::TrackDataToDtoTranslationFailedEvent(typeid(CloudRecord));
    ASSERT_EQ(sink->Entries.size(), 3u);
    EXPECT_EQ(sink->Entries[0].Level, SeverityLevel::Information);
    EXPECT_EQ(sink->Entries[0].Message, "WebRequest");
    EXPECT_EQ(sink->Entries[0].Properties->Value(Logging::TypePropertyName), "GET");
    EXPECT_EQ(sink->Entries[1].Level, SeverityLevel::Error);
    EXPECT_EQ(sink->Entries[1].Message, "SerializationFailed");
    EXPECT_EQ(sink->Entries[1].Properties->Value("Type"),
              "Kestrova::Shared::Diagnostics::Logging::logging_test::(anonymous namespace)::CloudRecord");
    EXPECT_EQ(sink->Entries[1].Properties->Value("Json"), "{");
    EXPECT_EQ(sink->Entries[2].Message, "DataToDtoTranslationFailed");
    EXPECT_EQ(sink->Entries[2].Level, SeverityLevel::Error);
}

TEST_F(LoggingTest, TokensAreRedactedAndLongTextsCut)
{
    auto sink = AttachSink();
    // The 9000 blanks make the body too long to be logged whole, while the tokens stand at its
    // start, in the part that is kept.
    const QString body = R"({"access_token":"secret-a","refresh_token":"secret-r"})" + QString(9000, QLatin1Char(' '));
    Logging::TrackWebServiceException("https://id/token?password=pw", "OK - " + body, "c");
    Logging::TrackSerializationFailedEvent(typeid(CloudRecord), "m", body);
    Logging::TrackEvent(SeverityLevel::Warning, "Headers", {"Authorization: Bearer abc"});
    Logging::TrackWebServiceException("u", "r", "c", std::make_exception_ptr(std::runtime_error("x")));
    ASSERT_EQ(sink->Entries.size(), 4u);
    for (const auto& entry : sink->Entries) {
        const QString line = entry.Line();
        EXPECT_FALSE(line.contains("secret") || line.contains("pw") || line.contains("abc")) << line.toStdString();
        // The allowance of 40 covers the note about the cut, which has 21 characters besides its
        // number: 25 with a number of four digits.
        for (const auto& [name, value] : *entry.Properties)
            EXPECT_LE(value.size(), LogRedaction::MaxTextLength + 40) << name.toStdString();
    }
    EXPECT_EQ(sink->Entries[0].Properties->Value("Uri"), "https://id/token?password=***");
    EXPECT_TRUE(sink->Entries[1].Properties->Value("Json").endsWith("characters cut]"));
}

} // namespace

} // namespace logging_test
} // namespace Kestrova::Shared::Diagnostics::Logging
