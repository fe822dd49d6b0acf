/*
 * Answers whether and how far the machine is connected, from two sources: Qt's reachability
 * backend and the list of network interfaces. Reachability decides the level when it is known, and
 * the presence of a usable interface stands in for it otherwise. Interfaces are first reduced to
 * plain facts, so that the rules for usability, level and profiles work on values and not on live
 * system objects. The wrapper classes read both sources again on each query and keep no cached
 * state.
 */
#include "Kv.DataModel.Win10/Services/Network/NetworkWrappers.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QNetworkInformation>
#include <QUuid>

#include <algorithm>

namespace Kestrova::Services {

namespace {

// Fixed, so the same adapter gives the same identifier on every run.
const QUuid AdapterNamespace(QStringLiteral("{6f1d3c2a-8b4e-5a7f-9c0d-2e4b6a8c1f3d}"));

// Loads the backend on first need. Null means that no backend was loaded or that the loaded one
// does not report reachability, and callers must then do without.
QNetworkInformation* Reachability()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    auto* information = QNetworkInformation::instance();
    if (information && information->supports(QNetworkInformation::Feature::Reachability))
        return information;
    return nullptr;
}

std::vector<NetworkInterfaceFacts> AllInterfaces()
{
    std::vector<NetworkInterfaceFacts> all;
    for (const auto& networkInterface : QNetworkInterface::allInterfaces()) {
        if (networkInterface.isValid())
            all.push_back(FactsOf(networkInterface));
    }
    return all;
}

bool AnyUsable(const std::vector<NetworkInterfaceFacts>& interfaces)
{
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [](const NetworkInterfaceFacts& facts) { return IsUsableInterface(facts); });
}

} // namespace

NetworkInterfaceFacts FactsOf(const QNetworkInterface& networkInterface)
{
    const auto flags = networkInterface.flags();
    // The list is positional: its order has to match the members of NetworkInterfaceFacts, and a
    // swap among the three flags would still compile.
    return {networkInterface.name(), networkInterface.hardwareAddress(), flags.testFlag(QNetworkInterface::IsUp),
            flags.testFlag(QNetworkInterface::IsRunning), flags.testFlag(QNetworkInterface::IsLoopBack)};
}

// Loopback is left out because it is normally up on every machine and reaches only the machine
// itself.
bool IsUsableInterface(const NetworkInterfaceFacts& facts)
{
    return facts.IsUp && facts.IsRunning && !facts.IsLoopBack;
}

bool IsUsableInterface(const QNetworkInterface& networkInterface)
{
    return networkInterface.isValid() && IsUsableInterface(FactsOf(networkInterface));
}

// A known reachability outranks the interfaces: Disconnected gives None even with a usable
// interface.
NetworkConnectivityLevel ConnectivityLevelOf(std::optional<QNetworkInformation::Reachability> reachability,
                                             bool hasUsableInterface)
{
    if (reachability) {
        switch (*reachability) {
        case QNetworkInformation::Reachability::Disconnected:
            return NetworkConnectivityLevel::None;
        case QNetworkInformation::Reachability::Local:
            return NetworkConnectivityLevel::LocalAccess;
        case QNetworkInformation::Reachability::Site:
            return NetworkConnectivityLevel::ConstrainedInternetAccess;
        case QNetworkInformation::Reachability::Online:
            return NetworkConnectivityLevel::InternetAccess;
        case QNetworkInformation::Reachability::Unknown:
            // Unknown is treated like no report at all. With a usable interface both give
            // InternetAccess, without one None.
            break;
        }
    }
    return hasUsableInterface ? NetworkConnectivityLevel::InternetAccess : NetworkConnectivityLevel::None;
}

