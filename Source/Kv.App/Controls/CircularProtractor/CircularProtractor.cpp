/*
 * Draws a movable 400-unit protractor and, while attached, straightens pen strokes onto one of its
 * two ruler lines. The view model holds the angle, precision and bounds. Dial and inner-disc
 * gestures write to it, and its PropertyChanged reports bring the new values back to
 * UpdateRotationVisual and SynchroniseBounds, so the gesture handlers do not move the visuals
 * themselves. Entering a window creates the gestures and subscriptions, and leaving it takes them
 * down again. For strokes, Start picks the line, Transform projects each input onto it and End
 * lets go; all three share the snapping state and the rounded angle that is on show.
 */
#include "Kv.App/Controls/CircularProtractor/CircularProtractor.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QLocale>
#include <QPainter>
#include <QQuickPaintedItem>

#include <cmath>
#include <numbers>

namespace Kestrova::Controls {

using Shared::Types::Geometry::Rectangle2D;

namespace {

constexpr double Tau = 2 * std::numbers::pi;

// Takes the length of the cross product of the unit direction and the offset from the origin,
// which is the perpendicular distance. With direction 0 and an offset of (50, 10) it gives 10. The
// line has no ends, so points beyond a ruler or on its opposite side count as well.
double DistanceFromLine(Shared::Types::Geometry::Point2D p, Shared::Types::Geometry::Point2D origin, double direction)
{
    const double dx = p.X() - origin.X();
    const double dy = p.Y() - origin.Y();
    return std::abs(std::cos(direction) * dy - std::sin(direction) * dx);
}

} // namespace

// Paints the ring, the inner disc, the arc and the label from the
// protractor's state.
class CircularProtractor::Face final : public QQuickPaintedItem
{
public:
    Face(CircularProtractor& owner, QQuickItem* parent) : QQuickPaintedItem(parent), _owner(owner)
    {
        setAntialiasing(true);
    }

    // Depends on the rounded angle, sweep side and label that UpdateRotationVisual leaves behind
    // before it calls update(). The centre is in container units, which fit here because the face
    // fills the container from its origin.
    void paint(QPainter* painter) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const QPointF c(_owner._center.X(), _owner._center.Y());
        // One unit is taken off so that the outline stays inside the item: 400 / 2 - 1 = 199.
        const double outer = std::min(width(), height()) / 2 - 1;
        painter->setPen(QPen(QColor(0x40, 0x40, 0x40, 200), 1));
        painter->setBrush(QColor(255, 255, 255, 60));
        painter->drawEllipse(c, outer, outer);
        painter->setBrush(QColor(255, 255, 255, 170));
        painter->drawEllipse(c, InsetRadius, InsetRadius);
        // The arc from the horizontal ruler to the rotated one.
        const double sweep = _owner._sweepClockwise ? -(360 - _owner._roundedDegrees) : _owner._roundedDegrees;
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(0x20, 0x60, 0xD0), 2));
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. An angle
        // of 90 gives 1440; an angle of 270 sweeps clockwise by 360 - 270 = 90 and gives -1440.
        painter->drawArc(QRectF(c.x() - ArcRadius, c.y() - ArcRadius, 2 * ArcRadius, 2 * ArcRadius), 0,
                         static_cast<int>(std::lround(sweep * 16)));
        // The label upright, along the rotated ruler's bisector.
        const double half = (_owner._sweepClockwise ? -(360 - _owner._roundedDegrees) : _owner._roundedDegrees) / 2;
        // Half the signed sweep points midway between the rulers. The sine is subtracted below
        // because y grows downwards: at 90 degrees the label's middle lies about 76 right of the
        // centre and 76 above it.
        const double a = half * std::numbers::pi / 180;
        const QPointF at(c.x() + std::cos(a) * (ArcRadius + 18), c.y() - std::sin(a) * (ArcRadius + 18));
        painter->setPen(QColor(0x20, 0x20, 0x20));
        painter->drawText(QRectF(at.x() - 30, at.y() - 10, 60, 20), Qt::AlignCenter, _owner._labelText);
        painter->drawLine(QPointF(c.x() - 6, c.y()), QPointF(c.x() + 6, c.y()));
        painter->drawLine(QPointF(c.x(), c.y() - 6), QPointF(c.x(), c.y() + 6));
    }

