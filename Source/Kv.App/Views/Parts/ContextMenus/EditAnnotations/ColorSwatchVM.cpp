/*
 * Carries the user's input from an attached swatch panel into the view model's properties and on
 * to its callbacks. Each handler stores the value first, so a callback that reads the view model
 * finds it there.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"

#include <cmath>

namespace Kestrova::Views::Parts::ContextMenus {

void ColorSwatchVM::AttachEventSource(IColorSwatchPanel& eventSource)
{
    // The handlers capture this, so the subscriptions must not outlive the view model.
    _eventSource.Attach(eventSource, [this](IColorSwatchPanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredColorChange.Subscribe(
            [this](IColorSwatchPanel& sender, ColorComponents color) { OnUserInputTriggeredColorChange(sender, color); }));
        connections.push_back(panel.UserInputTriggeredOpacityChange.Subscribe(
            [this](IColorSwatchPanel& sender, double opacity) { OnUserInputTriggeredOpacityChange(sender, opacity); }));
    });
}

void ColorSwatchVM::DetachEventSource()
{
    _eventSource.Detach();
}

void ColorSwatchVM::OnUserInputTriggeredColorChange(IColorSwatchPanel&, ColorComponents color)
{
    SetSelectedColor(color);
    SetIsMultiColorSelection(false);
    // The callback is optional, and calling an empty std::function would throw.
    if (ColorChanged)
        ColorChanged(color);
}

void ColorSwatchVM::OnUserInputTriggeredOpacityChange(IColorSwatchPanel&, double opacity)
{
    if (!std::isfinite(opacity))
        return;
    SetSelectedOpacity(opacity);
    if (OpacityChanged)
        OpacityChanged(opacity);
}

} // namespace Kestrova::Views::Parts::ContextMenus
