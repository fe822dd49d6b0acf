#include "Kv.App/Views/Dashboard/v2/Marketing/MacOSViewModel.h"

#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPage.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

MacOSViewModel::MacOSViewModel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
           std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : DownloadCommand([this] { Shared::Types::Async::FireAndForget(DoDownload(), QStringLiteral("Unable to open the page %1").arg(PagePath)); })
    , _navigationService(std::move(navigationService))
    , _appSettings(std::move(appSettings))
{
    Shared::Diagnostics::Guard::IsNotNull(_navigationService, "navigationService");
}

Shared::Types::Async::SharedTask<void> MacOSViewModel::DoDownload()
{
    return MakerPage::Launch(_navigationService, _appSettings, PagePath);
}

const Shared::Foundation::Qml::BindingTable<MacOSViewModel>& MacOSViewModel::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<MacOSViewModel>().Command("DownloadCommand", &MacOSViewModel::DownloadCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
