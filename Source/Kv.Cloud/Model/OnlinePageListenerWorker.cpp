/*
 * Keeps one page's live updates flowing by moving between four states: idle, waiting out a delay,
 * registering and listening. A start waits for the timer or goes straight to registering, where
 * RunSetup collects subscriptions and registrations step by step; once all are in place the worker
 * takes them over and the waiting start is answered. One async lock guards the state, the timer,
 * the current setup and the pending start, and methods ending in NoLock expect it to be held.
 * Completions and the launch of a setup are put in a Deferred list and run after the lock is
 * released.
 */
#include "Kv.Cloud/Model/OnlinePageListenerWorker.h"

#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <stop_token>

namespace Kestrova::Cloud::Model {

namespace page_listener {

using Shared::Diagnostics::Logging::Logger;

// Gives the log a readable name; a value outside the enumeration falls through to its number.
QString NameOf(OnlinePageListenerWorker::State state)
{
    switch (state) {
    case OnlinePageListenerWorker::State::NotListening: return QStringLiteral("NotListening");
    case OnlinePageListenerWorker::State::WaitingToListen: return QStringLiteral("WaitingToListen");
    case OnlinePageListenerWorker::State::Registering: return QStringLiteral("Registering");
    case OnlinePageListenerWorker::State::Listening: return QStringLiteral("Listening");
    }
    return QString::number(static_cast<int>(state));
}

template <typename T>
void RequireArgument(const T& value, const char* name)
{
    if (!value)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

} // namespace page_listener

using namespace page_listener;

// One run of the setup: its own cancellation, completion and stop waiter,
// and what it has gathered so far, so that an older run never completes or
// releases a newer one.
struct OnlinePageListenerWorker::Setup
{
    std::stop_source Cancellation;
    Shared::Types::Async::TaskCompletionSource<bool> Completion;
    // Filled when StopListening has to wait for this run, and empty otherwise.
    std::optional<Shared::Types::Async::TaskCompletionSource<bool>> Stop;
    // Release actions in the order the steps were taken. Only the run itself adds or drains them;
    // a stop or disposal merely requests cancellation, so appending needs no lock.
    std::vector<std::function<void()>> Gathered;
    bool Finished = false;
};

// Checks the arguments before constructing anything. The result is a shared_ptr because the worker
// relies on shared_from_this, which throws on an object not owned by one. The document must be
// alive now, but it is held weakly and may go away later.
std::shared_ptr<OnlinePageListenerWorker> OnlinePageListenerWorker::Create(
    std::shared_ptr<IDataRepository> dataRepository, std::shared_ptr<Services::IDownloadService> downloadService,
    std::weak_ptr<Shared::Document::Cloud::IOnlineDocument> onlineDocument, QString documentId, QString pageId,
    AnnotationHandler annotationChanged, CalibrationHandler calibrationChanged, ResourceHandler resourceChanged)
{
    RequireArgument(dataRepository, "dataRepository");
    RequireArgument(downloadService, "downloadService");
    if (pageId.isEmpty())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("onlinePage"));
    if (onlineDocument.expired())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("onlineDocument"));
    RequireArgument(annotationChanged, "annotationChanged");
    RequireArgument(calibrationChanged, "calibrationChanged");
    RequireArgument(resourceChanged, "resourceChanged");
    return std::shared_ptr<OnlinePageListenerWorker>(new OnlinePageListenerWorker(
        std::move(dataRepository), std::move(downloadService), std::move(onlineDocument), std::move(documentId),
        std::move(pageId), std::move(annotationChanged), std::move(calibrationChanged), std::move(resourceChanged)));
}

OnlinePageListenerWorker::OnlinePageListenerWorker(std::shared_ptr<IDataRepository> dataRepository,
                                                   std::shared_ptr<Services::IDownloadService> downloadService,
                                                   std::weak_ptr<Shared::Document::Cloud::IOnlineDocument> onlineDocument,
                                                   QString documentId, QString pageId, AnnotationHandler annotationChanged,
                                                   CalibrationHandler calibrationChanged, ResourceHandler resourceChanged)
    : _dataRepository(std::move(dataRepository))
    , _downloadService(std::move(downloadService))
    , _document(std::move(onlineDocument))
    , _documentId(std::move(documentId))
    , _pageId(std::move(pageId))
    , _annotationChanged(std::move(annotationChanged))
    , _calibrationChanged(std::move(calibrationChanged))
    , _resourceChanged(std::move(resourceChanged))
    , _time(Shared::Types::Async::TimeSource::Current())
{
}

