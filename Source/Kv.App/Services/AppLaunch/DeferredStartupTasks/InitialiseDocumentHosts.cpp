/*
 * Loads restored documents through an initialiser passed in by the caller: one class handles a
 * single given host, the other each host of the window in turn. Neither catches exceptions, so
 * whatever the initialiser lets out reaches the start-up manager.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/InitialiseDocumentHosts.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::AppLaunch {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

InitialiseDocumentHost::InitialiseDocumentHost(std::shared_ptr<IDocumentHost> loadedDocument,
                                               ManagedInitialise doManagedInitialise)
    : _loadedDocument(std::move(loadedDocument)), _doManagedInitialise(std::move(doManagedInitialise))
{
    Guard::IsNotNull(_loadedDocument, "loadedDocument");
    Guard::IsNotNull(_doManagedInitialise, "doManagedInitialise");
}

// Not a coroutine: the initialiser's own task is handed back, so its completion and its failure
// are those of Run.
SharedTask<void> InitialiseDocumentHost::Run() { return _doManagedInitialise(_loadedDocument); }

InitialiseAllDocumentHosts::InitialiseAllDocumentHosts(std::shared_ptr<ITabPersistenceService> tabPersistenceService,
                                                       std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                                                       ManagedInitialise doManagedInitialise,
                                                       std::shared_ptr<IUIThreadService> uiThreadService)
    : _tabPersistenceService(std::move(tabPersistenceService))
    , _appModelWindow(std::move(appModelWindow))
    , _doManagedInitialise(std::move(doManagedInitialise))
    , _uiThreadService(std::move(uiThreadService))
{
    Guard::IsNotNull(_tabPersistenceService, "tabPersistenceService");
    Guard::IsNotNull(_appModelWindow, "appModelWindow");
    Guard::IsNotNull(_doManagedInitialise, "doManagedInitialise");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

SharedTask<void> InitialiseAllDocumentHosts::Run()
{
    QList<std::shared_ptr<IDocumentHost>> hosts;
    auto window = _appModelWindow;
    // Capturing hosts by reference works because it lives in this coroutine's frame, which stays
    // suspended until the lambda has run. The list is a snapshot, so the loop below needs no
    // further UI thread access, and tabs opened later are not in it.
    auto reading = _uiThreadService->InvokeAsync([&hosts, window] { hosts = window->DocumentHosts()->ToList(); });
    co_await std::move(reading);
    for (const auto& host : hosts) {
        // Each load is awaited before the next begins. An exception here skips the remaining hosts
        // and the notification below.
        auto initialising = _doManagedInitialise(host);
        co_await std::move(initialising);
    }
    // Also reached when the window has no hosts, so the tab list hears of completion either way.
    auto notifying = _tabPersistenceService->NotifyInitialiseComplete();
    co_await std::move(notifying);
}

} // namespace Kestrova::Services::AppLaunch
