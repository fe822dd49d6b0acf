#pragma once

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"

#include "Kv.DataModel.Win10/Services/Network/INetworkWrappers.h"

#include <memory>

namespace Kestrova::Services {

// Creates the process's operating-system information during bootstrap.
class OperatingSystemInfoFactory
{
public:
    // Throws ArgumentNullException naming a null dependency. The sample
    // document is the bundled one GetFileInfo describes.
    OperatingSystemInfoFactory(std::shared_ptr<IPackageService> packageService,
                               std::shared_ptr<INetworkInterfaceWrapper> networkInterface,
                               std::shared_ptr<INetworkInformationWrapper> networkInformation,
                               std::shared_ptr<TestingOverrides> testingOverrides, QString sampleFilePath);

    QCoro::Task<std::shared_ptr<IOperatingSystemInfo>> CreateInstance() const;

private:
    std::shared_ptr<IPackageService> _packageService;
    std::shared_ptr<INetworkInterfaceWrapper> _networkInterface;
    std::shared_ptr<INetworkInformationWrapper> _networkInformation;
    std::shared_ptr<TestingOverrides> _testingOverrides;
    QString _sampleFilePath;
};

} // namespace Kestrova::Services
