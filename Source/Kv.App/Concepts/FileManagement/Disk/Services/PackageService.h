/*
 * Joins the package facts of a facade with an environment name chosen at construction. Processor,
 * id and version are passed straight on from the facade, so they are asked for on each call, while
 * the environment name stays as it was given.
 */
#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IPackageFacade.h"
#include "Kv.App/Services/Contracts/IPackageService.h"

#include <memory>

namespace Kestrova::Services {

class PackageService final : public IPackageService
{
public:
    static constexpr const char* EnvironmentNameDev = "DEV";
    static constexpr const char* EnvironmentNameTest = "TEST";
    static constexpr const char* EnvironmentNameBeta = "BETA";
    static constexpr const char* EnvironmentNameProd = "PROD";

    // Without a name the service reports "PROD", so a beta build has to pass "BETA" explicitly.
    explicit PackageService(std::shared_ptr<IPackageFacade> packageFacade,
                            QString runtimeEnvironmentName = QString::fromLatin1(EnvironmentNameProd));

    QString ProcessorArchitecture() const override { return _packageFacade->ProcessorArchitecture(); }
    QString AppId() const override { return _packageFacade->AppId(); }
    QVersionNumber AppVersion() const override { return _packageFacade->AppVersion(); }
    bool IsAppBetaRelease() const override;
    QString RuntimeEnvironmentName() const override { return _runtimeEnvironmentName; }
    QStringList GettingStartedFileNames() const override;
    int LatestReadmeVersion() const override { return 2; }

private:
    // The forwarding methods use it without a test and rely on the constructor's check.
    std::shared_ptr<IPackageFacade> _packageFacade;
    QString _runtimeEnvironmentName;
};

} // namespace Kestrova::Services
