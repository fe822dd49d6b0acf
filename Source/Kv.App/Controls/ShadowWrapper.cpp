/*
 * Shows content in front of a drop shadow and enlarges the shadow's blur while the pointer is over
 * the control. The shadow exists only after the template has been applied, so the colour, opacity,
 * blur and offset setters store their value first and pass it on only if there is a shadow;
 * OnApplyTemplate copies the stored values over later. Hover and grab changes end in
 * AnimateShadowBlurRadius, which animates the shadow alone and leaves the stored blur radius as
 * the value to return to.
 */
#include "Kv.App/Controls/ShadowWrapper.h"

#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Canvas/Effects/DropShadow.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QHoverEvent>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls {

using Shared::Canvas::Effects::DropShadow;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Diagnostics::Logging::Logger;

namespace {

QColor DefaultColor()
{
    // Read once, on the first call; wrappers made later start with the same colour even if the
    // brushes have changed since.
    static const QColor color = UIContainer::Brushes().VeryDarkGrayColor();
    return color;
}

} // namespace

ShadowWrapper::ShadowWrapper(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ShadowWrapper.qml")), parent)
    , _color(DefaultColor())
{
    // Qt Quick items get no hover events unless they ask for them, and the blur effect starts from
    // those events.
    setAcceptHoverEvents(true);
}

void ShadowWrapper::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<ShadowWrapper>("Kestrova.Controls", 1, 0, "ShadowWrapper"); });
}

void ShadowWrapper::SetContent(QQuickItem* value)
{
    if (_content == value)
        return;
    _content = value;
    PlaceContent();
    // Before the template is applied there is no shape to round; OnApplyTemplate calls
    // UpdateRadius itself for content set earlier.
    if (_shadowShape)
        UpdateRadius();
    Q_EMIT contentChanged();
}

void ShadowWrapper::SetColor(QColor value)
{
    _color = value;
    if (_shadow)
        _shadow->SetColor(value);
    Q_EMIT shadowChanged();
}

void ShadowWrapper::SetShadowOpacity(double value)
{
    _shadowOpacity = value;
    if (_shadow)
        _shadow->setOpacity(static_cast<float>(value));
    Q_EMIT shadowChanged();
}

void ShadowWrapper::SetBlurRadius(double value)
{
    _blurRadius = value;
    if (_shadow)
        _shadow->SetBlurRadius(static_cast<float>(value));
    Q_EMIT shadowChanged();
}

void ShadowWrapper::SetRadiusX(double value)
{
    _radiusX = value;
    Q_EMIT radiusChanged();
}

void ShadowWrapper::SetRadiusY(double value)
{
    _radiusY = value;
    Q_EMIT radiusChanged();
}

void ShadowWrapper::SetOffsetX(double value)
{
    _offsetX = value;
    // An empty optional keeps that axis: with an offset of (1, 2, 0), setting X to 5 gives (5, 2,
    // 0).
    UpdateShadowOffset(static_cast<float>(value), std::nullopt, std::nullopt);
    Q_EMIT shadowChanged();
}

void ShadowWrapper::SetOffsetY(double value)
{
    _offsetY = value;
    UpdateShadowOffset(std::nullopt, static_cast<float>(value), std::nullopt);
    Q_EMIT shadowChanged();
}

void ShadowWrapper::SetOffsetZ(double value)
{
    _offsetZ = value;
    UpdateShadowOffset(std::nullopt, std::nullopt, static_cast<float>(value));
    Q_EMIT shadowChanged();
}

void ShadowWrapper::OnApplyTemplate()
{
    // Qt calls this from its own event handling, which an exception must not
    // cross: a template without the shape is reported and gets no shadow.
    try {
        _shadowShape = GetRequiredTemplateChild(QStringLiteral("ShadowShape"));
    } catch (const InvalidOperationException&) {
        Logger::WithException(std::current_exception()).Write();
        return;
    }
    _shadow = new DropShadow(_shadowShape);
    _shadow->SetColor(_color);
    _shadow->SetBlurRadius(_blurRadius);
    _shadow->setOpacity(static_cast<float>(_shadowOpacity));
    UpdateShadowOffset(static_cast<float>(_offsetX), static_cast<float>(_offsetY), static_cast<float>(_offsetZ));
    connect(_shadowShape, &QQuickItem::widthChanged, this, &ShadowWrapper::UpdateShadowSize);
    connect(_shadowShape, &QQuickItem::heightChanged, this, &ShadowWrapper::UpdateShadowSize);
    PlaceContent();
    UpdateShadowMask();
    UpdateShadowSize();
    UpdateRadius();
}

void ShadowWrapper::UpdateShadowOffset(std::optional<float> x, std::optional<float> y, std::optional<float> z)
{
    if (!_shadow)
        return;
    const QVector3D current = _shadow->Offset();
    _shadow->SetOffset({x.value_or(current.x()), y.value_or(current.y()), z.value_or(current.z())});
}

void ShadowWrapper::UpdateShadowMask()
{
    if (_shadow && _shadowShape)
        _shadow->SetMaskFrom(_shadowShape);
}

void ShadowWrapper::UpdateShadowSize()
{
    // The shadow follows its host's size by itself; the outline is taken anew.
    UpdateShadowMask();
}

void ShadowWrapper::UpdateRadius()
{
    // A radius set on either axis wins over the content's: with radiusX 8 and radiusY 0, both stay
    // as they are.
    if (_radiusX != 0 || _radiusY != 0 || !_content)
        return;
    // A Border's corner radius is a Rectangle's radius here.
    if (!_content->inherits("QQuickRectangle"))
        return;
    const double radius = _content->property("radius").toDouble();
    _radiusX = radius;
    _radiusY = radius;
    Q_EMIT radiusChanged();
}

void ShadowWrapper::PlaceContent()
{
    // Called from both SetContent and OnApplyTemplate, so the content is placed whichever of the
    // two comes first.
    auto* presenter = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ContentPresenter"));
    if (presenter && _content)
        _content->setParentItem(presenter);
}

void ShadowWrapper::AnimateShadowBlurRadius(double radius, int duration)
{
    if (!_shadow)
        return;
    // Two animations writing the same property would fight, so the running one is stopped, which
    // also deletes it because of DeleteWhenStopped.
    if (_blurAnimation)
        _blurAnimation->stop();
    auto* animation = new QPropertyAnimation(_shadow, "blurRadius", this);
    // With no start value Qt starts from the current blur: if the pointer leaves when a blur of 4
    // has grown to 8 on its way to 12, it shrinks from 8.
    animation->setEndValue(radius);
    animation->setDuration(duration);
    _blurAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ShadowWrapper::hoverEnterEvent(QHoverEvent* event)
{
    OnPointerEntered(event->pointingDevice());
    event->ignore();
}

void ShadowWrapper::hoverLeaveEvent(QHoverEvent* event)
{
    OnPointerExited();
    event->ignore();
}

// The target comes from the stored radius, not the blur on screen, so repeated entries do not add
// up. The device stays connected after the pointer leaves; the unique connection keeps a later
// entry from adding a second call to OnGrabChanged.
void ShadowWrapper::OnPointerEntered(const QPointingDevice* device)
{
    if (!_allowHoverEffect)
        return;
    AnimateShadowBlurRadius(_blurRadius * HoverBlurFactor);
    // A grab ends with no hover leave: watch the pointer that brought the glow.
    if (device)
        connect(device, &QPointingDevice::grabChanged, this, &ShadowWrapper::OnGrabChanged, Qt::UniqueConnection);
}

void ShadowWrapper::OnPointerExited()
{
    if (_allowHoverEffect)
        AnimateShadowBlurRadius(_blurRadius);
}

// The signal reports grabs anywhere on the device, so this keeps only the ends of grabs, and of
// those only the ones held by this control or an item inside it.
void ShadowWrapper::OnGrabChanged(QObject* grabber, QPointingDevice::GrabTransition transition)
{
    switch (transition) {
    case QPointingDevice::UngrabExclusive:
    case QPointingDevice::CancelGrabExclusive:
    case QPointingDevice::UngrabPassive:
    case QPointingDevice::CancelGrabPassive:
        break;
    default:
        return;
    }
    // A pointer handler grabs for the item it belongs to.
    QObject* owner = grabber;
    while (owner && !qobject_cast<QQuickItem*>(owner))
        owner = owner->parent();
    auto* item = qobject_cast<QQuickItem*>(owner);
    // isAncestorOf is false for the item itself, hence the separate test for this.
    if (item && (item == this || isAncestorOf(item)))
        OnPointerExited();
}

} // namespace Kestrova::Controls
