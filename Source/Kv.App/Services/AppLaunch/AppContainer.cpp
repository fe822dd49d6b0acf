#include "Kv.App/Services/AppLaunch/AppContainer.h"

#include "Kv.App/Services/AppContext.h"
#include "Kv.App/Services/AppServiceLocator.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/DiagnosticService.h"
#include "Kv.App/Services/DialogService.h"
#include "Kv.App/Services/IocInstanceRegistrationService.h"
#include "Kv.App/Services/LegacyModalService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/ManagedDialogService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Services/NavigationService.h"
#include "Kv.App/Services/ToolbarOperationService.h"
#include "Kv.App/Services/WindowManagement/EmptyWorkspaceContent.h"
#include "Kv.App/Services/WindowManagement/WindowManagementService.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Services/Localization/LocalizationService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/LoggerClass.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

namespace Kestrova::Services::AppLaunch {

using namespace Shared::Services::DependencyInjection;
using Shared::Services::Storage::IDirectory;

namespace {

constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
constexpr Lifetime PerModal = Lifetime::Scoped(ContainerScope::Modal);

// The support centre's host is a deployment setting (KV_HELP_HOST at
// configure time); without one, asking for help is refused with a log line.
#ifndef KV_HELP_HOST
#define KV_HELP_HOST ""
#endif
constexpr auto HelpHost = KV_HELP_HOST;

using DocumentHostCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<IDocumentHost>>;

} // namespace

AppContainer::AppContainer()
    : _container(ServiceContainer::Create())
{
    for (const auto& group : Groups())
        group.Register(*_container);
    ResolvePlatformServices();
}

const std::vector<AppContainer::NamedGroup>& AppContainer::Groups()
{
    static const std::vector<NamedGroup> groups = {
        {"application lifecycle", &RegisterApplicationLifecycle},
        {"metrics", &RegisterMetrics},
        {"wrappers", &RegisterWrappers},
        {"facades", &RegisterFacades},
        {"application model", &RegisterApplicationModel},
        {"windowing", &RegisterWindowing},
        {"diagnostics", &RegisterDiagnostics},
        {"views", &RegisterViews},
        {"modals", &RegisterModals},
        {"file services", &RegisterFileServices},
        {"cloud services", &RegisterCloudServices},
        {"tile services", &RegisterTileServices},
        {"disk services", &RegisterDiskServices},
        {"user-interface services", &RegisterUserInterfaceServices},
        {"miscellaneous services", &RegisterMiscellaneousServices},
        {"legacy controllers", &RegisterLegacyControllers},
        {"singletons", &RegisterSingletons},
        {"deferred start-up tasks", &RegisterDeferredStartupTasks},
        {"build-specific", &RegisterBuildSpecific},
        {"document hosts", &RegisterDocumentHosts},
        {"document builder", &RegisterDocumentBuilder},
        {"chrome items", &RegisterChromeItems},
        {"tools", &RegisterTools},
        {"document-viewer widgets", &RegisterDocumentViewerWidgets},
    };
    return groups;
}

QStringList AppContainer::GroupNames()
{
    QStringList names;
    for (const auto& group : Groups())
        names.append(QString::fromLatin1(group.Name));
    return names;
}

// The two singletons that need platform values are made here, through
// their factories, before anything reads a setting.
void AppContainer::ResolvePlatformServices()
{
    std::shared_ptr<IDirectory> storageFolder = Shared::Services::Storage::DirectoryWrapper::CreateLocal();
    Shared::Diagnostics::Guard::IsNotNull(storageFolder, "storageFolder");
    _container->ResolveFactory<IStartupMetricsDiskCache, std::shared_ptr<IDirectory>>()(std::move(storageFolder));

    // The settings store owns where its values are kept; it starts from
    // the two value sets.
    _container->ResolveFactory<IAppSettings, std::shared_ptr<QVariantMap>, std::shared_ptr<QVariantMap>>()(
        std::make_shared<QVariantMap>(), std::make_shared<QVariantMap>());
}

void AppContainer::RegisterApplicationLifecycle(ServiceContainer& container)
{
    container.Register<IAppSuspendingTasksManager, AppSuspendingTasksManager>(Lifetime::Singleton());
    container.Register<IIocInstanceRegistrationService, IocInstanceRegistrationService>(
        Window, [](const Resolver& r) {
            return std::make_shared<IocInstanceRegistrationService>(r.CurrentScope().weak_from_this());
        });
}

void AppContainer::RegisterMetrics(ServiceContainer& container)
{
    container.RegisterFactory<IStartupMetricsDiskCache, NullServices::StartupMetricsDiskCache,
                              std::shared_ptr<IDirectory>>(
        Lifetime::Singleton(), [](const Resolver&, std::shared_ptr<IDirectory> folder) {
            return std::make_shared<NullServices::StartupMetricsDiskCache>(std::move(folder));
        });
    container.Register<ICampaign, NullServices::Campaign>(Lifetime::Singleton());
    container.Register<IAnalytics, NullServices::Analytics>(Lifetime::Singleton());
}

void AppContainer::RegisterWrappers(ServiceContainer&) {}

void AppContainer::RegisterFacades(ServiceContainer&) {}

void AppContainer::RegisterApplicationModel(ServiceContainer& container)
{
    container.RegisterFactory<IAppSettings, NullServices::AppSettings, std::shared_ptr<QVariantMap>,
                              std::shared_ptr<QVariantMap>>(
        Lifetime::Singleton(),
        [](const Resolver&, std::shared_ptr<QVariantMap> localStore, std::shared_ptr<QVariantMap> roamingStore) {
            return std::make_shared<NullServices::AppSettings>(std::move(localStore), std::move(roamingStore));
        });
    container.Register<AppData::UI::ActiveScreenState>(Window);
}

void AppContainer::RegisterWindowing(ServiceContainer& container)
{
    using namespace WindowManagement;
    container.Register<IWindowManagementService, WindowManagementService>(
        Lifetime::Singleton(),
        [](const Resolver& r) { return std::make_shared<WindowManagementService>(r.CurrentScope().weak_from_this()); });
    container.Register<INewWindowContent, EmptyWorkspaceContent>(Window, [](const Resolver& r) {
        return std::make_shared<EmptyWorkspaceContent>(r.Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts));
    });
}

