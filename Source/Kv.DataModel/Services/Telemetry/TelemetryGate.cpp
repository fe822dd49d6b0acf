/*
 * Turns channels into the names used in the outbox, and keeps the consent switch: a real change is
 * stored first and then announced to listeners, on the calling thread.
 */
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"

namespace Kestrova::Services::Telemetry {

QString TelemetryChannelName(TelemetryChannel channel)
{
    switch (channel) {
    case TelemetryChannel::RemoteLog: return QStringLiteral("log");
    case TelemetryChannel::Events: return QStringLiteral("events");
    case TelemetryChannel::Crashes: return QStringLiteral("crashes");
    case TelemetryChannel::Metrics: return QStringLiteral("metrics");
    case TelemetryChannel::CampaignEvents: return QStringLiteral("campaign-events");
    case TelemetryChannel::CampaignProfiles: return QStringLiteral("campaign-profiles");
    case TelemetryChannel::Analytics: return QStringLiteral("analytics");
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("unknown");
}

TelemetryGate::TelemetryGate(bool consent, std::function<void(bool)> store)
    : _consent(consent)
    , _store(std::move(store))
{
}

void TelemetryGate::SetConsent(bool consent)
{
    // The exchange swaps and compares in one step, so when two threads set the same new value only
    // one stores and raises it.
    if (_consent.exchange(consent) == consent)
        return;
    if (_store)
        _store(consent);
    ConsentChanged.Raise(consent);
}

} // namespace Kestrova::Services::Telemetry
