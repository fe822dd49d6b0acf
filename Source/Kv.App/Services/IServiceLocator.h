/*
 * An interface of const getters, each handing out one service as a shared_ptr, so a caller that
 * keeps the pointer shares ownership of the service. No getter has a default, so an implementation
 * has to override all of them.
 */
#pragma once

#include "Kv.App/Services/Contracts/ICameraService.h"
#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/Contracts/IPdfFileService.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"

#include <memory>

namespace Kestrova::Services {

// Services for code the container does not make: static functions and
// controls the UI framework creates.
class IServiceLocator
{
public:
    virtual ~IServiceLocator() = default;

    virtual std::shared_ptr<IPackageService> PackageService() const = 0;
    virtual std::shared_ptr<IPdfFileService> PdfFileService() const = 0;
    virtual std::shared_ptr<IThumbnailDumpService> ThumbnailDumpService() const = 0;
    virtual std::shared_ptr<ICameraService> CameraService() const = 0;
    virtual std::shared_ptr<IMarkupLibraryService> MarkupLibraryService() const = 0;
    // The type is written with its namespace because the method has the same name and would hide
    // it inside the class.
    virtual std::shared_ptr<Services::TestingOverrides> TestingOverrides() const = 0;
    virtual std::shared_ptr<IOperatingSystemInfo> OperatingSystemInfo() const = 0;
};

} // namespace Kestrova::Services
