/*
 * Holds at most one started hub connection and hands calls on to it. Connect builds a new
 * HubConnection, starts it and stores it in the shared state only when the start succeeded; Invoke
 * and On use whatever is stored and throw when nothing is. The connection's notifications reach
 * the state through a weak pointer, raise the client's events and clear the stored connection once
 * it has closed. One mutex settles whether a start or a close of the same connection came first.
 */
#include "Kv.Cloud/Services/Private/HubClient.h"

#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Cloud::Services::Private {

using Shared::Types::Async::SharedTask;

// Kept apart from the client because notifications can come after the client is gone; whoever
// locks the weak pointer keeps the events alive while raising them.
struct HubClient::State
{
    // Never held across a co_await: a coroutine may resume on another thread, and a std::mutex
    // must be unlocked by the thread that locked it.
    mutable std::mutex Mutex;
    std::shared_ptr<HubConnection> Connection;
    AsyncEvent Reconnecting;
    AsyncEvent Reconnected;
    AsyncEvent Disconnected;
};

// Guarded by the state's mutex.
struct HubClient::Adoption
{
    bool Adopted = false;
    bool Closed = false;
};

namespace {

SharedTask<void> RaiseLogged(std::weak_ptr<void> owner, const AsyncEvent& event)
{
    const auto alive = owner.lock();
    if (!alive)
        co_return;
    // A failing handler ends here, so the closed notification still goes on to clear the
    // connection.
    try {
        const auto raised = event.Raise();
        co_await raised;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("A hub connection handler failed"));
    }
}

} // namespace

HubClient::HubClient(std::function<QUrl()> address, HubConnection::TokenProvider tokens, HubOptions options,
                     std::shared_ptr<CloudNetworkThread> networkThread)
    : _address(std::move(address)), _tokens(std::move(tokens)), _options(std::move(options)),
      _networkThread(std::move(networkThread)), _state(std::make_shared<State>())
{
}

HubClient::~HubClient()
{
    if (auto connection = Current())
        Shared::Types::Async::SharedTask<void> stopping = connection->Stop();
}

bool HubClient::IsConnected() const
{
    // Stays true while the connection is reconnecting, because only a close clears the pointer.
    return Current() != nullptr;
}

std::shared_ptr<HubConnection> HubClient::Current() const
{
    std::lock_guard lock(_state->Mutex);
    return _state->Connection;
}

SharedTask<void> HubClient::Connect()
{
    const std::weak_ptr<State> weak = _state;
    // The closed notification needs to know which connection ended, and
    // whether Connect had taken it on yet: one closed as it started would
    // otherwise be taken on after its notification and stay "connected".
    auto self = std::make_shared<std::weak_ptr<HubConnection>>();
    auto adoption = std::make_shared<Adoption>();
    HubConnection::Notifications notifications;
    notifications.Reconnecting = [weak]() -> SharedTask<void> {
        const auto state = weak.lock();
        if (state) {
            const auto raised = RaiseLogged(state, state->Reconnecting);
            co_await raised;
        }
    };
    notifications.Reconnected = [weak]() -> SharedTask<void> {
        const auto state = weak.lock();
        if (state) {
            const auto raised = RaiseLogged(state, state->Reconnected);
            co_await raised;
        }
    };
    notifications.Closed = [weak, self, adoption]() -> SharedTask<void> {
        const auto state = weak.lock();
        if (!state)
            co_return;
        {
            std::lock_guard lock(state->Mutex);
            adoption->Closed = true;
            // Never taken on: Connect fails, and a failed start raises nothing.
            if (!adoption->Adopted)
                co_return;
        }
        // Raised outside the lock, since a handler may call back into the client, which takes the
        // same mutex.
        const auto raised = RaiseLogged(state, state->Disconnected);
        co_await raised;
        std::lock_guard lock(state->Mutex);
        // A handler may have connected anew by now; only the connection that closed is cleared.
        if (state->Connection && state->Connection == self->lock())
            state->Connection.reset();
    };
    // A refusal of this connection's credentials renews them for the next one.
    HubConnection::TokenProvider tokens;
    if (_tokens)
        tokens = [tokens = _tokens, renew = _renewToken](bool renewNow) {
            // The exchange stands first so that it runs even when renewNow is true; the other way
            // round the flag would stay set and force a second renewal.
            return tokens(renew->exchange(false) || renewNow);
        };
    auto connection = HubConnection::Create(_networkThread, _address(), std::move(tokens), _options,
                                            std::move(notifications));
    *self = connection;
    const auto started = connection->Start();
    try {
        co_await started;
    } catch (const HubUnauthorizedException&) {
        *_renewToken = true;
        // The connection's own renewal flag is lost with it; the client's flag reaches the one the
        // next Connect makes.
        throw;
    }
    // If Closed took the lock first, it raised nothing and Connect throws; if Connect does, the
    // later notification sees Adopted and raises Disconnected.
    std::lock_guard lock(_state->Mutex);
    if (adoption->Closed)
        throw HubClosedException(QStringLiteral("The hub connection closed as it started"));
    adoption->Adopted = true;
    _state->Connection = std::move(connection);
}

SharedTask<void> HubClient::Close()
{
    std::shared_ptr<HubConnection> connection;
    {
        // Taking the pointer out first makes new calls fail at once, while the stop runs outside
        // the lock.
        std::lock_guard lock(_state->Mutex);
        connection = std::exchange(_state->Connection, nullptr);
    }
    if (!connection)
        co_return;
    const auto stopped = connection->Stop();
    co_await stopped;
}

// Waits for the hub's completion but drops its result; a HubException passes through to the
// caller.
SharedTask<void> HubClient::Invoke(QString method, nlohmann::json arguments, std::stop_token cancellation)
{
    const auto connection = Current();
    if (!connection)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Socket is not connected"));
    const auto invoked = connection->Invoke(std::move(method), std::move(arguments), std::move(cancellation));
    co_await invoked;
}

// The handler belongs to the present connection: it survives a reconnection, but has to be
// registered again after another Connect.
std::unique_ptr<Shared::Types::IDisposable> HubClient::On(const QString& method, HubConnection::Handler handler)
{
    const auto connection = Current();
    if (!connection)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Socket is not connected"));
    return connection->On(method, std::move(handler));
}

const AsyncEvent& HubClient::Reconnecting() const
{
    return _state->Reconnecting;
}

const AsyncEvent& HubClient::Reconnected() const
{
    return _state->Reconnected;
}

const AsyncEvent& HubClient::Disconnected() const
{
    return _state->Disconnected;
}

} // namespace Kestrova::Cloud::Services::Private
