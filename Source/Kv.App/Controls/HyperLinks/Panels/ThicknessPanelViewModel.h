/*
 * Keeps the chosen border thickness and passes each write on to subscribers. A write from QML
 * arrives through the binding table as an int, is cast to the enum and goes through the same
 * setter that C++ callers use, which stores the value before it raises the event.
 */
#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Controls::HyperLinks {

// The link menu's border thickness choice. Every write from the view reports the
// value, changed or not; the menu decides whether it makes an edit.
class ThicknessPanelViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using Value = Shared::Canvas::Tools::Model::LinkBorderThickness;

    Value SelectedBorderThickness() const { return _value; }
    void SetSelectedBorderThickness(Value value)
    {
        SetValue(_value, value, "SelectedBorderThickness");
        // A call from C++ raises the event just as a view write does, so code that only mirrors a
        // selection here also reaches the subscribers.
        if (UserInputTriggeredStyleChange.HasSubscribers())
            UserInputTriggeredStyleChange.Raise(*this, _value);
    }

    Shared::Types::Framework::Event<const ThicknessPanelViewModel&, Value> UserInputTriggeredStyleChange;

    static const Shared::Foundation::Qml::BindingTable<ThicknessPanelViewModel>& Bindings()
    {
        // Built at the first call and shared by all instances, so the lambdas take the view model
        // as a parameter and capture nothing.
        static const auto table = Shared::Foundation::Qml::BindingTable<ThicknessPanelViewModel>().Property(
            "SelectedBorderThickness", [](const ThicknessPanelViewModel& vm) { return static_cast<int>(vm._value); },
            [](ThicknessPanelViewModel& vm, int value) { vm.SetSelectedBorderThickness(static_cast<Value>(value)); });
        return table;
    }

private:
    Value _value = Shared::Canvas::Tools::Model::LinkBorderThickness::Thin;
};

} // namespace Kestrova::Controls::HyperLinks
