/*
 * Moves started resources between two sources of updates, hub messages and polling, as the
 * connection changes. StartResource, StopResource, FinishConnection and the handlers of hub events
 * run under _lock, so no resource is started or stopped halfway through a switch. For document,
 * broadcast, annotation, bookmark and calibration data, messages that arrive during the initial
 * refresh are buffered and replayed after it. Document and broadcast messages then run one after
 * another through HandleInOrder, while annotation changes are gathered into batches by a single
 * drainer. A failed connection starts RetryLoop, which keeps calling Connect for as long as the
 * object lives.
 */
#include "Kv.Cloud/Services/SocketOperations.h"

#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/IPollOperations.h"
#include "Kv.Cloud/Services/Private/DocumentDataSocketHandler.h"
#include "Kv.Cloud/Services/Private/ISocketHandler.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Cloud::Services {

using Data::RootSocketDto;
using Data::Annotation::AnnotationSocketDto;
using Enumerations::CloudResourceType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

namespace {

QString NameOf(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Connected: return QStringLiteral("Connected");
    case ConnectionState::Reconnecting: return QStringLiteral("Reconnecting");
    // Shares the final return, so a value outside the enum also reads as "Disconnected".
    case ConnectionState::Disconnected: break;
    }
    return QStringLiteral("Disconnected");
}

// Lets the constructor check a service inside its initializer list, before a later member is built
// from it.
template <typename T>
T Checked(T value, const char* name)
{
    Shared::Diagnostics::Guard::IsNotNull(value, name);
    return value;
}

} // namespace

// Subscribing and connecting need shared_from_this and weak pointers, which work only once a
// shared_ptr owns the object, so they happen here and not in the constructor.
std::shared_ptr<SocketOperations> SocketOperations::Create(std::shared_ptr<IDataRepository> dataRepository,
                                                           std::shared_ptr<IPollOperations> pollOperations,
                                                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                                           std::shared_ptr<IDownloadOperations> downloadOperations,
                                                           std::shared_ptr<Private::ISocketHandler> socketHandler,
                                                           int retryTime, AnnotationChangeProcessor::PageLock lockPage,
                                                           std::shared_ptr<AnnotationUploadTracker> uploads)
{
    auto self = std::make_shared<SocketOperations>(Token{}, std::move(dataRepository), std::move(pollOperations),
                                                   std::move(appCloudState), std::move(downloadOperations),
                                                   std::move(socketHandler), retryTime, std::move(lockPage),
                                                   std::move(uploads));
    // The object owns the event connections, so a callback holding a strong pointer would keep it
    // alive for good. Each callback locks the weak pointer when it fires and holds the result
    // until its handler has finished.
    const std::weak_ptr<SocketOperations> weak = self;
    self->_disconnected = self->_socketHandler->Disconnected().Subscribe([weak]() -> SharedTask<void> {
        if (const auto alive = weak.lock()) {
            const auto handled = alive->OnDisconnected();
            co_await handled;
        }
    });
    self->_reconnected = self->_socketHandler->Reconnected().Subscribe([weak]() -> SharedTask<void> {
        if (const auto alive = weak.lock()) {
            const auto handled = alive->OnReconnected();
            co_await handled;
        }
    });
    self->_reconnecting = self->_socketHandler->Reconnecting().Subscribe([weak]() -> SharedTask<void> {
        if (const auto alive = weak.lock()) {
            const auto handled = alive->OnReconnecting();
            co_await handled;
        }
    });
    // The three hub events are subscribed before this first attempt, so a drop during it already
    // reaches OnDisconnected. If the online API is unavailable, Connect returns at once and
    // OnAvailabilityChanged makes the attempt later.
    FireAndForget(self->Connect(), QStringLiteral("Failed to connect the socket"));
    self->_propertyChanged = self->_appCloudState->PropertyChanged.Subscribe([weak](const QString& name) {
        if (name != QLatin1String("IsAvailableOnlineApi"))
            return;
        if (const auto alive = weak.lock())
            alive->OnAvailabilityChanged();
    });
    return self;
}

