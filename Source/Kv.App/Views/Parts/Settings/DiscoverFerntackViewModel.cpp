/*
 * Turns a configured site address into the product page's address and asks the navigation service
 * to open it. The command starts OpenProductPage without waiting; that coroutine builds the
 * address with ProductPage and awaits the launch.
 */
#include "Kv.App/Views/Parts/Settings/DiscoverFerntackViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Parts::Settings {

DiscoverFerntackViewModel::DiscoverFerntackViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                                                     QString site)
    : _navigationService(std::move(navigationService))
    , _site(std::move(site))
{
    if (!_navigationService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("navigationService"));
}

int DiscoverFerntackViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::DiscoverFerntack);
}

// Only the site's path is extended; its query is replaced and its fragment dropped. A blank,
// malformed or hostless address, or one with another scheme, gives an empty QUrl.
QUrl DiscoverFerntackViewModel::ProductPage(const QString& site)
{
    QUrl page(site.trimmed(), QUrl::StrictMode);
    const QString scheme = page.scheme().toLower();
    if (!page.isValid() || page.host().isEmpty() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http")))
        return {};
    QString path = page.path();
    // Avoids a double slash: "/shop/" becomes "/shop/ferntack", and a bare "/" becomes
    // "/ferntack". One slash is removed, not several.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    page.setPath(path + QStringLiteral("/ferntack"));
    page.setQuery(QStringLiteral("utm_source=KestrovaPDF&utm_medium=in-app&utm_campaign=discoverferntack_button_beginforfree"));
    page.setFragment(QString());
    return page;
}

void DiscoverFerntackViewModel::BeginForFreeButon_Click()
{
    Shared::Types::Async::FireAndForget(OpenProductPage(), QStringLiteral("Unable to open the product page"));
}

Shared::Types::Async::SharedTask<void> DiscoverFerntackViewModel::OpenProductPage()
{
    // Unset, the page is empty: the navigation says there is none.
    const QUrl page = ProductPage(_site);
    // The copy lives in the coroutine's frame and keeps the service alive across the await. No
    // member is used after that point, so the view model may go away meanwhile.
    const auto navigation = _navigationService;
    auto launching = navigation->LaunchUri(page);
    co_await std::move(launching);
}

const Shared::Foundation::Qml::BindingTable<DiscoverFerntackViewModel>& DiscoverFerntackViewModel::Bindings()
{
    using VM = DiscoverFerntackViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Id", &VM::Id)
                                  .Command("CommandBeginForFree", &VM::CommandBeginForFree);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
