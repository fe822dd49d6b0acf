/*
 * Turns pointer input on a template part into saturation and value, and turns values set from
 * outside back into a handle position. Mouse events pass through the event filter to MoveSelector,
 * which clamps the point, stores the translation and then writes S and V under _transformLock, so
 * that the setters don't move the handle again. Writes from outside go the other way, through
 * SyncFromSaturationValue. The template parts are null until OnApplyTemplate, so values set
 * earlier are only stored and are brought to the parts there.
 */
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValuePicker.h"

#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValueControl.h"

#include <QMouseEvent>
#include <QtQml/qqml.h>

#include <algorithm>
#include <mutex>

namespace Kestrova::Controls {

SaturationValuePicker::SaturationValuePicker(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/SaturationValuePicker.qml")), parent)
{
    Register();
}

SaturationValuePicker::~SaturationValuePicker()
{
    delete TemplateRoot();
}

void SaturationValuePicker::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<SaturationValuePicker>("Kestrova.Controls", 1, 0, "SaturationValuePicker");
        qmlRegisterType<SaturationValueControl>("Kestrova.Controls", 1, 0, "SaturationValueControl");
    });
}

void SaturationValuePicker::SetH(double value)
{
    if (_h == value)
        return;
    _h = value;
    Q_EMIT hChanged();
    // Only the plane depends on the hue; the handle stays, and DelayedColor keeps its old hue
    // until SetDelayedColour runs.
    SyncHue();
}

void SaturationValuePicker::SetS(double value)
{
    if (_s == value)
        return;
    _s = value;
    Q_EMIT sChanged();
    // Returns at once when UpdateColorFromSelection made the write, as the handle is already in
    // place.
    SyncFromSaturationValue();
}

void SaturationValuePicker::SetV(double value)
{
    if (_v == value)
        return;
    _v = value;
    Q_EMIT vChanged();
    SyncFromSaturationValue();
}

void SaturationValuePicker::SetDelayedColor(ColorComponents value)
{
    if (_delayedColor == value)
        return;
    _delayedColor = value;
    Q_EMIT delayedColorChanged();
}

void SaturationValuePicker::SetThumbStyle(const QVariant& value)
{
    if (_thumbStyle == value)
        return;
    _thumbStyle = value;
    Q_EMIT thumbStyleChanged();
}

QColor SaturationValuePicker::QmlDelayedColor() const
{
    return QColor(_delayedColor.Red(), _delayedColor.Green(), _delayedColor.Blue(), _delayedColor.Alpha());
}

void SaturationValuePicker::SetQmlDelayedColor(const QColor& value)
{
    const QColor rgb = value.toRgb();
    SetDelayedColor(ColorComponents(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                                    static_cast<uint8_t>(rgb.blue()), static_cast<uint8_t>(rgb.alpha())));
}

void SaturationValuePicker::OnApplyTemplate()
{
    _selectionArea = GetTemplateChild<QQuickItem>(PartSelectionArea);
    if (_selectionArea) {
        // A QQuickItem accepts no mouse buttons by default, so without this the filter would get
        // no press.
        _selectionArea->setAcceptedMouseButtons(Qt::LeftButton);
        _selectionArea->installEventFilter(this);
        // The translation is in pixels, so a resize must work it out again from S and V.
        connect(_selectionArea, &QQuickItem::widthChanged, this, [this] { SyncFromSaturationValue(); });
        connect(_selectionArea, &QQuickItem::heightChanged, this, [this] { SyncFromSaturationValue(); });
    }
    _selectionHandle = GetTemplateChild<QQuickItem>(PartSelectionHandle);
    _saturationValueControl = GetTemplateChild<SaturationValueControl>(PartSaturationValueControl);
    SyncHue();
    SyncFromSaturationValue();
    SetDelayedColour();
}

bool SaturationValuePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _selectionArea)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        _pressed = true;
        _lastGlobal = mouse->globalPosition();
        OnPointerPressed(_selectionArea->mapFromGlobal(mouse->globalPosition()));
        return true;
    }
    case QEvent::MouseMove: {
        if (!_pressed)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF global = mouse->globalPosition();
        OnManipulationDelta(global - _lastGlobal);
        _lastGlobal = global;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!_pressed)
            return false;
        _pressed = false;
        OnPointerReleased();
        return true;
    // Losing the grab ends the drag without a commit: S and V keep the dragged values,
    // DelayedColor the last committed one.
    case QEvent::UngrabMouse:
        _pressed = false;
        return false;
    default:
        return false;
    }
}

void SaturationValuePicker::OnPointerPressed(QPointF position)
{
    _desiredTranslation = position;
    MoveSelector(_desiredTranslation);
}

void SaturationValuePicker::OnManipulationStarted(QPointF position)
{
    _desiredTranslation = position;
    MoveSelector(_desiredTranslation);
}

// Adds to the unclamped point. In an area 200 wide, x 190 plus 30 gives 220 and the handle stops
// at 200; a step of -10 leaves it there, and a further -20 brings it to 190.
void SaturationValuePicker::OnManipulationDelta(QPointF translation)
{
    // Single precision, as the platform's point keeps it.
    _desiredTranslation = QPointF(static_cast<float>(_desiredTranslation.x() + translation.x()),
                                  static_cast<float>(_desiredTranslation.y() + translation.y()));
    MoveSelector(_desiredTranslation);
}

void SaturationValuePicker::OnPointerReleased()
{
    SetDelayedColour();
}

void SaturationValuePicker::MoveSelector(QPointF point)
{
    if (!_selectionArea)
        return;
    // The upper bounds first, so an empty area gives 0.
    const double x = std::max(0.0, std::min(point.x(), _selectionArea->width()));
    const double y = std::max(0.0, std::min(point.y(), _selectionArea->height()));
    SetTranslation({x, y});
    UpdateColorFromSelection();
}

void SaturationValuePicker::UpdateColorFromSelection()
{
    // Keeps S and V when a side is zero, which would divide by zero; the negated test also catches
    // NaN.
    if (!_selectionArea || !(_selectionArea->width() > 0) || !(_selectionArea->height() > 0))
        return;
    _transformLock = true;
    try {
        // At (50, 25) in a 200 by 100 area, S is 0.25 and V is 0.75, as the top edge is value 1.
        SetS(_translation.x() / _selectionArea->width());
        SetV(1 - _translation.y() / _selectionArea->height());
    } catch (...) {
        // A lock left set would keep later S and V writes from moving the handle.
        _transformLock = false;
        throw;
    }
    _transformLock = false;
}

void SaturationValuePicker::SyncFromSaturationValue()
{
    if (!_selectionArea || _transformLock)
        return;
    SetTranslation({_selectionArea->width() * _s, (1 - _v) * _selectionArea->height()});
}

void SaturationValuePicker::SyncHue()
{
    if (_saturationValueControl)
        _saturationValueControl->SetHue(_h);
}

void SaturationValuePicker::SetDelayedColour()
{
    // SetS and SetV store any number, so the bounds are applied to the copies used here.
    SetDelayedColor(ColorComponents::FromHSV(_h, std::clamp(_s, 0.0, 1.0), std::clamp(_v, 0.0, 1.0)));
}

void SaturationValuePicker::SetTranslation(QPointF value)
{
    if (_translation == value)
        return;
    _translation = value;
    Q_EMIT handleTranslationChanged();
}

} // namespace Kestrova::Controls
