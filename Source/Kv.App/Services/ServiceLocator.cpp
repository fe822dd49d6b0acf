/*
 * Holds the one process-wide service locator and forwards static calls to it. Initialise must run
 * before the service getters, which go through Required and throw when nothing is stored.
 * TestingOverrides and Instance give null in that case instead.
 */
#include "Kv.App/Services/ServiceLocator.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <atomic>

namespace Kestrova::Services {

namespace {

// Written during start-up, read from any thread afterwards.
std::atomic<std::shared_ptr<IServiceLocator>>& Stored()
{
    // A function-local static is built on first use, safely across threads, and starts out null.
    static std::atomic<std::shared_ptr<IServiceLocator>> instance;
    return instance;
}

} // namespace

void ServiceLocator::Initialise(std::shared_ptr<IServiceLocator> serviceLocator)
{
    // Null is refused so that only ResetForTesting can empty the store.
    Shared::Diagnostics::Guard::IsNotNull(serviceLocator, "serviceLocator");
    // A second call replaces the locator; callers still holding the earlier one keep it alive.
    Stored().store(std::move(serviceLocator));
}

void ServiceLocator::ResetForTesting()
{
    Stored().store(nullptr);
}

std::shared_ptr<IServiceLocator> ServiceLocator::Instance()
{
    return Stored().load();
}

std::shared_ptr<IServiceLocator> ServiceLocator::Required()
{
    // Loaded once into a local, so the pointer tested is the pointer returned even if another
    // thread replaces the stored one in between.
    auto instance = Instance();
    if (!instance)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The service locator has not been initialised."));
    return instance;
}

std::shared_ptr<IPackageService> ServiceLocator::PackageService() { return Required()->PackageService(); }
std::shared_ptr<IPdfFileService> ServiceLocator::PdfFileService() { return Required()->PdfFileService(); }
std::shared_ptr<IThumbnailDumpService> ServiceLocator::ThumbnailDumpService()
{
    return Required()->ThumbnailDumpService();
}
std::shared_ptr<ICameraService> ServiceLocator::CameraService() { return Required()->CameraService(); }
std::shared_ptr<IMarkupLibraryService> ServiceLocator::MarkupLibraryService()
{
    return Required()->MarkupLibraryService();
}
std::shared_ptr<IOperatingSystemInfo> ServiceLocator::OperatingSystemInfo()
{
    return Required()->OperatingSystemInfo();
}

std::shared_ptr<Services::TestingOverrides> ServiceLocator::TestingOverrides()
{
    // Uses Instance and not Required, so asking for overrides before start-up gives null and does
    // not throw.
    const auto instance = Instance();
    return instance ? instance->TestingOverrides() : nullptr;
}

} // namespace Kestrova::Services
