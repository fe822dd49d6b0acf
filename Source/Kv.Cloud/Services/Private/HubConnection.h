#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace Kestrova::Cloud::Services::Private {

class CloudNetworkThread;
class HubSession;
struct HubHandlers;

// How a hub connection is kept; tests shorten the times.
struct HubOptions
{
    std::chrono::milliseconds KeepAliveInterval{15000};
    std::chrono::milliseconds ServerTimeout{30000};
    std::chrono::milliseconds HandshakeTimeout{15000};
    // The waits before each reconnection attempt; after the last one fails the connection closes.
    std::vector<std::chrono::milliseconds> ReconnectDelays{std::chrono::milliseconds(0), std::chrono::milliseconds(2000),
                                                           std::chrono::milliseconds(10000),
                                                           std::chrono::milliseconds(30000)};
    qint64 MaxMessageBytes = 16 * 1024 * 1024;
};

// The hub refused the credentials of a negotiation.
class HubUnauthorizedException : public Shared::Diagnostics::Exception
{
public:
    using Exception::Exception;
};

// The connection closed before its start was taken on.
class HubClosedException : public Shared::Diagnostics::Exception
{
public:
    using Exception::Exception;
};

// A hub method failed on the hub's side; the message is the hub's.
class HubException : public Shared::Diagnostics::Exception
{
public:
    using Exception::Exception;
};

// One connection to a real-time hub (JSON hub protocol over a WebSocket on
// the cloud network thread): started once, reconnected on its own after an
// unexpected loss, and closed for good by Stop or when reconnecting gave up.
// A new connection object is needed after that.
class HubConnection : public std::enable_shared_from_this<HubConnection>
{
public:
    // Asked at every connection and reconnection; renew after a refusal.
    using TokenProvider = std::function<Shared::Types::Async::SharedTask<QString>(bool renew)>;
    using Handler = std::function<void(const nlohmann::json& arguments)>;
    using Notification = std::function<Shared::Types::Async::SharedTask<void>()>;

    struct Notifications
    {
        Notification Reconnecting;
        Notification Reconnected;
        // Once, on the thread pool, never inside Stop.
        Notification Closed;
    };

    static std::shared_ptr<HubConnection> Create(std::shared_ptr<CloudNetworkThread> networkThread, QUrl hub,
                                                 TokenProvider tokens, HubOptions options,
                                                 Notifications notifications);
    ~HubConnection();

    HubConnection(const HubConnection&) = delete;
    HubConnection& operator=(const HubConnection&) = delete;

    // Negotiates, opens the socket and shakes hands; fails with the reason.
    Shared::Types::Async::SharedTask<void> Start();
    // Closes the socket and ends reconnecting; completes once it is closed.
    Shared::Types::Async::SharedTask<void> Stop();
    // Calls a hub method with the arguments (a JSON array) and waits for its completion.
    Shared::Types::Async::SharedTask<nlohmann::json> Invoke(QString target, nlohmann::json arguments,
                                                            std::stop_token cancellation = {});
    // The handler is called on the network thread with the message's arguments.
    std::unique_ptr<Shared::Types::IDisposable> On(const QString& target, Handler handler);

private:
    struct Token
    {
    };

public:
    HubConnection(Token, std::shared_ptr<CloudNetworkThread> networkThread, QUrl hub, TokenProvider tokens,
                  HubOptions options, Notifications notifications);

private:
    // The lost signal of the opened socket: true when reconnecting is allowed.
    Shared::Types::Async::SharedTask<Shared::Types::Async::SharedTask<bool>> OpenOnce();
    static Shared::Types::Async::SharedTask<void> Supervise(std::shared_ptr<HubConnection> self,
                                                            Shared::Types::Async::SharedTask<bool> lost);
    static Shared::Types::Async::SharedTask<void> Notify(const Notification& notification);

    std::shared_ptr<CloudNetworkThread> _networkThread;
    QUrl _hub;
    TokenProvider _tokens;
    HubOptions _options;
    Notifications _notifications;
    std::shared_ptr<HubHandlers> _handlers;
    std::shared_ptr<HubSession> _session;
    std::atomic<bool> _renewToken = false;
    std::atomic<bool> _started = false;
    std::stop_source _stopping;
};

} // namespace Kestrova::Cloud::Services::Private
