/*
 * Supplies the web service tests with a device, an app model and a sign-in service whose answers
 * are plain fields set by the test. The sign-in fake also records how often, and on which thread,
 * it was asked for a token, so tests can check renewals and threading as well as results.
 */
#pragma once

#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Cloud/Services/WebService.h"

#include <QThread>

#include <atomic>
#include <deque>
#include <mutex>

namespace Kestrova::Cloud::Services::Testing {

class OnlineDevice final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return Online; }
    QVersionNumber OperatingSystemVersion() const override { return QVersionNumber({6, 1, 2, 3}); }

    bool Online = true;
};

class CloudModel final : public AppData::UnusedAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    bool IsStoreAndShareAvailable() const override { return StoreAndShare; }
    ::Kestrova::Enumerations::DistributionChannelType DistributionChannel() const override { return Channel; }

    bool StoreAndShare = true;
    ::Kestrova::Enumerations::DistributionChannelType Channel = ::Kestrova::Enumerations::DistributionChannelType::Web;
};

// Hands out its tokens in order, then empty ones; a renewal moves nothing on.
// Asked from pool threads, several at once.
class FakeAuthentication final : public IAuthenticationService
{
public:
    // Depends on SignedIn alone, so a test can have a signed-in user with no token left.
    std::optional<Data::AuthenticatedUser> User() const override
    {
        if (!SignedIn)
            return std::nullopt;
        return Data::AuthenticatedUser(QStringLiteral("u-1"), QStringLiteral("Ada"), QStringLiteral("Byron"), {}, {}, {},
                                       {});
    }
    Shared::Types::Async::SharedTask<AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return AuthenticationResult{};
    }
    Shared::Types::Async::SharedTask<QString> GetAccessToken() override
    {
        ++TokenRequests;
        TokenThread = QThread::currentThread();
        QString token;
        {
            // Held just while a token is taken, so two calls at once cannot get the same one; the
            // counters are atomic and need no lock.
            std::lock_guard lock(_mutex);
            if (!Tokens.empty()) {
                token = Tokens.front();
                Tokens.pop_front();
            }
        }
        co_return token;
    }
    Shared::Types::Async::SharedTask<bool> TryAutoLogin() override
    {
        // Counted whatever the outcome, so a test can tell one renewal from several.
        ++Renewals;
        co_return RenewalSucceeds;
    }
    Shared::Types::Async::SharedTask<void> Clear() override { co_return; }
    bool WasLastRenewalUnanswered() const override { return Unanswered; }

    // Set while no call is under way.
    bool SignedIn = false;
    bool RenewalSucceeds = true;
    // Tells a renewal that got no answer from one that was refused; the web service ends the
    // session only for the latter.
    bool Unanswered = false;
    std::deque<QString> Tokens;
    std::atomic<int> TokenRequests = 0;
    std::atomic<int> Renewals = 0;
    std::atomic<QThread*> TokenThread = nullptr;

private:
    std::mutex _mutex;
};

} // namespace Kestrova::Cloud::Services::Testing
