#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>

namespace Kestrova::Controls::HyperLinks {

// The link menu's colour choice. Every write from the view reports the
// value, changed or not; the menu decides whether it makes an edit. The
// view writes only the picker's committed colour: a drag over the colour
// plane is one edit, not one per colour it passes.
class ColorPanelViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using Value = Shared::Types::Color::ColorComponents;

    Value SelectedColor() const { return _value; }
    void SetSelectedColor(Value value)
    {
        SetValue(_value, value, "SelectedColor");
        if (UserInputTriggeredStyleChange.HasSubscribers())
            UserInputTriggeredStyleChange.Raise(*this, _value);
    }

    Shared::Types::Framework::Event<const ColorPanelViewModel&, Value> UserInputTriggeredStyleChange;

    static const Shared::Foundation::Qml::BindingTable<ColorPanelViewModel>& Bindings()
    {
        static const auto table = Shared::Foundation::Qml::BindingTable<ColorPanelViewModel>().Property(
            "SelectedColor", [](const ColorPanelViewModel& vm) { return QColor::fromRgba(vm._value.Value()); },
            [](ColorPanelViewModel& vm, const QColor& value) { vm.SetSelectedColor(Value(value.rgba())); });
        return table;
    }

private:
    Value _value = Shared::Types::Color::ColorComponents();
};

} // namespace Kestrova::Controls::HyperLinks
