#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Services {
class DocumentHost;
class IBannerStackViewable;
class IUIBannerStackService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner {

// Keeps the window's receipt banner on the shown tab: a banner for its
// receipt when it has one, none otherwise; again on every change of the
// tab or of its receipt. UI thread only; changes elsewhere move there.
class DocBuilderReceiptBannerSynchroniser final
{
public:
    using BannerFactory = std::function<std::shared_ptr<Services::IBannerStackViewable>(std::shared_ptr<Services::DocumentHost>)>;

    // Throws ArgumentNullException naming the missing argument.
    DocBuilderReceiptBannerSynchroniser(std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                                        std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService,
                                        std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                        BannerFactory bannerFactory);
    ~DocBuilderReceiptBannerSynchroniser();
    DocBuilderReceiptBannerSynchroniser(const DocBuilderReceiptBannerSynchroniser&) = delete;
    DocBuilderReceiptBannerSynchroniser& operator=(const DocBuilderReceiptBannerSynchroniser&) = delete;

    void SynchroniseActiveDocumentHost();
    void SynchroniseDocBuilderReceipt();

private:
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    std::shared_ptr<Services::IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    BannerFactory _bannerFactory;
    std::shared_ptr<Services::DocumentHost> _host;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Shared::Types::Framework::EventConnection _displayChanged;
    Shared::Types::Framework::EventConnection _hostChanged;
};

} // namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner
