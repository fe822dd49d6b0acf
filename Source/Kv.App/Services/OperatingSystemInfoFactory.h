#pragma once

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"

#include "Kv.DataModel.Win10/Services/Network/INetworkWrappers.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include <memory>

namespace Kestrova::Services {

// Creates the process's operating-system information during bootstrap.
class OperatingSystemInfoFactory
{
public:
    // The package name of the build that comes installed on devices: a
    // deployment setting, empty in a stock build.
    static inline const AppData::Settings::SettingKey<QString> PreInstalledPackageFamilyName{
        "PreInstalledPackageFamilyName", "PreInstalledPackageFamilyName", QString(),
        AppData::Settings::SettingStore::Local};

    // Throws ArgumentNullException naming a null dependency. The sample
    // document is the bundled one GetFileInfo describes; the pre-installed
    // build's package name is the deployment's (empty: none).
    OperatingSystemInfoFactory(std::shared_ptr<IPackageService> packageService,
                               std::shared_ptr<INetworkInterfaceWrapper> networkInterface,
                               std::shared_ptr<INetworkInformationWrapper> networkInformation,
                               std::shared_ptr<TestingOverrides> testingOverrides, QString sampleFilePath,
                               QString preInstalledPackageFamilyName = {});

    QCoro::Task<std::shared_ptr<IOperatingSystemInfo>> CreateInstance() const;

private:
    std::shared_ptr<IPackageService> _packageService;
    std::shared_ptr<INetworkInterfaceWrapper> _networkInterface;
    std::shared_ptr<INetworkInformationWrapper> _networkInformation;
    std::shared_ptr<TestingOverrides> _testingOverrides;
    QString _sampleFilePath;
    QString _preInstalledPackageFamilyName;
};

} // namespace Kestrova::Services
