#pragma once

#include "Kv.Shared.Diagnostics/Logging/LogProperties.h"
#include "Kv.Shared.Diagnostics/Logging/SeverityLevel.h"

#include <QString>
#include <QVariant>

#include <exception>

namespace Kestrova::Shared::Diagnostics::Logging {

// A log sink. Called from any thread; a null properties pointer is an absent
// map. Logger catches what a sink throws, so one failing sink never keeps an
// entry from the others.
class ILoggingService
{
public:
    virtual ~ILoggingService() = default;

    virtual SeverityLevel MinimumLevel() const = 0;
    // A message entry; the sink applies its own MinimumLevel.
    virtual void Write(SeverityLevel level, const QString& message, const LogProperties* properties,
                       const QString& filePath, const QString& member, int lineNumber) = 0;
    // An error entry; Logger::CreateMessage gives its level and line.
    virtual void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
                       const LogProperties* properties, const QString& filePath, const QString& member,
                       int lineNumber) = 0;
    // A named value the sink attaches to every later entry.
    virtual void SetContext(const QString& property, const QVariant& value) = 0;
};

} // namespace Kestrova::Shared::Diagnostics::Logging
