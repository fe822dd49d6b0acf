/*
 * Test support for logging: a sink stores each call it gets and can then throw, and a fixture ties
 * such sinks to the global logger for the length of one test. A test attaches a sink, runs code
 * that logs, then reads the stored entries or rebuilds the text line the logger makes from them.
 * The fixture remembers what it attached and detaches it at tear-down.
 */
#pragma once

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Diagnostics::Logging::Testing {

// A sink that keeps what it receives.
class RecordingLoggingService : public ILoggingService
{
public:
    // IsError tells which write overload filled the entry: Level and Message count for plain
    // messages, Exception, IsHandled and OtherInfo for errors. Both writes fill it by position, so
    // a change of field order must be made there too.
    struct Entry
    {
        bool IsError = false;
        SeverityLevel Level = SeverityLevel::Verbose;
        QString Message;
        std::exception_ptr Exception;
        bool IsHandled = false;
        QString OtherInfo;
        // A copy, since the write gets only a pointer; empty stands for a null pointer.
        std::optional<LogProperties> Properties;
        QString FilePath;
        QString Member;
        int LineNumber = 0;

        // The line Logger::CreateMessage gives this entry.
        QString Line() const
        {
            const LogProperties* properties = Properties ? &*Properties : nullptr;
            return IsError ? Logger::CreateMessage(Exception, IsHandled, OtherInfo, properties, FilePath, Member,
                                                   LineNumber)
                           : Logger::CreateMessage(Level, Message, properties, FilePath, Member, LineNumber);
        }
    };

    explicit RecordingLoggingService(SeverityLevel minimumLevel = SeverityLevel::Verbose, bool throws = false)
        : _minimumLevel(minimumLevel), _throws(throws)
    {
    }

    // Only reported: the writes below do not filter by it, so whatever reaches them is recorded.
    SeverityLevel MinimumLevel() const override { return _minimumLevel; }

    void Write(SeverityLevel level, const QString& message, const LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override
    {
        Entries.push_back({false, level, message, nullptr, false, {},
                           properties ? std::optional(*properties) : std::nullopt, filePath, member, lineNumber});
        // Thrown after the entry is stored, so a test can still see that the call reached a
        // failing sink.
        if (_throws)
            throw std::runtime_error("sink is broken");
    }

    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const LogProperties* properties, const QString& filePath, const QString& member,
               int lineNumber) override
    {
        Entries.push_back({true, SeverityLevel::Verbose, {}, exception, isHandled, otherInfo,
                           properties ? std::optional(*properties) : std::nullopt, filePath, member, lineNumber});
        if (_throws)
            throw std::runtime_error("sink is broken");
    }

    void SetContext(const QString& property, const QVariant& value) override
    {
        // Appends without replacing: setting one property twice leaves two pairs, in call order.
        Context.emplace_back(property, value);
        if (_throws)
            throw std::runtime_error("sink is broken");
    }

    std::vector<Entry> Entries;
    std::vector<std::pair<QString, QVariant>> Context;

private:
    SeverityLevel _minimumLevel;
    bool _throws;
};

// Attaches sinks for one test and detaches them afterwards: Logger is global.
class LoggerFixture : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingLoggingService> AttachSink(SeverityLevel minimumLevel = SeverityLevel::Verbose,
                                                        bool throws = false)
    {
        auto sink = std::make_shared<RecordingLoggingService>(minimumLevel, throws);
        Logger::Attach(sink);
        _attached.push_back(sink);
        return sink;
    }

    // A derived fixture that overrides this must call it, or its sinks stay attached.
    void TearDown() override
    {
        for (const auto& sink : _attached)
            Logger::Detach(sink);
    }

private:
    std::vector<std::shared_ptr<ILoggingService>> _attached;
};

} // namespace Kestrova::Shared::Diagnostics::Logging::Testing
