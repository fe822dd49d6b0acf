#include "Kv.App/Views/Parts/Settings/SettingsPageRegistrations.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IOperatingSystemUISettingsFacade.h"
#include "Kv.App/Services/Cloud/ICloudAccountService.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.App/Views/Parts/Settings/AboutViewModel.h"
#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"
#include "Kv.App/Views/Parts/Settings/AnnotationViewModel.h"
#include "Kv.App/Views/Parts/Settings/DiscoverFerntackViewModel.h"
#include "Kv.App/Views/Parts/Settings/HelpViewModel.h"
#include "Kv.App/Views/Parts/Settings/LayoutViewModel.h"
#include "Kv.App/Views/Parts/Settings/TouchViewModel.h"
#include "Kv.App/Views/Parts/Settings/MiscViewModel.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.Shared.Services/DependencyInjection/ContainerException.h"

namespace Kestrova::Views::Parts::Settings {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterHelpAndAboutPages(Container& container)
{
    container.Register<HelpViewModel>(Lifetime::Scoped(ContainerScope::Modal), [](const Resolver& r) {
        const auto folders = r.Resolve<::Kestrova::Services::IFileSystemService>()->AppData();
        const auto local = folders ? folders->LocalState() : nullptr;
        if (!local)
            throw ContainerException(QStringLiteral("The Help page is made once start-up has opened the data folders."));
        return std::make_shared<HelpViewModel>(r.Resolve<::Kestrova::Services::INavigationService>(),
                                               r.Resolve<::Kestrova::Services::Modal::IModalService>(), local->Path(),
                                               r.Resolve<HelpViewModel::ShortcutCommands>());
    });
    container.Register<DiscoverFerntackViewModel>(Lifetime::Scoped(ContainerScope::Modal), [](const Resolver& r) {
        return std::make_shared<DiscoverFerntackViewModel>(
            r.Resolve<::Kestrova::Services::INavigationService>(),
            r.Resolve<::Kestrova::AppData::Settings::AppSettings>()->Get(DiscoverFerntackViewModel::ProductSiteAddress));
    });
    container.Register<AboutViewModel>(Lifetime::Scoped(ContainerScope::Modal), [](const Resolver& r) {
        return std::make_shared<AboutViewModel>(r.Resolve<::Kestrova::Services::ClipboardService>(),
                                                r.Resolve<::Kestrova::AppData::AppModelInstance>()->User(),
                                                r.Resolve<::Kestrova::AppData::Settings::AppSettings>(),
                                                r.Resolve<::Kestrova::Services::IPackageService>());
    });
}

void RegisterLayoutTouchAndAnnotationPages(Container& container)
{
    const Lifetime perModal = Lifetime::Scoped(ContainerScope::Modal);
    container.Register<LayoutViewModel>(perModal, [](const Resolver& r) {
        using Themes::Rebrand::ThemeSystem::Services::UI::IOperatingSystemUISettingsFacade;
        auto appModelUI = r.Resolve<AppData::UI::AppModelUI>();
        return std::make_shared<LayoutViewModel>(
            r.Resolve<AppData::Chrome::AppChromeState>(), appModelUI, appModelUI,
            r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<IOperatingSystemUISettingsFacade>(),
            r.Resolve<::Kestrova::Services::IUIThreadService>());
    });
    container.Register<TouchViewModel>(perModal, [](const Resolver&) { return std::make_shared<TouchViewModel>(); });
    container.Register<AnnotationViewModel>(perModal, [](const Resolver& r) {
        return std::make_shared<AnnotationViewModel>(r.Resolve<AppData::Window::AppModelWindows>(),
                                                     r.Resolve<AppData::Settings::AppSettings>(),
                                                     r.Resolve<AppData::UI::AppModelUI>(),
                                                     r.Resolve<AppData::IToolsState>());
    });
}

void RegisterMiscPage(Container& container)
{
    container.Register<MiscViewModel>(Lifetime::Scoped(ContainerScope::Modal), [](const Resolver& r) {
        const auto channel = r.Resolve<::Kestrova::AppData::IAppModelApp>()->DistributionChannel();
        return std::make_shared<MiscViewModel>(r.Resolve<::Kestrova::Services::IDialogService>(),
                                               r.Resolve<::Kestrova::AppData::Settings::AppSettings>(),
                                               r.Resolve<::Kestrova::Services::Telemetry::TelemetryGate>(),
                                               channel == ::Kestrova::Enumerations::DistributionChannelType::Enterprise);
    });
}

void RegisterAccountPage(Container& container)
{
    container.Register<AccountViewModel>(Lifetime::Scoped(ContainerScope::Modal), [](const Resolver& r) {
        return std::make_shared<AccountViewModel>(r.Resolve<::Kestrova::AppData::AppModelInstance>(),
                                                  r.Resolve<::Kestrova::Services::ICloudAccountService>(),
                                                  r.Resolve<::Kestrova::Services::IUIThreadService>(),
                                                  r.Resolve<::Kestrova::Services::ICampaign>());
    });
}

} // namespace Kestrova::Views::Parts::Settings
