/*
 * An abstract interface whose starters each return a LogBuilder by value, so the caller owns the
 * entry and goes on chaining on it. The entry is handed to Logger when Write is called on that
 * builder.
 */
#pragma once

#include "Kv.Shared.Diagnostics/Logging/LogBuilder.h"

namespace Kestrova::Shared::Diagnostics::Logging {

// The fluent starters of a log entry, as an injectable service.
class ILogger
{
public:
    virtual ~ILogger() = default;

    virtual LogBuilder WithProperty(const QString& propertyName, const LogValue& propertyValue) = 0;
    virtual LogBuilder WithException(std::exception_ptr e, bool isHandled = true) = 0;
    virtual LogBuilder AsCritical(const QString& description) = 0;
    virtual LogBuilder AsError(const QString& description) = 0;
    virtual LogBuilder AsWarning(const QString& description) = 0;
    virtual LogBuilder AsInformation(const QString& description) = 0;
    virtual LogBuilder AsVerbose(const QString& description) = 0;
};

} // namespace Kestrova::Shared::Diagnostics::Logging
