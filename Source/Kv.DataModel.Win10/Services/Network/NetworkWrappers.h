#pragma once

#include "Kv.DataModel.Win10/Services/Network/INetworkWrappers.h"

#include <QMetaObject>
#include <QNetworkInterface>

namespace Kestrova::Services {

// An interface that is up and running, not the loopback, with a hardware
// address: the one a default route most likely leaves through.
bool IsUsableInterface(const QNetworkInterface& networkInterface);

// A name-based identifier of a hardware address, so the address itself never
// leaves the device.
QString NetworkAdapterIdOf(const QString& hardwareAddress);

class NetworkAdapterWrapper final : public INetworkAdapterWrapper
{
public:
    explicit NetworkAdapterWrapper(QString hardwareAddress);
    QString NetworkAdapterId() const override;

private:
    QString _hardwareAddress;
};

class ConnectionProfileWrapper final : public IConnectionProfileWrapper
{
public:
    ConnectionProfileWrapper(NetworkConnectivityLevel level, std::shared_ptr<INetworkAdapterWrapper> adapter);
    NetworkConnectivityLevel GetNetworkConnectivityLevel() const override { return _level; }
    std::shared_ptr<INetworkAdapterWrapper> NetworkAdapter() const override { return _adapter; }

private:
    NetworkConnectivityLevel _level;
    std::shared_ptr<INetworkAdapterWrapper> _adapter;
};

// Connection profiles from the system's reachability report, one per usable
// interface; without a reachability back-end an interface that is up counts
// as reaching the internet.
class NetworkInformationWrapper final : public INetworkInformationWrapper
{
public:
    NetworkInformationWrapper();
    ~NetworkInformationWrapper() override;

    std::vector<std::shared_ptr<IConnectionProfileWrapper>> GetConnectionProfiles() const override;
    std::shared_ptr<IConnectionProfileWrapper> GetInternetConnectionProfile() const override;

private:
    NetworkConnectivityLevel CurrentLevel() const;
    QMetaObject::Connection _reachabilityConnection;
};

class NetworkInterfaceWrapper final : public INetworkInterfaceWrapper
{
public:
    bool GetIsNetworkAvailable() const override;
};

} // namespace Kestrova::Services
