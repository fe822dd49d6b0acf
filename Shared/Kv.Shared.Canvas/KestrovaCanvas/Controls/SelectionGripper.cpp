/*
 * Runs a templated handle whose look follows a visual state name built from its position, text and
 * touch flags. A change to one of those goes through UpdateGripperType, which switches the state
 * and then, in a queued call, copies the template rectangle's size and negated radius to the
 * control. Hover events swap the window's cursor for one computed from the frame's rotation and
 * the handle's alignments, and leaving puts the earlier shape back. The rectangle is known only
 * after OnApplyTemplate, so settings made earlier are stored and applied there.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionGripper.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionGripper.h"

#include <QCursor>
#include <QQmlEngine>
#include <mutex>
#include <QMetaObject>
#include <QQuickWindow>

#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

using Types::Numerics::Angle;

// The constructors of both SelectionGripper and SelectionVisual come here, so the guard keeps
// later calls from registering the types again.
void RegisterSelectionControls()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<SelectionGripper>("Kestrova.Canvas.Controls", 1, 0, "SelectionGripper");
        qmlRegisterType<TextSelectionGripper>("Kestrova.Canvas.Controls", 1, 0, "TextSelectionGripper");
    });
}

SelectionGripper::SelectionGripper(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/Shared/Canvas/Themes/Generic/SelectionGripper.qml")), parent)
{
    RegisterSelectionControls();
    setAcceptHoverEvents(true);
}

void SelectionGripper::SetRadius(double value)
{
    _radius = value;
    SetMargin(-value);
    Q_EMIT radiusChanged();
}

void SelectionGripper::SetSelectionRotation(Angle value)
{
    _selectionRotation = value;
    UpdateShadowOffsets();
    Q_EMIT selectionRotationChanged();
}

void SelectionGripper::SetStroke(const QColor& value)
{
    if (_stroke == value)
        return;
    _stroke = value;
    Q_EMIT strokeChanged();
}

void SelectionGripper::SetFill(const QColor& value)
{
    if (_fill == value)
        return;
    _fill = value;
    Q_EMIT fillChanged();
}

void SelectionGripper::SetStrokeThickness(double value)
{
    if (_strokeThickness == value)
        return;
    _strokeThickness = value;
    Q_EMIT strokeThicknessChanged();
}

void SelectionGripper::SetPosition(GripperPosition value)
{
    if (_position == value)
        return;
    _position = value;
    UpdateGripperType();
    Q_EMIT positionChanged();
}

void SelectionGripper::SetIsText(bool value)
{
    if (_isText == value)
        return;
    _isText = value;
    UpdateGripperType();
    Q_EMIT isTextChanged();
}

void SelectionGripper::SetIsTouch(bool value)
{
    if (_isTouch == value)
        return;
    _isTouch = value;
    UpdateGripperType();
    Q_EMIT isTouchChanged();
}

void SelectionGripper::SetHorizontalAlignment(GripperAlignment value)
{
    _horizontalAlignment = value;
    Q_EMIT alignmentChanged();
}

void SelectionGripper::SetVerticalAlignment(GripperAlignment value)
{
    _verticalAlignment = value;
    Q_EMIT alignmentChanged();
}

void SelectionGripper::SetMargin(double uniform)
{
    _margin = QMarginsF(uniform, uniform, uniform, uniform);
    Q_EMIT marginChanged();
}

// Keeps the shadow falling down the screen while the frame turns: the offset is (0, 2) at 0
// degrees and (2, 0) at 90 degrees, where the frame's own x axis points down.
void SelectionGripper::UpdateShadowOffsets()
{
    _shadowOffsetX = std::sin(_selectionRotation.Radians()) * DropShadowOffset;
    _shadowOffsetY = std::cos(_selectionRotation.Radians()) * DropShadowOffset;
    Q_EMIT shadowOffsetChanged();
}

// The flags are appended in a fixed order, so a corner gripper with both set gives
// CornerTextTouch; the template's states have to carry exactly these names.
QString SelectionGripper::GripperTypeState() const
{
    QString name;
    switch (_position) {
    case GripperPosition::Horizontal:
        name = QStringLiteral("Horizontal");
        break;
    case GripperPosition::Vertical:
        name = QStringLiteral("Vertical");
        break;
    case GripperPosition::Corner:
        name = QStringLiteral("Corner");
        break;
    }
    if (_isText)
        name += QStringLiteral("Text");
    if (_isTouch)
        name += QStringLiteral("Touch");
    return name;
}

void SelectionGripper::UpdateGripperType()
{
    if (!_gripperRectangle)
        return;
    GoToState(GripperTypeState(), false);
    // The state's sizes are applied once the state change has run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The rectangle may have been destroyed by the time the queued call runs, and the
            // QPointer is null then.
            if (!_gripperRectangle)
                return;
            setSize(_gripperRectangle->size());
            SetMargin(-_gripperRectangle->property("radius").toDouble());
        },
        Qt::QueuedConnection);
}

void SelectionGripper::OnApplyTemplate()
{
    _gripperRectangle = GetTemplateChild<QQuickItem>(PartGripperRectangle);
    if (!_gripperRectangle)
        return;
    UpdateGripperType();
    if (_radius)
        SetMargin(-*_radius);
    UpdateShadowOffsets();
}

// Splits the circle into bands of 45 degrees centred on the multiples of 45 and uses one cursor
// direction for each. A gripper on the right edge gets the horizontal cursor at 0 degrees and the
// vertical one at 90, where that edge has become the bottom one.
Qt::CursorShape SelectionGripper::CursorFor(Angle rotation, GripperAlignment horizontal, GripperAlignment vertical)
{
    enum Kind { Edge, Side, Main, Anti, Other };
    Kind kind = Other;
    if (horizontal == GripperAlignment::Center)
        kind = Edge; // top or bottom edge
    else if (vertical == GripperAlignment::Center)
        kind = Side; // left or right edge
    else if ((horizontal == GripperAlignment::Start && vertical == GripperAlignment::Start)
             || (horizontal == GripperAlignment::End && vertical == GripperAlignment::End))
        kind = Main;
    else if ((horizontal == GripperAlignment::Start && vertical == GripperAlignment::End)
             || (horizontal == GripperAlignment::End && vertical == GripperAlignment::Start))
        kind = Anti;
    if (kind == Other)
        return Qt::ArrowCursor;

    // fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330, which no test below
    // matches and the last return handles.
    double theta = std::fmod(rotation.Degrees(), 360.0);
    if (theta < 0)
        theta += 360.0;
    constexpr Qt::CursorShape ns = Qt::SizeVerCursor;
    constexpr Qt::CursorShape we = Qt::SizeHorCursor;
    constexpr Qt::CursorShape nwse = Qt::SizeFDiagCursor;
    constexpr Qt::CursorShape nesw = Qt::SizeBDiagCursor;
    // The four bands in the order of the columns edge, side, main, anti.
    auto pick = [kind](Qt::CursorShape a, Qt::CursorShape b, Qt::CursorShape c, Qt::CursorShape d) {
        switch (kind) {
        case Edge:
            return a;
        case Side:
            return b;
        case Main:
            return c;
        default:
            return d;
        }
    };
    const auto within = [theta](double from, double to) { return theta >= from && theta <= to; };
    if (within(0, 22.5) || within(157.5, 202.5) || within(337.5, 360))
        return pick(ns, we, nwse, nesw);
    if (within(67.5, 112.5) || within(247.5, 292.5))
        return pick(we, ns, nesw, nwse);
    if ((theta > 22.5 && theta < 67.5) || (theta > 202.5 && theta < 247.5))
        return pick(nesw, nwse, ns, we);
    return pick(nwse, nesw, we, ns);
}

void SelectionGripper::OnPointerEntered()
{
    GoToState(QStringLiteral("MouseOver"));
    // Saved before the resize cursor replaces it, so that OnPointerExited can bring it back;
    // without a window the arrow stands in.
    if (auto* w = window())
        _existingCursorType = w->cursor().shape();
    else
        _existingCursorType = Qt::ArrowCursor;
    _activeCursor = CursorFor(_selectionRotation, _horizontalAlignment, _verticalAlignment);
    if (auto* w = window())
        w->setCursor(QCursor(*_activeCursor));
}

void SelectionGripper::OnPointerExited()
{
    // A shape value alone does not carry the pixmap of a bitmap cursor, so such a cursor is not
    // set again from it.
    if (_existingCursorType && *_existingCursorType != Qt::BitmapCursor) {
        if (auto* w = window())
            w->setCursor(QCursor(*_existingCursorType));
    }
    _activeCursor.reset();
    GoToState(QStringLiteral("Normal"));
}

void SelectionGripper::OnPointerPressed()
{
    GoToState(QStringLiteral("Pressed"));
}

void SelectionGripper::hoverEnterEvent(QHoverEvent* event)
{
    OnPointerEntered();
    TemplatedControl::hoverEnterEvent(event);
}

void SelectionGripper::hoverLeaveEvent(QHoverEvent* event)
{
    OnPointerExited();
    TemplatedControl::hoverLeaveEvent(event);
}

void SelectionGripper::hoverMoveEvent(QHoverEvent* event)
{
    // Kept from the page below.
    event->accept();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
