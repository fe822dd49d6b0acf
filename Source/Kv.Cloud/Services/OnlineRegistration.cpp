/*
 * Keeps one registration in step with the availability of the cloud's API. Create starts a first
 * Update and then subscribes to the state, so that later changes start further ones. Update
 * chooses under the mutex between releasing, registering and doing nothing, but runs the callbacks
 * themselves outside it. Close shares the _closed flag with an Update that is still registering,
 * which then releases its own result.
 */
#include "Kv.Cloud/Services/OnlineRegistration.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <exception>
#include <utility>

namespace Kestrova::Cloud::Services {

std::shared_ptr<OnlineRegistration> OnlineRegistration::Create(std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                                                               Register registerWhenOnline, QString failureMessage)
{
    auto registration = std::make_shared<OnlineRegistration>(PassKey{}, std::move(cloudState), std::move(registerWhenOnline),
                                                             std::move(failureMessage));
    Shared::Types::Async::FireAndForget(registration->Update(), registration->_failureMessage);
    // The object owns this connection, so a strong pointer in the handler would keep the object
    // alive through itself.
    std::weak_ptr<OnlineRegistration> weak = registration;
    auto connection = registration->_cloudState->PropertyChanged.Subscribe([weak](const QString& name) {
        if (name != QStringLiteral("IsAvailableOnlineApi"))
            return;
        if (const auto self = weak.lock())
            Shared::Types::Async::FireAndForget(self->Update(), self->_failureMessage);
    });
    std::lock_guard guard(registration->_mutex);
    registration->_stateChanged = std::move(connection);
    return registration;
}

OnlineRegistration::OnlineRegistration(PassKey, std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                                       Register registerWhenOnline, QString failureMessage)
    : _cloudState(std::move(cloudState)), _register(std::move(registerWhenOnline)), _failureMessage(std::move(failureMessage))
{
    if (!_cloudState)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("cloudState"));
    if (!_register)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("registerWhenOnline"));
}

OnlineRegistration::~OnlineRegistration()
{
    Close();
}

bool OnlineRegistration::IsRegistered() const
{
    std::lock_guard guard(_mutex);
    return static_cast<bool>(_held);
}

void OnlineRegistration::Close()
{
    Release released;
    Shared::Types::Framework::EventConnection stateChanged;
    {
        std::lock_guard guard(_mutex);
        _closed = true;
        // Taking the release out of _held means that a second Close, such as the destructor's,
        // finds nothing to run again.
        released = std::exchange(_held, nullptr);
        stateChanged = std::move(_stateChanged);
    }
    stateChanged.Disconnect();
    // Runs off the lock because the mutex is not recursive: a release that called IsRegistered
    // under it would deadlock.
    if (released)
        released();
}

OnlineRegistration::Task<void> OnlineRegistration::Update()
{
    // Keeps the object alive across the await, so the destructor cannot run while an update is
    // suspended.
    const auto self = shared_from_this();
    // A second pass happens when the API went while a registration was made: it then finds the API
    // unavailable and releases what the first pass stored in _held.
    for (;;) {
        const bool available = _cloudState->IsAvailableOnlineApi();
        Release released;
        {
            std::lock_guard guard(_mutex);
            if (!available || _closed) {
                // Released outside the lock, below.
                released = std::exchange(_held, nullptr);
            } else if (_held || _registering) {
                co_return;
            } else {
                _registering = true;
            }
        }
        if (!available || _closed) {
            if (released)
                released();
            co_return;
        }
        Release made;
        std::exception_ptr failure;
        try {
            auto registering = _register();
            made = co_await std::move(registering);
        } catch (...) {
            // Kept until _registering is cleared below. Leaving at once would make later updates
            // return early and never register again.
            failure = std::current_exception();
        }
        bool closed = false;
        {
            std::lock_guard guard(_mutex);
            _registering = false;
            closed = _closed;
            if (!failure && made && !closed)
                _held = made;
        }
        if (failure)
            std::rethrow_exception(failure);
        // Close found _held still empty during the await, so the new registration has to be
        // released here.
        if (closed) {
            if (made)
                made();
            co_return;
        }
        if (!made)
            co_return;
        // The cloud may have gone while the registration was made: look again.
        if (_cloudState->IsAvailableOnlineApi())
            co_return;
    }
}

} // namespace Kestrova::Cloud::Services
