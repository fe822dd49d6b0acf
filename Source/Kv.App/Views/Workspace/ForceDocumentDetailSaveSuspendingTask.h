#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Views/Document/IDocumentViewModel.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Workspace {

// When the application is put away, the shown document's view settings are
// written at once (they are otherwise written a while after each change).
// The suspending-tasks manager keeps the task for the life of the process
// and runs it on the pool: it reaches the document view on the window's UI
// thread, and does nothing once the window is gone.
class ForceDocumentDetailSaveSuspendingTask final : public ::Kestrova::Services::AppLaunch::IAppSuspendingTask
{
public:
    using GetCurrentDocumentViewModel = std::function<std::shared_ptr<IDocumentViewModel>()>;

    // Throws ArgumentNullException ("getCurrentDocumentViewModel"). Without
    // a UI-thread service the function is called on the running thread.
    explicit ForceDocumentDetailSaveSuspendingTask(GetCurrentDocumentViewModel getCurrentDocumentViewModel,
                                                   std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThread = {});

    Shared::Types::Async::SharedTask<void> Run() override;

private:
    GetCurrentDocumentViewModel _getCurrentDocumentViewModel;
    std::weak_ptr<::Kestrova::Services::IUIThreadService> _uiThread;
    bool _hasUIThread = false;
};

} // namespace Kestrova::Views::Workspace
