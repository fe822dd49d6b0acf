/*
 * Fills the viewer's tool table with the tools that select, mark up text, redact and pan, and
 * builds the factory for the viewer's fallback handler. Each table row is a lambda with its own
 * copy of the services; called with a tool record, it makes a fresh tool, sets it up and returns
 * it wrapped as an input handler. Tools that need other tools, such as pan and page selection, get
 * callbacks that make them. Required services are checked before the first row is set, while the
 * page and area rows depend on optional ones. A small adapter passes the area selection's results
 * to the window's state objects.
 */
#include "Kv.App/Services/Tools/SelectionToolServices.h"

#include "Kv.App/Controls/DocumentViewer/Tools/DocumentSelectionHandler.h"
#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/RedactionTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewRemoveTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services::Tools {

using Controls::ViewerToolInputHandler;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Guard;
using ToolRecord = std::shared_ptr<KvPdfTool>;
using S = SelectionToolServices;
// Given to the text selection, text review and review remover rows. A text selection tool made
// through TextSelectFactory is not given it here.
constexpr auto TextSelectionColor = Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory::SelectionColor;

AppPageAreaSelectionState::AppPageAreaSelectionState(std::shared_ptr<AppData::UI::SelectionState> selectionState,
                                                     std::shared_ptr<AppData::UI::ActiveScreenState> screenState)
    : _selectionState(std::move(selectionState)), _screenState(std::move(screenState))
{
    // The checks read the members because the parameters are already empty after the move.
    Guard::IsNotNull(_selectionState, "selectionState");
    Guard::IsNotNull(_screenState, "screenState");
}

void AppPageAreaSelectionState::SetSelectedPage(std::uint32_t pageNumber)
{
    // The state takes a signed number, and the cast keeps values up to 2147483647. The number is
    // not shifted: page 3 is written as 3.
    _selectionState->SetSelectedPage(static_cast<int>(pageNumber));
}

void AppPageAreaSelectionState::SetSelectedArea(const Shared::Types::Geometry::Rectangle2D& area)
{
    _selectionState->SetSelectedArea(area);
}

void AppPageAreaSelectionState::ClearContextTip()
{
    // Writing None replaces whatever tip was active; the old one is not remembered here.
    _screenState->SetActiveContextTip(AppData::UI::ContextTipType::None);
}

namespace {

// Taking the ToolBase pointer lets every row pass its own tool class and still return the same
// handler interface.
std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>
WrapSelectionTool(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool)
{
    return ViewerToolInputHandler::Wrap(std::move(tool));
}

// Makes the bare tool, without colour, type or record. The TextSelect row adds colour and type
// itself; the pan and page selection callbacks hand it over as it is.
std::shared_ptr<Controls::TextSelectTool> TextSelect(const S& s)
{
    return std::make_shared<Controls::TextSelectTool>(s.ToolIconService, s.EraserSettings, s.Eraser, s.CanvasModelUI);
}

// Shared set-up of the text review rows. T must take these five constructor arguments and have the
// four setters below. The record must not be null, since its type is read here, but the campaign
// may be null and is passed on as it is.
template <typename T>
std::shared_ptr<T> Review(const S& s, const ToolRecord& record)
{
    auto tool = std::make_shared<T>(s.ToolIconService, s.EraserSettings, s.Eraser, s.CanvasModelUI, s.Settings);
    tool->SetSelectionColor(TextSelectionColor);
    tool->SetTool(record);
    tool->SetType(record->Type());
    tool->SetCampaign(s.Campaign);
    return tool;
}

// The flag is the caller's choice: the RectangleSelect row passes true, while the callback from
// RectangleSelectionFactory leaves it to the tool that calls it.
std::shared_ptr<Controls::RectangleSelectionTool> RectangleSelection(const S& s, bool isSelectionOnly)
{
    return std::make_shared<Controls::RectangleSelectionTool>(s.ToolIconService, s.GeometryService, s.CanvasModelUI,
                                                              s.Settings, s.EraserSettings, s.Eraser, isSelectionOnly);
}

// The callback holds the services by value, because the tool that receives it can call it long
// after the row that made it has returned.
Controls::PanTool::TextSelectToolFactory TextSelectFactory(const S& s)
{
    return [s] { return TextSelect(s); };
}

Controls::PanTool::RectangleSelectionToolFactory RectangleSelectionFactory(const S& s)
{
    return [s](bool isSelectionOnly) { return RectangleSelection(s, isSelectionOnly); };
}

} // namespace

void AddSelectionToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                          const SelectionToolServices& services)
{
    // All required services are checked before any row is set, so a missing one leaves the
    // factory's table as it was.
    Guard::IsNotNull(services.ToolIconService, "toolIconService");
    Guard::IsNotNull(services.CanvasModelUI, "canvasModelUI");
    Guard::IsNotNull(services.Settings, "canvasSettings");
    Guard::IsNotNull(services.EraserSettings, "eraserSettings");
    Guard::IsNotNull(services.GeometryService, "geometryService");
    Guard::IsNotNull(services.ShapeSelection, "selection");
    Guard::IsNotNull(services.ShapeSettings, "shapeSettings");
    Guard::IsNotNull(services.SnappingService, "snappingService");
    // The rows outlive this call, so they capture copies and never the caller's struct. The shared
    // pointers in those copies keep the services alive as long as the rows exist.
    const S s = services;

    // Sets colour and type but passes no record to the tool, unlike the review rows, which go
    // through Review.
    factory.SetHandlerCreator(KvPdfToolType::TextSelect, [s](const ToolRecord& record) {
        auto tool = TextSelect(s);
        tool->SetSelectionColor(TextSelectionColor);
        tool->SetType(record->Type());
        return WrapSelectionTool(tool);
    });
    // This row and the next four differ only in the tool class; Review gives each the record, its
    // type, the selection colour and the campaign.
    factory.SetHandlerCreator(KvPdfToolType::TextHighlight, [s](const ToolRecord& record) {
        return WrapSelectionTool(Review<Controls::TextHighlightTool>(s, record));
    });
    factory.SetHandlerCreator(KvPdfToolType::TextUnderline, [s](const ToolRecord& record) {
        return WrapSelectionTool(Review<Controls::TextUnderlineTool>(s, record));
    });
    factory.SetHandlerCreator(KvPdfToolType::TextSquiggly, [s](const ToolRecord& record) {
        return WrapSelectionTool(Review<Controls::TextSquigglyTool>(s, record));
    });
    factory.SetHandlerCreator(KvPdfToolType::TextStrikeout, [s](const ToolRecord& record) {
        return WrapSelectionTool(Review<Controls::TextStrikeoutTool>(s, record));
    });
    factory.SetHandlerCreator(KvPdfToolType::TextRedaction, [s](const ToolRecord& record) {
        return WrapSelectionTool(Review<Controls::TextRedactionTool>(s, record));
    });
    // Does not use Review, because this tool is made without the settings and gets neither the
    // record nor the campaign.
    factory.SetHandlerCreator(KvPdfToolType::TextReviewEraser, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Controls::TextReviewRemoveTool>(s.ToolIconService, s.EraserSettings, s.Eraser,
                                                                     s.CanvasModelUI);
        tool->SetSelectionColor(TextSelectionColor);
        tool->SetType(record->Type());
        return WrapSelectionTool(tool);
    });
    // The tool joins a shape part and a text part, hence the shape services beside the selection
    // ones. It gets two callbacks: the first makes the text tool, the second supplies the default
    // tool record for it.
    factory.SetHandlerCreator(KvPdfToolType::Redaction, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Controls::RedactionTool>(
            s.ToolIconService, s.ShapeSelection, s.ShapeSettings, s.SnappingService, s.EraserSettings, s.Eraser,
            s.CanvasModelUI,
            [s] {
                // Made directly and not through Review, so this text part starts without colour,
                // record, type or campaign, unlike the tool of the TextRedaction row.
                return std::make_shared<Controls::TextRedactionTool>(s.ToolIconService, s.EraserSettings, s.Eraser,
                                                                     s.CanvasModelUI, s.Settings);
            },
            [] { return Controls::RedactionTool::DefaultTextRedactionTool(); });
        // The row keeps the initial type.
        tool->SetTool(record);
        return WrapSelectionTool(tool);
    });
    // Pan makes no text or rectangle tool here; it gets a callback for each and can ask for new
    // ones itself.
    factory.SetHandlerCreator(KvPdfToolType::Pan, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Controls::PanTool>(s.ToolIconService, s.CanvasModelUI, TextSelectFactory(s),
                                                        RectangleSelectionFactory(s));
        tool->SetType(record->Type());
        return WrapSelectionTool(tool);
    });
    // The same class that pan can request through its callback, here fixed to selection only.
    factory.SetHandlerCreator(KvPdfToolType::RectangleSelect, [s](const ToolRecord& record) {
        auto tool = RectangleSelection(s, true);
        tool->SetType(record->Type());
        return WrapSelectionTool(tool);
    });
    // Snapshot, page and area selection keep the initial type.
    factory.SetHandlerCreator(KvPdfToolType::Snapshot, [s](const ToolRecord&) {
        return WrapSelectionTool(std::make_shared<Controls::SnapshotToolRectangle>(s.ToolIconService, s.CanvasModelUI,
                                                                      s.EraserSettings, s.Eraser));
    });
    // Without the display both remaining rows are left out, even when AreaSelectionState is set,
    // because area selection needs the display too. The rows set above stay in place, so this is a
    // warning and not a failure.
    if (!s.ActivePageDisplay) {
        Shared::Diagnostics::Logging::Logger::AsWarning(
            QStringLiteral("Page and area selection have no tools without the active page"))
            .Write();
        return;
    }
    factory.SetHandlerCreator(KvPdfToolType::PageSelection, [s](const ToolRecord&) {
        return WrapSelectionTool(std::make_shared<Controls::PageSelectionTool>(s.ToolIconService, s.CanvasModelUI,
                                                                  s.ActivePageDisplay, TextSelectFactory(s),
                                                                  RectangleSelectionFactory(s)));
    });
    // This check must follow the PageSelection row: with a display but no selection state, page
    // selection still works and only area selection is left out.
    if (!s.AreaSelectionState) {
        Shared::Diagnostics::Logging::Logger::AsWarning(
            QStringLiteral("Area selection has no tool without the selection state"))
            .Write();
        return;
    }
    // Reached only when both optional services are present, so the tool can be given them without
    // another check.
    factory.SetHandlerCreator(KvPdfToolType::AreaSelection, [s](const ToolRecord&) {
        return WrapSelectionTool(std::make_shared<Controls::AreaSelectionTool>(s.ToolIconService, s.CanvasModelUI, s.Settings,
                                                                  s.EraserSettings, s.AreaSelectionState,
                                                                  s.GeometryService, s.ActivePageDisplay, s.Eraser,
                                                                  true));
    });
}

