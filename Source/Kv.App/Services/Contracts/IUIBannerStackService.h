#pragma once

#include "Kv.App/Services/Contracts/IBannerStackViewable.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>
#include <QUuid>

namespace Kestrova::Services {

// The window's stack of banners, one per key, in display order. A removal
// has two phases: RemovingBanner asks the listener to animate the banner
// out, which then calls FinaliseRemoval with the removal's id; adding the
// same element again meanwhile aborts it. UI thread only.
class IUIBannerStackService
{
public:
    virtual ~IUIBannerStackService() = default;

    Shared::Types::Framework::Event<const BannerElement&, const QUuid&> RemovingBanner;
    Shared::Types::Framework::Event<const BannerElement&> RemovalAborted;

    virtual const Shared::Types::Collections::ObservableCollection<BannerElement>& AvailableBanners() const = 0;
    // A simple banner under the configuration's key: a new one, the simple
    // banner there updated in place, or a custom one replaced at its place.
    virtual void AddOrUpdateBanner(const SimpleBannerConfiguration& configuration) = 0;
    // Throws ArgumentNullException ("bannerView") for a null banner.
    virtual void AddOrUpdateBanner(const BannerElement& banner) = 0;
    // True from the add until the removal is finalised, also while fading.
    virtual bool IsBannerVisible(const QString& key) const = 0;
    // Nothing when no banner carries the key.
    virtual void StartBannerRemovalByKey(const QString& key) = 0;
    // Throws InvalidOperationException when nobody listens to RemovingBanner.
    virtual void StartBannerRemoval(const BannerElement& banner) = 0;
    // False, changing nothing, for a stale or foreign id.
    virtual bool FinaliseRemoval(const BannerElement& banner, const QUuid& correlationId) = 0;
};

} // namespace Kestrova::Services
