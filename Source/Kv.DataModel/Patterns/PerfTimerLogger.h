#pragma once

#include "Kv.DataModel/Patterns/PerfTimerLoggerImpl.h"

#include <QString>

namespace Kestrova::Patterns {

// Starts a block timer (see PerfTimerLoggerImpl).
class PerfTimerLogger
{
public:
    // A timer with the property ("name", name).
    static PerfTimerLoggerImpl WithName(const QString& name);
    static PerfTimerLoggerImpl WithProperty(const QString& key, const QString& value);
};

} // namespace Kestrova::Patterns