private:
    CircularProtractor& _owner;
};

CircularProtractor::CircularProtractor(std::shared_ptr<ICircularProtractorModel> viewModel, QQuickItem* parent)
    : QQuickItem(parent), _viewModel(std::move(viewModel))
{
    // Has to come before the rest, since the constructor ends by reading the model's angle.
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    _snapThreshold = 25.0;

    _container = new QQuickItem(this);
    _container->setObjectName(QStringLiteral("_Container"));
    _container->setSize({ContainerSize, ContainerSize});
    _face = new Face(*this, _container);
    _face->setSize({ContainerSize, ContainerSize});
    // Creation order is stacking order among these siblings: the dial covers the whole container,
    // and the inner disc, made last, lies above it at the middle.
    _dial = new Shared::Canvas::Gestures::PointerTargetItem(_container);
    _dial->setObjectName(QStringLiteral("_Dial"));
    _dial->setSize({ContainerSize, ContainerSize});
    const double middle = ContainerSize / 2;
    // Each ruler hangs from a holder at the centre, which turns it; the
    // ruler starts a margin to the left so its first label is not cut off.
    constexpr double margin = 24;
    // The first pass finds _guideHorizontal still null and fills it; the second therefore fills
    // _guideRotated. Swapping the names would swap only the object names, not the roles.
    for (const char16_t* name : {u"_GuideHorizontal", u"_GuideRotated"}) {
        auto* holder = new QQuickItem(_container);
        holder->setPosition({middle, middle});
        holder->setTransformOrigin(QQuickItem::TopLeft);
        auto* guide = new CircularProtractorGuide(holder);
        guide->setObjectName(QString::fromUtf16(name));
        guide->setPosition({-margin, 0});
        guide->SetTickOffsetX(margin);
        (_guideHorizontal ? _guideRotated : _guideHorizontal) = guide;
    }
    _inset = new Shared::Canvas::Gestures::PointerTargetItem(_container);
    _inset->setObjectName(QStringLiteral("_Inset"));
    _inset->setSize({2 * InsetRadius, 2 * InsetRadius});
    _inset->setPosition({middle - InsetRadius, middle - InsetRadius});
    _contentLoaded = true;
    // Only a default: SetPageFrameResolver replaces it, and an empty replacement leaves strokes
    // unsnapped.
    _resolver = [this](QObject* viewer, std::uint32_t pageNumber, Point2D centre) {
        return DefaultPageFrame(viewer, pageNumber, centre);
    };
    UpdateRotationVisual(_viewModel->ProtractorAngle());
}

CircularProtractor::~CircularProtractor()
{
    if (_attached)
        Detach();
    // The gestures go while the dial and the disc they were built on still exist; child items are
    // deleted later, by the base destructor.
    _insetDragGesture.reset();
    _dialGesture.reset();
}

std::shared_ptr<const CircularProtractorCalibrator> CircularProtractor::Calibrator() const
{
    return _guideHorizontal->PageCalibration();
}

void CircularProtractor::SetCalibrator(std::shared_ptr<const CircularProtractorCalibrator> value)
{
    // The first ruler gets a copy and the second takes the moved pointer, so this order matters.
    // Both rulers share one calibrator, which is why the getter can ask the horizontal one alone.
    _guideHorizontal->SetPageCalibration(value);
    _guideRotated->SetPageCalibration(std::move(value));
}

double CircularProtractor::ViewspaceScaleFactor() const
{
    return _guideHorizontal->ViewspaceScaleFactor();
}

void CircularProtractor::SetViewspaceScaleFactor(double value)
{
    _guideHorizontal->SetViewspaceScaleFactor(value);
    _guideRotated->SetViewspaceScaleFactor(value);
}

// The protractor stays put while its container follows a drag. Measuring in container units would
// let each move of the container alter the displacement being measured.
Shared::Types::Geometry::Point2D CircularProtractor::MapFromScene(Point2D scenePoint) const
{
    const QPointF p = mapFromScene(QPointF(scenePoint.X(), scenePoint.Y()));
    return Point2D(p.x(), p.y());
}

