#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/LinkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Services::Geometry {
class Win2dGeometryService;
}
namespace Kestrova::Shared::Canvas::Services::Input {
class IInputTransformerService;
}
namespace Kestrova::Shared::Canvas::Tools {
class IEraserAnalytics;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Services::Tools {

// A new tool for the record, per call. Rows whose setting is "Tool" leave
// storing the record to the creator.
using ToolCreator = std::function<std::shared_ptr<::Kestrova::Shared::Canvas::Tools::ToolBase>(
    const std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Model::KvPdfTool>& record)>;

// The creators of the tools whose rows are made here but whose classes are
// supplied from outside. An empty creator gives no row (the factory then
// has no handler for the kind).
struct InjectedToolCreators
{
    ToolCreator Signature;
    ToolCreator TextInsert;
    ToolCreator ImageInsertFromCamera;
    ToolCreator ImageInsertFromFile;
    ToolCreator NoteInsert;
    ToolCreator SoundTool;
    ToolCreator Bookmark;
    ToolCreator LassoSelect;
    ToolCreator Callout;
    ToolCreator MarkupLibrary;
};

// What the eraser, laser and link rows are made with; all required. The injected
// tools are wrapped for the viewer by Wrap (the selecting tools' handler
// when empty).
struct ToolTableServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::IEraserAnalytics> EraserAnalytics;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService> InputTransformer;
    ::Kestrova::Controls::EraserFactory Eraser;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Controls::ISelectionToolSettings> Settings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService> GeometryService;
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> ModalService;
    ::Kestrova::Controls::LinkTool::HyperLinkPanelFactory HyperLinkPanelFactory;
    std::shared_ptr<::Kestrova::Controls::IHyperLinkSelectionService> LinkHelper;
    InjectedToolCreators Injected;
    std::function<std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>(
        std::shared_ptr<::Kestrova::Shared::Canvas::Tools::ToolBase>)>
        Wrap;
};

// Gives the factory the rows for the eraser, the laser, links and the
// injected tools,
// each with its settings: a new tool per call. Fails naming the first
// missing required service.
void AddToolTableRows(::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                      const ToolTableServices& services);

} // namespace Kestrova::Services::Tools