// Members initialize in declaration order. The parameters are moved from by the time _handlers and
// _annotations are built, so those two read the checked members, which must stay declared ahead of
// them. lockPage and uploads are not checked and may be empty.
SocketOperations::SocketOperations(Token, std::shared_ptr<IDataRepository> dataRepository,
                                   std::shared_ptr<IPollOperations> pollOperations,
                                   std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                   std::shared_ptr<IDownloadOperations> downloadOperations,
                                   std::shared_ptr<Private::ISocketHandler> socketHandler, int retryTime,
                                   AnnotationChangeProcessor::PageLock lockPage,
                                   std::shared_ptr<AnnotationUploadTracker> uploads)
    : _dataRepository(Checked(std::move(dataRepository), "dataRepository")),
      _pollOperations(Checked(std::move(pollOperations), "pollOperations")),
      _appCloudState(Checked(std::move(appCloudState), "appCloudState")),
      _downloadOperations(Checked(std::move(downloadOperations), "downloadOperations")),
      _socketHandler(Checked(std::move(socketHandler), "socketHandler")), _retryTime(retryTime),
      _handlers(_dataRepository, _appCloudState, _downloadOperations),
      _annotations(_dataRepository, std::move(lockPage), std::move(uploads))
{
}

SocketOperations::~SocketOperations()
{
    // Ends the retry loop, which holds its own stop token and only a weak reference to this
    // object.
    _stopping.request_stop();
}

// Keep this list in step with the switch in HandleResource: a type accepted here but absent there
// would fall to its default branch and get neither a refresh nor a subscription.
bool SocketOperations::CanHandle(const CloudResource& resource) const
{
    switch (resource.Type) {
    case CloudResourceType::Config:
    case CloudResourceType::Documents:
    case CloudResourceType::Annotation:
    case CloudResourceType::Bookmarks:
    case CloudResourceType::Calibration:
    case CloudResourceType::Usage:
    case CloudResourceType::UserSignatures: return true;
    default: return false;
    }
}

// Locks _mutex, which is not recursive, so code already holding it must read _state directly, as
// StartResource does.
ConnectionState SocketOperations::State() const
{
    std::lock_guard lock(_mutex);
    return _state;
}

void SocketOperations::SetState(ConnectionState state)
{
    {
        std::lock_guard lock(_mutex);
        _state = state;
    }
    // Called after _mutex is released: anything this sets off that reads State() would otherwise
    // block on the same mutex.
    _appCloudState->SetSocketStatus(NameOf(state));
}

// Lets a hub callback return without waiting for the work. Nothing awaits the task afterwards, so
// a failure ends in FireAndForget.
void SocketOperations::Handle(Task task)
{
    FireAndForget(std::move(task), QStringLiteral("Socket message handling failed"));
}

namespace {

// One link in the message chain. Both arguments are taken by value because the coroutine outlives
// the call that made it.
SharedTask<void> AfterPrevious(std::optional<SharedTask<void>> previous, std::function<SharedTask<void>()> start)
{
    // Leaves the caller's thread first, so that start does not run inside HandleInOrder while that
    // holds _messagesMutex.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    if (previous) {
        // A failed message must not stop those behind it: with A, B and C queued, B still runs
        // after A throws, and C waits only for B.
        try {
            co_await *previous;
        } catch (...) {
            // Logged where it was handled.
        }
    }
    const auto handled = start();
    co_await handled;
}

} // namespace

// Two changes of one document handled at once could end with the older one:
// its title, say, written last.
void SocketOperations::HandleInOrder(std::function<Task()> start)
{
    Task next;
    {
        // Taking the old tail and storing the new one is a single step under the mutex. Two
        // callers could otherwise wait for the same predecessor and then run side by side.
        std::lock_guard lock(_messagesMutex);
        next = AfterPrevious(std::exchange(_lastMessage, std::nullopt), std::move(start));
        _lastMessage = next;
    }
    Handle(std::move(next));
}

// Pass lockHeld as true only when the caller already holds _lock, as OnDisconnected does;
// FinishConnection would otherwise wait for a lock that its own caller keeps. Exceptions are
// caught here and lead to the retry timer, not to the caller.
SharedTask<void> SocketOperations::Connect(bool lockHeld)
{
    auto self = shared_from_this();
    if (State() != ConnectionState::Disconnected || !_appCloudState->IsAvailableOnlineApi())
        co_return;
    // One attempt at a time: a second caller leaves it to the first.
    if (_connecting.exchange(true))
        co_return;
    try {
        const auto connected = _socketHandler->Connect();
        co_await connected;
        QList<CloudResource> polled;
        {
            // The list is taken out under the mutex and walked afterwards, because a std::mutex
            // must not be held across co_await: the coroutine may resume on another thread.
            std::lock_guard lock(_mutex);
            polled = std::exchange(_pollResources, {});
        }
        for (const auto& resource : polled) {
            const auto stopped = _pollOperations->StopResource(resource);
            co_await stopped;
        }
        _connecting = false;
        const auto finished = FinishConnection(lockHeld);
        co_await finished;
    } catch (...) {
        // Cleared on failure too, or every later attempt by the retry loop would return at the
        // exchange above.
        _connecting = false;
        Logger::Write(SeverityLevel::Error, QStringLiteral("Failed to connect the socket"));
        StartRetryTimer();
    }
}

// Sets up every started resource again after a connect or reconnect. Connected is set last, once
// all of them have been handled; StartResource and StopResource wait on _lock in the meantime.
SharedTask<void> SocketOperations::FinishConnection(bool lockHeld)
{
    auto self = shared_from_this();
    Logger::Write(SeverityLevel::Information, QStringLiteral("Socket Connected"));
    // Declared outside the if so that the lock lasts to the end of the coroutine. It stays empty
    // when the caller holds the lock.
    Shared::Types::Async::AsyncLock<>::Releaser held;
    if (!lockHeld)
        held = co_await _lock.Lock();
    QList<CloudResource> resources;
    {
        std::lock_guard lock(_mutex);
        resources = _cloudResources;
    }
    // All tasks are created before the first is awaited, so the resources need not wait for one
    // another. HandleResource catches its own exceptions, so one failing resource does not keep
    // the rest from being awaited.
    std::vector<Task> handling;
    for (const auto& resource : resources)
        handling.push_back(HandleResource(resource));
    for (const auto& task : handling)
        co_await task;
    SetState(ConnectionState::Connected);
}

// Refreshes a resource and, where its type has hub messages, subscribes to them. Failures are
// logged and not passed on, so StartResource completes normally even when the refresh fails.
SharedTask<void> SocketOperations::HandleResource(CloudResource resource)
{
    auto self = shared_from_this();
    try {
        switch (resource.Type) {
        case CloudResourceType::Config: {
            const auto registered = BufferedRegistration(resource, ReceiveBroadcastMethod, _broadcastSubscription);
            co_await registered;
            break;
        }
        case CloudResourceType::Documents: {
            const auto registered = BufferedRegistration(resource, ReceiveDocumentMethod, _documentsSubscription);
            co_await registered;
            break;
        }
        case CloudResourceType::UserSignatures: {
            const auto refreshed = _downloadOperations->Refresh(resource);
            co_await refreshed;
            auto subscription = _socketHandler->On<RootSocketDto>(ReceiveSelfMethod, [weak = weak_from_this()](RootSocketDto message) {
                if (const auto alive = weak.lock())
                    alive->Handle(alive->_handlers.HandleSignatureSelfData(std::move(message)));
            });
            std::lock_guard lock(_mutex);
            _signatureSubscription = std::move(subscription);
            break;
        }
        // Usage has no hub message here, so it is brought up to date only when it is started and
        // after each connect or reconnect.
        case CloudResourceType::Usage: {
            const auto refreshed = _downloadOperations->Refresh(resource);
            co_await refreshed;
            break;
        }
        case CloudResourceType::Annotation:
        case CloudResourceType::Bookmarks:
        case CloudResourceType::Calibration: {
            const auto listened = ListenToDocument(resource);
            co_await listened;
            break;
        }
        default: break;
        }
    } catch (...) {
        Logger::Write(SeverityLevel::Error, QStringLiteral("Socket Handling Error"));
    }
}

