#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"

#include <memory>

namespace Kestrova::Services {
class ICampaign;
class IUIThreadService;
}

namespace Kestrova::Services::AppLaunch {

// Tracks the session's start with the campaign service. Its facts include
// the default PDF application, asked of the desktop through a helper
// program; that costs more than the first page itself, so it waits until
// the workspace shows. It runs on the UI thread, where the program's wait is.
class TrackSessionStart final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("campaign", "uiThreadService").
    TrackSessionStart(std::shared_ptr<ICampaign> campaign, std::shared_ptr<IUIThreadService> uiThreadService);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<ICampaign> _campaign;
    std::shared_ptr<IUIThreadService> _uiThreadService;
};

} // namespace Kestrova::Services::AppLaunch
