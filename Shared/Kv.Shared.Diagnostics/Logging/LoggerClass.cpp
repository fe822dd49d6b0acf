/*
 * Starts log entries that already carry one window's id. The public starters take a new builder
 * from GetLogger, add their own part and return it. The id is read when the builder is made, so
 * SetWindowContext has to run before the entries that need it.
 */
#include "Kv.Shared.Diagnostics/Logging/LoggerClass.h"

namespace Kestrova::Shared::Diagnostics::Logging {

void LoggerClass::SetWindowContext(std::int32_t windowId)
{
    _windowId = QString::number(windowId);
}

LogBuilder LoggerClass::GetLogger() const
{
    LogBuilder builder;
    builder.WithProperty(QStringLiteral("WindowId"), _windowId);
    return builder;
}

LogBuilder LoggerClass::WithProperty(const QString& propertyName, const LogValue& propertyValue)
{
    // The chained result is cast to an rvalue so the returned builder can be constructed by move
    // before the temporary from GetLogger ends.
    return std::move(GetLogger().WithProperty(propertyName, propertyValue));
}

LogBuilder LoggerClass::WithException(std::exception_ptr e, bool isHandled)
{
    return std::move(GetLogger().WithException(std::move(e), isHandled));
}

LogBuilder LoggerClass::AsCritical(const QString& description) { return std::move(GetLogger().AsCritical(description)); }
LogBuilder LoggerClass::AsError(const QString& description) { return std::move(GetLogger().AsError(description)); }
LogBuilder LoggerClass::AsWarning(const QString& description) { return std::move(GetLogger().AsWarning(description)); }
LogBuilder LoggerClass::AsInformation(const QString& description) { return std::move(GetLogger().AsInformation(description)); }
LogBuilder LoggerClass::AsVerbose(const QString& description) { return std::move(GetLogger().AsVerbose(description)); }

} // namespace Kestrova::Shared::Diagnostics::Logging
