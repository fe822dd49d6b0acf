/*
 * Wraps one pointer sample, or a tap that has no sample, in the record a viewer's tools read.
 * Device type, buttons and modifiers decide whether the input selects, constrains or erases, while
 * the viewer supplies the page and the page coordinates. A page found once is stored in the
 * record, so later questions get the same one. Captures go through FindTarget, which picks the
 * viewer or the page's container, to a drag or path gesture. Without a sample the button and
 * modifier questions answer false and nothing can be captured.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/Gestures/DragGesture.h"
#include "Kv.Shared.Canvas/Gestures/PathCapture.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <map>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Types::Geometry::Point2D;

namespace {

// A pointer element whose coordinates are a page container's.
class ItemElement final : public Gestures::IPointerElement
{
public:
    explicit ItemElement(QQuickItem* item) : _item(item) {}
    Point2D MapFromScene(Point2D scenePoint) const override
    {
        if (!_item)
            return scenePoint;
        const QPointF local = _item->mapFromScene(QPointF(scenePoint.X(), scenePoint.Y()));
        return Point2D(local.x(), local.y());
    }

    bool IsAlive() const { return !_item.isNull(); }

private:
    QPointer<QQuickItem> _item;
};

// Entries are held by pointer, so a reference handed out stays valid while others come and go,
// until its own item is destroyed and a later call sweeps it. The map is per thread and needs no
// lock.
const ItemElement& ReferenceFor(QQuickItem* item)
{
    // The gestures keep the reference for their life: one per container.
    thread_local std::map<QQuickItem*, std::unique_ptr<ItemElement>> elements;
    // Swept before the lookup, since a new container can be allocated at the address of a
    // destroyed one and would otherwise find the dead entry, which maps no points.
    std::erase_if(elements, [](const auto& entry) { return !entry.second->IsAlive(); });
    auto& slot = elements[item];
    if (!slot)
        slot = std::make_unique<ItemElement>(item);
    return *slot;
}

} // namespace

float PointerSample::ClampPressure(double reported)
{
    // NaN fails the comparisons in clamp and would come back unchanged, so it becomes the middle
    // pressure. Numbers go to the nearest end: 1.2 gives 1 and -0.1 gives 0.
    if (std::isnan(reported))
        return 0.5F;
    return static_cast<float>(std::clamp(reported, 0.0, 1.0));
}

DocumentInput::DocumentInput(DocumentViewer& viewer, const PointerSample& sample)
    : _viewer(&viewer),
      _input(sample.PointerId, sample.Type, sample.Position, Types::Numerics::ProportionF(sample.Pressure)),
      _sample(sample)
{
}

DocumentInput::DocumentInput(DocumentViewer& viewer, PointerType type, Point2D point, float pressure)
    : _viewer(&viewer), _input(0, type, point, Types::Numerics::ProportionF(pressure))
{
}

DocumentViewer* DocumentInput::Viewer() const
{
    return _viewer.data();
}

bool DocumentInput::IsSelecting() const
{
    if (!_sample)
        return false;
    switch (_input.Type) {
    case PointerType::Touch:
        return false;
    case PointerType::Pen:
        return _sample->IsBarrelButtonPressed;
    case PointerType::Mouse:
        return _sample->Buttons.testFlag(Qt::MiddleButton) ||
               (_sample->Buttons.testFlag(Qt::LeftButton) && _sample->Modifiers.testFlag(Qt::ControlModifier));
    }
    throw Diagnostics::NotSupportedException(QStringLiteral("Unsupported pointer type"));
}

bool DocumentInput::IsConstrained() const
{
    if (!_sample)
        return false;
    switch (_input.Type) {
    case PointerType::Touch:
        return false;
    case PointerType::Pen:
        return _sample->IsBarrelButtonPressed;
    case PointerType::Mouse:
        return _sample->Modifiers.testFlag(Qt::ShiftModifier);
    }
    throw Diagnostics::NotSupportedException(QStringLiteral("Unsupported pointer type"));
}

bool DocumentInput::IsEraser() const
{
    if (!_sample)
        return false;
    // Tested before the device type, so an eraser end counts whatever type the sample has.
    if (_sample->IsEraserEnd)
        return true;
    switch (_input.Type) {
    case PointerType::Touch:
        return false;
    case PointerType::Pen:
        // A held barrel button already means selecting, so a right button reported along with it
        // does not erase as well.
        return _sample->Buttons.testFlag(Qt::RightButton) && !_sample->IsBarrelButtonPressed;
    case PointerType::Mouse:
        return _sample->Buttons.testFlag(Qt::RightButton);
    }
    throw Diagnostics::NotSupportedException(QStringLiteral("Unsupported pointer type"));
}

bool DocumentInput::IsTouchEnabled() const
{
    return _viewer && _viewer->ViewModel() && _viewer->ViewModel()->CanvasSettings()->UseTouchToAnnotate();
}

Model::Data::ContextDoc::IGatedDataEditor* DocumentInput::DocEditor() const
{
    if (!_viewer || !_viewer->Document())
        return nullptr;
    return &_viewer->Document()->DataEditor();
}

std::shared_ptr<DocumentViewerPage> DocumentInput::Page() const
{
    // A miss is asked again next time.
    if (!_page && _viewer)
        _page = _viewer->GetPageFromDocViewPoint(_input.Point);
    return _page;
}

Point2D DocumentInput::PagePoint() const
{
    const auto page = Page();
    if (!page || !_viewer)
        return _input.Point;
    return _viewer->TransformDocViewPointToPagePoint(_input.Point, page->PageNumber());
}

Types::Geometry::Circle2D DocumentInput::PageRegion() const
{
    double radius = 1.0;
    switch (_input.Type) {
    case PointerType::Touch:
        radius = 25.0;
        break;
    case PointerType::Pen:
        radius = 2.0;
        break;
    case PointerType::Mouse:
        radius = 1.0;
        break;
    default:
        Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Unknown input type: %1").arg(static_cast<int>(_input.Type))).Write();
        break;
    }
    const double zoom = _viewer ? _viewer->ZoomLevel() : 1.0;
    // Dividing by the zoom keeps the hit area about the same size on the screen: touch gives 25 at
    // zoom 1 and 12.5 at zoom 2. A zoom of zero or less leaves the radius as it is.
    const double scaled = zoom > 0 ? radius / zoom : radius;
    return Types::Geometry::Circle2D(PagePoint(), Types::Numerics::UDouble(scaled));
}

bool DocumentInput::CanHandle(bool pageRequired, bool acceptTouch) const
{
    // Touch passes if either the caller or the viewer's setting allows it. The page is looked up
    // just for callers that need one.
    if (_input.Type == PointerType::Touch && !acceptTouch && !IsTouchEnabled())
        return false;
    return !pageRequired || Page() != nullptr;
}

std::optional<DocumentInput::Target> DocumentInput::FindTarget(bool inPage) const
{
    if (!_sample || !_viewer)
        return std::nullopt;
    Gestures::PointerPoint point;
    point.PointerId = _sample->PointerId;
    point.DeviceType = _sample->Type;
    point.Position = _sample->ScenePosition;
    point.Pressure = Types::Numerics::ProportionF(_sample->Pressure);
    if (inPage) {
        const auto page = Page();
        if (!page || !page->IsDrawReady() || !page->Container())
            return std::nullopt;
        return Target{page->Container(), point};
    }
    return Target{_viewer.data(), point};
}

bool DocumentInput::Capture(bool inPage)
{
    if (!_sample || !_viewer)
        return false;
    // Every pointer reaches the viewer first, so the viewer holds the
    // capture for the page too.
    if (inPage && !Page())
        return false;
    return _viewer->CapturePointer(_sample->PointerId);
}

void DocumentInput::Release()
{
    if (_sample && _viewer)
        _viewer->ReleasePointerCapture(_sample->PointerId);
}

std::shared_ptr<Gestures::PathCapture> DocumentInput::CapturePath(bool inPage)
{
    // The path's points are read off the page's container as it is drawn,
    // so its page is the one drawn under the pointer too: during an animated
    // scroll that is not yet the page the viewer's own conversions name.
    if (inPage && _sample && _viewer) {
        // Replaces a page resolved earlier, so Page() and PagePoint() on this record follow the
        // drawn page from here on.
        _page = _viewer->GetPageDrawnAt(_sample->ScenePosition);
        if (!_page)
            return nullptr;
    }
    const auto target = FindTarget(inPage);
    if (!target || !Page())
        return nullptr;
    const auto page = Page();
    const auto transformer = _viewer->ViewModel()->InputTransformer();
    // The transformer is told the page before the path starts, because the capture receives it
    // together with the first point. That point is in the target's own coordinates, while
    // target->start stays in scene coordinates.
    transformer->SetContext(_viewer.data(), page->PageNumber(), inPage);
    const Point2D local = ReferenceFor(target->element).MapFromScene(target->start.Position);
    const Model::UI::Pointer::PointerInput start(target->start.PointerId, target->start.DeviceType, local,
                                                 target->start.Pressure);
    QVariant state;
    return Gestures::PathCapture::Start(*_viewer, ReferenceFor(target->element), target->start, start, transformer, state);
}

std::shared_ptr<Gestures::DragGesture> DocumentInput::CaptureDrag(bool inPage)
{
    const auto target = FindTarget(inPage);
    if (!target)
        return nullptr;
    return Gestures::DragGesture::Start(*_viewer, ReferenceFor(target->element), target->start, target->start);
}

Point2D DocumentInput::SnapPoint(Point2D docViewPoint, Types::Numerics::Angle interval) const
{
    const Types::Geometry::Line2D line(_input.Point, docViewPoint);
    // The line is turned by the difference between the snapped and the real direction: if 50
    // degrees snaps to 45, it turns by -5 degrees and its second point is the answer. A point
    // equal to the start has direction 0, as atan2(0, 0) is 0.
    const Types::Numerics::Angle direction(std::atan2(docViewPoint.Y() - _input.Point.Y(), docViewPoint.X() - _input.Point.X()));
    const auto snapped = direction.SnapTo(interval);
    return line.Rotate(Types::Numerics::Angle(snapped.Radians() - direction.Radians())).Point2();
}

DocumentInputPtr DocumentInput::SnapInput(const IDocumentInput& input, Types::Numerics::Angle interval,
                                          bool ifConstrained) const
{
    const Point2D point = ifConstrained && input.IsConstrained() ? SnapPoint(input.Point(), interval) : input.Point();
    // Built like a tap, so the copy has no sample: it reports no modifiers and cannot capture. The
    // pointer id is put back by hand, and this record's page goes along, so a snapped point past
    // the page's edge still belongs to that page.
    auto copy = std::make_shared<DocumentInput>(*_viewer, input.Type(), point, static_cast<float>(input.Pressure()));
    copy->_input.PointerId = input.PointerId();
    copy->_page = _page;
    return copy;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
