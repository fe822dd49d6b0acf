#pragma once

#include "Kv.App/Services/Contracts/IBannerStackViewable.h"
#include "Kv.App/Views/BannerStack/BannerStackItem.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QUuid>

#include <memory>
#include <vector>

namespace Kestrova::Services {
class IUIBannerStackService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::BannerStack {

// What the window's banner stack shows: the service's banners, kept on
// screen while they fade out. New ones fade in, replaced ones swap without
// animation, a removal fades out and then asks the service to finalise it.
// UI thread only; the fades' ends run on the current time source.
class BannerStackViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    static constexpr int FadeInMs = 500;
    static constexpr int FadeOutMs = 450;
    static constexpr int AbortFadeMs = 100;

    // Throws ArgumentNullException naming "uiBannerStackService" or "uiThreadService".
    BannerStackViewModel(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService,
                         std::shared_ptr<Services::IUIThreadService> uiThreadService);
    ~BannerStackViewModel() override;
    BannerStackViewModel(const BannerStackViewModel&) = delete;
    BannerStackViewModel& operator=(const BannerStackViewModel&) = delete;

    const Shared::Types::Collections::ObservableCollection<std::shared_ptr<BannerStackItem>>& AvailableBanners() const
    {
        return _availableBanners;
    }
    std::shared_ptr<BannerStackItem> ItemOf(const Services::BannerElement& banner) const;

private:
    int IndexOf(const Services::BannerElement& banner) const;
    void OnRemoving(const Services::BannerElement& banner, const QUuid& correlationId);
    void OnFadedOut(const Services::BannerElement& banner, const QUuid& correlationId);

    std::shared_ptr<Services::IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    Shared::Types::Collections::ObservableCollection<std::shared_ptr<BannerStackItem>> _availableBanners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::BannerStack
