#pragma once

#include "Kv.App/Services/IServiceLocator.h"

#include <memory>

namespace Kestrova::Services {

// The process-wide locator, set once by start-up. Reading any property but
// TestingOverrides before then is a caller error (it throws
// InvalidOperationException).
class ServiceLocator
{
public:
    // Throws ArgumentNullException ("serviceLocator") for null; replaces an
    // earlier locator.
    static void Initialise(std::shared_ptr<IServiceLocator> serviceLocator);

    static std::shared_ptr<IPackageService> PackageService();
    static std::shared_ptr<IPdfFileService> PdfFileService();
    static std::shared_ptr<IThumbnailDumpService> ThumbnailDumpService();
    static std::shared_ptr<ICameraService> CameraService();
    static std::shared_ptr<IMarkupLibraryService> MarkupLibraryService();
    // Null before initialisation.
    static std::shared_ptr<Services::TestingOverrides> TestingOverrides();
    static std::shared_ptr<IOperatingSystemInfo> OperatingSystemInfo();

    // Tests only: forgets the locator.
    static void ResetForTesting();

private:
    static std::shared_ptr<IServiceLocator> Instance();
    static std::shared_ptr<IServiceLocator> Required();
};

} // namespace Kestrova::Services
