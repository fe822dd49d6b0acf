#pragma once

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QUuid>

#include <functional>
#include <map>
#include <memory>

namespace Kestrova::AppData::User {
class IAppCloudState;
}

namespace Kestrova::Services {

class IUIThreadService;

// The window's banner stack. A cloud error message shows as the timed
// "ErrorPopup" banner in the error style. UI thread only; the cloud state
// may notify on any thread.
class UIBannerStackService final : public IUIBannerStackService,
                                   public std::enable_shared_from_this<UIBannerStackService>
{
public:
    // Makes a simple banner of a configuration, bound to this service.
    using SimpleBannerFactory =
        std::function<BannerElement(const SimpleBannerConfiguration&, std::weak_ptr<IUIBannerStackService>,
                                     std::shared_ptr<IUIThreadService>)>;

    static constexpr std::chrono::milliseconds ErrorPopupTimeToLive{5000};

    // Throws ArgumentNullException naming "uiThreadService", "appCloudState"
    // or "simpleBannerFactory".
    UIBannerStackService(std::shared_ptr<IUIThreadService> uiThreadService,
                         std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                         SimpleBannerFactory simpleBannerFactory);
    ~UIBannerStackService() override;

    const Shared::Types::Collections::ObservableCollection<BannerElement>& AvailableBanners() const override
    {
        return _availableBanners;
    }
    void AddOrUpdateBanner(const SimpleBannerConfiguration& configuration) override;
    void AddOrUpdateBanner(const BannerElement& banner) override;
    bool IsBannerVisible(const QString& key) const override;
    void StartBannerRemovalByKey(const QString& key) override;
    void StartBannerRemoval(const BannerElement& banner) override;
    bool FinaliseRemoval(const BannerElement& banner, const QUuid& correlationId) override;

    BannerElement GetBannerByKey(const QString& key) const;
    int IndexOf(const BannerElement& banner) const;

private:
    void OnCloudStateChanged(const QString& name);

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    SimpleBannerFactory _simpleBannerFactory;
    Shared::Types::Collections::ObservableCollection<BannerElement> _availableBanners;
    std::map<const IBannerStackViewable*, QUuid> _removalCorrelationIDsByBanner;
    bool _isUpdatingExistingBanner = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Shared::Types::Framework::EventConnection _cloudStateChanged;
};

} // namespace Kestrova::Services
