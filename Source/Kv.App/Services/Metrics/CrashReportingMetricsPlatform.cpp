/*
 * Packs serialised start-up records into event properties and sends them as one of two tracked
 * events, for a start-up that completed or for a previous one that failed. Both go through
 * MapSerialisedEvents; the completed one sends its last record apart from the others.
 */
#include "Kv.App/Services/Metrics/CrashReportingMetricsPlatform.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Services::Metrics {

using CrashReporting::EventProperties;

CrashReportingMetricsPlatform::CrashReportingMetricsPlatform(
    std::shared_ptr<CrashReporting::ICrashReportingAnalyticsWrapper> analytics)
    : _analytics(std::move(analytics))
{
    if (!_analytics)
        throw Shared::Diagnostics::ArgumentNullException("analytics");
}

EventProperties CrashReportingMetricsPlatform::MapSerialisedEvents(const QStringList& records, bool isIncludeLast)
{
    EventProperties properties;
    QString buffer;
    int counter = 0;
    const auto cut = [&] {
        ++counter;
        properties.emplace_back(QStringLiteral("Events%1").arg(counter, 2, 10, QLatin1Char('0')), buffer);
        buffer.clear();
    };
    // The last record is left out when the caller sends it by itself as "Summary"; the max holds
    // the count at 0 for an empty list.
    const qsizetype count = isIncludeLast ? records.size() : std::max<qsizetype>(0, records.size() - 1);
    for (qsizetype i = 0; i < count; ++i) {
        const QString item = records[i] + QLatin1Char('#');
        // The closing "#" counts towards the limit and a record is never split. With records of 60
        // characters each item is 61: two make 122 and stay together, a third would make 183, so
        // the run is cut first.
        if (buffer.size() + item.size() > LimitPropertyValueLength)
            cut();
        buffer += item;
    }
    cut();
    return properties;
}

void CrashReportingMetricsPlatform::ApplicationStartupCompletedSuccessfully(const QStringList& serialisedEvents)
{
    EventProperties properties = MapSerialisedEvents(serialisedEvents, false);
    properties.emplace_back(QStringLiteral("Summary"), serialisedEvents.isEmpty() ? QString() : serialisedEvents.last());
    _analytics->TrackEvent(StartupCompletedEvent, properties);
}

void CrashReportingMetricsPlatform::PreviousApplicationStartupFailed(const QStringList& serialisedEvents)
{
    _analytics->TrackEvent(PreviousStartupFailedEvent, MapSerialisedEvents(serialisedEvents, true));
}

Shared::Types::Async::SharedTask<void> CrashReportingMetricsPlatform::Flush() { co_return; }

} // namespace Kestrova::Services::Metrics
