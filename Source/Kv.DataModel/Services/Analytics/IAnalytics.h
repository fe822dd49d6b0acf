#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <optional>

namespace Kestrova::Services {

// Usage analytics. Only what its callers use so far is declared here; its
// owner declares the rest.
class IAnalytics
{
public:
    virtual ~IAnalytics() = default;

    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
    // Sets the tool-menu dimension again from the settings.
    virtual void TrackToolMenuState() = 0;
    // toolbar: the bar became the tool selector (else the radial menu).
    virtual void TrackToolMenuStateChange(bool toolbar) = 0;
    // Sends what is queued; a service that queues nothing has nothing to send.
    virtual Shared::Types::Async::SharedTask<void> Flush() { co_return; }
    // One usage event; a service that does not report events ignores it.
    virtual void TrackEvent(Enumerations::AnalyticsCategory, const QString& /*action*/,
                            const std::optional<QString>& /*label*/)
    {
    }
    // A document opened by that road; a service that does not report events
    // ignores it.
    virtual void TrackDocumentOpen(Enumerations::FileOpenMethod /*method*/) {}
};

} // namespace Kestrova::Services