// Closes the gap between loading the data and listening for changes. A temporary handler collects
// messages while Refresh runs, the real handler takes over, and the collected messages are
// replayed. A change sent halfway through the refresh is therefore applied on top of the refreshed
// data and not lost.
SharedTask<void> SocketOperations::BufferedRegistration(CloudResource resource, QString method,
                                                        std::unique_ptr<Shared::Types::IDisposable>& subscription)
{
    // Also keeps the member behind the subscription reference alive across the awaits.
    auto self = shared_from_this();
    auto buffer = std::make_shared<std::pair<std::mutex, QList<RootSocketDto>>>();
    auto temporary = _socketHandler->On<RootSocketDto>(method, [buffer](RootSocketDto message) {
        std::lock_guard lock(buffer->first);
        buffer->second.append(std::move(message));
    });
    const bool broadcast = method == ReceiveBroadcastMethod;
    const auto handle = [weak = weak_from_this(), broadcast](RootSocketDto message) {
        if (const auto alive = weak.lock())
            alive->HandleInOrder([weak, broadcast, message = std::move(message)]() mutable -> Task {
                // Locked a second time because the message may have waited behind others in the
                // chain, and the object may be gone by now. An empty task then stands in for the
                // handling.
                const auto self = weak.lock();
                if (!self)
                    return []() -> Task { co_return; }();
                return broadcast ? self->_handlers.HandleBroadcastData(std::move(message))
                                 : self->_handlers.HandleDocumentsData(std::move(message));
            });
    };
    // The exception is kept so that the temporary handler is disposed on both paths. It is then
    // rethrown to HandleResource, which logs it; the previous subscription stays in place and the
    // buffer is not replayed.
    std::exception_ptr failure;
    try {
        const auto refreshed = _downloadOperations->Refresh(resource);
        co_await refreshed;
        // Registered before the temporary handler is disposed, so at no moment is nobody
        // listening.
        auto real = _socketHandler->On<RootSocketDto>(method, handle);
        std::lock_guard lock(_mutex);
        // A repeated registration, such as after a reconnect, finds the earlier subscription still
        // here. Left active, it would have each message handled twice.
        if (subscription)
            subscription->Dispose();
        subscription = std::move(real);
    } catch (...) {
        failure = std::current_exception();
    }
    temporary->Dispose();
    if (failure)
        std::rethrow_exception(failure);
    QList<RootSocketDto> received;
    {
        std::lock_guard lock(buffer->first);
        received = std::move(buffer->second);
    }
    for (auto& message : received)
        handle(std::move(message));
}

