/*
 * Gathers the parts of one log entry and hands them to the static Write overloads of Logger. The
 * fluent methods change the builder and return it by reference for chaining, while both Write
 * methods are const and leave its contents as they were. Whether an exception is present decides
 * between an error entry and a message entry.
 */
#include "Kv.Shared.Diagnostics/Logging/LogBuilder.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Diagnostics::Logging {

LogBuilder& LogBuilder::WithProperty(const QString& propertyName, const LogValue& propertyValue)
{
    if (propertyName.isNull())
        throw ArgumentNullException(QStringLiteral("propertyName"));
    // Checked before Add, which would throw too but would report its own parameter "name" instead
    // of "propertyName".
    if (_properties.Contains(propertyName))
        throw ArgumentException(
            QStringLiteral("An item with the same key has already been added. Key: %1").arg(propertyName),
            QStringLiteral("propertyName"));
    _properties.Add(propertyName, propertyValue.Text().isNull() ? QStringLiteral("<null>") : propertyValue.Text());
    return *this;
}

LogBuilder& LogBuilder::WithException(std::exception_ptr ex, bool isHandled)
{
    _exception = std::move(ex);
    _isHandled = isHandled;
    return *this;
}

LogBuilder& LogBuilder::As(SeverityLevel level, const QString& description)
{
    // Level and description are set together, so the last of the As calls wins.
    _level = level;
    _description = description;
    return *this;
}

LogBuilder& LogBuilder::AsCritical(const QString& description) { return As(SeverityLevel::Critical, description); }
LogBuilder& LogBuilder::AsError(const QString& description) { return As(SeverityLevel::Error, description); }
LogBuilder& LogBuilder::AsWarning(const QString& description) { return As(SeverityLevel::Warning, description); }
LogBuilder& LogBuilder::AsInformation(const QString& description) { return As(SeverityLevel::Information, description); }
LogBuilder& LogBuilder::AsVerbose(const QString& description) { return As(SeverityLevel::Verbose, description); }

void LogBuilder::Write(std::source_location where) const
{
    if (_exception)
        Logger::Write(_exception, _isHandled, _description, _properties, where);
    else
        Logger::Write(_level, _description, _properties, where);
}

void LogBuilder::Write(SeverityLevel level, const QString& message, std::exception_ptr exception, bool isHandled,
                       const std::optional<LogProperties>& properties, std::source_location where) const
{
    // The sets are not merged: an engaged but empty argument drops the builder's own properties.
    const LogProperties& chosen = properties ? *properties : _properties;
    // isHandled counts only together with the exception argument; the builder's exception goes
    // with its own flag. The level is used only when neither exception is set.
    if (exception)
        Logger::Write(exception, isHandled, message, chosen, where);
    else if (_exception)
        Logger::Write(_exception, _isHandled, message, chosen, where);
    else
        Logger::Write(level, message, chosen, where);
}

} // namespace Kestrova::Shared::Diagnostics::Logging
