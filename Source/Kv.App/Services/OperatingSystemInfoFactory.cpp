/*
 * Builds the operating-system information from the package service, the two network wrappers and
 * the configured sample file and package name. CreateInstance collects the plain values in one
 * sources record, passes the wrappers along beside it, and lets the testing overrides have the
 * last word on connectivity.
 */
#include "Kv.App/Services/OperatingSystemInfoFactory.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/OperatingSystemInfo.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;

OperatingSystemInfoFactory::OperatingSystemInfoFactory(std::shared_ptr<IPackageService> packageService,
                                                       std::shared_ptr<INetworkInterfaceWrapper> networkInterface,
                                                       std::shared_ptr<INetworkInformationWrapper> networkInformation,
                                                       std::shared_ptr<TestingOverrides> testingOverrides,
                                                       QString sampleFilePath, QString preInstalledPackageFamilyName)
    : _packageService(std::move(packageService)), _networkInterface(std::move(networkInterface)),
      _networkInformation(std::move(networkInformation)), _testingOverrides(std::move(testingOverrides)),
      _sampleFilePath(std::move(sampleFilePath)), _preInstalledPackageFamilyName(std::move(preInstalledPackageFamilyName))
{
    // The members are checked because the parameters were moved from above. CreateInstance relies
    // on this and uses them without further null tests.
    Guard::IsNotNull(_packageService, "packageService");
    Guard::IsNotNull(_networkInterface, "networkInterface");
    Guard::IsNotNull(_networkInformation, "networkInformation");
    Guard::IsNotNull(_testingOverrides, "testingOverrides");
}

QCoro::Task<std::shared_ptr<IOperatingSystemInfo>> OperatingSystemInfoFactory::CreateInstance() const
{
    OperatingSystemInfoSources sources;
    sources.ProcessorArchitecture = _packageService->ProcessorArchitecture();
    // An app id of org.sample.App gives org.sample.App.desktop.
    sources.DesktopId = _packageService->AppId() + QStringLiteral(".desktop");
    sources.SampleFilePath = _sampleFilePath;
    sources.AppId = _packageService->AppId();
    sources.PreInstalledPackageFamilyName = _preInstalledPackageFamilyName;
    auto info = OperatingSystemInfo::CreateInstance(std::move(sources), _networkInterface, _networkInformation);
    // A test run may say the device is online (or not) whatever the network.
    const auto& system = _testingOverrides->Values->SystemService;
    // The Apply flag decides whether the override counts: with it false, a HasInternetConnection
    // of false leaves the created value alone; with it true, the same value forces offline. A null
    // info skips this and is returned as it is.
    if (info && system.ApplyHasInternetConnection)
        info->SetHasInternetConnection(system.HasInternetConnection);
    co_return info;
}

} // namespace Kestrova::Services
