/*
 * Keeps the process-wide canvas locator in one atomic shared pointer, which Initialise replaces
 * and GeometryService reads and asks for the service.
 */
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <atomic>

namespace Kestrova::Shared::Document::Services::ServiceLocator {

namespace {

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::atomic<std::shared_ptr<ICanvasServiceLocator>>& Current()
{
    static std::atomic<std::shared_ptr<ICanvasServiceLocator>> current;
    return current;
}

} // namespace

void CanvasServiceLocator::Initialise(std::shared_ptr<ICanvasServiceLocator> serviceLocator)
{
    Diagnostics::Guard::IsNotNull(serviceLocator, "serviceLocator");
    Current().store(std::move(serviceLocator));
}

std::shared_ptr<Geometry::IGeometryService> CanvasServiceLocator::GeometryService()
{
    // This copy keeps the locator alive through the call below, even if another thread stores a
    // new one meanwhile.
    const auto locator = Current().load();
    auto service = locator ? locator->GeometryService() : nullptr;
    if (!service)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The canvas services are not initialised."));
    return service;
}

} // namespace Kestrova::Shared::Document::Services::ServiceLocator
