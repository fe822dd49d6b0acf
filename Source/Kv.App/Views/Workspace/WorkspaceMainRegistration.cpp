/*
 * Connects the workspace view model to its window's dependency scope. The services it needs
 * straight away are resolved together and moved into it as one bundle, while cloud operations,
 * uploads, the main menu, the explorer and the page manager are handed over as callables that run
 * later. Where those callables capture the workspace or the scope they do so weakly, so they
 * prolong neither lifetime and have to cope with finding it gone. Mapping the interface is a
 * separate step, done on the container rather than on a workspace.
 */
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.App/Views/Workspace/WorkspaceMainRegistration.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"
#include "Kv.App/Services/DocumentOperations/IUploadHandler.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/IIocInstanceRegistrationService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Measurement/CalibrationUtilityView.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Views/Parts/MainMenu/MainMenuFactory.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::Workspace {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

namespace {

using IFile = ::Kestrova::Shared::Services::Storage::IFile;
using CloudOperations = std::function<std::shared_ptr<::Kestrova::DocumentManagement::DocumentOperations>()>;

// Only the factory is fetched here; DocumentOperations is asked for when the returned callable
// runs. Each run asks the factory again and passes the workspace to whatever comes back.
CloudOperations WindowCloudOperations(WorkspaceViewModel& workspace, const Resolver& resolver)
{
    auto make = resolver.ResolveFactory<::Kestrova::DocumentManagement::DocumentOperations>();
    // shared_from_this needs a workspace already owned by a shared_ptr and throws
    // std::bad_weak_ptr otherwise, so this cannot run from the workspace's constructor. The
    // pointer is weak because the callable is handed to the workspace itself, and a strong one
    // could form an ownership cycle.
    std::weak_ptr<WorkspaceViewModel> main = std::static_pointer_cast<WorkspaceViewModel>(workspace.shared_from_this());
    return [make, main] {
        auto operations = make();
        // With the workspace gone the operations are still returned, only without
        // FinalizeConstruction.
        if (auto workspace = main.lock())
            operations->FinalizeConstruction(workspace);
        return operations;
    };
}

::Kestrova::Shared::Types::Async::SharedTask<void> OpenCloudDocumentWith(CloudOperations operations, QString cloudId,
                                                                        QString displayName)
{
    // The arguments are taken by value, so they live in the coroutine's frame across the co_await.
    // A lambda written as a coroutine would read its captures from the closure object, which may
    // be destroyed while the task is suspended.
    auto opening = operations()->OpenCloudDocument(std::move(cloudId), std::move(displayName));
    co_await opening;
}

::Kestrova::Shared::Types::Async::SharedTask<void>
ExportCloudDocumentWith(CloudOperations operations, QString cloudId, std::shared_ptr<IFile> file,
                        std::shared_ptr<::Kestrova::Services::DocumentOperationManager> operation, std::stop_token token)
{
    // The caller's stop token goes along, so a stop requested during the await is visible to the
    // export. The file and the operation manager are shared pointers, moved on because this frame
    // has no further use for them.
    auto exporting = operations()->ExportDocument(std::move(cloudId), std::move(file), std::move(operation), token);
    co_await exporting;
}

} // namespace

void RegisterWorkspaceMain(Container& container)
{
    container.Map<IMain, WorkspaceViewModel>();
}

