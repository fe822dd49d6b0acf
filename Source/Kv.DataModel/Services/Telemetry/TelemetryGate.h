#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

#include <atomic>
#include <functional>

namespace Kestrova::Services::Telemetry {

// The ways reports leave the machine.
enum class TelemetryChannel
{
    RemoteLog,
    Events,
    Crashes,
    Metrics,
    // The two campaign services.
    CampaignEvents,
    CampaignProfiles,
    // Usage analytics hits.
    Analytics,
};

// "log", "events", "crashes", "metrics".
QString TelemetryChannelName(TelemetryChannel channel);

// The one switch every reporting channel passes, checked when a channel
// queues and again when it sends. Off until a user turns it on; turning it
// off makes every channel drop what it has queued.
class TelemetryGate
{
public:
    // store: where a change is kept (the settings); may be empty.
    explicit TelemetryGate(bool consent, std::function<void(bool)> store = {});

    bool IsOn() const { return _consent.load(); }
    void SetConsent(bool consent);

    // Raised after a change, with the new value.
    Shared::Types::Framework::Event<bool> ConsentChanged;

private:
    std::atomic<bool> _consent;
    std::function<void(bool)> _store;
};

} // namespace Kestrova::Services::Telemetry
