#pragma once

#include "Kv.App/Services/Contracts/ISimpleBanner.h"

#include <memory>

namespace Kestrova::Services {
class IUIBannerStackService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::BannerStack {

class SimpleBannerViewModel;

// A simple banner in the stack: SimpleBannerView.qml over its view model.
class SimpleBannerView final : public Services::ISimpleBanner
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit SimpleBannerView(std::shared_ptr<SimpleBannerViewModel> viewModel);

    QString BannerKey() const override { return _bannerKey; }
    QUrl ViewUrl() const override;
    Shared::Foundation::Qml::BoundViewModel ViewModel() const override;
    void UpdateFrom(const Services::SimpleBannerConfiguration& configuration) override;

    const std::shared_ptr<SimpleBannerViewModel>& Model() const { return _viewModel; }

    static const QUrl& Url();

private:
    std::shared_ptr<SimpleBannerViewModel> _viewModel;
    QString _bannerKey;
};

// A configuration as a new simple banner: the timed ones live their time
// to live, DefaultTimeToLive without one. Throws ArgumentNullException
// ("uiBannerStackService").
Services::BannerElement GenerateSimpleBannerView(const Services::SimpleBannerConfiguration& configuration,
                                                 std::weak_ptr<Services::IUIBannerStackService> uiBannerStackService,
                                                 std::shared_ptr<Services::IUIThreadService> uiThreadService);

} // namespace Kestrova::Views::BannerStack
