/*
 * Lays out a ring of equal slices around a centre and animates them into place. Pizza makes one
 * slice per item and holds it as pending until there is a window, then gives it its sector and
 * places its content. A slice owns a filled wedge, a selection arc along its rim and a text, and
 * animates their angles and offset through Qt properties. The shapes turn angle, radius and stroke
 * changes into a figure, which paint draws. Angles are in degrees, clockwise from twelve o'clock.
 */
#include "Kv.App/Controls/Pizza.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QEasingCurve>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QtMath>

#include <cmath>
#include <limits>

namespace Kestrova::Controls {

namespace {

// Sine goes with x and cosine is subtracted from y because y grows downwards: 0 degrees gives the
// point straight above the centre, 90 the one to its right.
QPointF PizzaPointAt(double cx, double cy, double distance, double degrees)
{
    const double radians = qDegreesToRadians(degrees);
    return {cx + distance * std::sin(radians), cy - distance * std::cos(radians)};
}

// Zero is a valid start value, so NaN marks "no start value"; it never equals itself and must be
// tested with isnan.
constexpr double kPizzaFromCurrent = std::numeric_limits<double>::quiet_NaN();

// From the current value when from is kPizzaFromCurrent.
QPropertyAnimation* PizzaAnimation(QObject* target, const char* property, double from, double to, int duration)
{
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(duration);
    // Without a start value, QPropertyAnimation begins at what the property holds when it starts,
    // so an interrupted movement goes on without a jump.
    if (!std::isnan(from))
        animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    return animation;
}

} // namespace

PizzaSliceShapeBase::PizzaSliceShapeBase(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PizzaSliceShapeBase::SetStartAngle(double value)
{
    _startAngle = value;
    UpdatePath();
}

void PizzaSliceShapeBase::SetEndAngle(double value)
{
    _endAngle = value;
    UpdatePath();
}

void PizzaSliceShapeBase::SetRadius(double value)
{
    // Stored before the size is set, since a resize calls UpdatePath through geometryChange and
    // needs the new radius. The call at the end covers the case where the size does not change.
    _radius = value;
    setHeight(2 * value);
    setWidth(2 * value);
    UpdatePath();
}

void PizzaSliceShapeBase::SetStrokeThickness(double value)
{
    _strokeThickness = value;
    UpdatePath();
}

void PizzaSliceShapeBase::SetColor(const QColor& value)
{
    _color = value;
    update();
}

void PizzaSliceShapeBase::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        UpdatePath();
}

void PizzaSliceShapeBase::UpdatePath()
{
    // A stroke is centred on its path, so the path moves in by half the thickness: radius 100 with
    // thickness 4 gives 98, and the stroke covers 96 to 100.
    const double r = _radius - _strokeThickness * 0.5;
    if (width() == 0 || r <= 0)
        return;
    _data = Build(r);
    update();
}

void PizzaSliceShapeBase::paint(QPainter* painter)
{
    if (!_data)
        return;
    const auto& figure = *_data;
    QPainterPath path(figure.Start);
    if (figure.Line)
        path.lineTo(*figure.Line);
    // The arc's centre is at ArcRadius from the point it starts at, towards
    // the start angle's opposite.
    const QPointF from = figure.Line ? *figure.Line : figure.Start;
    const double r = figure.ArcRadius;
    const QPointF centre = from - QPointF(r * std::sin(qDegreesToRadians(_startAngle)),
                                          -r * std::cos(qDegreesToRadians(_startAngle)));
    const double sweep = std::fmod(_endAngle - _startAngle, 360.0);
    // Qt counts arc angles anticlockwise from three o'clock, hence the 90 minus and the negated
    // sweep. A slice from 45 to 90 becomes start 45, sweep -45.
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90 - _startAngle, -sweep);
    if (figure.IsClosed)
        path.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(_color.isValid() ? _color : QColor(Qt::white));
    pen.setWidthF(_strokeThickness);
    if (figure.IsClosed) {
        // A pen of width 0 still draws a one-pixel line in Qt, so no outline needs NoPen.
        painter->setPen(_strokeThickness > 0 ? pen : QPen(Qt::NoPen));
        painter->setBrush(_color.isValid() ? _color : QColor(0x2A, 0x31, 0x3B));
    } else {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
    }
    painter->drawPath(path);
}

PizzaSlicePath::PizzaSlicePath(QQuickItem* parent) : PizzaSliceShapeBase(parent)
{
    setObjectName(QStringLiteral("PATH_Shape"));
}

// The wedge runs from the centre to the start of the arc, along the arc and, being closed, back to
// the centre.
PizzaSliceFigure PizzaSlicePath::Build(double r) const
{
    PizzaSliceFigure figure;
    figure.Start = {r, r};
    figure.Line = PizzaPointAt(r, r, r, _startAngle);
    figure.ArcEnd = PizzaPointAt(r, r, r, _endAngle);
    figure.ArcRadius = r;
    figure.IsLargeArc = _endAngle - _startAngle >= 180;
    figure.IsClosed = true;
    return figure;
}

PizzaSliceArc::PizzaSliceArc(QQuickItem* parent) : PizzaSliceShapeBase(parent)
{
    setObjectName(QStringLiteral("PATH_Select"));
}

// Centred on the full radius but drawn at the inset one, so the arc stays in the middle of the
// item. There is no line and the figure is open, so paint strokes it without a fill.
PizzaSliceFigure PizzaSliceArc::Build(double r) const
{
    PizzaSliceFigure figure;
    figure.Start = PizzaPointAt(_radius, _radius, r, _startAngle);
    figure.ArcEnd = PizzaPointAt(_radius, _radius, r, _endAngle);
    figure.ArcRadius = r;
    figure.IsLargeArc = _endAngle - _startAngle >= 180;
    return figure;
}

PizzaContentTransform::PizzaContentTransform(QQuickItem* content, QObject* parent)
    : QObject(parent), _content(content)
{
    setObjectName(QStringLiteral("PART_ContentTransform"));
}

void PizzaContentTransform::SetTranslateX(double value)
{
    _x = value;
    Apply();
}

void PizzaContentTransform::SetTranslateY(double value)
{
    _y = value;
    Apply();
}

// Turns an offset from the slice's centre into a position for the content's top left corner. In a
// slice 200 wide, an offset of 50 puts content 64 wide at 100 + 50 - 32 = 118. Each animation step
// comes through here by way of the setters.
void PizzaContentTransform::Apply()
{
    auto* slice = _content ? _content->parentItem() : nullptr;
    if (!slice)
        return;
    _content->setPosition({slice->width() / 2 + _x - _content->width() / 2,
                           slice->height() / 2 + _y - _content->height() / 2});
}

PizzaSliceContent::PizzaSliceContent(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setObjectName(QStringLiteral("ContentPresenter"));
    setAntialiasing(true);
    setSize({64, 24});
}

void PizzaSliceContent::SetText(const QString& value)
{
    _text = value;
    update();
}

void PizzaSliceContent::paint(QPainter* painter)
{
    QFont font = painter->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(boundingRect(), Qt::AlignCenter, _text);
}

PizzaSlice::PizzaSlice(QQuickItem* parent)
    : QQuickItem(parent), _shape(new PizzaSlicePath(this)), _select(new PizzaSliceArc(this)),
      _content(new PizzaSliceContent(this)), _contentTransform(new PizzaContentTransform(_content, this))
{
    _select->SetStrokeThickness(4);
    _select->SetColor(QColor(0x60, 0x8B, 0x8B));
    _shape->SetStrokeThickness(1);
    // Hidden until PositionContent fades it in, which also reads this opacity to tell a first
    // appearance from a later move.
    _content->setOpacity(0);
}

// Logs the first part that is missing and returns false, on which both layout methods below do
// nothing.
bool PizzaSlice::OnApplyTemplate()
{
    const std::pair<const char*, bool> parts[] = {{"PATH_Shape", _shape != nullptr},
                                                  {"PATH_Select", _select != nullptr},
                                                  {"ContentPresenter", _content != nullptr},
                                                  {"PART_ContentTransform", _contentTransform != nullptr}};
    for (const auto& [name, present] : parts) {
        if (!present) {
            Shared::Diagnostics::Logging::Logger::Write(
                Shared::Diagnostics::Logging::SeverityLevel::Error,
                QString::fromLatin1(name) + QStringLiteral(" should not be null! Check the default Generic.xaml."));
            return false;
        }
    }
    return true;
}

// Sets size and radius at once but lets the angles sweep to their targets. With a start angle of
// -22.5 and sectors of 45, index 2 covers 67.5 to 112.5.
void PizzaSlice::ConstructRadiusSectorShape(double radius, double startAngle, double sectorAngle, int index)
{
    if (!OnApplyTemplate())
        return;
    setSize({2 * radius, 2 * radius});
    _shape->SetRadius(radius);
    _select->SetRadius(radius);
    _startAngle = index * sectorAngle + startAngle;
    _endAngle = _startAngle + sectorAngle;
    // Two sweeps would write the same angles. Stopping the old one also has it deleted, as it was
    // started with DeleteWhenStopped.
    if (_sectorAnimation)
        _sectorAnimation->stop();
    auto* sweep = new QParallelAnimationGroup(this);
    sweep->addAnimation(PizzaAnimation(_shape, "startAngle", kPizzaFromCurrent, _startAngle, SweepMilliseconds));
    sweep->addAnimation(PizzaAnimation(_shape, "endAngle", kPizzaFromCurrent, _endAngle, SweepMilliseconds));
    sweep->addAnimation(PizzaAnimation(_select, "startAngle", kPizzaFromCurrent, _startAngle, SweepMilliseconds));
    sweep->addAnimation(PizzaAnimation(_select, "endAngle", kPizzaFromCurrent, _endAngle, SweepMilliseconds));
    _sectorAnimation = sweep;
    sweep->start(QAbstractAnimation::DeleteWhenStopped);
}