// Does nothing without a transformer or when already attached. The callbacks capture this object,
// so Detach must run before it goes. OnUnloaded detaches, but OnLoaded does not attach.
void CircularProtractor::Attach()
{
    const auto transformer = _viewModel->InputTransformer();
    if (!transformer || _attached)
        return;
    _attached = true;
    _transformerStart = transformer->Start.Subscribe(
        [this](QObject* viewer, std::uint32_t page, const PointerInput& start) { Start(viewer, page, start); });
    _transformerEnd = transformer->End.Subscribe([this] { End(); });
    transformer->SetTransformer([this](const PointerInput& input) { return Transform(input); });
}

void CircularProtractor::Detach()
{
    _transformerStart.Disconnect();
    _transformerEnd.Disconnect();
    // ResetTransformer runs only after a successful Attach, so a spare call does not clear a
    // transformer set by someone else.
    if (!_attached)
        return;
    _attached = false;
    if (const auto transformer = _viewModel->InputTransformer())
        transformer->ResetTransformer();
}

void CircularProtractor::ShowContainer()
{
    _container->setOpacity(1.0);
}

void CircularProtractor::FadeContainer()
{
    _container->setOpacity(0.35);
}

// Clears the old snap first, so each early return leaves the new stroke free. The centre is mapped
// to the viewer's units, or to the scene's when the viewer is no QQuickItem, and the resolver
// turns it into page units.
void CircularProtractor::Start(QObject* viewer, std::uint32_t pageNumber, const PointerInput& start)
{
    FadeContainer();
    _isSnapping = false;
    _snapRotation = Angle();
    QPointF centre(_center.X(), _center.Y());
    if (auto* item = qobject_cast<QQuickItem*>(viewer))
        centre = _container->mapToItem(item, centre);
    else
        centre = _container->mapToScene(centre);
    const auto frame = _resolver ? _resolver(viewer, pageNumber, Point2D(centre.x(), centre.y())) : std::nullopt;
    if (!frame)
        return;
    _centerInPageSpace = frame->Center;
    const double base = frame->BaseRotation.Radians();
    // Uses the rounded angle, so the stroke follows the ruler as drawn and not the finer angle in
    // the model.
    const double rot = _roundedDegrees * std::numbers::pi / 180;
    const double dh = DistanceFromLine(start.Point, _centerInPageSpace, base);
    const double dr = DistanceFromLine(start.Point, _centerInPageSpace, base + rot);
    // A distance equal to the threshold still snaps: at 25, distances of 25 and 40 snap, while 26
    // and 26 do not.
    if (dh > _snapThreshold && dr > _snapThreshold)
        return;
    _isSnapping = true;
    // The nearer line wins and a tie goes to the rotated ruler. The choice holds for the whole
    // stroke, even if it later passes closer to the other line.
    _snapRotation = Angle(dh >= dr ? base + rot : base);
}

void CircularProtractor::End()
{
    ShowContainer();
    _isSnapping = false;
}

// Projects the point onto the chosen line: the dot product with the unit direction gives the
// distance along it from the centre. With centre (100, 100) and direction 0, the point (150, 112)
// has 50 along and becomes (150, 100). Pointer id, type and pressure pass through unchanged.
CircularProtractor::PointerInput CircularProtractor::Transform(const PointerInput& input) const
{
    if (!_isSnapping)
        return input;
    const double cx = std::cos(_snapRotation.Radians());
    const double sy = std::sin(_snapRotation.Radians());
    const double along = (input.Point.X() - _centerInPageSpace.X()) * cx + (input.Point.Y() - _centerInPageSpace.Y()) * sy;
    return PointerInput(input.PointerId, input.Type,
                        Point2D(_centerInPageSpace.X() + along * cx, _centerInPageSpace.Y() + along * sy),
                        input.Pressure);
}

