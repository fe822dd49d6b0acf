#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QVariantMap>
#include <QVersionNumber>

#include <cstdint>
#include <optional>

namespace Kestrova::Services::AppLaunch {

// An experiment's settings for this user as the application store sends
// them; ErrorCode 0 means they arrived.
struct StoreExperimentVariation
{
    std::int64_t ErrorCode = 0;
    QVariantMap Values;
};

// The application store's services the start-up uses.
class IStoreServices
{
public:
    virtual ~IStoreServices() = default;
    virtual Shared::Types::Async::SharedTask<StoreExperimentVariation> GetRefreshedVariation(QString projectId) = 0;
    virtual Shared::Types::Async::SharedTask<void> RegisterNotificationChannel() = 0;
    // The package version of the first available update the store marks as
    // mandatory; none when there is no update or none is mandatory.
    virtual Shared::Types::Async::SharedTask<std::optional<QVersionNumber>> GetMandatoryUpdateVersion() = 0;
};

// Installed from packages there is no application store: every
// variation fails, there is no channel to register and no update is
// mandatory.
class NoStoreServices final : public IStoreServices
{
public:
    // What a variation answers without a store.
    static constexpr std::int64_t NoStoreErrorCode = 1;

    Shared::Types::Async::SharedTask<StoreExperimentVariation> GetRefreshedVariation(QString) override
    {
        co_return StoreExperimentVariation{NoStoreErrorCode, {}};
    }
    Shared::Types::Async::SharedTask<void> RegisterNotificationChannel() override { co_return; }
    Shared::Types::Async::SharedTask<std::optional<QVersionNumber>> GetMandatoryUpdateVersion() override
    {
        co_return std::nullopt;
    }
};

} // namespace Kestrova::Services::AppLaunch
