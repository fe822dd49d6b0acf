/*
 * Three drag tools that show a rubber band over a page and turn its final page bounds into a
 * result. Each starts the band at the drag's first point, moves its end point on updates and
 * finishes it before reading the bounds. RectangleSelectionTool selects the annotations found
 * there, AreaSelectionTool stores the page and area and highlights them, and SnapshotToolRectangle
 * makes a SnapshotPreview the sole selected item. The first and last share the canvas model's
 * SelectedAnnotations, so each replaces what the other left there, except that a rectangle
 * selection with Control adds to it.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QPainterPath>

namespace Kestrova::Controls {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::Services::VisualToolIconState;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Rectangle2D;

namespace {

// A null service is skipped, so callers can pass ToolIconService() on without a check.
void SetIcon(const std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService>& icons,
             VisualToolIconState state)
{
    if (icons)
        icons->SetState(state);
}

// A null input, or one that does not come from a viewer, counts as including annotations.
bool IncludeAnnotationsOf(const std::shared_ptr<IShapeToolInput>& input)
{
    const auto* viewer = dynamic_cast<const IViewerToolInput*>(input.get());
    return viewer ? viewer->IncludeAnnotations() : true;
}

} // namespace

// Delegates to the constructor that takes a band, through which AreaSelectionTool passes its own
// colours and no dash list.
RectangleSelectionTool::RectangleSelectionTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
    CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    bool isSelectionOnly)
    : RectangleSelectionTool(std::move(toolIconService), std::move(geometryService), std::move(canvasModelUI),
                             std::move(canvasSettings), std::move(eraserSettings), std::move(eraserFactory),
                             isSelectionOnly,
                             RubberBand(ColorComponents(0x14608B8Bu), ColorComponents(0xFF608B8Bu),
                                        QList<double>{4, 5}))
{
}

RectangleSelectionTool::RectangleSelectionTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
    CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    bool isSelectionOnly, RubberBand band)
    : ToolSingleLineBase(Required(std::move(toolIconService), "toolIconService"), std::move(eraserSettings),
                         std::move(eraserFactory)),
      _geometryService(Required(std::move(geometryService), "geometryService")),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _canvasSettings(Required(std::move(canvasSettings), "canvasSettings")), _isSelectionOnly(isSelectionOnly),
      _band(std::move(band))
{
    // As with the snapshot tool, a pen's eraser end drags like its tip. AreaSelectionTool gets
    // this setting from here too.
    SetIsEraserPrevented(true);
}

bool RectangleSelectionTool::ProcessTap(IToolInput& input)
{
    if (_isSelectionOnly)
        return false;
    // A mouse or pen tap is always taken, a touch tap only while touch is enabled. A
    // selection-only tool has already declined above.
    return input.IsTouchEnabled() || input.Type() != PointerType::Touch;
}

bool RectangleSelectionTool::ProcessPointerReleased(IToolInput&)
{
    SetIcon(ToolIconService(), VisualToolIconState::WaitingForInput);
    return false;
}

// Null when there is no current input or it is not a viewer's, so callers must check the result.
std::shared_ptr<IToolViewer> RectangleSelectionTool::CurrentViewer() const
{
    const auto* input = dynamic_cast<const IViewerToolInput*>(CurrentInput().get());
    return input ? input->Viewer() : nullptr;
}

void RectangleSelectionTool::OnDragStarted(Point2D& start)
{
    // Without a page the band is not started, though the icon still changes.
    if (auto page = Page())
        _band.Start(*page, start);
    SetIcon(ToolIconService(), VisualToolIconState::Annotating);
}

void RectangleSelectionTool::OnDragUpdated(Line2D& line, bool constrained)
{
    // The evened-out line is written back through the reference, so the caller and the band work
    // with the same end point.
    if (constrained)
        line = line.WithUniformBounds();
    // Written as a negation so that a NaN length is turned away along with zero; the band then
    // keeps its last end point.
    if (!(line.Length() > 0))
        return;
    _band.Update(line.Point2());
}

// The line argument is ignored because the band already holds the drag in page bounds. The event
// is raised after Apply, so its listeners find the new selection in place. AreaSelectionTool
// replaces this method whole, so its drags neither touch SelectedAnnotations nor raise the event.
SharedTask<bool> RectangleSelectionTool::OnDragCompleted(Line2D, bool)
{
    _band.Finish();
    Apply(_band.PageBounds());
    RectangleSelectionDragCompleted.Raise(*this);
    SetIcon(ToolIconService(), VisualToolIconState::WaitingForInput);
    co_return true;
}

// Apply is not called, so a cancelled drag leaves the earlier selection as it was.
void RectangleSelectionTool::OnDragCanceled()
{
    _band.Finish();
}

// Finds the annotations for the bounds, widens the result to whole groups and then replaces or
// extends the selection. Without a page it returns before the selection is touched.
void RectangleSelectionTool::Apply(const Rectangle2D& bounds)
{
    auto toolPage = Page();
    auto page = toolPage ? toolPage->DocumentPage() : nullptr;
    if (!page)
        return;
    Shared::Document::AnnotationQuery query;
    query.IsAppliedToMarkupAnnotations();
    query.SetIncludeAnnotations(IncludeAnnotationsOf(CurrentInput()));
    Shared::Document::IPage::AnnotationList found;
    // Partial selection takes whatever the rectangle touches, in two steps: the query narrows the
    // page down by the bounds, then the geometry service tests each candidate's own shape against
    // the rectangle. An annotation whose bounds overlap but whose shape does not is left out.
    if (_canvasSettings->UsePartialSelection()) {
        query.DoHitTest(bounds);
        QPainterPath shape;
        shape.addRect(QRectF(bounds.MinX(), bounds.MinY(), bounds.Width(), bounds.Height()));
        const auto geometry = Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape);
        for (const auto& annotation : page->SearchAnnotations(query))
            if (annotation && geometry && _geometryService->DoesIntersect(*annotation, *geometry))
                found.append(annotation);
    } else {
        // A rectangle without dimensions cannot enclose an annotation, so it is treated as a hit
        // test at that place instead.
        if (bounds.HasDimensions())
            query.DoInsideRectangleTest(bounds);
        else
            query.DoHitTest(bounds);
        found = page->SearchAnnotations(query);
    }
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> selection;
    for (const auto& annotation : found) {
        selection.append(annotation);
        auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotation);
        // One hit brings in its whole group. With two members of a group found, the group is
        // appended twice; AddRangeIfUnique below drops the repeats.
        if (markup && markup->IsInGroup())
            for (const auto& member : page->GetGroupMembers(markup))
                selection.append(member);
    }
    // Set before the selection changes, so a handler of that change reads the mode that belongs to
    // this drag.
    _canvasModelUI->SetIsSelectionTouchMode(CurrentInput() && CurrentInput()->Type() == PointerType::Touch);
    const auto* viewerInput = dynamic_cast<const IViewerToolInput*>(CurrentInput().get());
    // Control counts when either the drag's own modifiers or the viewer input reports it.
    const bool control =
        KeyModifiers().testFlag(Qt::ControlModifier) || (viewerInput && viewerInput->IsControlDown());
    // With C selected and A found, Control gives C and A, while a plain drag gives A alone. A
    // plain drag that finds nothing therefore empties the selection. The viewer is called before
    // the clear, while the old selection is still there.
    if (!control) {
        if (auto viewer = CurrentViewer())
            viewer->ApplySelectionInputChanges();
        _canvasModelUI->SelectedAnnotations().Clear();
    }
    _canvasModelUI->SelectedAnnotations().AddRangeIfUnique(selection);
}

// The model is moved into the base, so the body reaches it through CanvasModelUI() and not through
// the emptied parameter.
AreaSelectionTool::AreaSelectionTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
    std::shared_ptr<IPageAreaSelectionState> selectionState,
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
    std::shared_ptr<IActivePageDisplay> display, EraserFactory eraserFactory, bool isSelectionOnly)
    : RectangleSelectionTool(std::move(toolIconService), std::move(geometryService), std::move(canvasModelUI),
                             std::move(canvasSettings), std::move(eraserSettings), std::move(eraserFactory),
                             isSelectionOnly,
                             RubberBand(ColorComponents(0x33D0DDDDu), ColorComponents(0xFFD0DDDDu), std::nullopt)),
      _selectionState(Required(std::move(selectionState), "selectionState")),
      _display(Required(std::move(display), "display"))
{
    // A plain pointer: the connection ends with the tool, before it goes.
    _canvasConnection =
        CanvasModelUI()->PropertyChanged.Subscribe([this](const QString& name) { OnCanvasPropertyChanged(name); });
}

AreaSelectionTool::~AreaSelectionTool()
{
    // A closed connection means Leave has already run. While an edit mode is still active the
    // context tip is left alone.
    if (!_canvasConnection.IsConnected() || CanvasModelUI()->ActiveEditMode() != EditMode::None)
        return;
    // An exception that escaped a destructor would end the program, so it is logged here instead.
    try {
        Leave();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("AreaSelectionTool"));
    }
}

void AreaSelectionTool::OnCanvasPropertyChanged(const QString& name)
{
    // Entering or switching between edit modes is ignored; only the return to None ends the tool's
    // work.
    if (name != QStringLiteral("ActiveEditMode") || CanvasModelUI()->ActiveEditMode() != EditMode::None)
        return;
    Leave();
}

void AreaSelectionTool::Leave()
{
    // Disconnecting first makes this a one-time step: later mode changes no longer reach the tool,
    // and the destructor sees that nothing is left to do.
    _canvasConnection.Disconnect();
    _currentSelectedPageArea.reset();
    _selectionState->ClearContextTip();
}

bool AreaSelectionTool::ProcessPointerMoved(IToolInput& input)
{
    input.SetWindowCursor(input.Page() ? ToolCursors::Cross : ToolCursors::Arrow);
    return false;
}

SharedTask<bool> AreaSelectionTool::OnDragCompleted(Line2D line, bool)
{
    // The old highlight goes before the new drag is judged, so a drag that is too short removes it
    // as well.
    _currentSelectedPageArea.reset();
    Band().Finish();
    const Line2D drag(Band().StartPoint(), Band().EndPoint());
    auto toolPage = Page();
    auto page = toolPage ? toolPage->DocumentPage() : nullptr;
    // The length is the diagonal between the band's end points, so a long but thin drag passes. A
    // rejected drag leaves the active page and the stored area unchanged.
    if (!page || drag.Length() < MinimumLength) {
        (void)line;
        co_return false;
    }
    const auto pageNumber = page->PageNumber();
    const auto area = Band().PageBounds();
    // The page is made active before the selection state hears of it, so listeners to that state
    // find the right page active.
    _display->SetActivePageNumber(pageNumber, false);
    _selectionState->SetSelectedPage(pageNumber);
    _selectionState->SetSelectedArea(area);
    // The highlight lasts as long as this member holds it, until the next completed drag or Leave.
    // Without a viewer the area is still stored, just not shown.
    if (auto viewer = CurrentViewer())
        _currentSelectedPageArea = viewer->CreateHighlight(pageNumber, area, ColorComponents(PageHighlightColor));
    co_return true;
}

// Here canvasSettings carries the eraser settings and goes to the base; the icon service and the
// model are the arguments checked by name in this constructor.
SnapshotToolRectangle::SnapshotToolRectangle(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> canvasSettings, EraserFactory eraserFactory)
    : ToolSingleLineBase(Required(std::move(toolIconService), "toolIconService"), std::move(canvasSettings),
                         std::move(eraserFactory)),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _band(ColorComponents(0x26FFE557u), ColorComponents(0xFFFFE557u), QList<double>{4, 5})
{
    // A pen's eraser end drags a snapshot like its tip.
    SetIsEraserPrevented(true);
}

bool SnapshotToolRectangle::ProcessPointerReleased(IToolInput&)
{
    SetIcon(ToolIconService(), VisualToolIconState::WaitingForInput);
    return false;
}

void SnapshotToolRectangle::OnDragStarted(Point2D& start)
{
    if (auto page = Page())
        _band.Start(*page, start);
    SetIcon(ToolIconService(), VisualToolIconState::Annotating);
}

void SnapshotToolRectangle::OnDragUpdated(Line2D& line, bool constrained)
{
    if (constrained)
        line = line.WithUniformBounds();
    if (!(line.Length() > 0))
        return;
    // Only the end point moves; the start stays where OnDragStarted put it.
    _band.Update(line.Point2());
}

SharedTask<bool> SnapshotToolRectangle::OnDragCompleted(Line2D, bool)
{
    // The band is finished before its page bounds are read, as in RectangleSelectionTool.
    _band.Finish();
    Apply(_band.PageBounds());
    SetIcon(ToolIconService(), VisualToolIconState::WaitingForInput);
    co_return true;
}

void SnapshotToolRectangle::OnDragCanceled()
{
    _band.Finish();
}

void SnapshotToolRectangle::Apply(const Rectangle2D& bounds)
{
    auto toolPage = Page();
    auto page = toolPage ? toolPage->DocumentPage() : nullptr;
    if (!page)
        return;
    // The corners run round the rectangle so that its outline does not cross itself: bounds from
    // (10, 20) to (110, 70) give (10, 20), (110, 20), (110, 70), (10, 70).
    Shared::Types::Geometry::Polygon2D corners{Point2D(bounds.MinX(), bounds.MinY()),
                                               Point2D(bounds.MaxX(), bounds.MinY()),
                                               Point2D(bounds.MaxX(), bounds.MaxY()),
                                               Point2D(bounds.MinX(), bounds.MaxY())};
    auto preview = std::make_shared<Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview>(std::move(corners), page);
    // The preview replaces the whole selection, whether or not Control is down, so at most one
    // snapshot made here is selected at a time.
    _canvasModelUI->SelectedAnnotations().Clear();
    _canvasModelUI->SelectedAnnotations().Add(std::move(preview));
}

} // namespace Kestrova::Controls