OnlinePageListenerWorker::State OnlinePageListenerWorker::CurrentState() const
{
    return _state.load();
}

void OnlinePageListenerWorker::LogState(const QString& message) const
{
    Logger::AsVerbose(message)
        .WithProperty(QStringLiteral("state"), NameOf(_state.load()))
        .WithProperty(QStringLiteral("DocumentId"), _documentId)
        .WithProperty(QStringLiteral("PageId"), _pageId)
        .Write();
}

// Runs the collected steps, and is meant to be called after the lock is released, so that code
// woken by a completion can call back into the worker. The list is emptied first, so passing it
// again can't repeat a step.
void OnlinePageListenerWorker::Run(Deferred& deferred)
{
    auto work = std::move(deferred);
    deferred.clear();
    for (auto& step : work)
        step();
}

// Asks for listening and waits for the answer: true when the worker next enters Listening, false
// if a newer start, a stop, a disposal or a failed setup comes first. A delayed start from idle
// passes through WaitingToListen, the timer, Registering, RunSetup and Listening before it gets
// true.
Shared::Types::Async::SharedTask<bool> OnlinePageListenerWorker::StartListening(bool startImmediately)
{
    auto self = shared_from_this();
    LogState(QStringLiteral("OnlinePageListener - Start Listening"));
    const auto target = startImmediately ? State::Registering : State::WaitingToListen;
    Shared::Types::Async::TaskCompletionSource<bool> request;
    Deferred deferred;
    {
        auto held = co_await _lock.Lock();
        if (_isDisposed)
            co_return false;
        // A request still waiting is withdrawn by the newer one.
        if (auto previous = std::exchange(_startTask, request))
            deferred.push_back([previous] { previous->TrySetResult(false); });
        switch (_state.load()) {
        case State::NotListening:
        case State::WaitingToListen:
            // A second delayed start re-enters WaitingToListen but finds the timer already
            // running, so the delay isn't extended. An immediate start doesn't wait for that
            // timer.
            GoToStateNoLock(target, deferred);
            break;
        case State::Registering:
            // The setup already under way will answer the new request, so nothing is restarted.
            Logger::AsInformation(QStringLiteral("OnlinePage - Start Listening, while in the start listen state")).Write();
            break;
        case State::Listening:
            break;
        }
    }
    Run(deferred);
    // Awaited outside the hold, because whoever answers the request has to take the lock first.
    auto waiting = request.Task();
    co_return co_await waiting;
}

// Withdraws a waiting start and goes back to idle. Only in Registering does it wait, until the
// setup has released what it gathered. A second stop during that wait finds NotListening and
// returns at once.
Shared::Types::Async::SharedTask<void> OnlinePageListenerWorker::StopListening()
{
    auto self = shared_from_this();
    LogState(QStringLiteral("OnlinePageListener - Stop Listening"));
    Deferred deferred;
    std::optional<Shared::Types::Async::SharedTask<bool>> stopped;
    {
        auto held = co_await _lock.Lock();
        if (_isDisposed)
            co_return;
        if (auto waiting = std::exchange(_startTask, std::nullopt))
            deferred.push_back([waiting] { waiting->TrySetResult(false); });
        switch (_state.load()) {
        case State::NotListening:
            break;
        case State::WaitingToListen:
            // Entering NotListening doesn't stop the timer by itself. Left pending, it would be
            // reused by the next delayed start, which would then wait less than the full delay.
            StopTimerNoLock();
            GoToStateNoLock(State::NotListening, deferred);
            break;
        case State::Registering:
            if (_setup) {
                // Cancellation is cooperative: the setup notices it at its next check and answers
                // the Stop source once it has cleaned up.
                _setup->Cancellation.request_stop();
                if (!_setup->Stop)
                    _setup->Stop.emplace();
                stopped = _setup->Stop->Task();
            }
            // The state changes before the old run has ended, so an immediate start may create a
            // second Setup beside it.
            GoToStateNoLock(State::NotListening, deferred);
            break;
        case State::Listening:
            GoToStateNoLock(State::NotListening, deferred);
            break;
        }
    }
    Run(deferred);
    // The cancelled setup needs the lock to finish, so waiting for it has to come after the hold
    // ends.
    if (stopped) {
        auto waiting = *stopped;
        co_await waiting;
    }
}

