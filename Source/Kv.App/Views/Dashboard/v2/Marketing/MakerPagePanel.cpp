/*
 * Holds the services and the path of one page, and passes them to the page launcher whenever the
 * button asks.
 */
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPagePanel.h"

#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPage.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

MakerPagePanel::MakerPagePanel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
                               std::shared_ptr<AppData::Settings::AppSettings> appSettings, QString pagePath)
    : _navigationService(std::move(navigationService))
    , _appSettings(std::move(appSettings))
    , _pagePath(std::move(pagePath))
{
    // Checks the member because the parameter has been moved from by now. Settings may be null,
    // since the launcher handles that.
    Shared::Diagnostics::Guard::IsNotNull(_navigationService, "navigationService");
}

Shared::Types::Async::SharedTask<void> MakerPagePanel::OpenPage()
{
    return MakerPage::Launch(_navigationService, _appSettings, _pagePath);
}

void MakerPagePanel::OpenPageAndForget()
{
    // Nobody awaits this task, so the message given here is what identifies the page when opening
    // fails.
    Shared::Types::Async::FireAndForget(OpenPage(), QStringLiteral("Unable to open the page %1").arg(_pagePath));
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
