/*
 * Follows two levels of change: which document host is shown, and the receipt that host carries. A
 * change of host moves the subscription to the new one and then synchronises the receipt; a change
 * of receipt does only that last step. Both events pass through the UI thread service and test a
 * weak token before using this object, and _host carries the current host from one step to the
 * other.
 */
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerSynchroniser.h"

#include "Kv.App/Services/Contracts/BannerStackKeys.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner {

using Shared::Diagnostics::Guard;

DocBuilderReceiptBannerSynchroniser::DocBuilderReceiptBannerSynchroniser(
    std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
    std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService, BannerFactory bannerFactory)
    : _documentHostDisplay(std::move(documentHostDisplay))
    , _uiBannerStackService(std::move(uiBannerStackService))
    , _uiThreadService(std::move(uiThreadService))
    , _bannerFactory(std::move(bannerFactory))
{
    Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_bannerFactory, "bannerFactory");
    std::weak_ptr<bool> alive = _alive;
    _displayChanged = _documentHostDisplay->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (name != QLatin1String("DocumentHost"))
            return;
        _uiThreadService->Invoke(
            [this, alive] {
                if (!alive.expired())
                    SynchroniseActiveDocumentHost();
            },
            false);
    });
    // Events report only later changes, so a receipt already present at construction is picked up
    // by this direct call.
    SynchroniseActiveDocumentHost();
}

DocBuilderReceiptBannerSynchroniser::~DocBuilderReceiptBannerSynchroniser()
{
    // Calls already posted find the token expired and do nothing; the disconnects stop further
    // ones.
    _alive.reset();
    _displayChanged.Disconnect();
    _hostChanged.Disconnect();
}

void DocBuilderReceiptBannerSynchroniser::SynchroniseActiveDocumentHost()
{
    // Without this, the previous host's receipt changes would keep triggering synchronisation.
    _hostChanged.Disconnect();
    // Null when no host is shown or it is not a Services::DocumentHost. No subscription is made
    // then, and the receipt step asks for the banner's removal.
    _host = std::dynamic_pointer_cast<Services::DocumentHost>(_documentHostDisplay->DocumentHost());
    if (_host) {
        std::weak_ptr<bool> alive = _alive;
        _hostChanged = _host->PropertyChanged.Subscribe([this, alive](const QString& name) {
            if (name != QLatin1String("DocBuilderReceipt"))
                return;
            _uiThreadService->Invoke(
                [this, alive] {
                    if (!alive.expired())
                        SynchroniseDocBuilderReceipt();
                },
                false);
        });
    }
    // Needed with or without a host: the new one may already have a receipt, and the old one's
    // banner may have to go.
    SynchroniseDocBuilderReceipt();
}

void DocBuilderReceiptBannerSynchroniser::SynchroniseDocBuilderReceipt()
{
    // Covers the factory as well as the service, so a failure is logged and does not escape from
    // the constructor or from a posted call.
    try {
        // The factory runs on each synchronisation, so a changed receipt gets a newly requested
        // banner. Removal is requested by key, without checking whether a banner is up.
        if (_host && _host->DocBuilderReceipt())
            _uiBannerStackService->AddOrUpdateBanner(_bannerFactory(_host));
        else
            _uiBannerStackService->StartBannerRemovalByKey(Services::BannerStackKeys::DocBuilderReceipt);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("Unable to show the build's receipt"));
    }
}

} // namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner
