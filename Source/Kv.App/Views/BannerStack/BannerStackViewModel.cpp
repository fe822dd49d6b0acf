/*
 * Keeps an on-screen list of banner items that may hold a banner longer than the service wants it,
 * so that it can fade out. Service events go through the UI thread service before they touch the
 * list. Adds and replacements change it directly, while a removal runs from RemovingBanner through
 * a fade and a timer to FinaliseRemoval, and the item leaves only if that returns true.
 * RemovalAborted fades the item back in.
 */
#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

namespace Kestrova::Views::BannerStack {

using Services::BannerElement;
using Action = Shared::Types::Collections::NotifyCollectionChangedAction;

BannerStackViewModel::BannerStackViewModel(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService,
                                           std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : _uiBannerStackService(std::move(uiBannerStackService)), _uiThreadService(std::move(uiThreadService))
{
    Shared::Diagnostics::Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // The lambdas below hold a raw this, and a posted one can run after destruction. This weak
    // token expires when the destructor resets _alive, so each posted call tests it before
    // touching a member.
    std::weak_ptr<bool> alive = _alive;
    _connections.push_back(_uiBannerStackService->AvailableBanners().CollectionChanged.Subscribe(
        [this, alive](const Shared::Types::Collections::CollectionChangedEventArgs<BannerElement>& e) {
            // Copied out of the event arguments because the posted call must not depend on e,
            // which is only a reference valid during the handler.
            const auto action = e.Action();
            const auto newItems = e.NewItems();
            const auto oldItems = e.OldItems();
            _uiThreadService->Invoke(
                [this, alive, action, newItems, oldItems] {
                    if (alive.expired())
                        return;
                    if (action == Action::Add) {
                        for (const auto& banner : newItems) {
                            // The item joins the list at opacity 0 and is faded afterwards, so the
                            // change to 1 happens on a row that is already there. Created at 1, it
                            // would have no change to animate.
                            auto item = std::make_shared<BannerStackItem>(banner, 0.0);
                            _availableBanners.Add(item);
                            item->FadeTo(1.0, FadeInMs);
                        }
                    } else if (action == Action::Replace) {
                        // Old and new banners are paired by position up to the shorter list. A
                        // pair with the same banner, or whose old banner is not on screen, is
                        // skipped.
                        for (int i = 0; i < newItems.size() && i < oldItems.size(); ++i) {
                            const int at = IndexOf(oldItems[i]);
                            if (newItems[i] != oldItems[i] && at >= 0)
                                _availableBanners.Set(at, std::make_shared<BannerStackItem>(newItems[i], 1.0));
                        }
                    }
                    // Removals leave the screen only through their fade-out.
                },
                false);
        }));
    _connections.push_back(_uiBannerStackService->RemovingBanner.Subscribe(
        [this, alive](const BannerElement& banner, const QUuid& correlationId) {
            _uiThreadService->Invoke(
                [this, alive, banner, correlationId] {
                    if (!alive.expired())
                        OnRemoving(banner, correlationId);
                },
                false);
        }));
    _connections.push_back(_uiBannerStackService->RemovalAborted.Subscribe([this, alive](const BannerElement& banner) {
        _uiThreadService->Invoke(
            [this, alive, banner] {
                if (alive.expired())
                    return;
                if (auto item = ItemOf(banner))
                    item->FadeTo(1.0, AbortFadeMs);
            },
            false);
    }));
}

BannerStackViewModel::~BannerStackViewModel()
{
    // Dropping the subscriptions stops new events; expiring the token then turns calls already
    // posted into no-ops.
    _connections.clear();
    _alive.reset();
}

int BannerStackViewModel::IndexOf(const BannerElement& banner) const
{
    // Matches on the banner element, not on its key; the first match wins and -1 means it is not
    // on screen.
    for (int i = 0; i < _availableBanners.Count(); ++i)
        if (_availableBanners[i]->Banner() == banner)
            return i;
    return -1;
}

std::shared_ptr<BannerStackItem> BannerStackViewModel::ItemOf(const BannerElement& banner) const
{
    const int at = IndexOf(banner);
    return at >= 0 ? _availableBanners[at] : nullptr;
}

void BannerStackViewModel::OnRemoving(const BannerElement& banner, const QUuid& correlationId)
{
    // The timer below is set even when no item is found, so the service still gets its
    // FinaliseRemoval call.
    if (auto item = ItemOf(banner))
        item->FadeTo(0.0, FadeOutMs);
    std::weak_ptr<bool> alive = _alive;
    // The timer callback may fire after this object is gone, so it uses its own copy of the thread
    // service and reads no member. The token is tested only once the call has been passed on
    // through Invoke.
    auto ui = _uiThreadService;
    Shared::Types::Async::TimeSource::Current()->Schedule(
        std::chrono::milliseconds(FadeOutMs), [this, alive, ui, banner, correlationId] {
            ui->Invoke(
                [this, alive, banner, correlationId] {
                    if (!alive.expired())
                        OnFadedOut(banner, correlationId);
                },
                false);
        });
}

void BannerStackViewModel::OnFadedOut(const BannerElement& banner, const QUuid& correlationId)
{
    try {
        // The id that came with RemovingBanner is handed back here. A false result, like an
        // exception, leaves the item in the list.
        if (!_uiBannerStackService->FinaliseRemoval(banner, correlationId))
            return;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("Unable to finalise a banner's removal"));
        return;
    }
    // Looked up only now, since the list may have shifted during the 450 ms wait and an index
    // taken earlier could name another banner.
    if (const int at = IndexOf(banner); at >= 0)
        _availableBanners.RemoveAt(at);
}

} // namespace Kestrova::Views::BannerStack
