#pragma once

#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Cloud::Services {

// A registration a service holds only while the cloud's API is available:
// made when the API becomes available, released when it goes, never two at
// once. The registration is made off the lock; the API going while it is
// made releases it again at once.
//
//   _online = OnlineRegistration::Create(cloudState, [weak] { return Watch(weak); },
//                                        QStringLiteral("Unable to watch the pending uploads"));
//
// Any thread.
class OnlineRegistration final : public std::enable_shared_from_this<OnlineRegistration>
{
    struct PassKey
    {
    };

public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    // Undoes one registration; run outside the lock.
    using Release = std::function<void()>;
    // Makes the registration and gives its release. An empty release leaves
    // nothing registered (the next change of the cloud's state tries again),
    // as does a throw, which Update passes on.
    using Register = std::function<Task<Release>()>;

    // Follows the cloud's state from now on, starting with a first update;
    // the updates it starts itself log their failure under failureMessage.
    static std::shared_ptr<OnlineRegistration> Create(std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                                                      Register registerWhenOnline, QString failureMessage);

    OnlineRegistration(PassKey, std::shared_ptr<AppData::User::IAppCloudState> cloudState, Register registerWhenOnline,
                       QString failureMessage);
    ~OnlineRegistration();
    OnlineRegistration(const OnlineRegistration&) = delete;
    OnlineRegistration& operator=(const OnlineRegistration&) = delete;

    // Registers when the API is available and nothing is held, releases
    // what is held when it is not.
    Task<void> Update();
    bool IsRegistered() const;
    // No longer follows the state and releases what is held; a registration
    // still being made is released as it ends. For the owner's end.
    void Close();

private:
    const std::shared_ptr<AppData::User::IAppCloudState> _cloudState;
    const Register _register;
    const QString _failureMessage;

    mutable std::mutex _mutex;
    Release _held;
    bool _registering = false;
    bool _closed = false;
    Shared::Types::Framework::EventConnection _stateChanged;
};

} // namespace Kestrova::Cloud::Services
