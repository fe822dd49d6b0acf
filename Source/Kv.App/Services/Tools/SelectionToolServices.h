#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Services::Geometry {
class Win2dGeometryService;
}

namespace Kestrova::AppData::UI {
class ActiveScreenState;
class SelectionState;
}
namespace Kestrova::Services {
class ICampaign;
class IManagedDialogService;
class INavigationService;
}

namespace Kestrova::Services::Tools {

// The window's selection state as the area selection writes it, and the
// window's screen, whose context tip the area selection clears when it
// ends: a tip a press closed is then offered again at the next pick.
class AppPageAreaSelectionState final : public ::Kestrova::Controls::IPageAreaSelectionState
{
public:
    // Throws ArgumentNullException ("selectionState", "screenState").
    AppPageAreaSelectionState(std::shared_ptr<::Kestrova::AppData::UI::SelectionState> selectionState,
                              std::shared_ptr<::Kestrova::AppData::UI::ActiveScreenState> screenState);

    void SetSelectedPage(std::uint32_t pageNumber) override;
    void SetSelectedArea(const ::Kestrova::Shared::Types::Geometry::Rectangle2D& area) override;
    void ClearContextTip() override;

private:
    std::shared_ptr<::Kestrova::AppData::UI::SelectionState> _selectionState;
    std::shared_ptr<::Kestrova::AppData::UI::ActiveScreenState> _screenState;
};

// What the selecting, text review, redaction and pan tools of a window are
// made with. All are required, except the two the page and area selection
// need: page selection gets its row with the display, area selection with
// both.
struct SelectionToolServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Controls::ISelectionToolSettings> Settings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    ::Kestrova::Controls::EraserFactory Eraser;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService> GeometryService;
    // The redaction tool's rectangle part is a shape tool.
    std::shared_ptr<::Kestrova::Controls::IShapeSelection> ShapeSelection;
    std::shared_ptr<::Kestrova::Controls::IShapeToolSettings> ShapeSettings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Snapping::ISnappingService> SnappingService;
    // Optional: the page and area selection rows (HostActivePageDisplay
    // over the window's host display; AppPageAreaSelectionState).
    std::shared_ptr<::Kestrova::Controls::IActivePageDisplay> ActivePageDisplay;
    std::shared_ptr<::Kestrova::Controls::IPageAreaSelectionState> AreaSelectionState;
    // Optional: told of each text highlight added.
    std::shared_ptr<::Kestrova::Services::ICampaign> Campaign;
};

// Gives the factory its rows for text selection, the text review marks
// (highlight, underline, squiggly, strikeout, text redaction), the review
// remover, redaction, pan, rectangle selection, the snapshot and, with
// their services, page and area selection: a new tool per call, wrapped
// for the viewer. Fails naming the first missing required service.
void AddSelectionToolRows(::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                          const SelectionToolServices& services);

// What the viewer's fallback handler for taps is made with; all required.
struct DocumentSelectionServices
{
    std::shared_ptr<::Kestrova::Services::INavigationService> NavigationService;
    std::shared_ptr<::Kestrova::Controls::ILinkPromptService> LinkPromptService;
    std::shared_ptr<::Kestrova::Services::IManagedDialogService> ManagedDialogService;
    std::shared_ptr<::Kestrova::Controls::ISelectionToolSettings> Settings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService> GeometryService;
    // The window's link menu and target highlights.
    std::shared_ptr<::Kestrova::Controls::IHyperLinkSelectionService> LinkHelper;
    // Optional: told of each followed address.
    std::shared_ptr<::Kestrova::Services::ICampaign> Campaign;
};

// The viewer's fallback handler factory: each viewer gets its own document
// selection handler with its own link helper. Fails naming the first
// missing service.
std::function<std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::IFallbackDocumentInputHandler>()>
DocumentSelectionHandlerFactory(const DocumentSelectionServices& services);

} // namespace Kestrova::Services::Tools
