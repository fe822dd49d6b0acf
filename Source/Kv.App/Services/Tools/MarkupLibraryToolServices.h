#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IMarkupLibraryService;
}

namespace Kestrova::Services::Tools {

// What the markup library tool of a window is made with; all required.
struct MarkupLibraryToolServices
{
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    Controls::EraserFactory Eraser;
    // The process's one library.
    std::shared_ptr<IMarkupLibraryService> MarkupLibrary;
};

// A new tool of the record's type per call, unwrapped (for a table that
// wraps its tools itself). Fails naming the first missing service.
std::function<std::shared_ptr<Shared::Canvas::Tools::ToolBase>(const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>&)>
MarkupLibraryToolCreator(const MarkupLibraryToolServices& services);

// Gives the factory its row for the markup library stamp: a new tool per
// call, wrapped for the viewer. Fails naming the first missing service.
void AddMarkupLibraryToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                              const MarkupLibraryToolServices& services);

} // namespace Kestrova::Services::Tools
