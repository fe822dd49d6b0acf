#pragma once

#include "Kv.Cloud/Services/Private/AsyncEvent.h"
#include "Kv.Cloud/Services/Private/HubConnection.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Cloud::Services::Private {

// What both hubs' handlers share: one connection at a time, made anew at
// each Connect, followed through reconnection and loss.
class HubClient
{
public:
    HubClient(std::function<QUrl()> address, HubConnection::TokenProvider tokens, HubOptions options,
              std::shared_ptr<CloudNetworkThread> networkThread);
    ~HubClient();

    HubClient(const HubClient&) = delete;
    HubClient& operator=(const HubClient&) = delete;

    // True from a successful start until the connection closed.
    bool IsConnected() const;
    Shared::Types::Async::SharedTask<void> Connect();
    Shared::Types::Async::SharedTask<void> Close();
    // Fails with "Socket is not connected" without a connection.
    Shared::Types::Async::SharedTask<void> Invoke(QString method, nlohmann::json arguments,
                                                  std::stop_token cancellation);
    std::unique_ptr<Shared::Types::IDisposable> On(const QString& method, HubConnection::Handler handler);

    const AsyncEvent& Reconnecting() const;
    const AsyncEvent& Reconnected() const;
    // Raised on the thread pool, never inside Close.
    const AsyncEvent& Disconnected() const;

private:
    struct State;
    struct Adoption;
    std::shared_ptr<HubConnection> Current() const;

    std::function<QUrl()> _address;
    HubConnection::TokenProvider _tokens;
    HubOptions _options;
    std::shared_ptr<CloudNetworkThread> _networkThread;
    std::shared_ptr<State> _state;
    std::shared_ptr<std::atomic<bool>> _renewToken = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Kestrova::Cloud::Services::Private
