#include "Kv.App/Views/Dashboard/v2/Marketing/StudentsViewModel.h"

#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPage.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

StudentsViewModel::StudentsViewModel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
           std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : LearnMoreCommand([this] { Shared::Types::Async::FireAndForget(DoLearnMore(), QStringLiteral("Unable to open the page %1").arg(PagePath)); })
    , _navigationService(std::move(navigationService))
    , _appSettings(std::move(appSettings))
{
    Shared::Diagnostics::Guard::IsNotNull(_navigationService, "navigationService");
}

Shared::Types::Async::SharedTask<void> StudentsViewModel::DoLearnMore()
{
    return MakerPage::Launch(_navigationService, _appSettings, PagePath);
}

const Shared::Foundation::Qml::BindingTable<StudentsViewModel>& StudentsViewModel::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<StudentsViewModel>().Command("LearnMoreCommand", &StudentsViewModel::LearnMoreCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