// The resolver is used directly only while this call runs; whatever runs later captures a factory
// or the weak scope instead. The workspace must already be owned by a shared_ptr on entry.
void SetWorkspaceWindowServices(WorkspaceViewModel& workspace, const Resolver& resolver)
{
    WorkspaceWindowServices services;
    services.WindowFacade = resolver.Resolve<::Kestrova::Services::WindowManagement::IApplicationWindowFacade>();
    services.Shortcuts = resolver.Resolve<::Kestrova::Services::KeyboardShortcutManager>();
    services.CloudState = resolver.Resolve<::Kestrova::AppData::User::IAppCloudState>();
    services.OperatingSystemInfo = resolver.Resolve<::Kestrova::Services::IOperatingSystemInfo>();
    services.InstanceRegistration = resolver.Resolve<::Kestrova::Services::IIocInstanceRegistrationService>();
    services.SuspendingTasks = resolver.Resolve<::Kestrova::Services::AppLaunch::IAppSuspendingTasksManager>();
    services.WhatsNew = resolver.Resolve<::Kestrova::Services::IWhatsNewService>();
    services.Clipboard = resolver.Resolve<::Kestrova::Shared::Canvas::KestrovaCanvas::IClipboardService>();
    services.Login = resolver.Resolve<::Kestrova::Services::ILoginService>();
    services.Modals = resolver.Resolve<::Kestrova::Services::Modal::IModalService>();
    services.Tickets = resolver.Resolve<::Kestrova::Services::Ticket::ITicketService>();
    services.Resources = resolver.Resolve<::Kestrova::Cloud::Services::IDocumentResourceService>();
    services.Documents = resolver.Resolve<::Kestrova::Cloud::Services::IDocumentService>();
    services.CloudAddresses = resolver.Resolve<::Kestrova::Cloud::Services::IApiVersionService>();
    services.Downloads = resolver.Resolve<::Kestrova::Cloud::Services::IDownloadService>();
    services.AppContext = resolver.Resolve<::Kestrova::Services::IAppContext>();
    // The window's cloud operations, made at their first use: the cloud
    // cache they need may come after the window.
    const auto operations = WindowCloudOperations(workspace, resolver);
    // A plain lambda, not a coroutine: it copies the captured callable into the coroutine's
    // parameters and returns the task, so the task does not depend on this lambda staying alive.
    services.OpenCloudDocument = [operations](QString cloudId, QString displayName) {
        return OpenCloudDocumentWith(operations, std::move(cloudId), std::move(displayName));
    };
    services.ExportCloudDocument = [operations](QString cloudId, std::shared_ptr<IFile> file,
                                                std::shared_ptr<::Kestrova::Services::DocumentOperationManager> operation,
                                                std::stop_token token) {
        return ExportCloudDocumentWith(operations, std::move(cloudId), std::move(file), std::move(operation),
                                       std::move(token));
    };
    // Uploads run through the same operations, their upload steps finished
    // with this workspace at the first upload.
    auto handler = resolver.ResolveFactory<::Kestrova::DocumentManagement::IUploadHandler>();
    std::weak_ptr<WorkspaceViewModel> uploadingMain =
        std::static_pointer_cast<WorkspaceViewModel>(workspace.shared_from_this());
    // The upload handler gets the workspace before the operations are returned, so it is set by
    // the time the caller can start an upload. Both factories run at each call. When the workspace
    // has gone the handler is not asked for, but the operations are still returned.
    services.UploadOperations = [operations, handler, uploadingMain]()
        -> std::shared_ptr<::Kestrova::DocumentManagement::IDocumentOperations> {
        if (auto main = uploadingMain.lock())
            handler()->FinalizeConstruction(main);
        return operations();
    };
    // The bundle is moved away here, so a new service has to be filled in above this line.
    workspace.SetWindowServices(std::move(services));
    // The calibration bar's form applies the default to new documents
    // whether or not the bar shows: made once the window's item exists.
    if (workspace.WorkspaceOperationsItem()) {
        // The form is resolved for the effect of making it, hence the discarded result. A failure
        // is logged and goes no further, so the window still gets its screen action and its
        // factories below.
        try {
            (void)resolver.Resolve<::Kestrova::Views::Measurement::CalibrationUtilityView>();
        } catch (...) {
            ::Kestrova::Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                                   QStringLiteral("The calibration bar is not available"));
        }
    }

    // Weak because the screen state stores the action: a strong pointer would keep the workspace
    // alive for as long as the action stays set. Once the workspace has gone the action does
    // nothing.
    std::weak_ptr<WorkspaceViewModel> shown = std::static_pointer_cast<WorkspaceViewModel>(workspace.shared_from_this());
    resolver.Resolve<::Kestrova::AppData::UI::ActiveScreenState>()->SetActionShowPageManager([shown] {
        if (auto self = shown.lock())
            self->CommandShowPageManager.Execute(QVariant());
    });

    // The page manager is made when first shown, from the window's scope.
    auto scope = resolver.CurrentScope().weak_from_this();
    // So is the file explorer.
    workspace.SetExplorerFactory([scope]() -> WorkspaceViewModel::ExplorerPtr {
        // A closed scope yields a null explorer, so the caller has to handle null.
        auto window = scope.lock();
        return window ? window->Resolve<Screens::Explorer::ExplorerViewModel>() : nullptr;
    });
    // The document main menu, made once the dependencies are set.
    workspace.SetMainMenuFactory(Parts::MainMenu::MakeWindowMainMenuFactory(scope));
    workspace.SetPageManagerFactory(
        [scope](Parts::Menus::Pages::IPageManagerVmDelegate* owner) -> WorkspaceViewModel::PageManagerPtr {
            // The strong pointer is held to the end of the call, so the scope cannot disappear
            // between the resolves below. If it has already gone, no page manager is made and the
            // caller gets null.
            auto window = scope.lock();
            if (!window)
                return nullptr;
            // Held weakly and locked again whenever the page manager asks, so the campaign's
            // lifetime stays with its other owners and the answer may be null.
            std::weak_ptr<::Kestrova::Services::ICampaign> campaign = window->Resolve<::Kestrova::Services::ICampaign>();
            auto pageManager = std::make_shared<Parts::Menus::Pages::PageManagerViewModel>(
                owner, window->Resolve<::Kestrova::Services::IDialogService>(),
                window->Resolve<::Kestrova::Services::Modal::IModalService>(),
                window->Resolve<::Kestrova::Services::KeyboardShortcutManager>(),
                window->Resolve<::Kestrova::Services::IUIThreadService>(),
                window->Resolve<::Kestrova::AppData::UI::DocumentHostDisplay>(),
                window->Resolve<::Kestrova::AppData::Window::IAppModelWindowRegistrar>(),
                [campaign] { return campaign.lock(); });
            // Weak for the same reason as the campaign: the callback below must not extend the
            // life of the settings.
            std::weak_ptr<::Kestrova::AppData::Settings::AppSettings> settings =
                window->Resolve<::Kestrova::AppData::Settings::AppSettings>();
            // The setting is read when the callback runs, not now, so a change made while the page
            // manager is open is picked up. If the settings have gone the answer is false.
            pageManager->SetFlattenFormFields([settings] {
                auto current = settings.lock();
                return current && current->Get(::Kestrova::AppData::Settings::Keys::FlattenFormFields);
            });
            return pageManager;
        });
}

} // namespace Kestrova::Views::Workspace