// Annotations, bookmarks and calibrations of one document share a single listener. Starting pages
// 1 and 2 of a document and then its bookmarks creates and starts one listener, and the later two
// calls only add their actions. Each type follows the same steps: collect messages, refresh,
// switch to the live action, replay what was collected.
SharedTask<void> SocketOperations::ListenToDocument(CloudResource resource)
{
    auto self = shared_from_this();
    std::shared_ptr<Private::DocumentDataSocketHandler> listener;
    bool created = false;
    {
        // Lookup and insert share one lock, so concurrent calls for a document cannot create two
        // listeners. Start is awaited after the lock is released.
        std::lock_guard lock(_mutex);
        listener = _documentDataResources.value(resource.DocumentId);
        if (!listener) {
            listener = std::make_shared<Private::DocumentDataSocketHandler>(_socketHandler, _appCloudState, resource.DocumentId);
            _documentDataResources.insert(resource.DocumentId, listener);
            created = true;
        }
    }
    if (created) {
        const auto started = listener->Start();
        co_await started;
    }
    const std::weak_ptr<SocketOperations> weak = self;
    switch (resource.Type) {
    case CloudResourceType::Annotation: {
        auto buffer = std::make_shared<std::pair<std::mutex, QList<AnnotationSocketDto>>>();
        listener->SetAnnotationAction(resource.PageId, [buffer](const RootSocketDto& message, const AnnotationSocketDto& record) {
            std::lock_guard lock(buffer->first);
            buffer->second.append(record);
            // The correlation id arrives on the enclosing message, while the queue carries only
            // records, so it is copied onto the record.
            buffer->second.back().CorrelationId = message.CorrelationId;
        });
        const auto refreshed = _downloadOperations->Refresh(resource);
        co_await refreshed;
        listener->SetAnnotationAction(resource.PageId, [weak](const RootSocketDto& message, const AnnotationSocketDto& record) {
            if (const auto alive = weak.lock()) {
                AnnotationSocketDto named = record;
                named.CorrelationId = message.CorrelationId;
                alive->QueueAnnotation(std::move(named));
            }
        });
        // The buffer's mutex is held while QueueAnnotation takes _mutex. Keep that order: code
        // that holds _mutex must not take a buffer lock.
        std::lock_guard lock(buffer->first);
        for (const auto& record : buffer->second)
            QueueAnnotation(record);
        break;
    }
    case CloudResourceType::Bookmarks: {
        auto buffer = std::make_shared<std::pair<std::mutex, QList<RootSocketDto>>>();
        listener->SetBookmarkAction([buffer](const RootSocketDto& message) {
            std::lock_guard lock(buffer->first);
            buffer->second.append(message);
        });
        const auto refreshed = _downloadOperations->Refresh(resource);
        co_await refreshed;
        listener->SetBookmarkAction([weak](const RootSocketDto& message) {
            if (const auto alive = weak.lock())
                alive->Handle(alive->_handlers.HandleBookmarkData(message));
        });
        std::lock_guard lock(buffer->first);
        for (const auto& message : buffer->second)
            Handle(_handlers.HandleBookmarkData(message));
        break;
    }
    case CloudResourceType::Calibration: {
        // Only the newest calibration matters.
        auto last = std::make_shared<std::pair<std::mutex, std::optional<RootSocketDto>>>();
        // Each message overwrites the one before: if three arrive during the refresh, only the
        // third is handled.
        listener->SetCalibrationAction(resource.PageId, [last](const RootSocketDto& message, const auto&) {
            std::lock_guard lock(last->first);
            last->second = message;
        });
        const auto refreshed = _downloadOperations->Refresh(resource);
        co_await refreshed;
        listener->SetCalibrationAction(resource.PageId, [weak](const RootSocketDto& message, const auto&) {
            if (const auto alive = weak.lock())
                alive->Handle(alive->_handlers.HandleCalibrationData(message));
        });
        std::lock_guard lock(last->first);
        if (last->second)
            Handle(_handlers.HandleCalibrationData(*last->second));
        break;
    }
    default: break;
    }
}

// Adds a record and starts a drainer only if none is running. The exchange returns the old flag:
// the first record finds false and starts one, while records added during processing find true and
// are left for its next batch.
void SocketOperations::QueueAnnotation(AnnotationSocketDto record)
{
    bool start = false;
    {
        std::lock_guard lock(_mutex);
        _queued.append(std::move(record));
        start = !std::exchange(_draining, true);
    }
    if (start)
        FireAndForget(DrainAnnotations(shared_from_this()), QStringLiteral("Annotation change processing failed"));
}

