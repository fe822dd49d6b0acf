#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

namespace Kestrova::Services {

// Campaign events. Only what its callers use so far is declared here; its
// owner declares the rest.
class ICampaign
{
public:
    virtual ~ICampaign() = default;
    // Reported under the strategy's metric value.
    virtual void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy strategy) = 0;
    virtual void TrackHasAddedToolToToolbar() = 0;
    virtual void TrackHasCustomizedTool() = 0;
    // A note or a bookmark was added; nothing to report until campaigns run.
    virtual void TrackUseNote() {}
    virtual void TrackBookmarkAdd() {}
};

} // namespace Kestrova::Services
