#pragma once

#include "Kv.DataModel.Win10/Services/Network/INetworkWrappers.h"

#include <QMetaObject>
#include <QNetworkInformation>
#include <QNetworkInterface>

#include <optional>

namespace Kestrova::Services {

// What the profile listing reads of one interface.
struct NetworkInterfaceFacts
{
    QString Name;
    QString HardwareAddress;
    bool IsUp = false;
    bool IsRunning = false;
    bool IsLoopBack = false;
};

NetworkInterfaceFacts FactsOf(const QNetworkInterface& networkInterface);

// An interface that is up and running and not the loopback.
bool IsUsableInterface(const QNetworkInterface& networkInterface);
bool IsUsableInterface(const NetworkInterfaceFacts& facts);

// A name-based identifier of an adapter's identity (its hardware address,
// else its interface name), so the identity itself never leaves the device.
QString NetworkAdapterIdOf(const QString& hardwareAddress);

// The system's reachability as a connectivity level; without a report
// (no back-end, or an unknown state) a usable interface counts as
// reaching the internet.
NetworkConnectivityLevel ConnectivityLevelOf(std::optional<QNetworkInformation::Reachability> reachability,
                                             bool hasUsableInterface);

class NetworkAdapterWrapper final : public INetworkAdapterWrapper
{
public:
    // Throws ArgumentNullException naming "networkAdapter" for an empty identity.
    explicit NetworkAdapterWrapper(QString identity);
    QString NetworkAdapterId() const override;

private:
    QString _identity;
};

class ConnectionProfileWrapper final : public IConnectionProfileWrapper
{
public:
    // Throws ArgumentNullException naming "networkAdapter" without an adapter.
    ConnectionProfileWrapper(NetworkConnectivityLevel level, std::shared_ptr<INetworkAdapterWrapper> adapter);
    NetworkConnectivityLevel GetNetworkConnectivityLevel() const override { return _level; }
    std::shared_ptr<INetworkAdapterWrapper> NetworkAdapter() const override { return _adapter; }

private:
    NetworkConnectivityLevel _level;
    std::shared_ptr<INetworkAdapterWrapper> _adapter;
};

// One profile per usable interface, in the given order, its adapter
// identified by hardware address or, lacking one, by name. An interface
// with neither has no adapter and is left out: one such interface must not
// hide the others' connection.
std::vector<std::shared_ptr<IConnectionProfileWrapper>> ConnectionProfilesOf(
    const std::vector<NetworkInterfaceFacts>& interfaces, NetworkConnectivityLevel level);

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
