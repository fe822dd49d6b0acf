#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// The cloud account's sign-in. Only what its callers use so far is declared
// here; its owner declares the rest.
class ILoginService
{
public:
    virtual ~ILoginService() = default;

    // Runs the interactive sign-in; reports its own failures to the user.
    virtual Shared::Types::Async::SharedTask<void> Login() = 0;
};

} // namespace Kestrova::Services
