#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <chrono>
#include <optional>

namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}

namespace Kestrova::Services {

// Usage analytics: screen views, events and timings. Never fails the caller.
// The members a stand-in need not report do nothing by default.
class IAnalytics
{
public:
    virtual ~IAnalytics() = default;

    virtual void TrackScreen(const QString& /*name*/) {}
    virtual void TrackEvent(Enumerations::AnalyticsCategory, const QString& /*action*/,
                            const std::optional<QString>& /*label*/)
    {
    }
    virtual void TrackTiming(Enumerations::AnalyticsCategory, const QString& /*variable*/,
                             std::chrono::milliseconds /*time*/)
    {
    }
    // A document opened by that road.
    virtual void TrackDocumentOpen(Enumerations::FileOpenMethod /*method*/) {}
    // The current tool changed to this one.
    virtual void TrackToolSelection(const Shared::Canvas::Tools::Model::KvPdfTool& /*tool*/) {}
    // Sends what is queued; a service that queues nothing has nothing to send.
    virtual Shared::Types::Async::SharedTask<void> Flush() { co_return; }
    // toolbar: the bar became the tool selector (else the radial menu).
    virtual void TrackToolMenuStateChange(bool toolbar) = 0;
    // Sets the tool-menu dimension again from the settings.
    virtual void TrackToolMenuState() = 0;
    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
};

} // namespace Kestrova::Services
