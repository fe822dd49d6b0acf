#include "Kv.App/Views/Dashboard/v2/Marketing/ProjectsViewModel.h"

#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPage.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

ProjectsViewModel::ProjectsViewModel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
           std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : ContactUsCommand([this] { Shared::Types::Async::FireAndForget(DoContactUs(), QStringLiteral("Unable to open the page %1").arg(PagePath)); })
    , _navigationService(std::move(navigationService))
    , _appSettings(std::move(appSettings))
{
    Shared::Diagnostics::Guard::IsNotNull(_navigationService, "navigationService");
}

Shared::Types::Async::SharedTask<void> ProjectsViewModel::DoContactUs()
{
    return MakerPage::Launch(_navigationService, _appSettings, PagePath);
}

const Shared::Foundation::Qml::BindingTable<ProjectsViewModel>& ProjectsViewModel::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<ProjectsViewModel>().Command("ContactUsCommand", &ProjectsViewModel::ContactUsCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
