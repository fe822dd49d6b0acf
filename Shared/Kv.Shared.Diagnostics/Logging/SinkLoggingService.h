#pragma once

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
} // namespace spdlog

namespace Kestrova::Shared::Diagnostics::Logging {

// Writes entries as Logger::CreateMessage lines through one spdlog sink,
// with the context values appended to each entry's properties.
class SinkLoggingService : public ILoggingService
{
public:
    SinkLoggingService(std::shared_ptr<spdlog::sinks::sink> sink, SeverityLevel minimumLevel);
    ~SinkLoggingService() override;

    SeverityLevel MinimumLevel() const override { return _minimumLevel.load(); }
    // Takes effect from the next entry, on any thread.
    void SetMinimumLevel(SeverityLevel level) { _minimumLevel.store(level); }
    void Write(SeverityLevel level, const QString& message, const LogProperties* properties,
               const QString& filePath, const QString& member, int lineNumber) override;
    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const LogProperties* properties, const QString& filePath, const QString& member,
               int lineNumber) override;
    void SetContext(const QString& property, const QVariant& value) override;
    // Writes what the sink still buffers.
    void Flush();

private:
    // The entry's properties followed by the context values it does not name.
    std::optional<LogProperties> WithContext(const LogProperties* properties) const;
    void Emit(SeverityLevel level, const QString& line);

    std::atomic<SeverityLevel> _minimumLevel;
    std::shared_ptr<spdlog::logger> _logger;
    mutable std::mutex _contextMutex;
    LogProperties _context;
};

// Entries on stderr.
class ConsoleLoggingService final : public SinkLoggingService
{
public:
    explicit ConsoleLoggingService(SeverityLevel minimumLevel = SeverityLevel::Information);
};

} // namespace Kestrova::Shared::Diagnostics::Logging
