/*
 * Declares the class that chooses between hub messages and polling for each started resource,
 * together with its connection states. Callers obtain an instance from Create, which wires up the
 * events and begins connecting, and then pass resources to StartResource and StopResource. Two
 * locks divide the work: _lock orders whole operations that await, and _mutex guards the fields
 * for short moments. Messages pass from the hub into _handlers or, for annotation changes, through
 * _queued into _annotations.
 */
#pragma once

#include "Kv.Cloud/Services/AnnotationChangeProcessor.h"
#include "Kv.Cloud/Services/ISocketOperations.h"
#include "Kv.Cloud/Services/ReceivedDataHandlers.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QHash>
#include <QList>

#include <atomic>
#include <memory>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

namespace Kestrova::AppData::User {
class IAppCloudState;
}

namespace Kestrova::Cloud::Services {

class IDownloadOperations;
class IPollOperations;

namespace Private {
class DocumentDataSocketHandler;
class ISocketHandler;
} // namespace Private

// Disconnected is the only state in which resources are polled and Connect will try; Reconnecting
// counts as being on the hub.
enum class ConnectionState
{
    Connected = 0,
    Reconnecting = 1,
    Disconnected = 2,
};

// Keeps started resources current over the notification hub while it is
// connected and through polling while it is not; retries a failed
// connection on a timer and connects or closes as the cloud comes and goes.
class SocketOperations final : public ISocketOperations, public std::enable_shared_from_this<SocketOperations>
{
    // Private, so that other code is steered to Create although the constructor has to be public
    // for std::make_shared.
    struct Token
    {
    };

public:
    static inline const QString ReceiveDocumentMethod = QStringLiteral("ReceiveDocument");
    static inline const QString ReceiveSelfMethod = QStringLiteral("ReceiveSelf");
    // BufferedRegistration also compares against this name to choose between the broadcast and the
    // document handler.
    static inline const QString ReceiveBroadcastMethod = QStringLiteral("ReceiveBroadcast");
    // In seconds; the wait before each retry.
    static constexpr int DefaultRetryTime = 60;

    // Throws ArgumentNullException naming the first missing service; starts connecting.
    static std::shared_ptr<SocketOperations>
    Create(std::shared_ptr<IDataRepository> dataRepository, std::shared_ptr<IPollOperations> pollOperations,
           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
           std::shared_ptr<IDownloadOperations> downloadOperations,
           std::shared_ptr<Private::ISocketHandler> socketHandler, int retryTime = DefaultRetryTime,
           AnnotationChangeProcessor::PageLock lockPage = {},
           std::shared_ptr<AnnotationUploadTracker> uploads = {});

    // Only checks and stores the services. An object built without Create would have no event
    // subscriptions and would not connect by itself.
    SocketOperations(Token, std::shared_ptr<IDataRepository> dataRepository,
                     std::shared_ptr<IPollOperations> pollOperations,
                     std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                     std::shared_ptr<IDownloadOperations> downloadOperations,
                     std::shared_ptr<Private::ISocketHandler> socketHandler, int retryTime,
                     AnnotationChangeProcessor::PageLock lockPage, std::shared_ptr<AnnotationUploadTracker> uploads);
    ~SocketOperations() override;

    bool CanHandle(const CloudResource& resource) const override;
    Shared::Types::Async::SharedTask<void> StartResource(CloudResource resource) override;
    Shared::Types::Async::SharedTask<void> StopResource(CloudResource resource) override;

    ConnectionState State() const;
    // Stays true after the first failed connection, even once a retry succeeds, because the loop
    // keeps running.
    bool IsRetryTimerRunning() const { return _timerStarted; }

private:
    using Task = Shared::Types::Async::SharedTask<void>;

    void SetState(ConnectionState state);
    Task Connect(bool lockHeld = false);
    Task FinishConnection(bool lockHeld);
    Task HandleResource(CloudResource resource);
    // The subscription argument must refer to a member of this object, because it is written after
    // an await.
    Task BufferedRegistration(CloudResource resource, QString method,
                              std::unique_ptr<Shared::Types::IDisposable>& subscription);
    Task ListenToDocument(CloudResource resource);
    Task OnDisconnected();
    Task OnReconnecting();
    Task OnReconnected();
    void OnAvailabilityChanged();
    void StartRetryTimer();
    static Task RetryLoop(std::weak_ptr<SocketOperations> weak, int seconds, std::stop_token stop);
    void QueueAnnotation(Data::Annotation::AnnotationSocketDto record);
    static Task DrainAnnotations(std::shared_ptr<SocketOperations> self);
    void Handle(Task task);
    // Handles a document or broadcast message once the one before it is done.
    void HandleInOrder(std::function<Task()> start);

    std::shared_ptr<IDataRepository> _dataRepository;
    std::shared_ptr<IPollOperations> _pollOperations;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<IDownloadOperations> _downloadOperations;
    std::shared_ptr<Private::ISocketHandler> _socketHandler;
    int _retryTime;
    // Built from the services above, so this member and the next must stay declared after them.
    ReceivedDataHandlers _handlers;
    AnnotationChangeProcessor _annotations;

    // May be held across co_await. When both locks are needed, take this one before _mutex.
    Shared::Types::Async::AsyncLock<> _lock;
    // Guards the state, the resource lists, the listeners, the subscriptions and the annotation
    // queue. Release it before any co_await.
    mutable std::mutex _mutex;
    std::mutex _messagesMutex;
    // The tail of the message chain, which the next document or broadcast message waits for. Empty
    // until the first one arrives.
    std::optional<Task> _lastMessage;
    ConnectionState _state = ConnectionState::Disconnected;
    QHash<QString, std::shared_ptr<Private::DocumentDataSocketHandler>> _documentDataResources;
    // Everything started and not yet stopped. It survives disconnects, which is how
    // FinishConnection knows what to set up again.
    QList<CloudResource> _cloudResources;
    // The resources handed to polling; Connect empties it when the hub takes over.
    QList<CloudResource> _pollResources;
    std::unique_ptr<Shared::Types::IDisposable> _documentsSubscription;
    std::unique_ptr<Shared::Types::IDisposable> _broadcastSubscription;
    std::unique_ptr<Shared::Types::IDisposable> _signatureSubscription;
    QList<Data::Annotation::AnnotationSocketDto> _queued;
    // True while a drainer runs; read and changed only under _mutex, together with _queued.
    bool _draining = false;
    std::atomic<bool> _connecting = false;
    std::atomic<bool> _timerStarted = false;
    std::stop_source _stopping;
    // These four are filled in by Create, because their callbacks need a weak pointer to the
    // finished object.
    Shared::Types::Framework::EventConnection _disconnected;
    Shared::Types::Framework::EventConnection _reconnected;
    Shared::Types::Framework::EventConnection _reconnecting;
    Shared::Types::Framework::EventConnection _propertyChanged;
};

} // namespace Kestrova::Cloud::Services
