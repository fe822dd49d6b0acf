/*
 * Arms up to two delayed triggers for the rating workflow and lets the first one that fires win.
 * CreateIfRequired decides whether a trigger is made at all; Start then begins the timed wait and
 * subscribes to the save event. Both ways run through After and Wait into
 * StartInAppratingWorkflow, which cancels whatever is still pending. The waits hold the service
 * weakly, so it starts nothing unless the caller keeps the returned pointer.
 */
#include "Kv.App/Services/InAppRating/InAppRatingTriggerService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Testing/TestingOverrides.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
namespace Keys = AppData::Settings::Keys;

namespace {

Shared::Types::Async::SharedTask<void> Wait(std::weak_ptr<InAppRatingTriggerService> weak,
                                            std::chrono::milliseconds delay, std::stop_token stop,
                                            std::function<void(const std::shared_ptr<InAppRatingTriggerService>&)> then)
{
    try {
        co_await Shared::Types::Async::Delay(delay, stop);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return;
    }
    // A stop can arrive after the delay has ended but before this point, so the token is asked
    // again.
    if (stop.stop_requested())
        co_return;
    // The locked pointer keeps the service alive while then runs.
    if (auto self = weak.lock())
        then(self);
}

} // namespace

std::shared_ptr<InAppRatingTriggerService>
InAppRatingTriggerService::CreateIfRequired(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                            const Shared::Types::Framework::Event<>& saveAsCompleted,
                                            std::shared_ptr<IUIThreadService> uiThreadService,
                                            std::function<void()> beginWorkflowCallback,
                                            std::shared_ptr<const AppData::Testing::TestingOverrides> overrides)
{
    Guard::IsNotNull(beginWorkflowCallback, "beginWorkflowCallback");
    Guard::IsNotNull(appSettings, "appSettings");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    const bool required = overrides && overrides->InAppRating.TriggersRequired;
    // With 10 launches the result is null, with 11 the trigger is made; a required trigger skips
    // both checks.
    if (!required
        && (appSettings->Get(Keys::HasSeenInAppRatingWorkflow) || appSettings->Get(Keys::TimesLaunched) < RequiredLaunches))
        return nullptr;
    std::optional<std::chrono::milliseconds> timed = std::chrono::duration_cast<std::chrono::milliseconds>(TimedDelay);
    if (overrides && overrides->CreationType == AppData::Testing::TestingOverridesCreationType::FromFile) {
        const double minutes = overrides->InAppRating.DelayTimeInMinutes;
        // 0.5 minutes becomes 30000 ms; 0 or less leaves only the save trigger.
        timed = minutes > 0 ? std::optional(std::chrono::milliseconds(static_cast<int64_t>(minutes * 60000.0)))
                            : std::nullopt;
    }
    // The constructor is private, which rules out make_shared. Start is a separate step because
    // weak_from_this gives an empty pointer until a shared_ptr owns the object.
    std::shared_ptr<InAppRatingTriggerService> trigger(
        new InAppRatingTriggerService(std::move(uiThreadService), std::move(beginWorkflowCallback)));
    trigger->Start(saveAsCompleted, timed);
    return trigger;
}

InAppRatingTriggerService::InAppRatingTriggerService(std::shared_ptr<IUIThreadService> uiThreadService,
                                                     std::function<void()> beginWorkflowCallback)
    : _uiThreadService(std::move(uiThreadService)), _beginWorkflowCallback(std::move(beginWorkflowCallback))
{
}

InAppRatingTriggerService::~InAppRatingTriggerService()
{
    // Ends pending waits early instead of letting them sleep out their delay.
    _timedLaunchCancellationSource.request_stop();
    _saveAsCancellationSource.request_stop();
}

void InAppRatingTriggerService::Start(const Shared::Types::Framework::Event<>& saveAsCompleted,
                                      std::optional<std::chrono::milliseconds> timedDelay)
{
    const std::weak_ptr<InAppRatingTriggerService> weak = weak_from_this();
    if (timedDelay)
        After(weak, *timedDelay, _timedLaunchCancellationSource.get_token());
    // Every save begins its own wait, so two quick saves leave two running; the first to finish
    // stops the other.
    _saveAsConnection = saveAsCompleted.Subscribe([this, weak] {
        After(weak, SaveAsDelay, _saveAsCancellationSource.get_token());
    });
}

void InAppRatingTriggerService::After(std::weak_ptr<InAppRatingTriggerService> weak, std::chrono::milliseconds delay,
                                      std::stop_token stop)
{
    Shared::Types::Async::FireAndForget(
        Wait(std::move(weak), delay, std::move(stop),
             [](const std::shared_ptr<InAppRatingTriggerService>& self) { self->StartInAppratingWorkflow(); }),
        QStringLiteral("Unable to start the rating workflow"));
}

void InAppRatingTriggerService::StartInAppratingWorkflow()
{
    // A wait that finds the lock taken gives up instead of blocking, since another one is already
    // starting the workflow.
    std::unique_lock lock(_cancellationLock, std::try_to_lock);
    if (!lock.owns_lock() || _started)
        return;
    _started = true;
    _timedLaunchCancellationSource.request_stop();
    _saveAsCancellationSource.request_stop();
    _saveAsConnection.Disconnect();
    // Passing true queues the callback even on the UI thread, so ServiceComplete may be raised
    // before the callback has run.
    _uiThreadService->Invoke(_beginWorkflowCallback, true);
    ServiceComplete.Raise(this);
}

} // namespace Kestrova::Services
