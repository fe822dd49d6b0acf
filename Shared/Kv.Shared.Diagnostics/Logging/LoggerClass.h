#pragma once

#include "Kv.Shared.Diagnostics/Logging/ILogger.h"
#include "Kv.Shared.Diagnostics/Logging/ILoggerWindowContext.h"

namespace Kestrova::Shared::Diagnostics::Logging {

// The logger of one window scope: every entry started through it carries the
// property "WindowId", "NoWindow" until the window model sets the id.
class LoggerClass : public ILogger, public ILoggerWindowContext
{
public:
    LoggerClass() = default;

    void SetWindowContext(std::int32_t windowId) override;

    LogBuilder WithProperty(const QString& propertyName, const LogValue& propertyValue) override;
    LogBuilder WithException(std::exception_ptr e, bool isHandled = true) override;
    LogBuilder AsCritical(const QString& description) override;
    LogBuilder AsError(const QString& description) override;
    LogBuilder AsWarning(const QString& description) override;
    LogBuilder AsInformation(const QString& description) override;
    LogBuilder AsVerbose(const QString& description) override;

private:
    LogBuilder GetLogger() const;

    QString _windowId = QStringLiteral("NoWindow");
};

} // namespace Kestrova::Shared::Diagnostics::Logging