void AppContainer::RegisterDiagnostics(ServiceContainer& container)
{
    container.Register<IDiagnosticService, DiagnosticService>(Window, [](const Resolver& r) {
        return std::make_shared<DiagnosticService>(r.CurrentScope().weak_from_this());
    });
}

void AppContainer::RegisterViews(ServiceContainer&) {}

void AppContainer::RegisterModals(ServiceContainer& container)
{
    using namespace Modal;
    container.Register<IModalService, ModalService>(Window, [](const Resolver& r) {
        return std::make_shared<ModalService>(r.Resolve<AppData::UI::ActiveScreenState>(),
                                              r.CurrentScope().weak_from_this());
    });
    container.Register<ClosableModalViewModel>(
        PerModal, [](const Resolver& r) {
            return std::make_shared<ClosableModalViewModel>(r.Resolve<AppData::UI::ActiveScreenState>());
        });
    container.RegisterFactory<ClosableModalView, ClosableModalView, std::shared_ptr<IModalContent>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<IModalContent> content) {
            return std::make_shared<ClosableModalView>(r.Resolve<ClosableModalViewModel>(), std::move(content));
        });
    container.Register<ILegacyModalService, LegacyModalService>(Window);
}

void AppContainer::RegisterFileServices(ServiceContainer&) {}

void AppContainer::RegisterCloudServices(ServiceContainer&) {}

void AppContainer::RegisterTileServices(ServiceContainer&) {}

void AppContainer::RegisterDiskServices(ServiceContainer& container)
{
    container.Register<IFileSystemService, NullServices::FileSystemService>(Lifetime::Singleton());
}

