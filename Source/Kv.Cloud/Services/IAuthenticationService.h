#pragma once

#include "Kv.DataModel/Cloud/Data/UserRecords.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <optional>

namespace Kestrova::Cloud::Services {

// The outcome of an interactive sign-in. Error is empty when the user
// cancelled and null when the sign-in itself failed unexpectedly.
struct AuthenticationResult
{
    bool Success = false;
    QString Error;
};

// Signs the user in to the cloud, keeps the access token fresh and signs out.
class IAuthenticationService
{
public:
    virtual ~IAuthenticationService() = default;

    virtual std::optional<Data::AuthenticatedUser> User() const = 0;
    // Concurrent calls share one pending sign-in and one browser.
    virtual Shared::Types::Async::SharedTask<AuthenticationResult> AuthenticateAsync(bool createAccount) = 0;
    // A usable access token, renewed when near its expiry; empty when none can be had.
    virtual Shared::Types::Async::SharedTask<QString> GetAccessToken() = 0;
    virtual Shared::Types::Async::SharedTask<bool> TryAutoLogin() = 0;
    virtual Shared::Types::Async::SharedTask<void> Clear() = 0;
    // Whether the last renewal failed for want of an answer from the identity
    // provider (no connection, or the provider failing itself): that is no
    // refusal of the session.
    virtual bool WasLastRenewalUnanswered() const { return false; }
};

} // namespace Kestrova::Cloud::Services