void PizzaSlice::PositionContent(double sectorAngle, int index, bool isDialEngaged)
{
    // Relies on ConstructRadiusSectorShape having run with the same sector angle. The exact
    // comparison of doubles holds then, because the end angle was computed by this same
    // expression.
    if (!OnApplyTemplate() || _endAngle != _startAngle + sectorAngle)
        return;
    // Uses the target angles, not the ones being animated, so the content heads straight for its
    // final place.
    const double middle = qDegreesToRadians(_startAngle + (_endAngle - _startAngle) * 0.5);
    // Content sits two thirds of the way out. For radius 150 and a middle of 90 degrees that is x
    // = 100, y = 0, and an engaged dial pushes it to 120.
    const double distance = _shape->Radius() * 2 / 3;
    const double x = distance * std::sin(middle);
    const double y = distance * std::cos(middle);
    const double k = isDialEngaged ? 1.2 : 1.0;
    // Only a first appearance is staggered.
    _lastDelay = _content->opacity() == 1.0 ? 0 : index * StaggerMilliseconds;
    _contentTarget = {k * x, -k * y};

    if (_contentAnimation)
        _contentAnimation->stop();
    // Needs no parent, since the sequence takes ownership when the group is added.
    auto* moves = new QParallelAnimationGroup();
    moves->addAnimation(PizzaAnimation(_content, "opacity", kPizzaFromCurrent, 1.0, ContentMilliseconds));
    // An offset of 0 is taken as not placed yet, and the content then starts at three quarters of
    // its distance; otherwise it moves on from where it is.
    const double fromX = _contentTransform->TranslateX() == 0 ? x * 0.75 : kPizzaFromCurrent;
    const double fromY = _contentTransform->TranslateY() == 0 ? -y * 0.75 : kPizzaFromCurrent;
    moves->addAnimation(PizzaAnimation(_contentTransform, "translateX", fromX, k * x, ContentMilliseconds));
    moves->addAnimation(PizzaAnimation(_contentTransform, "translateY", fromY, -k * y, ContentMilliseconds));
    auto* sequence = new QSequentialAnimationGroup(this);
    sequence->addPause(_lastDelay);
    sequence->addAnimation(moves);
    _contentAnimation = sequence;
    // The slice may have a new size, so the content is put in place now instead of waiting for the
    // pause to end.
    _contentTransform->Apply();
    sequence->start(QAbstractAnimation::DeleteWhenStopped);
}

Pizza::Pizza(QQuickItem* parent) : QQuickItem(parent) {}

void Pizza::SetIsDialEngaged(bool value)
{
    if (_isDialEngaged == value)
        return;
    _isDialEngaged = value;
    RefreshLayout();
}

void Pizza::SetItems(const QStringList& value)
{
    // Both lists point to the old slices, so both are emptied before new ones are added.
    qDeleteAll(_slices);
    _slices.clear();
    _pending.clear();
    _items = value;
    for (const auto& text : _items) {
        auto* slice = new PizzaSlice(this);
        slice->Content()->SetText(text);
        _slices.append(slice);
        _pending.append(slice);
    }
    // Lays the new slices out at once if there is a window; without one they wait for itemChange.
    LoadPending();
}

void Pizza::RefreshLayout()
{
    // Pending slices are left to LoadPending, so that their entrance does not run before they are
    // shown.
    for (auto* slice : _slices)
        if (!_pending.contains(slice))
            UpdatePizzaSliceLayout(slice);
}

void Pizza::UpdatePizzaSliceLayout(PizzaSlice* slice)
{
    const int index = static_cast<int>(_slices.indexOf(slice));
    if (index < 0)
        return;
    // A slice is a square of twice the radius, so this centres it: width 400 and radius 150 give x
    // = 50.
    slice->setPosition({width() / 2 - _radius, height() / 2 - _radius});
    // Has to come first, because PositionContent reads the angles and the radius stored here.
    slice->ConstructRadiusSectorShape(_radius, _startAngle, _radiusSectorAngle, index);
    slice->PositionContent(_radiusSectorAngle, index, _isDialEngaged);
}

void Pizza::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window)
        LoadPending();
}

void Pizza::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The radius does not follow the control's size, so a resize only centres the slices again and
    // starts no animation.
    for (auto* slice : _slices)
        slice->setPosition({width() / 2 - _radius, height() / 2 - _radius});
}

void Pizza::LoadPending()
{
    // A slice is laid out once it is first shown.
    if (!window())
        return;
    // Emptied before the loop, so from here on RefreshLayout includes these slices and another
    // scene change does not lay them out again.
    const auto pending = std::exchange(_pending, {});
    for (const auto& slice : pending)
        if (slice)
            UpdatePizzaSliceLayout(slice);
}

} // namespace Kestrova::Controls