// Returns without waiting and leaves the work to a detached coroutine, since the lock has to be
// awaited. It uses shared_from_this, so it can't be called from the worker's destructor.
void OnlinePageListenerWorker::Dispose()
{
    // The worker is a parameter and not a capture: parameters are copied into the coroutine frame,
    // while captures live in the lambda object, which is gone once Dispose returns.
    auto flow = [](std::shared_ptr<OnlinePageListenerWorker> self) -> Shared::Types::Async::SharedTask<void> {
        Deferred deferred;
        {
            auto held = co_await self->_lock.Lock();
            if (self->_isDisposed)
                co_return;
            self->LogState(QStringLiteral("OnlinePageListener - Dispose"));
            // From here on starts return false and state changes are ignored, so _state keeps its
            // last value.
            self->_isDisposed = true;
            self->StopTimerNoLock();
            // A running setup releases what it gathered at its next check.
            if (self->_setup)
                self->_setup->Cancellation.request_stop();
            self->CleanUpSubscriptionsNoLock(deferred);
            if (auto waiting = std::exchange(self->_startTask, std::nullopt))
                deferred.push_back([waiting] { waiting->TrySetResult(false); });
        }
        Run(deferred);
    };
    auto task = flow(shared_from_this());
    Shared::Types::Async::FireAndForget(std::move(task), QStringLiteral("Unable to dispose a page listener"));
}

// Enters a state and does its entry work. The caller holds the lock and must Run the list
// afterwards, or requests stay unanswered and the setup doesn't begin. Whether the move makes
// sense is left to the callers.
void OnlinePageListenerWorker::GoToStateNoLock(State newState, Deferred& deferred)
{
    Logger::AsVerbose(QStringLiteral("OnlinePageListener - GoToState"))
        .WithProperty(QStringLiteral("currentState"), NameOf(_state.load()))
        .WithProperty(QStringLiteral("newState"), NameOf(newState))
        .WithProperty(QStringLiteral("DocumentId"), _documentId)
        .WithProperty(QStringLiteral("PageId"), _pageId)
        .Write();
    Logger::AsVerbose(QStringLiteral("Enter Lock")).Write();
    if (_isDisposed)
        return;
    _state = newState;
    switch (newState) {
    case State::NotListening:
        CleanUpSubscriptionsNoLock(deferred);
        break;
    case State::WaitingToListen:
        StartTimerNoLock();
        break;
    case State::Registering: {
        // The setup's first steps run here, inside the caller's hold, so its
        // cancellation and completion exist before anyone sees Registering.
        CleanUpSubscriptionsNoLock(deferred);
        auto setup = std::make_shared<Setup>();
        // This may replace an older run that is still winding down. That run holds its own Setup
        // and compares it with _setup before it touches shared state.
        _setup = setup;
        // RunSetup starts once the lock is free, as it takes that lock itself between steps. The
        // captured pointers keep the worker and the setup alive until then.
        deferred.push_back([self = shared_from_this(), setup] {
            auto task = self->RunSetup(setup);
            Shared::Types::Async::FireAndForget(std::move(task), QStringLiteral("A page listener setup failed"));
        });
        break;
    }
    case State::Listening:
        Logger::AsVerbose(QStringLiteral("Setting listen state"))
            .WithProperty(QStringLiteral("_startTask"), !_startTask.has_value())
            .Write();
        if (auto waiting = std::exchange(_startTask, std::nullopt))
            deferred.push_back([waiting] { waiting->TrySetResult(true); });
        break;
    }
    Logger::AsVerbose(QStringLiteral("Exit Lock")).Write();
}

// Empties _subscriptions before running the releases, so a repeated call finds nothing to do. They
// run at once, inside the caller's hold, in the order they were gathered.
void OnlinePageListenerWorker::CleanUpSubscriptionsNoLock(Deferred& deferred)
{
    LogState(QStringLiteral("OnlinePageListener - Clean up subscriptions"));
    if (auto held = std::exchange(_subscriptions, std::nullopt))
        for (auto& release : *held)
            release();
    (void)deferred;
}

