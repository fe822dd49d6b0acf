/*
 * Tells the container how to build the start-up screens, their view models and the services that
 * show them. Each registration pairs a lifetime with a factory that resolves its dependencies from
 * the container when it runs. Together they form a chain: the pop-up service takes the default-app
 * service, which takes the selector, while both make-default views are given a view model by their
 * caller. Dependencies such as IPackageService and IAppModelApp are not registered here, so the
 * container needs them before those factories run.
 */
#include "Kv.App/Views/Modals/StartScreenRegistrations.h"

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/DefaultApp/DefaultAppService.h"
#include "Kv.App/Services/DefaultApp/XdgMimeDefaultApplication.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowPortableFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Modals/MakeDefaultAppView.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewModel.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewWin11.h"
#include "Kv.App/Views/Screens/TermsAndConditionsView.h"
#include "Kv.App/Views/Screens/WhatsNewScreen.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

namespace Kestrova::Views::Modals {

using namespace Shared::Services::DependencyInjection;
using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

void RegisterStartScreens(Container& container)
{
    // Two scopes are used: the services that run the start-up flow belong to a window, the screens
    // to a single modal.
    const Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    const Lifetime perModal = Lifetime::Scoped(ContainerScope::Modal);
    // One selector serves the whole application, so it must not hold anything that belongs to a
    // window or a modal.
    container.Register<Services::IDefaultApplicationSelector, Services::XdgMimeDefaultApplication>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // The selector is given a desktop entry's file name, formed from the application id:
            // an id of org.example.Viewer gives org.example.Viewer.desktop. Just this string is
            // passed on, not the package service.
            return std::make_shared<Services::XdgMimeDefaultApplication>(r.Resolve<Services::IPackageService>()->AppId()
                                                                         + QStringLiteral(".desktop"));
        });
    // The bool and QString are arguments supplied by whoever asks for the view model; the rest is
    // resolved. Their order in the template list must match the lambda's parameters.
    container.RegisterFactory<MakeDefaultAppViewModel, MakeDefaultAppViewModel, bool, QString>(
        Lifetime::PerRequest(), [](const Resolver& r, bool isDefaultAppSet, QString fileType) {
            // Analytics and campaign are the two arguments the constructor accepts as null; a null
            // among the other four services makes it throw.
            return std::make_shared<MakeDefaultAppViewModel>(
                r.Resolve<Services::IDefaultApplicationSelector>(), r.Resolve<AppData::IAppModelApp>(),
                r.Resolve<AppData::UI::AppModelUI>(), r.Resolve<AppData::Settings::AppSettings>(),
                r.Resolve<Services::IAnalytics>(), r.Resolve<Services::ICampaign>(), isDefaultAppSet,
                std::move(fileType));
        });
    // The view model is passed in rather than resolved, because it needs the caller's flag and
    // file type. The caller therefore creates it first and can hand it to either view.
    container.RegisterFactory<MakeDefaultAppView, MakeDefaultAppView, std::shared_ptr<MakeDefaultAppViewModel>>(
        perModal, [](const Resolver& r, std::shared_ptr<MakeDefaultAppViewModel> viewModel) {
            return std::make_shared<MakeDefaultAppView>(r.Resolve<ThemeApplicator>(), std::move(viewModel));
        });
    // Takes the same argument as the view above but resolves more, since this one watches window
    // activation and queries the system itself.
    container.RegisterFactory<MakeDefaultAppViewWin11, MakeDefaultAppViewWin11, std::shared_ptr<MakeDefaultAppViewModel>>(
        perModal, [](const Resolver& r, std::shared_ptr<MakeDefaultAppViewModel> viewModel) {
            return std::make_shared<MakeDefaultAppViewWin11>(
                r.Resolve<AppData::UI::AppModelUI>(), r.Resolve<Services::IOperatingSystemInfo>(),
                r.Resolve<ThemeApplicator>(), r.Resolve<Services::WindowManagement::IApplicationWindowPortableFacade>(),
                std::move(viewModel));
        });
    container.Register<Screens::WhatsNewScreen>(perModal, [](const Resolver& r) {
        return std::make_shared<Screens::WhatsNewScreen>(r.Resolve<ThemeApplicator>());
    });
    // Registered per request although its screen counterparts are per modal; it needs no caller
    // arguments, so plain Register is enough.
    container.Register<Screens::TermsAndConditionsViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<Screens::TermsAndConditionsViewModel>(
            r.Resolve<AppData::UI::AppModelUI>(), r.Resolve<AppData::Settings::AppSettings>(),
            r.Resolve<AppData::IAppModelApp>());
    });
    // Resolved through its interface, which is how the pop-up service below asks for it. It shares
    // the singleton selector with the view model.
    container.Register<Services::IDefaultAppService, Services::DefaultAppService>(window, [](const Resolver& r) {
        return std::make_shared<Services::DefaultAppService>(r.Resolve<AppData::IAppModelApp>(),
                                                             r.Resolve<Services::IOperatingSystemInfo>(),
                                                             r.Resolve<Services::Modal::IModalService>(),
                                                             r.Resolve<Services::IDefaultApplicationSelector>(),
                                                             r.Resolve<Services::ICampaign>(),
                                                             r.Resolve<Services::IAnalytics>());
    });
    // Has the same window scope as the default-app service it holds, so neither outlives the
    // other's scope.
    container.Register<Services::StartupPopupService>(window, [](const Resolver& r) {
        return std::make_shared<Services::StartupPopupService>(
            r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<Services::IDefaultAppService>(),
            r.Resolve<Services::IWhatsNewService>(), r.Resolve<Services::IOperatingSystemInfo>(),
            r.Resolve<Services::ISessionExpiredService>());
    });
}

} // namespace Kestrova::Views::Modals
