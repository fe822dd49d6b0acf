/*
 * Checks the fluent path of a log entry: a starter on Logger sets level and description,
 * WithProperty and WithException add to the builder, and Write hands the result to the attached
 * sinks. The tests read it back from a recording sink, which has to be attached before the write.
 * Tests without a sink look at the builder alone.
 */
#include "Kv.Shared.Diagnostics/Logging/LogBuilder.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <stdexcept>

namespace Kestrova::Shared::Diagnostics::Logging {
namespace log_builder_test {

namespace {

using Testing::LoggerFixture;

class LogBuilderTest : public LoggerFixture
{
};

TEST_F(LogBuilderTest, LevelStartersSetLevelAndDescription)
{
    struct Case
    {
        LogBuilder builder;
        SeverityLevel level;
    };
    const Case cases[] = {
        {Logger::AsCritical("d"), SeverityLevel::Critical}, {Logger::AsError("d"), SeverityLevel::Error},
        {Logger::AsWarning("d"), SeverityLevel::Warning},   {Logger::AsInformation("d"), SeverityLevel::Information},
        {Logger::AsVerbose("d"), SeverityLevel::Verbose},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.builder.Level(), c.level);
        EXPECT_EQ(c.builder.Description(), "d");
    }
    // With no starter the builder is Verbose and handled. Its description is empty but not null, a
    // difference that shows for property values, where a null text is printed as <null>.
    const LogBuilder fresh = Logger::Log();
    EXPECT_EQ(fresh.Level(), SeverityLevel::Verbose);
    EXPECT_TRUE(fresh.Description().isEmpty());
    EXPECT_FALSE(fresh.Description().isNull());
    EXPECT_TRUE(fresh.IsHandled());
}

TEST_F(LogBuilderTest, MessageEntryCarriesPropertiesInOrderAndTheCaller)
{
    auto sink = AttachSink();
    // The expected number is that of the next source line, so the whole write has to stay on one
    // line directly below; a line put between them makes the test fail.
    const int line = __LINE__ + 1;
    Logger::AsWarning("Page not found").WithProperty("DocumentId", 42).WithProperty("Page", QString()).Write();
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Line(),
              QStringLiteral("Warning - LogBuilderTest.cpp - TestBody - Line:%1 - Page not found - DocumentId:42, "
                             "Page:<null>")
                  .arg(line));
}

TEST_F(LogBuilderTest, WithExceptionMakesAnErrorEntryWithTheDescriptionAsOtherInfo)
{
    auto sink = AttachSink();
    const auto error = std::make_exception_ptr(std::runtime_error("disk full"));
    Logger::AsError("Unable to save").WithException(error).Write();
    // The argument false marks the error as unhandled, and that outranks the starter: the entry
    // reads Critical although AsError began it.
    Logger::AsError("Unable to save").WithException(error, false).Write();
    ASSERT_EQ(sink->Entries.size(), 2u);
    EXPECT_TRUE(sink->Entries[0].IsError);
    EXPECT_EQ(sink->Entries[0].OtherInfo, "Unable to save");
    EXPECT_TRUE(sink->Entries[0].Line().startsWith("Error - LogBuilderTest.cpp - TestBody - Line:"));
    // The closing separator after the error text belongs to the property section, which is there
    // though no property was added.
    EXPECT_TRUE(sink->Entries[0].Line().contains(" - Unable to save - std::runtime_error: disk full - "));
    EXPECT_TRUE(sink->Entries[1].Line().startsWith("Critical - "));
}

TEST_F(LogBuilderTest, WriteWithLevelAndMessageIgnoresTheBuildersOwn)
{
    auto sink = AttachSink();
    LogBuilder builder = Logger::AsVerbose("own");
    builder.WithProperty("a", "1");
    // Without properties of its own this call uses the builder's a=1; the next one passes a set,
    // which replaces the builder's instead of being merged with it.
    builder.Write(SeverityLevel::Error, "given");
    builder.Write(SeverityLevel::Error, "given", nullptr, true, LogProperties{{"b", "2"}});
    // With an error the given text goes into OtherInfo, and false makes the entry unhandled.
    builder.Write(SeverityLevel::Error, "failed", std::make_exception_ptr(std::runtime_error("x")), false);
    ASSERT_EQ(sink->Entries.size(), 3u);
    EXPECT_EQ(sink->Entries[0].Level, SeverityLevel::Error);
    EXPECT_EQ(sink->Entries[0].Message, "given");
    EXPECT_EQ(sink->Entries[0].Properties->Value("a"), "1");
    EXPECT_EQ(sink->Entries[1].Properties->Value("b"), "2");
    EXPECT_FALSE(sink->Entries[1].Properties->Contains("a"));
    EXPECT_TRUE(sink->Entries[2].IsError);
    EXPECT_FALSE(sink->Entries[2].IsHandled);
    EXPECT_EQ(sink->Entries[2].OtherInfo, "failed");
}

TEST_F(LogBuilderTest, WritingTwiceWritesTwoEqualEntries)
{
    auto sink = AttachSink();
    // Write leaves the builder as it was, so it can be called on a const builder and repeated.
    const LogBuilder builder = Logger::AsInformation("twice");
    builder.Write();
    builder.Write();
    ASSERT_EQ(sink->Entries.size(), 2u);
    EXPECT_EQ(sink->Entries[0].Message, sink->Entries[1].Message);
}

TEST_F(LogBuilderTest, PropertyNamesMustBePresentAndUnique)
{
    LogBuilder builder;
    // WithProperty changes the builder in place: the result is dropped here, yet the second Id is
    // seen as a duplicate.
    builder.WithProperty("Id", 1);
    EXPECT_THROW(builder.WithProperty("Id", 2), ArgumentException);
    // EXPECT_THROW would not give access to ParamName, hence the try block; ADD_FAILURE covers the
    // case in which nothing is thrown.
    try {
        builder.WithProperty(QString(), 1);
        ADD_FAILURE() << "no error raised";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "propertyName");
    }
}

TEST_F(LogBuilderTest, ValuesHaveStableInvariantTextForms)
{
    enum class Plain { A = 3 };
    const QUuid id("{12345678-1234-1234-1234-123456789abc}");
    LogBuilder builder;
    // The expected texts are fixed whatever the machine's locale: 1.5 has a point. An enum is
    // written as its number, a uuid without braces, and both nullptr and an empty optional as
    // <null>.
    builder.WithProperty("double", 1.5)
        .WithProperty("int", -7)
        .WithProperty("big", 1234567890123LL)
        .WithProperty("bool", true)
        .WithProperty("enum", Plain::A)
        .WithProperty("uuid", id)
        .WithProperty("none", nullptr)
        .WithProperty("optional", std::optional<int>())
        .WithProperty("text", "Grüße");
    const LogProperties& p = builder.Properties();
    EXPECT_EQ(p.Value("double"), "1.5");
    EXPECT_EQ(p.Value("int"), "-7");
    EXPECT_EQ(p.Value("big"), "1234567890123");
    EXPECT_EQ(p.Value("bool"), "true");
    EXPECT_EQ(p.Value("enum"), "3");
    EXPECT_EQ(p.Value("uuid"), "12345678-1234-1234-1234-123456789abc");
    EXPECT_EQ(p.Value("none"), "<null>");
    EXPECT_EQ(p.Value("optional"), "<null>");
    EXPECT_EQ(p.Value("text"), QString::fromUtf8("Grüße"));
}

} // namespace

} // namespace log_builder_test
} // namespace Kestrova::Shared::Diagnostics::Logging