void CircularProtractor::UpdateRotationVisual(Angle rotation)
{
    // fmod keeps the sign, so a negative remainder needs a full turn added: -30 degrees becomes
    // 330.
    double r = std::fmod(rotation.Radians(), Tau);
    if (r < 0)
        r += Tau;
    const double deg = r * 57.29577951308232;
    // Precise mode rounds to tenths, 42.26 to 42.3; otherwise to whole degrees. The result can
    // reach 360, as 359.6 does, which then shows as 0 with an empty arc.
    const bool precise = _viewModel->IsProtractorPrecise();
    // Halves to even.
    _roundedDegrees = precise ? std::nearbyint(deg * 10) / 10 : std::nearbyint(deg);
    const QLocale locale;
    const auto text = [&](double value) {
        return locale.toString(value, 'g', QLocale::FloatingPointShortest) + QStringLiteral("\u00B0");
    };
    // The label shows the smaller angle between the rulers: 330 reads as 30 and sweeps clockwise.
    // The unrounded value decides the side, so 180.3 reads as 180 but counts as clockwise.
    if (deg <= 180) {
        _labelText = text(_roundedDegrees);
        _sweepClockwise = false;
    } else {
        _labelText = text(360 - _roundedDegrees);
        _sweepClockwise = true;
    }
    // The arc's line ends on the horizontal ruler; its arc on the rotated.
    const double a = -rotation.Radians();
    // Relative to the centre and taken from the unrounded angle; a quarter turn gives (0, -90),
    // straight above it.
    _arcEnd = Point2D(ArcRadius * std::cos(a), ArcRadius * std::sin(a));
    // Item rotation is clockwise in Qt Quick, hence the minus. The label's own rotation is the
    // opposite of its container's, so the two cancel and the text stays upright.
    _rotatedLineRotation = -_roundedDegrees;
    _labelContainerRotation = -_roundedDegrees;
    _labelRotation = _roundedDegrees;
    // Turns the holder, whose origin is the centre. Turning the ruler itself would pivot it
    // elsewhere, as it starts a margin to the left.
    if (_guideRotated)
        _guideRotated->parentItem()->setRotation(_rotatedLineRotation);
    if (_face)
        _face->update();
}

void CircularProtractor::OnDialRotated(const CircularProtractorGestureArgs& e)
{
    // In precise mode a 10 degree turn of the dial changes the angle by 1 degree. The model keeps
    // the unrounded sum, so small turns add up instead of being rounded away.
    const double factor = _viewModel->IsProtractorPrecise() ? 0.1 : 1.0;
    _viewModel->SetProtractorAngle(Angle(_viewModel->ProtractorAngle().Radians() + e.Delta.Radians() * factor));
}

void CircularProtractor::OnDialTapped()
{
    _viewModel->SetIsProtractorPrecise(!_viewModel->IsProtractorPrecise());
}

void CircularProtractor::OnInsetTapped()
{
    _viewModel->SetIsProtractorActive(false);
}

void CircularProtractor::OnInsetDragStarted()
{
    FadeContainer();
    _startDragBounds = _viewModel->Bounds();
}

void CircularProtractor::OnInsetDragDelta(Point2D displacement)
{
    // The displacement is taken as the whole move since the drag began, so it is applied to the
    // bounds saved at the start. Adding it to the current bounds would count earlier movement
    // again.
    _viewModel->SetBounds(_viewModel->DoConstrainBounds(_startDragBounds.Translate(displacement)));
}

void CircularProtractor::OnInsetDragCompleted()
{
    ShowContainer();
}

void CircularProtractor::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move of the control is ignored, because the limits depend on its size alone.
    if (_loaded && newGeometry.size() != oldGeometry.size())
        SynchroniseSize();
}

void CircularProtractor::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The window is null when the item leaves a scene. The _loaded flag pairs the calls, so the
    // gestures and subscriptions are not set up twice.
    if (value.window && !_loaded)
        OnLoaded();
    else if (!value.window && _loaded)
        OnUnloaded();
}

