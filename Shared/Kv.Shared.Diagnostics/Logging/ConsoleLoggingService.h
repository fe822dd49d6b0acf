#pragma once

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"

#include <memory>
#include <mutex>
#include <optional>

namespace spdlog {
class logger;
}

namespace Kestrova::Shared::Diagnostics::Logging {

// Writes entries as Logger::CreateMessage lines to stderr through spdlog,
// with the context values appended to each entry's properties.
class ConsoleLoggingService : public ILoggingService
{
public:
    explicit ConsoleLoggingService(SeverityLevel minimumLevel = SeverityLevel::Information);
    ~ConsoleLoggingService() override;

    SeverityLevel MinimumLevel() const override { return _minimumLevel; }
    void Write(SeverityLevel level, const QString& message, const LogProperties* properties,
               const QString& filePath, const QString& member, int lineNumber) override;
    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const LogProperties* properties, const QString& filePath, const QString& member,
               int lineNumber) override;
    void SetContext(const QString& property, const QVariant& value) override;

private:
    // The entry's properties followed by the context values it does not name.
    std::optional<LogProperties> WithContext(const LogProperties* properties) const;
    void Emit(SeverityLevel level, const QString& line);

    const SeverityLevel _minimumLevel;
    std::shared_ptr<spdlog::logger> _logger;
    mutable std::mutex _contextMutex;
    LogProperties _context;
};

} // namespace Kestrova::Shared::Diagnostics::Logging
