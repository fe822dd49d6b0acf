/*
 * Answers what depends on the environment name or is fixed for the program; the facade supplies
 * the rest through the header's forwarding methods.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

PackageService::PackageService(std::shared_ptr<IPackageFacade> packageFacade, QString runtimeEnvironmentName)
    : _packageFacade(std::move(packageFacade)), _runtimeEnvironmentName(std::move(runtimeEnvironmentName))
{
    // Tests the member, as the parameter has already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_packageFacade, "packageFacade");
}

bool PackageService::IsAppBetaRelease() const
{
    // The comparison is exact: "beta" does not count.
    return _runtimeEnvironmentName == QLatin1String(EnvironmentNameBeta);
}

QStringList PackageService::GettingStartedFileNames() const
{
    return {QStringLiteral("Welcome to Kestrova PDF - Read me.pdf"), QStringLiteral("Bugs, Beetles and Butterflies.pdf")};
}

} // namespace Kestrova::Services
