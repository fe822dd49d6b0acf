/*
 * Checks that AppServiceLocator refuses a null for any of its eight services and that the static
 * locators give back the objects they were initialised with. One object plays seven of the
 * services and a geometry fake the eighth. The tests compare pointers, so a copy or a substitute
 * would fail them. The static locator outlives a test, so the fixture resets it after each one.
 */
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/AppServiceLocator.h"
#include "Kv.App/Services/ServiceLocator.h"

#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/Document/UnusedPdfFileService.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "Services/MarkupLibrary/UnusedMarkupLibraryService.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace service_locator_test {

namespace {

using IGeometryService = AppServiceLocator::IGeometryService;

// Derives from all seven interfaces, so one shared_ptr converts to whichever constructor parameter
// it is passed for. The overrides below are there to make the struct concrete; no test here reads
// their answers.
struct Fakes : IPackageService, Kestrova::Testing::Document::UnusedPdfFileService, Kestrova::Services::AppLaunch::NullServices::ThumbnailDumpService, ICameraService, Kestrova::Testing::UnusedMarkupLibraryService,
               Kestrova::Testing::FixedOperatingSystemInfo, TestingOverrides
{
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> CapturePhoto() override { co_return nullptr; }
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> CapturePhoto(std::uint32_t, std::uint32_t) override { co_return nullptr; }
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> CapturePhoto(double) override { co_return nullptr; }

    bool HasTouch() const override { return false; }
    QString ProcessorArchitecture() const override { return {}; }
    QString AppId() const override { return {}; }
    QVersionNumber AppVersion() const override { return {}; }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return {}; }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
};

class ServiceLocatorTest : public ::testing::Test
{
protected:
    // Runs after a failed test too. The static locator test starts by expecting null overrides,
    // which a locator left by an earlier test could break.
    void TearDown() override { ServiceLocator::ResetForTesting(); }

    // Held as the interface type, so it compares directly with what the locators return.
    std::shared_ptr<IGeometryService> geometry = std::make_shared<Kestrova::Testing::Document::FakeGeometryService>();
    std::shared_ptr<Fakes> fakes = std::make_shared<Fakes>();
};

TEST_F(ServiceLocatorTest, TheFirstMissingServiceIsNamedInTheFixedOrder)
{
    // geometry, package, pdf, thumbnails, camera, overrides, os, markups
    const char* names[] = {"geometryService", "packageService",      "pdfFileService",     "thumbnailDumpService",
                           "cameraService",   "testingOverrides",    "operatingSystemInfo", "markupLibraryService"};
    for (int missing = 0; missing < 8; ++missing) {
        SCOPED_TRACE(names[missing]);
        // False for just one index in each round, so a single service is null and the name in the
        // exception can come from that one alone.
        const auto given = [&](int index) { return index != missing; };
        try {
            // The constructor takes its arguments in another order than names lists them, hence
            // the indexes 0, 1, 5, 6, 2, 3, 4, 7. With missing at 5 the third argument is null and
            // the expected name is names[5], "testingOverrides".
            AppServiceLocator(given(0) ? geometry : nullptr, given(1) ? fakes : nullptr, given(5) ? fakes : nullptr,
                              given(6) ? fakes : nullptr, given(2) ? fakes : nullptr, given(3) ? fakes : nullptr,
                              given(4) ? fakes : nullptr, given(7) ? fakes : nullptr);
            // Reached when the constructor accepted the null. This failure does not end the test,
            // so the remaining services are still tried.
            ADD_FAILURE() << "no error";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), names[missing]);
        }
    }
}

TEST_F(ServiceLocatorTest, TheStaticLocatorAnswersWithWhatItWasGiven)
{
    // Must come before Initialise: with no locator set, the overrides are answered as null.
    EXPECT_EQ(ServiceLocator::TestingOverrides(), nullptr);
    EXPECT_THROW(ServiceLocator::Initialise(nullptr), Shared::Diagnostics::ArgumentNullException);

    const auto locator = std::make_shared<AppServiceLocator>(geometry, fakes, fakes, fakes, fakes, fakes, fakes, fakes);
    ServiceLocator::Initialise(locator);
    // A Fakes pointer and a pointer to one of its bases can hold different addresses, so the cast
    // picks the base that the service was stored as.
    EXPECT_EQ(ServiceLocator::PdfFileService().get(), static_cast<IPdfFileService*>(fakes.get()));
    EXPECT_EQ(ServiceLocator::TestingOverrides().get(), static_cast<TestingOverrides*>(fakes.get()));
    EXPECT_EQ(ServiceLocator::MarkupLibraryService().get(), static_cast<IMarkupLibraryService*>(fakes.get()));
    EXPECT_EQ(locator->GeometryService(), geometry);
}

TEST_F(ServiceLocatorTest, TheDocumentLayersLocatorAnswersWithTheSameGeometryService)
{
    const auto locator = std::make_shared<AppServiceLocator>(geometry, fakes, fakes, fakes, fakes, fakes, fakes, fakes);
    // The same locator object also serves the document layer, without ServiceLocator being
    // initialised.
    Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(locator);
    EXPECT_EQ(Shared::Document::Services::ServiceLocator::CanvasServiceLocator::GeometryService(), geometry);
}

} // namespace

} // namespace service_locator_test
} // namespace Kestrova::Services
