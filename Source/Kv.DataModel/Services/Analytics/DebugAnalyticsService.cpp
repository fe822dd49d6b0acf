/*
 * Formats each reporting call as one readable line and hands it to Print, which keeps just the
 * latest.
 */
#include "Kv.DataModel/Services/Analytics/DebugAnalyticsService.h"

namespace Kestrova::Services {

void DebugAnalyticsService::SetDimension(int32_t index, const QString& value)
{
    // The value is filled in last, so a "%1" inside it stays as text; an earlier place would let
    // the next arg replace it.
    Print(QStringLiteral("%1 [%2] = %3").arg(QStringLiteral("SetDimension")).arg(index).arg(QLatin1Char('"') + value + QLatin1Char('"')));
}

void DebugAnalyticsService::SetMetric(int32_t index, int64_t value)
{
    Print(QStringLiteral("%1 [%2] = %3").arg(QStringLiteral("SetMetric")).arg(index).arg(value));
}

void DebugAnalyticsService::TrackScreen(const QString& name) { Print(QStringLiteral("TrackScreen: ") + name); }

void DebugAnalyticsService::TrackEvent(const QString& category, const QString& action, const QString& label)
{
    Print(QStringLiteral("TrackEvent: ") + category + QStringLiteral(" / ") + action
          + (label.isEmpty() ? QString() : QStringLiteral(" / ") + label));
}

void DebugAnalyticsService::TrackTiming(const QString& category, const QString& variable, std::chrono::milliseconds time,
                                        const QString& label)
{
    // The arg overload with several strings fills all places in one pass, so percent signs in a
    // category stay untouched. With a label "c" the line ends in "12ms / c", without one in
    // "12ms".
    Print(QStringLiteral("%1: %2 / %3 / %4ms%5")
              .arg(QStringLiteral("TrackTiming"), category, variable, QString::number(time.count()),
                   label.isEmpty() ? QString() : QStringLiteral(" / ") + label));
}

} // namespace Kestrova::Services