// Allows one pending timer at a time. The callback holds the worker weakly, so a pending timer
// doesn't keep it alive.
void OnlinePageListenerWorker::StartTimerNoLock()
{
    if (_isDisposed || _timer)
        return;
    std::weak_ptr<OnlinePageListenerWorker> weak = shared_from_this();
    _timer = _time->Schedule(std::chrono::seconds(DebounceTimeSeconds), [weak] {
        if (auto self = weak.lock()) {
            auto task = self->OnTimerExpired();
            Shared::Types::Async::FireAndForget(std::move(task), QStringLiteral("A page listener timer failed"));
        }
    });
}

void OnlinePageListenerWorker::StopTimerNoLock()
{
    if (auto timer = std::exchange(_timer, std::nullopt))
        _time->Cancel(*timer);
}

// Moves a waiting worker to Registering. The state is tested under the lock, because a stop or an
// immediate start may have come in while the callback was on its way.
Shared::Types::Async::SharedTask<void> OnlinePageListenerWorker::OnTimerExpired()
{
    auto self = shared_from_this();
    LogState(QStringLiteral("OnlinePageListener - On timer expired"));
    Deferred deferred;
    {
        auto held = co_await _lock.Lock();
        // Has to come first: StartTimerNoLock does nothing while _timer is set, so the new timer
        // below would not be scheduled.
        _timer.reset();
        if (_isDisposed)
            co_return;
        // Reached, for instance, when a setup was stopped and a delayed start followed before it
        // had ended. The new setup then waits for the old one.
        if (_setup) {
            // Keeps firing once a second until the running setup ends.
            StartTimerNoLock();
        } else if (_state.load() == State::WaitingToListen) {
            GoToStateNoLock(State::Registering, deferred);
        }
    }
    Run(deferred);
}

// Ends the run if the worker is disposed or the run was told to stop, and returns whether it did.
// On true the gathered items are released and the answers to its waiters are queued, so the caller
// must do nothing more with the setup.
bool OnlinePageListenerWorker::IsCancelledNoLock(const std::shared_ptr<Setup>& setup, Deferred& deferred)
{
    if (!_isDisposed && !setup->Cancellation.stop_requested())
        return false;
    LogState(QStringLiteral("OnlinePageListener - Setup Subscriptions Cancelled"));
    for (auto& release : setup->Gathered)
        release();
    setup->Gathered.clear();
    setup->Finished = true;
    // A newer setup may hold this slot by now; clearing it would leave StopListening unable to
    // reach the run it has to cancel.
    if (_setup == setup)
        _setup.reset();
    // Stop is read when this step runs, after the lock is released. StopListening can't add one by
    // then, because it reaches only the setup in _setup.
    deferred.push_back([setup] {
        setup->Completion.TrySetResult(false);
        if (setup->Stop)
            setup->Stop->TrySetResult(false);
    });
    return true;
}

Shared::Types::Async::SharedTask<bool> OnlinePageListenerWorker::IsCancelled(std::shared_ptr<Setup> setup)
{
    Deferred deferred;
    bool cancelled = false;
    {
        auto held = co_await _lock.Lock();
        cancelled = IsCancelledNoLock(setup, deferred);
    }
    Run(deferred);
    co_return cancelled;
}

// Ends a run that threw. Only the current run, and only while still Registering, turns the pending
// start down and returns the worker to idle. If run A was stopped, a delayed start followed and A
// then throws, the state is WaitingToListen, so the new request stays pending for the next setup.
void OnlinePageListenerWorker::FailSetupNoLock(const std::shared_ptr<Setup>& setup, std::exception_ptr error,
                                               Deferred& deferred)
{
    Logger::WithException(error, true)
        .AsError(QStringLiteral("OnlinePageListener - Setup Subscriptions Failed"))
        .WithProperty(QStringLiteral("DocumentId"), _documentId)
        .WithProperty(QStringLiteral("PageId"), _pageId)
        .Write();
    for (auto& release : setup->Gathered)
        release();
    setup->Gathered.clear();
    setup->Finished = true;
    if (_setup == setup) {
        _setup.reset();
        // The next start tries again.
        if (_state.load() == State::Registering) {
            if (auto waiting = std::exchange(_startTask, std::nullopt))
                deferred.push_back([waiting] { waiting->TrySetResult(false); });
            GoToStateNoLock(State::NotListening, deferred);
        }
    }
    // Waiters get false and not the exception, so a StopListening that waits on a failing run
    // still returns normally.
    deferred.push_back([setup] {
        setup->Completion.TrySetResult(false);
        if (setup->Stop)
            setup->Stop->TrySetResult(false);
    });
}

