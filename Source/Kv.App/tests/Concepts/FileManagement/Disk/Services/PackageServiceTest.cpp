/*
 * Checks what PackageService reports about the running program, then looks for the getting-started
 * documents on disk. Each service is built over a PackageFacade, and the names the service gives
 * are joined to the folder the facade finds, so the two must agree.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageFacade.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageService.h"

#include "Kv.Shared.Diagnostics/FileNotFoundException.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace Kestrova::Services {
namespace package_service_test {

namespace {

TEST(PackageServiceTest, EnvironmentVersionAndGettingStartedFiles)
{
    auto facade = std::make_shared<PackageFacade>();
    EXPECT_FALSE(PackageService(facade).IsAppBetaRelease());
    // The second constructor argument is what turns the beta answer on; the one-argument form
    // above answers false.
    EXPECT_TRUE(PackageService(facade, QStringLiteral("BETA")).IsAppBetaRelease());
    PackageService service(facade);
    EXPECT_EQ(service.RuntimeEnvironmentName(), "PROD");
    EXPECT_EQ(service.AppVersion().segmentCount(), 4);
    EXPECT_EQ(service.ProcessorArchitecture(), QSysInfo::currentCpuArchitecture());
    EXPECT_EQ(service.GettingStartedFileNames().first(), "Welcome to Kestrova PDF - Read me.pdf");
    EXPECT_EQ(service.LatestReadmeVersion(), 2);
}

TEST(PackageServiceTest, TheGettingStartedDocumentsShipWithTheProgram)
{
    PackageFacade facade;
    const auto folder = facade.GetInstallationFolder(QStringLiteral("GettingStarted"));
    for (const QString& name : PackageService(std::make_shared<PackageFacade>()).GettingStartedFileNames()) {
        QFile file(QDir(folder->Path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Five bytes are enough to tell a real PDF from an empty or wrongly built file of the same
        // name.
        EXPECT_TRUE(file.read(5) == "%PDF-");
    }
    EXPECT_THROW(facade.GetInstallationFolder(QStringLiteral("Missing")), Shared::Diagnostics::FileNotFoundException);
}

} // namespace

} // namespace package_service_test
} // namespace Kestrova::Services
