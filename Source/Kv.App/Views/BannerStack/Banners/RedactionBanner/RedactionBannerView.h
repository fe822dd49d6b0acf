#pragma once

#include "Kv.App/Services/Contracts/IBannerStackViewable.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/RedactionUIActivationService.h"

#include <memory>

namespace Kestrova::Services {
class IUIBannerStackService;
}
namespace Kestrova::Views::BannerStack::Banners {
class RedactionBannerViewModel;
}

namespace Kestrova::Views::BannerStack::Banners::RedactionBanner {

// The redaction review banner in the stack, under "RedactionBanner".
class RedactionBannerView final : public Services::IBannerStackViewable, public Services::IRedactionBanner
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit RedactionBannerView(std::shared_ptr<RedactionBannerViewModel> viewModel);

    QString BannerKey() const override;
    QUrl ViewUrl() const override;
    Shared::Foundation::Qml::BoundViewModel ViewModel() const override;
    QString Key() const override { return BannerKey(); }
    void DisposeViewModel() override;
    const std::shared_ptr<RedactionBannerViewModel>& Model() const { return _viewModel; }

private:
    std::shared_ptr<RedactionBannerViewModel> _viewModel;
};

// The activation service's ports over the window's banner stack.
class RedactionBannerStackPort final : public Services::IRedactionBannerStack
{
public:
    explicit RedactionBannerStackPort(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService);
    void AddOrUpdateBanner(std::shared_ptr<Services::IRedactionBanner> banner) override;
    void StartBannerRemovalByKey(const QString& key) override;

private:
    std::shared_ptr<Services::IUIBannerStackService> _uiBannerStackService;
};

// Whether the window shows the redaction banner now.
class RedactionBannerScreenState final : public Services::IRedactionBannerScreenState
{
public:
    void SetIsRedactionBannerActive(bool value) override { _isShowing = value; }
    bool IsRedactionBannerShowing() const { return _isShowing; }

private:
    bool _isShowing = false;
};

// The banner's ports and maker for the window's redaction activation.
Services::RedactionBannerRegistration MakeRedactionBannerRegistration();

} // namespace Kestrova::Views::BannerStack::Banners::RedactionBanner