std::function<std::shared_ptr<Shared::Canvas::KestrovaCanvas::IFallbackDocumentInputHandler>()>
DocumentSelectionHandlerFactory(const DocumentSelectionServices& services)
{
    // The checks run once, when the factory is built, so a missing service shows up here and not
    // when a viewer first asks for its handler.
    Guard::IsNotNull(services.NavigationService, "navigationService");
    Guard::IsNotNull(services.LinkPromptService, "linkPromptService");
    Guard::IsNotNull(services.ManagedDialogService, "managedDialogService");
    Guard::IsNotNull(services.Settings, "settings");
    Guard::IsNotNull(services.CanvasModelUI, "canvasModelUI");
    Guard::IsNotNull(services.GeometryService, "geometryService");
    Guard::IsNotNull(services.LinkHelper, "linkHelper");
    DocumentSelectionServices s = services;
    // Each call makes a new handler, but all handlers from one factory share the same service
    // objects.
    return [s]() -> std::shared_ptr<Shared::Canvas::KestrovaCanvas::IFallbackDocumentInputHandler> {
        auto handler = std::make_shared<Controls::DocumentSelectionHandler>(
            s.NavigationService, s.LinkPromptService, s.ManagedDialogService, s.Settings, s.CanvasModelUI,
            s.LinkHelper, s.GeometryService);
        // The campaign is optional and therefore not among the checks above; a null one is passed
        // on unchanged.
        handler->SetCampaign(s.Campaign);
        // The selection handler does not go to the viewer directly: the wrapper takes over the
        // pointer and supplies the fallback interface.
        return std::make_shared<Controls::ViewerSelectionFallbackHandler>(std::move(handler));
    };
}

} // namespace Kestrova::Services::Tools
