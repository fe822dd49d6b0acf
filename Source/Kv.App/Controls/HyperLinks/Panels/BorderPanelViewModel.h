/*
 * Holds the chosen line style and passes it on to whoever subscribes. The view reads and writes it
 * as a whole number through the binding table; each write goes through the setter, which stores
 * the value and then raises the event with it.
 */
#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Controls::HyperLinks {

// The link menu's line style choice. Every write from the view reports the
// value, changed or not; the menu decides whether it makes an edit.
class BorderPanelViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using Value = Shared::Document::Enumerations::LinkAnnotationBorderStyle;

    Value SelectedBorderStyle() const { return _value; }
    void SetSelectedBorderStyle(Value value)
    {
        // Stored before the event is raised, so a subscriber that reads SelectedBorderStyle() from
        // the panel it is handed finds the new style and not the previous one.
        SetValue(_value, value, "SelectedBorderStyle");
        if (UserInputTriggeredStyleChange.HasSubscribers())
            UserInputTriggeredStyleChange.Raise(*this, _value);
    }

    Shared::Types::Framework::Event<const BorderPanelViewModel&, Value> UserInputTriggeredStyleChange;

    static const Shared::Foundation::Qml::BindingTable<BorderPanelViewModel>& Bindings()
    {
        static const auto table = Shared::Foundation::Qml::BindingTable<BorderPanelViewModel>().Property(
            "SelectedBorderStyle", [](const BorderPanelViewModel& vm) { return static_cast<int>(vm._value); },
            [](BorderPanelViewModel& vm, int value) { vm.SetSelectedBorderStyle(static_cast<Value>(value)); });
        return table;
    }

private:
    Value _value = Shared::Document::Enumerations::LinkAnnotationBorderStyle::Solid;
};

} // namespace Kestrova::Controls::HyperLinks