// Holds a strong pointer, so the object stays alive until the queue is empty. If records 2 and 3
// arrive while record 1 is processed, the next round takes them together.
SharedTask<void> SocketOperations::DrainAnnotations(std::shared_ptr<SocketOperations> self)
{
    // QueueAnnotation may be called with a buffer lock held, so processing must not run on that
    // call's stack.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    for (;;) {
        QList<AnnotationSocketDto> batch;
        {
            std::lock_guard lock(self->_mutex);
            batch = std::exchange(self->_queued, {});
            // The empty check and the clearing of the flag share the lock used for appending. A
            // record added just afterwards sees false and starts a new drainer, so none is
            // stranded.
            if (batch.isEmpty()) {
                self->_draining = false;
                co_return;
            }
        }
        // A failed batch is logged; the queue goes on with the next.
        try {
            const auto processed = self->_annotations.DoProcessAnnotations(std::move(batch));
            co_await processed;
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Annotation change processing failed"));
        }
    }
}

// While disconnected, the resource goes into both lists: Connect later stops its polling and
// FinishConnection sets it up on the hub. While Reconnecting it takes the hub path at once, and
// FinishConnection handles it again after the reconnect.
SharedTask<void> SocketOperations::StartResource(CloudResource resource)
{
    auto self = shared_from_this();
    const auto held = co_await _lock.Lock();
    bool disconnected;
    {
        std::lock_guard lock(_mutex);
        _cloudResources.append(resource);
        disconnected = _state == ConnectionState::Disconnected;
        if (disconnected)
            _pollResources.append(resource);
    }
    if (disconnected) {
        const auto polled = _pollOperations->StartResource(resource);
        co_await polled;
    } else {
        const auto handled = HandleResource(resource);
        co_await handled;
    }
}

// Undoes whichever source is in use: hub subscriptions in the Connected and Reconnecting states,
// polling in the Disconnected state. Usage has no subscription to end and falls to the default
// branch.
SharedTask<void> SocketOperations::StopResource(CloudResource resource)
{
    auto self = shared_from_this();
    const auto held = co_await _lock.Lock();
    bool stopPolling = false;
    std::shared_ptr<Private::DocumentDataSocketHandler> emptied;
    {
        std::lock_guard lock(_mutex);
        _cloudResources.removeOne(resource);
        if (_state != ConnectionState::Disconnected) {
            const auto dispose = [](std::unique_ptr<Shared::Types::IDisposable>& subscription) {
                if (subscription)
                    subscription->Dispose();
                subscription.reset();
            };
            switch (resource.Type) {
            case CloudResourceType::Config: dispose(_broadcastSubscription); break;
            case CloudResourceType::Documents: dispose(_documentsSubscription); break;
            case CloudResourceType::UserSignatures: dispose(_signatureSubscription); break;
            case CloudResourceType::Annotation:
            case CloudResourceType::Calibration:
            case CloudResourceType::Bookmarks: {
                const auto listener = _documentDataResources.value(resource.DocumentId);
                if (!listener)
                    break;
                // An empty action clears this resource's entry, and the result tells whether the
                // listener has any left. It is dropped from the map only then, since other pages
                // of the document may still need it.
                const bool empty = resource.Type == CloudResourceType::Annotation
                                       ? listener->SetAnnotationAction(resource.PageId, {})
                                   : resource.Type == CloudResourceType::Calibration
                                       ? listener->SetCalibrationAction(resource.PageId, {})
                                       : listener->SetBookmarkAction({});
                if (empty) {
                    _documentDataResources.remove(resource.DocumentId);
                    emptied = listener;
                }
                break;
            }
            default: break;
            }
        } else {
            // False when the resource was not being polled, in which case there is no polling to
            // stop.
            stopPolling = _pollResources.removeOne(resource);
        }
    }
    // Disposed after _mutex is released, so the listener's cleanup does not run under it.
    if (emptied)
        emptied->Dispose();
    if (stopPolling) {
        const auto stopped = _pollOperations->StopResource(resource);
        co_await stopped;
    }
}

