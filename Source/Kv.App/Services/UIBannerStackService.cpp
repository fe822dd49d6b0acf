/*
 * Keeps the banners on show and takes them away in two steps. StartBannerRemoval records a
 * correlation ID and raises RemovingBanner; the subscriber ends the removal by handing banner and
 * ID to FinaliseRemoval. Adding the same banner again in between cancels the removal. Cloud error
 * messages are moved to the UI thread and then join the stack like other banners. While an
 * existing banner is being updated or replaced, calls that start or end a removal are ignored.
 */
#include "Kv.App/Services/UIBannerStackService.h"

#include "Kv.App/Services/Contracts/BannerStackKeys.h"
#include "Kv.App/Services/Contracts/ISimpleBanner.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Services {

namespace {

// Clears the update guard however the update ends.
class UpdateGuard
{
public:
    // The flag goes back to false and not to its earlier value, so one guard at a time is assumed.
    UpdateGuard(bool& flag, bool set) : _flag(flag) { _flag = set; }
    ~UpdateGuard() { _flag = false; }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

private:
    bool& _flag;
};

} // namespace

UIBannerStackService::UIBannerStackService(std::shared_ptr<IUIThreadService> uiThreadService,
                                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                           SimpleBannerFactory simpleBannerFactory)
    : _uiThreadService(std::move(uiThreadService))
    , _appCloudState(std::move(appCloudState))
    , _simpleBannerFactory(std::move(simpleBannerFactory))
{
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Shared::Diagnostics::Guard::IsNotNull(_appCloudState, "appCloudState");
    Shared::Diagnostics::Guard::IsNotNull(_simpleBannerFactory, "simpleBannerFactory");
    std::weak_ptr<bool> alive = _alive;
    _cloudStateChanged = _appCloudState->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (name != QLatin1String("ErrorPopupMessage"))
            return;
        // The cloud state may notify on any thread; the stack changes on the UI thread.
        _uiThreadService->Invoke(
            [this, alive] {
                if (!alive.expired())
                    OnCloudStateChanged(QStringLiteral("ErrorPopupMessage"));
            },
            false);
    });
}

UIBannerStackService::~UIBannerStackService()
{
    // Disconnecting first stops new work from being posted; dropping the token then turns work
    // already posted into a no-op.
    _cloudStateChanged.Disconnect();
    _alive.reset();
}

void UIBannerStackService::OnCloudStateChanged(const QString&)
{
    // Read when the posted work runs, not when the notice came: after two quick changes both runs
    // may find the second text, and the shared key keeps that to one banner.
    const QString message = _appCloudState->ErrorPopupMessage();
    // A cleared message adds nothing, and a banner already shown is left to its own lifetime.
    if (message.isEmpty())
        return;
    SimpleBannerConfiguration configuration(BannerStackKeys::ErrorPopup, message, BannerLifecycle::Timed,
                                            ErrorPopupTimeToLive);
    AddOrUpdateBanner(BannerStackExtensions::WithErrorStyle(std::move(configuration)));
}

BannerElement UIBannerStackService::GetBannerByKey(const QString& key) const
{
    for (const auto& banner : _availableBanners)
        if (banner && banner->BannerKey() == key)
            return banner;
    return nullptr;
}

int UIBannerStackService::IndexOf(const BannerElement& banner) const
{
    // Compares the objects, not their keys, so another banner with the same key is not a match.
    for (int i = 0; i < _availableBanners.Count(); ++i)
        if (_availableBanners[i] == banner)
            return i;
    return -1;
}

bool UIBannerStackService::IsBannerVisible(const QString& key) const
{
    return GetBannerByKey(key) != nullptr;
}

// An unknown key adds a banner, a simple banner is updated in place, and a banner of another kind
// is replaced at its position.
void UIBannerStackService::AddOrUpdateBanner(const SimpleBannerConfiguration& configuration)
{
    const auto existing = GetBannerByKey(configuration.BannerKey);
    UpdateGuard guard(_isUpdatingExistingBanner, existing != nullptr);
    if (!existing) {
        // The banner gets only a weak pointer back, since the service holds the banner. The
        // service must itself be owned by a shared_ptr, or that pointer is empty.
        _availableBanners.Add(_simpleBannerFactory(configuration, weak_from_this(), _uiThreadService));
        return;
    }
    if (auto simple = std::dynamic_pointer_cast<ISimpleBanner>(existing)) {
        simple->UpdateFrom(configuration);
        return;
    }
    // The index is valid here because existing was just found in this same list.
    _availableBanners.Set(IndexOf(existing), _simpleBannerFactory(configuration, weak_from_this(), _uiThreadService));
}

void UIBannerStackService::AddOrUpdateBanner(const BannerElement& banner)
{
    if (!banner)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("bannerView"));
    const auto existing = GetBannerByKey(banner->BannerKey());
    UpdateGuard guard(_isUpdatingExistingBanner, existing != nullptr);
    if (!existing) {
        _availableBanners.Add(banner);
        return;
    }
    if (existing == banner) {
        auto entry = _removalCorrelationIDsByBanner.find(banner.get());
        if (entry != _removalCorrelationIDsByBanner.end()) {
            // With the ID gone, a late FinaliseRemoval for it returns false and the banner stays.
            _removalCorrelationIDsByBanner.erase(entry);
            RemovalAborted.Raise(banner);
        }
        return;
    }
    _availableBanners.Set(IndexOf(existing), banner);
}

void UIBannerStackService::StartBannerRemovalByKey(const QString& key)
{
    if (_isUpdatingExistingBanner)
        return;
    if (auto banner = GetBannerByKey(key))
        StartBannerRemoval(banner);
}

void UIBannerStackService::StartBannerRemoval(const BannerElement& banner)
{
    // A banner already on its way out keeps its first ID; a second request does not raise the
    // event again.
    if (_isUpdatingExistingBanner || !banner || _availableBanners.Count() == 0 || IndexOf(banner) < 0 ||
        _removalCorrelationIDsByBanner.contains(banner.get()))
        return;
    // Checked before the ID is stored: otherwise the banner would count as being removed with
    // nobody to finish it, and later requests would be ignored.
    if (!RemovingBanner.HasSubscribers())
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("RemovingBanner event is not being handled.  Did someone break an event handler?"));
    const auto id = QUuid::createUuid();
    // Stored before the event, so a subscriber may call FinaliseRemoval from within its handler.
    _removalCorrelationIDsByBanner[banner.get()] = id;
    RemovingBanner.Raise(banner, id);
}

bool UIBannerStackService::FinaliseRemoval(const BannerElement& banner, const QUuid& correlationId)
{
    if (_isUpdatingExistingBanner || !banner)
        return false;
    // The ID ties the end to its start: if removal 1 is aborted and removal 2 begun, finishing
    // with ID 1 fails and with ID 2 succeeds.
    auto entry = _removalCorrelationIDsByBanner.find(banner.get());
    if (entry == _removalCorrelationIDsByBanner.end() || entry->second != correlationId)
        return false;
    _removalCorrelationIDsByBanner.erase(entry);
    // A banner replaced during its removal is no longer listed; only its ID is dropped, and the
    // result is still true.
    if (const int index = IndexOf(banner); index >= 0)
        _availableBanners.RemoveAt(index);
    return true;
}

} // namespace Kestrova::Services
