/*
 * Turns each document banner into a SimpleBannerConfiguration and hands it to the banner stack
 * service, which owns the showing, updating and removal by key. The adapter keeps nothing but the
 * service, so the key alone ties an update, a visibility check and a removal to the same banner.
 */
#include "Kv.App/Views/BannerStack/DocumentBannersAdapter.h"

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::BannerStack {

using Services::BannerLifecycle;
using Services::SimpleBannerConfiguration;

DocumentBannersAdapter::DocumentBannersAdapter(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService)
    : _uiBannerStackService(std::move(uiBannerStackService))
{
    Shared::Diagnostics::Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
}

SimpleBannerConfiguration DocumentBannersAdapter::ToConfiguration(const Parts::Document::DocumentBanner& banner)
{
    // A positive time is enough to make the banner timed: 3000 with IsTimed false gives Timed with
    // 3 seconds. IsTimed with 0 gives Timed with no time set, and a negative time counts as none.
    const bool timed = banner.IsTimed || banner.TimeToLiveMs > 0;
    std::optional<std::chrono::milliseconds> timeToLive;
    if (banner.TimeToLiveMs > 0)
        timeToLive = std::chrono::milliseconds(banner.TimeToLiveMs);
    SimpleBannerConfiguration configuration(banner.Key, banner.Text,
                                            timed ? BannerLifecycle::Timed : BannerLifecycle::Permanent, timeToLive);
    // The same key may change from saving to saved: every look is given.
    configuration.IsShowSpinner = banner.HasSpinner;
    // An absent icon would keep the one from an earlier update under this key, so a banner without
    // a tick must ask for the clearing.
    if (banner.HasTickIcon)
        configuration = Services::BannerStackExtensions::WithWhiteTickIcon(std::move(configuration));
    else
        configuration.IsClearIcon = true;
    if (banner.Background != 0)
        configuration.BackgroundOverride = Shared::Types::Color::ColorComponents(banner.Background);
    if (banner.Foreground != 0)
        configuration.ForegroundOverride = Shared::Types::Color::ColorComponents(banner.Foreground);
    return configuration;
}

void DocumentBannersAdapter::AddOrUpdate(const Parts::Document::DocumentBanner& banner)
{
    _uiBannerStackService->AddOrUpdateBanner(ToConfiguration(banner));
}

bool DocumentBannersAdapter::IsVisible(const QString& key) const
{
    return _uiBannerStackService->IsBannerVisible(key);
}

void DocumentBannersAdapter::StartRemoval(const QString& key)
{
    _uiBannerStackService->StartBannerRemovalByKey(key);
}

} // namespace Kestrova::Views::BannerStack
