/*
 * Tests that the factory checks its dependencies and builds the desktop information from what it
 * is given. Package and Offline stand in for the real package and network services with fixed
 * answers, so the expected values do not depend on the machine running the tests. Where an
 * instance is wanted, the factory is built first, then CreateInstance() is waited on and the
 * finished object is inspected.
 */
#include "Kv.App/Services/OperatingSystemInfoFactory.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace operating_system_info_factory_test {

namespace {

struct Package final : IPackageService
{
    QString ProcessorArchitecture() const override { return QStringLiteral("riscv64"); }
    QString AppId() const override { return QStringLiteral("org.example.App"); }
    QVersionNumber AppVersion() const override { return {}; }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return {}; }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
};

// Implements both network interfaces, so one object can fill two constructor arguments. With no
// profiles and no network, the information built from it has to report no internet connection.
struct Offline final : INetworkInterfaceWrapper, INetworkInformationWrapper
{
    bool GetIsNetworkAvailable() const override { return false; }
    std::vector<std::shared_ptr<IConnectionProfileWrapper>> GetConnectionProfiles() const override { return {}; }
    std::shared_ptr<IConnectionProfileWrapper> GetInternetConnectionProfile() const override { return nullptr; }
};

TEST(OperatingSystemInfoFactory, RefusesANullDependency)
{
    const auto package = std::make_shared<Package>();
    const auto network = std::make_shared<Offline>();
    const auto overrides = std::make_shared<TestingOverrides>();
    // Each of the four calls nulls one dependency and keeps the other three valid, so a throw can
    // be put down to that argument alone.
    EXPECT_THROW(OperatingSystemInfoFactory(nullptr, network, network, overrides, {}),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(OperatingSystemInfoFactory(package, nullptr, network, overrides, {}),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(OperatingSystemInfoFactory(package, network, nullptr, overrides, {}),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(OperatingSystemInfoFactory(package, network, network, nullptr, {}),
                 Shared::Diagnostics::ArgumentNullException);
}

TEST(OperatingSystemInfoFactory, CreatesTheDesktopInformationWithThePackagesFacts)
{
    const auto network = std::make_shared<Offline>();
    const OperatingSystemInfoFactory factory(std::make_shared<Package>(), network, network,
                                             std::make_shared<TestingOverrides>(), {});

    const auto info = Kestrova::Testing::WaitFor(factory.CreateInstance());

    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->DeviceFamily(), "Linux.Desktop");
    EXPECT_FALSE(info->HasInternetConnection());
    EXPECT_TRUE(info->UserAgent().startsWith(QLatin1String("Mozilla/5.0 (Linux ")));
    // The architecture comes from Package::ProcessorArchitecture(), so finding riscv64 between the
    // separators shows that the package's value reached the user agent.
    EXPECT_TRUE(info->UserAgent().contains(QLatin1String("; riscv64; ")));
}

// The build that comes installed on devices is known by its package name,
// whatever the device.
TEST(OperatingSystemInfoFactory, ThePreInstalledBuildIsKnownByItsPackageName)
{
    const auto network = std::make_shared<Offline>();
    // Package answers org.example.App for its id, so a row expects true where the name handed to
    // the factory equals that id.
    const std::pair<QString, bool> rows[] = {
        {QStringLiteral("org.example.App"), true},
        {QStringLiteral("org.example.Other"), false},
        {QString(), false},
    };
    for (const auto& [preInstalled, expected] : rows) {
        // Names the row in a failure message, since the rows share the same expectations below.
        SCOPED_TRACE(preInstalled.toStdString());
        const OperatingSystemInfoFactory factory(std::make_shared<Package>(), network, network,
                                                 std::make_shared<TestingOverrides>(), {}, preInstalled);
        const auto info = Kestrova::Testing::WaitFor(factory.CreateInstance());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->IsPreInstalledDeviceType(), expected);
    }
}

} // namespace

} // namespace operating_system_info_factory_test
} // namespace Kestrova::Services
