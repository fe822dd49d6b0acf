/*
 * Checks the static Logger: how it builds the text of a message or an error, and how it passes
 * entries and context to the attached sinks. A text producer runs only if a sink records the
 * level, and a sink that throws does not keep the entry from the others. The attached sinks are
 * shared by all callers and threads, so the tests count on starting with no sink left over from an
 * earlier one.
 */
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Kestrova::Shared::Diagnostics::Logging {
namespace logger_test {

namespace {

using Testing::LoggerFixture;
using Testing::RecordingLoggingService;

class LoggerTest : public LoggerFixture
{
};

TEST_F(LoggerTest, MessageLineCarriesLevelFileMemberLineAndMessage)
{
    EXPECT_EQ(Logger::CreateMessage(SeverityLevel::Warning, "Unable to get font size from annotation", nullptr,
                                    "Shared/Kv.Shared.Document/FreeTextReader.cpp", "CopyData", 84),
              "Warning - FreeTextReader.cpp - CopyData - Line:84 - Unable to get font size from annotation");
    // Without a call site, file and member stay empty and the line is 0, but their separators
    // remain. A null property set leaves its section out, while an empty one still adds a closing
    // separator.
    EXPECT_EQ(Logger::CreateMessage(SeverityLevel::Information, "Hi"), "Information -  -  - Line:0 - Hi");
    const LogProperties empty;
    EXPECT_EQ(Logger::CreateMessage(SeverityLevel::Information, "Hi", &empty), "Information -  -  - Line:0 - Hi - ");
    const LogProperties properties{{"documentId", "42"}, {"pageId", "7"}};
    // The file name is cut from the path at backslashes as well as at slashes.
    EXPECT_EQ(Logger::CreateMessage(SeverityLevel::Verbose, "Opened", &properties, "C:\\a\\b.cs", "Open", 3),
              "Verbose - b.cs - Open - Line:3 - Opened - documentId:42, pageId:7");
}

TEST_F(LoggerTest, WriteTakesTheCallerFromTheCallSite)
{
    auto sink = AttachSink();
    // Keep the write directly below: the expected line number is this line plus one.
    const int line = __LINE__ + 1;
    Logger::Write(SeverityLevel::Warning, "Unable to get font size from annotation");
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Line(),
              QStringLiteral("Warning - LoggerTest.cpp - TestBody - Line:%1 - Unable to get font size from annotation")
                  .arg(line));
    EXPECT_EQ(sink->Entries[0].FilePath, "Shared/Kv.Shared.Diagnostics/tests/Logging/LoggerTest.cpp");
    // No properties were passed, so the entry holds none at all, not an empty set.
    EXPECT_FALSE(sink->Entries[0].Properties.has_value());
}

TEST_F(LoggerTest, ErrorLineIsErrorWhenHandledAndCriticalWhenNot)
{
    const auto error = std::make_exception_ptr(InvalidOperationException("Not open."));
    const QString text = "Kestrova::Shared::Diagnostics::InvalidOperationException: Not open.";
    EXPECT_EQ(Logger::CreateMessage(error, true, "Unable to save", nullptr, "a/Saver.cpp", "Save", 9),
              "Error - Saver.cpp - Save - Line:9 - Unable to save - " + text);
    EXPECT_EQ(Logger::CreateMessage(error, false, "Unable to save", nullptr, "a/Saver.cpp", "Save", 9),
              "Critical - Saver.cpp - Save - Line:9 - Unable to save - " + text);
    // With no text given, that section is left out and the error follows the line number directly.
    EXPECT_EQ(Logger::CreateMessage(error, true), "Error -  -  - Line:0 - " + text);
}

TEST_F(LoggerTest, CleanExceptionMessageRemovesStackNoise)
{
    // Of the six lines two stay: the message and the frame X.Y(). The frame that has just a base
    // address, the rethrow helper, the end-of-trace marker and the inner-exception marker are
    // removed, along with the blanks at the end.
    const QString raw = "Kestrova.Oops: bad\n   at Kestrova.App.dll!<BaseAddress>+0x1a2b3c\n   at std::rethrow_exception()"
                        "\n--- End of stack trace from previous location where exception was thrown ---\n   at X.Y()"
                        "\n Exception_EndOfInnerExceptionStack  ";
    EXPECT_EQ(Logger::CleanExceptionMessage(raw), "Kestrova.Oops: bad\n   at X.Y()");
}

TEST_F(LoggerTest, WithoutSinksEverythingIsANoOp)
{
    EXPECT_NO_THROW(Logger::Write(SeverityLevel::Error, "x"));
    EXPECT_NO_THROW(Logger::Write(std::make_exception_ptr(std::runtime_error("x")), false));
    EXPECT_NO_THROW(Logger::SetContext("CloudUserId", 5));
    EXPECT_NO_THROW(Logger::AsError("x").WithProperty("a", 1).Write());
    EXPECT_EQ(Logger::GetLogger<RecordingLoggingService>(), nullptr);
}

TEST_F(LoggerTest, AttachIsIdempotentAndDetachSkipsTheSink)
{
    auto first = AttachSink();
    auto second = AttachSink();
    // The sink is already attached, so this adds nothing and entry one reaches it once; the second
    // Detach below is likewise without effect.
    Logger::Attach(first);
    Logger::Write(SeverityLevel::Information, "one");
    EXPECT_EQ(first->Entries.size(), 1u);
    // Both sinks have the same type; the one attached first is returned.
    EXPECT_EQ(Logger::GetLogger<RecordingLoggingService>(), first);
    Logger::Detach(first);
    Logger::Detach(first);
    Logger::Write(SeverityLevel::Information, "two");
    EXPECT_EQ(first->Entries.size(), 1u);
    EXPECT_EQ(second->Entries.size(), 2u);
    Logger::SetContext("CloudUserId", "u-1");
    ASSERT_EQ(second->Context.size(), 1u);
    EXPECT_EQ(second->Context[0].second.toString(), "u-1");
}

TEST_F(LoggerTest, ProducerRunsOnceAndOnlyWhenSomeSinkRecordsTheLevel)
{
    // Two sinks accept Error, so a count of 1 after the last write shows that the text is produced
    // once and shared. Warning lies below both levels, so the producer is not run for it.
    AttachSink(SeverityLevel::Error);
    AttachSink(SeverityLevel::Error);
    int calls = 0;
    const auto producer = [&] {
        ++calls;
        return QStringLiteral("expensive");
    };
    Logger::Write(SeverityLevel::Warning, producer);
    EXPECT_EQ(calls, 0);
    Logger::Write(SeverityLevel::Error, producer);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoggerTest, AFailingSinkDoesNotKeepTheEntryFromTheOthers)
{
    auto broken = AttachSink(SeverityLevel::Verbose, true);
    auto healthy = AttachSink();
    // Sink failures are noted on stderr, so the capture must begin before the first write.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Logger::Write(SeverityLevel::Error, "message"));
    EXPECT_NO_THROW(Logger::Write(SeverityLevel::Error, [] { return QStringLiteral("produced"); }));
    EXPECT_NO_THROW(Logger::Write(std::make_exception_ptr(std::runtime_error("x")), true, "handled"));
    EXPECT_NO_THROW(Logger::SetContext("k", 1));
    const std::string noted = testing::internal::GetCapturedStderr();
    // The broken sink has all three entries too: it records them before it fails, and a failure
    // does not detach it.
    EXPECT_EQ(broken->Entries.size(), 3u);
    EXPECT_EQ(healthy->Entries.size(), 3u);
    EXPECT_EQ(healthy->Context.size(), 1u);
    EXPECT_NE(noted.find("a log sink failed: sink is broken"), std::string::npos);
}

TEST_F(LoggerTest, ErrorEntriesAreRedactedBeforeAnySinkSeesThem)
{
    auto sink = AttachSink();
    Logger::Write(std::make_exception_ptr(std::runtime_error("x")), true, "Refresh failed: refresh_token=abc",
                  LogProperties{{"Authorization", "Bearer abc"}, {"Body", R"({"access_token":"t"})"}});
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].OtherInfo, "Refresh failed: refresh_token=***");
    EXPECT_EQ(sink->Entries[0].Properties->Value("Authorization"), "***");
    EXPECT_EQ(sink->Entries[0].Properties->Value("Body"), R"({"access_token":"***"})");
    // The error's own message is redacted as well, and already when the text is built, without a
    // sink being involved.
    EXPECT_EQ(Logger::CreateMessage(std::make_exception_ptr(std::runtime_error("password=p")), true),
              "Error -  -  - Line:0 - std::runtime_error: password=***");
}

TEST_F(LoggerTest, AttachingWhileOtherThreadsWriteIsSafe)
{
    // There are no expectations here: the test passes when the loop ends and the writer can be
    // joined, with no crash or deadlock on the way.
    auto sink = std::make_shared<RecordingLoggingService>(SeverityLevel::Critical);
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        while (!stop)
            Logger::Write(SeverityLevel::Verbose, "busy");
    });
    for (int i = 0; i < 1000; ++i) {
        Logger::Attach(sink);
        Logger::Detach(sink);
    }
    // The flag has to be set before join, or the writer would loop on and join would not return.
    stop = true;
    writer.join();
}

} // namespace

} // namespace logger_test
} // namespace Kestrova::Shared::Diagnostics::Logging
