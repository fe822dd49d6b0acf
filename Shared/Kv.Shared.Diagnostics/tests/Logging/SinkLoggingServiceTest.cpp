#include "Kv.Shared.Diagnostics/Logging/SinkLoggingService.h"

#include "Kv.Shared.Diagnostics/IOException.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    Logger::SetContext("CloudUserId", "u-7");
    Logger::Write(SeverityLevel::Warning, "Unable to get font size", LogProperties{{"Page", "2"}});
    Logger::Write(std::make_exception_ptr(std::runtime_error("boom")), false, "Crashed");
    const std::string output = testing::internal::GetCapturedStderr();
    Logger::Detach(console);
    EXPECT_EQ(output.find("quiet"), std::string::npos);
    EXPECT_NE(output.find("Warning - SinkLoggingServiceTest.cpp - TestBody - Line:"), std::string::npos);
    EXPECT_NE(output.find(" - Unable to get font size - Page:2, CloudUserId:u-7"), std::string::npos);
    EXPECT_NE(output.find("Critical - SinkLoggingServiceTest.cpp"), std::string::npos);
    EXPECT_NE(output.find("Crashed - std::runtime_error: boom - CloudUserId:u-7"), std::string::npos);
}

TEST(FileLoggingServiceTest, WritesIntoItsFileFromTheLevelItIsSetTo)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString path = root.filePath(QStringLiteral("v2/Logs/Log.dat"));
    FileLoggingService file(path, SeverityLevel::Information);
    file.Write(SeverityLevel::Verbose, QStringLiteral("detail"), nullptr, QStringLiteral("a/Boot.cpp"),
               QStringLiteral("DoBootstrap"), 7);
    file.Write(SeverityLevel::Information, QStringLiteral("Starting"), nullptr, QStringLiteral("a/Boot.cpp"),
               QStringLiteral("DoBootstrap"), 8);
    file.SetMinimumLevel(SeverityLevel::Verbose);
    file.Write(SeverityLevel::Verbose, QStringLiteral("now detailed"), nullptr, QStringLiteral("a/Boot.cpp"),
               QStringLiteral("DoBootstrap"), 9);
    file.Flush();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the folders are made";
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("detail -"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Information - Boot.cpp - DoBootstrap - Line:8 - Starting")));
    EXPECT_TRUE(text.contains(QStringLiteral("now detailed")));
}

TEST(FileLoggingServiceTest, AFileThatCannotBeOpenedIsAnIOException)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A folder where the file would be.
    const QString path = root.filePath(QStringLiteral("Log.dat"));
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_THROW(FileLoggingService(path, SeverityLevel::Information), IOException);
}

} // namespace

} // namespace sink_logging_service_test
} // namespace Kestrova::Shared::Diagnostics::Logging
