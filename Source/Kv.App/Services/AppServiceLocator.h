/*
 * Keeps one shared pointer for each of eight services and answers for two locator interfaces with
 * the same object, so code in either layer reaches the same instances. The constructor is the one
 * place that sets the pointers; it refuses null, and the getters then return them unchanged for as
 * long as the locator lives. A getter therefore needs no null check, no lock and no order of
 * calls.
 */
#pragma once

#include "Kv.App/Services/IServiceLocator.h"

#include "Kv.Shared.Document/Services/ServiceLocator/ICanvasServiceLocator.h"

#include <memory>

namespace Kestrova::Services {

// The values behind both static locators (ServiceLocator and the document
// layer's CanvasServiceLocator), fixed at construction.
class AppServiceLocator final : public IServiceLocator,
                                public Shared::Document::Services::ServiceLocator::ICanvasServiceLocator
{
public:
    using IGeometryService = Shared::Document::Services::Geometry::IGeometryService;

    // Throws ArgumentNullException naming the first null argument, in the
    // order geometryService, packageService, pdfFileService,
    // thumbnailDumpService, cameraService, testingOverrides,
    // operatingSystemInfo, markupLibraryService.
    AppServiceLocator(std::shared_ptr<IGeometryService> geometryService, std::shared_ptr<IPackageService> packageService,
                      std::shared_ptr<Services::TestingOverrides> testingOverrides,
                      std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                      std::shared_ptr<IPdfFileService> pdfFileService,
                      std::shared_ptr<IThumbnailDumpService> thumbnailDumpService,
                      std::shared_ptr<ICameraService> cameraService,
                      std::shared_ptr<IMarkupLibraryService> markupLibraryService);

    // Returns a copy of the pointer, so the caller shares ownership and the service can outlive
    // the locator. Where both interfaces declare the same getter, the one override serves both.
    std::shared_ptr<IGeometryService> GeometryService() const override { return _geometryService; }
    std::shared_ptr<IPackageService> PackageService() const override { return _packageService; }
    std::shared_ptr<IPdfFileService> PdfFileService() const override { return _pdfFileService; }
    std::shared_ptr<IThumbnailDumpService> ThumbnailDumpService() const override { return _thumbnailDumpService; }
    std::shared_ptr<ICameraService> CameraService() const override { return _cameraService; }
    std::shared_ptr<IMarkupLibraryService> MarkupLibraryService() const override { return _markupLibraryService; }
    std::shared_ptr<Services::TestingOverrides> TestingOverrides() const override { return _testingOverrides; }
    std::shared_ptr<IOperatingSystemInfo> OperatingSystemInfo() const override { return _operatingSystemInfo; }

private:
    // Nothing assigns these after construction; a setter would break the getters' reads without a
    // lock. They are released in reverse order of declaration, _markupLibraryService first.
    std::shared_ptr<IGeometryService> _geometryService;
    std::shared_ptr<IPackageService> _packageService;
    std::shared_ptr<Services::TestingOverrides> _testingOverrides;
    std::shared_ptr<IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<IPdfFileService> _pdfFileService;
    std::shared_ptr<IThumbnailDumpService> _thumbnailDumpService;
    std::shared_ptr<ICameraService> _cameraService;
    std::shared_ptr<IMarkupLibraryService> _markupLibraryService;
};

} // namespace Kestrova::Services
