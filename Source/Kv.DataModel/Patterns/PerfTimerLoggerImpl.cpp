/*
 * Measures the life of a block and logs it once. The constructor starts the stopwatch,
 * WithProperty gathers texts, and Dispose, called directly or by the destructor, writes them with
 * the time.
 */
#include "Kv.DataModel/Patterns/PerfTimerLoggerImpl.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <cstdio>

namespace Kestrova::Patterns {

using Shared::Diagnostics::Logging::Logger;

PerfTimerLoggerImpl::PerfTimerLoggerImpl()
{
    _stopwatch.Start();
}

// The stopwatch is copied with its start time, so the measurement continues unbroken.
PerfTimerLoggerImpl::PerfTimerLoggerImpl(PerfTimerLoggerImpl&& other) noexcept
    : _stopwatch(other._stopwatch), _properties(std::move(other._properties)), _disposed(other._disposed)
{
    // Keeps the destructor of the emptied timer from writing a second entry.
    other._disposed = true;
}

PerfTimerLoggerImpl::~PerfTimerLoggerImpl()
{
    // An exception leaving a destructor would terminate the program.
    try {
        Dispose();
    } catch (...) {
        std::fputs("PerfTimerLogger: unable to write the timing entry\n", stderr);
    }
}

PerfTimerLoggerImpl& PerfTimerLoggerImpl::WithProperty(const QString& key,
                                                       const Shared::Diagnostics::Logging::LogValue& value)
{
    // A missing value is written as the logging facade writes one.
    _properties.emplace_back(key, value.Text().isNull() ? QStringLiteral("<null>") : value.Text());
    return *this;
}

void PerfTimerLoggerImpl::Dispose()
{
    if (_disposed)
        return;
    // Set before writing, so a failed write is not repeated by the destructor.
    _disposed = true;
    _stopwatch.Stop();
    auto entry = Logger::AsVerbose(QStringLiteral("Performance Timer"));
    // Added first, so a property with this same name is skipped below.
    entry.WithProperty(QStringLiteral("time in milliseconds"), static_cast<qint64>(_stopwatch.ElapsedMilliseconds()));
    for (const auto& [key, value] : _properties) {
        // A key added twice keeps its first value: an entry holds each name once.
        if (!entry.Properties().Contains(key))
            entry.WithProperty(key, value);
    }
    entry.Write();
}

} // namespace Kestrova::Patterns