void AppContainer::RegisterUserInterfaceServices(ServiceContainer& container)
{
    container.Register<IToolbarOperationService, ToolbarOperationService>(Window);
    container.Register<IFlyoutManager, NullServices::FlyoutManager>(Window);
    container.Register<IManagedDialogManager, ManagedDialogManager>(
        Window, [](const Resolver& r) { return std::make_shared<ManagedDialogManager>(r.Resolve<IUIThreadService>()); });
    container.Register<IManagedDialogService, ManagedDialogService>(Window, [](const Resolver& r) {
        return std::make_shared<ManagedDialogService>(r.Resolve<IFlyoutManager>(), r.Resolve<IManagedDialogManager>());
    });
    container.Register<IDialogService, DialogService>(Window, [](const Resolver& r) {
        return std::make_shared<DialogService>(r.Resolve<IUIThreadService>(), r.Resolve<IManagedDialogService>());
    });
    container.Register<INavigationService, NavigationService>(
        Lifetime::Singleton(), [](const Resolver&) { return std::make_shared<NavigationService>(QString::fromLatin1(HelpHost)); });
}

void AppContainer::RegisterMiscellaneousServices(ServiceContainer& container)
{
    using Shared::Diagnostics::Logging::ILogger;
    using Shared::Diagnostics::Logging::ILoggerWindowContext;
    using Shared::Diagnostics::Logging::LoggerClass;
    container.RegisterAll<LoggerClass, ILogger, ILoggerWindowContext>(
        Lifetime::ScopedOrSingleton(ContainerScope::Window),
        [](const Resolver&) { return std::make_shared<LoggerClass>(); });

    using Shared::Services::Localization::ILocalizationService;
    using Shared::Services::Localization::LocalizationService;
    container.Register<ILocalizationService, LocalizationService>(Lifetime::Singleton());
}

void AppContainer::RegisterLegacyControllers(ServiceContainer& container)
{
    container.Register<IFiles, NullServices::Files>(Window);
    container.Register<IDocumentsController, NullServices::DocumentsController>(Window);
    container.Register<IAppContext, AppContext>(Window, [](const Resolver& r) {
        return std::make_shared<AppContext>(r.Resolve<ICampaign>(), r.Resolve<IAnalytics>(), r.Resolve<IFiles>(),
                                            r.Resolve<IDocumentsController>(), r.Resolve<IFileSystemService>(),
                                            r.Resolve<IAppSettings>());
    });
}

// Despite the group's name, one locator per window. Its services are
// registered by start-up, so it resolves only after that.
void AppContainer::RegisterSingletons(ServiceContainer& container)
{
    container.Register<AppServiceLocator>(Window, [](const Resolver& r) {
        return std::make_shared<AppServiceLocator>(
            r.Resolve<AppServiceLocator::IGeometryService>(), r.Resolve<IPackageService>(),
            r.Resolve<TestingOverrides>(), r.Resolve<IOperatingSystemInfo>(), r.Resolve<IPdfFileService>(),
            r.Resolve<IThumbnailDumpService>(), r.Resolve<ICameraService>(), r.Resolve<IMarkupLibraryService>());
    });
}

void AppContainer::RegisterDeferredStartupTasks(ServiceContainer&) {}

void AppContainer::RegisterBuildSpecific(ServiceContainer&) {}

void AppContainer::RegisterDocumentHosts(ServiceContainer& container)
{
    container.Register<DocumentHostCollection>(Window, ServiceKeys::DocumentHosts);
}

void AppContainer::RegisterDocumentBuilder(ServiceContainer&) {}

void AppContainer::RegisterChromeItems(ServiceContainer&) {}

void AppContainer::RegisterTools(ServiceContainer&) {}

void AppContainer::RegisterDocumentViewerWidgets(ServiceContainer&) {}

} // namespace Kestrova::Services::AppLaunch
