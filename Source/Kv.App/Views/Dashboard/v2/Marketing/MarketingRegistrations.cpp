/*
 * Registers the three promotion panels and the view model that combines them, each under its own
 * type with a factory and the per-request lifetime. The factories capture nothing and take their
 * dependencies from the resolver they are given, so a lookup happens when a factory runs and not
 * in the registering code.
 */
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingRegistrations.h"

#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MacOSViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/ProjectsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/StudentsViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterMarketing(Container& container)
{
    using Settings = AppData::Settings::AppSettings;
    // A null navigation service makes this panel's constructor throw, while null settings only
    // leave its button opening nothing.
    container.Register<MacOSViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<MacOSViewModel>(r.Resolve<Services::INavigationService>(), r.Resolve<Settings>());
    });
    container.Register<StudentsViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<StudentsViewModel>(r.Resolve<Services::INavigationService>(), r.Resolve<Settings>());
    });
    container.Register<ProjectsViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<ProjectsViewModel>(r.Resolve<Services::INavigationService>(), r.Resolve<Settings>());
    });
    container.Register<MarketingViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        // The panels come from the resolver too, not from direct construction, so a change to a
        // panel's registration above also reaches the combined view model.
        return std::make_shared<MarketingViewModel>(r.Resolve<AppData::IAppModelApp>(), r.Resolve<AppData::User::IAppCloudState>(),
                                                    r.Resolve<StudentsViewModel>(), r.Resolve<ProjectsViewModel>(),
                                                    r.Resolve<MacOSViewModel>());
    });
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
