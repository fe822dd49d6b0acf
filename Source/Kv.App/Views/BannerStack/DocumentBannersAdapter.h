#pragma once

#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"
#include "Kv.App/Views/Parts/Document/IDocumentBanners.h"

#include <memory>

namespace Kestrova::Services {
class IUIBannerStackService;
}

namespace Kestrova::Views::BannerStack {

// The document view's banners through the window's banner stack.
class DocumentBannersAdapter final : public Parts::Document::IDocumentBanners
{
public:
    // Throws ArgumentNullException ("uiBannerStackService").
    explicit DocumentBannersAdapter(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService);

    void AddOrUpdate(const Parts::Document::DocumentBanner& banner) override;
    bool IsVisible(const QString& key) const override;
    void StartRemoval(const QString& key) override;

    // Timed with its time, or the stack's default; permanent otherwise.
    static Services::SimpleBannerConfiguration ToConfiguration(const Parts::Document::DocumentBanner& banner);

private:
    std::shared_ptr<Services::IUIBannerStackService> _uiBannerStackService;
};

} // namespace Kestrova::Views::BannerStack
