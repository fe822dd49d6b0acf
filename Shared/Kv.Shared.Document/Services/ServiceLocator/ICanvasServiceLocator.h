/*
 * Lets CanvasServiceLocator obtain the geometry service from whichever object was registered,
 * without either header including the service's full interface.
 */
#pragma once

#include <memory>

namespace Kestrova::Shared::Document::Services::Geometry {
class IGeometryService;
}

namespace Kestrova::Shared::Document::Services::ServiceLocator {

class ICanvasServiceLocator
{
public:
    virtual ~ICanvasServiceLocator() = default;

    virtual std::shared_ptr<Geometry::IGeometryService> GeometryService() const = 0;
};

} // namespace Kestrova::Shared::Document::Services::ServiceLocator
