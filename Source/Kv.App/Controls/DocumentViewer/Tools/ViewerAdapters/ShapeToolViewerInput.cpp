/*
 * Lets the shape tools work on the real document viewer. A handler wraps an input record as a tool
 * input; the tool may then capture the pointer on the page, which yields a gesture, and draw
 * through a preview or band layer made by that page. Inputs from one handler share a table from
 * pointer id to gesture, through which later moves, releases and losses of the pointer reach the
 * gesture. The table and the pages hold weakly, so a gesture lives as long as its tool keeps it,
 * and calls on a page that is gone yield null, false or nothing.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiplex.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/QuickVertexHandle.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/ResizableBitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/VectorLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapExtensions.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Framework/Held.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IPage.h"

#include <QPainter>
#include <QSet>


namespace Kestrova::Controls {

using Shared::Canvas::KestrovaCanvas::DocumentInput;
using Shared::Canvas::KestrovaCanvas::DocumentInputPtr;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::DocumentViewerPage;
using Shared::Canvas::KestrovaCanvas::IDocumentInput;
using Shared::Canvas::Services::Snapping::SnapExtensions;
using Shared::Canvas::Services::Snapping::SnapPoint;
using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::ToolBase;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;

// Null both for a pointer without an entry and for an entry whose gesture has since been
// destroyed.
std::shared_ptr<ViewerPageGesture> ViewerGestureTable::Find(std::uint32_t pointerId) const
{
    const auto found = _gestures.find(pointerId);
    return found == _gestures.end() ? nullptr : found->second.lock();
}

// A second gesture for the same pointer replaces the first in the table; the first is not told.
void ViewerGestureTable::Set(std::uint32_t pointerId, const std::shared_ptr<ViewerPageGesture>& gesture)
{
    _gestures[pointerId] = gesture;
}

// Erases the entry if it belongs to this gesture or has expired, but leaves a newer live one. If
// gesture A of pointer 5 was replaced by B, then A's removal finds B and changes nothing, so B
// keeps getting its input.
void ViewerGestureTable::Remove(std::uint32_t pointerId, const ViewerPageGesture* gesture)
{
    const auto found = _gestures.find(pointerId);
    if (found == _gestures.end())
        return;
    const auto current = found->second.lock();
    if (!current || current.get() == gesture)
        _gestures.erase(found);
}

ViewerPageGesture::ViewerPageGesture(DocumentViewer& viewer, std::uint32_t pointerId, std::uint32_t pageNumber,
                                     std::shared_ptr<ViewerGestureTable> table)
    : _viewer(&viewer), _pointerId(pointerId), _pageNumber(pageNumber), _table(std::move(table))
{
}

// The table's weak pointer has already expired here, so Remove erases the entry through its test
// for a null gesture, not by comparing addresses.
ViewerPageGesture::~ViewerPageGesture()
{
    if (_table)
        _table->Remove(_pointerId, this);
}

void ViewerPageGesture::Attach(std::function<void(const PageGestureEvent&)> moved,
                               std::function<void(const PageGestureEvent&)> released, std::function<void()> captureLost)
{
    _moved = std::move(moved);
    _released = std::move(released);
    _captureLost = std::move(captureLost);
}

void ViewerPageGesture::Detach()
{
    _moved = nullptr;
    _released = nullptr;
    _captureLost = nullptr;
}

// Shared end of a gesture: calls no handler itself. The table entry goes before the capture, so
// that input arriving while the capture is being released no longer finds this gesture.
void ViewerPageGesture::Drop()
{
    if (_table)
        _table->Remove(_pointerId, this);
    if (_held && _viewer)
        _viewer->ReleasePointerCapture(_pointerId);
    _held = false;
}

// The tool lets go by its own choice, so the capture-lost handler is not called, unlike in Lose.
void ViewerPageGesture::ReleaseCapture()
{
    Drop();
}

// The point is mapped by the page the gesture began on, not the page now under the pointer, so a
// drag that crosses into the next page keeps one coordinate system. Without a viewer the record's
// own page point has to do.
PageGestureEvent ViewerPageGesture::Event(const IDocumentInput& input) const
{
    PageGestureEvent e;
    e.PointerId = input.PointerId();
    e.Type = input.Type();
    // Page units of the gesture's page, also past its edge.
    e.Point = _viewer ? _viewer->TransformDocViewPointToPagePoint(input.Point(), _pageNumber) : input.PagePoint();
    e.Modifiers = input.KeyModifiers();
    // The barrel button is known from the sample of a concrete DocumentInput; any other kind of
    // input, or one with no sample, reads as not pressed.
    const auto* record = dynamic_cast<const DocumentInput*>(&input);
    e.IsBarrelButtonPressed = record && record->Sample() && record->Sample()->IsBarrelButtonPressed;
    return e;
}

bool ViewerPageGesture::Move(const IDocumentInput& input)
{
    if (!_moved)
        return false;
    // The handler may detach this gesture, or let go of it.
    Shared::Types::Framework::Held(_moved)(Event(input));
    return true;
}

// Returns false with no handler attached, and then leaves the table entry and the capture as they
// are.
bool ViewerPageGesture::Release(const IDocumentInput& input)
{
    if (!_released)
        return false;
    // Handler and event are taken first, then the gesture is dropped, then the handler runs. It
    // therefore sees the pointer already free, and may capture anew without Drop removing the new
    // entry afterwards.
    auto released = Shared::Types::Framework::Held(_released);
    const PageGestureEvent e = Event(input);
    Drop();
    released(e);
    return true;
}

void ViewerPageGesture::Lose()
{
    // Moved out and cleared before anything else runs, so a second Lose, even one made from inside
    // the handler, does not report the loss again. The explicit null is needed because a
    // moved-from std::function has no guaranteed state.
    auto handler = std::move(_captureLost);
    _captureLost = nullptr;
    Drop();
    if (handler)
        handler();
}

ViewerShapePreviewLayer::ViewerShapePreviewLayer(std::shared_ptr<Manager> manager, std::weak_ptr<DocumentViewerPage> page,
                                                 MeasurementPreview measurementPreview)
    : _manager(std::move(manager)), _page(std::move(page)), _measurementPreview(std::move(measurementPreview))
{
    // Tests the member, since the parameter has been moved from. A throw here also keeps the
    // destructor from running, so Finish can rely on a manager.
    if (!_manager)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("manager"));
}

ViewerShapePreviewLayer::~ViewerShapePreviewLayer()
{
    Finish();
}

void ViewerShapePreviewLayer::Update(const QList<ElementPtr>& elements, const Rectangle2D& bounds)
{
    if (!_finished)
        _manager->Update(elements, bounds);
}

void ViewerShapePreviewLayer::Invalidate()
{
    if (auto* control = _finished ? nullptr : _manager->GetCanvasControl())
        control->Invalidate();
}

// Redraws just the part of the control under a region given in page units. Without the page the
// region can't be mapped, so the whole control is redrawn; on a finished layer nothing happens.
void ViewerShapePreviewLayer::InvalidateRegion(const Rectangle2D& region)
{
    auto* control = _finished ? nullptr : _manager->GetCanvasControl();
    const auto page = _page.lock();
    if (!control || !page) {
        Invalidate();
        return;
    }
    // The control is the crop box at the page's scale, crop corner at 0.
    const Rectangle2D crop = page->CropBounds();
    // A scale of zero or less counts as 1. With the crop corner at (10, 20) and scale 2, the
    // region from (15, 30) to (25, 50) becomes x 10, y 20, width 20, height 40.
    const double s = page->Scale() > 0 ? page->Scale() : 1.0;
    control->Invalidate(QRectF((region.MinX() - crop.MinX()) * s, (region.MinY() - crop.MinY()) * s,
                               (region.MaxX() - region.MinX()) * s, (region.MaxY() - region.MinY()) * s));
}

void ViewerShapePreviewLayer::SetBlendModeOverride(bool value)
{
    _manager->SetBlendModeOverride(value);
}

// Null once the layer is finished or while the manager has no overlay, so callers must test the
// result.
std::shared_ptr<IVertexHandle> ViewerShapePreviewLayer::AddVertexHandle(Point2D center, const VertexHandleStyle& style)
{
    QQuickItem* overlay = _finished ? nullptr : _manager->Overlay();
    if (!overlay)
        return nullptr;
    return QuickVertexHandle::Create(*overlay, center, style);
}

// Creates the guides on first need as a child of the overlay, and returns the same view
// afterwards; null without an overlay.
ShapeGuidesView* ViewerShapePreviewLayer::EnsureGuides()
{
    QQuickItem* overlay = _finished ? nullptr : _manager->Overlay();
    if (!overlay)
        return nullptr;
    if (!_guides) {
        _guides = new ShapeGuidesView(overlay);
        // Above the vertex handles added later.
        _guides->setZ(1);
    }
    return _guides.data();
}

void ViewerShapePreviewLayer::ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>& lines,
                                                 double pageScale)
{
    // Nothing to show needs no view.
    if (lines.empty() && !_guides)
        return;
    if (auto* guides = EnsureGuides())
        guides->ShowAlignmentLines(lines, pageScale);
}

// The drawing is left to the callback given at construction; without one, or without an overlay,
// no labels appear.
void ViewerShapePreviewLayer::ShowMeasurementLabels(const Shared::Types::Geometry::Line2D& line,
                                                    PreviewTool tool, double pageScale,
                                                    double pageRotation,
                                                    const std::optional<Shared::Document::Data::DataMeasure>& measure)
{
    QQuickItem* overlay = _finished ? nullptr : _manager->Overlay();
    if (!overlay || !_measurementPreview)
        return;
    _measurementPreview(overlay, tool, line, pageScale, pageRotation, measure);
}

// Has an effect only before Finish, so a shape that is to be merged needs this call first.
void ViewerShapePreviewLayer::Merge()
{
    if (!_finished)
        _manager->Merge();
}

// May be called repeatedly: by the tool, and again by the destructor. The flag is set first, which
// turns later updates, merges and overlay requests into no-ops.
void ViewerShapePreviewLayer::Finish()
{
    if (_finished)
        return;
    _finished = true;
    // The overlay goes with the layer; the guides go first.
    delete _guides.data();
    _manager->Finish();
}

// Null when the inner tool page can't be made, so a page object that exists has an inner page
// behind it.
std::shared_ptr<ViewerShapeToolPage> ViewerShapeToolPage::Create(DocumentViewer& viewer,
                                                                 const std::shared_ptr<DocumentViewerPage>& page,
                                                                 MeasurementPreview measurementPreview)
{
    auto inner = Shared::Canvas::Tools::ViewerInput::ViewerToolPage::Create(viewer, page);
    if (!inner)
        return nullptr;
    return std::shared_ptr<ViewerShapeToolPage>(
        new ViewerShapeToolPage(viewer, page, std::move(inner), std::move(measurementPreview)));
}

ViewerShapeToolPage::ViewerShapeToolPage(DocumentViewer& viewer, const std::shared_ptr<DocumentViewerPage>& page,
                                         std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ViewerToolPage> inner,
                                         MeasurementPreview measurementPreview)
    : _viewer(&viewer), _page(page), _inner(std::move(inner)), _measurementPreview(std::move(measurementPreview))
{
}

QQuickItem* ViewerShapeToolPage::PreviewOverlay() const
{
    auto page = _page.lock();
    return page ? page->Overlay() : nullptr;
}

bool ViewerShapeToolPage::IsRendered() const
{
    const auto page = _page.lock();
    return page && page->IsDrawReady();
}

// Null if the page, the viewer, its view model, the orchestrator or the factory is missing, or if
// the factory makes no manager. The orchestrator is merely required to exist; it isn't used here.
std::shared_ptr<IShapePreviewLayer> ViewerShapeToolPage::CreatePreviewLayer()
{
    const auto page = _page.lock();
    if (!page || !_viewer || !_viewer->ViewModel() || !_viewer->VisualLayerOrchestrator())
        return nullptr;
    const auto factory = _viewer->ViewModel()->VisualLayerManagerFactoryService();
    if (!factory)
        return nullptr;
    auto manager = factory->CreateVectorLayerOnPageOverlay(page);
    if (!manager)
        return nullptr;
    return std::make_shared<ViewerShapePreviewLayer>(std::move(manager), page, _measurementPreview);
}

// Besides what a preview layer needs, this requires the tool interaction service, because the band
// layer maps page points to the overlay itself on each paint.
std::shared_ptr<IShapeBandLayer> ViewerShapeToolPage::CreateBandLayer()
{
    const auto page = _page.lock();
    if (!page || !_viewer || !_viewer->ViewModel() || !_viewer->VisualLayerOrchestrator())
        return nullptr;
    const auto factory = _viewer->ViewModel()->VisualLayerManagerFactoryService();
    auto toolInteraction = _viewer->ViewModel()->ToolInteractionService();
    if (!factory || !toolInteraction)
        return nullptr;
    // Made on the page under the input, and placed over the viewer.
    auto manager = factory->CreateResizableBitmapLayerOnPageOverlay();
    if (!manager)
        return nullptr;
    return std::make_shared<ViewerShapeBandLayer>(std::move(manager), std::move(toolInteraction));
}

ViewerShapeBandLayer::ViewerShapeBandLayer(std::shared_ptr<Manager> manager,
                                           std::shared_ptr<ToolInteraction> toolInteraction)
    : _manager(std::move(manager)), _toolInteraction(std::move(toolInteraction))
{
}

ViewerShapeBandLayer::~ViewerShapeBandLayer()
{
    Finish();
}

// Sizes the bitmap to the span from start to end in overlay space, clears it, and lets the
// callback draw in page units. Does nothing after Finish.
void ViewerShapeBandLayer::Paint(Point2D start, Point2D end, const PaintFunc& paint)
{
    if (!_manager)
        return;
    const auto toOverlay = [this](double x, double y) {
        return _toolInteraction->TransformPointFromPageSpaceToPageOverlaySpace(Point2D(x, y));
    };
    const Point2D from = toOverlay(start.X(), start.Y());
    const Point2D to = toOverlay(end.X(), end.Y());
    const Rectangle2D bounds = Rectangle2D::From({from, to});
    _manager->CreatePageOverlayResizableBitmapLayerRenderTarget(bounds);
    const auto& target = _manager->GetCanvasRenderTarget();
    if (!target)
        return;
    QImage& image = target->Image();
    // The painter lives only inside this block, so painting has ended before Redraw uses the
    // result.
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Source mode overwrites the pixels; filling with transparent in SourceOver mode would
        // leave the previous band in place.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(QPointF(0, 0), target->Size()), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The page's map into its overlay is affine: read from three points.
        const Point2D origin = toOverlay(0, 0);
        const Point2D alongX = toOverlay(1, 0);
        const Point2D alongY = toOverlay(0, 1);
        const QTransform pageToOverlay(alongX.X() - origin.X(), alongX.Y() - origin.Y(), alongY.X() - origin.X(),
                                       alongY.Y() - origin.Y(), origin.X(), origin.Y());
        // Qt applies the left matrix first: page to overlay, then overlay to the bitmap's corner.
        // If page (0, 0), (1, 0) and (0, 1) map to (5, 10), (7, 10) and (5, 12), page point (10,
        // 10) lands at (25, 30); with the bounds starting there, it is bitmap point (0, 0).
        const QTransform pageToBitmap = pageToOverlay * QTransform::fromTranslate(-bounds.MinX(), -bounds.MinY());
        if (paint)
            paint(painter, target->Size(), pageToBitmap);
    }
    _manager->Redraw();
}

// Moving the manager out leaves the member null, which is what marks the layer as finished for
// Paint and for the destructor's second call.
void ViewerShapeBandLayer::Finish()
{
    if (!_manager)
        return;
    auto manager = std::move(_manager);
    manager->Finish();
}

// Corner points of the page's annotations, leaving out the selected ones, which would otherwise
// offer their own corners as targets. Without a view model or its UI state nothing counts as
// selected.
std::vector<SnapPoint> ViewerShapeToolPage::SnapCandidates() const
{
    std::vector<SnapPoint> points;
    const auto page = DocumentPage();
    if (!page)
        return points;
    QSet<QString> selected;
    if (_viewer && _viewer->ViewModel() && _viewer->ViewModel()->CanvasModelUI()) {
        for (const auto& element : _viewer->ViewModel()->CanvasModelUI()->SelectedAnnotations())
            if (const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element))
                selected.insert(annotation->Id());
    }
    for (const auto& annotation : page->GetAllAnnotations()) {
        if (!annotation || selected.contains(annotation->Id()))
            continue;
        const auto corners =
            SnapExtensions::GetSnapPoints(annotation->Bounds(), Shared::Types::Geometry::Matrix2D::Identity());
        points.insert(points.end(), corners.begin(), corners.end());
    }
    return points;
}

// Falls back to the page's own scale once the viewer is gone.
double ViewerShapeToolPage::ZoomLevel() const
{
    return _viewer ? _viewer->ZoomLevel() : Scale();
}

// The tool part is built from the members, as the parameters are already moved from; this needs
// _input and _cursor declared before _tool. Without a table the input gets its own, known just to
// itself and the inputs derived from it.
ViewerShapeToolInput::ViewerShapeToolInput(DocumentInputPtr input,
                                           std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ToolCursorState> cursor,
                                           std::shared_ptr<ViewerGestureTable> gestures,
                                           MeasurementPreview measurementPreview)
    : _input(std::move(input)), _cursor(std::move(cursor)), _gestures(std::move(gestures)),
      _measurementPreview(std::move(measurementPreview)), _tool(_input, _cursor)
{
    if (!_gestures)
        _gestures = std::make_shared<ViewerGestureTable>();
}

bool ViewerShapeToolInput::IsBarrelButtonPressed() const
{
    // A value carried over by SnapInput wins over the sample of the record.
    if (_barrel)
        return *_barrel;
    const auto* record = dynamic_cast<const DocumentInput*>(_input.get());
    return record && record->Sample() && record->Sample()->IsBarrelButtonPressed;
}

// Resolved on first call and remembered, including a null result, so a failed creation isn't tried
// again.
std::shared_ptr<IShapeToolPage> ViewerShapeToolInput::ShapePage() const
{
    if (!_pageResolved) {
        _pageResolved = true;
        auto* viewer = _input->Viewer();
        const auto page = _input->Page();
        if (viewer && page)
            _page = ViewerShapeToolPage::Create(*viewer, page, _measurementPreview);
    }
    return _page;
}

// All conditions are tested before the capture is asked for, so a pointer isn't captured when no
// gesture could follow. The table holds the gesture weakly: the caller must keep the returned
// pointer, or the pointer's later input finds no gesture.
std::shared_ptr<IPageGesture> ViewerShapeToolInput::CaptureOnPage()
{
    auto* viewer = _input->Viewer();
    const auto page = _input->Page();
    const auto* record = dynamic_cast<const DocumentInput*>(_input.get());
    if (!viewer || !page || !page->IsDrawReady() || !record || !record->Sample())
        return nullptr;
    if (!_input->Capture(true))
        return nullptr;
    auto gesture = std::make_shared<ViewerPageGesture>(*viewer, _input->PointerId(), page->PageNumber(), _gestures);
    _gestures->Set(_input->PointerId(), gesture);
    return gesture;
}

// Goes through Lose, so the gesture's capture-lost handler runs; does nothing when the pointer has
// no gesture.
void ViewerShapeToolInput::ReleaseCapture()
{
    if (auto gesture = _gestures->Find(_input->PointerId()))
        gesture->Lose();
}

// Snaps the next input relative to this one. An input of another type has no viewer record to
// snap, so it comes back unsnapped, as a kept copy.
std::shared_ptr<IShapeToolInput> ViewerShapeToolInput::SnapInput(const IShapeToolInput& next,
                                                                 Shared::Types::Numerics::Angle interval,
                                                                 bool ifConstrained) const
{
    const auto* viewerNext = dynamic_cast<const ViewerShapeToolInput*>(&next);
    if (!viewerNext)
        return next.Keep();
    auto snapped = std::make_shared<ViewerShapeToolInput>(
        _input->SnapInput(*viewerNext->_input, interval, ifConstrained), _cursor, _gestures, _measurementPreview);
    // The snapped input wraps a different record, so modifiers, barrel button and eraser are set
    // from the next input instead of being read from that record.
    snapped->_modifiers = next.KeyModifiers();
    snapped->_barrel = next.IsBarrelButtonPressed();
    snapped->_eraser = next.IsEraser();
    return snapped;
}

// A copy the tool can hold after the handler's own input, owned by a unique_ptr, is gone. It
// shares the cursor state and gesture table with the original.
std::shared_ptr<IShapeToolInput> ViewerShapeToolInput::Keep() const
{
    return std::make_shared<ViewerShapeToolInput>(*this);
}

ShapeToolInputHandler::ShapeToolInputHandler(std::shared_ptr<ToolBase> tool, MeasurementPreview measurementPreview)
    : GestureInputDispatcher(std::move(tool)), _measurementPreview(std::move(measurementPreview))
{
}

bool ShapeToolInputHandler::ProcessPointerReleased(const DocumentInputPtr& e)
{
    // Must be asked before dispatching, since a gesture that takes the release removes itself from
    // the table.
    const bool captured = e && Gestures()->Find(e->PointerId());
    const bool handled = GestureInputDispatcher::ProcessPointerReleased(e);
    // For a ToolMultiplex, a handled release of a captured pointer is reported as unhandled, so
    // the caller may go on with it; with another tool the same release returns true.
    return handled && !(captured && std::dynamic_pointer_cast<ToolMultiplex>(Tool()));
}

// Inputs are made anew per record, but get the same table and cursor state. That is how a move
// finds the gesture that the press captured.
std::unique_ptr<IToolInput> ShapeToolInputHandler::MakeInput(const DocumentInputPtr& e)
{
    return std::make_unique<ViewerShapeToolInput>(e, CursorState(), Gestures(), _measurementPreview);
}

} // namespace Kestrova::Controls
