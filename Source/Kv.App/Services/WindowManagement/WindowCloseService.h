/*
 * Declares the service that answers a window's close request. The constructor registers
 * CloseRequested with the facade, which passes each request on to OnWindowCloseRequested while the
 * service lives. The action given to RegisterCloseDocument does the actual closing of documents,
 * so it has to be set before a close request for them to be closed.
 */
#pragma once

#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/WindowManagement/IWindowCloseService.h"

namespace Kestrova::AppData {
// Forward declarations are enough for the shared_ptr members below; the full types are included
// where they are used.
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::Window {
class AppModelWindows;
}

namespace Kestrova::Services {
class IDocumentSaveService;
class IFlyoutManager;
class IManagedDialogService;
}

namespace Kestrova::Services::WindowManagement {

class IApplicationWindowFacade;
class LastWindowClosing;

// One per window scope. Registers its close handler with the window facade
// at construction; everything runs on the window's UI thread.
class WindowCloseService final : public IWindowCloseService
{
public:
    // Width passed to the dialog that asks whether to keep or close the documents.
    static constexpr double DialogWidth = 800;

    // Every argument but the last must be non-null.
    WindowCloseService(std::shared_ptr<IDocumentHostService> documentHostService,
                       std::shared_ptr<IDocumentSaveService> documentSaveService,
                       std::shared_ptr<IManagedDialogService> managedDialogService,
                       std::shared_ptr<IFlyoutManager> flyoutManager,
                       std::shared_ptr<IApplicationWindowFacade> windowFacade,
                       std::shared_ptr<AppData::IAppModelApp> appModelApp,
                       std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                       std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                       std::shared_ptr<LastWindowClosing> lastWindowClosing = nullptr);

    void RegisterCloseDocument(CloseDocumentAction doCloseDocument) override;

private:
    // Static, so that it can run and answer true when the service no longer exists.
    static Shared::Types::Async::SharedTask<bool> CloseRequested(std::weak_ptr<WindowCloseService*> alive);
    Shared::Types::Async::SharedTask<bool> OnWindowCloseRequested();

    // Empty until RegisterCloseDocument is called, and tested before use.
    CloseDocumentAction _doCloseDocument;
    std::shared_ptr<IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::Window::AppModelWindows> _appModelWindows;
    std::shared_ptr<IDocumentHostService> _documentHostService;
    std::shared_ptr<IDocumentSaveService> _documentSaveService;
    std::shared_ptr<IManagedDialogService> _managedDialogService;
    std::shared_ptr<IFlyoutManager> _flyoutManager;
    // Run when the last window is about to close; none in a bare scope.
    std::shared_ptr<LastWindowClosing> _lastWindowClosing;
    // The facade may ask after this service is gone.
    std::shared_ptr<WindowCloseService*> _alive;
};

} // namespace Kestrova::Services::WindowManagement
