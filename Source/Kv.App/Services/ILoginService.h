#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// Sign-in, account creation, sign-out and the silent sign-in of start-up;
// keeps the account's login status and the cloud state's user in step.
class ILoginService
{
public:
    virtual ~ILoginService() = default;

    // Runs the interactive sign-in; reports its own failures to the user.
    virtual Shared::Types::Async::SharedTask<void> Login() = 0;
    virtual Shared::Types::Async::SharedTask<void> CreateAccount() = 0;
    virtual Shared::Types::Async::SharedTask<void> Logout() = 0;
    // Never fails: its failures are logged.
    virtual Shared::Types::Async::SharedTask<void> TryAutoLogin() = 0;
};

} // namespace Kestrova::Services
