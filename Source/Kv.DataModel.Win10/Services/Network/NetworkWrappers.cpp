#include "Kv.DataModel.Win10/Services/Network/NetworkWrappers.h"

#include <QNetworkInformation>
#include <QUuid>

namespace Kestrova::Services {

namespace {

// Fixed, so the same adapter gives the same identifier on every run.
const QUuid AdapterNamespace(QStringLiteral("{6f1d3c2a-8b4e-5a7f-9c0d-2e4b6a8c1f3d}"));

QNetworkInformation* Reachability()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    auto* information = QNetworkInformation::instance();
    if (information && information->supports(QNetworkInformation::Feature::Reachability))
        return information;
    return nullptr;
}

std::vector<QNetworkInterface> UsableInterfaces()
{
    std::vector<QNetworkInterface> usable;
    for (const auto& networkInterface : QNetworkInterface::allInterfaces()) {
        if (IsUsableInterface(networkInterface))
            usable.push_back(networkInterface);
    }
    return usable;
}

} // namespace

bool IsUsableInterface(const QNetworkInterface& networkInterface)
{
    const auto flags = networkInterface.flags();
    return networkInterface.isValid() && flags.testFlag(QNetworkInterface::IsUp) &&
           flags.testFlag(QNetworkInterface::IsRunning) && !flags.testFlag(QNetworkInterface::IsLoopBack) &&
           !networkInterface.hardwareAddress().isEmpty();
}

QString NetworkAdapterIdOf(const QString& hardwareAddress)
{
    return QUuid::createUuidV5(AdapterNamespace, hardwareAddress.toUpper()).toString(QUuid::WithoutBraces);
}

NetworkAdapterWrapper::NetworkAdapterWrapper(QString hardwareAddress) : _hardwareAddress(std::move(hardwareAddress))
{
}

QString NetworkAdapterWrapper::NetworkAdapterId() const { return NetworkAdapterIdOf(_hardwareAddress); }

ConnectionProfileWrapper::ConnectionProfileWrapper(NetworkConnectivityLevel level,
                                                   std::shared_ptr<INetworkAdapterWrapper> adapter)
    : _level(level), _adapter(std::move(adapter))
{
}

NetworkInformationWrapper::NetworkInformationWrapper()
{
    if (auto* information = Reachability()) {
        _reachabilityConnection = QObject::connect(information, &QNetworkInformation::reachabilityChanged,
                                                   [this] { NetworkStatusChanged.Raise(); });
    }
}

NetworkInformationWrapper::~NetworkInformationWrapper() { QObject::disconnect(_reachabilityConnection); }

NetworkConnectivityLevel NetworkInformationWrapper::CurrentLevel() const
{
    if (auto* information = Reachability()) {
        switch (information->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            return NetworkConnectivityLevel::None;
        case QNetworkInformation::Reachability::Local:
            return NetworkConnectivityLevel::LocalAccess;
        case QNetworkInformation::Reachability::Site:
            return NetworkConnectivityLevel::ConstrainedInternetAccess;
        case QNetworkInformation::Reachability::Online:
            return NetworkConnectivityLevel::InternetAccess;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return UsableInterfaces().empty() ? NetworkConnectivityLevel::None : NetworkConnectivityLevel::InternetAccess;
}

std::vector<std::shared_ptr<IConnectionProfileWrapper>> NetworkInformationWrapper::GetConnectionProfiles() const
{
    const auto level = CurrentLevel();
    std::vector<std::shared_ptr<IConnectionProfileWrapper>> profiles;
    for (const auto& networkInterface : UsableInterfaces()) {
        profiles.push_back(std::make_shared<ConnectionProfileWrapper>(
            level, std::make_shared<NetworkAdapterWrapper>(networkInterface.hardwareAddress())));
    }
    return profiles;
}

std::shared_ptr<IConnectionProfileWrapper> NetworkInformationWrapper::GetInternetConnectionProfile() const
{
    for (const auto& profile : GetConnectionProfiles()) {
        if (profile->GetNetworkConnectivityLevel() >= NetworkConnectivityLevel::ConstrainedInternetAccess)
            return profile;
    }
    return nullptr;
}

bool NetworkInterfaceWrapper::GetIsNetworkAvailable() const { return !UsableInterfaces().empty(); }

} // namespace Kestrova::Services
