/*
 * Tells the container how to build four window-scoped objects: a table of cloud operations, the
 * file item factory, the data service and the view model. The view model's factory resolves the
 * other three, so asking for it builds the whole chain. The cloud operations behind the table are
 * looked up later: its closures find them in the window's scope at each call and give them their
 * workspace before use. Making the data service also fills the process-wide service locator if
 * nothing has filled it yet.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardRegistrations.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"
#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/AppServiceLocator.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/ServiceLocator.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Dashboard/v2/DashboardDataService.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"
#include "Kv.App/Services/DocumentOperations/IUploadHandler.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardDocumentOperations.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::Dashboard::v2 {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
namespace S = ::Kestrova::Services;

namespace {

// The local entries read their PDFs and thumbnails through the process's
// locator; its services are the application's own,
// whichever window's locator holds them. Without it the entries show no
// author and no thumbnail, which their own reads log.
void InitialiseServiceLocator(const Resolver& r)
{
    // Start-up sets it from the main window (a set locator always has its
    // overrides); this only stands in without it.
    if (S::ServiceLocator::TestingOverrides())
        return;
    // The data service can still be made without the locator, so a failure is logged here and does
    // not reach the container.
    try {
        // The arguments are resolved before Initialise is entered. If one of them throws, the
        // locator is still as it was, and the next data service to be made tries again. C++ leaves
        // their order open, so none may count on another having been resolved first.
        S::ServiceLocator::Initialise(std::make_shared<S::AppServiceLocator>(
            std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(), r.Resolve<S::IPackageService>(),
            r.Resolve<S::TestingOverrides>(), r.Resolve<S::IOperatingSystemInfo>(), r.Resolve<S::IPdfFileService>(),
            r.Resolve<S::IThumbnailDumpService>(), r.Resolve<S::ICameraService>(), r.Resolve<S::IMarkupLibraryService>()));
    } catch (...) {
        // Catches whatever was thrown, since the resolved factories may throw their own types;
        // current_exception carries it to the log unchanged.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The home screen's file services could not be made"));
    }
}

using CloudOperations = std::function<std::shared_ptr<::Kestrova::DocumentManagement::DocumentOperations>()>;

// A free coroutine rather than a coroutine lambda: its parameters are taken by value and live in
// its own frame, whereas a lambda's captures would be lost if the closure died during the await.
// The same holds for the two functions below. The lookup through operations() happens inside the
// body, so a closed window shows up as a failure of the task.
Shared::Types::Async::SharedTask<void> OpenCloudDocumentWith(CloudOperations operations, QString cloudId, QString name)
{
    // The inner task is a named local, so it stays in the frame until the await is over.
    auto opening = operations()->OpenCloudDocument(std::move(cloudId), std::move(name));
    co_await opening;
}

// Passes the inner result on unchanged. The manager and the token go to the inner operation, which
// is the one to report progress and to notice a stop; nothing here checks the token.
Shared::Types::Async::SharedTask<bool> DownloadAllWith(CloudOperations operations, QString cloudId,
                                                       Files::DashboardDocumentOperations::ManagerPtr manager,
                                                       std::stop_token token)
{
    auto downloading = operations()->DownloadAllDocumentData(std::move(cloudId), std::move(manager), token);
    co_return co_await downloading;
}

// Works as the two above. The target file is shared, so it stays open to the export even if the
// caller lets go of its own pointer.
Shared::Types::Async::SharedTask<void> ExportWith(CloudOperations operations, QString cloudId,
                                                  std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                  Files::DashboardDocumentOperations::ManagerPtr manager,
                                                  std::stop_token token)
{
    auto exporting = operations()->ExportDocument(std::move(cloudId), std::move(file), std::move(manager), token);
    co_await exporting;
}

} // namespace

// Only records the factories. Nothing is resolved here, so the services they name may be
// registered before or after this call, as long as they are there when a window first asks for its
// home screen.
void RegisterDashboard(Container& container)
{
    // All four registrations use this one lifetime. The view model and the file items then work
    // with the same data and operations within a window, and two windows do not share them.
    const Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    // The window's cloud operations, made at their first use (the cloud
    // cache comes after the window); an upload finishes their upload steps
    // with the window's workspace first.
    container.Register<Files::DashboardDocumentOperations>(window, [](const Resolver& r) {
        // The table itself needs no services, so the factories below can resolve it early without
        // bringing the cloud operations into being.
        auto made = std::make_shared<Files::DashboardDocumentOperations>();
        // Held weakly because the scope owns the object being made: a strong pointer inside its
        // closures would form a cycle, and neither would ever be released.
        const auto scope = r.CurrentScope().weak_from_this();
        // Shared by the four closures below. Each call locks the scope, resolves the operations
        // anew and hands them the workspace before returning them, so no closure reaches
        // operations that lack one. FinalizeConstruction therefore runs at every call, not just
        // the first. The window in here is the locked scope, not the lifetime of the same name
        // outside.
        const auto operations = [scope]() -> std::shared_ptr<::Kestrova::DocumentManagement::DocumentOperations> {
            const auto window = scope.lock();
            if (!window)
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The window is closed."));
            // The locked pointer keeps the scope alive through both resolves; the caller then
            // holds only the operations.
            auto resolved = window->Resolve<::Kestrova::DocumentManagement::DocumentOperations>();
            resolved->FinalizeConstruction(window->Resolve<::Kestrova::Views::Workspace::IMain>());
            return resolved;
        };
        // Unlike the other three closures this one calls straight through without a coroutine of
        // its own, so a closed window throws at the caller before there is a task to await.
        made->Upload = [operations, scope](std::shared_ptr<Files::DashboardDocumentOperations::IFile> file,
                                           QString accessKey, QString name,
                                           Files::DashboardDocumentOperations::ManagerPtr manager, bool openAfter,
                                           std::stop_token stop, std::shared_ptr<::Kestrova::Services::IDocumentHost> host) {
            auto resolved = operations();
            // The lock taken inside operations() ended with that call, so the scope is locked
            // again. The handler must have its workspace before Upload below starts to use it.
            if (const auto window = scope.lock())
                window->Resolve<::Kestrova::DocumentManagement::IUploadHandler>()->FinalizeConstruction(
                    window->Resolve<::Kestrova::Views::Workspace::IMain>());
            return resolved->Upload(std::move(file), std::move(accessKey), std::move(name), std::move(manager),
                                    openAfter, std::move(stop), std::move(host));
        };
        // Copies the lookup, which in turn holds just the weak scope, so the closure stays
        // callable after this factory has returned and its resolver is gone.
        made->OpenCloudDocument = [operations](QString cloudId, QString name) {
            return OpenCloudDocumentWith(operations, std::move(cloudId), std::move(name));
        };
        made->DownloadAllDocumentData = [operations](QString cloudId, Files::DashboardDocumentOperations::ManagerPtr manager,
                                                     std::stop_token token) {
            return DownloadAllWith(operations, std::move(cloudId), std::move(manager), std::move(token));
        };
        made->ExportDocument = [operations](QString cloudId, std::shared_ptr<Shared::Services::Storage::IFile> file,
                                            Files::DashboardDocumentOperations::ManagerPtr manager,
                                            std::stop_token token) {
            return ExportWith(operations, std::move(cloudId), std::move(file), std::move(manager), std::move(token));
        };
        // The four functions are set by now, so no user meets a half-filled table.
        return made;
    });
    // Gathers what every file item needs once per window, so that items can later be made from a
    // file alone, without reaching for the container. The operations resolved here are the table
    // above, which does not touch the cloud operations until a user acts.
    container.Register<Files::FileViewItemFactory>(window, [](const Resolver& r) {
        Files::FileViewItemServices services;
        services.dialogService = r.Resolve<S::IDialogService>();
        services.modalService = r.Resolve<S::Modal::IModalService>();
        services.documentService = r.Resolve<Cloud::Services::IDocumentService>();
        services.dataRepository = r.Resolve<Cloud::IDataRepository>();
        services.documentOperations = r.Resolve<Files::DashboardDocumentOperations>();
        services.tabPersistenceService = r.Resolve<S::ITabPersistenceService>();
        services.newWindowService = r.Resolve<S::WindowManagement::INewWindowService>();
        services.recentFilesService = r.Resolve<S::IRecentFilesService>();
        services.uiThreadService = r.Resolve<S::IUIThreadService>();
        services.sessionExpiredService = r.Resolve<S::ISessionExpiredService>();
        services.windowRegistrar = r.Resolve<AppData::Window::IAppModelWindowRegistrar>();
        services.documentOperationManagersViewModel = r.Resolve<DocumentOperations::DashboardStatusViewModel>();
        return std::make_shared<Files::FileViewItemFactory>(std::move(services));
    });
    // Builds the service together with the two functions it uses to turn a local file or a cloud
    // record into an entry. The services are resolved once into locals, and the entries share
    // them.
    container.Register<IDashboardDataService, DashboardDataService>(window, [](const Resolver& r) {
        // Comes first, so that the locator is filled before the service can make its first local
        // entry.
        InitialiseServiceLocator(r);
        auto fileSystem = r.Resolve<S::IFileSystemService>();
        auto hostQuery = r.Resolve<S::IDocumentHostQueryService>();
        auto ui = r.Resolve<S::IUIThreadService>();
        auto appModel = r.Resolve<AppData::IAppModelApp>();
        auto repository = r.Resolve<Cloud::IDataRepository>();
        auto resources = r.Resolve<Cloud::Services::IDocumentResourceService>();
        auto addresses = r.Resolve<Cloud::Services::IApiVersionService>();
        auto tags = r.Resolve<Tags::IFileTagService>();
        auto settings = r.Resolve<AppData::Settings::AppSettings>();
        auto cloud = r.Resolve<AppData::User::IAppCloudState>();
        // Captures the services by value: the function is moved into the data service and is
        // called long after this factory has returned. The resolver must not be used inside, as it
        // is only a reference lent for this call.
        DashboardDataService::LocalFactory local = [=](std::shared_ptr<Files::DashboardLocalFileModel::UserPdfFile> file) {
            return std::make_shared<Files::DashboardLocalFileModel>(fileSystem, hostQuery, ui, appModel, std::move(file));
        };
        // Holds its services in the same way. The record is taken by value and moved on, so each
        // entry has its own.
        DashboardDataService::OnlineFactory online = [=](Cloud::Data::DocumentMetaDataDto record) {
            return Files::DashboardOnlineFileModel::Create(repository, resources, addresses, tags, fileSystem, ui,
                                                           settings, cloud, std::move(record));
        };
        // The two functions are moved in last; the locals they were built from stay valid, because
        // the functions hold copies of the pointers.
        auto service = DashboardDataService::Create(r.Resolve<S::IRecentFilesService>(), fileSystem, repository,
                                                    r.Resolve<Cloud::Services::IDownloadService>(), ui, std::move(local),
                                                    std::move(online));
        // Create does not take the tag service, so it is set before the data service is handed
        // out. It is the same object that the online entries received above, which keeps both on
        // one set of tags.
        service->SetTagService(tags);
        return service;
    });
    // The end of the chain: resolving the view model makes whatever it needs that the window does
    // not have yet.
    container.Register<DashboardViewModel>(window, [](const Resolver& r) {
        DashboardViewModelServices s;
        s.fileService = r.Resolve<S::IFiles>();
        s.fileSystemService = r.Resolve<S::IFileSystemService>();
        s.downloadService = r.Resolve<Cloud::Services::IDownloadService>();
        s.dialogService = r.Resolve<S::IDialogService>();
        s.appCloudState = r.Resolve<AppData::User::IAppCloudState>();
        s.appSettings = r.Resolve<AppData::Settings::AppSettings>();
        s.appModelWindowRegistrar = r.Resolve<AppData::Window::IAppModelWindowRegistrar>();
        s.documentOperations = r.Resolve<Files::DashboardDocumentOperations>();
        s.diagnosticService = r.Resolve<S::IDiagnosticService>();
        s.keyboardShortcutManager = r.Resolve<S::KeyboardShortcutManager>();
        s.navigationService = r.Resolve<S::INavigationService>();
        s.modalService = r.Resolve<S::Modal::IModalService>();
        s.campaign = r.Resolve<S::ICampaign>();
        s.analytics = r.Resolve<S::IAnalytics>();
        s.appModel = r.Resolve<AppData::IAppModelApp>();
        s.documentOpeartionsManagerViewModel = r.Resolve<DocumentOperations::DashboardStatusViewModel>();
        s.workspaceService = r.Resolve<S::IWorkspaceService>();
        // If this is the window's first request for the data service, its factory above runs now,
        // including the filling of the locator.
        s.dashboardDataService = r.Resolve<IDashboardDataService>();
        s.documentController = r.Resolve<S::IDocumentsController>();
        s.documentHostService = r.Resolve<S::IDocumentHostService>();
        s.fileTagService = r.Resolve<Tags::IFileTagService>();
        s.loginService = r.Resolve<S::ILoginService>();
        s.uiThreadService = r.Resolve<S::IUIThreadService>();
        s.packageService = r.Resolve<S::IPackageService>();
        // The view model receives a plain function, so it can make file items without knowing
        // which services they take.
        s.fileViewItemFactory = r.Resolve<Files::FileViewItemFactory>()->AsFunction();
        s.marketingViewModel = r.Resolve<Marketing::MarketingViewModel>();
        return DashboardViewModel::Create(std::move(s));
    });
}

} // namespace Kestrova::Views::Dashboard::v2
