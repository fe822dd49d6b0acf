/*
 * Passes warnings, errors and exceptions from the logging facade on to the metric event receiver.
 * Each Write overload makes at most one call, on the caller's thread and with nothing queued;
 * entries of other levels, and the properties and origin arguments, go no further.
 */
#include "Kv.App/Services/Logging/MetricsLoggingService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Services::Logging {

using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;

MetricsLoggingService::MetricsLoggingService(std::shared_ptr<IMetricEvents> metricEvents)
    : _metricEvents(std::move(metricEvents))
{
    // Tests the member because the parameter is already empty after the move. Write relies on this
    // check and dereferences without one.
    if (!_metricEvents)
        throw Shared::Diagnostics::ArgumentNullException("metricEvents");
}

void MetricsLoggingService::Write(SeverityLevel level, const QString& message, const LogProperties*, const QString&,
                                  const QString&, int)
{
    if (level == SeverityLevel::Warning)
        _metricEvents->OnWarning(message);
    else if (level == SeverityLevel::Error)
        _metricEvents->OnError(message);
}

void MetricsLoggingService::Write(const std::exception_ptr& exception, bool isHandled, const QString&,
                                  const LogProperties*, const QString&, const QString&, int)
{
    _metricEvents->OnException(exception, isHandled);
}

} // namespace Kestrova::Services::Logging
