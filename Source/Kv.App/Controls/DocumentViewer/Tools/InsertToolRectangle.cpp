/*
 * Turns pointer input into a rectangle or a tap on a page, for subclasses that place something
 * there. Before a press, hover moves carry a preview element over the page's overlay; a starting
 * drag switches that preview off and hands over to the band. Updates move the end point, and
 * completion picks between OnTap and Apply by how far the pointer went. _psStartPoint, _psEndPoint
 * and _psTravel carry state between the drag calls, so OnDragStarted has to come first.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/InsertToolRectangle.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::IToolPage;
using Shared::Canvas::Tools::Services::VisualToolIconState;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;

namespace {

QQuickItem* OverlayOf(const std::shared_ptr<IToolPage>& page)
{
    const auto* overlayPage = dynamic_cast<const IPreviewOverlayPage*>(page.get());
    return overlayPage ? overlayPage->PreviewOverlay() : nullptr;
}

// The platform's drag distance on page, in page units.
double TapSlop(const IShapeToolPage& page)
{
    // Dividing by the zoom keeps the slop constant on screen: 10 pixels at zoom 2 are 5 page
    // units. A zoom of 0 or less cannot be used that way, so the pixel count then stands as it is.
    const double zoom = page.ZoomLevel();
    const double pixels = QGuiApplication::styleHints()->startDragDistance();
    return zoom > 0 ? pixels / zoom : pixels;
}

} // namespace

InsertToolRectangle::InsertToolRectangle(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ToolSingleLineBase(Required(std::move(toolIconService), "toolIconService"), std::move(eraserSettings),
                         std::move(eraserFactory)),
      // The fill's alpha is 20.9 cut to a byte.
      _band(ColorComponents(0x14608B8Bu), ColorComponents(0xFF608B8Bu), QList<double>{4, 5})
{
}

InsertToolRectangle::~InsertToolRectangle() = default;

void InsertToolRectangle::SetIcon(VisualToolIconState state) const
{
    if (const auto& icons = ToolIconService())
        icons->SetState(state);
}

// Both directions forget the attached page and the element, so the first hover move after enabling
// builds and attaches anew. A call with the current value leaves all this and the icon alone.
void InsertToolRectangle::SetIsPreviewEnabled(bool value)
{
    if (_isPreviewEnabled == value)
        return;
    _isPreviewEnabled = value;
    if (!value) {
        _previewHost.SetContent(nullptr);
        _previewHost.Detach();
        SetIcon(VisualToolIconState::WaitingForInput);
    } else {
        SetIcon(VisualToolIconState::Annotating);
    }
    _attachedPage.reset();
    _hasPreviewElement = false;
}

void InsertToolRectangle::Cancel()
{
    RemovePreview();
    OnCancel();
}

void InsertToolRectangle::AttachPreview(const std::shared_ptr<IToolPage>& page)
{
    QQuickItem* overlay = OverlayOf(page);
    if (!overlay)
        return;
    _attachedPage = page;
    _previewHost.SetRotation(page->RotationDegrees());
    _previewHost.AttachTo(overlay);
}

// The element stays in the host and _hasPreviewElement stays set, so the preview can return on
// another page without being built again.
void InsertToolRectangle::RemovePreview()
{
    _previewHost.Detach();
    _attachedPage.reset();
    _hoverPage.reset();
}

void InsertToolRectangle::ForgetPreviewElement()
{
    _previewHost.SetContent(nullptr);
    _hasPreviewElement = false;
}

std::shared_ptr<IShapeToolPage> InsertToolRectangle::CurrentPage() const
{
    auto page = Page();
    return page ? page : _tapPage;
}

SharedTask<bool> InsertToolRectangle::Apply(Rectangle2D)
{
    co_return true;
}

void InsertToolRectangle::OnDragStarted(Point2D& start)
{
    // Goes before the icon is set below: switching off an enabled preview sets WaitingForInput,
    // which would otherwise replace Annotating.
    SetIsPreviewEnabled(false);
    _psStartPoint = start;
    _psTravel = 0;
    _psEndPoint = GetAdjustedPoint(start, start);
    if (auto page = Page())
        _band.Start(*page, _psStartPoint);
    SetIcon(VisualToolIconState::Annotating);
}

void InsertToolRectangle::OnDragUpdated(Line2D& line, bool constrained)
{
    // Measured to the raw pointer before squaring, and kept as a maximum: from (10, 10) to (13,
    // 14) is 5, and it stays 5 when the pointer comes back. A long drag that returns to its start
    // is thus not taken for a tap.
    _psTravel = std::max(_psTravel, std::hypot(line.Point2().X() - _psStartPoint.X(),
                                               line.Point2().Y() - _psStartPoint.Y()));
    if (constrained && SupportsConstrained())
        line = line.WithUniformBounds();
    if (!(line.Length() > 0))
        return;
    _psEndPoint = GetAdjustedPoint(_psStartPoint, line.Point2());
    _band.Update(_psEndPoint, [this](QList<ElementPtr>& elements, const Rectangle2D& bounds) {
        RenderElementOnDragUpdated(elements, bounds);
    });
}

SharedTask<bool> InsertToolRectangle::OnDragCompleted(Line2D line, bool)
{
    _band.Finish();
    auto page = Page();
    const double travel = std::max(_psTravel, std::hypot(line.Point2().X() - _psStartPoint.X(),
                                                         line.Point2().Y() - _psStartPoint.Y()));
    // With a slop of 5, a travel of 4 is offered to OnTap; if that returns false, the small
    // rectangle still goes to Apply.
    if (page && travel <= TapSlop(*page) && OnTap(_psStartPoint)) {
        SetIcon(VisualToolIconState::WaitingForInput);
        co_return true;
    }
    // The end point is the one from the last update that set it, with squaring and adjustment
    // applied, not the end of line.
    auto apply = Apply(Rectangle2D::From({_psStartPoint, _psEndPoint}));
    const bool result = co_await std::move(apply);
    SetIcon(VisualToolIconState::WaitingForInput);
    co_return result;
}

void InsertToolRectangle::OnDragCanceled()
{
    _band.Finish();
    SetIcon(VisualToolIconState::WaitingForInput);
}

bool InsertToolRectangle::ProcessTap(IToolInput& input)
{
    auto* shapeInput = dynamic_cast<IShapeToolInput*>(&input);
    if ((input.Type() == PointerType::Touch && !input.IsTouchEnabled()) || !shapeInput || !input.Page()) {
        RemovePreview();
        return false;
    }
    // CurrentPage falls back to this page when Page() gives none, so OnTap can ask for it. It is
    // cleared on the throwing path too, or later calls would see a stale page.
    _tapPage = shapeInput->ShapePage();
    bool result = false;
    try {
        result = OnTap(shapeInput->PagePoint());
    } catch (...) {
        _tapPage.reset();
        throw;
    }
    _tapPage.reset();
    if (result)
        CompleteToolOperation();
    return result;
}

bool InsertToolRectangle::ProcessPointerReleased(IToolInput&)
{
    SetIcon(VisualToolIconState::WaitingForInput);
    return false;
}

bool InsertToolRectangle::ProcessPointerMoved(IToolInput& input)
{
    if (!_isPreviewEnabled)
        return false;
    // Comes before the element check below, so an expired preview is replaced within this same
    // move.
    if (IsPreviewExpired()) {
        RemovePreview();
        ForgetPreviewElement();
    }
    if (input.Type() == PointerType::Touch && !input.IsTouchEnabled()) {
        if (_hasPreviewElement) {
            RemovePreview();
            ForgetPreviewElement();
        }
        return false;
    }
    // Set before GetPreviewElement, so a subclass can read HoverPage while it builds the element.
    _hoverPage = input.Page();
    if (!_hasPreviewElement) {
        auto element = GetPreviewElement();
        if (!element)
            return false;
        _previewHost.SetContent(std::move(element));
        _hasPreviewElement = true;
    }
    auto* shapeInput = dynamic_cast<IShapeToolInput*>(&input);
    auto page = input.Page();
    if (!page || !shapeInput || !OverlayOf(page)) {
        RemovePreview();
        return true;
    }
    // Inputs bring their own page objects: the document page tells pages
    // apart.
    if (!_attachedPage || _attachedPage->DocumentPage() != page->DocumentPage()) {
        if (_attachedPage)
            RemovePreview();
        AttachPreview(page);
    }
    const Point2D point = shapeInput->PagePoint();
    _previewHost.MoveTo(point.X(), point.Y());
    return true;
}

} // namespace Kestrova::Controls
