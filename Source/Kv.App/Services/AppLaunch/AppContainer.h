#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace Kestrova::Services::AppLaunch {

// Builds the application's container: the registration groups in their
// fixed order, then the singletons made with run-time arguments (the
// start-up metrics cache over the local folder, the settings store over
// the local and roaming values), before anything reads a setting.
// A registration the container rejects stops construction; no group
// catches.
class AppContainer
{
public:
    using ServiceContainer = Shared::Services::DependencyInjection::Container;

    AppContainer();

    const std::shared_ptr<ServiceContainer>& Container() const { return _container; }

    // The groups' names in the order they run.
    static QStringList GroupNames();

private:
    using Group = std::function<void(ServiceContainer&)>;
    struct NamedGroup
    {
        const char* Name;
        Group Register;
    };
    static const std::vector<NamedGroup>& Groups();

    static void RegisterApplicationLifecycle(ServiceContainer& container);
    static void RegisterMetrics(ServiceContainer& container);
    static void RegisterWrappers(ServiceContainer& container);
    static void RegisterFacades(ServiceContainer& container);
    static void RegisterApplicationModel(ServiceContainer& container);
    static void RegisterWindowing(ServiceContainer& container);
    static void RegisterDiagnostics(ServiceContainer& container);
    static void RegisterViews(ServiceContainer& container);
    static void RegisterModals(ServiceContainer& container);
    static void RegisterFileServices(ServiceContainer& container);
    static void RegisterCloudServices(ServiceContainer& container);
    static void RegisterTileServices(ServiceContainer& container);
    static void RegisterDiskServices(ServiceContainer& container);
    static void RegisterUserInterfaceServices(ServiceContainer& container);
    static void RegisterKeyboard(ServiceContainer& container);
    static void RegisterMiscellaneousServices(ServiceContainer& container);
    static void RegisterLegacyControllers(ServiceContainer& container);
    static void RegisterSingletons(ServiceContainer& container);
    static void RegisterDeferredStartupTasks(ServiceContainer& container);
    static void RegisterBuildSpecific(ServiceContainer& container);
    static void RegisterDocumentHosts(ServiceContainer& container);
    static void RegisterDocumentBuilder(ServiceContainer& container);
    static void RegisterChromeItems(ServiceContainer& container);
    static void RegisterTools(ServiceContainer& container);
    static void RegisterDocumentViewerWidgets(ServiceContainer& container);

    void ResolvePlatformServices();

    std::shared_ptr<ServiceContainer> _container;
};

} // namespace Kestrova::Services::AppLaunch