// Takes a step, records how to undo it and, up to the annotation registration, checks for
// cancellation before going on. A true check ends the coroutine directly, since it has already
// released and answered everything. The handlers are attached to the repository's streams before
// the download registrations are made.
Shared::Types::Async::SharedTask<void> OnlinePageListenerWorker::RunSetup(std::shared_ptr<Setup> setup)
{
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        using Reactive = Shared::Types::Reactive::Subscription;
        const auto keep = [&setup](Reactive subscription) {
            // std::function needs a copyable target; the shared_ptr provides one without copying
            // the subscription.
            auto held = std::make_shared<Reactive>(std::move(subscription));
            setup->Gathered.push_back([held] { held->Dispose(); });
        };

        auto annotationsTask = _dataRepository->GetAnnotations(_documentId, _pageId);
        auto annotations = co_await annotationsTask;
        keep(annotations->Subscribe(_annotationChanged));
        auto check = IsCancelled(setup);
        if (co_await check)
            co_return;

        auto calibrationTask = _dataRepository->GetCalibration(_documentId, _pageId);
        auto calibration = co_await calibrationTask;
        keep(calibration->Subscribe(_calibrationChanged));
        check = IsCancelled(setup);
        if (co_await check)
            co_return;

        keep(_dataRepository->Resources()->Subscribe(_resourceChanged));
        check = IsCancelled(setup);
        if (co_await check)
            co_return;

        auto annotationRegistration =
            _downloadService->Register(Services::CloudResource::CreateAnnotationResource(_documentId, _pageId));
        auto annotationHandle = co_await annotationRegistration;
        setup->Gathered.push_back([annotationHandle] {
            if (annotationHandle)
                annotationHandle->Dispose();
        });
        check = IsCancelled(setup);
        if (co_await check)
            co_return;

        auto calibrationRegistration =
            _downloadService->Register(Services::CloudResource::CreateCalibrationResource(_documentId, _pageId));
        auto calibrationHandle = co_await calibrationRegistration;
        // No check follows this step or the next one; a stop that arrives here is caught by the
        // last check, under the lock.
        setup->Gathered.push_back([calibrationHandle] {
            if (calibrationHandle)
                calibrationHandle->Dispose();
        });

        const auto document = _document.lock();
        if (document) {
            auto listening = document->StartPageListening();
            co_await listening;
            // The release is recorded after the start has succeeded, so a start that throws isn't
            // paired with a stop. It holds the document weakly, so listening doesn't keep the
            // document alive.
            std::weak_ptr<Shared::Document::Cloud::IOnlineDocument> weakDocument = document;
            setup->Gathered.push_back([weakDocument] {
                if (const auto owner = weakDocument.lock()) {
                    auto stopping = owner->StopPageListening();
                    Shared::Types::Async::FireAndForget(std::move(stopping),
                                                        QStringLiteral("Unable to stop the document's listening"));
                }
            });
        }
    } catch (...) {
        // co_await isn't allowed in a catch block and the cleanup needs the lock, so the exception
        // is carried out to the code below.
        failure = std::current_exception();
    }

    Deferred deferred;
    {
        auto held = co_await _lock.Lock();
        // Failure is handled first: a run that was cancelled and also threw is logged as failed,
        // and its stop waiter is answered there.
        if (failure) {
            FailSetupNoLock(setup, failure, deferred);
        } else {
            Logger::AsVerbose(QStringLiteral("Enter Lock")).Write();
            // The last check and the hand-over share one hold, so a stop can't fall between them:
            // it comes before and cancels the run here, or after and finds Listening.
            if (!IsCancelledNoLock(setup, deferred)) {
                setup->Finished = true;
                if (_setup == setup)
                    _setup.reset();
                if (_state.load() == State::Registering) {
                    // Ownership passes to the worker, and CleanUpSubscriptionsNoLock does the
                    // releasing from now on.
                    _subscriptions = std::move(setup->Gathered);
                    setup->Gathered.clear();
                    GoToStateNoLock(State::Listening, deferred);
                } else {
                    // Outside Registering the worker doesn't take these over, so the run releases
                    // them itself.
                    for (auto& release : setup->Gathered)
                        release();
                    setup->Gathered.clear();
                }
                Logger::AsVerbose(QStringLiteral("Exit Lock")).Write();
                deferred.push_back([setup] { setup->Completion.TrySetResult(true); });
            }
        }
    }
    Run(deferred);
}

} // namespace Kestrova::Cloud::Model
