#pragma once

#include "Kv.Shared.Document/Services/ServiceLocator/ICanvasServiceLocator.h"

#include <memory>

namespace Kestrova::Shared::Document::Services::ServiceLocator {

// How the document model reaches the canvas's geometry service. Start-up
// initialises it once, before any document opens.
class CanvasServiceLocator
{
public:
    // A null locator fails naming "serviceLocator".
    static void Initialise(std::shared_ptr<ICanvasServiceLocator> serviceLocator);
    // Before Initialise there is no service: an invalid-operation error.
    static std::shared_ptr<Geometry::IGeometryService> GeometryService();
};

} // namespace Kestrova::Shared::Document::Services::ServiceLocator
