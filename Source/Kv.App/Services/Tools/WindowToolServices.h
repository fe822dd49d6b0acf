#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Model {
class ICanvasModelFeatureFlags;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {
class IVisualLayerManagerFactoryService;
}
namespace Kestrova::Shared::Canvas::Services::Geometry {
class Win2dGeometryService;
}
namespace Kestrova::Shared::Canvas::Services::Input {
class IInputTransformerService;
}
namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}

namespace Kestrova::Services::Tools {

// Registers what the window's note, sound, bookmark and markup library
// tools need beyond the window's other services: the window's sound service
// (ISoundService, its dialogs over the process's template engine), and for
// the process the cache service (ICacheService), the clipboard
// (ClipboardService) and the markup library (IMarkupLibraryService). The
// clipboard and the library are made once start-up has opened the data
// folders; resolving them earlier fails with a ContainerException.
void RegisterWindowToolServices(::Kestrova::Shared::Services::DependencyInjection::Container& container);

// What the window's factory already made for its other rows; all required.
struct WindowToolRowServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService> InputTransformer;
    ::Kestrova::Shared::Canvas::Tools::ToolPathBase::EraserFactory Eraser;
};

// What the lasso row is made with; all required. The layer service is the
// viewer's: the loop is drawn on its page-clipped bitmap layer.
struct LassoToolServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::ToolInteraction::IToolInteractionService> ToolInteraction;
    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService>
        LayerService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService> GeometryService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService> InputTransformer;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::ICanvasModelFeatureFlags> FeatureFlags;
    ::Kestrova::Shared::Canvas::Tools::ToolPathBase::EraserFactory Eraser;
};

// Gives the factory its lasso row: a new lasso of the record's type per
// call. A missing service fails when the first lasso is made.
void AddLassoToolRow(::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                     const LassoToolServices& services);

// Gives the window's factory the note, sound, bookmark, markup library and
// lasso rows, over the window's services resolved through resolver (those
// RegisterWindowToolServices adds among them). Fails naming the first
// missing service.
void AddWindowToolRows(::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                       const ::Kestrova::Shared::Services::DependencyInjection::Resolver& resolver,
                       const WindowToolRowServices& services);

} // namespace Kestrova::Services::Tools
