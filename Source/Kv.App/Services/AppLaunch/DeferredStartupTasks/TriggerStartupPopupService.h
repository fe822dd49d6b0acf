#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"

#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
class StartupPopupService;
} // namespace Kestrova::Services

namespace Kestrova::Services::AppLaunch {

// Starts the start-up pop-ups on the window's UI thread without waiting for
// them: the later start-up tasks do not wait on a modal the user keeps open.
class TriggerStartupPopupService final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("startupPopupService", "uiThreadService").
    TriggerStartupPopupService(std::shared_ptr<StartupPopupService> startupPopupService,
                               std::shared_ptr<IUIThreadService> uiThreadService);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<StartupPopupService> _startupPopupService;
    std::shared_ptr<IUIThreadService> _uiThreadService;
};

} // namespace Kestrova::Services::AppLaunch