void CircularProtractor::OnLoaded()
{
    _loaded = true;
    // Must be set before the dial gesture is made, which receives it as its centre.
    _center = Point2D(_container->width() * 0.5, _container->height() * 0.5);
    if (_viewModel->Bounds().IsEmpty()) {
        const Rectangle2D bounds(_container->x(), _container->y(), _container->x() + _container->width(),
                                 _container->y() + _container->height());
        _viewModel->SetBounds(_viewModel->DoConstrainBounds(bounds));
    }
    _insetDragGesture = Shared::Canvas::Gestures::DragGesture::Create(*_inset, *this);
    _insetStarted = _insetDragGesture->DragStarted.Subscribe([this](auto, const auto&) { OnInsetDragStarted(); });
    _insetDelta =
        _insetDragGesture->DragDelta.Subscribe([this](auto, const auto& e) { OnInsetDragDelta(e.Displacement()); });
    // A drag that ends less than 2 units from its start counts as a tap: 1.5 closes the
    // protractor, 2 does not.
    _insetCompleted = _insetDragGesture->DragCompleted.Subscribe([this](auto, const auto& e) {
        OnInsetDragCompleted();
        if (e.Displacement().Length() < 2)
            OnInsetTapped();
    });
    _dialGesture = std::make_unique<CircularProtractorGesture>(*_dial, *_dial, _center);
    _dialRotated = _dialGesture->Rotated.Subscribe([this](const CircularProtractorGestureArgs& e) { OnDialRotated(e); });
    _dialTapped = _dialGesture->Tapped.Subscribe([this] { OnDialTapped(); });
    _viewModelChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        OnViewModelPropertyChanged(name);
    });
    // Changes made before the subscription were not heard, so the present state is read once here.
    UpdateRotationVisual(_viewModel->ProtractorAngle());
    SynchroniseSize();
    SynchroniseBounds();
}

void CircularProtractor::OnUnloaded()
{
    _loaded = false;
    Detach();
    _insetStarted.Disconnect();
    _insetDelta.Disconnect();
    _insetCompleted.Disconnect();
    // The gesture is held by a shared pointer, so it is disposed of explicitly and does not rely
    // on this being the last reference.
    if (_insetDragGesture)
        _insetDragGesture->Dispose();
    _insetDragGesture.reset();
    _dialRotated.Disconnect();
    _dialTapped.Disconnect();
    _dialGesture.reset();
    // Disconnected before the model is set inactive, so this object does not react to its own
    // shutdown.
    _viewModelChanged.Disconnect();
    _viewModel->SetIsProtractorActive(false);
}

void CircularProtractor::OnViewModelPropertyChanged(const QString& name)
{
    if (name == QStringLiteral("Bounds"))
        SynchroniseBounds();
    else if (name == QStringLiteral("ProtractorAngle") || name == QStringLiteral("IsProtractorPrecise"))
        UpdateRotationVisual(_viewModel->ProtractorAngle());
}

// Gives the range of top-left positions that keeps the container's centre over the control. For a
// control of 1000 by 600 it is (-200, -200) to (800, 400): x = -200 puts the centre on the left
// edge, x = 800 on the right.
void CircularProtractor::SynchroniseSize()
{
    const double hw = _container->width() / 2;
    const double hh = _container->height() / 2;
    _viewModel->SetConstrainedBounds(Rectangle2D(-hw, -hh, width() - hw, height() - hh));
}

void CircularProtractor::SynchroniseBounds()
{
    const auto bounds = _viewModel->Bounds();
    // Only the minimum corner is used; the container keeps its fixed size whatever the bounds'
    // extent.
    _container->setPosition({bounds.MinX(), bounds.MinY()});
}

std::optional<CircularProtractor::PageFrame>
CircularProtractor::DefaultPageFrame(QObject* viewer, std::uint32_t pageNumber, Point2D centerInViewer) const
{
    // A null viewer or one of another type yields no frame, and Start then leaves the stroke as
    // drawn.
    auto* documentViewer = dynamic_cast<Shared::Canvas::KestrovaCanvas::DocumentViewer*>(viewer);
    if (!documentViewer)
        return std::nullopt;
    const Point2D centre = documentViewer->TransformDocViewPointToPagePoint(centerInViewer, pageNumber);
    const auto page = documentViewer->GetPage(pageNumber);
    // The page's layout rotation is negated to express the horizontal ruler in page directions: on
    // a page turned by 90 degrees it runs at -90. Without a page the direction is 0.
    const Angle base = page ? Angle(-page->LayoutMatrix().Rotation().Radians()) : Angle();
    return PageFrame{centre, base};
}

} // namespace Kestrova::Controls
