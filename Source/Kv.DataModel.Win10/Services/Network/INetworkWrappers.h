#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

#include <memory>
#include <vector>

namespace Kestrova::Services {

// How far a connection reaches, lowest first.
enum class NetworkConnectivityLevel
{
    None = 0,
    LocalAccess = 1,
    ConstrainedInternetAccess = 2,
    InternetAccess = 3,
};

class INetworkAdapterWrapper
{
public:
    virtual ~INetworkAdapterWrapper() = default;

    // A stable identifier of the adapter; never its hardware address.
    virtual QString NetworkAdapterId() const = 0;
};

class IConnectionProfileWrapper
{
public:
    virtual ~IConnectionProfileWrapper() = default;

    virtual NetworkConnectivityLevel GetNetworkConnectivityLevel() const = 0;
    // Null when the profile has no adapter.
    virtual std::shared_ptr<INetworkAdapterWrapper> NetworkAdapter() const = 0;
};

class INetworkInformationWrapper
{
public:
    virtual ~INetworkInformationWrapper() = default;

    virtual std::vector<std::shared_ptr<IConnectionProfileWrapper>> GetConnectionProfiles() const = 0;
    // Null when no connection reaches the internet.
    virtual std::shared_ptr<IConnectionProfileWrapper> GetInternetConnectionProfile() const = 0;

    // Raised on whichever thread noticed the change.
    Shared::Types::Framework::Event<> NetworkStatusChanged;
};

class INetworkInterfaceWrapper
{
public:
    virtual ~INetworkInterfaceWrapper() = default;

    virtual bool GetIsNetworkAvailable() const = 0;
};

} // namespace Kestrova::Services