// Every profile gets the same level, since reachability describes the whole machine and not one
// adapter.
std::vector<std::shared_ptr<IConnectionProfileWrapper>> ConnectionProfilesOf(
    const std::vector<NetworkInterfaceFacts>& interfaces, NetworkConnectivityLevel level)
{
    std::vector<std::shared_ptr<IConnectionProfileWrapper>> profiles;
    for (const auto& facts : interfaces) {
        if (!IsUsableInterface(facts))
            continue;
        // Some interfaces, such as tunnels, have no hardware address; the name then identifies
        // them. One with neither is skipped, because NetworkAdapterWrapper requires a non-empty
        // identity.
        const QString identity = !facts.HardwareAddress.isEmpty() ? facts.HardwareAddress : facts.Name;
        if (identity.isEmpty())
            continue;
        profiles.push_back(
            std::make_shared<ConnectionProfileWrapper>(level, std::make_shared<NetworkAdapterWrapper>(identity)));
    }
    return profiles;
}

QString NetworkAdapterIdOf(const QString& hardwareAddress)
{
    // A version 5 UUID is a hash of namespace and text, so equal input gives an equal identifier.
    // Upper-casing makes "aa:bb" and "AA:BB" the same adapter. Changing either the namespace or
    // the casing would change the identifiers.
    return QUuid::createUuidV5(AdapterNamespace, hardwareAddress.toUpper()).toString(QUuid::WithoutBraces);
}

NetworkAdapterWrapper::NetworkAdapterWrapper(QString identity) : _identity(std::move(identity))
{
    // Checks the member, as the parameter has already been moved from.
    Shared::Diagnostics::Guard::IsNotNullOrEmpty(_identity, "networkAdapter");
}

QString NetworkAdapterWrapper::NetworkAdapterId() const { return NetworkAdapterIdOf(_identity); }

ConnectionProfileWrapper::ConnectionProfileWrapper(NetworkConnectivityLevel level,
                                                   std::shared_ptr<INetworkAdapterWrapper> adapter)
    : _level(level), _adapter(std::move(adapter))
{
    Shared::Diagnostics::Guard::IsNotNull(_adapter, "networkAdapter");
}

// Without a reachability backend nothing is connected, and this class then never raises
// NetworkStatusChanged itself.
NetworkInformationWrapper::NetworkInformationWrapper()
{
    if (auto* information = Reachability()) {
        _reachabilityConnection = QObject::connect(information, &QNetworkInformation::reachabilityChanged,
                                                   [this] { NetworkStatusChanged.Raise(); });
    }
}

// The handler captures this, and the QNetworkInformation instance can outlive the wrapper, so the
// connection must end here. Disconnecting one that was never made does nothing.
NetworkInformationWrapper::~NetworkInformationWrapper() { QObject::disconnect(_reachabilityConnection); }

NetworkConnectivityLevel NetworkInformationWrapper::CurrentLevel() const
{
    std::optional<QNetworkInformation::Reachability> reachability;
    if (auto* information = Reachability())
        reachability = information->reachability();
    return ConnectivityLevelOf(reachability, AnyUsable(AllInterfaces()));
}

std::vector<std::shared_ptr<IConnectionProfileWrapper>> NetworkInformationWrapper::GetConnectionProfiles() const
{
    return ConnectionProfilesOf(AllInterfaces(), CurrentLevel());
}

// Relies on the enum running from lowest to highest. As the profiles share one level, the result
// is the first of them or null: Site passes, Local does not. Without a usable interface there are
// no profiles, so it is null at any level.
std::shared_ptr<IConnectionProfileWrapper> NetworkInformationWrapper::GetInternetConnectionProfile() const
{
    for (const auto& profile : GetConnectionProfiles()) {
        if (profile->GetNetworkConnectivityLevel() >= NetworkConnectivityLevel::ConstrainedInternetAccess)
            return profile;
    }
    return nullptr;
}

// Looks only at the interfaces, so it can be true while the connectivity level is None.
bool NetworkInterfaceWrapper::GetIsNetworkAvailable() const { return AnyUsable(AllInterfaces()); }

} // namespace Kestrova::Services
