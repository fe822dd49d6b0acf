/*
 * Checks the eight services it is given and stores them, so a constructed locator holds no null
 * service.
 */
#include "Kv.App/Services/AppServiceLocator.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;

AppServiceLocator::AppServiceLocator(std::shared_ptr<IGeometryService> geometryService,
                                     std::shared_ptr<IPackageService> packageService,
                                     std::shared_ptr<Services::TestingOverrides> testingOverrides,
                                     std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                                     std::shared_ptr<IPdfFileService> pdfFileService,
                                     std::shared_ptr<IThumbnailDumpService> thumbnailDumpService,
                                     std::shared_ptr<ICameraService> cameraService,
                                     std::shared_ptr<IMarkupLibraryService> markupLibraryService)
{
    // The checks follow the order the header promises, not the parameter order: with both
    // testingOverrides and pdfFileService null, the exception names pdfFileService.
    Guard::IsNotNull(geometryService, "geometryService");
    Guard::IsNotNull(packageService, "packageService");
    Guard::IsNotNull(pdfFileService, "pdfFileService");
    Guard::IsNotNull(thumbnailDumpService, "thumbnailDumpService");
    Guard::IsNotNull(cameraService, "cameraService");
    Guard::IsNotNull(testingOverrides, "testingOverrides");
    Guard::IsNotNull(operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(markupLibraryService, "markupLibraryService");
    // The moves start only after the last check. Moving empties the parameter, so a guard placed
    // after its move would see null and throw for a valid service; and a failed check leaves the
    // parameters to release what they hold while no member has been set.
    _geometryService = std::move(geometryService);
    _packageService = std::move(packageService);
    _testingOverrides = std::move(testingOverrides);
    _operatingSystemInfo = std::move(operatingSystemInfo);
    _pdfFileService = std::move(pdfFileService);
    _thumbnailDumpService = std::move(thumbnailDumpService);
    _cameraService = std::move(cameraService);
    _markupLibraryService = std::move(markupLibraryService);
}

} // namespace Kestrova::Services
