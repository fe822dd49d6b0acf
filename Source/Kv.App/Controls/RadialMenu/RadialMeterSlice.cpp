/*
 * Holds the geometry, label and focus flag that the slice's markup draws from, and turns hit-box
 * pointer calls into visual states and a PointerReleased signal. Setters that detect a change
 * announce it through a Qt signal for bindings; angle and label changes also go out by name
 * through the PropertyChanged event. Label visibility is pushed straight onto a template part, so
 * it is applied again when the template arrives.
 */
#include "Kv.App/Controls/RadialMenu/RadialMeterSlice.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::RadialMenu {

RadialMeterSlice::RadialMeterSlice(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/RadialMenu/RadialMeterSlice.qml")), parent)
{
    SetAccessibleRole(QAccessible::Button);
}

void RadialMeterSlice::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<RadialMeterSlice>("Kestrova.Controls", 1, 0, "RadialMeterSlice"); });
}

void RadialMeterSlice::SetAngle(int value)
{
    if (_angle == value)
        return;
    _angle = value;
    Q_EMIT angleChanged();
    PropertyChanged.Raise(QStringLiteral("Angle"));
    // angleChanged serves both angle properties in markup, but PropertyChanged names one at a
    // time: an angle of 30 also moves NegativeAngle to -30.
    PropertyChanged.Raise(QStringLiteral("NegativeAngle"));
}

void RadialMeterSlice::SetSweep(int value)
{
    if (_sweep == value)
        return;
    _sweep = value;
    Q_EMIT sweepChanged();
}

void RadialMeterSlice::SetLabel(const QString& value)
{
    if (_label == value)
        return;
    _label = value;
    SetAccessibleDefaultName(value);
    Q_EMIT labelChanged();
    PropertyChanged.Raise(QStringLiteral("Label"));
}

void RadialMeterSlice::SetShowLabel(bool value)
{
    _showLabel = value;
    ApplyLabelOpacity();
}

void RadialMeterSlice::ApplyLabelOpacity()
{
    if (auto* label = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Label")))
        label->setOpacity(_showLabel ? 1.0 : 0.0);
}

void RadialMeterSlice::SetIsKeyboardFocused(bool value)
{
    if (_isKeyboardFocused == value)
        return;
    _isKeyboardFocused = value;
    Q_EMIT isKeyboardFocusedChanged();
}

void RadialMeterSlice::OnHitBoxPointerEntered()
{
    GoToState(QStringLiteral("MouseOver"), true);
}

void RadialMeterSlice::OnHitBoxPointerExited()
{
    GoToState(QStringLiteral("Normal"), true);
}

void RadialMeterSlice::OnHitBoxPointerReleased()
{
    GoToState(QStringLiteral("Normal"), true);
    Q_EMIT PointerReleased();
}

void RadialMeterSlice::OnApplyTemplate()
{
    // A ShowLabel set before the template existed found no PART_Label and was only stored.
    ApplyLabelOpacity();
}

} // namespace Kestrova::Controls::RadialMenu
