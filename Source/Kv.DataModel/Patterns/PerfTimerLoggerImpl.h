#pragma once

#include "Kv.DataModel/Patterns/Stopwatch.h"
#include "Kv.Shared.Diagnostics/Logging/LogValue.h"

#include <QString>

#include <utility>
#include <vector>

namespace Kestrova::Patterns {

// Times a block: starts when made, and on Dispose (or destruction) writes one
// Verbose entry "Performance Timer" with "time in milliseconds" and the
// properties in the order they were added.
//
//   auto timer = PerfTimerLogger::WithName("Create Doc Builder View");
class PerfTimerLoggerImpl
{
public:
    PerfTimerLoggerImpl();
    PerfTimerLoggerImpl(PerfTimerLoggerImpl&& other) noexcept;
    PerfTimerLoggerImpl& operator=(PerfTimerLoggerImpl&&) = delete;
    ~PerfTimerLoggerImpl();

    // The value's text is taken now; an absent value is written as "<null>".
    PerfTimerLoggerImpl& WithProperty(const QString& key, const Shared::Diagnostics::Logging::LogValue& value);
    // Writes the entry once; later calls do nothing.
    void Dispose();

private:
    Stopwatch _stopwatch;
    std::vector<std::pair<QString, QString>> _properties;
    bool _disposed = false;
};

} // namespace Kestrova::Patterns