// Falls back to polling for every started resource and drops the document listeners, which
// FinishConnection builds anew once the hub is back. With no resources started, no immediate
// reconnect is tried.
SharedTask<void> SocketOperations::OnDisconnected()
{
    auto self = shared_from_this();
    Logger::Write(SeverityLevel::Information, QStringLiteral("Socket Disconnected"));
    const auto held = co_await _lock.Lock();
    std::vector<Task> polling;
    QHash<QString, std::shared_ptr<Private::DocumentDataSocketHandler>> listeners;
    bool resume;
    {
        std::lock_guard lock(_mutex);
        for (const auto& resource : _cloudResources) {
            polling.push_back(_pollOperations->StartResource(resource));
            _pollResources.append(resource);
        }
        listeners = std::exchange(_documentDataResources, {});
        if (_documentsSubscription)
            _documentsSubscription->Dispose();
        _documentsSubscription.reset();
        resume = !_cloudResources.isEmpty();
    }
    for (const auto& listener : listeners)
        listener->Dispose();
    for (const auto& task : polling)
        co_await task;
    // Must come before Connect, which returns without trying unless the state is Disconnected.
    SetState(ConnectionState::Disconnected);
    if (resume && _appCloudState->IsAvailableOnlineApi()) {
        const auto connected = Connect(true);
        co_await connected;
    }
}

// Subscriptions are kept and no polling begins, since the hub is still trying to restore the
// connection. Waiting for _lock keeps the state from changing in the middle of a start or stop.
SharedTask<void> SocketOperations::OnReconnecting()
{
    auto self = shared_from_this();
    Logger::Write(SeverityLevel::Information, QStringLiteral("Socket Reconnecting"));
    const auto held = co_await _lock.Lock();
    SetState(ConnectionState::Reconnecting);
}

// Polling starts only on a full disconnect, so there is none to stop here. Everything is refreshed
// again, because changes made during the break may not have been delivered.
SharedTask<void> SocketOperations::OnReconnected()
{
    auto self = shared_from_this();
    Logger::Write(SeverityLevel::Information, QStringLiteral("Socket Reconnected"));
    const auto finished = FinishConnection(false);
    co_await finished;
}

void SocketOperations::OnAvailabilityChanged()
{
    if (_appCloudState->IsAvailableOnlineApi()) {
        if (State() == ConnectionState::Disconnected)
            FireAndForget(Connect(), QStringLiteral("Failed to connect the socket"));
        return;
    }
    // The lambda captures nothing and takes the object as a parameter: it is destroyed when this
    // method returns, while its coroutine may still be waiting. Parameters live in the coroutine
    // frame; captures would not.
    const auto close = [](std::shared_ptr<SocketOperations> self) -> Task {
        const auto held = co_await self->_lock.Lock();
        // Checked under _lock, because the connection may have dropped during the wait. The state
        // itself changes only when the hub reports the disconnect.
        if (self->State() != ConnectionState::Disconnected) {
            const auto closed = self->_socketHandler->Close();
            co_await closed;
        }
    };
    FireAndForget(close(shared_from_this()), QStringLiteral("Failed to close the socket"));
}

// Starts at most one loop per object. The flag is not cleared, so later failures rely on the loop
// that is already running.
void SocketOperations::StartRetryTimer()
{
    if (_timerStarted.exchange(true))
        return;
    FireAndForget(RetryLoop(weak_from_this(), _retryTime, _stopping.get_token()),
                  QStringLiteral("The socket retry timer failed"));
}

// Keeps going after a successful connect, since Connect returns early unless the state is
// Disconnected. With 60 seconds, the first retry comes a minute after the failure and the next a
// minute after that attempt ends.
SharedTask<void> SocketOperations::RetryLoop(std::weak_ptr<SocketOperations> weak, int seconds, std::stop_token stop)
{
    while (!stop.stop_requested()) {
        const auto waited = Shared::Types::Async::Delay(std::chrono::seconds(seconds), stop);
        co_await waited;
        // The strong pointer is taken only after the wait and released at the end of each round,
        // so the loop does not keep an unused object alive while it sleeps.
        const auto self = weak.lock();
        if (!self)
            co_return;
        const auto connected = self->Connect();
        co_await connected;
    }
}

} // namespace Kestrova::Cloud::Services
