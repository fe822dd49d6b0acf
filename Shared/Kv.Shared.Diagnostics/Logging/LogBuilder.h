#pragma once

#include "Kv.Shared.Diagnostics/Logging/LogProperties.h"
#include "Kv.Shared.Diagnostics/Logging/LogValue.h"
#include "Kv.Shared.Diagnostics/Logging/SeverityLevel.h"

#include <QString>

#include <exception>
#include <optional>
#include <source_location>

namespace Kestrova::Shared::Diagnostics::Logging {

// One log entry, filled fluently and written once:
//
//   Logger::WithException(std::current_exception()).AsError("Unable to save").Write();
//   Logger::AsWarning("Page not found").WithProperty("PageId", id).Write();
//
// With an error object the entry is an error entry and its description goes
// as otherInfo; the builder's level is then not used.
class LogBuilder
{
public:
    LogBuilder() = default;

    // Absent values are stored as "<null>". Throws ArgumentNullException for
    // a null name and ArgumentException for a name already held.
    LogBuilder& WithProperty(const QString& propertyName, const LogValue& propertyValue);
    LogBuilder& WithException(std::exception_ptr ex, bool isHandled = true);
    LogBuilder& AsCritical(const QString& description);
    LogBuilder& AsError(const QString& description);
    LogBuilder& AsWarning(const QString& description);
    LogBuilder& AsInformation(const QString& description);
    LogBuilder& AsVerbose(const QString& description);

    void Write(std::source_location where = std::source_location::current()) const;
    // Level and message from the arguments; the exception and properties
    // given here replace the builder's own.
    void Write(SeverityLevel level, const QString& message, std::exception_ptr exception = nullptr,
               bool isHandled = true, const std::optional<LogProperties>& properties = std::nullopt,
               std::source_location where = std::source_location::current()) const;

    SeverityLevel Level() const { return _level; }
    const QString& Description() const { return _description; }
    const std::exception_ptr& Exception() const { return _exception; }
    bool IsHandled() const { return _isHandled; }
    const LogProperties& Properties() const { return _properties; }

private:
    LogBuilder& As(SeverityLevel level, const QString& description);

    SeverityLevel _level = SeverityLevel::Verbose;
    QString _description = QStringLiteral("");
    std::exception_ptr _exception;
    bool _isHandled = true;
    LogProperties _properties;
};

} // namespace Kestrova::Shared::Diagnostics::Logging
