/*
 * Builds the address of a page from the configured site and opens it through the navigation
 * service, stopping with a warning when no usable https address results.
 */
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPage.h"

#include "Kv.App/Services/INavigationService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

QUrl MakerPage::At(const QString& site, const QString& path)
{
    QUrl page(site.trimmed(), QUrl::StrictMode);
    if (!page.isValid() || page.host().isEmpty() || page.scheme().toLower() != QLatin1String("https"))
        return {};
    QString base = page.path();
    // A site path of "/shop/" with "/download" gives "/shop/download"; a bare "/" shrinks to
    // nothing first, which avoids a double slash.
    while (base.endsWith(u'/'))
        base.chop(1);
    page.setPath(base + path);
    page.setQuery(QString());
    page.setFragment(QString());
    return page;
}

Shared::Types::Async::SharedTask<void> MakerPage::Launch(std::shared_ptr<::Kestrova::Services::INavigationService> navigation,
                                                         std::shared_ptr<AppData::Settings::AppSettings> settings,
                                                         QString path)
{
    // Missing settings and a rejected address both end as an empty URL, so one check covers them.
    const QUrl page = settings ? At(settings->Get(SiteAddress), path) : QUrl();
    if (page.isEmpty()) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("No site is configured for the page %1").arg(path))
            .Write();
        co_return;
    }
    auto launching = navigation->LaunchUri(page.toString());
    co_await std::move(launching);
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
