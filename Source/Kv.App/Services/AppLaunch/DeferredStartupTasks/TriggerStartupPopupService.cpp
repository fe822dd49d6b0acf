/*
 * Starts the pop-ups from the UI thread and completes once the starting call has returned, however
 * long the pop-ups stay open. The constructor's guards let Run use both services without checking
 * them.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/TriggerStartupPopupService.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services::AppLaunch {

TriggerStartupPopupService::TriggerStartupPopupService(std::shared_ptr<StartupPopupService> startupPopupService,
                                                       std::shared_ptr<IUIThreadService> uiThreadService)
    : _startupPopupService(std::move(startupPopupService)), _uiThreadService(std::move(uiThreadService))
{
    Shared::Diagnostics::Guard::IsNotNull(_startupPopupService, "startupPopupService");
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

Shared::Types::Async::SharedTask<void> TriggerStartupPopupService::Run()
{
    const auto popups = _startupPopupService;
    // Action returns nothing to await, unlike an action that hands back a task, so this await
    // covers only the launch. Capturing popups instead of this keeps the callable independent of
    // the task object's lifetime.
    auto starting = _uiThreadService->InvokeAsync(IUIThreadService::Action([popups] {
        Shared::Types::Async::FireAndForget(popups->ShowStartupPopup(), QStringLiteral("Unable to show the start-up pop-ups"));
    }));
    co_await std::move(starting);
}

} // namespace Kestrova::Services::AppLaunch
