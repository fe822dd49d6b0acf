#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Services {
class IDocumentHost;
class ITabPersistenceService;
class IUIThreadService;
}

namespace Kestrova::Services::AppLaunch {

// Loads a restored tab's document; failures are the initialiser's to handle.
using ManagedInitialise = std::function<Shared::Types::Async::SharedTask<void>(std::shared_ptr<IDocumentHost>)>;

// The tab shown at start: its document loads before any other work.
class InitialiseDocumentHost final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("loadedDocument", "doManagedInitialise").
    InitialiseDocumentHost(std::shared_ptr<IDocumentHost> loadedDocument, ManagedInitialise doManagedInitialise);

    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<IDocumentHost> _loadedDocument;
    ManagedInitialise _doManagedInitialise;
};

// Every restored tab of the window, one after another; then the tab list
// is told that the restore is complete.
class InitialiseAllDocumentHosts final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("tabPersistenceService", "appModelWindow",
    // "doManagedInitialise", "uiThreadService"). The tabs are read on the UI
    // thread, which owns them.
    InitialiseAllDocumentHosts(std::shared_ptr<ITabPersistenceService> tabPersistenceService,
                               std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                               ManagedInitialise doManagedInitialise, std::shared_ptr<IUIThreadService> uiThreadService);

    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<ITabPersistenceService> _tabPersistenceService;
    std::shared_ptr<AppData::Window::AppModelWindow> _appModelWindow;
    ManagedInitialise _doManagedInitialise;
    std::shared_ptr<IUIThreadService> _uiThreadService;
};

} // namespace Kestrova::Services::AppLaunch
