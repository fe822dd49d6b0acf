#pragma once

#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/Web/WebService.h"

#include <deque>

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

// Hands out its tokens in order, then empty ones.
class FakeSession final : public IWebServiceSession
{
public:
    bool HasUser() const override { return User; }
    QCoro::Task<QString> GetAccessToken() override
    {
        ++TokenRequests;
        QString token;
        if (!Tokens.empty()) {
            token = Tokens.front();
            Tokens.pop_front();
        }
        co_return token;
    }
    void SetIsSessionExpired(bool value) override { Expired = value; }

    bool User = false;
    std::deque<QString> Tokens;
    int TokenRequests = 0;
    bool Expired = false;
};

} // namespace Kestrova::Cloud::Services::Testing
