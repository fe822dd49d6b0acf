/*
 * Carries the turn, sweep and keyboard-focus flag of an expand segment to its markup, with theme
 * colours looked up through static getters. Pointer calls switch between the MouseOver and Normal
 * states, and a release also emits PointerReleased, which is the outcome of an accessible press
 * too. An angle change is announced twice, by angleChanged for bindings and by the PropertyChanged
 * event.
 */
#include "Kv.App/Controls/RadialMenu/RadialOuterExpandButton.h"

#include "Kv.App/Controls/RadialMenu/ThemeController.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::RadialMenu {

RadialOuterExpandButton::RadialOuterExpandButton(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/RadialMenu/RadialOuterExpandButton.qml")), parent)
{
    SetAccessibleRole(QAccessible::Button);
    // The name is localized once, at construction, and is the same for each expand button.
    SetAccessibleDefaultName(Shared::Services::Localization::Localizer::Localize(QStringLiteral("RadialMoreOptions")));
}

void RadialOuterExpandButton::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<RadialOuterExpandButton>("Kestrova.Controls", 1, 0, "RadialOuterExpandButton");
    });
}

void RadialOuterExpandButton::SetAngle(int value)
{
    if (_angle == value)
        return;
    _angle = value;
    Q_EMIT angleChanged();
    PropertyChanged.Raise(QStringLiteral("Angle"));
}

void RadialOuterExpandButton::SetSweep(int value)
{
    if (_sweep == value)
        return;
    _sweep = value;
    Q_EMIT sweepChanged();
}

QColor RadialOuterExpandButton::OuterForeground()
{
    return QColor::fromRgba(ThemeController::Current().OuterForeground().Value());
}

QColor RadialOuterExpandButton::HoverBrush()
{
    return QColor::fromRgba(ThemeController::Current().OuterHover().Value());
}

void RadialOuterExpandButton::SetIsKeyboardFocused(bool value)
{
    if (_isKeyboardFocused == value)
        return;
    _isKeyboardFocused = value;
    Q_EMIT isKeyboardFocusedChanged();
}

void RadialOuterExpandButton::UIHover_OnPointerEntered()
{
    GoToState(QStringLiteral("MouseOver"), true);
}

void RadialOuterExpandButton::UIHover_OnPointerExited()
{
    GoToState(QStringLiteral("Normal"), true);
}

void RadialOuterExpandButton::UIHover_OnPointerPressed()
{
    // The hover look ends at the press; the release leaves Normal in place, so MouseOver returns
    // only with the next pointer entry.
    GoToState(QStringLiteral("Normal"), true);
}

void RadialOuterExpandButton::UIHover_OnPointerReleased()
{
    GoToState(QStringLiteral("Normal"), true);
    Q_EMIT PointerReleased();
}

} // namespace Kestrova::Controls::RadialMenu
