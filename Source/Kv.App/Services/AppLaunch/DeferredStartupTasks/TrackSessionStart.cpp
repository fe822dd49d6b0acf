/*
 * Has the campaign service track the session's start on the UI thread, and finishes only after
 * that tracking does. Run hands the UI thread a callable that starts TrackStartOn; the constructor
 * rejects null services, so neither step checks again.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/TrackSessionStart.h"

#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Services::AppLaunch {

namespace {

using Shared::Types::Async::SharedTask;

// Taking the pointer by value puts a copy in the coroutine's frame, which keeps the campaign alive
// across the await.
SharedTask<void> TrackStartOn(std::shared_ptr<ICampaign> campaign)
{
    auto tracking = campaign->TrackUserSession(Enumerations::CampaignSessionEventLocation::Start);
    co_await std::move(tracking);
}

} // namespace

TrackSessionStart::TrackSessionStart(std::shared_ptr<ICampaign> campaign, std::shared_ptr<IUIThreadService> uiThreadService)
    : _campaign(std::move(campaign)), _uiThreadService(std::move(uiThreadService))
{
    if (!_campaign)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("campaign"));
    if (!_uiThreadService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("uiThreadService"));
}

SharedTask<void> TrackSessionStart::Run()
{
    auto campaign = _campaign;
    auto tracking = _uiThreadService->InvokeAsync(IUIThreadService::AsyncAction([campaign] { return TrackStartOn(campaign); }));
    co_await std::move(tracking);
}

} // namespace Kestrova::Services::AppLaunch
