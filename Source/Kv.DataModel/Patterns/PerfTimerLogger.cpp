/*
 * Makes timers that are already running and carry a first property.
 */
#include "Kv.DataModel/Patterns/PerfTimerLogger.h"

namespace Kestrova::Patterns {

PerfTimerLoggerImpl PerfTimerLogger::WithName(const QString& name)
{
    PerfTimerLoggerImpl timer;
    timer.WithProperty(QStringLiteral("name"), name);
    // Built in place or moved out, so only the caller's timer writes an entry.
    return timer;
}

PerfTimerLoggerImpl PerfTimerLogger::WithProperty(const QString& key, const QString& value)
{
    PerfTimerLoggerImpl timer;
    timer.WithProperty(key, value);
    return timer;
}

} // namespace Kestrova::Patterns
